// The chat pane and its rows over real parts: the application state with the stand-in chat on
// 127.0.0.1 recording what is sent, and a wallet in the private Secret Service for the wallet
// requests of agent cards.

#include "state/AgentOpsFixture.h"

#include "ui/chat/ChatBotView.h"
#include "ui/chat/ChatFullTextView.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/chat/ChatWalletSheet.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/Translations.h"
#include "ui/kit/WrappingTextView.h"
#include "wallet/WalletSigning.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The wallets here are created with this password. The sheets are given the same one, and the
// expected personal_sign signature is computed with it.
const QString kPassword = QStringLiteral("Passw0rd-1");

ChatMessagePointer messageFrom(const QJsonObject& json)
{
    // The object is written out as JSON text and read back by the application's own parser, so the
    // tests work on messages built the way received JSON is, not on hand-made ones.
    return ChatMessage::fromJson(JsonValue::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// The default session is that of agent 7; a message for agent 8 has to name session-8. The
// timestamp is the same for every message, so the order the tests expect is the order in which
// messages are added.
QJsonObject messageJson(const QString& id, const QString& sender, const QJsonObject& content,
                        const QString& session = QStringLiteral("session-7"))
{
    return QJsonObject{{"message_id", id},
                       {"session_id", session},
                       {"sender", sender},
                       {"content", content},
                       {"timestamp", "2026-12-16T08:00:00Z"}};
}

// An agent card with one button of that action and payload.
ChatMessagePointer cardWith(const QString& id, const QString& action, const QJsonValue& payload,
                            const QString& sender = QStringLiteral("agent:7"))
{
    QJsonObject button{{"id", "b1"}, {"text", "Go"}, {"action", action}};
    // An undefined payload leaves the key out of the button altogether, which differs from passing
    // an empty object: the "click" cards have no payload, while the refused "ethereum" card has
    // one with nothing in it.
    if (!payload.isUndefined())
        button["payload"] = payload;
    return messageFrom(messageJson(
        id, sender, QJsonObject{{"interactive", QJsonObject{{"title", "Request"}, {"buttons", QJsonArray{button}}}}}));
}

} // namespace

// Each test starts signed in as user 42, with the cloud agents 7 and 8 listed and agent 7
// selected. Messages from "user:42" are therefore the user's own.
class ChatPaneTest : public AgentOpsFixture {
protected:
    void SetUp() override
    {
        AgentOpsFixture::SetUp();
        signIn(42);
        // The list keeps the order given here, so first() is agent 7 and the tests reach agent 8
        // as agents()[1].
        m_agent = listAgents({agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Cloud)}).first();
        m_state->setSelectedAgent(m_agent);
    }

    // Presses the row's button b1 and hands back the row.
    std::unique_ptr<ChatMessageView> press(const ChatMessagePointer& message)
    {
        // The row has no parent and belongs to the returned pointer. A caller that drops the
        // result destroys the row as soon as the statement ends, and the answer to a click is
        // still expected to be sent.
        auto row = std::make_unique<ChatMessageView>(m_state.get(), m_agent, message);
        // A user's own bubble shows no buttons; its card is handed to the row as a press would.
        if (auto* button = row->findChild<QPushButton*>(QStringLiteral("chatMessage.button.b1")))
            button->click();
        else
            row->handleButtonAction(message->buttons()->first());
        return row;
    }

    AgentPtr m_agent;
};

TEST_F(ChatPaneTest, PaneListsTheLastFiftyAndShowsTheInputBarOnlyWhileConnected)
{
    ChatMessageList messages;
    for (int i = 0; i < 60; ++i)
        messages.append(messageFrom(
            messageJson(QStringLiteral("m%1").arg(i), "agent:7", QJsonObject{{"text", QStringLiteral("line %1").arg(i)}})));
    // This message comes last in the list but belongs to agent 8's session, so it must neither
    // appear among agent 7's rows nor use up one of the fifty places.
    messages.append(messageFrom(messageJson("other", "agent:8", QJsonObject{{"text", "x"}}, "session-8")));
    m_state->setChatMessages(messages);

    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    ASSERT_EQ(pane.rows().size(), 50);
    // Agent 7 has 60 messages, m0 to m59, so the last fifty begin at m10.
    EXPECT_EQ(pane.rows().first()->message()->id(), "m10");
    EXPECT_EQ(pane.rows().last()->message()->id(), "m59");
    auto* bar = pane.findChild<QWidget*>(QStringLiteral("chatPane.inputBar"));
    EXPECT_FALSE(bar->isVisible());

    // A new message adds one row and keeps the others as they were.
    ChatMessageView* kept = pane.rows().last();
    messages.append(messageFrom(messageJson("m60", "user:42", QJsonObject{{"text", "hi"}})));
    m_state->setChatMessages(messages);
    ASSERT_EQ(pane.rows().size(), 50);
    // With m60 added the pane shows m11 to m60, so the row of m59 moves from index 49 to 48.
    // Comparing pointers proves that the widget was kept and not rebuilt.
    EXPECT_EQ(pane.rows()[48], kept);
    EXPECT_EQ(pane.rows().last()->message()->id(), "m60");

    connectChat();
    m_state->setChatbotConnected(true);
    EXPECT_TRUE(bar->isVisible());
    auto* field = pane.findChild<QPlainTextEdit*>(QStringLiteral("chatPane.field"));
    field->setPlainText(QStringLiteral("kept"));
    // Only the flag changes here, the connection itself is left alone: the bar follows the state's
    // flag, and hiding it must not clear the draft.
    m_state->setChatbotConnected(false);
    EXPECT_FALSE(bar->isVisible());
    m_state->setChatbotConnected(true);
    EXPECT_EQ(pane.message(), "kept");

    // Another agent: its own chat, and the typed text is gone.
    m_state->setSelectedAgent(m_state->agents()[1]);
    // Agent 8's chat holds just the one message of session-8 that was added at the start.
    ASSERT_EQ(pane.rows().size(), 1);
    EXPECT_EQ(pane.rows().first()->message()->id(), "other");
    EXPECT_EQ(pane.message(), "");
}

TEST_F(ChatPaneTest, ReloadingTheSessionKeepsTheSelectedAgentAndTheDraftWrittenToIt)
{
    // What a reload before a reconnect loads: the same agents, newest first (8, then 7).
    reply("GET", "/v1/agent_domains", QJsonObject{{"domains", QJsonArray{}}});
    reply("GET", "/v1/blockchains", QJsonObject{{"blockchains", QJsonArray{}}});
    reply("GET", "/v1/blockchain_tokens", QJsonObject{{"tokens", QJsonArray{}}});
    reply("GET", "/v1/agent_models", QJsonObject{{"models", QJsonArray{"gpt-4o"}}});
    // Agent 8 gets the later creation time, so after the reload it comes first and agent 7 second.
    // A selection that went by position, or fell back to the first agent, would now land on agent
    // 8.
    QJsonObject newer = agentJson(8, AgentHostType::Cloud);
    newer["created_at"] = "2026-11-09T10:00:00Z";
    reply("GET", "/v1/agents", QJsonObject{{"agents", QJsonArray{agentJson(7, AgentHostType::Cloud), newer}}});
    reply("GET", "/v1/agent/7", QJsonObject{{"agent", agentJson(7, AgentHostType::Cloud)}});

    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    auto* field = pane.findChild<QPlainTextEdit*>(QStringLiteral("chatPane.field"));
    // The draft is typed before the reload. Selecting another agent clears the field, so a reload
    // that dropped the selection for a moment could lose this text.
    field->setPlainText(QStringLiteral("half a thought"));

    runTask(m_state->reloadData(m_state->user()));
    ASSERT_EQ(m_state->agents().first()->id(), 8);
    // This stops the test before the next line dereferences a selection that was lost.
    ASSERT_TRUE(m_state->selectedAgent());
    EXPECT_EQ(m_state->selectedAgent()->id(), 7) << "the next message goes to the agent the user was talking to";
    EXPECT_EQ(pane.message(), "half a thought");
}

