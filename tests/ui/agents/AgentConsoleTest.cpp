// The agent console screens over a real AppState: the stand-in backend on 127.0.0.1, a fresh
// object store and settings file, the test run's Secret Service. Widgets are driven by their
// object names on the offscreen platform.
#include "state/AgentOpsFixture.h"

#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentBottomView.h"
#include "ui/agents/AgentExecutorLogView.h"
#include "ui/agents/AgentLogListModel.h"
#include "ui/agents/AgentMCPView.h"
#include "ui/agents/AgentRowView.h"
#include "ui/agents/AgentSettingsFields.h"
#include "ui/agents/AgentTerminalView.h"
#include "ui/agents/AgentsView.h"
#include "ui/agents/ConfigAgentView.h"
#include "ui/agents/CreateAgentView.h"
#include "ui/agents/DetailA2AView.h"
#include "ui/agents/DetailBasicView.h"
#include "ui/agents/DetailSkillsView.h"
#include "ui/agents/DetailView.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Translations.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Searches the whole subtree under root, so a widget nested in layouts or scroll areas is found by
// name alone. A miss is recorded with EXPECT because ASSERT needs a function that returns void;
// the caller then gets null, and tests that go on to use the pointer heavily assert on it
// themselves.
template <typename T>
T* child(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Lists the ids in the order the view holds its rows. A long list builds its rows in steps, so
// before isComplete() the result is a prefix of the full order, not the whole list.
QList<qint64> rowIds(const AgentsView& view)
{
    QList<qint64> ids;
    for (AgentRowView* row : view.rows())
        ids.append(row->agent()->id());
    return ids;
}

// Builds a domain whose two defaults are what the forms preset from. Tests vary them on purpose:
// an empty defaultModel exercises the fallback to the first known model, and level 0 leaves a
// creation form that cannot be submitted yet.
Domain domain(qint64 id, const QString& defaultModel, qint64 level)
{
    Domain d;
    d.id = id;
    d.name = QStringLiteral("Domain %1").arg(id);
    d.desc = QStringLiteral("About domain %1").arg(id);
    d.defaultModel = defaultModel;
    d.defaultThinkDeepLevel = level;
    return d;
}

// Clicks the given button of an open alert; the alert is window-modal and returns at once.
void answer(QMessageBox* box, QMessageBox::ButtonRole role)
{
    // A fatal failure here leaves this helper but not the test that called it, so the statements
    // after the call still run.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // Buttons are matched by role and not by their text, so the helper works for different alerts
    // and does not depend on the interface language.
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == role) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button of role " << role;
}

} // namespace

// Adds nothing to the fixture; it gives the suite its name. googletest constructs a new fixture
// object for each test, so m_state, m_server and the other members are set up again every time.
class AgentConsoleTest : public AgentOpsFixture {};

TEST_F(AgentConsoleTest, SidebarFiltersAfterThePauseSortsMarksHostsAndSelects)
{
    signIn();
    // Three agents differ in the one property each check needs. Agent 8 is a desktop agent on a
    // foreign host and the newest, agent 9 is a busy desktop agent on this host, and agent 7 is a
    // cloud agent that carries this host's id.
    QJsonObject other = agentJson(8, AgentHostType::Desktop, "another-machine");
    other["name"] = "Trader";
    other["created_at"] = "2026-11-05T10:00:00Z";
    QJsonObject busy = agentJson(9, AgentHostType::Desktop, m_state->hostId());
    busy["status"] = 2;
    // This text is what lets agent 9 match the search for "trad" later, since its name does not
    // contain it. Agent 8 matches through its name, "Trader", in a different letter case.
    busy["introduction"] = "Trades and \x1b[31m colours";
    busy["chatbot_session_updated_at"] = "2026-12-10T10:00:00Z";
    QJsonObject cloud = agentJson(7, AgentHostType::Cloud, m_state->hostId());
    cloud["name"] = "";
    listAgents({cloud, other, busy});

    AgentsView view(m_state.get());
    view.resize(300, 600);
    view.show();
    // The list order is 7, 8, 9. Agent 8 moves to the front by its later created_at, while 7 and 9
    // share the default creation time and so stay in the order the backend sent them.
    EXPECT_EQ(rowIds(view), (QList<qint64>{8, 7, 9})); // newest creation first, ties keep list order

    // The row pointers are collected once and used again after filtering and sorting. The final
    // click therefore relies on the view keeping the widget of agent 8 alive through both instead
    // of building a new one.
    const QHash<qint64, AgentRowView*> rows = [&] {
        QHash<qint64, AgentRowView*> byId;
        for (AgentRowView* r : view.rows())
            byId.insert(r->agent()->id(), r);
        return byId;
    }();
    EXPECT_TRUE(rows[8]->showsEye());
    EXPECT_FALSE(rows[9]->showsEye());
    EXPECT_FALSE(rows[7]->showsEye()) << "a cloud agent never shows the eye";
    EXPECT_TRUE(rows[9]->showsSpinner());
    EXPECT_FALSE(rows[8]->showsSpinner());
    // Index 1 is agent 8, because agents() is in list order and not in the sorted order of the
    // sidebar. The spinner has to follow the change at once; no event loop turn lies between this
    // line and the check.
    m_state->agents()[1]->setStatus(AgentStatus::InputRequired);
    EXPECT_TRUE(rows[8]->showsSpinner());

    // The search filters only after the pause, and the clear button brings everything back.
    auto* search = child<QLineEdit>(&view, "agents.searchField");
    EXPECT_TRUE(search->inputMethodHints().testFlag(Qt::ImhNoPredictiveText)) << "names are not words to complete";
    QTest::keyClicks(search, "trad");
    // No events are processed between the typing and these checks, so the pause cannot have run
    // out: the filter text is still empty and all three rows are still there.
    EXPECT_EQ(view.searchSinkText(), "");
    EXPECT_EQ(view.rows().size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.searchSinkText() == "trad"; }, 2000));
    EXPECT_EQ(rowIds(view), (QList<qint64>{8, 9}));
    view.clearSearch();
    // The field empties immediately, but the rows may come back later, which is why the next check
    // waits.
    EXPECT_TRUE(search->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rows().size() == 3; }, 2000));

    // Sorting by recent chats reorders the rows.
    m_state->setAgentSort(AgentSort::RecentChats);
    // Agent 9 has the chat time of 10 December 2026 set above, so it overtakes agent 8, which led
    // by creation date.
    EXPECT_EQ(rowIds(view).first(), 9);

    // A click selects; a click on the selected row changes nothing.
    QTest::mouseClick(rows[8], Qt::LeftButton);
    // Must be fatal: the next line dereferences the selected agent.
    ASSERT_TRUE(m_state->selectedAgent());
    EXPECT_EQ(m_state->selectedAgent()->id(), 8);
    EXPECT_TRUE(rows[8]->isSelected());
}

