#pragma once
// What the panes of one skill editor share: the module catalogue the palette fetched, and which
// workflow step is being edited, where its card and the screen are, and whether the pointer rests
// on the tips panel. Made afresh with each editor screen.

#include "model/AgentModuleCategory.h"
#include "model/AgentWorkflowModule.h"
#include "model/Observable.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <optional>

namespace quorvel::skills {

using OptionalWorkflowModule = std::optional<AgentWorkflowModule>;
using ModuleCategoryList = QList<AgentModuleCategory>;

class AgentSkillEditorState : public QObject {
    Q_OBJECT
    // The step whose form input has focus (or whose tips the pointer holds open).
    QV_PROPERTY(quorvel::skills::OptionalWorkflowModule, onEidtModule, setOnEidtModule)
    // The screen's frame in window coordinates.
    QV_PROPERTY(QRect, onEidtModuleOffset, setOnEidtModuleOffset)
    // The edited card's frame in window coordinates.
    QV_PROPERTY(QRect, onEidtModuleFrame, setOnEidtModuleFrame)
    // The pointer is inside the tips panel's content.
    QV_PROPERTY(bool, onEidtModuleTipsHover, setOnEidtModuleTipsHover)
    // A card's form input has focus.
    QV_PROPERTY(bool, onEidtModuleFocused, setOnEidtModuleFocused)

public:
    explicit AgentSkillEditorState(QObject* parent = nullptr) : QObject(parent) {}

    // The catalogue; filled by the palette. Every write notifies: categories compare by id
    // alone, and a new fetch may bring new templates under the same ids.
    const ModuleCategoryList& categories() const { return m_categories; }
    void setCategories(const ModuleCategoryList& categories)
    {
        m_categories = categories;
        Q_EMIT categoriesChanged();
    }
    Q_SIGNAL void categoriesChanged();
    // A strategy suggestion for the step came back: applied, or dropped because the step is gone
    // or the request failed.
    Q_SIGNAL void randomStrategyFinished(const QUuid& stepId, bool applied);

private:
    ModuleCategoryList m_categories;
};

} // namespace quorvel::skills
