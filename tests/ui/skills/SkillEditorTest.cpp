// The skill editor screen over the stand-in backend and a real object store: building a skill by
// dropping palette modules, reordering and removing steps, filling form fields and settings, the
// strategy suggestion, the tips panel, saving for a cloud and for a desktop agent, and the drops,
// late answers and catalogue entries that must change nothing or break nothing.
#include "state/AgentOpsFixture.h"

#include "model/StorageAgentSkill.h"
#include "ui/kit/Colors.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/SingleSelectView.h"
#include "ui/skills/AgentModuleCategoriesView.h"
#include "ui/skills/AgentModuleItemView.h"
#include "ui/skills/AgentSkillDetailView.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/AgentSkillModuleItemTip.h"
#include "ui/skills/AgentSkillView.h"
#include "ui/skills/AgentSkillWorkflowModuleItemView.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsListItem.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsView.h"
#include "ui/skills/AgentSkillWorkflowView.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::skills;
using namespace quorvel::test;

namespace {

QJsonObject fieldJson(const QString& id, const QString& type, const QJsonValue& value = QJsonValue::Undefined,
                      const QString& name = QString())
{
    QJsonObject field{{"id", id}, {"name", name.isNull() ? id : name}, {"type", type}};
    if (!value.isUndefined())
        field.insert("attributes", QJsonObject{{"value", value}});
    return field;
}

QJsonObject moduleJson(qint64 id, const QString& name, const QJsonArray& formFields, const QJsonArray& settingFields = {},
                       const QString& description = QString(), bool hidden = false)
{
    QJsonObject module{{"id", id},
                       {"name", name},
                       {"icon", ""},
                       {"summary", name + QStringLiteral(" summary")},
                       {"status", 1},
                       {"hidden", hidden},
                       {"config",
                        QJsonObject{{"settingFields", settingFields},
                                    {"formFields", formFields},
                                    {"env", QJsonObject{{"MODULE", QString::number(id)}}},
                                    {"libName", "lib"},
                                    {"moduleName", QStringLiteral("m%1").arg(id)}}},
                       {"createdAt", "2026-11-01T00:00:00Z"},
                       {"updatedAt", "2026-12-01T00:00:00Z"}};
    if (!description.isNull())
        module.insert("description", description);
    return module;
}

// Two categories: a search module with a select setting, a digest, a hidden module, and the
// strategy module whose suggestion fills its five fields.
QJsonObject catalogue()
{
    const QJsonObject search = moduleJson(11, "Web Search", {fieldJson("query", "text")},
                                          {fieldJson("max_results", "select", "5,10,20", "Results"),
                                           fieldJson("engine", "text", "duck", "Engine"), fieldJson("secret", "hidden", "x")},
                                          "**Web Search** finds pages.");
    const QJsonObject digest = moduleJson(12, "News Digest", {fieldJson("topics", "multi_select", "crypto,markets")});
    const QJsonObject hidden = moduleJson(13, "Internal Digest", {}, {}, QString(), true);
    const QJsonObject strategy
        = moduleJson(21, "Strategy Agent",
                     {fieldJson("task", "textarea", QJsonValue::Undefined, "Task"), fieldJson("Indicators", "text"),
                      fieldJson("Entry", "text"), fieldJson("Exit", "text"), fieldJson("RiskManagement", "text")});
    return QJsonObject{
        {"categories",
         QJsonArray{QJsonObject{{"id", 1}, {"name", "Information"}, {"modules", QJsonArray{search, digest, hidden}}},
                    QJsonObject{{"id", 2}, {"name", "Trading"}, {"modules", QJsonArray{strategy}}}}}};
}

const QJsonObject kStrategy{
    {"name", "Cross"},          {"description", "Buy the cross."}, {"indicators", QJsonArray{"SMA20", "SMA50"}},
    {"entry", "SMA20 > SMA50"}, {"exit", "SMA20 < SMA50"},         {"riskManagement", "Stop at 3%"}};

AgentModule catalogueModule(qint64 id)
{
    for (const QJsonValue& category : catalogue()["categories"].toArray()) {
        for (const QJsonValue& module : category["modules"].toArray()) {
            if (module["id"].toInteger() == id)
                return decodeJson<AgentModule>(QJsonDocument(module.toObject()).toJson(), KeyStyle::Plain);
        }
    }
    return {};
}

QList<qint64> stepIds(const AgentSkillPtr& skill)
{
    QList<qint64> ids;
    for (const AgentWorkflowModule& step : skill->workflow().modules)
        ids.append(step.moduleTemplate.id);
    return ids;
}

// Delivers a drag over and onto the widget at a point, as the platform does; true when the drop
// was taken.
bool dropAt(QWidget* target, const QPoint& at, QMimeData* data)
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

class SkillEditorTest : public AgentOpsFixture {
protected:
    // An editor screen shown and laid out, with the catalogue loaded.
    std::unique_ptr<AgentSkillView> openEditor(const AgentPtr& agent, const AgentSkillPtr& skill, bool waitForCatalogue = true)
    {
        auto view = std::make_unique<AgentSkillView>(m_state.get(), agent, skill);
        view->resize(1400, 900);
        view->show();
        if (waitForCatalogue) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !view->editorState()->categories().isEmpty(); }, 10000));
        }
        settle();
        return view;
    }

    // Lets layouts take their places.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // The point at the top edge of the step's card row, in the list's coordinates.
    static QPoint aboveRow(AgentSkillWorkflowView* list, qsizetype index)
    {
        AgentSkillWorkflowModuleItemView* row = list->rows().at(index);
        return row->mapTo(list, QPoint(row->width() / 2, 1));
    }
    static QPoint belowLastRow(AgentSkillWorkflowView* list)
    {
        AgentSkillWorkflowModuleItemView* row = list->rows().last();
        return row->mapTo(list, QPoint(row->width() / 2, row->height() - 1));
    }

    static bool dropModules(AgentSkillWorkflowView* list, const QPoint& at, const QList<qint64>& ids)
    {
        QList<AgentModule> modules;
        for (qint64 id : ids)
            modules.append(catalogueModule(id));
        std::unique_ptr<QMimeData> data(modulesMimeData(modules));
        const bool taken = dropAt(list, at, data.get());
        settle();
        return taken;
    }

    template <typename T>
    static T* child(QWidget* parent, const QString& name)
    {
        T* found = parent->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
};

} // namespace

