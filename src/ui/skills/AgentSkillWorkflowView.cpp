/*
 * Shows a skill's workflow as a column of step rows and turns drags into changes of that workflow.
 * An edit copies the workflow, changes the copy and hands it to the skill; sync(), connected to
 * workflowChanged, then matches the rows to the steps by id. Drags arrive through this widget's
 * own drag events or through the event filter on the rows' inputs. Both ways share accepts(),
 * showIndicator() and drop(), which take points in this widget's coordinates.
 */
#include "ui/skills/AgentSkillWorkflowView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsView.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/AgentSkillWorkflowModuleItemView.h"
#include "ui/skills/SkillWorkflowEditing.h"
#include "ui/skills/SkillsStyle.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvel::skills {

// The indicator is a child of the rows' host but not in its layout, so it can float over the rows
// and scroll with them. The empty tip is likewise outside the layouts and is sized by hand.
AgentSkillWorkflowView::AgentSkillWorkflowView(AppState* state, AgentSkillPtr skill, AgentSkillEditorState* editor,
                                               QWidget* parent)
    : QWidget(parent), m_state(state), m_skill(std::move(skill)), m_editor(editor), m_scroll(new QScrollArea(this)),
      m_rowsHost(new QWidget()), m_rowsLayout(new QVBoxLayout(m_rowsHost)), m_indicator(new QFrame(m_rowsHost)),
      m_emptyTip(new QLabel(this))
{
    setObjectName(QStringLiteral("workflowList"));
    setAcceptDrops(true);
    kit::Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(QStringLiteral("workflowList.scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rowsHost->setAutoFillBackground(false);
    m_rowsLayout->setContentsMargins(0, 12, 0, 12);
    m_rowsLayout->setSpacing(0);
    // The stretch stays behind the rows, so a row's layout index equals its step's index, as
    // sync() assumes.
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    column->addWidget(m_scroll);
    m_rowsHost->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AgentSkillWorkflowView::reportFrames);

    m_indicator->setObjectName(QStringLiteral("workflowList.dropIndicator"));
    m_indicator->setFixedHeight(2);
    // The object name contains a dot, which a style sheet would read as a class selector unless it
    // is escaped.
    m_indicator->setStyleSheet(QStringLiteral("QFrame#workflowList\\.dropIndicator { background: %1; border: none; }")
                                   .arg(style::css(ColorResource::AccentColor)));
    m_indicator->hide();

    m_emptyTip->setObjectName(QStringLiteral("workflowList.emptyTip"));
    m_emptyTip->setAlignment(Qt::AlignCenter);
    m_emptyTip->setWordWrap(true);
    m_emptyTip->setText(qtTrId("Modules_DragAndDrop_Tip"));

    connect(m_skill.get(), &AgentSkill::workflowChanged, this, &AgentSkillWorkflowView::sync);
    if (m_editor)
        connect(m_editor, &AgentSkillEditorState::categoriesChanged, this, &AgentSkillWorkflowView::refreshTemplates);
    sync();
}

void AgentSkillWorkflowView::insertModules(const QList<AgentModule>& modules, qsizetype position)
{
    if (modules.isEmpty())
        return;
    AgentWorkflow workflow = m_skill->workflow();
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    skills::insertModules(workflow.modules, modules, position);
    m_skill->setWorkflow(workflow);
}

void AgentSkillWorkflowView::appendModules(const QList<AgentModule>& modules)
{
    insertModules(modules, m_skill->workflow().modules.size());
}

// The destination counts the moved step as still in place: in A, B, C, dropping A below C arrives
// as 3, not 2.
void AgentSkillWorkflowView::moveModules(const QSet<qsizetype>& sources, qsizetype destination)
{
    AgentWorkflow workflow = m_skill->workflow();
    skills::moveModules(workflow.modules, sources, destination);
    m_skill->setWorkflow(workflow);
}

// Only the id of the passed step is used, so its other values may be out of date.
void AgentSkillWorkflowView::removeModule(const AgentWorkflowModule& module)
{
    AgentWorkflow workflow = m_skill->workflow();
    skills::removeModule(workflow.modules, module.id);
    m_skill->setWorkflow(workflow);
}

void AgentSkillWorkflowView::refreshTemplates()
{
    if (!m_editor || m_skill->workflow().modules.isEmpty())
        return;
    AgentWorkflow workflow = m_skill->workflow();
    skills::refreshTemplates(workflow.modules, m_editor->categories());
    m_skill->setWorkflow(workflow);
}

// The order comes from the workflow, and hidden rows are included.
QList<AgentSkillWorkflowModuleItemView*> AgentSkillWorkflowView::rows() const
{
    QList<AgentSkillWorkflowModuleItemView*> ordered;
    for (const AgentWorkflowModule& step : m_skill->workflow().modules) {
        if (AgentSkillWorkflowModuleItemView* row = m_rows.value(step.id))
            ordered.append(row);
    }
    return ordered;
}

// Drops the rows of vanished steps first, then walks the steps in order, creating, refreshing and
// placing rows. A step that only moved keeps its widget, and with it the state of its controls.
void AgentSkillWorkflowView::sync()
{
    const QList<AgentWorkflowModule>& steps = m_skill->workflow().modules;
    QSet<QUuid> present;
    for (const AgentWorkflowModule& step : steps)
        present.insert(step.id);
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        AgentSkillWorkflowModuleItemView* gone = it.value();
        m_rowsLayout->removeWidget(gone);
        gone->hide();
        // Deletion is deferred because this can run inside the row's own removeRequested signal.
        // Until then the row is still a child of the host, so it is hidden.
        gone->deleteLater();
        it = m_rows.erase(it);
    }
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const AgentWorkflowModule& step = steps[i];
        AgentSkillWorkflowModuleItemView* row = m_rows.value(step.id);
        if (!row) {
            row = new AgentSkillWorkflowModuleItemView(m_state, m_editor, WorkflowModuleBinding(m_skill, step.id), m_rowsHost);
            connect(row, &AgentSkillWorkflowModuleItemView::removeRequested, this, &AgentSkillWorkflowView::removeModule);
            // A rebuilt form has new inputs without the event filter. The direct call below covers
            // the inputs that existed before this connection.
            connect(row, &AgentSkillWorkflowModuleItemView::rebuilt, this, [this, row] { watchDropReceivers(row); });
            watchDropReceivers(row);
            m_rows.insert(step.id, row);
        } else {
            row->refresh();
        }
        // A step the catalogue has not filled in keeps its place but shows nothing.
        row->setVisible(!step.moduleTemplate.name.isEmpty());
        // Rows before i are already in place, so inserting at i is enough. From rows A, B, C to
        // steps C, A: B is dropped above, C moves from 1 to 0, and A is then already at 1.
        if (m_rowsLayout->indexOf(row) != i) {
            m_rowsLayout->removeWidget(row);
            m_rowsLayout->insertWidget(int(i), row);
        }
    }
    m_emptyTip->setVisible(steps.isEmpty());
    m_emptyTip->setGeometry(rect());
    m_emptyTip->raise();
}

