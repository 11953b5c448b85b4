/*
 * Shows the agents as a searchable, sortable column of selectable rows, with buttons to create an
 * agent and to refresh. Changes in the state and settled search text lead to rebuild(), which asks
 * the state for the filtered list, keeps the rows that still fit and places a first batch; a
 * zero-delay timer then adds the rest batch by batch. The rows placed so far are the leading part
 * of the listed agents, while the map by id also holds built rows that wait hidden for their turn.
 * Clicks go to the state, and the highlight comes back through its selection signal.
 */
#include "ui/agents/AgentsView.h"

#include "state/AppState.h"
#include "ui/agents/AgentRowView.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/agents/CreateAgentView.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/PopupPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvel {

namespace st = agents_style;

namespace {

// Each edit restarts this wait: three keys typed 50 ms apart filter once, 200 ms after the third.
constexpr int kSearchDebounceMs = 200;
// One full turn of the refresh icon, and also the time during which further refreshes are ignored,
// however long the request itself takes.
constexpr int kRefreshTurnMs = 800;

} // namespace

AgentsView::AgentsView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("agents"));
    // Plain palette colours here and on the list: a style sheet on a container would put every
    // row under the style-sheet style, which makes each row's set-up several times slower.
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 12, 0, 0);
    root->setSpacing(12);

    m_createButton = new QPushButton(this);
    m_createButton->setObjectName(QStringLiteral("agents.createButton"));
    m_createButton->setFont(kit::Fonts::semibold14());
    m_createButton->setIcon(kit::Icons::image(ImageResource::create));
    m_createButton->setMinimumHeight(36);
    m_createButton->setCursor(Qt::PointingHandCursor);
    st::bindStyle(m_createButton, [] {
        return QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px;"
                              " padding: 6px; }")
            .arg(st::css(ColorResource::aPrimary), st::css(ColorResource::aBackground), st::css(ColorResource::aStroke));
    });
    connect(m_createButton, &QPushButton::clicked, this, &AgentsView::openCreateSheet);
    auto* createRow = new QHBoxLayout;
    createRow->setContentsMargins(12, 0, 12, 0);
    createRow->addWidget(m_createButton);
    root->addLayout(createRow);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->setSpacing(12);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("agents.searchField"));
    m_searchField->setFont(kit::Fonts::regular14());
    m_searchField->setMinimumHeight(36);
    // The built-in clear button stays off because the field gets its own trailing action below,
    // with its own icon, name and handler.
    m_searchField->setClearButtonEnabled(false);
    // Agent names are not words: no suggestions or corrections while typing them.
    m_searchField->setInputMethodHints(Qt::ImhNoPredictiveText);
    m_searchIcon = m_searchField->addAction(
        kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("magnifyingglass")), ColorResource::aSecondary),
        QLineEdit::LeadingPosition);
    m_searchIcon->setObjectName(QStringLiteral("agents.searchIcon"));
    QAction* clear = m_clearSearch = m_searchField->addAction(
        kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("xmark.circle.fill")), ColorResource::aSecondary),
        QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("agents.clearSearch"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, this, &AgentsView::clearSearch);
    st::bindStyle(m_searchField, [] {
        return QStringLiteral("QLineEdit { color: %1; background: %2; border: none; border-radius: 16px; padding: 0 8px; }"
                              "QLineEdit:focus { background: %3; }")
            .arg(st::css(ColorResource::aPrimary), st::css(ColorResource::aSecondaryBackground),
                 st::css(ColorResource::aListBackground));
    });
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kSearchDebounceMs);
    // The clear button reacts at once; the filtering waits for the timer.
    connect(m_searchField, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        clear->setVisible(!text.isEmpty());
        m_debounce.start();
    });
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        // Consecutive equal texts filter once.
        if (m_searchField->text() == m_searchSinkText)
            return;
        // rebuild() filters by this stored text and not by the field, so a rebuild caused by the
        // state in the middle of typing still uses the last settled search.
        m_searchSinkText = m_searchField->text();
        rebuild();
    });
    searchRow->addWidget(m_searchField, 1);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(12);
    st::bindStyle(divider, [] { return QStringLiteral("color: %1;").arg(st::css(ColorResource::aStroke)); });
    searchRow->addWidget(divider);
    m_sortButton
        = st::imageButton(ImageResource::sort, ColorResource::aSecondary, 16, 4, QStringLiteral("agents.sortButton"), this);
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    auto* sortMenu = new QMenu(m_sortButton);
    sortMenu->setObjectName(QStringLiteral("agents.sortMenu"));
    kit::keepInWindow(sortMenu);
    // An action group is exclusive by default, so checking one sort order unchecks the other.
    auto* sortGroup = new QActionGroup(sortMenu);
    for (const AgentSort sort : {AgentSort::Created, AgentSort::RecentChats}) {
        // The text stays empty here; applyTexts() fills it in, using the sort value stored as the
        // action's data to pick the label and the check mark.
        QAction* action = sortMenu->addAction(QString());
        action->setObjectName(sort == AgentSort::Created ? QStringLiteral("agents.sortByCreated")
                                                         : QStringLiteral("agents.sortByRecentChats"));
        action->setCheckable(true);
        action->setData(static_cast<int>(sort));
        sortGroup->addAction(action);
        // The triggered signal comes from the user's choice and not from setChecked(), so
        // applyTexts() can set the check mark without sending the sort order back to the state.
        connect(action, &QAction::triggered, this, [this, sort] { m_state->setAgentSort(sort); });
    }
    m_sortButton->setMenu(sortMenu);
    // The rule is appended, since replacing the sheet would lose the flat look that imageButton()
    // gave the button.
    m_sortButton->setStyleSheet(m_sortButton->styleSheet() + QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    searchRow->addWidget(m_sortButton);
    root->addLayout(searchRow);

    auto* listArea = new QWidget(this);
    auto* stack = new QGridLayout(listArea);
    stack->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(listArea);
    m_scroll->setObjectName(QStringLiteral("agents.list"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_listContent = new QWidget(m_scroll);
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(12, 0, 12, 36);
    m_listLayout->setSpacing(0);
    // The stretch stays the last item: rows are inserted by index in front of it, which keeps a
    // short list at the top.
    m_listLayout->addStretch();
    m_scroll->setWidget(m_listContent);
    // The scroll area fills its widget; here the pane behind shows through.
    m_listContent->setAutoFillBackground(false);
    stack->addWidget(m_scroll, 0, 0);
    m_loadingView = new kit::LoadingView(std::nullopt, 0, listArea);
    m_loadingView->setObjectName(QStringLiteral("agents.loading"));
    m_loadingView->hide();
    stack->addWidget(m_loadingView, 0, 0, Qt::AlignCenter);

    // The list, the loading view and this button share one grid cell. The button is created last
    // among these siblings, so it lies above the list and receives its own clicks.
    m_refreshButton = new QToolButton(listArea);
    m_refreshButton->setObjectName(QStringLiteral("agents.refreshButton"));
    m_refreshButton->setIconSize(QSize(16, 16));
    m_refreshButton->setFixedSize(40, 40);
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    st::bindStyle(m_refreshButton, [] {
        return QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(st::css(ColorResource::aBackground), st::css(ColorResource::aStroke));
    });
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(kRefreshTurnMs);
    // Rotation enlarges the pixmap to hold its corners, so the middle is cut out at the old size
    // to keep the icon from growing and shrinking. A 16 pixel square turned by 45 degrees is about
    // 23 wide, and the cut starts 3 pixels in.
    auto paintTurn = [this](const QVariant& angle) {
        const QPixmap base = kit::Icons::image(ImageResource::refresh).pixmap(16, 16, QIcon::Normal);
        QTransform turn;
        turn.rotate(angle.toDouble());
        QPixmap turned = base.transformed(turn, Qt::SmoothTransformation);
        m_refreshButton->setIcon(QIcon(turned.copy((turned.width() - base.width()) / 2, (turned.height() - base.height()) / 2,
                                                   base.width(), base.height())));
    };
    connect(m_turn, &QVariantAnimation::valueChanged, this, paintTurn);
    // The end of the turn, not the answer to the request, makes the button usable again. The
    // untouched icon replaces the last rotated copy.
    connect(m_turn, &QVariantAnimation::finished, this, [this] {
        m_refreshing = false;
        m_refreshButton->setIcon(kit::Icons::image(ImageResource::refresh));
        m_refreshButton->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    });
    m_refreshButton->setIcon(kit::Icons::image(ImageResource::refresh));
    connect(m_refreshButton, &QToolButton::clicked, this, &AgentsView::refresh);
    stack->addWidget(m_refreshButton, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    stack->setContentsMargins(0, 0, 0, 0);
    m_refreshButton->setContentsMargins(12, 12, 12, 12);
    root->addWidget(listArea, 1);

    // A zero interval fires on a later pass of the event loop, and starting a pending timer again
    // only restarts it, so a burst of changes gives one rebuild.
    m_rebuildTimer.setSingleShot(true);
    m_rebuildTimer.setInterval(0);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &AgentsView::rebuild);
    // Batches of rows run from their own timer, so input and painting can be handled between them.
    m_fillTimer.setSingleShot(true);
    m_fillTimer.setInterval(0);
    connect(&m_fillTimer, &QTimer::timeout, this, &AgentsView::continueRows);
    connect(m_state, &AppState::agentsChanged, this, [this] {
        // The list may hold new agent objects, so they are watched before any rebuild.
        watchAgents();
        // The first agents of an empty list are placed now, so the paint that follows the
        // session's load shows them; later changes coalesce on the next turn.
        if (m_order.isEmpty())
            rebuild();
        else
            scheduleRebuild();
    });
    connect(m_state, &AppState::agentSortChanged, this, [this] {
        // This moves the check mark in the sort menu. The rebuild has to come before the scroll,
        // which looks up the selection's place in the new order.
        applyTexts();
        rebuild();
        scrollToSelection();
    });
    connect(m_state, &AppState::hostIdChanged, this, [this] {
        // The whole map is walked and not just the placed rows, so that rows waiting hidden also
        // have the current host when they are shown.
        for (AgentRowView* row : std::as_const(m_rows))
            row->setHostId(m_state->hostId());
    });
    connect(m_state, &AppState::selectedAgentChanged, this, [this] {
        updateSelection();
        scrollToSelection();
    });
    // The state may already hold agents, and its signals report later changes, so the first watch
    // and build are done by hand.
    watchAgents();
    rebuild();
    applyTexts();
}

// Connects the listed agents' signals with a throwaway object as context. Deleting that object
// drops the previous connections in one step, so an agent that stays in the list is not connected
// twice.
void AgentsView::watchAgents()
{
    // Order and filter depend on fields of each agent; their changes rebuild the list once.
    delete m_agentWatch;
    m_agentWatch = new QObject(this);
    for (const AgentPtr& agent : m_state->agents()) {
        const Agent* a = agent.get();
        // The braced list is deduced as a single type, so a signal added here needs the same
        // signature as the others.
        for (auto signal :
             {&Agent::nameChanged, &Agent::introductionChanged, &Agent::createdAtChanged, &Agent::chatbotSessionUpdatedAtChanged})
            connect(a, signal, m_agentWatch, [this] { scheduleRebuild(); });
    }
}

void AgentsView::scheduleRebuild()
{
    m_rebuildTimer.start();
}

// Returns the rows placed so far, which can be fewer than the listed agents while the fill timer
// still has batches to add.
QList<AgentRowView*> AgentsView::rows() const
{
    return m_order;
}

// Brings the rows in line with the state's filtered list, reusing a row when it still shows the
// same agent object. With rows for agents 1, 2 and 3 and a new list of 3 and a reloaded 1, row 3
// is kept, rows 1 and 2 are removed, and a new row is made for 1.
void AgentsView::rebuild()
{
    // This run covers whatever a pending rebuild was waiting to do.
    m_rebuildTimer.stop();
    const AgentList listed = m_state->filterAgents(m_searchSinkText);
    // The same agents in the same order (a pushed message that keeps its agent on top, say)
    // leave the list as it is.
    if (listed == m_listed && isComplete()) {
        updateSelection();
        return;
    }
    m_fillTimer.stop();
    m_listed = listed;
    QHash<qint64, AgentRowView*> kept;
    // take() empties the map as matches are found, so what remains afterwards is what has to go. A
    // row whose agent object was replaced is put back to be removed with the rest.
    for (const AgentPtr& agent : std::as_const(m_listed)) {
        AgentRowView* row = m_rows.take(agent->id());
        // A reloaded record with the same id gets a new row that follows the new object.
        if (row && row->agent() == agent)
            kept.insert(agent->id(), row);
        else if (row)
            m_rows.insert(agent->id(), row);
    }
    for (AgentRowView* gone : std::as_const(m_rows)) {
        m_listLayout->removeWidget(gone);
        gone->hide();
        // Deletion is deferred so that a row still handling an event is not destroyed beneath it.
        // A centring call pending for the row is dropped once it is deleted.
        gone->deleteLater();
    }
    m_rows = kept;

    // The list now shows a screenful, and further on as long as the rows exist already (a new
    // order of built rows is placed at once); rows past that wait, out of the list, for their turn.
    qsizetype placed = std::min<qsizetype>(screenful(), m_listed.size());
    // With a screenful of 12 and 40 agents of which the first 30 have rows, this ends at 30. It
    // stops at the first missing row, even if later agents have theirs.
    while (placed < m_listed.size() && m_rows.contains(m_listed[placed]->id()))
        ++placed;
    for (qsizetype i = placed; i < m_listed.size(); ++i) {
        if (AgentRowView* waiting = m_rows.value(m_listed[i]->id())) {
            m_listLayout->removeWidget(waiting);
            waiting->hide();
        }
    }
    // Placed rows are still in the layout at this point; inserting a row again moves it to its new
    // index, so the list is counted from zero without taking the rows out first.
    m_order.clear();
    appendRows(placed);
    m_loadingView->setVisible(m_loading && m_listed.isEmpty());
}

void AgentsView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    // The same condition ends rebuild(): the loading view is for an empty list and does not cover
    // agents already shown.
    m_loadingView->setVisible(m_loading && m_listed.isEmpty());
    emit loadingChanged();
}

// Extends the placed rows up to the given count and never shortens them; a count beyond the list
// is cut to its size, and one already reached adds nothing. Rows are built here on first need. It
// ends by refreshing the highlight and by starting or stopping the fill timer.
void AgentsView::appendRows(qsizetype upTo)
{
    upTo = std::min(upTo, m_listed.size());
    if (m_order.size() < upTo) {
        // Showing a row in a shown list lays the whole list out at once; with the layout held,
        // the list is laid out once for all rows instead of once per row.
        m_listLayout->setEnabled(false);
        for (qsizetype i = m_order.size(); i < upTo; ++i) {
            const AgentPtr& agent = m_listed[i];
            AgentRowView* row = m_rows.value(agent->id());
            if (!row) {
                row = new AgentRowView(agent, m_state->hostId(), m_listContent);
                // The lambda holds the agent the row was built for. This stays right because
                // rebuild() replaces the row when the agent object changes.
                connect(row, &AgentRowView::clicked, this, [this, agent] { selectRow(agent); });
                m_rows.insert(agent->id(), row);
            }
            m_listLayout->insertWidget(int(i), row);
            // A child added to a visible parent is not shown by itself, and a row that waited was
            // hidden explicitly.
            row->show();
            m_order.append(row);
        }
        // The layout has to be enabled again first, since activate() does nothing on a disabled
        // one.
        m_listLayout->setEnabled(true);
        m_listLayout->activate();
    }
    updateSelection();
    if (isComplete())
        m_fillTimer.stop();
    else
        m_fillTimer.start();
}

// Adds one more batch and lets appendRows() decide whether another follows: with 30 agents and a
// screenful of 12, the placed count goes 12, 24, 30.
void AgentsView::continueRows()
{
    appendRows(m_order.size() + screenful());
}

int AgentsView::screenful() const
{
    // The rows that fill the tallest the list can be now, and one more at each end.
    const int height = std::max({m_scroll->viewport()->height(), window()->height(), 480});
    // Dividing by the shortest row height leans towards too many rows, and the extra two also
    // cover the rounding down. For example, a height of 900 and a shortest row of 60 give 17. The
    // floor of 480 above keeps the batch useful before the widgets have their real size.
    return height / AgentRowView::shortestHeight() + 2;
}

// Compares ids and not objects, so the highlight survives a reload that replaces the agent object.
// Without a selection, the placed rows are all cleared; waiting rows get their state when
// appendRows() places them.
void AgentsView::updateSelection()
{
    const AgentPtr selected = m_state->selectedAgent();
    for (AgentRowView* row : std::as_const(m_order))
        row->setSelected(selected && row->agent()->id() == selected->id());
}

// Does nothing when there is no selection or the search filters it out. Otherwise it places rows
// up to a screenful past the selection, so there is content below to scroll into: index 40 with a
// screenful of 12 asks for 52, cut to the list's size.
void AgentsView::scrollToSelection()
{
    const AgentPtr selected = m_state->selectedAgent();
    if (!selected)
        return;
    const auto at
        = std::find_if(m_listed.cbegin(), m_listed.cend(), [&](const AgentPtr& agent) { return agent->id() == selected->id(); });
    if (at == m_listed.cend())
        return;
    // Rows below the selection are built first when it is further down than the list has come.
    appendRows(at - m_listed.cbegin() + screenful());
    AgentRowView* row = m_rows.value(selected->id());
    if (!row)
        return;
    // Centre the row: margins of half the viewport make ensureWidgetVisible centre it.
    QTimer::singleShot(0, row, [this, row] {
        // Fresh rows have no final position until the layout has run, and the scroll is computed
        // from that position.
        m_listContent->layout()->activate();
        // A viewport of 600 and a row of 60 give a margin of 270 above and below; a row taller
        // than the viewport gives 0 instead of a negative margin.
        const int margin = std::max(0, (m_scroll->viewport()->height() - row->height()) / 2);
        m_scroll->ensureWidgetVisible(row, 0, margin);
    });
}

void AgentsView::openCreateSheet()
{
    if (m_createSheet)
        return;
    m_createSheet = new CreateAgentView(m_state, this);
    // The sheet deletes itself when closed. The check at the top relies on m_createSheet reading
    // null after that, so that the button can open another one.
    m_createSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_createSheet->open();
}

void AgentsView::clearSearch()
{
    // Clearing emits textChanged, so the full list returns through the same delay as typing.
    m_searchField->clear();
    m_searchField->clearFocus();
}

void AgentsView::refresh()
{
    if (m_refreshing)
        return;
    // Without a user there is nothing to request, yet the icon still turns. Both callbacks are
    // empty: a failure is dropped silently, and new agents reach the list through the state's
    // signals.
    if (m_state->user())
        m_state->start(
            m_state, m_state->refreshAgents(), [] {}, [](std::exception_ptr) {});
    m_refreshing = true;
    // This stops mouse clicks during the turn; the flag checked at the top also stops clicks that
    // come from the keyboard or from code.
    m_refreshButton->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_turn->start();
}

// A click on the agent already selected is dropped here, compared by id, so the state is not asked
// to select it again.
void AgentsView::selectRow(const AgentPtr& agent)
{
    const AgentPtr selected = m_state->selectedAgent();
    if (selected && selected->id() == agent->id())
        return;
    m_state->selectAgent(agent);
}

// Sets the translated texts and also the sort check marks, which is why it runs on a sort change
// as well as on a language change. It needs the buttons, the search actions and the sort menu to
// exist.
void AgentsView::applyTexts()
{
    m_createButton->setText(qtTrId("Create_New_Agent"));
    m_createButton->setAccessibleName(qtTrId("Create_New_Agent"));
    m_searchField->setPlaceholderText(qtTrId("Search_Agent"));
    m_searchField->setAccessibleName(qtTrId("Search_Agent"));
    // The field's two buttons are named by their actions' texts.
    m_searchIcon->setText(qtTrId("Search_Agent"));
    m_clearSearch->setText(qtTrId("Search_Clear"));
    m_clearSearch->setToolTip(m_clearSearch->text());
    m_sortButton->setAccessibleName(qtTrId("Sort"));
    m_refreshButton->setAccessibleName(qtTrId("Refresh"));
    for (QAction* action : m_sortButton->menu()->actions()) {
        const auto sort = static_cast<AgentSort>(action->data().toInt());
        action->setText(qtTrId(sort == AgentSort::Created ? "Sort_By_Created" : "Sort_By_Recent_Chats"));
        action->setChecked(sort == m_state->agentSort());
    }
}

void AgentsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
