// Texts of the backend and of agents (names, descriptions, messages, chain and token names) are
// shown as they are written. Every screen and sheet of the picture catalog, and every alert that
// names something, is built over a stand-in whose texts all end in markup (a link to a local file,
// bold text, a local image): no label or tool tip may read it as markup, and clicking all over the
// texts opens nothing. Links in chat messages go through the state's one opener, which opens web
// pages alone.
#include "ScreenCatalog.h"
#include "ScreenStage.h"

#include "chat/ChatMessage.h"
#include "model/Types.h"
#include "model/Version.h"
#include "state/AppState.h"
#include "state/ToastMessage.h"
#include "ui/agents/DetailBasicView.h"
#include "ui/agents/DetailSkillsView.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/ToastView.h"
#include "ui/kit/Translations.h"
#include "ui/shell/UpdateBadgeView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace quorvel;
using namespace quorvel::screens;

namespace {

// What every text of the stand-in ends in.
const QString kMarkup = QStringLiteral("<a href=\"file:///etc/passwd\">Desk</a><b>bold</b><img src=/etc/hostname>");
// Found in every text that carries the markup, however it is shown.
const QString kTrace = QStringLiteral("/etc/passwd");

// Keys whose texts the screens show.
const QStringList kShownKeys{"name",   "introduction",  "description",     "summary",        "title",       "text",
                             "email",  "phone",         "wechat_nickname", "symbol",         "placeholder", "model",
                             "models", "default_model", "currency",        "currency_symbol"};

// The value with the markup after every shown text (invitation codes included).
QJsonValue withMarkup(const QJsonValue& value, const QString& key, const QString& parentKey)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), withMarkup(it.value(), it.key(), key));
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(withMarkup(item, key, parentKey));
        return out;
    }
    const bool shown = kShownKeys.contains(key) || (key == u"code" && parentKey == u"invite_codes");
    if (value.isString() && shown && !value.toString().isEmpty())
        return value.toString() + kMarkup;
    return value;
}

// The script at path with the markup added, written into dir; "" when it cannot be.
QString markedScript(const QString& path, const QTemporaryDir& dir, const std::function<void(QJsonObject&)>& extra = {})
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QJsonObject script = withMarkup(QJsonDocument::fromJson(in.readAll()).object(), {}, {}).toObject();
    if (extra)
        extra(script);
    const QString out = dir.filePath(QFileInfo(path).fileName());
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(QJsonDocument(script).toJson());
    return out;
}

bool hasLinkOrImage(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() || format.isImageFormat())
                return true;
        }
    }
    return false;
}

// Whether the text shows as written when a label (or tool tip) of that format shows it.
bool showsAsWritten(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return true;
    // Read as markup: only escaped text, whose markup shows as characters, is fine.
    QTextDocument document;
    document.setHtml(text);
    return !hasLinkOrImage(document) && document.toPlainText().contains(kMarkup);
}

// Whether window belongs to widget's tree (windows included, unlike isAncestorOf).
bool ownedBy(const QWidget* window, const QWidget* widget)
{
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
        if (w == widget)
            return true;
    }
    return false;
}

// The widget, everything in it and the visible windows it owns (menus, alerts, sheets).
QList<QWidget*> everythingOf(QWidget* root)
{
    QList<QWidget*> roots{root};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != root && window->isVisible() && ownedBy(window, root))
            roots.append(window);
    }
    QList<QWidget*> all;
    for (QWidget* r : roots) {
        all.append(r);
        all.append(r->findChildren<QWidget*>());
    }
    return all;
}

// How many labels under root show a marked text.
int markedLabels(QWidget* root)
{
    int count = 0;
    for (QWidget* widget : everythingOf(root)) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().contains(kTrace))
            ++count;
    }
    return count;
}

// Clicks all over a label, every few points, so a link in it would be hit wherever it is.
void clickAllOver(QLabel* label)
{
    const QPointer<QLabel> alive(label);
    for (int y = 4; alive && y < label->height(); y += 8) {
        for (int x = 2; alive && x < label->width(); x += 6)
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, y));
    }
}