TEST_F(SkillEditorTest, BuildsASkillByDragAndDropAndSavesItForACloudAgent)
{
    signIn();
    reply("GET", "/v1/agent_modules", catalogue());
    reply("GET", "/v1/agent_module_random_strategy", QJsonObject{{"strategy", kStrategy}});
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    auto view = openEditor(agent, skill);
    AgentSkillWorkflowView* list = view->workflow();

    // The palette asked for the agent's domain and shows every visible module, sections open.
    ASSERT_EQ(m_server.requestsTo("/v1/agent_modules").size(), 1);
    EXPECT_TRUE(m_server.requestsTo("/v1/agent_modules")[0].target.contains("domain_id=1"));
    QList<qint64> shown;
    for (AgentModuleItemView* card : view->palette()->cards())
        shown.append(card->module().id);
    EXPECT_EQ(shown, (QList<qint64>{11, 12, 21}));
    EXPECT_FALSE(view->palette()->isLoading());

    // The empty list shows its hint; a drop on it appends in the dropped order.
    ASSERT_TRUE(list->emptyTip()->isVisible());
    EXPECT_EQ(list->emptyTip()->text(), qtTrId("Modules_DragAndDrop_Tip"));
    ASSERT_TRUE(dropModules(list, list->emptyTip()->geometry().center(), {11, 21}));
    EXPECT_EQ(stepIds(skill), (QList<qint64>{11, 21}));
    EXPECT_FALSE(list->emptyTip()->isVisible());

    // Between the first and the second card, then below the last one; the same module twice
    // gives two steps of their own.
    ASSERT_TRUE(dropModules(list, aboveRow(list, 1), {12}));
    EXPECT_EQ(stepIds(skill), (QList<qint64>{11, 12, 21}));
    ASSERT_TRUE(dropModules(list, belowLastRow(list), {12}));
    EXPECT_EQ(stepIds(skill), (QList<qint64>{11, 12, 21, 12}));
    EXPECT_NE(skill->workflow().modules[1].id, skill->workflow().modules[3].id);
    EXPECT_EQ(skill->workflow().modules[1].formData, skill->workflow().modules[3].formData);
    EXPECT_EQ(skill->workflow().modules[1].formData.value("topics"), QStringLiteral("crypto"));

    // Reorder by the handle: the strategy step goes to the top.
    {
        std::unique_ptr<QMimeData> data(stepMimeData(skill->workflow().modules[2].id));
        ASSERT_TRUE(dropAt(list, aboveRow(list, 0), data.get()));
        settle();
    }
    EXPECT_EQ(stepIds(skill), (QList<qint64>{21, 11, 12, 12}));

    // Remove the last digest through its card.
    const QUuid lastDigest = skill->workflow().modules[3].id;
    QTest::mouseClick(child<QToolButton>(list->row(lastDigest), "workflowCard.remove"), Qt::LeftButton);
    settle();
    EXPECT_EQ(stepIds(skill), (QList<qint64>{21, 11, 12}));
    EXPECT_EQ(list->rows().size(), 3);

    // Buttons by template: the strategy card has the suggestion, only the search card settings.
    AgentSkillWorkflowModuleItemView* strategyRow = list->rows()[0];
    AgentSkillWorkflowModuleItemView* searchRow = list->rows()[1];
    EXPECT_TRUE(strategyRow->findChild<QToolButton*>("workflowCard.random"));
    EXPECT_FALSE(strategyRow->findChild<QToolButton*>("workflowCard.settings"));
    EXPECT_FALSE(searchRow->findChild<QToolButton*>("workflowCard.random"));

    // Typing goes into the step's form data, untrimmed; the task field shows its own placeholder.
    QPlainTextEdit* query = searchRow->editor("query");
    ASSERT_TRUE(query);
    QTest::keyClicks(query, QStringLiteral("btc news "));
    EXPECT_EQ(skill->workflow().modules[1].formData.value("query"), QStringLiteral("btc news "));
    EXPECT_EQ(strategyRow->editor("task")->placeholderText(), qtTrId("Module_Task_Placeholder"));
    for (QLabel* title : strategyRow->findChildren<QLabel*>("formTitle"))
        EXPECT_NE(title->text(), QStringLiteral("Task"));

    // The settings sheet writes the search step's setting data; hidden settings get no row.
    QTest::mouseClick(child<QToolButton>(searchRow, "workflowCard.settings"), Qt::LeftButton);
    AgentSkillWorkflowModuleSettingsView* settings = searchRow->settingsView();
    ASSERT_TRUE(settings && settings->isVisible());
    ASSERT_EQ(settings->rows().size(), 2);
    EXPECT_EQ(settings->rows()[0]->select()->selectedOption(), QStringLiteral("5"));
    static_cast<kit::SingleSelectView*>(settings->rows()[0]->select())->choose(QStringLiteral("20"));
    QLineEdit* engine = settings->rows()[1]->textField();
    EXPECT_EQ(engine->placeholderText(), QStringLiteral("engine"));
    engine->selectAll();
    QTest::keyClicks(engine, QStringLiteral("web"));
    QTest::mouseClick(settings->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(searchRow->isSettingsPresented());
    EXPECT_EQ(skill->workflow().modules[1].settingData.value("max_results"), QStringLiteral("20"));
    EXPECT_EQ(skill->workflow().modules[1].settingData.value("engine"), QStringLiteral("web"));
    EXPECT_EQ(skill->workflow().modules[1].settingData.value("secret"), QString());

    // The strategy suggestion fills the five keys of its own step.
    QTest::mouseClick(child<QToolButton>(strategyRow, "workflowCard.random"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !skill->workflow().modules[0].formData.value("task").isEmpty(); }, 10000));
    const StringMap filled = skill->workflow().modules[0].formData;
    EXPECT_EQ(filled.value("task"), QStringLiteral("Buy the cross."));
    EXPECT_EQ(filled.value("Indicators"), QStringLiteral("SMA20,SMA50"));
    EXPECT_EQ(filled.value("RiskManagement"), QStringLiteral("Stop at 3%"));
    EXPECT_EQ(strategyRow->editor("Entry")->toPlainText(), QStringLiteral("SMA20 > SMA50"));
    EXPECT_EQ(skill->workflow().modules[1].formData.value("query"), QStringLiteral("btc news "));

    // Save: the checks come first, then the stand-in receives the whole workflow once.
    auto* save = child<QPushButton>(view->details(), "skillDetail.save");
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_EQ(m_state->toastMessage()->text, qtTrId("Agent_Skill_Name_Placeholder"));
    QTest::keyClicks(child<QLineEdit>(view->details(), "skillDetail.name"), QStringLiteral("Watcher"));
    child<QPlainTextEdit>(view->details(), "skillDetail.description")->setPlainText(QStringLiteral("Watches"));
    const QJsonObject returned{{"id", 900},
                               {"name", "Watcher"},
                               {"description", "Watches"},
                               {"workflow", QJsonObject{{"modules", QJsonArray{}}}}};
    reply("POST", "/v1/agent/7/skill", QJsonObject{{"skill", returned}});
    m_state->setTab(Tab::agentSkill(agent, skill));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->tab() == Tab::console(1); }, 10000));
    const auto posts = m_server.requestsTo("/v1/agent/7/skill");
    ASSERT_EQ(posts.size(), 1);
    const QByteArray body = posts[0].body;
    for (const char* sent : {"Watcher", "btc news ", "Buy the cross.", "\"20\"", "\"web\""})
        EXPECT_TRUE(body.contains(sent)) << sent << " in " << body.constData();
    ASSERT_EQ(agent->skills().size(), 1);
    EXPECT_EQ(agent->skills()[0]->id(), 900);
}