TEST_F(AgentConsoleTest, LongListShowsAScreenfulFirstThenEveryRowInOrder)
{
    signIn();
    QList<QJsonObject> many;
    // Agent n is created n days after 1 January 2026, so a higher id means a newer agent and the
    // expected sidebar order is simply 80 down to 1. Even ids get a long introduction, odd ids
    // keep the short default.
    for (int id = 1; id <= 80; ++id) {
        QJsonObject agent = agentJson(id, AgentHostType::Cloud, m_state->hostId());
        agent["created_at"] = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addDays(id).toString(Qt::ISODate);
        if (id % 2 == 0)
            agent["introduction"] = QString("Watches the markets and rebalances the portfolio. ").repeated(6);
        many.append(agent);
    }
    listAgents(many);
    QList<qint64> newestFirst;
    for (int id = 80; id >= 1; --id)
        newestFirst.append(id);

    AgentsView view(m_state.get());
    view.resize(300, 600);
    view.show();
    auto* list = child<QScrollArea>(&view, "agents.list");
    // At first the rows reach past the bottom of the list, and no further than a few more.
    ASSERT_FALSE(view.isComplete());
    const QList<AgentRowView*> first = view.rows();
    ASSERT_FALSE(first.isEmpty());
    // Less than half of the 80 agents: proof that the first batch is bounded by the height of the
    // view and not by the length of the list.
    EXPECT_LT(first.size(), 40);
    // The list is still scrolled to the top, so the row's position inside the content can be
    // compared directly with the viewport height. A smaller value would mean an empty gap below
    // the rows.
    EXPECT_GE(first.last()->geometry().bottom(), list->viewport()->height());
    EXPECT_EQ(rowIds(view), newestFirst.mid(0, first.size()));

    // The remaining rows are added while the event loop runs, so the test has to spin it until the
    // view reports that it is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isComplete(); }, 10000));
    EXPECT_EQ(rowIds(view), newestFirst);
    // This compares widget pointers, not ids. Rebuilding the first rows when the rest arrive would
    // fail here even if the same agents were shown.
    EXPECT_EQ(view.rows().mid(0, first.size()), first) << "the first rows stay";
    // A row is as tall as its introduction: one line, or two cut with an ellipsis.
    AgentRowView* shortRow = view.rows()[1]; // agent 79
    // Agent 80 has an even id and thus the long introduction; agent 79 beside it has the short
    // one. Comparing two neighbours covers both row heights.
    AgentRowView* longRow = view.rows()[0]; // agent 80
    EXPECT_EQ(shortRow->height(), AgentRowView::shortestHeight());
    EXPECT_GT(longRow->height(), shortRow->height());
    // shownIntroduction() returns the text as laid out, with a newline between the displayed
    // lines, so splitting it gives the number of lines on screen.
    const QStringList lines = longRow->shownIntroduction().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Watches the markets"));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << "the second line ends in an ellipsis";
    EXPECT_EQ(shortRow->shownIntroduction(), "An agent.");

    // A fresh list asked to show an agent far down builds the rows down to it at once.
    AgentsView second(m_state.get());
    second.resize(300, 600);
    second.show();
    // agents() keeps the list order 1, 2, 3, so index 2 is agent 3. In the sidebar, sorted newest
    // first, the same agent is at index 77 of 80, far below the first batch.
    m_state->selectAgent(m_state->agents()[2]); // agent 3, near the end
    const QList<qint64> ids = rowIds(second);
    ASSERT_TRUE(ids.contains(3));
    // The ids must be an unbroken prefix of the full order. Building the selected row alone, or
    // leaving a gap above it, would put it in the wrong place once the other rows arrive.
    EXPECT_EQ(ids, newestFirst.mid(0, ids.size()));
    AgentRowView* selected = second.rows()[ids.indexOf(3)];
    EXPECT_TRUE(selected->isSelected());
    // The visible region is clipped by the viewport, so its height equals the row's height just
    // when the row is shown from top to bottom. A row cut at an edge does not pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return selected->visibleRegion().boundingRect().height() == selected->height(); }, 5000))
        << "the selected row is scrolled into sight";
}

