#pragma once
// The sheet that creates an agent: a grid of the backend's domains (choosing one presets the model
// and the think-deep level from its defaults), the shared settings fields and "Create". Create
// stays disabled until a domain and a model are chosen, the level is a positive whole number and
// the introduction is not blank; while the request runs a spinner replaces the button.

#include "model/Domain.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPointer>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace quorvel {

class AppState;
class AgentSettingsFields;

namespace kit {
class Spinner;
}

class CreateAgentView : public QDialog {
    Q_OBJECT
public:
    explicit CreateAgentView(AppState* state, QWidget* parent = nullptr);

    // The chosen domain (none before the domains arrived).
    const std::optional<Domain>& selectedDomain() const { return m_domain; }
    // Selects a domain and takes its default level and model (the first model when its default
    // is empty); with none, the first listed domain.
    void selectDomain(std::optional<Domain> domain);
    AgentSettingsFields* fields() const { return m_fields; }
    bool isCreating() const { return m_creating; }
    // Whether Create may be pressed.
    bool canCreate() const;
    // Sends the creation (the Create button).
    void create();
    // Whether the domain's own picture (rather than the placeholder) has arrived.
    bool hasDomainImage(qint64 domainId) const { return m_domainImages.contains(domainId); }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyTexts();
    void rebuildDomains();
    void updateCells();
    void layoutDomains();
    void updateFooter();

    AppState* m_state;
    std::optional<Domain> m_domain;
    bool m_creating = false;
    QLabel* m_title;
    QLabel* m_domainTitle;
    QLabel* m_domainDescription;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QList<QToolButton*> m_cells;
    AgentSettingsFields* m_fields;
    QPushButton* m_createButton;
    kit::Spinner* m_spinner;
    int m_columns = 0;
    // The domains' pictures that have arrived, by domain id.
    QHash<qint64, QImage> m_domainImages;
};

} // namespace quorvel
