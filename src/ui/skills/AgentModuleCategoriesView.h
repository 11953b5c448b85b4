#pragma once
// The skill editor's left pane: the module catalogue of the agent's domain, fetched each time the
// pane is made, in sections by category that open and close, with a search field above them.
// Search results follow the typing after a 0.3 s pause, and only for a text other than the last
// one searched. Every card is a drag source of its module.

#include "model/Agent.h"
#include "model/AgentModuleCategory.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class Spinner;
class SymbolView;
} // namespace quorvel::kit

namespace quorvel::skills {

class AgentModuleItemView;
class AgentSkillEditorState;

class AgentModuleCategoriesView : public QWidget {
    Q_OBJECT
public:
    AgentModuleCategoriesView(AppState* state, AgentPtr agent, AgentSkillEditorState* editor, QWidget* parent = nullptr);

    // Fetches the catalogue for the agent's domain; on success it becomes the editor's catalogue
    // with every section open; a failure goes to the error toast and keeps what was shown.
    void loadCategories();
    // Computes the search result for a text (every module, hidden ones too, whose name or else
    // summary contains it, ignoring case; all modules for the empty text).
    void searchModules(const QString& text);
    // The categories with at least one visible module, in catalogue order.
    QList<AgentModuleCategory> visibleCategories() const;
    // Opens or closes a section.
    void toggleExpanded(qint64 categoryId);

    const QList<qint64>& isExpandeds() const { return m_isExpandeds; }
    const QList<AgentModule>& searchAgentModules() const { return m_searchAgentModules; }
    QLineEdit* searchField() const { return m_search; }
    // The cards shown now, in order.
    QList<AgentModuleItemView*> cards() const;
    // Whether the progress indicator covers the pane (no catalogue yet).
    bool isLoading() const;

signals:
    // A search ran (its result is in searchAgentModules).
    void searched();
    // A fetch finished, successfully or not.
    void loadFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildList();
    void onSearchTextChanged(const QString& text);
    void deliverSearch();
    void refreshSearchDecorations();

    QPointer<AppState> m_state;
    AgentPtr m_agent;
    QPointer<AgentSkillEditorState> m_editor;
    QList<qint64> m_isExpandeds;
    QList<AgentModule> m_searchAgentModules;
    std::optional<QString> m_lastDelivered;
    QTimer m_debounce;
    QLineEdit* m_search;
    kit::SymbolView* m_magnifier;
    QWidget* m_clear;
    QScrollArea* m_scroll;
    QWidget* m_listHost = nullptr;
    kit::Spinner* m_spinner;
};

} // namespace quorvel::skills
