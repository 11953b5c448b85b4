/*
 * Lays out the bar in three groups, brand, navigation and actions, and wires them to the
 * application state. Clicks go out as calls on the state or open the account menu; changes come
 * back as signals: tabChanged recolours the entries and the avatar, and userChanged moves the
 * balance watch to the new user. Entry colours and translated texts are fixed when set, so theme
 * and language changes set them again. The menu and the sign-out confirmation are made on demand:
 * the menu's request opens the confirmation, and its OK button starts the sign-out.
 */
#include "ui/shell/TopView.h"

#include "model/Constants.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SheetKeys.h"
#include "ui/kit/Theme.h"
#include "ui/shell/RuntimeIndicatorView.h"
#include "ui/shell/TopBarTile.h"
#include "ui/shell/UpdateBadgeView.h"
#include "ui/shell/UserSettignsView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace quorvel {

using kit::Colors;
using kit::Icons;

namespace {

// Used for both the brand and the actions; equal widths on both sides put the navigation in the
// middle of the bar. In a bar 1056 wide it gets 1056 - 2 * 12 - 2 * 300 = 432, less the layout's
// spacing.
constexpr int groupWidth = 300;

QToolButton* makeEntry(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(18, 18));
    button->setFont(kit::Fonts::semibold16());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Resolves the colour to a fixed value in the icon and the style sheet, so it has to run again
// after a theme change. HexArgb keeps the alpha, as in #80ff0000 for a half-transparent red; the
// plain name() would drop it.
void colourEntry(QToolButton* button, const ImageResource& image, const ColorResource& colour)
{
    button->setIcon(Icons::image(image, colour));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px 0px; color: %1; }")
                              .arg(Colors::color(colour).name(QColor::HexArgb)));
    // Records which colour was chosen by name, as the resolved value alone does not tell.
    button->setProperty("colourName", QString::fromLatin1(colour.name));
}

// These tabs have no entry in the navigation group, so the avatar is coloured for them instead.
bool isAccountTab(Tab::Kind kind)
{
    return kind == Tab::Kind::Settings || kind == Tab::Kind::Profile || kind == Tab::Kind::Wallet || kind == Tab::Kind::Invite;
}

} // namespace