TEST_F(ChatPaneTest, PushedMessagesTouchOnlyTheRowsThatCameOrWentAndAChangedRowIsMeasuredAgain)
{
    // The messages are added one call at a time, as pushes arrive, instead of replacing the whole
    // list as setChatMessages() does.
    for (int i = 0; i < 50; ++i)
        m_state->addChatMessages({messageFrom(
            messageJson(QStringLiteral("m%1").arg(i), "agent:7", QJsonObject{{"text", QStringLiteral("line %1").arg(i)}}))});
    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    ASSERT_EQ(pane.rows().size(), 50);
    const QList<ChatMessageView*> before = pane.rows();
    // The pointers in the list above do not notice when a widget is deleted. This QPointer turns
    // null when the oldest row is destroyed, which may happen only after control returns to the
    // event loop.
    QPointer<ChatMessageView> oldest = before.first();

    // The 51st message: the other rows are the very same widgets, one place up; the oldest goes.
    m_state->addChatMessages({messageFrom(messageJson("m50", "user:42", QJsonObject{{"text", "hi"}}))});
    ASSERT_EQ(pane.rows().size(), 50);
    // The new rows 0 to 48 must be the old rows 1 to 49, pointer for pointer, which shows that no
    // surviving row was rebuilt or moved out of order.
    EXPECT_EQ(pane.rows().mid(0, 49), before.mid(1));
    EXPECT_EQ(pane.rows().last()->message()->id(), "m50");
    EXPECT_FALSE(pane.rows().contains(oldest.data()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return oldest.isNull(); }, 10000));

    // A row whose text grows keeps its place and gets the height of its new text.
    ChatMessageView* grown = pane.rows()[40];
    // The row must have been laid out before its height is taken as the baseline; with a height of
    // 0 the growth check below would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grown->height() > 0; }, 10000));
    const int height = grown->height();
    ChatMessageContent content = grown->message()->content();
    content.text = QStringLiteral("line\n\nline\n\nline\n\nline\n\nline\n\nline");
    // The content is set on the message itself and not through the state's list, so the row has to
    // notice the change in its own message.
    grown->message()->setContent(content);
    // The text goes from one line to six paragraphs, so more than 40 pixels of growth are
    // expected; a small shift in the layout is not enough to pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grown->height() > height + 40; }, 10000)) << grown->height();
    EXPECT_EQ(pane.rows()[40], grown);
    const QWidget* next = pane.rows()[41];
    // The row below has to move down as well, otherwise the grown row would be drawn over it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->y() > grown->geometry().bottom(); }, 10000));

    // A burst pushed in one turn: the pane settles on its last 50 messages.
    for (int i = 51; i < 111; ++i)
        m_state->addChatMessages({messageFrom(
            messageJson(QStringLiteral("m%1").arg(i), "agent:7", QJsonObject{{"text", QStringLiteral("line %1").arg(i)}}))});
    // The burst adds m51 to m110, sixty messages, so none of the rows shown before it survive and
    // the last fifty begin at m61.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pane.rows().size() == 50 && pane.rows().first()->message()->id() == "m61"
                && pane.rows().last()->message()->id() == "m110";
        },
        10000));

    // Two agent switches in one turn: the pane settles on the last one's chat.
    m_state->setSelectedAgent(m_state->agents()[1]);
    // Agent 8 has no messages in this test, so an update for the first switch that arrived late
    // and won would leave the pane empty.
    m_state->setSelectedAgent(m_agent);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The size is compared first, so first() and last() are never called on an empty list
            // while the pane is still settling.
            return pane.rows().size() == 50 && pane.rows().first()->agent()->id() == 7
                && pane.rows().last()->message()->id() == "m110";
        },
        10000));
}

TEST_F(ChatPaneTest, ReturnBreaksTheLineControlReturnSendsAndTheFieldEmptiesOnlyOnSuccess)
{
    connectChat();
    m_state->setChatbotConnected(true);
    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    auto* field = pane.findChild<QPlainTextEdit*>(QStringLiteral("chatPane.field"));
    auto* send = pane.findChild<QToolButton*>(QStringLiteral("chatPane.sendButton"));
    // The button shows by its fill whether there is something to send: the pale colour while the
    // field is empty, the accent colour as soon as it holds text.
    EXPECT_EQ(send->property("fillColor").toString(), "aListBackground");

    // Nothing typed: nothing sent.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    // keyClick() delivers the key before it returns, so a send started by it would already be
    // visible here.
    EXPECT_FALSE(pane.isSending());

    // Blanks count as text: the button lights up for them, and the message goes out untrimmed.
    field->setPlainText(QStringLiteral("   "));
    EXPECT_EQ(send->property("fillColor").toString(), "aAccent");
    field->moveCursor(QTextCursor::Start);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pane.message(), "   \n");
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(pane.isSending());
    // The field is locked while the send is under way, so the text cannot change between sending
    // it and clearing it.
    EXPECT_FALSE(field->isEnabled());
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier); // busy: ignored
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.isSending(); }, 10000));
    EXPECT_EQ(pane.message(), "");
    // Exactly one message must arrive although Control+Return was pressed twice with text in the
    // field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentMessages().size() == 1; }, 10000));
    EXPECT_EQ(sentMessages()[0]["content"], (QJsonObject{{"text", "   \n"}}));
    // A typed message stands on its own; the answers to a card's buttons are the ones that carry
    // reply_to.
    EXPECT_FALSE(sentMessages()[0].contains("reply_to"));
    EXPECT_TRUE(pane.rows().isEmpty()); // listed only when the server announces it

    // A failed send keeps the text and shows the failure.
    m_state->chatbot().disconnect();
    field->setPlainText(QStringLiteral("lost"));
    pane.sendMessage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.isSending(); }, 10000));
    EXPECT_EQ(pane.message(), "lost");
    EXPECT_EQ(toastText(), "The chat is not connected");
    // The count is still that of the first send, so the failed text did not reach the server.
    EXPECT_EQ(sentMessages().size(), 1);

    // The connection drops just as Send is pressed: the frame never reaches the server, so the
    // send fails and the text stays.
    connectChat();
    // The next failure shows the same words, so the earlier toast is cleared first; otherwise it
    // would satisfy the check even if no new toast appeared.
    m_state->setToastMessage(std::nullopt);
    field->setPlainText(QStringLiteral("sent as the line went down"));
    pane.sendMessage();
    // The drop follows sendMessage() directly, with no wait between them, so the send is still
    // pending when the line goes.
    m_server.chat().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.isSending(); }, 20000));
    EXPECT_EQ(pane.message(), "sent as the line went down");
    EXPECT_EQ(toastText(), "The chat is not connected");
    EXPECT_EQ(sentMessages().size(), 1);
}

