#pragma once
// Runs the real quorvel executable of this build as a child process on the offscreen platform,
// in a scratch home with its own runtime folder and settings in the development environment,
// pointed at a stand-in backend, and talks to its test hook socket: find widgets by object name,
// click, type, select, read, wait and take screenshots. Waits turn the caller's event loop, so a
// stand-in server living in the calling process keeps answering the application.

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace quorvel::test {

// A step the application did not do; what() says what and what was seen instead.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppDriver {
public:
    // scratch: a folder of the caller's (home, runtime folder, hook socket and logs go there);
    // backend: the stand-in's base URL, chat: its chat URL.
    AppDriver(const QString& scratch, const QUrl& backend, const QUrl& chat);
    ~AppDriver();

    // The quorvel executable of this build.
    static QString binary();

    // The environment every quorvel process of this driver runs in.
    QProcessEnvironment environment() const;
    QString home() const { return m_scratch + QStringLiteral("/home"); }
    QString runtimeFolder() const { return m_scratch + QStringLiteral("/run"); }
    // The single-instance socket the application listens on (it runs as development).
    QString instanceSocket() const { return runtimeFolder() + QStringLiteral("/quorvel-dev.socket"); }
    // What the first instance wrote to its standard output and error so far.
    QString log() const;

    // Starts the first instance with these arguments and connects to its hook.
    void start(const QStringList& arguments = {});
    // Asks the first instance to quit and waits for it; returns its exit code.
    int quit(int timeoutMs = 60000);
    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    // Quits the first instance if it still runs, whatever goes wrong on the way (for tear-down).
    void stop() noexcept;

    // Removes the application's development items (token, wallet) from the Secret Service of
    // the run, so each test starts signed out and without a wallet.
    static void forgetSecrets();

    // Runs another quorvel process with arguments to its end; returns its exit code.
    int runSecond(const QStringList& arguments, int timeoutMs = 60000);

    // Sends one request to the hook and returns the reply; throws DriveError when it fails.
    QJsonObject call(QJsonObject request, int timeoutMs = 30000);
    // The same, returning a failed reply instead of throwing.
    QJsonObject tryCall(QJsonObject request, int timeoutMs = 30000);

    // Shorthands over call().
    QJsonObject read(const QString& name, const QJsonObject& more = {});
    void click(const QString& name, const QJsonObject& more = {});
    void type(const QString& name, const QString& text, const QJsonObject& more = {});
    void key(const QString& name, const QString& key);
    // Triggers the menu action with this object name.
    void trigger(const QString& name);
    void select(const QString& name, const QString& text);
    void clickItem(const QString& name, const QString& text);
    // Drags the widget named from onto the widget named to (more: "in", "toIn", "at", ...).
    void drag(const QString& from, const QString& to, const QJsonObject& more = {});
    // Waits until the widget meets every condition of until ("visible", "enabled", "text",
    // "textContains", "allTextContains", "minCount", "exists").
    QJsonObject waitFor(const QString& name, const QJsonObject& until, int timeoutMs = 20000, const QJsonObject& more = {});
    void waitForPage(const QString& page, int timeoutMs = 30000);
    QString page();
    void screenshot(const QString& path);
    // The visible interactive widgets without an object name or an accessible name.
    QJsonArray auditNames();
    QStringList openedUrls();
    QStringList tree();

private:
    void connectHook(int timeoutMs);

    QString m_scratch;
    QUrl m_backend;
    QUrl m_chat;
    std::unique_ptr<QProcess> m_process;
    QLocalSocket m_hook;
};

} // namespace quorvel::test
