/*
 * Builds canned chat answers as JSON from a single turn, keeping no state between calls. A message
 * with a reply_to goes to the acknowledgement, which works out what happened from the shape of the
 * reply's data; other messages go to the builder for the agent's voice. The trader's flow spans
 * several turns: its card offers a connect request, the returned account leads to a signing card,
 * and the returned signature is then acknowledged.
 */
#include "standin/StandinVoices.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quorvel::standin {

namespace {

using Turn = StandinVoices::Turn;

// The first line of what the user wrote, cut to a length that fits a sentence.
QString topicOf(const QJsonObject& message)
{
    // Missing or mistyped fields come out as empty objects or text, so no checks are needed here.
    // Trimming before taking the first line keeps leading blank lines from producing an empty
    // topic.
    QString text = message.value(QLatin1String("content")).toObject().value(QLatin1String("text")).toString().trimmed();
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // The ellipsis counts towards the limit: 81 characters become 79 plus one, so the result never
    // exceeds 80.
    if (text.size() > 80)
        text = text.left(79) + QChar(0x2026);
    return text.isEmpty() ? QStringLiteral("your message") : text;
}

QString nameOf(const QJsonObject& agent)
{
    return agent.value(QLatin1String("name")).toString();
}

// "0x1234…abcd" for a long hexadecimal text.
QString shortened(const QString& text)
{
    // A 42-character account becomes 6 + 1 + 4 = 11 characters; text of 14 or fewer stays whole.
    return text.size() > 14 ? text.left(6) + QChar(0x2026) + text.right(4) : text;
}

// The digit count excludes the "0x" prefix, so 40 digits means a text of 42 characters.
bool isHex(const QString& text, qsizetype digits)
{
    static const QRegularExpression hex(QStringLiteral("^0x[0-9a-fA-F]*$"));
    return text.size() == digits + 2 && hex.match(text).hasMatch();
}

QJsonObject text(const QString& markdown)
{
    return QJsonObject{{QStringLiteral("text"), markdown}};
}

QJsonObject card(const QString& title, const QString& description, const QJsonArray& buttons)
{
    return QJsonObject{{QStringLiteral("interactive"),
                        QJsonObject{{QStringLiteral("title"), title},
                                    {QStringLiteral("description"), description},
                                    {QStringLiteral("buttons"), buttons}}}};
}

// The id joins the answer's id and the key, as in "a1:paper-trade" for answer "a1". The
// acknowledgement recognises the paper trade by that suffix, so the key must match in both places.
QJsonObject button(const Turn& turn, const char* key, const QString& label, const char* action, const QJsonValue& payload)
{
    QJsonObject entry{{QStringLiteral("id"), turn.answerId + QLatin1Char(':') + QLatin1String(key)},
                      {QStringLiteral("text"), label},
                      {QStringLiteral("action"), QLatin1String(action)}};
    // Undefined means that the entry has no payload key at all; a JSON null would still be
    // inserted.
    if (!payload.isUndefined())
        entry.insert(QStringLiteral("payload"), payload);
    return entry;
}

QJsonObject walletRequest(const QString& method, const QJsonArray& params)
{
    return QJsonObject{{QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
}

// The message the trader asks to have signed, with a fresh nonce, as hexadecimal text.
QString signInMessage()
{
    // The nonce is a random 32-bit number padded to eight hexadecimal digits, so 255 would read
    // 000000ff.
    const QString message = QStringLiteral("Sign in to the Quorvel stand-in exchange.\nNonce: %1")
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return QStringLiteral("0x") + QString::fromLatin1(message.toUtf8().toHex());
}

QJsonObject signButton(const Turn& turn, const QString& account)
{
    // The parameter order matters: personal_sign takes the message first and the account second.
    return button(turn, "sign-in", QStringLiteral("Sign in to the exchange"), "ethereum",
                  walletRequest(QStringLiteral("personal_sign"), QJsonArray{signInMessage(), account}));
}

QJsonObject researcher(const Turn& turn)
{
    return text(QStringLiteral("**Research note** on \u201c%1\u201d\n\n"
                               "1. Start from two or three primary sources and compare their dates.\n"
                               "2. Keep what they agree on; mark the rest as *open*.\n\n"
                               "_The stand-in backend writes canned notes; a hosted backend would ask the model._")
                    .arg(topicOf(turn.message)));
}

QJsonObject trader(const Turn& turn)
{
    const QString account = turn.agent.value(QLatin1String("evm_wallet_address")).toString();
    QJsonArray buttons{button(turn, "market", QStringLiteral("Open the market page"), "open_url",
                              QJsonObject{{QStringLiteral("url"), turn.baseUrl + QStringLiteral("/pages/market")}}),
                       button(turn, "paper-trade", QStringLiteral("Place a paper trade"), "click", QJsonValue::Undefined),
                       button(turn, "connect", QStringLiteral("Connect wallet"), "ethereum",
                              walletRequest(QStringLiteral("eth_requestAccounts"), QJsonArray{}))};
    QString next = QStringLiteral("Connect your wallet first; then I will ask you to sign in to the exchange.");
    // Signing needs an account to name, so the fourth button appears only when the agent already
    // has an address. Otherwise the user gets it through the connect reply.
    if (!account.isEmpty()) {
        buttons.append(signButton(turn, account));
        next = QStringLiteral("Signing in signs a message with this agent's key; it costs nothing.");
    }
    // Passing all three values to one arg call substitutes them in a single pass, so a "%3" typed
    // by the user stays literal text.
    return card(QStringLiteral("Market check"),
                QStringLiteral("**%1** looked at \u201c%2\u201d:\n\n- ETH/USDC: *hold*\n- SOL/USDC: *buy on a dip*\n\n"
                               "The buttons open a page, answer me, or ask your wallet to connect and sign. "
                               "Nothing reaches a chain. %3")
                    .arg(nameOf(turn.agent), topicOf(turn.message), next),
                buttons);
}

QJsonObject desktop(const Turn& turn)
{
    return text(QStringLiteral("**%1** runs on this computer, under the sandbox. Your message started it: "
                               "what it writes is on the **Log** tab.\n\n> %2")
                    .arg(nameOf(turn.agent), topicOf(turn.message)));
}

QJsonObject assistant(const Turn& turn)
{
    return text(QStringLiteral("Hello from **%1**. You wrote:\n\n> %2\n\n_This is a canned answer of the stand-in backend._")
                    .arg(nameOf(turn.agent), topicOf(turn.message)));
}

// The answer to the user's answer to one of the agent's buttons: it says what arrived.
QJsonObject acknowledgement(const Turn& turn)
{
    const QJsonValue data = turn.message.value(QLatin1String("content")).toObject().value(QLatin1String("data"));
    // The account is tested first because it arrives as an array, which the object and text checks
    // below would not recognise.
    const QString account = StandinVoices::connectedAccount(turn.message);
    if (!account.isEmpty()) {
        const QString connected = QStringLiteral("Connected as `%1`.").arg(account);
        // The trader continues with a signing card for the account just received; other voices
        // merely confirm the connection.
        if (turn.voice == QLatin1String("trader"))
            return card(QStringLiteral("Sign in to the exchange"),
                        connected + QStringLiteral(" Sign the message to sign in: it costs nothing and sends nothing."),
                        QJsonArray{signButton(turn, account)});
        return text(connected);
    }
    if (data.isObject() && data.toObject().value(QLatin1String("id")).isString()) {
        // The id starts with an answer id that varies, so the comparison looks at the ending
        // alone.
        if (data.toObject().value(QLatin1String("id")).toString().endsWith(QLatin1String(":paper-trade")))
            return text(QStringLiteral("Paper trade noted: **buy 0.1 ETH** at a pretend price. Nothing was sent anywhere."));
        return text(QStringLiteral("You pressed `%1`.").arg(data.toObject().value(QLatin1String("id")).toString()));
    }
    if (data.isObject() && data.toObject().value(QLatin1String("publicKey")).isString())
        return text(QStringLiteral("Connected as `%1`.").arg(data.toObject().value(QLatin1String("publicKey")).toString()));
    // Data that is not a string gives an empty text here and falls through to the last two cases.
    const QString answered = data.toString();
    // 130 digits are 65 bytes and 128 are 64; the reported size comes from the text, as in (132 -
    // 2) / 2 = 65.
    if (isHex(answered, 130) || isHex(answered, 128))
        return text(QStringLiteral("Signature received: `%1` (%2 bytes). You are signed in to the pretend exchange.")
                        .arg(shortened(answered))
                        .arg((answered.size() - 2) / 2));
    // A transaction hash is 32 bytes, hence 64 digits. This must precede the catch-all for
    // non-empty text below.
    if (isHex(answered, 64))
        return text(QStringLiteral("Transaction `%1` is on its way.").arg(shortened(answered)));
    if (!answered.isEmpty())
        return text(QStringLiteral("Noted: `%1`.").arg(shortened(answered)));
    // The isArray check is needed because toArray also returns an empty array for missing data,
    // which should get the plain "Noted." instead.
    if (data.isArray() && data.toArray().isEmpty())
        return text(QStringLiteral("Your wallet had no answer to that request."));
    return text(QStringLiteral("Noted."));
}

} // namespace

QStringList StandinVoices::names()
{
    // A voice added here also needs a branch in answer, or it will speak as the assistant, which
    // is the fallback there.
    return {QStringLiteral("researcher"), QStringLiteral("trader"), QStringLiteral("desktop"), QStringLiteral("assistant")};
}

QString StandinVoices::connectedAccount(const QJsonObject& message)
{
    const QJsonArray accounts = message.value(QLatin1String("content")).toObject().value(QLatin1String("data")).toArray();
    // Exactly one entry is accepted: an empty list, two accounts or a non-string entry all give an
    // empty text.
    const QString account = accounts.size() == 1 ? accounts.first().toString() : QString();
    return isHex(account, 40) ? account : QString();
}

QJsonObject StandinVoices::answer(const Turn& turn)
{
    // Replies are handled before the voice is looked at; otherwise a button press would get the
    // voice's opening answer again.
    if (!turn.message.value(QLatin1String("reply_to")).toString().isEmpty())
        return acknowledgement(turn);
    if (turn.voice == QLatin1String("researcher"))
        return researcher(turn);
    if (turn.voice == QLatin1String("trader"))
        return trader(turn);
    if (turn.voice == QLatin1String("desktop"))
        return desktop(turn);
    return assistant(turn);
}

} // namespace quorvel::standin