TEST_F(SkillEditorTest, DropsFromOutsideThePaletteAreRefused)
{
    signIn();
    reply("GET", "/v1/agent_modules", catalogue());
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    auto view = openEditor(agent, skill);
    AgentSkillWorkflowView* list = view->workflow();
    const QPoint at = list->rect().center();

    std::unique_ptr<QMimeData> own(modulesMimeData({catalogueModule(11)}));
    const QByteArray ownBytes = own->data(QString::fromLatin1(kModuleMimeType));
    QMimeData genericJson;
    genericJson.setData("application/json", ownBytes);
    QMimeData text;
    text.setText(QString::fromUtf8(ownBytes));
    QMimeData forged; // our type, but another program's token
    QByteArray forgedBytes = ownBytes;
    forgedBytes.replace(forgedBytes.indexOf("\"source\":\"") + 10, 8, "deadbeef");
    forged.setData(QString::fromLatin1(kModuleMimeType), forgedBytes);
    // A step id this list does not hold.
    std::unique_ptr<QMimeData> step(stepMimeData(QUuid::createUuid()));
    for (QMimeData* data : {&genericJson, &text, &forged, step.get()}) {
        EXPECT_FALSE(dropAt(list, at, data)) << data->formats().join(",").toStdString();
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &drop); // even without the enter, a drop is judged on its own
        EXPECT_FALSE(drop.isAccepted());
    }
    EXPECT_TRUE(skill->workflow().modules.isEmpty());

    // A palette drag over a card's text input belongs to the list; a foreign one is left alone.
    ASSERT_TRUE(dropModules(list, at, {11}));
    QWidget* input = list->rows()[0]->editor("query")->viewport();
    std::unique_ptr<QMimeData> again(modulesMimeData({catalogueModule(12)}));
    EXPECT_TRUE(dropAt(input, QPoint(2, 2), again.get())); // below the card's middle
    EXPECT_EQ(stepIds(skill), (QList<qint64>{11, 12}));
    EXPECT_FALSE(dropAt(input, QPoint(2, 2), &forged));
    EXPECT_EQ(stepIds(skill), (QList<qint64>{11, 12}));
}

