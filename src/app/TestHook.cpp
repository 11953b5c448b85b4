/*
 * Answers JSON requests, one per line, on a local socket by finding, reading and driving the
 * application's own widgets from inside the process. accept() hands each connection to readFrom(),
 * which passes "wait" to startWait() and other requests to handle(), and send() writes each reply
 * as one line with an "ok" flag. Most operations resolve their widget through find(), and
 * describe() builds the picture of it that both replies and wait conditions use. Clicks, key
 * presses and triggered actions are posted to the event loop, so their reply reports that they
 * were queued, not what they caused. setMainWindow() supplies the window that leads screenshots
 * and listings, and the page name that "@page" reads and page waits use.
 */
#include "TestHook.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>
#include <optional>

namespace quorvel {

namespace {

// A request line longer than this is not from the driver.
constexpr qint64 maxLineBytes = 1024 * 1024;
// Used when a wait request has no numeric "timeout".
constexpr int defaultWaitMs = 10000;
// The deadline is tested on these steps too, so a wait can overrun by about one of them: a timeout
// of 120 is checked near 0, 50, 100 and 150 ms and fails at the last.
constexpr int waitStepMs = 50;

QJsonObject failure(const QString& error)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

QJsonObject success(QJsonObject reply = {})
{
    // Inserted last, so it replaces an "ok" that the passed object might already hold.
    reply.insert(QStringLiteral("ok"), true);
    return reply;
}

// The visible top-level windows, the main window first.
QList<QWidget*> visibleWindows(QWidget* main)
{
    QList<QWidget*> windows;
    // With no main window, or a hidden one, the list starts with some other window or is empty, so
    // callers have to test it before taking the first entry.
    if (main && main->isVisible())
        windows.append(main);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != main && widget->isVisible() && widget->isWindow())
            windows.append(widget);
    }
    return windows;
}

// Returns the text a widget holds itself, without its children. For a line edit that is the
// content, not what an echo mode displays; for a label it is the source text, markup included.
// Other classes give an empty string.
QString ownText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return {};
}

// Types text as a keyboard would deliver it: one key press per character, carrying the character
// (any script, a surrogate pair as one), with a line break as Return and a tab as Tab.
void typeText(QWidget* widget, const QString& text)
{
    // A key handler may delete the widget, as when Return closes a dialog, so the loop tests this
    // guard before each press and again before the release.
    QPointer<QWidget> target(widget);
    for (qsizetype i = 0; i < text.size() && target; ++i) {
        // A character outside the basic plane takes two units. For a text of "a" plus one such
        // character (size 3), i = 0 sends one unit, i = 1 sends two and moves on to 2, and the
        // loop's own step ends it at 3. A high surrogate at the very end is sent alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        // Letters use the upper-case key code: "a" and "A" both send Qt::Key_A without a modifier,
        // and the case travels in the event's text. Characters outside printable ASCII keep
        // Key_unknown and are carried by the text alone.
        int key = Qt::Key_unknown;
        if (character == QLatin1String("\n"))
            key = Qt::Key_Return;
        else if (character == QLatin1String("\t"))
            key = Qt::Key_Tab;
        else if (length == 1 && character.at(0).unicode() > 0x20 && character.at(0).unicode() < 0x7f)
            key = character.at(0).toUpper().unicode();
        else if (character == QLatin1String(" "))
            key = Qt::Key_Space;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QApplication::sendEvent(target, &press);
        if (!target)
            break;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
        QApplication::sendEvent(target, &release);
    }
}

// Walks the model depth first, with an item's children following its first column. A row "A" | "C"
// whose child is "B" gives A, B, C.
void collectModelText(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty())
                out.append(text);
            // Children are looked for under column 0 alone, where tree models hang them by
            // convention; asking the other columns could list the same subtree again.
            if (column == 0 && model->hasChildren(index))
                collectModelText(model, index, out);
        }
    }
}