// Calling this again for the same input is harmless, since Qt does not install the same filter
// twice.
void AgentSkillWorkflowView::watchDropReceivers(AgentSkillWorkflowModuleItemView* row)
{
    for (QWidget* receiver : row->dropReceivers())
        receiver->installEventFilter(this);
}

void AgentSkillWorkflowView::reportFrames()
{
    for (AgentSkillWorkflowModuleItemView* row : std::as_const(m_rows))
        row->reportFrameChange();
}

// Returns the index to insert before: the first shown row whose middle lies below the point, or
// the step count. With two rows 100 high starting at 12, the middles are 61 and 161, so y 40 gives
// 0, 80 gives 1 and 200 gives 2. Hidden rows are skipped but still counted in the index.
qsizetype AgentSkillWorkflowView::dropPosition(const QPoint& point) const
{
    // Mapping into the host takes the scroll offset into account, as row geometry is relative to
    // the host.
    const QPoint inRows = m_rowsHost->mapFrom(this, point);
    const QList<AgentWorkflowModule>& steps = m_skill->workflow().modules;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const AgentSkillWorkflowModuleItemView* row = m_rows.value(steps[i].id);
        if (!row || row->isHidden())
            continue;
        if (inRows.y() < row->geometry().center().y())
            return i;
    }
    return steps.size();
}

// A step drag counts only when its id belongs to a row of this list, so a step unknown here is
// refused.
bool AgentSkillWorkflowView::accepts(const QMimeData* data) const
{
    if (isPaletteDrag(data))
        return true;
    const QUuid step = stepFromMimeData(data);
    return !step.isNull() && m_rows.contains(step);
}