TEST_F(AgentConsoleTest, ALongNameIsCutWithAnEllipsisBeforeTheRowsMarks)
{
    signIn();
    // A desktop agent on a foreign host shows the eye mark, which takes width away from the name.
    // The cloud agent 6 is the counterpart, whose short name has to stay uncut.
    QJsonObject longName = agentJson(5, AgentHostType::Desktop, "another-machine");
    longName["name"] = QStringLiteral("Portfolio rebalancer for the long-term savings of the whole family");
    listAgents({longName, agentJson(6, AgentHostType::Cloud)});
    AgentsView view(m_state.get());
    view.resize(300, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isComplete(); }, 5000));
    for (AgentRowView* row : view.rows()) {
        // The label's object name is derived from its row's, so each lookup gives the label of
        // this row.
        auto* name = child<kit::ElidedLabel>(row, row->objectName() + QStringLiteral(".name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), row->agent()->name()) << "the whole name stays for screen readers";
        EXPECT_LE(name->geometry().right(), row->width()) << "the name stays inside its row";
        if (row->agent()->id() == 5) {
            EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026))) << name->shownText().toStdString();
            // Measures the shortened text with the label's own font. An ellipsis alone would not
            // prove that the text fits; this does.
            EXPECT_LE(name->fontMetrics().horizontalAdvance(name->shownText()), name->width());
        } else {
            EXPECT_EQ(name->shownText(), QStringLiteral("Agent 6"));
        }
    }
}

TEST_F(AgentConsoleTest, TheIntroductionPlaceholderWrapsAtTheEditorsWidth)
{
    signIn();
    m_state->setModels({"model-a"});
    m_state->setDomains({domain(1, "", 1)});
    CreateAgentView sheet(m_state.get());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto* editor = child<QPlainTextEdit>(&sheet, "createAgent.introductionEditor");
    auto* placeholder = child<QLabel>(&sheet, "createAgent.introductionPlaceholder");
    // The placeholder gets its width from the editor only after layout, so the widths are polled
    // instead of compared right after the window is exposed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return placeholder->width() == editor->width(); }, 5000))
        << placeholder->width() << " of " << editor->width();
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(placeholder->x(), editor->x());
}

TEST_F(AgentConsoleTest, LevelTextParsesAsASigned64BitNumberOrZero)
{
    // The whole text has to be one optional sign followed by ASCII digits. A leading space, a
    // trailing letter, a lone or doubled sign and a non-ASCII digit all give 0, and so does a
    // twenty-digit number, which overflows instead of being clamped. The largest 64-bit value,
    // 9223372036854775807, still parses exactly.
    const std::pair<const char*, qint64> cases[] = {{"3", 3},
                                                    {"+7", 7},
                                                    {"-5", -5},
                                                    {"0", 0},
                                                    {"", 0},
                                                    {"+", 0},
                                                    {"-", 0},
                                                    {"abc", 0},
                                                    {"7a", 0},
                                                    {" 7", 0},
                                                    {"99999999999999999999", 0},
                                                    {"9223372036854775807", INT64_MAX},
                                                    {"٣", 0},
                                                    {"+-3", 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AgentSettingsFields::parseLevel(QString::fromUtf8(text)), expected) << text;
}

TEST_F(AgentConsoleTest, CreationFormPresetsFromTheDomainAndCreatesOnlyWhenComplete)
{
    signIn();
    listAgents({agentJson(7, AgentHostType::Cloud)});
    m_state->setModels({"model-a", "model-b"});
    // Domain 1 comes first, so it is the one preselected, and its empty model and level 0 test the
    // fallbacks. Domain 2 has both defaults set, so switching to it shows that they replace the
    // values in the form.
    m_state->setDomains({domain(1, "", 0), domain(2, "model-b", 3)});

    CreateAgentView sheet(m_state.get());
    sheet.show();
    AgentSettingsFields* fields = sheet.fields();
    ASSERT_TRUE(sheet.selectedDomain());
    EXPECT_EQ(sheet.selectedDomain()->id, 1);
    EXPECT_EQ(fields->selectedModel(), "model-a") << "an empty default model falls back to the first model";
    auto* create = child<QPushButton>(&sheet, "createAgent.createButton");
    EXPECT_FALSE(create->isEnabled()) << "level 0";

    auto* level = child<QLineEdit>(&sheet, "createAgent.levelField");
    auto* intro = child<QPlainTextEdit>(&sheet, "createAgent.introductionEditor");
    // Typing adds to what the field already holds, so the preset has to be removed first. With a
    // preset of "0", the text would become "0+7", which parses as 0.
    level->clear();
    QTest::keyClicks(level, "+7");
    EXPECT_EQ(fields->thinkDeepLevel(), 7);
    // Whitespace and line breaks alone do not count as an introduction. The level is already valid
    // at 7, so the introduction is the one thing that keeps the button disabled here.
    intro->setPlainText(" \n ");
    EXPECT_FALSE(create->isEnabled()) << "blank introduction";
    intro->setPlainText("  Helps with trades\n");
    EXPECT_TRUE(create->isEnabled());

    // Choosing a domain replaces level and model with its defaults, keeps the introduction.
    child<QToolButton>(&sheet, "createAgent.domain.2")->click();
    EXPECT_EQ(fields->thinkDeepLevel(), 3);
    EXPECT_EQ(fields->selectedModel(), "model-b");
    // The surrounding spaces and the line break survive the change of domain. Blankness is judged
    // without altering the text, and the same untrimmed string is expected in the request below.
    EXPECT_EQ(fields->introduction(), "  Helps with trades\n");

    // A refused creation keeps the sheet open with its values and shows the error.
    refuse("POST", "/v1/agent", 5, "quota reached");
    create->click();
    // The request has only been started at this point; isCreating() stays true until the reply has
    // been handled, so it serves as the signal to wait for.
    EXPECT_TRUE(sheet.isCreating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isCreating(); }, 10000));
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_TRUE(m_state->toastMessage()->isError);
    // The toast joins the backend's code and message with a colon, so code 5 and "quota reached"
    // become "5:quota reached".
    EXPECT_EQ(m_state->toastMessage()->text, "5:quota reached");
    EXPECT_TRUE(create->isVisible());

    // Replaces the refusal for the same route. The second click sends the form again with the
    // values it kept, without anything being entered anew.
    reply("POST", "/v1/agent", QJsonObject{{"agent", agentJson(300, AgentHostType::Desktop, m_state->hostId())}});
    create->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 10000));
    // The refused attempt was recorded as well, so the last request is the one to inspect.
    // Comparing the whole object also catches surplus fields, not just wrong or missing ones.
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent").last()),
              (QJsonObject{{"domain_id", 2},
                           {"model", "model-b"},
                           {"think_deep_level", 3},
                           {"memory_summary", true},
                           {"introduction", "  Helps with trades\n"},
                           {"host_type", 2},
                           {"host_id", m_state->hostId()}}));
    // A successful creation also selects the new agent; 300 is the id from the reply.
    EXPECT_EQ(m_state->selectedAgent()->id(), 300);
}

