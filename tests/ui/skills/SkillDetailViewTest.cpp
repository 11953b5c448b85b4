// The skill details pane: the save checks in order with their notices, one save at a time, a
// cloud skill saved through the stand-in, a desktop skill into the real store, and a failed save
// that keeps the edits.
#include "state/AgentOpsFixture.h"

#include "model/StorageAgentSkill.h"
#include "ui/skills/AgentSkillDetailView.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Theme.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::skills;
using namespace quorvel::test;

namespace {

// The smallest workflow that passes the save check for modules: a single step made from a module
// with an arbitrary id and name.
AgentWorkflow oneStep()
{
    AgentModule module;
    module.id = 3;
    module.name = QStringLiteral("Step");
    AgentWorkflow workflow;
    workflow.modules.append(newWorkflowModule(module));
    return workflow;
}

class SkillDetailViewTest : public AgentOpsFixture {};

} // namespace

TEST_F(SkillDetailViewTest, ChecksInOrderThenSavesOnceAndReturnsToSkills)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    AgentSkillDetailView view(m_state.get(), agent, skill);
    auto* save = view.findChild<QPushButton*>(QStringLiteral("skillDetail.save"));
    auto* name = view.findChild<QLineEdit*>(QStringLiteral("skillDetail.name"));
    auto* desc = view.findChild<QPlainTextEdit*>(QStringLiteral("skillDetail.description"));
    ASSERT_TRUE(save && name && desc);

    // Each row names the first check that must fail, in the order name, description, modules. The
    // first row lacks all three and still reports the name; the third has a name of three spaces,
    // which counts as filled, so the description is reported.
    const struct {
        const char* name;
        const char* desc;
        bool modules;
        const char* notice;
    } checks[] = {
        {"", "", false, "Agent_Skill_Name_Placeholder"},
        {"", "d", true, "Agent_Skill_Name_Placeholder"},
        {"   ", "", true, "Agent_Skill_Description_Placeholder"},
        {"n", "d", false, "Modules_DragAndDrop_Tip"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.notice);
        skill->setName(QString::fromUtf8(c.name));
        skill->setDesc(QString::fromUtf8(c.desc));
        skill->setWorkflow(c.modules ? oneStep() : AgentWorkflow());
        // Without this, a toast left from the previous row could satisfy the checks; the first two
        // rows even expect the same text.
        m_state->setToastMessage(std::nullopt);
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(m_state->toastMessage());
        EXPECT_FALSE(m_state->toastMessage()->isError);
        EXPECT_EQ(m_state->toastMessage()->text, qtTrId(c.notice));
        EXPECT_FALSE(view.isSaving());
    }
    // Covers all four refused saves together, and relies on signing in and listing agents leaving
    // no entries in the request log.
    EXPECT_TRUE(m_server.requests().isEmpty());

    // Typing goes into the skill; a name of spaces passes.
    QTest::keyClicks(name, QStringLiteral("   "));
    desc->setPlainText(QStringLiteral("Watches prices"));
    // The field already held "n" from the last row's setName, so three typed spaces make "n   ":
    // the field follows the skill, the skill follows the field, and nothing is trimmed.
    EXPECT_EQ(skill->name(), QStringLiteral("n   "));
    EXPECT_EQ(skill->desc(), QStringLiteral("Watches prices"));
    skill->setWorkflow(oneStep());

    const QJsonObject returned{{"id", 500},
                               {"name", "n   "},
                               {"description", "Watches prices"},
                               {"workflow", QJsonObject{{"modules", QJsonArray{}}}}};
    // The answer has to be in place before the click that sends the request. Its id, 500, is what
    // the agent's skill must carry at the end.
    reply("POST", "/v1/agent/7/skill", QJsonObject{{"skill", returned}});
    QSignalSpy tab(m_state.get(), &AppState::tabChanged);
    // Moves to the skill's own tab first, so that the return to console(1) is a real change for
    // the spy to wait for.
    m_state->setTab(Tab::agentSkill(agent, skill));
    // Drops the signal caused by the line above, leaving only what the save brings about.
    tab.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    // The answer cannot be handled until the event loop runs in wait(), so the saving state can be
    // observed here.
    EXPECT_TRUE(view.isSaving());
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton); // ignored while saving
    ASSERT_TRUE(tab.wait(10000));
    EXPECT_EQ(m_state->tab(), Tab::console(1));
    // Two clicks were made, so a single request shows that the second had no effect.
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/v1/agent/7/skill")).size(), 1);
    ASSERT_EQ(agent->skills().size(), 1);
    EXPECT_EQ(agent->skills()[0]->id(), 500);
}

