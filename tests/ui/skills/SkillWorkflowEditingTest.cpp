// The workflow edits of the skill editor: initial field values, drops at a position, moves,
// removal by id, template refresh from the catalogue and the palette's drag payload.
#include "ui/skills/ModuleStatusBadge.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include "model/JsonValue.h"
#include "ui/kit/Translations.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTranslator>

using namespace quorvel;
using namespace quorvel::skills;
using Type = AgentModuleConfig::FieldType;

namespace {

// Exercises the skill editor's workflow edits as plain functions on lists of steps and on drag
// payloads, without building a widget. The small builders make form fields and modules with
// predictable contents, and the cases compare the order of template ids, the copied data, or what
// comes back out of a payload. Steps are told apart by their own UUID, while the module behind a
// step is known by its numeric id, so one module can appear twice. The last two cases cover the
// badge's status keys and scan the editor's sources for texts that lack a translation.
AgentModuleConfig::FormField field(const QString& id, Type type, std::optional<JsonValue> value)
{
    AgentModuleConfig::FormField f;
    f.id = id;
    f.type = type;
    // Without a value the attributes stay unset, so a case can test a field with no "value" entry
    // at all.
    if (value)
        f.attributes = JsonObject{{QStringLiteral("value"), *value}};
    return f;
}

// The environment value carries the id, so module(1) holds K=v1 and a copied or refreshed
// environment can be traced to its module.
AgentModule module(qint64 id, const QString& name = QStringLiteral("M"))
{
    AgentModule m;
    m.id = id;
    m.name = name;
    m.config.env.insert(QStringLiteral("K"), QStringLiteral("v%1").arg(id));
    return m;
}

// Lists template ids rather than step ids: step ids differ on each creation, while these let the
// expected order be written out as literals.
QList<qint64> ids(const QList<AgentWorkflowModule>& list)
{
    QList<qint64> out;
    for (const auto& step : list)
        out.append(step.moduleTemplate.id);
    return out;
}

} // namespace

TEST(SkillWorkflowEditing, InitialFieldValues)
{
    // Only strings count as initial values: text takes them whole, selects take the part before
    // the first comma, trimmed. So " a , b" gives "a", and ",a" gives an empty string rather than
    // skipping ahead to "a".
    const struct {
        const char* name;
        Type type;
        std::optional<JsonValue> value;
        const char* initial;
    } cases[] = {
        {"text string", Type::Text, JsonValue(QStringLiteral("BTC")), "BTC"},
        {"text number", Type::Text, JsonValue(42), ""},
        {"text without attributes", Type::Text, std::nullopt, ""},
        {"textarea bool", Type::Textarea, JsonValue(true), ""},
        {"select trims", Type::Select, JsonValue(QStringLiteral(" a , b")), "a"},
        {"multi first only", Type::MultiSelect, JsonValue(QStringLiteral("x,y")), "x"},
        {"select leading comma", Type::Select, JsonValue(QStringLiteral(",a")), ""},
        {"select not text", Type::Select, JsonValue(7), ""},
        {"hidden ignores value", Type::Hidden, JsonValue(QStringLiteral("z")), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialFieldValue(field(QStringLiteral("f"), c.type, c.value)), QString::fromUtf8(c.initial));
    }

    // A later field with the same id wins; settings are filled the same way; env is copied.
    AgentModule m = module(1);
    // Both fields share the id "a", so they compete for one entry in the step's form data.
    m.config.formFields = {field(QStringLiteral("a"), Type::Text, JsonValue(QStringLiteral("first"))),
                           field(QStringLiteral("a"), Type::Text, JsonValue(QStringLiteral("second")))};
    AgentModuleConfig::SettingField s;
    s.id = QStringLiteral("s");
    s.type = Type::Select;
    s.attributes = JsonObject{{QStringLiteral("value"), JsonValue(QStringLiteral("p,q"))}};
    m.config.settingFields = {s};
    const AgentWorkflowModule a = newWorkflowModule(m);
    const AgentWorkflowModule b = newWorkflowModule(m);
    EXPECT_EQ(a.formData.value(QStringLiteral("a")), QStringLiteral("second"));
    EXPECT_EQ(a.settingData.value(QStringLiteral("s")), QStringLiteral("p"));
    EXPECT_EQ(a.env.value(QStringLiteral("K")), QStringLiteral("v1"));
    // The same module twice: two steps, different ids, equal data.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.formData, b.formData);
}