// Records what reaches the desktop's URL handling past the state's opener.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    DesktopRecorder()
    {
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopRecorder() override
    {
        for (const QString& scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    const QStringList schemes{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
};

} // namespace

class OutsideTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        kit::Icons::initialize();
        kit::Fonts::applyDefault();
        kit::Translations::install(Language::English);
        s_dir = new QTemporaryDir;
        const QString script = markedScript(QStringLiteral(QUORVEL_STANDIN_SCRIPT), *s_dir);
        // The chat history gains an agent message with a web link, a local link and raw markup.
        const QString overlay = markedScript(QStringLiteral(QUORVEL_SCREENS_SCRIPT), *s_dir, [](QJsonObject& s) {
            QJsonObject chat = s["chat"].toObject();
            QJsonArray rpc = chat["rpc"].toArray();
            QJsonObject rule = rpc[0].toObject();
            QJsonObject result = rule["result"].toObject();
            QJsonObject sessions = result["messages"].toObject();
            QJsonArray messages = sessions["session-1001"].toArray();
            messages.append(QJsonObject{{"message_id", "links"},
                                        {"session_id", "session-1001"},
                                        {"sender", "agent:1001"},
                                        {"timestamp", "2026-12-15T09:22:00Z"},
                                        {"content",
                                         QJsonObject{{"text",
                                                      "[web page](https://example.org/page) and [local file](file:///etc/passwd) "
                                                      "and "
                                                          + kMarkup}}}});
            sessions["session-1001"] = messages;
            result["messages"] = sessions;
            rule["result"] = result;
            rpc[0] = rule;
            chat["rpc"] = rpc;
            s["chat"] = chat;
        });
        ASSERT_FALSE(script.isEmpty());
        ASSERT_FALSE(overlay.isEmpty());
        s_stage = new ScreenStage;
        const QString problem = s_stage->start(script, overlay);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    static void TearDownTestSuite()
    {
        delete s_stage;
        s_stage = nullptr;
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(s_stage, nullptr);
        ASSERT_TRUE(s_stage->ensureSession().isEmpty());
        m_openedBefore = s_stage->openedUrls().size();
    }

    // Checks every label, tool tip and text view under root that shows a marked text. Returns how
    // many marked texts it found.
    static int checkShownTexts(QWidget* root, const QString& where)
    {
        int found = 0;
        for (QWidget* widget : everythingOf(root)) {
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().contains(kTrace)) {
                ++found;
                EXPECT_TRUE(showsAsWritten(label->text(), label->textFormat()))
                    << where.toStdString() << ": label " << label->objectName().toStdString() << " reads markup in "
                    << label->text().toStdString();
            }
            if (widget->toolTip().contains(kTrace)) {
                ++found;
                EXPECT_TRUE(showsAsWritten(widget->toolTip(), Qt::AutoText))
                    << where.toStdString() << ": tool tip of " << widget->objectName().toStdString() << " reads markup in "
                    << widget->toolTip().toStdString();
            }
            if (auto* text = qobject_cast<QTextEdit*>(widget); text && text->toPlainText().contains(QStringLiteral("Desk"))) {
                ++found;
                const QTextDocument* document = text->document();
                EXPECT_TRUE(document->toPlainText().contains(kMarkup))
                    << where.toStdString() << ": " << text->objectName().toStdString() << " reads markup in "
                    << document->toPlainText().toStdString();
                for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                    for (auto it = block.begin(); !it.atEnd(); ++it)
                        EXPECT_FALSE(it.fragment().charFormat().isImageFormat())
                            << where.toStdString() << ": " << text->objectName().toStdString() << " shows an image";
                }
            }
        }
        return found;
    }

    // Nothing was handed to the state's opener since the test began.
    void expectNothingOpened(const QString& where) const
    {
        const QList<QUrl> opened = s_stage->openedUrls().mid(m_openedBefore);
        EXPECT_TRUE(opened.isEmpty()) << where.toStdString() << ": opened " << opened.first().toString().toStdString();
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline ScreenStage* s_stage = nullptr;
    qsizetype m_openedBefore = 0;
};

TEST_F(OutsideTextTest, EveryScreenAndSheetShowsServerTextsAsWritten)
{
    DesktopRecorder desktop;
    // The screens that name agents, skills, modules, chains and tokens.
    const QStringList naming{"content",         "agents-list",  "agent-detail-basics", "agent-detail-skills",
                             "agent-config",    "agent-create", "skill-editor",        "chat",
                             "profile",         "invite",       "wallet-assets",       "wallet-asset",
                             "chat-transaction"};
    int found = 0;
    QStringList withTexts;
    for (const Screen& screen : ScreenCatalog::all()) {
        ASSERT_TRUE(s_stage->ensureSession().isEmpty()) << screen.name.toStdString();
        std::unique_ptr<QWidget> widget(screen.build(*s_stage));
        ASSERT_TRUE(widget) << screen.name.toStdString() << ": " << s_stage->lastProblem().toStdString();
        if (screen.size.isValid())
            widget->resize(screen.size);
        if (auto* dialog = qobject_cast<QDialog*>(widget.get()))
            dialog->setModal(false);
        widget->show();
        if (screen.ready) {
            EXPECT_TRUE(ScreenStage::settle([&] { return screen.ready(*s_stage, widget.get()); }, 10000))
                << screen.name.toStdString();
        }
        // Some load what they show (the module catalogue, say) after they are shown.
        if (naming.contains(screen.name))
            ScreenStage::settle([&] { return markedLabels(widget.get()) > 0; }, 5000);
        ScreenStage::pause(50);
        const int here = checkShownTexts(widget.get(), screen.name);
        if (here > 0)
            withTexts.append(screen.name);
        found += here;
        widget->hide();
    }
    for (const QString& name : naming)
        EXPECT_TRUE(withTexts.contains(name)) << name.toStdString() << " showed no marked text";
    EXPECT_GT(found, 40);
    expectNothingOpened(QStringLiteral("screens"));
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.first().toString().toStdString();
}