TEST_F(SkillDetailViewTest, FailedSaveKeepsTheEditsAndShowsTheError)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    // Name, description and one step are all present, so the save passes its checks and really
    // reaches the server.
    const AgentSkillPtr skill = AgentSkill::create(0, QStringLiteral("Mine"), QStringLiteral("Desc"), oneStep());
    AgentSkillDetailView view(m_state.get(), agent, skill);
    refuse("POST", "/v1/agent/7/skill", 9, "busy");
    QSignalSpy toast(m_state.get(), &AppState::toastMessageChanged);
    view.saveSkill();
    ASSERT_TRUE(toast.wait(10000));
    EXPECT_TRUE(m_state->toastMessage()->isError);
    // The toast joins the refusal's code and message with a colon: 9 and "busy" give "9:busy".
    EXPECT_EQ(m_state->toastMessage()->text, QStringLiteral("9:busy"));
    EXPECT_FALSE(view.isSaving());
    EXPECT_EQ(view.findChild<QLineEdit*>(QStringLiteral("skillDetail.name"))->text(), QStringLiteral("Mine"));
    EXPECT_EQ(skill->workflow().modules.size(), 1);
    EXPECT_TRUE(agent->skills().isEmpty());
}

TEST_F(SkillDetailViewTest, DesktopSkillGoesIntoTheStore)
{
    signIn();
    // The agent carries this state's own host id, which makes it a desktop agent of this machine.
    const AgentPtr agent = listAgents({agentJson(8, AgentHostType::Desktop, m_state->hostId())}).first();
    const AgentSkillPtr skill = AgentSkill::create(0, QStringLiteral("Local"), QStringLiteral("Desc"), oneStep());
    AgentSkillDetailView view(m_state.get(), agent, skill);
    view.saveSkill();
    // No request is involved, so the end of the save is read from isSaving(); this also passes if
    // the save has already finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isSaving(); }, 10000));
    // The streamed text is evaluated only when the assertion fails, and that requires a toast, so
    // the dereference has a value.
    ASSERT_FALSE(m_state->toastMessage() && m_state->toastMessage()->isError) << m_state->toastMessage()->text.toStdString();
    EXPECT_EQ(m_state->tab(), Tab::console(1));
    EXPECT_TRUE(m_server.requests().isEmpty());
    const AgentSkillList stored = StorageAgentSkill::fetchSkills(8, m_store);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]->name(), QStringLiteral("Local"));
    // The skill was created with id 0, so a positive id must have been assigned on the way into
    // the store.
    EXPECT_GT(stored[0]->id(), 0);
}

TEST_F(SkillDetailViewTest, DescriptionEditorIsOneBoxOfOneColourInBothAppearances)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    // The theme object is shared by the whole process; the guard restores Light even when an
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { kit::Theme::instance()->setSetting(quorvel::Theme::Light); });
    for (const quorvel::Theme theme : {quorvel::Theme::Light, quorvel::Theme::Dark}) {
        SCOPED_TRACE(theme == quorvel::Theme::Dark ? "dark" : "light");
        kit::Theme::instance()->setSetting(theme);
        AgentSkillDetailView view(m_state.get(), agent, AgentSkill::create());
        view.resize(330, 500);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto* desc = view.findChild<QPlainTextEdit*>(QStringLiteral("skillDetail.description"));
        const QImage picture = desc->grab().toImage();
        // Widget positions are logical while the image is in device pixels. At a ratio of 2, a box
        // 300 wide is sampled for its padding at (150, 6) * 2 = (300, 12).
        const qreal scale = picture.devicePixelRatio();
        // Inside the border: the padding next to it and the text area in the middle are one colour,
        // the box's own.
        const QColor padding = picture.pixelColor(QPoint(desc->width() / 2, 6) * scale);
        const QColor middle = picture.pixelColor(QPoint(desc->width() / 2, desc->height() / 2) * scale);
        EXPECT_EQ(padding.name(), middle.name());
        // Looked up inside the loop, so the expected colour is that of the theme just set.
        EXPECT_EQ(middle.name(), kit::Colors::color(ColorResource::aBackground).name());
    }
}
