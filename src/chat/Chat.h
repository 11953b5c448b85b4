#pragma once
// The client of the user chat channel: one WebSocket connection to the chat endpoint that carries
// JSON-RPC 2.0 requests, notifications and replies as text frames.
//
// Chat turns each incoming text frame into a typed event, joins replies to the requests it sent
// and hands every event and every change of the connection to one subscriber. It has no reconnect
// or retry of its own: the subscriber decides when to connect again. An open connection is pinged
// now and then; one that stops answering ends like any lost connection. Everything runs on the
// main thread, except that the JSON of a large frame is read on a worker thread: frames are still
// handed on strictly in the order they arrived (later ones wait behind a frame being read), and
// frames still waiting when their connection ends or is replaced, or the chat goes, are dropped.
//
// Debug lines (the sent requests and received events) are written only while the logging category
// "quorvel.chat" has debug output enabled (off unless QT_LOGGING_RULES turns it on).
//
// Status moves only as follows (the subscriber is told in brackets):
//   ready/disconnected --established--> connected   (connected; remembered requests are dropped)
//   connected          --established--> connected   (nothing)
//   connected          --connect()----> disconnected (nothing; the new connection reports as usual)
//   ready/connected    --closed/error-> disconnected (disconnected)
//   disconnected       --closed/error-> disconnected (connectFailed when a connection attempt
//                                                      failed before it came up; otherwise nothing)
//   any                --disconnect()-> disconnected (nothing)

#include "chat/ChatConnection.h"
#include "chat/ChatSendError.h"
#include "chat/ChatSocketEvent.h"
#include "chat/ChatSubscribe.h"
#include "chat/ChatSubscribeEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel {

class Chat : public QObject {
    Q_OBJECT
public:
    enum class Status { ready, connected, disconnected };

    using Subscriber = std::function<void(const ChatSubscribe&)>;
    // Called once per send on the main thread: no error once the server has the frame.
    using SendCompletion = std::function<void(const std::optional<ChatSendError>& error)>;
    using DebugOutput = std::function<void(const QString& line)>;

    static constexpr std::chrono::milliseconds defaultHandshakeTimeout{10000};
    // Text frames longer than this (in UTF-16 code units) are dropped unread.
    static constexpr qsizetype maxFrameLength = 16 * 1024 * 1024;
    // Text frames longer than this (in UTF-16 code units) are read on a worker thread, so reading
    // them never holds the window.
    static constexpr qsizetype asideFrameLength = 256 * 1024;

    // A chat for the endpoint url. Server certificates are always validated: against the system's
    // trust store by default (read when a connection starts, so building a chat never waits for
    // the TLS library), or against the CA certificates of the given configuration.
    explicit Chat(QUrl url, std::optional<QSslConfiguration> tls = std::nullopt, QObject* parent = nullptr);
    ~Chat() override;

    const QUrl& url() const { return m_url; }
    const QString& accessToken() const { return m_accessToken; }
    Status status() const { return m_status; }
    // Every request sent since the connection last came up and not answered yet, oldest first.
    const QList<ChatSubscribeEvent>& events() const { return m_events; }

    // Replaces the subscriber and the token and starts a new connection; the previous connection,
    // if any, is ended and detached first. The status changes only when the connection reports.
    void connect(const QString& accessToken, Subscriber subscriber);
    // Ends the connection at once, without the closing handshake, and sets the status to
    // disconnected without telling the subscriber (so nobody reconnects).
    void disconnect();
    // Encodes, prints, remembers and writes one request. A request sent with a completion is
    // confirmed: the completion learns that the server has it (it answered the request, or the
    // pong of a ping sent after it came back) or that it was lost (not written, or the
    // connection ended before the confirmation). A lost frame is never queued or repeated.
    void send(ChatSubscribeEvent event, SendCompletion completion = {});
    // Handles the text of one incoming text frame: a notification, else a reply, else dropped.
    // A large frame, and any frame behind one, is handed on later from the event loop.
    void receiveText(const QString& text);
    // How many received frames wait to be handed on (being read, or behind one being read).
    qsizetype waitingFrames() const { return qsizetype(m_waiting.size()); }
    // Handles one report of the connection (the connection's event target).
    void handleSocketEvent(const ChatSocketEvent& event);

