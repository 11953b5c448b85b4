/*
 * Builds a P-256 key and an X.509 certificate signed with that same key through OpenSSL, then
 * carries both over to Qt's types as PEM text held in memory. The OpenSSL objects sit in
 * unique_ptrs, so an early return frees what was made so far and hands back a null result. The
 * public key must be set before the extensions, and signing must come last, since the signature
 * covers the rest.
 */
#include "standin/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDateTime>

#include <memory>

namespace quorvel::standin {

namespace {

// Makes an OpenSSL free function part of the pointer's type, so no function pointer has to be
// stored. unique_ptr does not call it for null.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* pointer) const
    {
        Free(pointer);
    }
};

using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject, and the "hash" key identifier is computed from
    // the subject's public key.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

QByteArray bioBytes(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes are copied, because data points into memory the BIO owns.
    return size > 0 ? QByteArray(data, size) : QByteArray();
}

} // namespace

SelfSignedCertificate SelfSignedCertificate::generate()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        return SelfSignedCertificate();
    CertPtr cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    if (!cert || X509_set_version(cert.get(), 2) != 1)
        return SelfSignedCertificate();
    // The mask keeps the serial non-negative even where long has 32 bits.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(QDateTime::currentSecsSinceEpoch() & 0x7fffffff));
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Quorvel stand-in"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(cert.get(), NID_subject_key_identifier, "hash")
        || !addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"))
        return SelfSignedCertificate();
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return SelfSignedCertificate();

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1
        || PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return SelfSignedCertificate();

    SelfSignedCertificate result;
    result.certificate = QSslCertificate(bioBytes(certBio.get()), QSsl::Pem);
    result.key = QSslKey(bioBytes(keyBio.get()), QSsl::Ec, QSsl::Pem);
    return result;
}

} // namespace quorvel::standin
