/*
 * Shows an agent's basic facts above a bar with the configuration button and a menu of further
 * actions. The constructor creates the widgets without captions and ends in applyTexts(), which
 * sets the fixed captions and calls refreshValues(); that fills in the agent's values and rebuilds
 * the menu. Later signals from the agent or the application state enter at refreshValues(), a
 * language change at applyTexts(). The m_deleting flag ties destroy() to the display: while it is
 * set, refreshValues() keeps the action bar disabled and a second destroy() returns at once.
 */
#include "ui/agents/DetailBasicView.h"

#include "state/AppState.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/agents/ConfigAgentView.h"
#include "ui/kit/ElidedLabel.h"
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

namespace {

// The line belongs to the given parent. A vertical one is fixed at 16 pixels, as it would
// otherwise stretch to the full height of the button group it stands in.
QFrame* divider(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    if (orientation == Qt::Vertical)
        line->setFixedHeight(16);
    st::bindStyle(line, [] { return QStringLiteral("color: %1;").arg(st::css(ColorResource::aStroke)); });
    return line;
}

} // namespace

// Converts to local time before formatting, so 12:30:00 UTC on a machine at UTC+2 appears as
// 14:30:00. The result replaces the placeholder in the translated text; an invalid time formats as
// an empty string and leaves only the words around it.
QString DetailBasicView::lastSaveText(const QDateTime& updatedAt)
{
    return qtTrId("Last_Save_").arg(updatedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

DetailBasicView::DetailBasicView(AppState* state, AgentPtr agent, bool bottomPanelOpen, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_bottomPanelOpen(bottomPanelOpen)
{
    setObjectName(QStringLiteral("detailBasic"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* scroll = st::scrollArea(this);
    auto* content = new QWidget(scroll);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // Header: picture, name and last save, dashboard and bottom-panel buttons.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 12, 0, 12);
    header->setSpacing(6);
    auto* picture = new QLabel(content);
    picture->setPixmap(kit::Icons::image(ImageResource::agent).pixmap(32, 32));
    header->addWidget(picture);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The name and the save time give way to the buttons: cut with an ellipsis when the pane is
    // too narrow for them (the German save text alone is wider than the pane).
    const auto elided = [content](const QFont& font, const ColorResource& color, const QString& name) {
        auto* label = new kit::ElidedLabel(content);
        label->setObjectName(name);
        label->setFont(font);
        st::setTextColor(label, color);
        return label;
    };
    m_name = elided(kit::Fonts::semibold16(), ColorResource::aPrimary, QStringLiteral("detailBasic.name"));
    m_lastSave = elided(kit::Fonts::regular12(), ColorResource::aSecondary, QStringLiteral("detailBasic.lastSave"));
    titles->addWidget(m_name);
    titles->addWidget(m_lastSave);
    // The stretch gives the titles all the spare width, which keeps the button group at the right
    // edge.
    header->addLayout(titles, 1);
    auto* group = new QFrame(content);
    group->setObjectName(QStringLiteral("detailBasic.buttonGroup"));
    st::bindStyle(group, [] {
        return QStringLiteral("QFrame#detailBasic\\.buttonGroup { background: %1; border-radius: 8px; }")
            .arg(st::css(ColorResource::aSecondaryBackground));
    });
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    m_dashboardButton = st::imageButton(ImageResource::dashboard, ColorResource::aSecondary, 14, 7,
                                        QStringLiteral("detailBasic.dashboardButton"), group);
    connect(m_dashboardButton, &QToolButton::clicked, this, [this] { m_state->openAgentDashboard(m_agent); });
    groupLayout->addWidget(m_dashboardButton);
    groupLayout->addWidget(divider(group, Qt::Vertical));
    m_bottomPanelButton = st::imageButton(ImageResource::bottomPanel, ColorResource::aSecondary, 16, 6,
                                          QStringLiteral("detailBasic.bottomPanelButton"), group);
    // The click is only passed on as this view's own signal. The stored flag and the icon colour
    // stay as they are until the owner calls setBottomPanelOpen().
    connect(m_bottomPanelButton, &QToolButton::clicked, this, &DetailBasicView::bottomPanelToggled);
    groupLayout->addWidget(m_bottomPanelButton);
    header->addWidget(group);
    rows->addLayout(header);
    rows->addWidget(divider(content));

    // Domain and status.
    auto* facts = new QHBoxLayout;
    facts->setContentsMargins(0, 8, 0, 8);
    // Creates the two labels and stores them through the references, so the label members hold no
    // usable pointer until this has run for them. The order of the calls is the order of the
    // columns from left to right.
    auto fact = [&](QLabel*& title, QLabel*& value, const QString& name) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        title = st::label(kit::Fonts::regular12(), ColorResource::aSecondary, content);
        value = st::label(kit::Fonts::regular12(), ColorResource::aPrimary, content, name);
        value->setTextFormat(Qt::PlainText);
        // A fixed height keeps the row from shrinking when the value is empty, as it is for a
        // domain that cannot be found.
        value->setFixedHeight(20);
        column->addWidget(title);
        column->addWidget(value);
        auto* box = new QWidget(content);
        box->setMinimumWidth(120);
        box->setLayout(column);
        column->setContentsMargins(0, 0, 0, 0);
        facts->addWidget(box);
    };
    fact(m_domainTitle, m_domainValue, QStringLiteral("detailBasic.domain"));
    fact(m_statusTitle, m_statusValue, QStringLiteral("detailBasic.status"));
    facts->addStretch();
    rows->addLayout(facts);
    rows->addWidget(divider(content));

    // Works like the helper above, but stacks title and value in a full-width row whose text wraps
    // and can be selected, because introductions may run over several lines.
    auto textRow = [&](QLabel*& title, QLabel*& value, const QString& name) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(8);
        title = st::label(kit::Fonts::semibold12(), ColorResource::aSecondary, content);
        value = st::label(kit::Fonts::regular12(), ColorResource::aPrimary, content, name);
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        column->addWidget(title);
        column->addWidget(value);
        rows->addLayout(column);
    };
    textRow(m_introductionTitle, m_introductionValue, QStringLiteral("detailBasic.introduction"));
    textRow(m_modelTitle, m_modelValue, QStringLiteral("detailBasic.model"));
    rows->addStretch();
    st::setScrollContent(scroll, content);
    root->addWidget(scroll, 1);

    // Action bar, outside the scroll area.
    m_actionBar = new QWidget(this);
    // Both buttons are children of this widget, so refreshValues() can block configuration and
    // menu together by disabling it alone.
    m_actionBar->setObjectName(QStringLiteral("detailBasic.actionBar"));
    auto* bar = new QHBoxLayout(m_actionBar);
    bar->setContentsMargins(0, 6, 0, 0);
    bar->setSpacing(6);
    m_configButton = new QPushButton(m_actionBar);
    m_configButton->setObjectName(QStringLiteral("detailBasic.configButton"));
    m_configButton->setIcon(kit::Icons::image(ImageResource::config));
    m_configButton->setFont(kit::Fonts::semibold14());
    m_configButton->setFixedHeight(44);
    m_configButton->setCursor(Qt::PointingHandCursor);
    // Shared by a QPushButton and a QToolButton, hence the two type selectors. The last rule
    // removes the arrow Qt draws on a tool button that has a menu.
    auto barStyle = [] {
        return QStringLiteral("QPushButton, QToolButton { color: %1; background: transparent; border: 1px solid %2;"
                              " border-radius: 8px; padding: 0 16px; }"
                              "QToolButton::menu-indicator { image: none; }")
            .arg(st::css(ColorResource::aPrimary), st::css(ColorResource::aStroke));
    };
    st::bindStyle(m_configButton, barStyle);
    connect(m_configButton, &QPushButton::clicked, this, &DetailBasicView::openConfig);
    bar->addWidget(m_configButton, 1);
    m_moreButton = new QToolButton(m_actionBar);
    m_moreButton->setObjectName(QStringLiteral("detailBasic.moreButton"));
    m_moreButton->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("ellipsis"))));
    m_moreButton->setFixedHeight(44);
    m_moreButton->setPopupMode(QToolButton::InstantPopup);
    st::bindStyle(m_moreButton, barStyle);
    m_menu = new QMenu(m_moreButton);
    m_menu->setObjectName(QStringLiteral("detailBasic.menu"));
    // Opened from the foot of the pane: above the button where the window ends below it.
    kit::keepInWindow(m_menu);
    m_moreButton->setMenu(m_menu);
    bar->addWidget(m_moreButton);
    root->addWidget(m_actionBar);

    const Agent* a = m_agent.get();
    // The braced list compiles only while all its signals have the same type; one with other
    // parameters needs a connect() of its own. Each signal refreshes the whole view, so a new
    // value needs just its signal here and a line in refreshValues().
    for (auto signal : {&Agent::nameChanged, &Agent::updatedAtChanged, &Agent::domainIdChanged, &Agent::statusChanged,
                        &Agent::introductionChanged, &Agent::modelChanged, &Agent::isDetailChanged, &Agent::hostTypeChanged,
                        &Agent::hostIdChanged})
        connect(a, signal, this, &DetailBasicView::refreshValues);
    // The agent holds only the id of its domain and the name is looked up in the state, so a
    // change to the domains can alter the text without any signal from the agent.
    connect(m_state, &AppState::domainsChanged, this, &DetailBasicView::refreshValues);
    // The menu compares the agent's host with this machine's id, so its entries have to be chosen
    // again when that id changes.
    connect(m_state, &AppState::hostIdChanged, this, &DetailBasicView::refreshValues);
    // Has to stay last: it writes to every label and button created above, and through
    // refreshValues() it also fills the menu for the first time.
    applyTexts();
}