TEST_F(SkillEditorTest, AStrategyArrivingAfterItsStepWasRemovedIsDropped)
{
    signIn();
    reply("GET", "/v1/agent_modules", catalogue());
    reply("GET", "/v1/agent_module_random_strategy", QJsonObject{{"strategy", kStrategy}});
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    auto view = openEditor(agent, skill);
    AgentSkillWorkflowView* list = view->workflow();
    ASSERT_TRUE(dropModules(list, list->rect().center(), {21, 21}));
    const QUuid first = skill->workflow().modules[0].id;

    // Asked for the first step, which is removed before the answer can arrive: the second step
    // now stands at its index and must not receive it.
    QSignalSpy finished(view->editorState(), &AgentSkillEditorState::randomStrategyFinished);
    QTest::mouseClick(child<QToolButton>(list->row(first), "workflowCard.random"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(list->row(first), "workflowCard.remove"), Qt::LeftButton);
    ASSERT_EQ(skill->workflow().modules.size(), 1);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished[0][0].toUuid(), first);
    EXPECT_FALSE(finished[0][1].toBool());
    EXPECT_TRUE(skill->workflow().modules[0].formData.value("task").isEmpty());
    EXPECT_EQ(skill->workflow().modules.size(), 1);

    // A failed suggestion changes nothing and shows nothing.
    refuse("GET", "/v1/agent_module_random_strategy", 500, "down");
    m_state->setToastMessage(std::nullopt);
    QTest::mouseClick(child<QToolButton>(list->rows()[0], "workflowCard.random"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(finished[1][1].toBool());
    settle();
    EXPECT_FALSE(m_state->toastMessage());
    EXPECT_TRUE(skill->workflow().modules[0].formData.value("task").isEmpty());
}

TEST_F(SkillEditorTest, AStoredSkillShowsItsStepsOnceTheCatalogueArrivesAndSavesIntoTheStore)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(8, AgentHostType::Desktop, m_state->hostId())}).first();
    // As stored: templates carry only the module id; 99 is not in the catalogue.
    AgentWorkflowModule stored = AgentWorkflowModule::fromModule(catalogueModule(11));
    stored.moduleTemplate = AgentModule();
    stored.moduleTemplate.id = 11;
    stored.formData.insert("query", "kept");
    AgentWorkflowModule unknown;
    unknown.moduleTemplate.id = 99;
    unknown.formData.insert("x", "y");
    AgentWorkflow workflow;
    workflow.modules = {unknown, stored};
    const AgentSkillPtr listed = AgentSkill::create(1700000000, "Local", "Kept locally", workflow);
    StorageAgentSkill::saveSkill(listed, 8, m_store);
    agent->setSkills({listed});

    // The catalogue answers only once asked again: until then nothing shows, not even the hint.
    refuse("GET", "/v1/agent_modules", 9, "later");
    const AgentSkillPtr skill = listed->copy();
    auto view = openEditor(agent, skill, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 10000));
    EXPECT_TRUE(m_state->toastMessage()->isError);
    EXPECT_TRUE(view->palette()->isLoading());
    AgentSkillWorkflowView* list = view->workflow();
    ASSERT_EQ(list->rows().size(), 2);
    EXPECT_TRUE(list->rows()[0]->isHidden());
    EXPECT_TRUE(list->rows()[1]->isHidden());
    EXPECT_FALSE(list->emptyTip()->isVisible());

    reply("GET", "/v1/agent_modules", catalogue());
    view->palette()->loadCategories();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->editorState()->categories().isEmpty(); }, 10000));
    settle();
    EXPECT_TRUE(list->rows()[0]->isHidden()); // still unknown, still in place
    ASSERT_FALSE(list->rows()[1]->isHidden());
    EXPECT_EQ(skill->workflow().modules[1].moduleTemplate.name, QStringLiteral("Web Search"));
    EXPECT_EQ(skill->workflow().modules[1].env.value("MODULE"), QStringLiteral("11"));
    EXPECT_EQ(list->rows()[1]->editor("query")->toPlainText(), QStringLiteral("kept"));

    // A drop below the shown card counts the hidden step before it.
    ASSERT_TRUE(dropModules(list, aboveRow(list, 1), {12}));
    EXPECT_EQ(stepIds(skill), (QList<qint64>{99, 12, 11}));

    // Unsaved edits never reach the listed skill.
    QTest::keyClicks(list->rows()[2]->editor("query"), QStringLiteral("!"));
    EXPECT_EQ(listed->workflow().modules.size(), 2);

    view->details()->saveSkill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->tab() == Tab::console(1); }, 10000));
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/8/skill/1700000000").isEmpty());
    const AgentSkillList rows = StorageAgentSkill::fetchSkills(8, m_store);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->id(), 1700000000);
    EXPECT_EQ(stepIds(rows[0]), (QList<qint64>{99, 12, 11}));
    EXPECT_EQ(rows[0]->workflow().modules[2].formData.value("query"), QStringLiteral("kept!"));
    // The agent's SKILL.md is written from the stored skill.
    EXPECT_TRUE(rows[0]->skillMarkdown().contains("query=kept!")) << rows[0]->skillMarkdown().toStdString();
    ASSERT_EQ(agent->skills().size(), 1);
    EXPECT_EQ(stepIds(agent->skills()[0]), (QList<qint64>{99, 12, 11}));
}

