/*
 * Lays a list view and a tip label over each other in one grid cell and shows the tip while the
 * model has no rows. The model reports inserts, removals and resets, and each of these rechecks
 * the row count. Copying goes through an event filter on the list, which turns the selected rows
 * into text.
 */
#include "ui/agents/AgentExecutorLogView.h"

#include "ui/agents/AgentLogListModel.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>

namespace quorvel {

namespace st = agents_style;

AgentExecutorLogView::AgentExecutorLogView(AppState* state, AgentPtr agent, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("agentLog"));
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // Only the id goes to the model; the view keeps no reference to the agent itself.
    m_model = new AgentLogListModel(state, agent->id(), this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("agentLog.list"));
    m_list->setModel(m_model);
    // The view may then measure one item instead of each, so rows must stay equally high.
    m_list->setUniformItemSizes(true);
    m_list->setFont(kit::Fonts::regular12());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Items are laid out 1000 at a time with events handled in between, so 2,500 lines take three
    // batches and the window stays responsive.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(1000);
    st::bindStyle(m_list, [] {
        return QStringLiteral("QListView { background: %1; color: %2; border: none; }"
                              "QListView::item { padding: 0; border: none; }")
            .arg(st::css(ColorResource::aBackground), st::css(ColorResource::aPrimary));
    });
    m_list->installEventFilter(this);
    stack->addWidget(m_list, 0, 0);
    m_emptyTip = st::label(kit::Fonts::regular12(), ColorResource::aSecondary, this, QStringLiteral("agentLog.emptyTip"));
    m_emptyTip->setContentsMargins(6, 6, 6, 6);
    // The label lies on top of the list, so clicks have to pass through it.
    m_emptyTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(m_emptyTip, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &AgentExecutorLogView::updateTip);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &AgentExecutorLogView::updateTip);
    connect(m_model, &QAbstractItemModel::modelReset, this, &AgentExecutorLogView::updateTip);
    applyTexts();
    updateTip();
}

bool AgentExecutorLogView::showsEmptyTip() const
{
    // isHidden() reads the label's own flag, so the answer holds even while the whole view is off
    // screen, where isVisible() would be false.
    return !m_emptyTip->isHidden();
}

void AgentExecutorLogView::updateTip()
{
    m_emptyTip->setVisible(m_model->rowCount() == 0);
}

bool AgentExecutorLogView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        QModelIndexList rows = m_list->selectionModel()->selectedRows();
        // selectedRows() promises no row order; sorting puts the copied lines in the order they
        // have on screen.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList lines;
        for (const QModelIndex& index : rows)
            lines.append(index.data().toString());
        // With nothing selected the clipboard keeps its content, but the key still counts as
        // handled.
        if (!lines.isEmpty())
            QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        // Stops the list's own copy handling, which would put just the current item on the
        // clipboard.
        return true;
    }
    return false;
}

void AgentExecutorLogView::applyTexts()
{
    m_emptyTip->setText(qtTrId("Log_Empty_Tip"));
    m_list->setAccessibleName(qtTrId("Log"));
}

void AgentExecutorLogView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