// No point, or a list without steps, hides the line. If every row is hidden, the line stays at the
// layout's top margin.
void AgentSkillWorkflowView::showIndicator(const std::optional<QPoint>& point)
{
    if (!point || m_skill->workflow().modules.isEmpty()) {
        m_indicator->hide();
        return;
    }
    const qsizetype position = dropPosition(*point);
    const QList<AgentWorkflowModule>& steps = m_skill->workflow().modules;
    int y = m_rowsLayout->contentsMargins().top();
    // The line sits above the next shown row, or below the last shown one.
    bool placed = false;
    for (qsizetype i = position; i < steps.size() && !placed; ++i) {
        if (const AgentSkillWorkflowModuleItemView* row = m_rows.value(steps[i].id); row && !row->isHidden()) {
            y = row->geometry().top();
            placed = true;
        }
    }
    // Reached without a placement when no shown row follows: with three shown rows and position 3,
    // the loop above does not run and the bottom of row 2 is used.
    for (qsizetype i = position - 1; i >= 0 && !placed; --i) {
        if (const AgentSkillWorkflowModuleItemView* row = m_rows.value(steps[i].id); row && !row->isHidden()) {
            y = row->geometry().bottom();
            placed = true;
        }
    }
    // The 2 pixel line straddles the edge and is inset 24 on each side. The limits keep it from
    // starting above the host or getting a negative width.
    m_indicator->setGeometry(24, std::max(0, y - 1), std::max(0, m_rowsHost->width() - 48), 2);
    m_indicator->show();
    // Rows created after the indicator would otherwise be painted over it.
    m_indicator->raise();
}

// Returns whether the drag was one this list handles. A palette drag counts as handled even if it
// yields no modules, in which case the skill is not written.
bool AgentSkillWorkflowView::drop(const QMimeData* data, const QPoint& point)
{
    showIndicator(std::nullopt);
    if (isPaletteDrag(data)) {
        const QList<AgentModule> modules = modulesFromMimeData(data);
        if (m_skill->workflow().modules.isEmpty())
            appendModules(modules);
        else
            insertModules(modules, dropPosition(point));
        return true;
    }
    const QUuid id = stepFromMimeData(data);
    const QList<AgentWorkflowModule>& steps = m_skill->workflow().modules;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i].id == id) {
            // The search ends with the move, because the skill then holds a new list in which i
            // may name another step.
            moveModules({i}, dropPosition(point));
            return true;
        }
    }
    return false;
}

void AgentSkillWorkflowView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    // Qt delivers the later move and drop events only to a widget that accepted the enter event.
    event->acceptProposedAction();
    showIndicator(event->position().toPoint());
}

void AgentSkillWorkflowView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    showIndicator(event->position().toPoint());
}

void AgentSkillWorkflowView::dragLeaveEvent(QDragLeaveEvent*)
{
    showIndicator(std::nullopt);
}

void AgentSkillWorkflowView::dropEvent(QDropEvent* event)
{
    if (!accepts(event->mimeData()) || !drop(event->mimeData(), event->position().toPoint())) {
        event->ignore();
        // drop() hides the line itself; this call covers data that accepts() turned down.
        showIndicator(std::nullopt);
        return;
    }
    event->acceptProposedAction();
}

// Serves two kinds of watched objects: the rows' host, whose geometry changes are passed on to the
// rows, and the rows' drop receivers, whose drags are taken over when the data is of this list's
// kinds. Other drags return false and reach the input as usual.
bool AgentSkillWorkflowView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rowsHost) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::LayoutRequest)
            reportFrames();
        return false;
    }
    // The form's text inputs take drops of their own: drags of this list's kinds over them are
    // the list's.
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!widget || !accepts(move->mimeData()))
            return false;
        move->acceptProposedAction();
        // The event's position is relative to the input, while the indicator expects this widget's
        // coordinates.
        showIndicator(widget->mapTo(this, move->position().toPoint()));
        return true;
    }
    case QEvent::Drop: {
        auto* dropped = static_cast<QDropEvent*>(event);
        if (!widget || !accepts(dropped->mimeData()))
            return false;
        if (drop(dropped->mimeData(), widget->mapTo(this, dropped->position().toPoint())))
            dropped->acceptProposedAction();
        // The event is consumed even when drop() returns false, so the input does not insert the
        // dragged data as text.
        return true;
    }
    case QEvent::DragLeave: showIndicator(std::nullopt); return false;
    default: return false;
    }
}

void AgentSkillWorkflowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the tip, so it has to follow each resize here.
    m_emptyTip->setGeometry(rect());
}

void AgentSkillWorkflowView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_emptyTip->setText(qtTrId("Modules_DragAndDrop_Tip"));
    QWidget::changeEvent(event);
}

} // namespace quorvel::skills
