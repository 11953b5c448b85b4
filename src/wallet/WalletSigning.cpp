/*
 * Turns an agent's message parameter into the bytes to sign, the form shown for approval, and the
 * signature as hex text. The display is built from the same walletMessageBytes result that stands
 * for the message, so both follow one hex-or-text rule. On EVM chains personalMessageHash or
 * typedDataHash produces the hash for signWalletMessage, while Solana passes its message bytes
 * unhashed. The functions keep no state between calls.
 */
#include "wallet/WalletSigning.h"

#include "model/Errors.h"
#include "wallet/core/Eip712.h"
#include "wallet/core/Hex.h"
#include "wallet/core/MessageSigning.h"

#include <algorithm>
#include <array>
#include <span>

namespace quorvel {

namespace {

// Only a view: the caller's bytes must stay alive while the span is used.
std::span<const std::uint8_t> bytesOf(QByteArrayView bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

// Two digits per byte after the prefix: 65 bytes give 132 characters, 64 give 130.
template <std::size_t N>
QString hexReply(const std::array<std::uint8_t, N>& signature)
{
    return QStringLiteral("0x") + QString::fromStdString(crypto::toHex(signature));
}

} // namespace

QByteArray walletMessageBytes(const QString& parameter)
{
    const QByteArray utf8 = parameter.toUtf8();
    const auto bytes
        = crypto::messageBytesFromParameter(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

namespace {

bool isPrintableText(const QString& text)
{
    // Empty text counts as printable, since none_of is true for an empty range.
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r'; });
}

// The first `limit` characters of `text`, never ending inside a surrogate pair.
QString cutText(const QString& text, qsizetype limit, bool& cut)
{
    if (text.size() <= limit)
        return text;
    // The flag is only ever set, never cleared, so a cut noted earlier by the caller survives. The
    // limit must be at least 1 for the lookup below.
    cut = true;
    const qsizetype end = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return text.left(end) + QStringLiteral("\u2026");
}

} // namespace

WalletMessageDisplay walletMessageDisplay(const QString& parameter)
{
    const QByteArray utf8 = parameter.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const QByteArray bytes = walletMessageBytes(parameter);
    WalletMessageDisplay display;
    display.byteCount = bytes.size();
    std::optional<QString> text;
    if (crypto::isValidUtf8(bytesOf(bytes))) {
        const QString decoded = QString::fromUtf8(bytes);
        if (isPrintableText(decoded))
            text = decoded;
    }
    // A hex parameter stays raw data even when it reads as text: "0x6869" is shown as those
    // digits, with "hi" as decodedText.
    display.rawData = crypto::isHexMessageParameter(view) || !text;
    if (!display.rawData) {
        display.text = cutText(*text, WalletMessageDisplay::shownCharacters, display.cut);
        return display;
    }
    // For 300 bytes this shows the first 256 as 512 hex digits and an ellipsis, while byteCount
    // still says 300.
    const QByteArray shown = bytes.left(WalletMessageDisplay::shownBytes);
    display.cut = shown.size() < bytes.size();
    display.text
        = QStringLiteral("0x") + QString::fromLatin1(shown.toHex()) + (display.cut ? QStringLiteral("\u2026") : QString());
    if (text && !text->isEmpty())
        display.decodedText = cutText(*text, WalletMessageDisplay::shownBytes, display.cut);
    return display;
}

QByteArray personalMessageHash(QByteArrayView bytes)
{
    const auto hash = crypto::personalMessageHash(bytesOf(bytes));
    return QByteArray(reinterpret_cast<const char*>(hash.data()), static_cast<qsizetype>(hash.size()));
}

std::optional<QByteArray> typedDataHash(const QString& json)
{
    const QByteArray utf8 = json.toUtf8();
    std::array<std::uint8_t, 32> hash{};
    if (!crypto::eip712HashText(hash, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))))
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(hash.data()), static_cast<qsizetype>(hash.size()));
}

QString signWalletMessage(const Wallet& wallet, WalletChainType chainType, std::int64_t index, const QString& password,
                          QByteArrayView messageHash)
{
    crypto::SecureBytes key;
    try {
        key = wallet.privateKey(chainType, index, password);
    } catch (const std::exception&) {
        throw AgentError::incorrectPassword();
    }
    QString reply;
    bool signedOk = false;
    // Every chain type other than eip155 takes the Solana branch, so a new type needs its own case
    // here.
    if (chainType == WalletChainType::eip155) {
        std::array<std::uint8_t, 65> signature{};
        signedOk = crypto::evmSignHash(signature, bytesOf(messageHash), key);
        if (signedOk)
            reply = hexReply(signature);
    } else {
        std::array<std::uint8_t, 64> signature{};
        signedOk = crypto::solanaSignMessage(signature, bytesOf(messageHash), key);
        if (signedOk)
            reply = hexReply(signature);
    }
    // Wiped before signedOk is tested, so a signature that could not be made does not skip it.
    crypto::secureWipe(key.data(), key.size());
    if (!signedOk)
        throw AgentError::executionError(QStringLiteral("Invalid signature"));
    return reply;
}

} // namespace quorvel