// Every text shown in the widget and its visible descendants, in child order.
void collectText(QWidget* widget, QStringList& out)
{
    const QString text = ownText(widget);
    if (!text.isEmpty())
        out.append(text);
    // Read from the model rather than the screen, so rows scrolled out of sight are included.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
        collectModelText(view->model(), view->rootIndex(), out);
    // A tab bar paints its labels itself, so no child widget would supply them.
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            out.append(tabs->tabText(i));
    }
    // The current text has been taken by ownText(); going on into an editable box would add its
    // line edit's text a second time.
    if (qobject_cast<QComboBox*>(widget))
        return;
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Dialogs and popups are children in the object tree but windows of their own, so they
        // don't count as text of this widget.
        if (childWidget && !childWidget->isWindow() && childWidget->isVisible())
            collectText(childWidget, out);
    }
}

// Prefers the name set on the widget and otherwise asks Qt's accessibility interface, which can
// derive one, for example from a button's caption. Empty when there is no interface.
QString accessibleName(QWidget* widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Whether a user acts on the widget itself (the parts of compound controls are left to them).
bool isInteractive(QWidget* widget)
{
    // A scroll bar is also a QAbstractSlider, so it has to be ruled out before the class test at
    // the end.
    if (qobject_cast<QScrollBar*>(widget))
        return false;
    QWidget* parent = widget->parentWidget();
    // Covers the line edit inside an editable combo or spin box and the buttons inside a line
    // edit: the outer control is the one that needs a name.
    if (parent
        && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QLineEdit*>(parent)))
        return false;
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return !edit->isReadOnly();
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTabBar*>(widget);
}

// "window/parent/child" by object names (class names where a name is missing).
QString pathOf(QWidget* widget)
{
    QStringList parts;
    // Stops after the widget's own window even when that window has a parent, so a dialog's path
    // starts at the dialog.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return parts.join(QLatin1Char('/'));
}

// Looks for the words anywhere in the text, ignoring case, so "Ctrl+Shift" and "shift ctrl" give
// the same result. Other words are ignored.
Qt::KeyboardModifiers modifiersOf(const QString& text)
{
    Qt::KeyboardModifiers modifiers;
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("ctrl")))
        modifiers |= Qt::ControlModifier;
    if (lower.contains(QLatin1String("shift")))
        modifiers |= Qt::ShiftModifier;
    if (lower.contains(QLatin1String("alt")))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// The widget a drop at point (in the window's coordinates) goes to, found as the window finds it:
// the innermost widget there that takes drops.
QWidget* dropReceiverAt(QWidget* window, const QPoint& point)
{
    QWidget* widget = window->childAt(point);
    // childAt() finds nothing where the window's bare background is, and then the window itself is
    // the candidate.
    if (!widget)
        widget = window;
    while (widget && !widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    // The climb ends at the window whether or not it takes drops, hence the second test.
    return widget && widget->acceptDrops() ? widget : nullptr;
}

// Drops data at point (in target's coordinates) through the enter, move and drop handlers of the
// widget that takes it there. Empty when the drop was taken, else what went wrong.
QString deliverDrop(QWidget* target, const QPoint& point, const QMimeData* data, Qt::DropActions actions)
{
    QWidget* window = target->window();
    // The receiver may be an ancestor of the target, so the point goes through window coordinates.
    // With the target at (10, 20) in the window and the receiver at (10, 0), the point (5, 5)
    // becomes (15, 25) and then (5, 25).
    const QPoint inWindow = target->mapTo(window, point);
    QWidget* receiver = dropReceiverAt(window, inWindow);
    if (!receiver)
        return QStringLiteral("nothing under the point on \"%1\" takes drops").arg(target->objectName());
    const QPoint at = receiver->mapFrom(window, inWindow);
    // Taken before any event is sent, so the messages below don't depend on the receiver still
    // being there.
    const QString name = pathOf(receiver);
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    if (!enter.isAccepted())
        return QStringLiteral("\"%1\" refused the drag").arg(name);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    // Carries the action the receiver chose on entering into the move, and below from the move
    // into the drop, so a choice of copy over move lasts through the sequence.
    move.setDropAction(enter.dropAction());
    QApplication::sendEvent(receiver, &move);
    if (!move.isAccepted()) {
        // The receiver has already accepted the drag, so it is told that the drag left and can
        // undo what it set up on entering, such as a highlight.
        QDragLeaveEvent leave;
        QApplication::sendEvent(receiver, &leave);
        return QStringLiteral("\"%1\" refused the drag at that point").arg(name);
    }
    QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(receiver, &drop);
    if (!drop.isAccepted())
        return QStringLiteral("\"%1\" did not take the drop").arg(name);
    return {};
}

} // namespace

