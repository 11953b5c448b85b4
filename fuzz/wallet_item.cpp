// The wallet as it is kept in the secret store: one item whose text is the Base64 of the
// keystore's compact JSON document.
//
// The input is read twice: as the item's text itself (so the Base64 reader meets any text), and
// encoded as Base64 (so the keystore inside meets any document). Properties: a wallet that reads
// writes an item text that is standard Base64 without line breaks and reads back as the same
// wallet, written again character for character; a text that does not read gives no wallet.

#include "FuzzSupport.h"

#include "wallet/Wallet.h"

#include <QByteArray>
#include <QRegularExpression>

using namespace quorvel;

namespace {

WalletSecretItem item()
{
    return WalletSecretItem{SecretStore(QStringLiteral("quorvel-fuzz")), QStringLiteral("wallet")};
}

void readItem(const QString& text)
{
    const WalletPtr wallet = Wallet::fromKeychainText(text, item());
    if (!wallet)
        return;
    const QString written = wallet->keychainText();
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]*={0,2}$"));
    FUZZ_CHECK(written.size() % 4 == 0 && base64.match(written).hasMatch(),
               "a wallet's item text is not standard Base64 without line breaks");
    const WalletPtr again = Wallet::fromKeychainText(written, item());
    FUZZ_CHECK(again != nullptr, "a wallet's own item text does not read back");
    FUZZ_CHECK(*again == *wallet && again->keystore().jsonData() == wallet->keystore().jsonData(),
               "a wallet's own item text reads back as another wallet");
    FUZZ_CHECK(again->keychainText() == written, "a wallet's item text is not written again the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readItem(QString::fromUtf8(bytes));
    readItem(QString::fromLatin1(bytes.toBase64()));
    return 0;
}