TEST_F(AgentConsoleTest, CreationWithoutDomainsOrModelsNeverSends)
{
    signIn();
    m_state->setModels({});
    // The domain brings a valid level of 5 and the introduction is filled in below, which leaves
    // the missing model as the reason why creation is impossible.
    m_state->setDomains({domain(1, "", 5)});
    CreateAgentView sheet(m_state.get());
    sheet.fields()->setIntroduction("Hello");
    EXPECT_FALSE(sheet.fields()->selectedModel());
    EXPECT_FALSE(sheet.canCreate());
    // Calls the method directly, past the disabled button, to show that create() checks the
    // preconditions itself.
    sheet.create();
    EXPECT_FALSE(sheet.isCreating());
    EXPECT_TRUE(m_server.requestsTo("/v1/agent").isEmpty());
}

TEST_F(AgentConsoleTest, ConfigurationNeverSendsAnEmptyModel)
{
    signIn();
    QJsonObject json = agentJson(7, AgentHostType::Cloud);
    // An agent can arrive with an empty model. The sheet must then offer the first known model,
    // because saving the record unchanged would otherwise send the empty string back.
    json["model"] = "";
    json["domain_id"] = 1;
    json["think_deep_level"] = 4;
    json["introduction"] = "Old";
    const AgentPtr agent = listAgents({json}).first();
    m_state->setModels({"model-a", "model-b"});
    m_state->setDomains({domain(1, "", 2)});

    ConfigAgentView sheet(m_state.get(), agent);
    sheet.show();
    EXPECT_EQ(sheet.fields()->selectedModel(), "model-a");
    // The level is the agent's own 4 and not the domain's default 2: opening the configuration
    // must not preset from the domain as the creation form does.
    EXPECT_EQ(sheet.fields()->thinkDeepLevel(), 4);
    EXPECT_EQ(sheet.fields()->introduction(), "Old");

    QJsonObject replied = json;
    replied["model"] = "model-a";
    replied["introduction"] = "New";
    reply("POST", "/v1/agent/7", QJsonObject{{"agent", replied}});
    sheet.fields()->setIntroduction("New");
    child<QPushButton>(&sheet, "configAgent.saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 10000));
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7").last())["model"], "model-a");
    // The agent object the test already holds is updated in place from the reply, so other views
    // that share it see the new text too.
    EXPECT_EQ(agent->introduction(), "New");
}

TEST_F(AgentConsoleTest, ConfigurationSavesOnceAtATime)
{
    signIn();
    const QJsonObject json = agentJson(7, AgentHostType::Cloud);
    const AgentPtr agent = listAgents({json}).first();
    m_state->setModels({"gpt-4o"});

    struct Case {
        const char* what;
        standin::StandinReply reply;
        bool closes;
    };
    standin::StandinReply slow = standin::StandinReply::envelope(QJsonObject{{"agent", json}});
    // Integer division plus one splits the body into at most four chunks: 400 bytes give a chunk
    // size of 101, sent as 101, 101, 101 and 97. With 150 ms between chunks the save stays in
    // flight long enough for the repeated presses below.
    slow.chunkSize = slow.body.size() / 4 + 1;
    slow.chunkIntervalMs = 150;
    // The order matters for the end of the test: the refused case runs last, so the toast checked
    // after the loop is its "5:busy".
    const Case cases[] = {
        {"accepted after a while", slow, true},
        {"refused", standin::StandinReply::envelope(QJsonValue::Undefined, 5, "busy"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server is shared by both cases, so the log is emptied to make the count of one apply
        // to this case alone.
        m_server.clearRequests();
        m_server.setReply("POST", "/v1/agent/7", c.reply);
        ConfigAgentView sheet(m_state.get(), agent);
        sheet.show();
        auto* save = child<QPushButton>(&sheet, "configAgent.saveButton");
        ASSERT_TRUE(save->isEnabled());
        // A double click: the second press finds Save disabled while the first save runs.
        save->click();
        EXPECT_TRUE(sheet.isSaving());
        EXPECT_FALSE(save->isEnabled());
        // click() on a disabled button does nothing, so this press tests the button's state. The
        // direct save() that follows goes past the button and tests the guard inside the sheet.
        save->click();
        sheet.save();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isSaving(); }, 10000));
        EXPECT_EQ(m_server.requestsTo("/v1/agent/7").size(), 1);
        // An accepted save closes the sheet and leaves Save disabled. A refused one keeps the
        // sheet open and enables Save again.
        EXPECT_EQ(sheet.isVisible(), !c.closes);
        EXPECT_EQ(save->isEnabled(), !c.closes) << "a failed save can be tried again";
    }
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_EQ(m_state->toastMessage()->text, "5:busy");
}