TestHook::TestHook(QObject* parent) : QObject(parent)
{
    // Limits connections to the user running the process. The option takes effect when listening
    // starts, so it must be set before listen().
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &TestHook::accept);
}

TestHook::~TestHook() = default;

QString TestHook::socketPathFromEnvironment()
{
    // An unset variable gives an empty path.
    return qEnvironmentVariable("QUORVEL_TEST_HOOK_SOCKET");
}

bool TestHook::listen(const QString& path)
{
    if (m_server.listen(path))
        return true;
    // A socket file left by a process that ended without closing it makes the first attempt fail.
    // It is removed and the second attempt decides the result.
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

// currentPage may be empty, and until this has been called there is none: the page name then reads
// as an empty string.
void TestHook::setMainWindow(QWidget* window, std::function<QString()> currentPage)
{
    m_window = window;
    m_currentPage = std::move(currentPage);
}

void TestHook::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // The server would otherwise keep each finished socket as its child until it is destroyed
        // itself.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    }
}

void TestHook::readFrom(QLocalSocket* socket)
{
    // An unfinished line stays in the socket's buffer until more data arrives; several complete
    // ones are handled in the order they came.
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(maxLineBytes).trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        // Broken text and valid JSON of another kind, such as an array, both get a failure reply,
        // and the connection stays open for the next line.
        if (!document.isObject()) {
            send(socket, failure(QStringLiteral("not a JSON object: ") + parseError.errorString()));
            continue;
        }
        const QJsonObject request = document.object();
        // A wait is answered later from a timer, so it bypasses handle(), which has to return its
        // reply at once.
        if (request.value(QStringLiteral("op")).toString() == QLatin1String("wait")) {
            startWait(socket, request);
            continue;
        }
        QJsonObject reply = handle(request);
        send(socket, reply);
        // Posted after the reply has been written and flushed, so the driver gets its answer
        // before the event loop ends.
        if (request.value(QStringLiteral("op")).toString() == QLatin1String("quit"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    // What is left here has no line end yet. Past the limit the connection is dropped rather than
    // buffered without bound.
    if (socket->bytesAvailable() > maxLineBytes)
        socket->abort();
}

void TestHook::send(QLocalSocket* socket, const QJsonObject& reply)
{
    // Compact JSON escapes line breaks inside strings, so the newline appended here is the only
    // one and marks the end of the reply.
    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    socket->flush();
}

void TestHook::startWait(QLocalSocket* socket, const QJsonObject& request)
{
    // Checked on every step of the event loop until it holds or the time is up; the reply keeps
    // the driver's order because the driver sends nothing while it waits.
    QPointer<QLocalSocket> target(socket);
    // Shared with the lambda below, because the timer and the clock must outlive this function.
    auto timer = std::make_shared<QTimer>();
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    const int timeout = request.value(QStringLiteral("timeout")).toInt(defaultWaitMs);
    auto check = [this, target, request, timer, elapsed, timeout] {
        if (!target) {
            timer->stop();
            return;
        }
        QString last;
        // The condition is tested before the clock, so one that holds on the last step succeeds
        // even if the time has just run out.
        if (satisfied(request, &last)) {
            timer->stop();
            send(target, success(QJsonObject{{QStringLiteral("last"), last}}));
        } else if (elapsed->elapsed() > timeout) {
            timer->stop();
            send(target, failure(QStringLiteral("timed out after %1 ms; last seen: %2").arg(timeout).arg(last)));
        }
    };
    timer->setInterval(waitStepMs);
    connect(timer.get(), &QTimer::timeout, this, check);
    timer->start();
    // Answers at once when the condition holds already. It must follow start(): the other way
    // round, the timer would start after the reply and send a second one.
    check();
}

// Tests the conditions in "until", all of which must hold; an empty "until" asks just for the
// widget to exist. "page" is tested alone and needs no widget. *last is filled on every path, so
// that a timeout can say what was seen.
bool TestHook::satisfied(const QJsonObject& request, QString* last) const
{
    const QJsonObject until = request.value(QStringLiteral("until")).toObject();
    if (until.contains(QStringLiteral("page"))) {
        const QString page = m_currentPage ? m_currentPage() : QString();
        *last = QStringLiteral("page ") + page;
        return page == until.value(QStringLiteral("page")).toString();
    }
    QString error;
    QWidget* widget = find(request, &error);
    // Existence is wanted unless the request says "exists": false, which a missing "in" container
    // satisfies as well.
    const bool wantExists = until.value(QStringLiteral("exists")).toBool(true);
    if (!widget) {
        *last = error;
        return !wantExists;
    }
    const QJsonObject seen = describe(widget);
    *last = QString::fromUtf8(QJsonDocument(seen).toJson(QJsonDocument::Compact)).left(2000);
    // find() also returns hidden widgets, so "exists": false waits for the widget to be gone;
    // waiting for it to be hidden takes "visible": false.
    if (!wantExists)
        return false;
    // A flag that describe() left out reads as false, so "checked": false holds for a widget that
    // isn't a button.
    for (const char* flag : {"visible", "enabled", "checked"}) {
        const QString key = QString::fromLatin1(flag);
        if (until.contains(key) && seen.value(key).toBool() != until.value(key).toBool())
            return false;
    }
    if (until.contains(QStringLiteral("text")) && seen.value(QStringLiteral("text")) != until.value(QStringLiteral("text")))
        return false;
    if (until.contains(QStringLiteral("textContains"))
        && !seen.value(QStringLiteral("text")).toString().contains(until.value(QStringLiteral("textContains")).toString()))
        return false;
    if (until.contains(QStringLiteral("allTextContains"))
        && !seen.value(QStringLiteral("allText")).toString().contains(until.value(QStringLiteral("allTextContains")).toString()))
        return false;
    // Widgets without a count read as 0, so a minimum of 1 fails for them.
    if (until.contains(QStringLiteral("minCount"))
        && seen.value(QStringLiteral("count")).toInt() < until.value(QStringLiteral("minCount")).toInt())
        return false;
    return true;
}

// Finds a widget by object name, optionally inside the container named by "in". Visible matches
// come first and "index" counts among them alone; null with *error set when nothing fits.
QWidget* TestHook::find(const QJsonObject& request, QString* error) const
{
    const QString name = request.value(QStringLiteral("name")).toString();
    const QString within = request.value(QStringLiteral("in")).toString();
    if (name.isEmpty()) {
        *error = QStringLiteral("no widget name given");
        return nullptr;
    }
    QList<QWidget*> roots;
    for (QWidget* window : QApplication::topLevelWidgets())
        roots.append(window);
    if (!within.isEmpty()) {
        // Only the name is passed on, so the container is the first match in any window and the
        // recursion goes one level deep.
        QJsonObject outer{{QStringLiteral("name"), within}};
        QWidget* container = find(outer, error);
        if (!container)
            return nullptr;
        roots = {container};
    }
    QList<QWidget*> visible;
    QList<QWidget*> hidden;
    for (QWidget* root : roots) {
        // With "in" given, the root is the container, which is not a match for what is sought
        // inside it.
        if (root->objectName() == name && within.isEmpty())
            (root->isVisible() ? visible : hidden).append(root);
        for (QWidget* match : root->findChildren<QWidget*>(name))
            (match->isVisible() ? visible : hidden).append(match);
    }
    const int index = request.value(QStringLiteral("index")).toInt(0);
    if (index < visible.size())
        return visible.at(index);
    // A hidden match is returned only when no visible one exists and the first was asked for. With
    // two visible and one hidden, index 1 gives the second visible widget and index 2 fails with
    // "(2 visible)".
    if (index == 0 && !hidden.isEmpty())
        return hidden.first();
    *error = QStringLiteral("no widget named \"%1\"%2 (%3 visible)")
                 .arg(name, within.isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(within))
                 .arg(visible.size());
    return nullptr;
}

QJsonObject TestHook::describe(QWidget* widget) const
{
    QJsonObject out{{QStringLiteral("name"), widget->objectName()},
                    {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
                    {QStringLiteral("visible"), widget->isVisible()},
                    {QStringLiteral("enabled"), widget->isEnabled()},
                    {QStringLiteral("text"), ownText(widget)},
                    {QStringLiteral("accessibleName"), accessibleName(widget)}};
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        out.insert(QStringLiteral("checked"), button->isChecked());
    // Counts the rows directly under the view's root; nested rows are not included.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
        out.insert(QStringLiteral("count"), view->model()->rowCount(view->rootIndex()));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        out.insert(QStringLiteral("count"), combo->count());
        out.insert(QStringLiteral("currentIndex"), combo->currentIndex());
    }
    QStringList texts;
    // A hidden widget reports an empty "allText", though its own "text" above is still filled in.
    if (widget->isVisible())
        collectText(widget, texts);
    out.insert(QStringLiteral("allText"), texts.join(QLatin1Char('\n')));
    return out;
}

QJsonObject TestHook::handle(const QJsonObject& request)
{
    const QString op = request.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("read")) {
        // "@page" is a reserved name: it reads the page from the callback instead of looking for a
        // widget.
        if (request.value(QStringLiteral("name")).toString() == QLatin1String("@page"))
            return success({{QStringLiteral("text"), m_currentPage ? m_currentPage() : QString()}});
        QString error;
        QWidget* widget = find(request, &error);
        return widget ? success(describe(widget)) : failure(error);
    }
    if (op == QLatin1String("click"))
        return click(request);
    if (op == QLatin1String("trigger"))
        return trigger(request);
    if (op == QLatin1String("type"))
        return type(request);
    if (op == QLatin1String("key"))
        return key(request);
    if (op == QLatin1String("select"))
        return select(request);
    if (op == QLatin1String("clickItem"))
        return clickItem(request);
    if (op == QLatin1String("drag"))
        return drag(request);
    if (op == QLatin1String("screenshot"))
        return screenshot(request);
    if (op == QLatin1String("audit"))
        return audit();
    if (op == QLatin1String("tree"))
        return tree(request);
    if (op == QLatin1String("openedUrls")) {
        QJsonArray urls;
        // Without an opener the reply is an empty list, not a failure.
        if (m_opener) {
            for (const QUrl& url : m_opener->opened())
                urls.append(url.toString(QUrl::FullyEncoded));
        }
        return success({{QStringLiteral("urls"), urls}});
    }
    // Just acknowledges; readFrom() ends the application once this reply has been sent.
    if (op == QLatin1String("quit"))
        return success();
    return failure(QStringLiteral("unknown op \"%1\"").arg(op));
}

QJsonObject TestHook::click(const QJsonObject& request)
{
    QString error;
    QWidget* widget = find(request, &error);
    if (!widget)
        return failure(error);
    if (!widget->isVisible())
        return failure(QStringLiteral("\"%1\" is not visible").arg(widget->objectName()));
    if (!widget->isEnabled())
        return failure(QStringLiteral("\"%1\" is disabled").arg(widget->objectName()));
    // A point inside the widget as fractions of its size ("at": [0.8, 0.5]); the centre when none.
    QPoint point = widget->rect().center();
    // In a widget of 200 by 40, [0.8, 0.5] gives (160, 20). Fractions stay below 1, since 1.0
    // would give x = 200, one past the last column, 199. Anything but two entries leaves the
    // centre.
    const QJsonArray at = request.value(QStringLiteral("at")).toArray();
    if (at.size() == 2)
        point = QPoint(int(widget->width() * at.at(0).toDouble()), int(widget->height() * at.at(1).toDouble()));
    // After the reply: a click that opens a menu or a modal loop must not hold the answer back.
    QPointer<QWidget> target(widget);
    QTimer::singleShot(0, this, [target, point] {
        if (!target)
            return;
        target->window()->activateWindow();
        QTest::mouseClick(target, Qt::LeftButton, Qt::KeyboardModifiers(), point);
    });
    return success();
}

QJsonObject TestHook::trigger(const QJsonObject& request)
{
    const QString name = request.value(QStringLiteral("name")).toString();
    QAction* found = nullptr;
    // Searches the objects under each top-level widget and takes the first match, so an action is
    // reachable only if it has such a widget among its ancestors.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QAction* action = window->findChild<QAction*>(name)) {
            found = action;
            break;
        }
    }
    if (!found)
        return failure(QStringLiteral("no action named \"%1\"").arg(name));
    if (!found->isEnabled())
        return failure(QStringLiteral("\"%1\" is disabled").arg(name));
    QPointer<QAction> target(found);
    // Posted for the same reason as a click: an action may open a modal dialog, and trigger()
    // would not return until that closes.
    QTimer::singleShot(0, this, [target] {
        if (target)
            target->trigger();
    });
    return success({{QStringLiteral("text"), found->text()}});
}

