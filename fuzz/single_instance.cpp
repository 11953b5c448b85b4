// The messages of the single-instance socket: what a later start of the application sends to the
// running one, and the "quorvel://" arguments it picks from its command line to send.
//
// The input is a received message; split at NUL bytes it is also a command line. Properties: only
// valid "quorvel://" URLs are taken from a message; the URLs a later start picks from its
// arguments, or takes from a message, arrive as the same URLs when sent over.

#include "FuzzSupport.h"

#include "app/SingleInstance.h"

#include <QStringList>

using namespace quorvel;

namespace {

void checkSentOver(const QList<QUrl>& urls)
{
    const QByteArray message = SingleInstance::handOverMessage(urls);
    FUZZ_CHECK(message.endsWith("\n\n") || message == "\n", "a hand-over message does not end with an empty line");
    FUZZ_CHECK(message.count('\n') == urls.size() + 1, "a URL of a hand-over message breaks its line");
    // Compared in their encoded form: QUrl keeps a "#" inside a fragment as typed, but as "%23" once
    // read back from its encoded form, and then counts the two as different.
    QByteArray arrived;
    for (const QUrl& url : SingleInstance::handOverUrls(message))
        arrived += url.toEncoded() + '\n';
    QByteArray sent;
    for (const QUrl& url : urls)
        sent += url.toEncoded() + '\n';
    FUZZ_CHECK(arrived == sent, "URLs sent over arrive as other URLs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    const QList<QUrl> received = SingleInstance::handOverUrls(input);
    for (const QUrl& url : received) {
        FUZZ_CHECK(url.isValid() && url.scheme().compare(QLatin1String("quorvel"), Qt::CaseInsensitive) == 0,
                   "a message gave a URL that is not a valid quorvel:// URL");
    }
    checkSentOver(received);

    QStringList arguments;
    for (const QByteArray& argument : input.split('\0'))
        arguments.append(QString::fromUtf8(argument));
    checkSentOver(SingleInstance::schemeUrls(arguments));
    return 0;
}