TEST_F(AgentConsoleTest, ASecondDuplicationNamesTheAgentInTheInterfaceLanguage)
{
    signIn();
    QJsonObject json = agentJson(9, AgentHostType::Cloud);
    json["name"] = "Market Scout";
    const AgentPtr agent = listAgents({json}).first();
    agent->setIsDetail(true);
    standin::StandinReply slow = standin::StandinReply::envelope(QJsonObject{{"agent", agentJson(90, AgentHostType::Cloud)}});
    // The reply trickles in over several chunks, so the first duplication is still running when
    // the second one is triggered.
    slow.chunkSize = slow.body.size() / 4 + 1;
    slow.chunkIntervalMs = 150;
    m_server.setReply("POST", "/v1/agent/9/duplicate", slow);
    m_catalogTexts = true;
    kit::Translations::install(QStringLiteral("de"));
    // The language applies to the whole process. The guard restores English even when a failed
    // ASSERT leaves the test early, so later tests do not run with German texts.
    const auto restore = qScopeGuard([] { kit::Translations::install(QStringLiteral("en")); });

    DetailBasicView view(m_state.get(), agent, false);
    view.show();
    // The lookup is recursive, so it finds the action even if it sits in a submenu of the menu.
    auto* toCloud = view.moreMenu()->findChild<QAction*>(QStringLiteral("detailBasic.duplicateCloud"));
    ASSERT_NE(toCloud, nullptr);
    toCloud->trigger();
    toCloud->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 10000));
    // The toast must come from the rejected second trigger and contain both the agent's name and
    // the German wording.
    EXPECT_EQ(m_state->toastMessage()->text, QStringLiteral("„Market Scout“ wird bereits dupliziert"));
    // The first duplication has to complete normally despite the rejected one: the original plus
    // one copy makes two agents, from a single request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->agents().size() == 2; }, 10000));
    EXPECT_EQ(m_server.requestsTo("/v1/agent/9/duplicate").size(), 1);
}

TEST_F(AgentConsoleTest, BasicsMenuFollowsTheHostAndDestroyAsksFirst)
{
    signIn();
    const AgentList agents
        = listAgents({agentJson(7, AgentHostType::Desktop, m_state->hostId()),
                      agentJson(8, AgentHostType::Desktop, "another-machine"), agentJson(9, AgentHostType::Cloud)});
    // Expected menu entries per agent: data appears for the desktop agent on this host, duplicate
    // for that one and the cloud agent, and neither for an agent on another machine. Destroy is
    // offered for all three.
    struct Case {
        qint64 id;
        bool data;
        bool duplicate;
    };
    for (const Case c : {Case{7, true, true}, Case{8, false, false}, Case{9, false, true}}) {
        // The ids 7, 8 and 9 were listed in that order, so id minus 7 is the index; id 9 gives
        // agents[2].
        const AgentPtr agent = agents[c.id - 7];
        agent->setIsDetail(true);
        DetailBasicView view(m_state.get(), agent, false);
        QStringList names;
        for (QAction* a : view.moreMenu()->actions())
            names.append(a->objectName());
        EXPECT_EQ(names.contains("detailBasic.data"), c.data) << c.id;
        EXPECT_EQ(names.contains("detailBasic.duplicate"), c.duplicate) << c.id;
        EXPECT_TRUE(names.contains("detailBasic.destroy")) << c.id;
    }

    const AgentPtr agent = agents[2];
    DetailBasicView view(m_state.get(), agent, false);
    view.show();
    EXPECT_EQ(child<QLabel>(&view, "detailBasic.status")->text(), qtTrId("Status_Idle"));
    // The view already exists, so this shows that the label follows a status change of the agent
    // live and does not just read it at construction.
    agent->setStatus(AgentStatus::Working);
    EXPECT_EQ(child<QLabel>(&view, "detailBasic.status")->text(), qtTrId("Status_Running"));

    // Cancelling the alert deletes nothing.
    view.destroy();
    answer(view.destroyAlert(), QMessageBox::RejectRole);
    // Nothing can be waited for when nothing should happen. The short pause gives a wrongly sent
    // request time to reach the server before its log is checked.
    QTest::qWait(50);
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/9/delete").isEmpty());
    EXPECT_FALSE(view.isDeleting());

    // A refused delete keeps the agent and says why.
    refuse("POST", "/v1/agent/9/delete", 5, "agent busy");
    // The answered alert goes away later than its click. Waiting for that ensures the next
    // destroyAlert() returns the new alert and not the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.destroyAlert(); }, 5000)) << "the closed alert is gone";
    view.destroy();
    answer(view.destroyAlert(), QMessageBox::DestructiveRole);
    EXPECT_TRUE(view.isDeleting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isDeleting(); }, 10000));
    EXPECT_EQ(m_state->agents().size(), 3);
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_EQ(m_state->toastMessage()->text, "5:agent busy");

    reply("POST", "/v1/agent/9/delete", QJsonValue::Null);
    // With true the agent is deleted without asking, so no alert is answered here. The count then
    // falls from three to two.
    view.destroy(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->agents().size() == 2; }, 10000));
}