// Unlike a click, this types before replying, so the description returned shows the text after the
// widget has handled it.
QJsonObject TestHook::type(const QJsonObject& request)
{
    QString error;
    QWidget* widget = find(request, &error);
    if (!widget)
        return failure(error);
    if (!widget->isVisible() || !widget->isEnabled())
        return failure(QStringLiteral("\"%1\" cannot take input now").arg(widget->objectName()));
    widget->window()->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    // Clears first unless "replace" is false, in which case the text goes in at the cursor.
    // Widgets other than these three editors are not cleared.
    if (request.value(QStringLiteral("replace")).toBool(true)) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->clear();
        else if (auto* edit = qobject_cast<QTextEdit*>(widget))
            edit->clear();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            edit->clear();
    }
    typeText(widget, request.value(QStringLiteral("text")).toString());
    return success(describe(widget));
}

QJsonObject TestHook::key(const QJsonObject& request)
{
    QString error;
    QWidget* widget = find(request, &error);
    if (!widget)
        return failure(error);
    const QKeySequence sequence = QKeySequence::fromString(request.value(QStringLiteral("key")).toString());
    if (sequence.isEmpty())
        return failure(QStringLiteral("unknown key"));
    widget->setFocus(Qt::OtherFocusReason);
    // Only the first combination of a sequence is sent. Modifiers may come from either field:
    // "Return" with "ctrl" equals "Ctrl+Return".
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers modifiers
        = combination.keyboardModifiers() | modifiersOf(request.value(QStringLiteral("modifiers")).toString());
    QPointer<QWidget> target(widget);
    QTimer::singleShot(0, this, [target, combination, modifiers] {
        if (target)
            QTest::keyClick(target, combination.key(), modifiers);
    });
    return success();
}