    // Request builders; each draws a fresh id that no remembered request carries.
    void subscribeUser();
    void listMessages(const QStringList& sessionIds, int limit);
    void subscribeExecutor(std::int64_t agentId);
    void stopAgentHost(std::int64_t agentId);
    void sendAgentRequest(std::int64_t agentId, ChatSubscribeEvent::EventMethod method);
    void sendMessage(const JsonObject& message, SendCompletion completion);

    // A request id from generateMessageId that no remembered request carries.
    std::int64_t nextRequestId() const;

    // How long a connection attempt may take to complete its handshake (10 s unless changed).
    void setHandshakeTimeout(std::chrono::milliseconds timeout) { m_handshakeTimeout = timeout; }
    // How often an open connection is pinged (30 s) and how long it may take to answer (10 s);
    // applies to connections made afterwards.
    void setKeepAlive(std::chrono::milliseconds pingInterval, std::chrono::milliseconds pongTimeout);

    // Where debug lines go; standard output unless replaced (an empty function writes nothing).
    void setDebugOutput(DebugOutput output);
    // Whether debug lines are written at all (the logging category's debug switch and an output).
    bool isDebugEnabled() const;
    // Writes one debug line when debug output is enabled.
    void writeDebug(const QString& line) const;
    // "ChatBot: Reconnect after <seconds> seconds".
    static QString reconnectNotice(int seconds);

private:
    enum class Attempt { none, connecting, established };

    // A received frame waiting for its turn: a small one keeps its text; a large one is read on
    // the worker, under a number of its own until its document is back.
    struct WaitingFrame {
        QString text;
        bool large = false;
        quint64 reading = 0;
        std::optional<JsonValue> document;
    };

    // The document of a frame's text: a JSON object, or nothing when the text is not one.
    static std::optional<JsonValue> readFrame(const QString& text);
    void handleDocument(JsonValue document);
    // Keeps the document of a large frame's reading, if its frame still waits, and hands on what can go.
    void frameRead(quint64 reading, std::optional<JsonValue> document);
    // Hands on the waiting frames from the oldest, up to the first still being read.
    void handleWaitingFrames();
    void dropWaitingFrames();
    // A written request whose arrival the server has not confirmed yet.
    struct UnconfirmedSend {
        std::int64_t requestId;
        quint64 ping;
        SendCompletion completion;
    };

    void notify(const ChatSubscribe& change);
    void complete(const SendCompletion& completion, std::optional<ChatSendError> error);
    // Completes the unconfirmed sends that the pong of ping number `answered` (and the reply to
    // request `requestId`) confirm.
    void confirmSends(quint64 answered, std::optional<std::int64_t> requestId = std::nullopt);
    // Reports every unconfirmed send as lost (its connection ended or was replaced).
    void loseUnconfirmedSends();
    void releaseSocket();

    QUrl m_url;
    std::optional<QSslConfiguration> m_tls;
    QString m_accessToken;
    QPointer<ChatConnection> m_socket;
    std::shared_ptr<Subscriber> m_onSubscribe;
    QList<ChatSubscribeEvent> m_events;
    std::vector<UnconfirmedSend> m_unconfirmed;
    std::deque<WaitingFrame> m_waiting;
    quint64 m_lastReading = 0;
    Status m_status = Status::ready;
    Attempt m_attempt = Attempt::none;
    std::chrono::milliseconds m_handshakeTimeout = defaultHandshakeTimeout;
    ChatConnection::KeepAlive m_keepAlive;
    DebugOutput m_debugOutput;
};

} // namespace quorvel