TEST_F(ChatPaneTest, TheWorkingNoticeFollowsTheLanguageAtOnce)
{
    // The catalogs are installed here and removed again: the other tests see the keys.
    m_catalogTexts = true;
    // Installing a translator does not hand over its ownership, so this pointer keeps the current
    // catalog alive for as long as it is installed.
    std::unique_ptr<QTranslator> catalog;
    const auto use = [&catalog](const char* locale) {
        auto next = std::make_unique<QTranslator>();
        // The new catalog is loaded before the old one is touched, so a locale that cannot be
        // loaded leaves the current language in place and returns false.
        if (!next->load(kit::Translations::catalogPath(QString::fromLatin1(locale))))
            return false;
        if (catalog)
            QCoreApplication::removeTranslator(catalog.get());
        QCoreApplication::installTranslator(next.get());
        // The assignment deletes the previous translator, which was taken out of the application a
        // few lines earlier.
        catalog = std::move(next);
        return true;
    };
    // The guard is declared after catalog and so runs before catalog is destroyed, removing the
    // translator while it still exists. It also runs when an ASSERT ends the test early.
    const auto removeCatalog = qScopeGuard([&catalog] {
        if (catalog)
            QCoreApplication::removeTranslator(catalog.get());
    });
    ASSERT_TRUE(use("en"));

    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    m_agent->setStatus(AgentStatus::Working);
    // The agent's status is set to Working first; this call then makes the state list the notice
    // as a message in the agent's session.
    m_state->applyAgentChatActivity(m_agent->chatbotSessionId(), std::nullopt);
    // Gives the text of the first status row, or an empty string while there is none, so it can be
    // polled before the notice has appeared.
    const auto notice = [&] {
        for (ChatMessageView* row : pane.rows()) {
            if (auto* label = row->findChild<QLabel*>(QStringLiteral("chatMessage.status")))
                return label->text();
        }
        return QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice() == QStringLiteral("Working…"); }, 5000)) << notice().toStdString();
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {{"de", "Wird ausgeführt…"}, {"ja", "処理中…"}, {"en", "Working…"}};
    // The round ends with English again, so the notice has to change back to a language it has
    // already shown and not only on first use.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(use(c.locale));
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice() == QString::fromUtf8(c.text); }, 5000)) << notice().toStdString();
        EXPECT_EQ(m_state->chatMessages().size(), 1) << "the notice is reworded, not repeated";
    }
}

