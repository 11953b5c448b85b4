#pragma once
// A driver socket for scripted runs of the real application, compiled only into test builds and
// listening only when QUORVEL_TEST_HOOK_SOCKET names a socket path. A driver process sends one
// JSON object per line and gets one JSON object per line back:
//   {"op": "read" | "click" | "type" | "key" | "select" | "clickItem" | "drag" | "wait" |
//          "screenshot" | "trigger" | "audit" | "tree" | "openedUrls" | "quit", ...}
// Widgets are named by objectName ("name"), optionally inside another named widget ("in") and
// picked by position among the visible matches ("index"). Replies carry "ok" and, on failure,
// "error". A drag presses on one widget and moves the pointer until the widget starts its own
// drag, then drops what that drag carries on another widget ("to", "toIn", "toIndex", "at") the
// way the window routes drops, and reports whether it was taken. Clicks, key presses and menu actions take effect just after their reply, so one that
// opens a modal loop does not hold the driver up. The socket is private to the user, like the
// single-instance socket.

#include "state/UrlOpener.h"

#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QLocalSocket;
class QWidget;

namespace quorvel {

// Records the pages the application asks the desktop to open instead of starting a browser, so
// the driver can act as the browser.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        m_opened.append(url);
        return true;
    }
    const QList<QUrl>& opened() const { return m_opened; }

private:
    QList<QUrl> m_opened;
};

class TestHook : public QObject {
    Q_OBJECT
public:
    explicit TestHook(QObject* parent = nullptr);
    ~TestHook() override;

    // The socket path from the environment, empty when the hook is not asked for.
    static QString socketPathFromEnvironment();
    // Listens on path (replacing a stale socket); false when that fails.
    bool listen(const QString& path);

    // The window screenshots are taken of, and the source of "@page" reads.
    void setMainWindow(QWidget* window, std::function<QString()> currentPage);
    void setUrlOpener(const RecordingUrlOpener* opener) { m_opener = opener; }

    // Answers one request (public for the hand-off of wait replies and for tests).
    QJsonObject handle(const QJsonObject& request);

private:
    void accept();
    void readFrom(QLocalSocket* socket);
    void send(QLocalSocket* socket, const QJsonObject& reply);
    void startWait(QLocalSocket* socket, const QJsonObject& request);

    QWidget* find(const QJsonObject& request, QString* error) const;
    QJsonObject describe(QWidget* widget) const;
    bool satisfied(const QJsonObject& request, QString* last) const;

    QJsonObject click(const QJsonObject& request);
    QJsonObject trigger(const QJsonObject& request);
    QJsonObject type(const QJsonObject& request);
    QJsonObject key(const QJsonObject& request);
    QJsonObject select(const QJsonObject& request);
    QJsonObject clickItem(const QJsonObject& request);
    QJsonObject drag(const QJsonObject& request);
    QJsonObject screenshot(const QJsonObject& request);
    QJsonObject audit() const;
    QJsonObject tree(const QJsonObject& request) const;

    QLocalServer m_server;
    QPointer<QWidget> m_window;
    std::function<QString()> m_currentPage;
    const RecordingUrlOpener* m_opener = nullptr;
};

} // namespace quorvel
