#include "chat/Chat.h"

#include "chat/ChatSubscribeReply.h"
#include "model/Helpers.h"
#include "model/OffMainThread.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace quorvel {

namespace {

Q_LOGGING_CATEGORY(lcChat, "quorvel.chat", QtInfoMsg)

// Large frames are read on a worker of their own rather than on the global pool: the paint
// engine hands its fills to that pool and waits for them, so a frame read there would hold the
// window. One worker reads the frames one after the other, as they are handed on, so only one
// large document is built at a time: chat_large_frame_bench --peak measures what a frame costs
// against its size, and startup_memory_bench the loaded window's peak (+45 MiB at most over an
// empty window).
QThreadPool* frameReaders()
{
    struct Readers : QThreadPool {
        Readers() { setMaxThreadCount(1); }
    };
    static Readers readers;
    return &readers;
}

void writeToStandardOutput(const QString& line)
{
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Whether the value has a faithful JSON text: every string and member name is well-formed UTF-16
// (a lone surrogate would be written as a replacement character) and the nesting stays within what
// a JSON reader accepts.
bool isEncodable(const JsonValue& value, int depth = 0)
{
    switch (value.type()) {
    case JsonValue::Type::String: return value.toString().isValidUtf16();
    case JsonValue::Type::Array:
        if (depth >= JsonValue::maxDepth)
            return false;
        for (const JsonValue& element : value.array()) {
            if (!isEncodable(element, depth + 1))
                return false;
        }
        return true;
    case JsonValue::Type::Object:
        if (depth >= JsonValue::maxDepth)
            return false;
        for (const auto& [key, member] : value.object()) {
            if (!key.isValidUtf16() || !isEncodable(member, depth + 1))
                return false;
        }
        return true;
    default: return true;
    }
}

// Moves an object or array member out of the document, leaving a null (leaveNull) or an empty
// container of the same kind in its place; a null value when the member is missing or of another
// kind.
JsonValue takeContainer(JsonValue& document, QStringView key, bool leaveNull = false)
{
    JsonValue* member = document.object().find(key);
    if (!member || !(member->isObject() || member->isArray()))
        return JsonValue();
    JsonValue taken = std::move(*member);
    if (!leaveNull)
        *member = taken.isObject() ? JsonValue(JsonObject()) : JsonValue(JsonArray());
    return taken;
}

// A header value may not carry line breaks or other control characters.
bool isHeaderSafe(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace

Chat::Chat(QUrl url, std::optional<QSslConfiguration> tls, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_tls(std::move(tls)), m_debugOutput(writeToStandardOutput)
{
}

Chat::~Chat()
{
    releaseSocket();
}

void Chat::connect(const QString& accessToken, Subscriber subscriber)
{
    m_onSubscribe = subscriber ? std::make_shared<Subscriber>(std::move(subscriber)) : nullptr;
    m_accessToken = accessToken;

    QNetworkRequest request(m_url);
    request.setTransferTimeout(int(m_handshakeTimeout.count()));
    // The bare token, without a scheme word in front of it.
    if (isHeaderSafe(accessToken))
        request.setRawHeader("Authorization", accessToken.toUtf8());

    releaseSocket();
    // The replaced connection is gone: the new one must be able to report itself as connected.
    if (m_status == Status::connected)
        m_status = Status::disconnected;
    QSslConfiguration tls = m_tls ? *m_tls : QSslConfiguration::defaultConfiguration();
    // Certificates are validated whatever configuration the caller passes.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    auto* connection = new ChatConnection(request, tls, m_handshakeTimeout, m_keepAlive, this);
    m_socket = connection;
    m_attempt = Attempt::connecting;
    QObject::connect(connection, &ChatConnection::socketEvent, this, &Chat::handleSocketEvent);
    if (!isHeaderSafe(accessToken)) {
        // Never put line breaks into the handshake; the attempt fails as any refused one would.
        QTimer::singleShot(0, connection, [connection] { connection->fail(QStringLiteral("Invalid access token")); });
        return;
    }
    connection->resume();
}

void Chat::disconnect()
{
    releaseSocket();
    m_attempt = Attempt::none;
    m_status = Status::disconnected;
}

void Chat::releaseSocket()
{
    dropWaitingFrames();
    loseUnconfirmedSends();
    if (!m_socket)
        return;
    ChatConnection* old = m_socket;
    m_socket = nullptr;
    // Detached first, so nothing it reports from now on reaches this chat.
    QObject::disconnect(old, nullptr, this, nullptr);
    old->cancel();
    old->deleteLater();
}

void Chat::send(ChatSubscribeEvent event, SendCompletion completion)
{
    event.result.reset();
    const JsonValue form = event.toJson();
    if (!isEncodable(form)) {
        complete(completion, ChatSendError(ChatSendError::Kind::notEncodable));
        return;
    }
    const QString text = QString::fromUtf8(form.toJson());

    if (isDebugEnabled()) {
        m_debugOutput(QStringLiteral("--------------------Send------------------"));
        m_debugOutput(event.description());
    }
    m_events.append(std::move(event));

    if (!m_socket) {
        complete(completion, ChatSendError(ChatSendError::Kind::noConnection));
        return;
    }
    const std::int64_t requestId = m_events.constLast().id;
    if (!m_socket->write(text)) {
        complete(completion, ChatSendError(ChatSendError::Kind::notOpen));
        return;
    }
    // Written is not yet received: the connection may end before the frame has left this machine.
    if (completion)
        m_unconfirmed.push_back(UnconfirmedSend{requestId, m_socket->confirmWritten(), std::move(completion)});
}

void Chat::confirmSends(quint64 answered, std::optional<std::int64_t> requestId)
{
    auto confirmed = [&](const UnconfirmedSend& send) { return send.ping <= answered || send.requestId == requestId; };
    for (const UnconfirmedSend& send : m_unconfirmed) {
        if (confirmed(send))
            complete(send.completion, std::nullopt);
    }
    std::erase_if(m_unconfirmed, confirmed);
}

void Chat::loseUnconfirmedSends()
{
    for (const UnconfirmedSend& send : m_unconfirmed)
        complete(send.completion, ChatSendError(ChatSendError::Kind::notOpen));
    m_unconfirmed.clear();
}

void Chat::complete(const SendCompletion& completion, std::optional<ChatSendError> error)
{
    if (!completion)
        return;
    // Never inside send() itself: the caller finishes what it was doing first.
    QMetaObject::invokeMethod(
        this, [completion, error] { completion(error); }, Qt::QueuedConnection);
}

std::optional<JsonValue> Chat::readFrame(const QString& text)
{
    // The conversion reserves room for the worst case (three bytes per character); a large frame
    // gives back what was not used before the reader builds the document beside it.
    QByteArray utf8 = text.toUtf8();
    if (utf8.capacity() - utf8.size() > 64 * 1024)
        utf8.squeeze();
    try {
        JsonValue document = JsonValue::parse(utf8);
        if (document.isObject())
            return document;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Chat::receiveText(const QString& text)
{
    if (text.size() > maxFrameLength)
        return;
    if (text.size() <= asideFrameLength && m_waiting.empty()) {
        if (std::optional<JsonValue> document = readFrame(text))
            handleDocument(std::move(*document));
        return;
    }
    WaitingFrame frame;
    if (text.size() > asideFrameLength) {
        frame.large = true;
        frame.reading = ++m_lastReading;
        runOffMainThread(
            this, [text] { return readFrame(text); },
            [this, reading = frame.reading](WorkOutcome<std::optional<JsonValue>> outcome) {
                frameRead(reading, outcome.failure ? std::nullopt : std::move(*outcome.value));
            },
            frameReaders());
    } else {
        frame.text = text;
    }
    m_waiting.push_back(std::move(frame));
}

void Chat::frameRead(quint64 reading, std::optional<JsonValue> document)
{
    // A frame dropped with its connection is no longer listed: its document goes unused.
    const auto frame = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [reading](const WaitingFrame& waiting) { return waiting.reading == reading; });
    if (frame == m_waiting.end())
        return;
    frame->reading = 0;
    frame->document = std::move(document);
    handleWaitingFrames();
}

void Chat::handleWaitingFrames()
{
    while (!m_waiting.empty()) {
        WaitingFrame& head = m_waiting.front();
        std::optional<JsonValue> document;
        if (head.large) {
            if (head.reading)
                return;
            document = std::move(head.document);
        } else {
            document = readFrame(head.text);
        }
        // Off the list before it is handed on: the subscriber may connect again, which drops the rest.
        m_waiting.pop_front();
        if (document)
            handleDocument(std::move(*document));
    }
}

void Chat::dropWaitingFrames()
{
    // A reading still running goes on to its end on the worker; its document finds no frame.
    m_waiting.clear();
}

void Chat::handleDocument(JsonValue document)
{
    // The parameters and the result are the bulk of a frame: they are moved into the decoded
    // event rather than copied. The event takes any parameters, so a null stands in for them
    // while it is decoded; an empty container of the same kind stands in for the result.
    // A notification carries parameters, if only a null; a frame without them can only be a
    // reply, and is read as one straight away rather than after failing as a notification.
    const bool hasParams = document.object().find(u"params") != nullptr;
    JsonValue params = takeContainer(document, u"params", true);
    if (hasParams) {
        try {
            ChatSubscribeEvent event = decodeJson<ChatSubscribeEvent>(document, KeyStyle::SnakeCase);
            if (!params.isNull())
                event.params = std::move(params);
            if (isDebugEnabled()) {
                m_debugOutput(QStringLiteral("--------------------Event------------------"));
                m_debugOutput(event.description());
            }
            notify(ChatSubscribe::subscribeEvent(std::move(event)));
            return;
        } catch (const std::exception&) {
            // Not a notification; it may still be a reply.
        }
    }
    if (!params.isNull())
        *document.object().find(u"params") = std::move(params);

    JsonValue result = takeContainer(document, u"result");
    std::optional<ChatSubscribeReply> reply;
    try {
        reply = decodeJson<ChatSubscribeReply>(document, KeyStyle::SnakeCase);
    } catch (const std::exception&) {
        return;
    }
    if (!result.isNull())
        reply->result = std::move(result);
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        if (it->id == reply->id) {
            confirmSends(0, reply->id);
            // Answered: forgotten, so the list holds only requests still waiting for a reply.
            ChatSubscribeEvent joined = std::move(*it);
            m_events.erase(it);
            joined.result = std::move(reply->result);
            notify(ChatSubscribe::subscribeEvent(std::move(joined)));
            return;
        }
    }
}

void Chat::handleSocketEvent(const ChatSocketEvent& event)
{
    switch (event.kind) {
    case ChatSocketEvent::Kind::established:
        m_attempt = Attempt::established;
        if (m_status == Status::connected)
            return;
        m_status = Status::connected;
        m_events.clear();
        notify(ChatSubscribe::connected());
        return;
    case ChatSocketEvent::Kind::closed:
    case ChatSocketEvent::Kind::error:
    case ChatSocketEvent::Kind::cancelled: {
        const bool attemptFailed = m_attempt == Attempt::connecting;
        m_attempt = Attempt::none;
        // Nothing of an ended connection is handed on after it, and what it did not confirm is lost.
        dropWaitingFrames();
        loseUnconfirmedSends();
        if (m_status != Status::disconnected) {
            m_status = Status::disconnected;
            notify(ChatSubscribe::disconnected());
        } else if (attemptFailed) {
            notify(ChatSubscribe::connectFailed());
        }
        return;
    }
    case ChatSocketEvent::Kind::text: receiveText(event.text); return;
    case ChatSocketEvent::Kind::pong: confirmSends(event.answered); return;
    case ChatSocketEvent::Kind::binary: return;
    }
}

void Chat::notify(const ChatSubscribe& change)
{
    // Held for the call, so a subscriber that connects again (replacing itself) stays alive.
    const std::shared_ptr<Subscriber> subscriber = m_onSubscribe;
    if (subscriber)
        (*subscriber)(change);
}

std::int64_t Chat::nextRequestId() const
{
    for (;;) {
        const std::int64_t id = generateMessageId();
        const bool remembered = std::any_of(m_events.cbegin(), m_events.cend(),
                                            [id](const ChatSubscribeEvent& request) { return request.id == id; });
        if (!remembered)
            return id;
    }
}

void Chat::subscribeUser()
{
    ChatSubscribeEvent event;
    event.id = nextRequestId();
    event.method = ChatSubscribeEvent::EventMethod::subscribeUser;
    event.params = JsonObject();
    send(std::move(event));
}

void Chat::listMessages(const QStringList& sessionIds, int limit)
{
    JsonArray ids;
    ids.reserve(std::size_t(sessionIds.size()));
    for (const QString& id : sessionIds)
        ids.push_back(id);
    ChatSubscribeEvent event;
    event.id = nextRequestId();
    event.method = ChatSubscribeEvent::EventMethod::listMessages;
    event.params = JsonObject{{QStringLiteral("session_ids"), std::move(ids)}, {QStringLiteral("limit"), limit}};
    send(std::move(event));
}

void Chat::subscribeExecutor(std::int64_t agentId)
{
    sendAgentRequest(agentId, ChatSubscribeEvent::EventMethod::subscribeExecutor);
}

void Chat::stopAgentHost(std::int64_t agentId)
{
    sendAgentRequest(agentId, ChatSubscribeEvent::EventMethod::agentStop);
}

void Chat::sendAgentRequest(std::int64_t agentId, ChatSubscribeEvent::EventMethod method)
{
    ChatSubscribeEvent event;
    event.id = nextRequestId();
    event.method = method;
    event.params = JsonObject{{QStringLiteral("agent_id"), JsonValue(static_cast<long long>(agentId))}};
    send(std::move(event));
}

void Chat::sendMessage(const JsonObject& message, SendCompletion completion)
{
    ChatSubscribeEvent event;
    event.id = nextRequestId();
    event.method = ChatSubscribeEvent::EventMethod::sendMessage;
    event.params = JsonObject{{QStringLiteral("message"), message}};
    send(std::move(event), std::move(completion));
}

void Chat::setDebugOutput(DebugOutput output)
{
    m_debugOutput = std::move(output);
}

bool Chat::isDebugEnabled() const
{
    return m_debugOutput && lcChat().isDebugEnabled();
}

void Chat::writeDebug(const QString& line) const
{
    if (isDebugEnabled())
        m_debugOutput(line);
}

void Chat::setKeepAlive(std::chrono::milliseconds pingInterval, std::chrono::milliseconds pongTimeout)
{
    m_keepAlive = ChatConnection::KeepAlive{pingInterval, pongTimeout};
}

QString Chat::reconnectNotice(int seconds)
{
    return QStringLiteral("ChatBot: Reconnect after ") + QString::number(seconds) + QStringLiteral(" seconds");
}

} // namespace quorvel