TEST_F(ChatPaneTest, RowsShowTheSenderTheirTextsAndCopyTheTrimmedTitleAndText)
{
    // shown is the text the row displays, copied is what Copy puts on the clipboard; nullopt means
    // the message has nothing to copy.
    struct Case {
        QJsonObject content;
        QString shown;
        std::optional<QString> copied;
    };
    // A card's description takes the place of the message text. Title and text are trimmed for
    // copying only: "  Title " with " body \n" is shown as " body \n" but copied as "Title\nbody".
    // A blank title adds no empty line, and a message with data alone shows an empty text.
    const QList<Case> cases{
        {QJsonObject{{"text", "plain"}}, "plain", QString("plain")},
        {QJsonObject{{"text", "t"}, {"interactive", QJsonObject{{"description", "d"}}}}, "d", QString("d")},
        {QJsonObject{{"text", " body \n"}, {"interactive", QJsonObject{{"title", "  Title "}}}}, " body \n",
         QString("Title\nbody")},
        {QJsonObject{{"text", "body"}, {"interactive", QJsonObject{{"title", "   "}}}}, "body", QString("body")},
        {QJsonObject{{"data", QJsonObject{{"x", 1}}}}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const ChatMessagePointer message = messageFrom(messageJson("m", "agent:7", c.content));
        EXPECT_EQ(ChatMessageView::displayText(message->content()), c.shown);
        EXPECT_EQ(ChatMessageView::copyText(message->content()), c.copied);
    }

    ChatMessageView user(m_state.get(), m_agent, messageFrom(messageJson("u", "user:42", QJsonObject{{"text", "x"}})));
    EXPECT_NE(user.findChild<QWidget*>(QStringLiteral("chatMessage.bubble")), nullptr);
    EXPECT_NE(user.findChild<QLabel*>(QStringLiteral("chatMessage.time")), nullptr);

    ChatMessageView schedule(m_state.get(), m_agent,
                             messageFrom(messageJson("s", "sys:schedule", QJsonObject{{"text", "soon"}})));
    // A schedule message is recognised by its sender: it has the alarm symbol as its avatar and,
    // unlike bubbles and cards, no time.
    EXPECT_EQ(schedule.findChild<QLabel*>(QStringLiteral("chatMessage.avatar"))->property("symbol"), "alarm.fill");
    EXPECT_EQ(schedule.findChild<QLabel*>(QStringLiteral("chatMessage.time")), nullptr);

    ChatMessageView status(m_state.get(), m_agent,
                           messageFrom(messageJson("st", "sys:status", QJsonObject{{"text", "Working"}})));
    EXPECT_EQ(status.findChild<QLabel*>(QStringLiteral("chatMessage.status"))->text(), "Working");
    // The status line is the row that offers the stop button.
    EXPECT_NE(status.findChild<QPushButton*>(QStringLiteral("chatMessage.stopButton")), nullptr);
    EXPECT_EQ(status.findChild<QLabel*>(QStringLiteral("chatMessage.time")), nullptr);

    const auto card = cardWith("c", "click", QJsonValue::Undefined);
    ChatMessageView agent(m_state.get(), m_agent, card);
    EXPECT_NE(agent.findChild<QLabel*>(QStringLiteral("chatMessage.time")), nullptr);
    EXPECT_NE(agent.findChild<QLabel*>(QStringLiteral("chatMessage.tip")), nullptr);
    // A row taken out of the pane (hidden itself) lets its content go at once; hidden with its
    // pane it keeps it; shown again it builds it anew.
    {
        QWidget pane;
        // The row is a child of the pane, which deletes it at the end of this block.
        auto* row = new ChatMessageView(m_state.get(), m_agent, card, &pane);
        pane.show();
        pane.hide();
        // Hiding the pane makes the row invisible without marking the row itself as hidden, so its
        // card must survive.
        EXPECT_NE(row->findChild<QWidget*>(QStringLiteral("chatMessage.card")), nullptr);
        pane.show();
        row->hide();
        // An explicit hide() on the row drops the card within the call; there is no trip through
        // the event loop before this check.
        EXPECT_EQ(row->findChild<QWidget*>(QStringLiteral("chatMessage.card")), nullptr);
        row->show();
        EXPECT_NE(row->findChild<QPushButton*>(QStringLiteral("chatMessage.button.b1")), nullptr);
    }
    // Dereferencing is fine here because the card has a title, which gives copyText() a value. The
    // button's text "Go" and its id are not part of what is copied.
    agent.copyToPasteboard(*ChatMessageView::copyText(card->content()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Request");
    EXPECT_EQ(toastText(), "Copied");
}

TEST_F(ChatPaneTest, ARightClickOnTheTextOffersTheRowsCopyAndTheSelection)
{
    // The message text is most of a card and nearly all of a bubble: a right click on it offers
    // the row's Copy and, for the text itself, Copy Selection and Select All.
    const QJsonObject card{{"text", " The *report* is ready. "}, {"interactive", QJsonObject{{"title", "Report"}}}};
    // The three senders cover the three ways a row draws its text: a card, a bubble and a status
    // line. copied is the message's own source, markdown signs included.
    struct Case {
        const char* sender;
        QJsonObject content;
        const char* text; // the object name of the text under the pointer
        QString copied;
    };
    for (const Case& c : {Case{"agent:7", card, "chatMessage.text", "Report\nThe *report* is ready."},
                          Case{"user:42", QJsonObject{{"text", "hello **there**"}}, "chatMessage.text", "hello **there**"},
                          Case{"sys:status", QJsonObject{{"text", "Working"}}, "chatMessage.status", "Working"}}) {
        SCOPED_TRACE(c.sender);
        ChatMessageView row(m_state.get(), m_agent, messageFrom(messageJson("m", c.sender, c.content)));
        row.resize(600, 200);
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
        auto* text = row.findChild<QWidget*>(QString::fromLatin1(c.text));
        ASSERT_NE(text, nullptr);
        const auto rightClick = [&] {
            // In a scroll area the viewport is the widget under the pointer, so the event goes
            // there; a plain label receives it itself.
            auto* scroll = qobject_cast<QAbstractScrollArea*>(text);
            QWidget* target = scroll ? scroll->viewport() : text;
            // Near the text's lower right corner: the menu opens inside the window all the same.
            const QPoint at = target->rect().bottomRight() - QPoint(2, 2);
            // The event carries both the local and the global position. It is sent directly,
            // because a simulated mouse click would not produce a context menu event by itself.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            QMenu* menu = nullptr;
            // The assignment inside the condition is intended: each poll stores what it finds, and
            // menu stays null if nothing appears in time.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return (menu = row.findChild<QMenu*>(QStringLiteral("chatMessage.menu"))); }, 2000));
            if (menu) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
                // The pointer is 2 pixels from the text's corner, so a menu opened down and to the
                // right of it could leave the row's window; it has to be moved to fit.
                EXPECT_TRUE(QRect(row.mapToGlobal(QPoint(0, 0)), row.size()).contains(menu->geometry()))
                    << menu->geometry().x() << "," << menu->geometry().y() << " " << menu->width() << "x" << menu->height();
            }
            return menu;
        };
        // Passes a missing menu on as a missing action, so the lookup itself does not dereference
        // null.
        const auto action
            = [](QMenu* menu, const char* name) { return menu ? menu->findChild<QAction*>(QString::fromLatin1(name)) : nullptr; };

        QMenu* menu = rightClick();
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (QAction* entry : menu->actions()) {
            if (!entry->isSeparator())
                entries.append(entry->text());
        }
        // The last two entries are translation keys because no catalog is installed in this test.
        EXPECT_EQ(entries, (QStringList{"Copy", "Chat_Copy_Selection", "Chat_Select_All"}));
        // Nothing has been selected yet, so there is nothing for Copy Selection to take.
        EXPECT_FALSE(action(menu, "chatMessage.menu.copySelection")->isEnabled());
        action(menu, "chatMessage.menu.copy")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
        menu->close();
        // The closed menu has to be gone before the next right click, or the search by name would
        // find the old one again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !row.findChild<QMenu*>(QStringLiteral("chatMessage.menu")); }, 2000));

        // Select All, then Copy Selection copies the text as shown.
        menu = rightClick();
        action(menu, "chatMessage.menu.selectAll")->trigger();
        menu->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !row.findChild<QMenu*>(QStringLiteral("chatMessage.menu")); }, 2000));
        // The selection must survive both the closing of the first menu and this second right
        // click, which could otherwise clear it.
        menu = rightClick();
        ASSERT_TRUE(action(menu, "chatMessage.menu.copySelection")->isEnabled());
        action(menu, "chatMessage.menu.copySelection")->trigger();
        // The status line is a QLabel and the other two are a MarkdownView, so the displayed text
        // is read from whichever the row uses.
        const QString shown = qobject_cast<QLabel*>(text) ? qobject_cast<QLabel*>(text)->text()
                                                          : qobject_cast<kit::MarkdownView*>(text)->toPlainText();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        // Copy gave the source with its asterisks; the selection gives the rendered text, in which
        // they are gone.
        EXPECT_FALSE(shown.contains(QLatin1Char('*')));
        menu->close();
    }
}