TopView::TopView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(barHeight);
    Colors::bindBackground(this, QStringLiteral("aBackground"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);

    // Brand: the logo, then the development mark right against it.
    auto* brand = new QWidget(this);
    brand->setFixedWidth(groupWidth);
    auto* brandLayout = new QHBoxLayout(brand);
    brandLayout->setContentsMargins(0, 0, 0, 0);
    brandLayout->setSpacing(0);
    m_logo = new QLabel(brand);
    m_logo->setObjectName(QStringLiteral("topBar.logo"));
    constexpr int logoSide = 32;
    m_logo->setFixedSize(logoSide, logoSide);
    // The pixmap is rendered at device resolution: a ratio of 2 gives 64 x 64 device pixels for 32
    // x 32 on screen.
    m_logo->setPixmap(Icons::imageUntinted(ImageResource::icon_).pixmap(QSize(logoSide, logoSide), devicePixelRatioF()));
    brandLayout->addWidget(m_logo);
    m_devBadge = new QLabel(QStringLiteral("DEV"), brand);
    m_devBadge->setObjectName(QStringLiteral("topBar.devBadge"));
    m_devBadge->setFont(kit::Fonts::regular12());
    m_devBadge->setContentsMargins(6, 2, 6, 2);
    m_devBadge->setAttribute(Qt::WA_StyledBackground);
    // Read once, at construction; nothing here updates it later.
    m_devBadge->setVisible(!m_state->isPro());
    brandLayout->addWidget(m_devBadge, 0, Qt::AlignVCenter);
    brandLayout->addStretch(1);
    layout->addWidget(brand);

    // Navigation, centred between the two fixed groups.
    auto* navigation = new QWidget(this);
    navigation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* navigationLayout = new QHBoxLayout(navigation);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    navigationLayout->setSpacing(24);
    navigationLayout->addStretch(1);
    m_console = makeEntry(QStringLiteral("topBar.console"), navigation);
    connect(m_console, &QToolButton::clicked, this, &TopView::openConsole);
    navigationLayout->addWidget(m_console);
    m_market = makeEntry(QStringLiteral("topBar.market"), navigation);
    connect(m_market, &QToolButton::clicked, this, &TopView::openMarket);
    navigationLayout->addWidget(m_market);
    navigationLayout->addStretch(1);
    layout->addWidget(navigation, 1);

    // Actions at the trailing edge.
    auto* actions = new QWidget(this);
    actions->setFixedWidth(groupWidth);
    auto* actionsLayout = new QHBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    actionsLayout->addStretch(1);
    m_wallet = new TopBarTile(actions);
    m_wallet->setObjectName(QStringLiteral("topBar.wallet"));
    m_wallet->setPicture(Icons::image(ImageResource::credits, ColorResource::aSecondary));
    connect(m_wallet, &QAbstractButton::clicked, m_state, &AppState::openWalletConsole);
    actionsLayout->addWidget(m_wallet);
    m_browser = new TopBarTile(actions);
    m_browser->setObjectName(QStringLiteral("topBar.browser"));
    m_browser->setPicture(Icons::image(ImageResource::broswer, ColorResource::aSecondary));
    connect(m_browser, &QAbstractButton::clicked, m_state, &AppState::openBrowser);
    actionsLayout->addWidget(m_browser);
    m_avatar = new TopBarTile(actions);
    m_avatar->setObjectName(QStringLiteral("topBar.avatar"));
    connect(m_avatar, &QAbstractButton::clicked, this, &TopView::toggleShowMenu);
    actionsLayout->addWidget(m_avatar);
    m_runtime = new RuntimeIndicatorView(m_state, actions);
    actionsLayout->addWidget(m_runtime);
    m_update = new UpdateBadgeView(m_state, actions);
    actionsLayout->addWidget(m_update);
    layout->addWidget(actions);

    // Signals report later changes only, so the constructor also does the work of these handlers
    // once by hand below.
    connect(m_state, &AppState::tabChanged, this, &TopView::updateTabColours);
    connect(m_state, &AppState::userChanged, this, &TopView::watchUser);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, [this] {
        updateTabColours();
        m_devBadge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; }")
                .arg(Colors::color(ColorResource::aRed).name(), Colors::color(ColorResource::aWhite).name()));
    });
    m_devBadge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; }")
                                  .arg(Colors::color(ColorResource::aRed).name(), Colors::color(ColorResource::aWhite).name()));
    updateTabColours();
    watchUser();
    retranslate();
}

// Goes to console tab 0 and selects the current agent again. When that tab is already open it
// returns early, so the click leaves everything as it is; from an AgentSkill tab, though the entry
// is accented there too, it does switch.
void TopView::openConsole()
{
    const Tab tab = m_state->tab();
    if (tab.kind() == Tab::Kind::Console && tab.consoleTab() == 0)
        return;
    m_state->setTab(Tab::console(0));
    m_state->selectAgent(m_state->selectedAgent());
}

void TopView::openMarket()
{
    m_state->openWebPage(m_state->services().deployment.marketURL);
}

// Asks isMenuShown() first because menu() would build the menu just to find out that it is hidden.
void TopView::toggleShowMenu()
{
    if (isMenuShown()) {
        m_menu->hide();
        return;
    }
    menu()->popUp(m_avatar);
}

UserSettignsView* TopView::menu()
{
    // Built when first asked for: most starts never open it.
    if (!m_menu) {
        m_menu = new UserSettignsView(m_state, this);
        m_menu->hide();
        // Connected here, together with the construction, so the request is wired once per menu.
        connect(m_menu, &UserSettignsView::signOutRequested, this, &TopView::showSignOutConfirmation);
    }
    return m_menu;
}

bool TopView::isMenuShown() const
{
    return m_menu && m_menu->isVisible();
}