TEST(SkillWorkflowEditing, InsertMoveRemove)
{
    QList<AgentWorkflowModule> list;
    insertModules(list, {module(1), module(2)}, 0); // a drop on the empty list
    EXPECT_EQ(ids(list), (QList<qint64>{1, 2}));
    insertModules(list, {module(3)}, 1); // between the first and the second card
    EXPECT_EQ(ids(list), (QList<qint64>{1, 3, 2}));
    insertModules(list, {module(4), module(5)}, list.size()); // below the last card
    EXPECT_EQ(ids(list), (QList<qint64>{1, 3, 2, 4, 5}));
    insertModules(list, {module(6)}, 99); // never beyond the end
    EXPECT_EQ(ids(list).last(), 6);

    // The destination is a gap in the list as it stood before the move, so sources above it shift
    // it. From 1,3,2,4,5,6, moving index 0 to gap 2 takes out 1 and puts it before 2, giving
    // 3,1,2,4,5,6. Several sources land together in their list order, and moving index 5 to gap 6
    // leaves the order as it was.
    const struct {
        QSet<qsizetype> sources;
        qsizetype destination;
        QList<qint64> result;
    } moves[] = {
        {{0}, 2, {3, 1, 2, 4, 5, 6}},    {{4}, 0, {5, 1, 3, 2, 4, 6}}, {{0, 2}, 6, {3, 4, 5, 6, 1, 2}},
        {{1, 3}, 1, {1, 3, 4, 2, 5, 6}}, {{5}, 6, {1, 3, 2, 4, 5, 6}},
    };
    for (const auto& m : moves) {
        // Each case works on its own copy, so the expected orders all start from 1,3,2,4,5,6.
        QList<AgentWorkflowModule> copy = list;
        moveModules(copy, m.sources, m.destination);
        EXPECT_EQ(ids(copy), m.result) << "to " << m.destination;
    }

    // The second step holds module 3, so that id is the one absent afterwards. The UUID is copied
    // out before the list changes.
    const QUuid second = list[1].id;
    removeModule(list, second);
    EXPECT_EQ(ids(list), (QList<qint64>{1, 2, 4, 5, 6}));
    removeModule(list, QUuid::createUuid()); // an unknown id changes nothing
    EXPECT_EQ(list.size(), 5);
}

TEST(SkillWorkflowEditing, RefreshTakesTemplatesAndEnvironmentButKeepsValues)
{
    // A stored step: the template carries only the module id and no name (hidden until refreshed).
    AgentWorkflowModule stored;
    stored.moduleTemplate.id = 7;
    stored.formData.insert(QStringLiteral("task"), QStringLiteral("kept"));
    stored.env.insert(QStringLiteral("OLD"), QStringLiteral("x"));
    AgentWorkflowModule unknown;
    unknown.moduleTemplate.id = 99;
    QList<AgentWorkflowModule> list{stored, unknown};

    AgentModuleCategory category;
    category.id = 1;
    AgentModule catalogued = module(7, QStringLiteral("Strategy Agent"));
    catalogued.hidden = true; // hidden in the palette, still a template
    // Module 3 belongs to no step; the size check at the end shows that a refresh does not add
    // steps for it.
    category.modules = {module(3), catalogued};
    refreshTemplates(list, {category});
    EXPECT_EQ(list[0].moduleTemplate.name, QStringLiteral("Strategy Agent"));
    // The environment is replaced, not merged: OLD is gone and only K=v7 remains, while the user's
    // form data and the step's id survive.
    EXPECT_EQ(list[0].env, catalogued.config.env);
    EXPECT_EQ(list[0].formData.value(QStringLiteral("task")), QStringLiteral("kept"));
    EXPECT_EQ(list[0].id, stored.id);
    EXPECT_TRUE(list[1].moduleTemplate.name.isEmpty()); // not in the catalogue: unchanged, kept
    EXPECT_EQ(list.size(), 2);
}

