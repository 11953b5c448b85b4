/*
 * Builds the sign-in page and turns its clicks into requests on the application state. The
 * sign-in, cancel and sign-up buttons call the state directly; the card changes only when the
 * state reports a new webSignInAuthReq, which updateCard reads afresh. Logo clicks take another
 * path: eventFilter passes left presses to logoClicked, which counts them and at the eighth calls
 * switchEnvironment to store the other environment and ask for a quit.
 */
#include "ui/shell/LoginView.h"

#include "model/Constants.h"
#include "model/UserDefaults.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/RoundedPlate.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

namespace {

constexpr int logoWidth = 188;

} // namespace

LoginView::LoginView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("loginView"));
    Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addStretch(1);

    // Logo row.
    auto* logoRow = new QHBoxLayout();
    logoRow->setContentsMargins(16, 16, 16, 16);
    logoRow->setSpacing(0);
    logoRow->addStretch(1);
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("loginView.logo"));
    // The pixmap is rendered for the screen's pixel ratio so it stays sharp: at a ratio of 2 the
    // 188-unit logo asks for 376 pixels a side.
    m_logo->setPixmap(Icons::imageUntinted(ImageResource::icon_).pixmap(QSize(logoWidth, logoWidth), devicePixelRatioF()));
    m_logo->setFixedSize(logoWidth, logoWidth);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    m_logo->installEventFilter(this);
    logoRow->addWidget(m_logo);
    m_devBadge = new QLabel(QStringLiteral("DEV"), this);
    m_devBadge->setObjectName(QStringLiteral("loginView.devBadge"));
    m_devBadge->setFont(Fonts::regular12());
    m_devBadge->setContentsMargins(6, 2, 6, 2);
    m_devBadge->setAttribute(Qt::WA_StyledBackground);
    // The style sheet holds resolved colour names, so it is written again at each theme change.
    // The badge is the connection's context, so the connection ends with it.
    const auto badgeStyle = [this] {
        m_devBadge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; }")
                .arg(Colors::color(ColorResource::aRed).name(), Colors::color(ColorResource::aWhite).name()));
    };
    badgeStyle();
    connect(kit::Theme::instance(), &kit::Theme::changed, m_devBadge, badgeStyle);
    m_devBadge->setVisible(!m_state->isPro());
    logoRow->addWidget(m_devBadge, 0, Qt::AlignVCenter);
    logoRow->addStretch(1);
    root->addLayout(logoRow);

    // Card.
    auto* cardRow = new QHBoxLayout();
    cardRow->addStretch(1);
    auto* card = new RoundedPlate(ColorResource::aBackground, 16, this);
    card->setObjectName(QStringLiteral("loginView.card"));
    card->setFixedWidth(300);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(48, 36, 48, 36);
    cardLayout->setSpacing(24);
    m_tip = new QLabel(card);
    m_tip->setObjectName(QStringLiteral("loginView.tip"));
    m_tip->setFont(Fonts::semibold16());
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setWordWrap(true);
    m_tip->setContentsMargins(0, 6, 0, 6);
    Colors::bindForeground(m_tip, QStringLiteral("aPrimary"));
    cardLayout->addWidget(m_tip);
    m_signIn = new FilledButton(QStringLiteral("aAccent"), 8, card);
    m_signIn->setObjectName(QStringLiteral("loginView.signIn"));
    m_signIn->setFixedHeight(40);
    cardLayout->addWidget(m_signIn);
    m_spinner = new Spinner(card, 20, QStringLiteral("aAccent"));
    cardLayout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_cancel = new FilledButton(QStringLiteral("aRed"), 8, card);
    m_cancel->setObjectName(QStringLiteral("loginView.cancel"));
    m_cancel->setFixedHeight(40);
    cardLayout->addWidget(m_cancel);
    cardRow->addWidget(card);
    cardRow->addStretch(1);
    root->addLayout(cardRow);

    // Sign-up row.
    auto* signUpRow = new QHBoxLayout();
    signUpRow->setContentsMargins(0, 8, 0, 8);
    signUpRow->setSpacing(2);
    signUpRow->addStretch(1);
    m_signUpTip = new QLabel(this);
    m_signUpTip->setObjectName(QStringLiteral("loginView.signUpTip"));
    m_signUpTip->setFont(Fonts::regular12());
    Colors::bindForeground(m_signUpTip, QStringLiteral("aSecondary"));
    signUpRow->addWidget(m_signUpTip);
    m_signUp = new QPushButton(this);
    m_signUp->setObjectName(QStringLiteral("loginView.signUp"));
    m_signUp->setFont(Fonts::regular12());
    m_signUp->setFlat(true);
    m_signUp->setCursor(Qt::PointingHandCursor);
    m_signUp->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0px; }"));
    Colors::bindForeground(m_signUp, QStringLiteral("aAccent"));
    signUpRow->addWidget(m_signUp);
    signUpRow->addStretch(1);
    root->addLayout(signUpRow);
    root->addSpacing(60);
    // With the stretch of 1 at the top, spare height splits one to two: 300 spare pixels put 100
    // above and 200 below, so the content sits above the middle.
    root->addStretch(2);

    m_footer = new FooterView(0, m_state->services().urlOpener, this);
    root->addWidget(m_footer);

    connect(m_signIn, &QPushButton::clicked, m_state, &AppState::signInWithBrowser);
    connect(m_cancel, &QPushButton::clicked, m_state, &AppState::cancelSignIn);
    connect(m_signUp, &QPushButton::clicked, m_state, &AppState::signUpWithBrowser);
    connect(m_state, &AppState::webSignInAuthReqChanged, this, &LoginView::updateCard);

    retranslate();
    // A sign-in may already be pending when the page is built, and the signal reports only later
    // changes.
    updateCard();
}

