/*
 * Lists an agent's skills as rows with a menu each, below a button that creates a new one. The
 * rows are never updated in place: rebuild() throws them all away and creates them again, on the
 * agent's skillsChanged signal and on a language change. Creating and editing switch the window to
 * another tab through the application state. Deleting asks first and then hands the work to the
 * state, without touching the rows itself.
 */
#include "ui/agents/DetailSkillsView.h"

#include "state/AppState.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/kit/SheetKeys.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

DetailSkillsView::DetailSkillsView(AppState* state, AgentPtr agent, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent))
{
    setObjectName(QStringLiteral("detailSkills"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 12, 0, 0);
    root->setSpacing(18);
    m_createButton = new kit::FilledButton(QStringLiteral("AccentColor"), 8, this);
    m_createButton->setObjectName(QStringLiteral("detailSkills.createButton"));
    m_createButton->setFont(kit::Fonts::semibold12());
    m_createButton->setFixedHeight(30);
    connect(m_createButton, &QPushButton::clicked, this, &DetailSkillsView::createSkill);
    root->addWidget(m_createButton);

    auto* scroll = st::scrollArea(this);
    m_rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 12);
    m_rowsLayout->setSpacing(18);
    st::setScrollContent(scroll, m_rows);
    root->addWidget(scroll, 1);

    // This signal is what brings a changed list to the screen; none of the actions below adds or
    // removes a row directly.
    connect(m_agent.get(), &Agent::skillsChanged, this, &DetailSkillsView::rebuild);
    rebuild();
    m_createButton->setText(qtTrId("Create"));
}

void DetailSkillsView::rebuild()
{
    // Taking an item out of the layout does not delete its widget, which remains a child of
    // m_rows. The row is hidden at once because deleteLater() leaves it alive until the event loop
    // runs, which also lets a rebuild happen while one of the row's own signals is being handled.
    // The stretch at the end has no widget, so only its item is deleted.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Skills that share an id are one row.
    QSet<qint64> seen;
    for (const AgentSkillPtr& skill : m_agent->skills()) {
        // The first skill with an id wins: ids 7, 7, 9 give two rows, one for the first 7 and one
        // for 9.
        if (seen.contains(skill->id()))
            continue;
        seen.insert(skill->id());
        auto* row = new QFrame(m_rows);
        row->setObjectName(QStringLiteral("detailSkills.row.%1").arg(skill->id()));
        // The name is captured by value so that the function does not depend on the loop. Its dots
        // are escaped for the selector, on a copy because replace() changes the string in place:
        // detailSkills.row.7 becomes detailSkills\.row\.7.
        st::bindStyle(row, [name = row->objectName()] {
            return QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                .arg(QString(name).replace(QLatin1Char('.'), QLatin1String("\\.")), st::css(ColorResource::aBackground),
                     st::css(ColorResource::aStroke));
        });
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(6);
        QLabel* name = st::label(kit::Fonts::semibold12(), ColorResource::aPrimary, row);
        // Name and description are shown literally, so markup-like characters in them are not
        // rendered as rich text.
        name->setTextFormat(Qt::PlainText);
        name->setText(skill->name());
        QLabel* desc = st::label(kit::Fonts::regular12(), ColorResource::aSecondary, row);
        desc->setTextFormat(Qt::PlainText);
        desc->setWordWrap(true);
        desc->setText(skill->desc());
        texts->addWidget(name);
        texts->addWidget(desc);
        layout->addLayout(texts, 1);
        QToolButton* menuButton = st::symbolButton(QStringLiteral("ellipsis"), ColorResource::aSecondary, 14, 4,
                                                   row->objectName() + QStringLiteral(".menu"), row);
        menuButton->setPopupMode(QToolButton::InstantPopup);
        menuButton->setStyleSheet(QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"));
        auto* menu = new QMenu(menuButton);
        QAction* edit = menu->addAction(kit::Icons::symbol(QStringLiteral("document-edit-symbolic")), qtTrId("Edit"));
        // The edit and delete actions have the same object names in every row; only the row and
        // its menu button carry the skill's id, so a lookup has to start from one of those.
        edit->setObjectName(QStringLiteral("detailSkills.edit"));
        connect(edit, &QAction::triggered, this, [this, skill] { editSkill(skill); });
        QAction* remove = menu->addAction(kit::Icons::image(ImageResource::destroy, ColorResource::aRed), qtTrId("Delete"));
        remove->setObjectName(QStringLiteral("detailSkills.delete"));
        connect(remove, &QAction::triggered, this, [this, skill] { deleteSkill(skill); });
        menuButton->setMenu(menu);
        kit::keepInWindow(menu);
        layout->addWidget(menuButton, 0, Qt::AlignTop);
        m_rowsLayout->addWidget(row);
    }
    // Takes up the spare height so that a short list stays at the top. The next rebuild() removes
    // it along with the rows, so stretches do not pile up.
    m_rowsLayout->addStretch();
}

// The new skill is only handed to the editor tab; it is not added to the agent here.
void DetailSkillsView::createSkill()
{
    m_state->setTab(Tab::agentSkill(m_agent, AgentSkill::create()));
}

void DetailSkillsView::editSkill(const AgentSkillPtr& skill)
{
    // The editor works on a copy; the listed skill changes only when the editor saves.
    m_state->setTab(Tab::agentSkill(m_agent, skill->copy()));
}

// Works in two passes: without confirmation it opens the alert and returns, and the alert's Delete
// button calls it again with true.
void DetailSkillsView::deleteSkill(const AgentSkillPtr& skill, bool confirmed)
{
    if (!confirmed) {
        // There is one alert for the whole tab, not one per skill, so a request for another skill
        // is ignored while a question is open.
        if (m_deleteAlert)
            return;
        // Window-modal and owned by this tab: when the tab goes, the alert goes with it.
        auto* box = kit::plainAlert(QMessageBox::Warning, qtTrId("Delete_Skill_Title"),
                                    qtTrId("Delete_Skill_Message").arg(skill->name()), this);
        box->setObjectName(QStringLiteral("detailSkills.deleteAlert"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        QPushButton* confirm = box->addButton(qtTrId("Delete"), QMessageBox::DestructiveRole);
        confirm->setObjectName(QStringLiteral("detailSkills.deleteConfirm"));
        QPushButton* cancel = box->addButton(qtTrId("Cancel"), QMessageBox::RejectRole);
        box->setEscapeButton(cancel);
        // Return deletes, as the question's answer; Esc keeps the skill.
        kit::SheetKeys::install(box, confirm);
        // The skill is captured by value because the parameter is a reference that may be gone by
        // the time the user answers. A rebuild in the meantime does not change which skill the
        // answer applies to.
        connect(confirm, &QPushButton::clicked, this, [this, skill] { deleteSkill(skill, true); });
        m_deleteAlert = box;
        box->open();
        return;
    }
    m_state->start(m_state, m_state->deleteAgentSkill(m_agent, skill), [] {});
}

void DetailSkillsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The button lies outside the rows, so rebuild() does not translate it and its caption is
        // set here separately.
        m_createButton->setText(qtTrId("Create"));
        rebuild();
    }
}

} // namespace quorvel