// Stores the flag and recolours the icon without emitting bottomPanelToggled(), so the owner can
// call it in answer to that signal without starting a loop.
void DetailBasicView::setBottomPanelOpen(bool open)
{
    m_bottomPanelOpen = open;
    m_bottomPanelButton->setIcon(
        kit::Icons::image(ImageResource::bottomPanel, open ? ColorResource::aAccent : ColorResource::aSecondary));
}

// Copies the current state of the agent into the widgets. It may be called at any time and any
// number of times, since it overwrites everything it sets and keeps nothing from the previous run.
void DetailBasicView::refreshValues()
{
    m_name->setText(m_agent->name());
    // The label may cut the name with an ellipsis, so the tooltip carries all of it; the save time
    // below is handled the same way.
    m_name->setToolTip(kit::plainToolTip(m_agent->name()));
    m_lastSave->setText(lastSaveText(m_agent->updatedAt()));
    m_lastSave->setToolTip(m_lastSave->text());
    const auto domain = m_state->findDomain(m_agent->domainId());
    m_domainValue->setText(domain ? domain->name : QString());
    m_statusValue->setText(qtTrId(isBusy(m_agent->status()) ? "Status_Running" : "Status_Idle"));
    m_introductionValue->setText(m_agent->introduction());
    m_modelValue->setText(m_agent->model());
    // Needs both the agent's full record and no delete in progress. For a loaded agent that is
    // being deleted this gives true && !true, so the bar is disabled.
    m_actionBar->setEnabled(m_agent->isDetail() && !m_deleting);
    // Passes the stored flag back in, which only sets the icon again in the colour that fits it.
    setBottomPanelOpen(m_bottomPanelOpen);
    rebuildMenu();
}