TEST_F(AgentConsoleTest, ContentGoingAwayWhileAnAlertIsOpenIsSafe)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    agent->setIsDetail(true);
    agent->setSkills({AgentSkill::create(500, "Scout", "Finds things")});
    // Each case builds a view inside a disposable parent, opens its alert and names the alert's
    // object, so one loop runs the same scenario for different views.
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget* content)> build;
        std::function<void(QWidget* view)> ask;
        const char* alert;
    };
    const Case cases[] = {
        {"destroy agent", [&](QWidget* content) { return new DetailBasicView(m_state.get(), agent, false, content); },
         [](QWidget* view) { static_cast<DetailBasicView*>(view)->destroy(); }, "detailBasic.destroyAlert"},
        {"delete skill", [&](QWidget* content) { return new DetailSkillsView(m_state.get(), agent, content); },
         [&](QWidget* view) { static_cast<DetailSkillsView*>(view)->deleteSkill(agent->skills().first()); },
         "detailSkills.deleteAlert"},
    };
    for (const Case& c : cases) {
        // A QPointer becomes null when its object is deleted. That makes it possible to test
        // whether the content still exists without touching freed memory.
        QPointer<QWidget> content = new QWidget;
        content->resize(800, 600);
        QWidget* view = c.build(content);
        content->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(content));
        // The signed-in content goes on the next turn of the event loop (a sign-out, say), while
        // the alert is still waiting for its answer.
        QTimer::singleShot(0, [content] { delete content.data(); });
        c.ask(view);
        // The deletion is already queued, so an alert that ran its own event loop would return
        // with the content gone. In that case there is nothing left to look up, and the check
        // after the pause covers it.
        if (content) {
            // Tracking the box with its own QPointer shows below that the alert was destroyed
            // together with the content and did not stay behind as an orphan.
            QPointer<QMessageBox> box = content->findChild<QMessageBox*>(c.alert);
            ASSERT_TRUE(box) << c.name;
            EXPECT_TRUE(box->isVisible()) << c.name;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !content; }, 5000)) << c.name;
            EXPECT_FALSE(box) << c.name << ": the alert went with its view";
        }
        // Lets events that were still queued for the destroyed view or alert run now, so that a
        // late access shows up within this case.
        QTest::qWait(20);
        EXPECT_FALSE(content) << c.name;
    }
    // An alert that disappears without an answer must not count as consent: neither the agent nor
    // the skill is deleted, on the server or locally.
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/7/delete").isEmpty());
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/7/skill/500/delete").isEmpty());
    EXPECT_EQ(agent->skills().size(), 1);
}

TEST_F(AgentConsoleTest, McpSheetGeneratesATokenForAnEmptyOneAndSendsOnlyWhatChanges)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    AgentMCP mcp;
    mcp.mcpStatus = 0;
    mcp.mcpToken = QString(); // the backend's missing token reads as an empty one
    agent->setMcp(mcp);

    {
        AgentMCPView sheet(m_state.get(), agent);
        // The agent's token is empty, so the sheet generates one of 32 characters on opening. It
        // belongs to the sheet until confirmed; the agent keeps its empty token, which is why the
        // second sheet below also starts with a generated one.
        ASSERT_TRUE(sheet.token());
        EXPECT_EQ(sheet.token()->size(), 32);
        // Off on an endpoint that is off: closes, sends nothing.
        sheet.show();
        sheet.confirm();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_TRUE(m_server.requestsTo("/v1/agent/7/mcp").isEmpty());
    }

    AgentMCPView sheet(m_state.get(), agent);
    sheet.show();
    // A copy of the value is needed, because regenerating replaces the token inside the sheet.
    const QString generated = *sheet.token();
    sheet.regenerateToken();
    EXPECT_NE(*sheet.token(), generated);
    sheet.copyToken();
    EXPECT_EQ(QApplication::clipboard()->text(), *sheet.token());

    refuse("POST", "/v1/agent/7/mcp", 5, "mcp down");
    sheet.setStatus(true);
    sheet.confirm();
    EXPECT_TRUE(sheet.isProcessing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isProcessing(); }, 10000));
    EXPECT_TRUE(sheet.isVisible()) << "a failure keeps the sheet open";
    EXPECT_EQ(m_state->toastMessage()->text, "5:mcp down");

    // The reply echoes the token the sheet currently holds. After the failure the sheet still has
    // the same token and status, so the second confirm() sends them again unchanged.
    reply("POST", "/v1/agent/7/mcp",
          QJsonObject{{"mcp_status", 1}, {"mcp_token", *sheet.token()}, {"mcp_url", "https://mcp.example/7"}});
    sheet.confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 10000));
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7/mcp").last()), (QJsonObject{{"enable", true}, {"token", *sheet.token()}}));
    // The address comes from the reply and is stored in the agent, where the A2A tab created below
    // reads it.
    EXPECT_EQ(agent->mcp().mcpUrl, "https://mcp.example/7");
    EXPECT_FALSE(m_apiLog.contains(*sheet.token())) << "the token is never logged";
    // The lines are joined first because contains() on a string list compares whole entries and
    // would miss a token inside a longer message.
    EXPECT_FALSE(m_debug.join('\n').contains(*sheet.token()));

    // The A2A tab shows the enabled endpoint and copies its address.
    agent->setIsDetail(true);
    DetailA2AView tab(m_state.get(), agent);
    tab.show();
    EXPECT_EQ(child<QLabel>(&tab, "detailA2a.url")->text(), "https://mcp.example/7");
    tab.copyMcpUrl();
    EXPECT_EQ(QApplication::clipboard()->text(), "https://mcp.example/7");
    // The last toast before this was the error "5:mcp down", so a non-error toast shows that
    // copying reported its own success.
    EXPECT_FALSE(m_state->toastMessage()->isError);
}