QJsonObject TestHook::select(const QJsonObject& request)
{
    QString error;
    QWidget* widget = find(request, &error);
    if (!widget)
        return failure(error);
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo)
        return failure(QStringLiteral("\"%1\" is not a selection box").arg(widget->objectName()));
    // Without "index" or "text" this stays -1 and the request fails below. When both are given,
    // "text" wins.
    int index = request.value(QStringLiteral("index")).toInt(-1);
    if (request.contains(QStringLiteral("text"))) {
        // Takes the first entry containing the text, ignoring case, so "dark" picks "Dark blue" if
        // that stands before "Dark". The entries' data are compared only when no label matches.
        index = combo->findText(request.value(QStringLiteral("text")).toString(), Qt::MatchContains);
        if (index < 0)
            index = combo->findData(request.value(QStringLiteral("text")).toString());
    }
    if (index < 0 || index >= combo->count())
        return failure(QStringLiteral("no such choice in \"%1\"").arg(widget->objectName()));
    // As a user's choice in the popup does: the index changes, then the box reports activation.
    combo->setCurrentIndex(index);
    // setCurrentIndex() doesn't emit this itself, and emits nothing when the index is unchanged,
    // so handlers of a user's choice depend on this line.
    Q_EMIT combo->activated(index);
    return success(describe(widget));
}

