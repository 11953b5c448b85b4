/*
 * Builds the sheet that edits an existing agent and sends the changes to the backend. The
 * constructor lays out the widgets, gives the fields their model list and then copies the agent's
 * values into them. From then on each edit arrives through the fields' changed signal and decides
 * whether Save can be pressed. Saving is asynchronous: one flag blocks a second request, success
 * closes the sheet, and failure shows the error and leaves the sheet open with its edits.
 */
#include "ui/agents/ConfigAgentView.h"

#include "state/AppState.h"
#include "ui/agents/AgentSettingsFields.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/SheetHeight.h"
#include "ui/kit/SheetKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

namespace {

constexpr int kIdealHeight = 600;

} // namespace

ConfigAgentView::ConfigAgentView(AppState* state, AgentPtr agent, QWidget* parent)
    : QDialog(parent), m_state(state), m_agent(std::move(agent))
{
    // The style sheet below selects by this object name, so the two must stay the same for the
    // background to apply.
    setObjectName(QStringLiteral("configAgent"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(720);
    resize(720, kIdealHeight);
    st::bindStyle(this, [] {
        return QStringLiteral("QDialog#configAgent { background: %1; }").arg(st::css(ColorResource::aSecondaryBackground));
    });

    auto* root = new QVBoxLayout(this);
    // The top and bottom margins are 0 because the header and footer rows bring their own 24.
    root->setContentsMargins(24, 0, 24, 0);
    root->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 24, 0, 12);
    m_title = st::label(kit::Fonts::semibold24(), ColorResource::aPrimary, this, QStringLiteral("configAgent.title"));
    header->addWidget(m_title, 1);
    QToolButton* close = st::symbolButton(QStringLiteral("xmark"), ColorResource::aSecondary, 16, 12,
                                          QStringLiteral("configAgent.closeButton"), this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);

    auto* scroll = st::scrollArea(this);
    auto* content = new QWidget(scroll);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    m_fields = new AgentSettingsFields(QStringLiteral("configAgent"), 168, content);
    form->addWidget(m_fields);
    form->addStretch();
    st::setScrollContent(scroll, content);
    // The stretch of 1 gives the spare height to the form, so the header and footer keep their own
    // height.
    root->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 12, 0, 24);
    footer->addStretch();
    m_saveButton = st::sheetButton(QStringLiteral("configAgent.saveButton"), this);
    connect(m_saveButton, &QPushButton::clicked, this, &ConfigAgentView::save);
    footer->addWidget(m_saveButton);
    root->addLayout(footer);
    kit::SheetKeys::install(this, m_saveButton)->setCloseButton(close);

    // Run once by hand, since the signal reports only later changes, and before loadFromAgent() so
    // that the fields hold the model list when a model is selected. A later change refreshes the
    // list without reloading the agent, which would discard what the user has typed.
    auto models = [this] {
        m_fields->setModels(m_state->models());
        // The four sections show only while there are models to choose from.
        m_fields->setVisible(!m_state->models().isEmpty());
    };
    models();
    connect(m_state, &AppState::modelsChanged, this, models);
    connect(m_fields, &AgentSettingsFields::changed, this, &ConfigAgentView::updateFooter);
    connect(m_agent.get(), &Agent::nameChanged, this, &ConfigAgentView::applyTexts);
    applyTexts();
    loadFromAgent();
}

void ConfigAgentView::loadFromAgent()
{
    m_fields->setIntroduction(m_agent->introduction());
    m_fields->setThinkDeepLevel(m_agent->thinkDeepLevel());
    m_fields->setMemorySummary(m_agent->memorySummary());
    // Stays unset when the agent, its domain and the model list all have nothing to offer.
    std::optional<QString> model;
    if (!m_agent->model().isEmpty()) {
        model = m_agent->model();
    } else if (const auto domain = m_state->findDomain(m_agent->domainId()); domain && !domain->defaultModel.isEmpty()) {
        model = domain->defaultModel;
    } else if (!m_state->models().isEmpty()) {
        model = m_state->models().first();
    }
    m_fields->setSelectedModel(model);
    // Called directly so that Save's state does not depend on the setters above emitting changed.
    updateFooter();
}

void ConfigAgentView::save()
{
    // save() is public, so a disabled button alone would not stop a second request or an invalid
    // form.
    if (m_saving || !m_fields->isValid())
        return;
    m_saving = true;
    updateFooter();
    // The reply may come after the sheet has been destroyed, so the callbacks hold guarded
    // pointers and test them before use.
    QPointer<ConfigAgentView> self(this);
    QPointer<AppState> state(m_state);
    m_state->start(
        m_state,
        m_state->updateAgentConfig(m_agent, *m_fields->selectedModel(), m_fields->thinkDeepLevel(), m_fields->memorySummary(),
                                   m_fields->introduction()),
        [self] {
            if (!self)
                return;
            // Cleared before accept(), so a slot connected to accepted() already sees isSaving()
            // return false.
            self->m_saving = false;
            self->accept();
        },
        [self, state](std::exception_ptr error) {
            if (self) {
                self->m_saving = false;
                self->updateFooter();
            }
            if (state)
                state->showError(error);
        });
}

void ConfigAgentView::updateFooter()
{
    m_saveButton->setEnabled(m_fields->isValid() && !m_saving);
}

// Also runs when the agent is renamed, which keeps the title and the window title in step with it.
void ConfigAgentView::applyTexts()
{
    m_title->setText(m_agent->name());
    setWindowTitle(m_agent->name());
    m_saveButton->setText(qtTrId("Save"));
}

void ConfigAgentView::showEvent(QShowEvent* event)
{
    // 600 high where the window has the room: the form scrolls between its header and footer.
    resize(width(), kit::sheetHeight(this, kIdealHeight));
    QDialog::showEvent(event);
}

void ConfigAgentView::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