TEST_F(SkillEditorTest, TipsFollowTheFocusedCardAndStayWhileThePointerIsOnThem)
{
    signIn();
    reply("GET", "/v1/agent_modules", catalogue());
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    auto view = openEditor(agent, skill);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    AgentSkillWorkflowView* list = view->workflow();
    ASSERT_TRUE(dropModules(list, list->rect().center(), {11, 12}));
    AgentSkillEditorState* state = view->editorState();
    AgentSkillWorkflowModuleItemView* search = list->rows()[0];

    // Focus opens the panel to the right of the card, top level with it, as tall as it.
    search->editor("query")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tips() != nullptr; }, 5000));
    EXPECT_TRUE(state->onEidtModuleFocused());
    const QRect card = search->cardFrameInWindow();
    EXPECT_EQ(view->tips()->geometry(), QRect(card.right() + 1 + 6, card.top(), AgentSkillView::kTipWidth, card.height()));
    EXPECT_EQ(view->tips()->markdown()->markdown(), QStringLiteral("**Web Search** finds pages."));
    EXPECT_EQ(AgentSkillModuleItemTip::placement(QRect(400, 130, 300, 120), QRect(0, 50, 1400, 800), 280),
              QRect(706, 80, 280, 120));
    // The panel is yellow all over, the content and the strip below it alike, inside an edge that
    // stands out from the yellow and from what the panel covers.
    {
        const QImage drawn = view->tips()->grab().toImage();
        const QColor yellow = kit::Colors::color(ColorResource::aYellowBackground);
        const QRect content = view->tips()->content()->geometry();
        EXPECT_EQ(drawn.pixelColor(4, 4), yellow);
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 4), yellow);
        EXPECT_GT(drawn.height() - 4, content.bottom());
        const QColor edge = drawn.pixelColor(0, drawn.height() / 2);
        EXPECT_LT(qGray(edge.rgb()), qGray(yellow.rgb()) - 40);
        EXPECT_LT(qGray(edge.rgb()), qGray(kit::Colors::color(ColorResource::aBackground).rgb()) - 40);
    }

    // Picking in a dropdown does not move the panel; the pointer on the panel keeps it open
    // after the input loses focus, and leaving closes it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(view->tips()->content(), &enter);
    EXPECT_TRUE(state->onEidtModuleTipsHover());
    view->details()->findChild<QLineEdit*>("skillDetail.name")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->onEidtModuleFocused(); }, 5000));
    EXPECT_TRUE(view->tips());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->tips()->content(), &leave);
    EXPECT_FALSE(state->onEidtModule());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tips() == nullptr; }, 5000));

    // Removing the focused card closes the panel and removes exactly its step.
    list->rows()[1]->editor("topics"); // a dropdown, no text input
    search->editor("query")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tips() != nullptr; }, 5000));
    const QUuid digest = skill->workflow().modules[1].id;
    QTest::mouseClick(search->findChild<QToolButton*>("workflowCard.remove"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(state->onEidtModule());
    ASSERT_EQ(skill->workflow().modules.size(), 1);
    EXPECT_EQ(skill->workflow().modules[0].id, digest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tips() == nullptr; }, 5000));
}