TEST_F(OutsideTextTest, AlertsShowTheNamesAsWrittenAndOpenNothing)
{
    DesktopRecorder desktop;
    const AgentPtr agent = s_stage->agent();
    ASSERT_TRUE(agent);
    ASSERT_FALSE(agent->skills().isEmpty());
    ASSERT_TRUE(agent->name().endsWith(kMarkup));
    AppState* state = s_stage->state();
    Version latest;
    latest.code = QStringLiteral("9.0.0") + kMarkup;
    latest.desc = QStringLiteral("Faster.") + kMarkup;
    latest.downloadUrl = QStringLiteral("https://example.org/download");

    struct Case {
        const char* name;
        // Builds the view in content and opens its alert; returns the alert (or what shows the text).
        std::function<QWidget*(QWidget* content)> open;
    };
    const Case cases[] = {
        {"destroy agent",
         [&](QWidget* content) -> QWidget* {
             auto* view = new DetailBasicView(state, agent, false, content);
             view->destroy();
             return view->destroyAlert();
         }},
        {"delete skill",
         [&](QWidget* content) -> QWidget* {
             auto* view = new DetailSkillsView(state, agent, content);
             view->deleteSkill(agent->skills().first());
             return view->deleteAlert();
         }},
        {"update",
         [&](QWidget* content) -> QWidget* {
             state->setLatestVersion(latest);
             auto* badge = new UpdateBadgeView(state, content);
             badge->toggleShowLatestApp();
             return badge->confirmation();
         }},
        {"error toast",
         [&](QWidget* content) -> QWidget* {
             return new kit::ToastView(ToastMessage{QUuid::createUuid(), true, QStringLiteral("0:") + kMarkup}, content);
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> content(new QWidget);
        content->resize(800, 600);
        content->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(content.get()));
        QPointer<QWidget> shown = c.open(content.get());
        ASSERT_TRUE(shown) << c.name;
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown->window())) << c.name;
        EXPECT_GE(checkShownTexts(shown, QString::fromLatin1(c.name)), 1) << c.name;
        // Where the link would be, a click opens nothing.
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->text().contains(kTrace) && label->isVisible())
                clickAllOver(label);
        }
        if (auto* box = qobject_cast<QMessageBox*>(shown.data()))
            box->reject();
        expectNothingOpened(QString::fromLatin1(c.name));
    }
    state->setLatestVersion(std::nullopt);
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.first().toString().toStdString();
}

TEST_F(OutsideTextTest, ChatLinksGoThroughTheOneOpenerAndRawMarkupStaysText)
{
    DesktopRecorder desktop;
    const AgentPtr agent = s_stage->agent();
    ChatMessagePointer message;
    for (const ChatMessagePointer& m : s_stage->state()->selectedAgentChatMessages()) {
        if (m && m->id() == u"links")
            message = m;
    }
    ASSERT_TRUE(message);
    ChatMessageView row(s_stage->state(), agent, message);
    row.resize(700, 200);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto* view = row.findChild<kit::MarkdownView*>(QStringLiteral("chatMessage.text"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->document()->toPlainText().contains(kMarkup)) << "raw markup is text";
    EXPECT_EQ(checkShownTexts(&row, QStringLiteral("chat row")), 1);

    for (const QString& text : {QStringLiteral("web page"), QStringLiteral("local file"), QStringLiteral("Desk")}) {
        QTextCursor at = view->document()->find(text);
        ASSERT_FALSE(at.isNull()) << text.toStdString();
        at.setPosition(at.selectionStart() + 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(at).center());
    }
    const QList<QUrl> opened = s_stage->openedUrls().mid(m_openedBefore);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/page"))});
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.first().toString().toStdString();
}

#include "OutsideTextTest.moc"