QJsonObject TestHook::clickItem(const QJsonObject& request)
{
    QString error;
    QWidget* widget = find(request, &error);
    if (!widget)
        return failure(error);
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    if (!view || !view->model())
        return failure(QStringLiteral("\"%1\" is not a list").arg(widget->objectName()));
    const QAbstractItemModel* model = view->model();
    QModelIndex target;
    if (request.contains(QStringLiteral("text"))) {
        const QString text = request.value(QStringLiteral("text")).toString();
        // Looks through the first column of the top-level rows and stops at the first match.
        for (int row = 0; row < model->rowCount(view->rootIndex()) && !target.isValid(); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            // The accessible text and the tool tip also count, which reaches rows whose display
            // text is empty. The comparison respects case.
            for (int role : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(Qt::ToolTipRole)}) {
                if (index.data(role).toString().contains(text)) {
                    target = index;
                    break;
                }
            }
        }
    } else {
        target = model->index(request.value(QStringLiteral("row")).toInt(0), 0, view->rootIndex());
    }
    if (!target.isValid())
        return failure(QStringLiteral("no such row in \"%1\"").arg(widget->objectName()));
    // Must come before visualRect(), which depends on the scroll position; the row has to be in
    // view for the click to land on it.
    view->scrollTo(target);
    const QPoint centre = view->visualRect(target).center();
    QPointer<QAbstractItemView> list(view);
    QTimer::singleShot(0, this, [list, centre] {
        // visualRect() is in viewport coordinates, and the viewport is the widget that receives an
        // item view's mouse events.
        if (list)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), centre);
    });
    return success();
}

