// What is dropped on a skill's workflow: the palette's module payload and the workflow's own step
// payload, as any program may offer them under the editor's drag types.
//
// The input is the payload's bytes, offered under both drag types; every "$SOURCE" in it is
// replaced by this process's drag token first, so that the fuzzer reaches past the check of the
// payload's origin. Properties: a payload without the token gives nothing; the modules a payload
// gives make a payload that gives the same modules again, and drop as one new step each; a step id
// read from a payload comes back from the step's own payload.

#include "FuzzSupport.h"

#include "model/JsonValue.h"
#include "ui/skills/SkillWorkflowEditing.h"

#include <QMimeData>

#include <memory>

using namespace quorvel;

namespace {

QString dragToken()
{
    const std::unique_ptr<QMimeData> own(skills::stepMimeData(QUuid::createUuid()));
    return JsonValue::parse(own->data(QString::fromLatin1(skills::kStepMimeType))).object().find(u"source")->toString();
}

QByteArray json(const QList<AgentModule>& modules)
{
    QByteArray text;
    for (const AgentModule& module : modules)
        text += module.toJson().toJson() + '\n';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QByteArray token = dragToken().toUtf8();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool marked = input.contains("$SOURCE");
    QByteArray payload = input;
    payload.replace("$SOURCE", token);

    QMimeData offered;
    offered.setData(QString::fromLatin1(skills::kModuleMimeType), payload);
    offered.setData(QString::fromLatin1(skills::kStepMimeType), payload);

    const bool palette = skills::isPaletteDrag(&offered);
    const QList<AgentModule> modules = skills::modulesFromMimeData(&offered);
    const QUuid step = skills::stepFromMimeData(&offered);
    if (!marked) {
        FUZZ_CHECK(!palette && modules.isEmpty() && step.isNull(), "a payload of another program was taken");
        return 0;
    }
    FUZZ_CHECK(palette || modules.isEmpty(), "modules were read from a payload that is no palette drag");

    if (!modules.isEmpty()) {
        const std::unique_ptr<QMimeData> again(skills::modulesMimeData(modules));
        FUZZ_CHECK(skills::isPaletteDrag(again.get()), "the palette's own payload is no palette drag");
        FUZZ_CHECK(json(skills::modulesFromMimeData(again.get())) == json(modules),
                   "the modules of a payload do not come back from their own payload");
    }
    // The drop: one new step per module, in a block at the position.
    QList<AgentWorkflowModule> workflow{AgentWorkflowModule(), AgentWorkflowModule()};
    skills::insertModules(workflow, modules, 1);
    FUZZ_CHECK(workflow.size() == 2 + modules.size(), "a drop did not make one step per module");
    for (qsizetype i = 0; i < modules.size(); ++i)
        FUZZ_CHECK(workflow[1 + i].moduleTemplate.id == modules[i].id, "a dropped step is not its module's");

    if (!step.isNull()) {
        const std::unique_ptr<QMimeData> own(skills::stepMimeData(step));
        FUZZ_CHECK(skills::stepFromMimeData(own.get()) == step, "a step's own payload gives another step");
    }
    return 0;
}