TEST_F(ChatPaneTest, LongMessagesAreShownCutWithANoteAndOpenWholeInAPlainView)
{
    // 10 MB in lines, and 100 KB on one line; the texts that hold the whole message each sender's
    // row draws: a bubble, a card and a status line.
    const auto longText = [](qsizetype bytes, bool oneLine) {
        const QString piece = oneLine ? QStringLiteral("word **bold** ") : QStringLiteral("A line of the *report*.\n");
        QString text;
        text.reserve(bytes + piece.size());
        while (text.size() < bytes)
            text += piece;
        text.truncate(bytes);
        return text;
    };
    struct Case {
        const char* sender;
        qsizetype bytes;
        bool oneLine;
    };
    for (const Case& c :
         {Case{"agent:7", 10 * 1024 * 1024, false}, Case{"user:42", 100 * 1024, true}, Case{"sys:status", 100 * 1024, true}}) {
        SCOPED_TRACE(c.sender);
        const QString text = longText(c.bytes, c.oneLine);
        ChatMessageView row(m_state.get(), m_agent, messageFrom(messageJson("long", c.sender, QJsonObject{{"text", text}})));
        QString shown;
        // The bubble and the card hold their markdown source in a MarkdownView. The status line
        // has none, which is how this branch tells them apart.
        if (auto* markdown = row.findChild<kit::MarkdownView*>(QStringLiteral("chatMessage.text")))
            shown = markdown->markdown();
        else
            shown = row.findChild<QLabel*>(QStringLiteral("chatMessage.status"))->text();
        // Plain text is cut at the limit; markdown between words or lines before it.
        if (QString::fromLatin1(c.sender) == "sys:status") {
            EXPECT_EQ(shown.size(), ChatMessageView::shownTextLimit);
        } else {
            EXPECT_LE(shown.size(), ChatMessageView::shownTextLimit);
            // The pieces are 24 and 14 characters long, so stepping back to the end of a word or
            // line loses less than 32. A larger gap would mean that more text was dropped than
            // necessary.
            EXPECT_GT(shown.size(), ChatMessageView::shownTextLimit - 32);
        }
        // What is shown must be an exact beginning of the message; the cut is announced by the
        // separate note and not by characters added to the text.
        EXPECT_TRUE(text.startsWith(shown));
        EXPECT_TRUE(row.isTextCut());
        auto* note = row.findChild<QLabel*>(QStringLiteral("chatMessage.cutNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), qtTrId("Chat_Message_Cut"));

        // The whole text on demand, in a plain view; over-long lines come in pieces.
        auto* show = row.findChild<QPushButton*>(QStringLiteral("chatMessage.showFullText"));
        ASSERT_NE(show, nullptr);
        EXPECT_FALSE(show->accessibleName().isEmpty());
        show->click();
        ASSERT_NE(row.fullTextView(), nullptr);
        EXPECT_TRUE(row.fullTextView()->isVisible());
        // The view fills itself after it has opened, and the wait is long because the largest
        // message is 10 MB.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !row.fullTextView()->isLoading(); }, 120000));
        const QString whole = row.fullTextView()->textView()->toPlainText();
        // The comparison is with shownText() and not with the raw message, since the view breaks
        // over-long lines into pieces.
        EXPECT_EQ(whole, ChatFullTextView::shownText(text));
        if (c.oneLine) {
            // This holds only for the one-line texts: they contain no line break of their own, so
            // every break in the view was put in by it and removing them restores the message.
            EXPECT_EQ(QString(whole).remove(QLatin1Char('\n')), text);
        }
        row.fullTextView()->close();
        // Copy still takes the message as it came.
        EXPECT_EQ(ChatMessageView::copyText(row.message()->content())->size(), text.trimmed().size());
    }

    // A cut that would fall inside a link ends before it, not in raw "[link](".
    QString linked;
    // The filler grows in steps of five and ends 10 to 6 characters before the limit. The opening
    // "[the report](" is 13 characters long, so the limit falls inside the link's text.
    while (linked.size() < ChatMessageView::shownTextLimit - 10)
        linked += QStringLiteral("word ");
    linked += QStringLiteral("[the report](https://example.com/reports/2026/12/report.pdf) and more");
    ChatMessageView cut(m_state.get(), m_agent, messageFrom(messageJson("l", "agent:7", QJsonObject{{"text", linked}})));
    EXPECT_EQ(cut.findChild<kit::MarkdownView*>(QStringLiteral("chatMessage.text"))->markdown(),
              linked.left(linked.indexOf(QLatin1Char('['))));

    // A text at the limit is shown whole, without a note; a character pair at the cut stays whole.
    const QString atLimit(ChatMessageView::shownTextLimit, QLatin1Char('x'));
    ChatMessageView whole(m_state.get(), m_agent, messageFrom(messageJson("w", "agent:7", QJsonObject{{"text", atLimit}})));
    EXPECT_FALSE(whole.isTextCut());
    EXPECT_EQ(whole.findChild<QLabel*>(QStringLiteral("chatMessage.cutNote")), nullptr);
    // This character takes two QChars, at positions limit - 1 and limit. Cutting at the limit
    // would keep only its first half, so the cut moves back by one.
    const QString pair = QString(ChatMessageView::shownTextLimit - 1, QLatin1Char('x')) + QString::fromUtf8("\U0001F600");
    EXPECT_EQ(ChatMessageView::shownText(pair), pair.left(ChatMessageView::shownTextLimit - 1));
    // The same case for the full view: a break after pieceLength characters would split the pair,
    // so it is moved behind the pair. Nothing follows there, and the text stays on one line.
    EXPECT_EQ(ChatFullTextView::shownText(QString(ChatFullTextView::pieceLength - 1, QLatin1Char('x'))
                                          + QString::fromUtf8("\U0001F600"))
                  .count(QLatin1Char('\n')),
              0);
}

TEST_F(ChatPaneTest, TheNewestMessageEndsAboveTheInputBar)
{
    ChatMessageList messages;
    for (int i = 0; i < 30; ++i)
        messages.append(messageFrom(
            messageJson(QStringLiteral("m%1").arg(i), "agent:7", QJsonObject{{"text", QStringLiteral("line %1").arg(i)}})));
    m_state->setChatMessages(messages);
    connectChat();
    m_state->setChatbotConnected(true);
    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto* bar = pane.findChild<QWidget*>(QStringLiteral("chatPane.inputBar"));
    auto* list = pane.findChild<QScrollArea*>(QStringLiteral("chatPane.list"));
    ASSERT_TRUE(bar->isVisible());
    // The newest row, as the pane shows it: its top and bottom in the pane.
    const auto lastRowSpan = [&] {
        // Both edges are mapped into the pane's coordinates, because the row's own position is
        // relative to the scrolled content and could not be compared with the bar.
        const ChatMessageView* row = pane.rows().last();
        return std::pair(row->mapTo(&pane, QPoint(0, 0)).y(), row->mapTo(&pane, QPoint(0, row->height())).y());
    };
    const auto scrolledToEnd = [&] {
        // Pending layout and scroll events are handled first, so the check also works when it is
        // called once, without polling.
        QCoreApplication::processEvents();
        const auto [top, bottom] = lastRowSpan();
        // The whole row has to be visible: its top not scrolled out above the pane and its bottom
        // not covered by the input bar.
        return top >= 0 && bottom <= bar->geometry().top();
    };
    // After the pane's own scroll to the last message (at once and 0.3 s later) ...
    const auto scrolledAndSettled = [&] { return scrolledToEnd() && !pane.isScrollPending(); };
    // The position alone is not enough, since a second scroll that is still pending could move the
    // list again after the check.
    EXPECT_TRUE(QTest::qWaitFor(scrolledAndSettled, 5000)) << lastRowSpan().second << " " << bar->geometry().top();
    // ... after a new message, and after the user scrolls to the end of the list.
    messages.append(messageFrom(messageJson("m30", "agent:7", QJsonObject{{"text", "the newest"}})));
    m_state->setChatMessages(messages);
    EXPECT_TRUE(pane.isScrollPending());
    EXPECT_TRUE(QTest::qWaitFor(scrolledAndSettled, 5000)) << lastRowSpan().second << " " << bar->geometry().top();
    // Going to the top first makes the next call a real scroll to the end, even if the list was
    // already there.
    list->verticalScrollBar()->setValue(0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_TRUE(scrolledToEnd()) << lastRowSpan().second << " " << bar->geometry().top();
    // A taller input bar keeps the newest message above it too.
    auto* field = pane.findChild<QPlainTextEdit*>(QStringLiteral("chatPane.field"));
    // Nine lines make the field, and with it the bar, taller and leave less room for the list. The
    // maximum is read again afterwards because the end of the list may have moved.
    field->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_TRUE(scrolledToEnd()) << lastRowSpan().second << " " << bar->geometry().top();
}

TEST_F(ChatPaneTest, ButtonsAnswerTheAgentOrShowWhatIsWrongWithTheRequest)
{
    connectChat();
    // A click answers with the button's id in reply to the card.
    press(cardWith("card-1", "click", QJsonValue::Undefined));
    // The row is already destroyed when this wait begins, so the answer must not depend on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentMessages().size() == 1; }, 10000));
    // The answer is sent as data and not as text, and reply_to tells the agent which card it
    // belongs to.
    EXPECT_EQ(sentMessages()[0]["content"], (QJsonObject{{"data", QJsonObject{{"id", "b1"}}}}));
    EXPECT_EQ(sentMessages()[0]["reply_to"], "card-1");

    // A refused request shows its error and no sheet (the refusals are the state's own tests).
    auto refused = press(cardWith("card-2", "ethereum", QJsonObject{}));
    EXPECT_EQ(toastText(), "Invalid Parameters");
    EXPECT_EQ(refused->presentedSheet(), nullptr);
    // Gives queued events a turn, so that an answer sent by mistake has a chance to show up in the
    // count.
    QCoreApplication::processEvents();
    EXPECT_EQ(sentMessages().size(), 1);

    // open_url never answers the agent.
    press(cardWith("card-3", "open_url", QJsonObject{{"url", "https://example.com"}, {"n", 1}}));
    // A file address is tried beside the web address; for the agent the outcome is the same, no
    // answer.
    press(cardWith("card-3", "open_url", QJsonObject{{"url", "file:///etc/passwd"}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(sentMessages().size(), 1);
}

// The row presents each request in its sheet and hands the user's answer on; what the answers
// are is the state's own tests.
TEST_F(ChatPaneTest, WalletRequestsAreApprovedInASheetAndAnsweredFromIt)
{
    runTask(m_state->createWallet(std::nullopt, kPassword, m_agent));
    const WalletPtr wallet = m_state->wallet();
    ASSERT_TRUE(wallet);
    // The address the wallet gives for agent 7, the selected agent; the requests below have to be
    // answered with or signed by this one.
    const QString evm = *wallet->address(WalletChainType::eip155, 7);
    connectChat();

    // Connect answers with the agent's address once confirmed.
    {
        auto row = press(cardWith("r1", "ethereum", QJsonObject{{"method", "eth_requestAccounts"}}));
        ASSERT_NE(row->presentedSheet(), nullptr);
        // Connecting signs nothing, so the sheet can be confirmed at once without a password.
        row->presentedSheet()->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentMessages().size() == 1; }, 10000));
        // The reply to eth_requestAccounts is a list of addresses, here with one entry.
        EXPECT_EQ(sentMessages()[0]["content"], (QJsonObject{{"data", QJsonArray{evm}}}));
        EXPECT_EQ(row->presentedSheet(), nullptr);
    }

    // personal_sign: the message is shown in full and Confirm needs the password.
    {
        // The address is passed in upper case, prefix included, so the request must be matched
        // with the agent's address without regard to case.
        auto row = press(
            cardWith("r4", "ethereum", QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{"hello", evm.toUpper()}}}));
        QDialog* sheet = row->presentedSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"))->toPlainText(), "hello");
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"));
        EXPECT_FALSE(confirm->isEnabled());
        // Dimmed to 60 % while disabled: the plate's edge (away from the label) is drawn at that alpha.
        QImage plate(confirm->size(), QImage::Format_ARGB32_Premultiplied);
        plate.fill(Qt::transparent);
        // With DrawChildren alone the window background is not painted, so the alpha read from the
        // image is that of the button itself and not of something opaque behind it.
        confirm->render(&plate, {}, {}, QWidget::DrawChildren);
        // 60 % of 255 is 153, and rounding may move it by 2. The pixel is taken in the middle of
        // the second row from the top edge, clear of the text.
        EXPECT_NEAR(qAlpha(plate.pixel(confirm->width() / 2, 2)), 0.6 * 255, 2);
        sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->setText(kPassword);
        plate.fill(Qt::transparent);
        confirm->render(&plate, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(qAlpha(plate.pixel(confirm->width() / 2, 2)), 255);
        confirm->click();
        EXPECT_EQ(row->presentedSheet(), nullptr);
        // The row may go while the key is derived: the approved signature is still sent.
        row.reset();
        // Only the first reply and this one may have been sent. The long timeout leaves room for
        // deriving the key from the password.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentMessages().size() == 2; }, 10000));
        // The signature is computed a second time straight from the wallet. The two can be
        // compared as equal because signing the same hash with the same key gives the same result.
        const QString expected
            = signWalletMessage(*wallet, WalletChainType::eip155, 7, kPassword, personalMessageHash(QByteArrayLiteral("hello")));
        EXPECT_EQ(sentMessages()[1]["content"], (QJsonObject{{"data", expected}}));
        EXPECT_EQ(sentMessages()[1]["reply_to"], "r4");
    }

    // A wallet removed while the sheet is open signs nothing, and the sheet stays open.
    {
        auto again = press(cardWith("r6", "phantom", QJsonObject{{"method", "signMessage"}, {"params", QJsonArray{"hi"}}}));
        // The sheet is closed later in this block and may be deleted then, so it is held by a
        // pointer that notices.
        QPointer<QDialog> sheet = again->presentedSheet();
        ASSERT_TRUE(sheet);
        // The wallet goes after the sheet was opened, so the check for it has to be made at
        // Confirm and not only when the request is shown.
        m_state->setWallet(nullptr);
        sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->setText(kPassword);
        sheet->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"))->click();
        EXPECT_EQ(toastText(), "No wallet");
        EXPECT_EQ(again->presentedSheet(), sheet.data());
        // Closed, it answers nothing.
        sheet->reject();
        EXPECT_EQ(again->presentedSheet(), nullptr);
        QCoreApplication::processEvents();
        // The two messages are the address and the signature from above; neither the failed
        // confirmation nor closing the sheet added a third.
        EXPECT_EQ(sentMessages().size(), 2);
    }
}

TEST(ChatWalletSheetLayout, EveryLineOfWhatIsAskedIsShownWholeAndThePasswordHasTheFocus)
{
    const QString sentence = QStringLiteral("wird beim Senden festgelegt, zum Standard-Gaspreis des Netzes, den es gerade nennt");
    // The sheet is built on its own, without state, wallet or row, because only its layout is
    // under test.
    ChatWalletSheet sheet(ChatWalletSheet::Kind::transaction);
    sheet.setAgentText(QStringLiteral("Pays the data provider 25 USDC for this month's market feed."));
    sheet.addDetail(QStringLiteral("An"), QStringLiteral("0x5FbDB2315678afecb367f032d93F642f64180aa3 (USDC)"), true);
    // The label of the value is kept, since the fee is filled in only after the sheet is on
    // screen.
    QLabel* fee = sheet.addDetail(QStringLiteral("Gebühr"), QStringLiteral("…"));
    sheet.setContent(QStringLiteral("Aufrufdaten"), QStringLiteral("Länge: 68 Bytes"));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // A text that arrives after the sheet opened, long enough to wrap, and a warning under it.
    fee->setText(sentence);
    sheet.addWarning(sentence + QStringLiteral(" ") + sentence);
    // Gives the sheet time to lay itself out again for the longer fee and the added warning.
    QTest::qWait(50);

    for (QLabel* label : sheet.findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap()) {
            // heightForWidth() is the height the wrapped text needs at its present width; a lower
            // label would cut off its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    auto* agentText = sheet.findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"));
    EXPECT_GE(agentText->height(), agentText->heightForWidth(agentText->width()));
    EXPECT_LE(sheet.height(), ChatWalletSheet::maximumHeightOf(ChatWalletSheet::Kind::transaction));
    // The sheet opens ready for the password, and no caret sits in the agent's read-only text.
    EXPECT_EQ(sheet.focusWidget(), sheet.findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password")));
    // ClickFocus lets the user click into the text to select it, while the Tab key passes it by
    // and it does not take the focus when the sheet opens.
    EXPECT_EQ(agentText->focusPolicy(), Qt::ClickFocus);
}

TEST(ChatWalletSheetLayout, ASheetNeverGrowsTallerThanTheWindowItCoversAndScrollsWhatIsAsked)
{
    QWidget window;
    // The window is made low on purpose: six details, a warning and twelve lines of content need
    // more height than it has.
    window.resize(960, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ChatWalletSheet sheet(ChatWalletSheet::Kind::transaction, &window);
    sheet.setAgentText(QStringLiteral("Pays the data provider 25 USDC for this month's market feed."));
    for (int i = 0; i < 6; ++i)
        sheet.addDetail(QStringLiteral("Line %1").arg(i), QStringLiteral("0x5FbDB2315678afecb367f032d93F642f64180aa3"), true);
    sheet.addWarning(QStringLiteral("This request gives another account unlimited access to your tokens."));
    sheet.setContent(QStringLiteral("Call data"), QStringLiteral("Length: 68 bytes\n").repeated(12));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QTest::qWait(50);

    EXPECT_LE(sheet.height(), window.height());
    // The password and Confirm stay whole on the sheet; what is asked scrolls above them.
    for (const char* name : {"chatWalletSheet.password", "chatWalletSheet.confirm"}) {
        auto* widget = sheet.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
        // The rectangle is mapped into the sheet's coordinates, because a widget can count as
        // visible and still lie partly outside the sheet.
        EXPECT_TRUE(sheet.rect().contains(QRect(widget->mapTo(&sheet, QPoint(0, 0)), widget->size()))) << name;
    }
    auto* request = sheet.findChild<QScrollArea*>(QStringLiteral("chatWalletSheet.request"));
    ASSERT_NE(request, nullptr);
    // A maximum above 0 means that the content is taller than its viewport, so the surplus is
    // reached by scrolling and not squeezed or lost.
    EXPECT_GT(request->verticalScrollBar()->maximum(), 0);
}

TEST_F(ChatPaneTest, TheSignSheetShowsExactlyTheBytesThatAreSigned)
{
    runTask(m_state->createWallet(std::nullopt, kPassword, m_agent));
    const QString evm = *m_state->wallet()->address(WalletChainType::eip155, 7);
    struct Case {
        QString action;
        QString message;
        QString shown;
        QStringList notes;
        bool monospace;
    };
    const QString longText(3000, QLatin1Char('z'));
    // Text that reads as hex is taken as bytes and shown with 0x, so "cafe" becomes 0xcafe, and
    // even "1234" counts as two bytes. 0x68656c6c6f spells "hello", which adds a second note. The
    // control character 07 makes "ring" plus 07 appear as 0x72696e6707. Of the 3000 letters 1000
    // are shown, followed by an ellipsis and a note.
    const QList<Case> cases{
        {"ethereum", "hello", "hello", {}, false},
        {"ethereum", "0x68656c6c6f", "0x68656c6c6f", {"Chat_Wallet_Raw_Data", "Chat_Wallet_Raw_Data_Text"}, true},
        {"ethereum", "cafe", "0xcafe", {"Chat_Wallet_Raw_Data"}, true},
        {"phantom", "deadbeef", "0xdeadbeef", {"Chat_Wallet_Raw_Data"}, true},
        {"ethereum", "1234", "0x1234", {"Chat_Wallet_Raw_Data"}, true},
        {"phantom", QStringLiteral("ring\x07"), "0x72696e6707", {"Chat_Wallet_Raw_Data"}, true},
        {"ethereum", "", "", {}, false},
        {"phantom", longText, QString(1000, QLatin1Char('z')) + QChar(0x2026), {"Chat_Wallet_Message_Cut"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.left(20).toStdString());
        // An Ethereum request names the address that is to sign; a Phantom request carries the
        // message alone.
        const QJsonArray params = c.action == "ethereum" ? QJsonArray{c.message, evm} : QJsonArray{c.message};
        const QString method = c.action == "ethereum" ? "personal_sign" : "signMessage";
        auto row = press(cardWith("m", c.action, QJsonObject{{"method", method}, {"params", params}}));
        ChatWalletSheet* sheet = qobject_cast<ChatWalletSheet*>(row->presentedSheet());
        ASSERT_NE(sheet, nullptr);
        auto* text = sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"));
        EXPECT_EQ(text->toPlainText(), c.shown);
        EXPECT_EQ(QFontInfo(text->font()).fixedPitch(), c.monospace);
        QStringList notes;
        // Only the part before the first blank is compared, which is the translation key; whatever
        // follows it in the note is ignored.
        for (QLabel* note : sheet->findChildren<QLabel*>(QStringLiteral("chatWalletSheet.agentNote")))
            notes.append(note->text().section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(notes, c.notes);
        // The sheet of a signature is the sign-message frame, bounded as such.
        EXPECT_EQ(sheet->kind(), ChatWalletSheet::Kind::signMessage);
        EXPECT_EQ(sheet->minimumWidth(), 560);
        EXPECT_EQ(sheet->maximumHeight(), 480);
        // The sheet shows the address of the chain that signs: the same agent has one address for
        // Ethereum and another for Solana.
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.address"))->text(),
                  c.action == "ethereum" ? evm : *m_state->wallet()->address(WalletChainType::solana, 7));
    }

    // The connect sheet: the agent's name beside the address, in its own smaller frame.
    auto row = press(cardWith("c", "ethereum", QJsonObject{{"method", "eth_requestAccounts"}}));
    ChatWalletSheet* sheet = qobject_cast<ChatWalletSheet*>(row->presentedSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->minimumWidth(), 420);
    EXPECT_EQ(sheet->maximumHeight(), 320);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.address"))->text(), evm);
    EXPECT_EQ(sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"))->toPlainText(),
              m_agent->name());
    // Nothing is signed when connecting, so this sheet does not ask for the password.
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password")), nullptr);

    // The address as it is drawn: each character its own glyph of the monospace face, so "0x"
    // is never drawn as "0×".
    sheet->show();
    auto* address = sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.address"));
    ASSERT_FALSE(address->grab().isNull());
    // Laying out the same text with the label's font repeats the shaping that drawing uses, which
    // makes the chosen glyphs readable here.
    QTextLayout layout(address->text(), address->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A single run means that one font supplies every character; a fallback font for some of them
    // would split the text into several runs.
    ASSERT_EQ(runs.size(), 1);
    const QRawFont raw = runs.front().rawFont();
    EXPECT_TRUE(QFontInfo(address->font()).fixedPitch()) << raw.familyName().toStdString();
    // glyphIndexesForString() looks up each character on its own. Equal lists therefore mean that
    // no ligature or contextual form has replaced any of them.
    EXPECT_EQ(runs.front().glyphIndexes(), raw.glyphIndexesForString(evm));
    EXPECT_EQ(runs.front().glyphIndexes().value(1), raw.glyphIndexesForString(QStringLiteral("x")).value(0));
}

TEST_F(ChatPaneTest, TypedDataIsLaidOutForReadingAndAPermitSaysWhatItAllows)
{
    runTask(m_state->createWallet(std::nullopt, kPassword, m_agent));
    const QString evm = *m_state->wallet()->address(WalletChainType::eip155, 7);
    // Spender and token are written here in mixed case but put into the request in lower case, so
    // the sheet has to restore the mixed-case form itself to match.
    const QString spender = QStringLiteral("0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
    const QString token = QStringLiteral("0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48");
    const auto field = [](const char* name, const char* type) { return QJsonObject{{"name", name}, {"type", type}}; };
    const QJsonObject permit{
        {"types",
         QJsonObject{{"EIP712Domain",
                      QJsonArray{field("name", "string"), field("version", "string"), field("chainId", "uint256"),
                                 field("verifyingContract", "address")}},
                     {"Permit",
                      QJsonArray{field("owner", "address"), field("spender", "address"), field("value", "uint256"),
                                 field("nonce", "uint256"), field("deadline", "uint256")}}}},
        {"primaryType", "Permit"},
        {"domain", QJsonObject{{"name", "USD Coin"}, {"version", "2"}, {"chainId", 1}, {"verifyingContract", token.toLower()}}},
        {"message",
         QJsonObject{{"owner", evm},
                     {"spender", spender.toLower()},
                     {"value", "0x" + QString(64, QLatin1Char('f'))},
                     {"nonce", 0},
                     {"deadline", 1893456000}}}};
    // The typed data travels as JSON text inside the parameters, not as a nested object.
    const QString json = QString::fromUtf8(QJsonDocument(permit).toJson(QJsonDocument::Compact));
    auto row
        = press(cardWith("t", "ethereum", QJsonObject{{"method", "eth_signTypedData_v4"}, {"params", QJsonArray{evm, json}}}));
    auto* sheet = qobject_cast<ChatWalletSheet*>(row->presentedSheet());
    ASSERT_NE(sheet, nullptr);

    // One member a line in a monospace box, the domain first and the type definitions last.
    auto* text = sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"));
    const QString shown = text->toPlainText();
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("{\n  \"domain\": {\n"))) << shown.toStdString();
    // The member names also occur in the type definitions. indexOf() finds the first occurrence,
    // so these two lines prove the order domain, message, types.
    EXPECT_LT(shown.indexOf(QStringLiteral("\"verifyingContract\"")), shown.indexOf(QStringLiteral("\"spender\"")));
    EXPECT_LT(shown.indexOf(QStringLiteral("\"spender\"")), shown.indexOf(QStringLiteral("\"types\"")));
    // The permit's spender, token and amount are named; the unlimited amount is flagged.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.spender"))->text(), spender);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.token"))->text(), token);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.amount"))->text(), "Chat_Wallet_Unlimited");
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.warning"))->text(), "Chat_Wallet_Unlimited_Warning");

    // The box scrolls inside a sheet no taller than every sign sheet (and wider) that still shows
    // the password.
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QTest::qWait(50);
    EXPECT_GE(sheet->width(), 560);
    EXPECT_LE(sheet->height(), 480);
    // The box must stay high enough to read in, and the next line shows that the rest of the data
    // is reached by its own scroll bar.
    EXPECT_GE(text->height(), 120);
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->isVisible());
    // What the permit allows and the warning come before the typed data and are seen at open,
    // without scrolling the request.
    QWidget* viewport = sheet->findChild<QScrollArea*>(QStringLiteral("chatWalletSheet.request"))->viewport();
    const QRect textBox(text->mapTo(sheet, QPoint()), text->size());
    for (const char* name : {"chatWalletSheet.spender", "chatWalletSheet.amount", "chatWalletSheet.warning"}) {
        SCOPED_TRACE(name);
        auto* label = sheet->findChild<QLabel*>(QLatin1String(name));
        EXPECT_TRUE(label->isVisible());
        // isVisible() is also true for a label that has been scrolled out of sight, so its
        // rectangle is checked against the part of the request that is actually on screen.
        EXPECT_TRUE(viewport->rect().contains(QRect(label->mapTo(viewport, QPoint()), label->size())));
        // The label has to end above the box with the typed data; both are measured in the sheet's
        // coordinates.
        EXPECT_LE(label->mapTo(sheet, QPoint()).y() + label->height(), textBox.top());
    }
}

// End to end: a bare-hex message goes from the agent's card through the sheet to the signed reply,
// and the reference libraries (ethers, noble) read the sheet's text as the very bytes the signature
// covers, recovering the agent's address.
TEST_F(ChatPaneTest, ABareHexMessageIsSignedAsTheBytesTheSheetShows)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Without node the test fails instead of being skipped, so a missing tool cannot pass for a
    // verified signature.
    ASSERT_FALSE(node.isEmpty()) << "node is needed for the reference libraries";
    const QString script
        = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/wallet/core/node/verify-message.mjs");
    runTask(m_state->createWallet(std::nullopt, kPassword, m_agent));
    const QString evm = *m_state->wallet()->address(WalletChainType::eip155, 7);
    const QString sol = *m_state->wallet()->address(WalletChainType::solana, 7);
    connectChat();

    struct Case {
        QString action;
        QString message;
        QString shown;
    };
    // The second case has blanks around the digits: they are not part of the bytes, and the sheet
    // shows 0x1234.
    const QList<Case> cases{
        {"ethereum", "cafe", "0xcafe"},
        {"ethereum", " 1234\n", "0x1234"},
        {"phantom", "deadbeef", "0xdeadbeef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const bool isEvm = c.action == "ethereum";
        const QJsonObject payload{{"method", isEvm ? "personal_sign" : "signMessage"},
                                  {"params", isEvm ? QJsonArray{evm, c.message} : QJsonArray{c.message}}};
        // The replies of earlier rounds stay in the list, so each round waits for one more than it
        // started with.
        const qsizetype before = sentMessages().size();
        auto row = press(cardWith("hex", c.action, payload));
        QDialog* sheet = row->presentedSheet();
        ASSERT_NE(sheet, nullptr);
        const QString shown
            = sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"))->toPlainText();
        EXPECT_EQ(shown, c.shown);
        sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->setText(kPassword);
        sheet->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentMessages().size() == before + 1; }, 20000)) << toastText().toStdString();
        const QString signature = sentMessages().last()["content"].toObject()["data"].toString();

        QProcess verify;
        // The verifier gets the text read from the sheet and not the message from the card, so it
        // succeeds only if the bytes on display are the ones that were signed.
        verify.start(node, {script, isEvm ? "evm" : "solana", shown, signature, isEvm ? evm : sol});
        ASSERT_TRUE(verify.waitForFinished(60000));
        ASSERT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();
        const QJsonObject verdict = QJsonDocument::fromJson(verify.readAllStandardOutput()).object();
        EXPECT_TRUE(verdict["valid"].toBool()) << QJsonDocument(verdict).toJson().toStdString();
        // An Ethereum signature lets the signer's address be recovered from it. A Solana signature
        // can only be checked against a given address, which valid already covers.
        if (isEvm) {
            EXPECT_EQ(verdict["signer"].toString(), evm);
        }
    }
}