TEST(SkillWorkflowEditing, DragPayloadOnlyFromThePalette)
{
    AgentModule m = module(5, QStringLiteral("Fetcher"));
    m.config.formFields = {field(QStringLiteral("url"), Type::Text, JsonValue(QStringLiteral("https://a")))};
    // The test owns the returned object, since no drag takes it over here.
    std::unique_ptr<QMimeData> data(modulesMimeData({m, module(6)}));
    const QList<AgentModule> back = modulesFromMimeData(data.get());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0], m);
    EXPECT_EQ(back[0].name, QStringLiteral("Fetcher"));
    EXPECT_EQ(back[0].config.formFields.size(), 1);

    // Another program's JSON under the generic type is not a palette drop, nor is a payload of our
    // own type that lacks this process's token.
    const QByteArray own = data->data(QString::fromLatin1(kModuleMimeType));
    QMimeData foreign;
    foreign.setData(QStringLiteral("application/json"), own);
    EXPECT_FALSE(isPaletteDrag(&foreign));
    EXPECT_TRUE(modulesFromMimeData(&foreign).isEmpty());
    QByteArray forged = own;
    // The searched text is 10 characters long, so the offset lands on the first character of the
    // token. Overwriting four characters in place keeps the JSON well formed, and only the token
    // differs.
    forged.replace(forged.indexOf("\"source\":\"") + 10, 4, "0000");
    // Besides the altered token, these are a bare array of modules and an object with modules but
    // no source.
    for (const QByteArray& bytes :
         {forged, QByteArray("[") + m.toJson().toJson() + "]", QByteArray("{\"modules\":[") + m.toJson().toJson() + "]}"}) {
        QMimeData outside;
        outside.setData(QString::fromLatin1(kModuleMimeType), bytes);
        EXPECT_FALSE(isPaletteDrag(&outside)) << bytes.constData();
        EXPECT_TRUE(modulesFromMimeData(&outside).isEmpty());
    }
    // Items that do not decode are left out; malformed payloads give nothing.
    QByteArray mixedBytes = own;
    // The token stays intact, so the payload is still accepted. An object with nothing but an id
    // and a bare number are put before the two real modules, and just those two come back.
    mixedBytes.replace("\"modules\":[", "\"modules\":[{\"id\": 1}, 7, ");
    QMimeData mixed;
    mixed.setData(QString::fromLatin1(kModuleMimeType), mixedBytes);
    EXPECT_EQ(modulesFromMimeData(&mixed).size(), 2);
    for (const char* bytes : {"", "{}", "[", "null", "[1, \"x\"]"}) {
        QMimeData bad;
        bad.setData(QString::fromLatin1(kModuleMimeType), QByteArray(bytes));
        EXPECT_TRUE(modulesFromMimeData(&bad).isEmpty()) << bytes;
    }

    // A step dragged by its handle: only this process's payload names a step.
    const QUuid step = QUuid::createUuid();
    std::unique_ptr<QMimeData> stepData(stepMimeData(step));
    EXPECT_EQ(stepFromMimeData(stepData.get()), step);
    // The two kinds of drag must stay distinct, or a step moved by its handle would be taken for
    // new modules from the palette.
    EXPECT_FALSE(isPaletteDrag(stepData.get()));
    // The step id is a real one, but the source is not this process's token; a null UUID is the
    // answer for no step.
    QMimeData stepForged;
    stepForged.setData(QString::fromLatin1(kStepMimeType),
                       QByteArray("{\"source\":\"x\",\"step\":\"") + step.toByteArray(QUuid::WithoutBraces) + "\"}");
    EXPECT_TRUE(stepFromMimeData(&stepForged).isNull());
}

TEST(SkillWorkflowEditing, StatusKeys)
{
    EXPECT_STREQ(ModuleStatusBadge::statusKey(1), "Active");
    EXPECT_STREQ(ModuleStatusBadge::statusKey(2), "Pause");
    // Takes the neighbours of the two known values, a negative number and a large one, so the
    // fallback holds on both sides.
    for (const std::int64_t other : {0, 3, -1, 100})
        EXPECT_STREQ(ModuleStatusBadge::statusKey(other), "Draft");
}

TEST(SkillWorkflowEditing, EveryEditorTextIsTranslatedInAllTenLocales)
{
    const QString sources = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/src/ui/skills");
    QSet<QString> keys;
    // Finds only ids written as a literal first argument, also when it stands on the next line.
    // The backslash before the last quote is needed: a parenthesis directly followed by a quote
    // would end the raw string early.
    const QRegularExpression call(QStringLiteral(R"(qtTrId\(\s*"([A-Za-z0-9_]+)\")"));
    // Without the subdirectories flag the iterator reads just this one folder.
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const auto& match : call.globalMatch(QString::fromUtf8(file.readAll())))
            keys.insert(match.captured(1));
    }
    // Guards against an empty pass: with a wrong or unset source directory no keys are found, and
    // the loops below would check nothing.
    ASSERT_GT(keys.size(), 10);
    ASSERT_EQ(kit::Translations::locales().size(), 10);
    for (const QString& locale : kit::Translations::locales()) {
        QTranslator catalog;
        ASSERT_TRUE(catalog.load(kit::Translations::catalogPath(locale))) << locale.toStdString();
        // The context is null because id-based translations have none. EXPECT lets the loop go on,
        // so one run reports each missing pair of locale and key.
        for (const QString& key : keys) // a key without an entry translates to nothing
            EXPECT_FALSE(catalog.translate(nullptr, key.toUtf8().constData()).isEmpty())
                << locale.toStdString() << ": " << key.toStdString();
    }
}