TEST_F(SkillEditorTest, OddCatalogueEntriesDoNotBreakTheEditor)
{
    signIn();
    QString huge = QStringLiteral("# Notes\n\n");
    for (int i = 0; i < 2000; ++i)
        huge += QStringLiteral("- item %1 with *some* words and `code` in it\n").arg(i);
    huge += QStringLiteral("\n```\nunclosed fence");
    const QJsonObject odd = moduleJson(
        31, "Odd",
        {fieldJson("colour", "colour-picker", "red"), fieldJson("lead", "select", ",a"),
         fieldJson("spaced", "multi_select", "a , b"), fieldJson("number", "text", 42),
         fieldJson("TASK", "text", QJsonValue::Undefined, "Shown?"), fieldJson("", "text", QJsonValue::Undefined, "")},
        {fieldJson("none", "select"), fieldJson("odd", "textarea", QJsonValue(QJsonObject{}))}, huge);
    QJsonObject bare = moduleJson(32, "", {}); // no name: never shown as a card in the workflow
    reply("GET", "/v1/agent_modules",
          QJsonObject{{"categories",
                       QJsonArray{QJsonObject{{"id", 3}, {"name", "Odd"}, {"modules", QJsonArray{odd, bare}}},
                                  QJsonObject{{"id", 4}, {"name", "Empty"}, {"modules", QJsonArray{}}}}}});
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const AgentSkillPtr skill = AgentSkill::create();
    auto view = openEditor(agent, skill);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    // A category without modules has no section.
    EXPECT_FALSE(view->palette()->findChild<QPushButton*>("modulePalette.section.4"));

    AgentSkillWorkflowView* list = view->workflow();
    const QList<AgentModule> modules = view->editorState()->categories()[0].modules;
    std::unique_ptr<QMimeData> data(modulesMimeData(modules));
    ASSERT_TRUE(dropAt(list, list->rect().center(), data.get()));
    settle();
    ASSERT_EQ(skill->workflow().modules.size(), 2);
    const StringMap values = skill->workflow().modules[0].formData;
    EXPECT_EQ(values.value("colour"), QStringLiteral("red")); // an unknown kind reads as text
    EXPECT_EQ(values.value("lead"), QString());
    EXPECT_EQ(values.value("spaced"), QStringLiteral("a"));
    EXPECT_EQ(values.value("number"), QString());
    EXPECT_TRUE(list->rows()[1]->isHidden());

    AgentSkillWorkflowModuleItemView* row = list->rows()[0];
    ASSERT_TRUE(row->editor("colour"));
    auto* spaced = row->findChild<kit::SelectFieldBase*>("formField.spaced");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->options(), (QStringList{"a", "b"}));
    EXPECT_EQ(row->findChild<kit::SelectFieldBase*>("formField.lead")->options(), (QStringList{"", "a"}));
    EXPECT_EQ(row->editor("TASK")->placeholderText(), qtTrId("Module_Task_Placeholder"));
    for (QLabel* title : row->findChildren<QLabel*>("formTitle"))
        EXPECT_NE(title->text(), QStringLiteral("Shown?"));

    // Settings of such fields: a missing value offers one empty option; a text-area setting is
    // edited over several lines, and a stored line break comes back as one.
    row->setSettingsPresented(true);
    ASSERT_TRUE(row->settingsView());
    ASSERT_EQ(row->settingsView()->rows().size(), 2);
    EXPECT_EQ(row->settingsView()->rows()[0]->select()->options(), QStringList{QString()});
    EXPECT_FALSE(row->settingsView()->rows()[1]->textField());
    QPlainTextEdit* area = row->settingsView()->rows()[1]->textArea();
    ASSERT_TRUE(area);
    QTest::keyClicks(area, QStringLiteral("line1"));
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, QStringLiteral("line2"));
    EXPECT_EQ(skill->workflow().modules[0].settingData.value("odd"), QStringLiteral("line1\nline2"));
    row->setSettingsPresented(false);
    row->setSettingsPresented(true);
    area = row->settingsView()->rows()[1]->textArea();
    EXPECT_EQ(area->toPlainText(), QStringLiteral("line1\nline2"));
    EXPECT_EQ(area->document()->blockCount(), 2);
    row->setSettingsPresented(false);

    // The huge description with an unclosed fence renders in the tips panel.
    row->editor("colour")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tips() != nullptr; }, 5000));
    EXPECT_EQ(view->tips()->markdown()->markdown().size(), huge.size());
    EXPECT_EQ(view->tips()->height(), row->card()->height());
}