QJsonObject TestHook::drag(const QJsonObject& request)
{
    QString error;
    QWidget* source = find(request, &error);
    if (!source)
        return failure(error);
    // Builds a second request for the drop target, so "to", "toIn" and "toIndex" follow the same
    // rules in find() as "name", "in" and "index" do for the source.
    QJsonObject toRequest{{QStringLiteral("name"), request.value(QStringLiteral("to"))}};
    if (request.contains(QStringLiteral("toIn")))
        toRequest.insert(QStringLiteral("in"), request.value(QStringLiteral("toIn")));
    if (request.contains(QStringLiteral("toIndex")))
        toRequest.insert(QStringLiteral("index"), request.value(QStringLiteral("toIndex")));
    QWidget* target = find(toRequest, &error);
    if (!target)
        return failure(error);
    for (QWidget* widget : {source, target}) {
        if (!widget->isVisible() || !widget->isEnabled())
            return failure(QStringLiteral("\"%1\" cannot be used now").arg(widget->objectName()));
    }
    QPoint point = target->rect().center();
    const QJsonArray at = request.value(QStringLiteral("at")).toArray();
    if (at.size() == 2)
        point = QPoint(int(target->width() * at.at(0).toDouble()), int(target->height() * at.at(1).toDouble()));

    // The source builds its drag itself from a press and a move, as under a hand. Where the
    // platform runs a loop for the drag, the drop is delivered from inside it and the drag then
    // cancelled (the offscreen platform has no pointer to end it); where the drag returns at once,
    // its object lives until the event loop runs again and the drop follows the move.
    QWidget* window = source->window();
    // The drags known before the press, so that deliver can tell the one this press starts.
    const QList<QDrag*> before = window->findChildren<QDrag*>();
    QPointer<QWidget> from(source);
    QPointer<QWidget> to(target);
    QPointer<QWidget> windowGuard(window);
    // Empty until a drop has been tried; then an empty string for success or the reason for
    // failure. Shared because the posted call may run after this function has returned.
    auto outcome = std::make_shared<std::optional<QString>>();
    auto deliver = [outcome, windowGuard, before, to, point] {
        // deliver is both posted and called directly; whichever comes first does the work and the
        // other stops here.
        if (outcome->has_value())
            return;
        QDrag* started = nullptr;
        if (windowGuard) {
            for (QDrag* drag : windowGuard->findChildren<QDrag*>()) {
                if (!before.contains(drag))
                    started = drag;
            }
        }
        if (!started || !started->mimeData()) {
            *outcome = QStringLiteral("the source started no drag");
            return;
        }
        *outcome = to ? deliverDrop(to, point, started->mimeData(), started->supportedActions())
                      : QStringLiteral("the drop target went away");
        // Ends the platform's drag loop where one is running, which lets the mouse move that
        // started it return.
        QDrag::cancel();
    };
    window->activateWindow();
    // Posted before the press, because a platform that runs its own loop returns from the move
    // only after the drag has ended.
    QTimer::singleShot(0, this, deliver);
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, Qt::KeyboardModifiers(), start);
    // Moves one, two and three times the start distance to the right: with a distance of 10, to
    // 10, 20 and 30 pixels from the centre. It stops once the drop has been tried or the source is
    // gone.
    for (int step = 1; step <= 3 && from && !outcome->has_value(); ++step)
        QTest::mouseMove(from, start + QPoint(step * QApplication::startDragDistance(), 0));
    deliver();
    // Lets go of the button so later clicks start from a released pointer.
    if (QWidget* release = from ? from.data() : (windowGuard ? windowGuard.data() : nullptr))
        QTest::mouseRelease(release, Qt::LeftButton, Qt::KeyboardModifiers(), release == from ? start : QPoint());
    // The value is set by now, since every path through deliver stores one.
    if (!outcome->value().isEmpty())
        return failure(outcome->value());
    return success();
}