void TopView::showSignOutConfirmation()
{
    // Drops a request made while a confirmation is still up, so two boxes cannot stack.
    if (m_signOutConfirmation)
        return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, qtTrId("Sign_Out"), qtTrId("Sign_Out"), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("topBar.signOutConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QPushButton* ok = box->addButton(qtTrId("OK"), QMessageBox::DestructiveRole);
    ok->setObjectName(QStringLiteral("topBar.signOutConfirmation.ok"));
    ok->setAccessibleName(qtTrId("OK"));
    ok->setAutoDefault(false);
    QPushButton* cancel = box->addButton(qtTrId("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("topBar.signOutConfirmation.cancel"));
    cancel->setAccessibleName(qtTrId("Cancel"));
    cancel->setAutoDefault(false);
    // Escape then acts as Cancel, which has no handler here, so the user stays signed in.
    box->setEscapeButton(cancel);
    kit::SheetKeys::install(box, ok);
    connect(ok, &QPushButton::clicked, this, &TopView::confirmSignOut);
    m_signOutConfirmation = box;
    box->open();
}

void TopView::confirmSignOut()
{
    // The bar goes with the signed-in content once the user is forgotten, so the task is tied to
    // the state rather than to the bar.
    m_state->start(m_state, m_state->signOut(), [] {});
}

void TopView::updateTabColours()
{
    const Tab::Kind kind = m_state->tab().kind();
    // AgentSkill has no entry of its own and accents the console's.
    const bool console = kind == Tab::Kind::Console || kind == Tab::Kind::AgentSkill;
    colourEntry(m_console, ImageResource::console, console ? ColorResource::aAccent : ColorResource::aSecondary);
    // The market opens as a web page and not as a tab, so its entry is never accented; it is
    // coloured again here for the sake of theme changes.
    colourEntry(m_market, ImageResource::market, ColorResource::aSecondary);
    m_avatar->setPicture(
        Icons::image(ImageResource::user, isAccountTab(kind) ? ColorResource::aAccent : ColorResource::aSecondary));
    m_avatar->setProperty("colourName",
                          QString::fromLatin1(isAccountTab(kind) ? ColorResource::aAccent.name : ColorResource::aSecondary.name));
}

// Moves the balance connection to the state's present user. The watch object is the connection's
// context, so deleting it ends the connection to the former user. With nobody signed in no
// connection is made, but the tile is still updated, which clears an old notice.
void TopView::watchUser()
{
    delete m_userWatch;
    m_userWatch = new QObject(this);
    if (const UserPtr& user = m_state->user())
        connect(user.get(), &User::balanceChanged, m_userWatch, [this] { updateWalletTile(); });
    updateWalletTile();
}

void TopView::updateWalletTile()
{
    const UserPtr& user = m_state->user();
    // No user and a user without a warning come out the same, as an empty optional, and both take
    // the notice off the tile, which narrows it again.
    const auto warning = user ? user->balanceWarning() : std::nullopt;
    if (warning)
        m_wallet->setNotice(qtTrId(warning->textKey.toLatin1().constData()), warning->color);
    else
        m_wallet->setNotice(QString(), nullptr);
    // Holds the untranslated key, which stays the same across languages; empty when there is no
    // warning.
    m_wallet->setProperty("noticeKey", warning ? warning->textKey : QString());
}

void TopView::retranslate()
{
    m_console->setText(qtTrId("Console"));
    m_console->setAccessibleName(qtTrId("Console"));
    m_market->setText(qtTrId("Market"));
    m_market->setAccessibleName(qtTrId("Market"));
    m_wallet->setAccessibleName(qtTrId("Open_Wallet_Console"));
    m_wallet->setToolTip(qtTrId("Open_Wallet_Console"));
    m_browser->setAccessibleName(qtTrId("Open_Browser"));
    m_browser->setToolTip(qtTrId("Open_Browser"));
    m_avatar->setAccessibleName(qtTrId("Account_Menu"));
    m_avatar->setToolTip(qtTrId("Account_Menu"));
    m_logo->setAccessibleName(Constants::appDisplayName());
    // The tile stores the notice as translated text, so it must be looked up again in the new
    // language.
    updateWalletTile();
}

void TopView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace quorvel