// Chooses the entries by where the agent lives. A desktop agent on this machine gets Data,
// Duplicate and Destroy; a desktop agent on another machine gets Destroy alone; an agent of any
// other host type gets Duplicate and Destroy.
void DetailBasicView::rebuildMenu()
{
    // Clearing deletes the actions the menu owns, so a pointer to one of its entries must not be
    // kept across a refresh.
    m_menu->clear();
    const bool desktop = m_agent->hostType() == AgentHostType::Desktop;
    const bool thisMachine = m_agent->hostId() == m_state->hostId();
    if (desktop && thisMachine) {
        QAction* data = m_menu->addAction(kit::Icons::image(ImageResource::data), qtTrId("Data"));
        data->setObjectName(QStringLiteral("detailBasic.data"));
        connect(data, &QAction::triggered, this, [this] { m_state->openAgentFolder(m_agent); });
        m_menu->addSeparator();
    }
    if (!desktop || thisMachine) {
        QMenu* duplicateMenu = m_menu->addMenu(kit::Icons::image(ImageResource::copy), qtTrId("Duplicate"));
        duplicateMenu->setObjectName(QStringLiteral("detailBasic.duplicateMenu"));
        duplicateMenu->menuAction()->setObjectName(QStringLiteral("detailBasic.duplicate"));
        QAction* toDesktop = duplicateMenu->addAction(kit::Icons::image(ImageResource::desktop), qtTrId("Host_Desktop"));
        toDesktop->setObjectName(QStringLiteral("detailBasic.duplicateDesktop"));
        connect(toDesktop, &QAction::triggered, this, [this] { duplicate(true); });
        QAction* toCloud = duplicateMenu->addAction(kit::Icons::image(ImageResource::cloud), qtTrId("Host_Cloud"));
        toCloud->setObjectName(QStringLiteral("detailBasic.duplicateCloud"));
        connect(toCloud, &QAction::triggered, this, [this] { duplicate(false); });
    }
    // When Destroy is the only entry this separator comes first, and QMenu by default does not
    // draw a leading separator.
    m_menu->addSeparator();
    QAction* destroy = m_menu->addAction(kit::Icons::image(ImageResource::destroy, ColorResource::aRed), qtTrId("Destroy"));
    destroy->setObjectName(QStringLiteral("detailBasic.destroy"));
    // The local action named destroy hides the method of the same name, so the call has to go
    // through this.
    connect(destroy, &QAction::triggered, this, [this] { this->destroy(); });
}