void LoginView::updateCard()
{
    // The presence of a request alone decides: either the sign-in button shows, or the spinner and
    // cancel button do.
    const bool pending = m_state->webSignInAuthReq().has_value();
    m_signIn->setVisible(!pending);
    m_spinner->setVisible(pending);
    m_cancel->setVisible(pending);
}

void LoginView::retranslate()
{
    m_tip->setText(qtTrId("Sign_In_Tip"));
    m_signIn->setText(qtTrId("Sign_In"));
    // Accessible names are copied from the button texts, so each must follow its setText.
    m_signIn->setAccessibleName(m_signIn->text());
    m_cancel->setText(qtTrId("Cancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    m_signUpTip->setText(qtTrId("Sign_Up_Tip"));
    m_signUp->setText(qtTrId("Sign_Up"));
    m_signUp->setAccessibleName(m_signUp->text());
    m_logo->setAccessibleName(Constants::appDisplayName());
}

void LoginView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool LoginView::eventFilter(QObject* watched, QEvent* event)
{
    // A fast second click arrives as a double click: both count.
    if (watched == m_logo && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // Other mouse buttons are not counted, yet the event is consumed for them as well.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            logoClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LoginView::logoClicked()
{
    // Clicks count "in a row" while each follows the last within the double-click interval.
    const int interval = QApplication::styleHints()->mouseDoubleClickInterval();
    // The gap is measured from the previous click, not the first: at an interval of 400 ms, clicks
    // at 0, 350 and 700 count as three, while a next click at 1200 starts again at one. A gap of
    // exactly the interval still counts.
    if (!m_lastClick.isValid() || m_lastClick.elapsed() > interval)
        m_clicks = 0;
    m_lastClick.restart();
    // The count rises before the test, so clicks one to seven return here and the eighth goes on.
    if (++m_clicks < switchClicks)
        return;
    // Without this reset a ninth quick click would switch the environment again.
    m_clicks = 0;
    switchEnvironment();
}

void LoginView::switchEnvironment()
{
    UserDefaults& defaults = m_state->services().defaults;
    // The stored setting decides: production becomes Dev, and anything else becomes Pro.
    const bool production = Constants::isProduction(defaults);
    defaults.setValue(QStringLiteral("environment"), production ? QStringLiteral("Dev") : QStringLiteral("Pro"));
    // The value is stored before the signal, since a listener may start quitting at once.
    defaults.synchronize();
    Q_EMIT quitRequested();
}

} // namespace quorvel