TEST_F(AgentConsoleTest, SkillsTabOpensTheEditorAndDeletesAfterConfirmation)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    agent->setSkills({AgentSkill::create(500, "Scout", "Finds things"), AgentSkill::create(501, "Trade", "Buys")});
    DetailSkillsView tab(m_state.get(), agent);
    tab.show();

    tab.createSkill();
    ASSERT_EQ(m_state->tab().kind(), Tab::Kind::AgentSkill);
    // Id 0 marks a skill that does not exist on the backend yet; editing an existing one carries
    // its real id, as 500 does below.
    EXPECT_EQ(m_state->tab().skill()->id(), 0);
    tab.editSkill(agent->skills().first());
    EXPECT_EQ(m_state->tab().skill()->id(), 500);
    // Compares the addresses of the two objects. With a shared object, unsaved changes in the
    // editor would show up in the agent's list at once.
    EXPECT_NE(m_state->tab().skill().get(), agent->skills().first().get()) << "the editor gets a copy";

    refuse("POST", "/v1/agent/7/skill/500/delete", 5, "in use");
    // Passing true skips the confirmation, so the request goes out directly. After the refusal
    // both skills must still be there.
    tab.deleteSkill(agent->skills().first(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 10000));
    EXPECT_EQ(agent->skills().size(), 2);

    reply("POST", "/v1/agent/7/skill/500/delete", QJsonValue::Null);
    tab.deleteSkill(agent->skills().first());
    answer(tab.deleteAlert(), QMessageBox::DestructiveRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent->skills().size() == 1; }, 10000));
    // Rows are named after their skill's id. The row of 501 has to remain after the list is
    // updated for the removal of 500.
    EXPECT_NE(tab.findChild<QWidget*>("detailSkills.row.501"), nullptr);
}

TEST_F(AgentConsoleTest, DetailKeepsItsTabAcrossAgentsAndBuildsContentPerTab)
{
    signIn();
    const AgentList agents = listAgents({agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Cloud)});
    m_state->setSelectedAgent(agents[0]);
    // The second argument is the initial tab: 0 shows the basics, 1 the skills, and other values
    // the A2A tab.
    DetailView detail(m_state.get(), 1, false);
    detail.show();
    EXPECT_NE(qobject_cast<DetailSkillsView*>(detail.content()), nullptr);
    m_state->setSelectedAgent(agents[1]);
    // The tab belongs to the detail view and not to the agent, so choosing another agent rebuilds
    // the content but stays on the skills.
    EXPECT_EQ(detail.selectedTab(), 1);
    EXPECT_NE(qobject_cast<DetailSkillsView*>(detail.content()), nullptr);
    child<QToolButton>(&detail, "detail.tab.a2a")->click();
    EXPECT_NE(qobject_cast<DetailA2AView*>(detail.content()), nullptr);
    detail.selectTab(9);
    EXPECT_NE(qobject_cast<DetailA2AView*>(detail.content()), nullptr) << "any other tag shows the A2A tab";
    detail.selectTab(0);
    EXPECT_NE(qobject_cast<DetailBasicView*>(detail.content()), nullptr);
}

TEST_F(AgentConsoleTest, DetailHeaderCutsItsTextsNeverTheButtonsAndNarrowsBesideItsScrollBar)
{
    signIn();
    const AgentList agents = listAgents({agentJson(7, AgentHostType::Cloud)});
    // An introduction long enough for the pane's scroll bar, and a long name.
    agents[0]->setIntroduction(QStringLiteral("A line of the introduction.\n").repeated(80));
    agents[0]->setName(QStringLiteral("An agent with a rather long name that does not fit"));
    m_state->setSelectedAgent(agents[0]);
    // The expected "last saved" text is the German one, which does not fit the narrow pane set
    // below and so has to be shortened.
    kit::Translations::install(QStringLiteral("de"));
    const auto restore = qScopeGuard([] { kit::Translations::install(QStringLiteral("en")); });
    DetailView detail(m_state.get(), 0, false);
    detail.resize(330, 640);
    detail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));
    auto* basics = qobject_cast<DetailBasicView*>(detail.content());
    ASSERT_NE(basics, nullptr);
    auto* scroll = basics->findChild<QScrollArea*>();
    // The scroll bar appears only once the long introduction has been laid out. Measuring earlier
    // would use the wider viewport without it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->isVisible(); }, 5000));
    QCoreApplication::processEvents();

    // The content narrows to the viewport beside the scroll bar instead of running under it.
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    // The buttons stay whole inside the pane; the texts give way with an ellipsis.
    for (const char* name : {"detailBasic.dashboardButton", "detailBasic.bottomPanelButton"}) {
        auto* button = child<QToolButton>(basics, QString::fromLatin1(name));
        // The button sits deeper in the widget tree, so its position is mapped to viewport
        // coordinates before it can be compared with the visible rectangle.
        const QRect shown = QRect(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << name;
        // Being inside the viewport is not enough, since a button squeezed to a few pixels would
        // pass too. It must also keep the width its content needs.
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
    }
    auto* lastSave = child<kit::ElidedLabel>(basics, QStringLiteral("detailBasic.lastSave"));
    // text() keeps the complete string while shownText() is what is drawn, so shortening is a
    // matter of display and loses no information.
    EXPECT_EQ(lastSave->text(), DetailBasicView::lastSaveText(agents[0]->updatedAt()));
    EXPECT_TRUE(lastSave->text().startsWith(QStringLiteral("Zuletzt gespeichert")));
    EXPECT_TRUE(lastSave->shownText().endsWith(QChar(0x2026))) << lastSave->shownText().toStdString();
    auto* name = child<kit::ElidedLabel>(basics, QStringLiteral("detailBasic.name"));
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026)));
    // Screen readers use the accessible name if one is set and the label's text otherwise.
    // Whichever applies has to be the full name, not the shortened one.
    EXPECT_EQ(name->accessibleName().isEmpty() ? name->text() : name->accessibleName(), agents[0]->name());
}