QJsonObject TestHook::screenshot(const QJsonObject& request)
{
    const QString path = request.value(QStringLiteral("path")).toString();
    if (path.isEmpty())
        return failure(QStringLiteral("no path given"));
    const QList<QWidget*> windows = visibleWindows(m_window);
    if (windows.isEmpty())
        return failure(QStringLiteral("no window is visible"));
    // The main window with the sheets, popups and toasts above it where they stand.
    QWidget* base = windows.first();
    QPixmap picture = base->grab();
    QPainter painter(&picture);
    for (QWidget* window : windows.mid(1)) {
        const QPoint offset = window->geometry().topLeft() - base->geometry().topLeft();
        // A window that fits inside the main one keeps its offset. Otherwise, a 400 by 300 window
        // over a 1000 by 700 base is drawn at (300, 200).
        QPoint at = offset;
        // Windows placed outside the main one (the offscreen screen has no real placement)
        // are shown centred on it instead.
        if (!QRect(QPoint(), base->size()).contains(QRect(offset, window->size())))
            at = QPoint((base->width() - window->width()) / 2, (base->height() - window->height()) / 2);
        painter.drawPixmap(at, window->grab());
    }
    painter.end();
    // The result is not tested here; a folder that could not be made shows up as a failed save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!picture.save(path, "PNG"))
        return failure(QStringLiteral("cannot write ") + path);
    return success({{QStringLiteral("path"), path}});
}

QJsonObject TestHook::audit() const
{
    QJsonArray offenders;
    int checked = 0;
    for (QWidget* window : visibleWindows(m_window)) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren() leaves out the widget it is called on, so the window is added by hand.
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!widget->isVisible() || !isInteractive(widget))
                continue;
            // Reported with the offenders, so the driver can tell a screen without faults from one
            // with nothing to check.
            ++checked;
            const bool named = !widget->objectName().isEmpty();
            // A name made of spaces alone counts as missing.
            const bool accessible = !accessibleName(widget).trimmed().isEmpty();
            if (named && accessible)
                continue;
            QStringList missing;
            if (!named)
                missing.append(QStringLiteral("objectName"));
            if (!accessible)
                missing.append(QStringLiteral("accessibleName"));
            offenders.append(QJsonObject{{QStringLiteral("path"), pathOf(widget)},
                                         {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
                                         {QStringLiteral("text"), ownText(widget).left(60)},
                                         {QStringLiteral("missing"), missing.join(QLatin1Char('+'))}});
        }
    }
    return success({{QStringLiteral("checked"), checked}, {QStringLiteral("offenders"), offenders}});
}

QJsonObject TestHook::tree(const QJsonObject& request) const
{
    QJsonArray rows;
    // Off by default, which leaves out widgets without an object name. A row reads like "main/send
    // [QPushButton] Send", with the text cut to 60 characters.
    const bool all = request.value(QStringLiteral("all")).toBool(false);
    for (QWidget* window : visibleWindows(m_window)) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            if (!widget->isVisible() || (!all && widget->objectName().isEmpty()))
                continue;
            rows.append(
                QStringLiteral("%1 [%2] %3")
                    .arg(pathOf(widget), QString::fromLatin1(widget->metaObject()->className()), ownText(widget).left(60)));
        }
    }
    return success({{QStringLiteral("widgets"), rows}});
}

} // namespace quorvel