// Opens at most one sheet. It deletes itself on close, which resets the QPointer and lets the next
// click open a new one.
void DetailBasicView::openConfig()
{
    if (m_configSheet)
        return;
    m_configSheet = new ConfigAgentView(m_state, m_agent, this);
    m_configSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_configSheet->open();
}

// Only starts the work: nothing in this view changes while it runs, and the success callback is
// empty. Unlike destroy(), it passes no error handler of its own.
void DetailBasicView::duplicate(bool toDesktop)
{
    // The state allows one duplication per agent at a time and reports a second one as an error.
    m_state->start(m_state, m_state->duplicateAgent(m_agent, toDesktop), [] {});
}

// Runs in two passes. The first, unconfirmed, opens the alert and returns; the alert's Destroy
// button calls the method again with true, and that pass starts the delete. The name hides the
// protected QWidget::destroy(), which it does not override.
void DetailBasicView::destroy(bool confirmed)
{
    if (m_deleting)
        return;
    if (!confirmed) {
        // The QPointer is null again once the alert has closed and been deleted, so a repeated
        // request is ignored only while the question is still there.
        if (m_destroyAlert)
            return;
        // Window-modal and owned by this view: when the view goes (signed out meanwhile), the
        // alert goes with it and nothing waits for its answer.
        auto* box = kit::plainAlert(QMessageBox::Warning, qtTrId("Destroy_Agent_Title"),
                                    qtTrId("Destroy_Agent_Message").arg(m_agent->name()), this);
        box->setObjectName(QStringLiteral("detailBasic.destroyAlert"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        QPushButton* destroyButton = box->addButton(qtTrId("Destroy"), QMessageBox::DestructiveRole);
        destroyButton->setObjectName(QStringLiteral("detailBasic.destroyConfirm"));
        QPushButton* cancel = box->addButton(qtTrId("Cancel"), QMessageBox::RejectRole);
        cancel->setObjectName(QStringLiteral("detailBasic.destroyCancel"));
        box->setEscapeButton(cancel);
        // Return destroys, as the question's answer; Esc keeps the agent.
        kit::SheetKeys::install(box, destroyButton);
        connect(destroyButton, &QPushButton::clicked, this, [this] { destroy(true); });
        m_destroyAlert = box;
        box->open();
        return;
    }
    // The flag has to be set before refreshValues(), which reads it to disable the action bar, and
    // before the delete starts, so that no second one can begin meanwhile.
    m_deleting = true;
    refreshValues();
    // The callbacks may run after this view has been deleted, so they hold a QPointer and check it
    // instead of capturing this.
    QPointer<DetailBasicView> self(this);
    m_state->start(
        m_state, m_state->deleteAgent(m_agent),
        [self] {
            // The flag is cleared on success as well as on failure; otherwise a view that is still
            // there would keep its action bar disabled.
            if (self) {
                self->m_deleting = false;
                self->refreshValues();
            }
        },
        [self, state = QPointer<AppState>(m_state)](std::exception_ptr error) {
            // Reported through the state and checked separately from the view, so a failed delete
            // is shown even if this tab has gone in the meantime.
            if (state)
                state->showError(error);
            if (self) {
                self->m_deleting = false;
                self->refreshValues();
            }
        });
}

// Sets the captions that depend only on the language. It ends with refreshValues() because the
// save time, the status and the menu entries contain translated text too.
void DetailBasicView::applyTexts()
{
    m_domainTitle->setText(qtTrId("Domain"));
    m_statusTitle->setText(qtTrId("Status"));
    m_introductionTitle->setText(qtTrId("Agent_Introduction"));
    m_modelTitle->setText(qtTrId("Agent_Model"));
    m_configButton->setText(qtTrId("Config"));
    m_moreButton->setAccessibleName(qtTrId("More"));
    m_dashboardButton->setAccessibleName(qtTrId("Dashboard"));
    m_bottomPanelButton->setAccessibleName(qtTrId("Bottom_Panel"));
    refreshValues();
}

void DetailBasicView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