TEST_F(AgentConsoleTest, A2ATabSetsTheMcpTitleAndBoxRightUnderTheTabs)
{
    signIn();
    const AgentList agents = listAgents({agentJson(7, AgentHostType::Cloud)});
    agents[0]->setIsDetail(true);
    m_state->setSelectedAgent(agents[0]);
    DetailView detail(m_state.get(), 3, false);
    detail.resize(330, 640);
    detail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));
    QCoreApplication::processEvents();
    // The three widgets can have different parents, so their positions are mapped to the detail
    // view before they are subtracted.
    const auto top = [&](QWidget* w) { return w->mapTo(&detail, QPoint(0, 0)).y(); };
    // Top plus height gives the edge just below the widget, so a difference is the exact gap.
    // QRect::bottom() would be one pixel less.
    const auto bottom = [&](QWidget* w) { return top(w) + w->height(); };
    auto* tabs = child<QWidget>(&detail, QStringLiteral("detail.tabs"));
    auto* title = child<QLabel>(&detail, QStringLiteral("detailA2a.title"));
    auto* box = child<QWidget>(&detail, QStringLiteral("detailA2a.box"));
    // 6 between the tabs and the tab's content, whose padding is 8; 8 between the title and the box.
    EXPECT_EQ(top(title) - bottom(tabs), 6 + 8);
    EXPECT_EQ(top(box) - bottom(title), 8);
    // The pane is much taller than its content. The title must not absorb the spare height, as
    // that would push the box down even with correct spacing.
    EXPECT_EQ(title->height(), title->sizeHint().height());
}

TEST_F(AgentConsoleTest, BottomPanelKeepsOnePanelPerAgentAndShowsItsLogInPlace)
{
    signIn();
    const AgentList agents = listAgents({agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Cloud)});
    m_state->setSelectedAgent(agents[0]);
    AgentBottomView bottom(m_state.get());
    bottom.resize(600, 300);
    bottom.show();
    AgentBottomPanelView* first = bottom.activePanel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->logView()->showsEmptyTip());
    EXPECT_TRUE(first->terminalView()->isPreparing()) << "the terminal waits for its tab";

    // Moves the first panel off its default tab, so that returning to agent 7 later can show that
    // the choice was kept.
    first->selectOption(AgentBottomPanelView::Terminal);
    m_state->setSelectedAgent(agents[1]);
    EXPECT_EQ(bottom.panels().size(), 2);
    // A panel made for a new agent starts on the log and does not take over the terminal tab
    // chosen for agent 7.
    EXPECT_EQ(bottom.activePanel()->selectedOption(), AgentBottomPanelView::Log);
    // This is a different object with the same id. Panels therefore have to be matched by agent
    // id; matching by pointer would create a third panel and lose the terminal choice.
    m_state->setSelectedAgent(decodeAgent(agentJson(7, AgentHostType::Cloud))); // a reloaded record of 7
    EXPECT_EQ(bottom.panels().size(), 2);
    EXPECT_EQ(bottom.activePanel(), first);
    EXPECT_EQ(first->selectedOption(), AgentBottomPanelView::Terminal);

    // Lines appear in place, escape sequences as text.
    first->selectOption(AgentBottomPanelView::Log);
    // Lines are assigned by trace id. Of the three added here two belong to agent 7, so its list
    // has to end at two rows without the line of agent 8.
    m_state->addChatLog(ChatLog(AppState::agentTraceId(7), "started", "info", "2026-12-16T08:00:00Z"));
    m_state->addChatLog(ChatLog(AppState::agentTraceId(7), "\x1b[31mred\x1b[0m", "error", "2026-12-16T08:00:01Z"));
    m_state->addChatLog(ChatLog(AppState::agentTraceId(8), "other agent", "info", "2026-12-16T08:00:01Z"));
    QListView* list = first->logView()->listView();
    // The model reports appended lines on a later turn of the event loop, so the row count is
    // polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 2; }, 2000));
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "\x1b[31mred\x1b[0m");
    EXPECT_FALSE(first->logView()->showsEmptyTip());

    // A deleted agent's panel goes.
    m_state->removeAgent(7);
    EXPECT_EQ(bottom.panels().size(), 1);
}

TEST_F(AgentConsoleTest, LogModelReportsBurstsOfAppendsAndDropsConsistently)
{
    signIn();
    listAgents({agentJson(7, AgentHostType::Cloud)});
    AgentLogListModel model(m_state.get(), 7);
    // Checks the model's signals against its contents on every change and aborts the test program
    // on the first inconsistency, which makes it the real check during the bulk appends below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString trace = AppState::agentTraceId(7);
    // Each line's text is its number, so reading a row's text tells directly which line ended up
    // there.
    auto line = [&](int i, const QString& time) { m_state->addChatLog(ChatLog(trace, QString::number(i), "info", time)); };

    line(1, "2026-12-16T08:00:01Z");
    line(3, "2026-12-16T08:00:03Z");
    EXPECT_EQ(model.rowCount(), 0) << "appends are reported on the next turn";
    // Reports the pending lines now instead of on the next turn, so the test can go on without
    // running the event loop.
    model.flush();
    line(2, "2026-12-16T08:00:02Z"); // out of time order: placed between, reported at once
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "2");

    // Past the per-trace limit the oldest lines go; rows and texts stay in step.
    const int total = static_cast<int>(AppState::maxLogLinesPerTrace) + 5;
    for (int i = 4; i <= total; ++i) {
        // All these lines have the same time, later than the first three, so they must keep the
        // order in which they were added.
        line(i, "2026-12-16T09:00:00Z");
        // Reporting at each multiple of 20000 mixes long unreported bursts with lines already
        // known to the model, so drops can affect both kinds.
        if (i % 20000 == 0)
            model.flush();
    }
    model.flush();
    ASSERT_EQ(model.rowCount(), AppState::maxLogLinesPerTrace);
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::number(total - AppState::maxLogLinesPerTrace + 1));
    EXPECT_EQ(model.index(model.rowCount() - 1, 0).data().toString(), QString::number(total));
}