TEST_F(SkillEditorTest, PaletteSearchWaitsForAPauseAndFindsHiddenModulesToo)
{
    signIn();
    reply("GET", "/v1/agent_modules", catalogue());
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    auto view = openEditor(agent, AgentSkill::create());
    AgentModuleCategoriesView* palette = view->palette();
    auto ids = [&] {
        QList<qint64> out;
        for (AgentModuleItemView* card : palette->cards())
            out.append(card->module().id);
        return out;
    };

    // Closing a section hides its cards; the sections come back as they were after a search.
    palette->toggleExpanded(1);
    EXPECT_EQ(ids(), (QList<qint64>{21}));

    // Typing switches to the results at once, but they come only after the pause.
    QSignalSpy searched(palette, &AgentModuleCategoriesView::searched);
    QTest::keyClicks(palette->searchField(), QStringLiteral("DIGEST"));
    EXPECT_TRUE(ids().isEmpty());
    ASSERT_TRUE(searched.wait(5000));
    EXPECT_EQ(searched.size(), 1); // one search for the whole word
    EXPECT_EQ(ids(), (QList<qint64>{12, 13})); // the hidden module is found by search
    // The same text again runs no new search.
    palette->searchField()->setText(QStringLiteral("DIGES"));
    palette->searchField()->setText(QStringLiteral("DIGEST"));
    EXPECT_FALSE(searched.wait(600));
    // A summary match, and a leading space that counts.
    palette->searchField()->setText(QStringLiteral("web search summary"));
    ASSERT_TRUE(searched.wait(5000));
    EXPECT_EQ(ids(), (QList<qint64>{11}));
    palette->searchField()->setText(QStringLiteral(" web"));
    ASSERT_TRUE(searched.wait(5000));
    EXPECT_TRUE(ids().isEmpty());

    // The clear button empties the field and brings the sections back at once.
    QTest::mouseClick(child<QToolButton>(palette, "modulePalette.clearSearch"), Qt::LeftButton);
    EXPECT_TRUE(palette->searchField()->text().isEmpty());
    EXPECT_EQ(ids(), (QList<qint64>{21}));
    // A new fetch opens every section again.
    palette->loadCategories();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ids().size() == 3; }, 10000));
}
