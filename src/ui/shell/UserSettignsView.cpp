/*
 * Builds the account popup from a small table of entries and turns a click into either a screen
 * change or a sign-out request. Entries with a tab go through selectTab() to the state; the one
 * without goes through requestSignOut(), which only emits a signal and leaves the confirming to
 * its receiver. Buttons are kept with their text keys, so a language change can relabel them in
 * place. The owner opens the menu with popUp(), which sizes and places it afresh each time.
 */
#include "ui/shell/UserSettignsView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

using kit::Colors;

UserSettignsView::UserSettignsView(AppState* state, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_state(state)
{
    setObjectName(QStringLiteral("userMenu"));
    // A click outside closes the menu and goes no further, so a click on the avatar closes it
    // rather than opening it again.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(this);
    // The 1 px side margins keep the buttons and the divider off the border that paintEvent()
    // draws along the edge.
    layout->setContentsMargins(1, 8, 1, 8);
    layout->setSpacing(0);

    struct Item {
        const char* key;
        const ImageResource* image;
        const ColorResource* color;
        const char* name;
        // Empty only for "Sign_Out"; that both puts a divider above the entry and connects it to
        // requestSignOut().
        std::optional<Tab> tab;
    };
    const Item items[] = {
        {"Profile", &ImageResource::user, &ColorResource::aPrimary, "userMenu.profile", Tab::profile()},
        {"Wallet", &ImageResource::wallet, &ColorResource::aPrimary, "userMenu.wallet", Tab::wallet()},
        {"Invite", &ImageResource::invite, &ColorResource::aPrimary, "userMenu.invite", Tab::invite()},
        {"Settings", &ImageResource::settings, &ColorResource::aPrimary, "userMenu.settings", Tab::settings()},
        {"Sign_Out", &ImageResource::logout, &ColorResource::aRed, "userMenu.signOut", std::nullopt},
    };
    for (const Item& item : items) {
        if (!item.tab) {
            auto* divider = new QWidget(this);
            divider->setFixedHeight(1);
            Colors::bindBackground(divider, QStringLiteral("aStroke"));
            layout->addWidget(divider);
        }
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(item.name));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(kit::Icons::image(*item.image, *item.color));
        button->setIconSize(QSize(18, 18));
        button->setFont(kit::Fonts::regular14());
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumWidth(160);
        Colors::bindForeground(button, QString::fromLatin1(item.color->name));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 8px 16px;"
                                             " text-align: left; }"));
        if (item.tab) {
            // Copied for the lambda, because the items array is gone once the constructor returns.
            const Tab tab = *item.tab;
            connect(button, &QToolButton::clicked, this, [this, tab] { selectTab(tab); });
        } else {
            connect(button, &QToolButton::clicked, this, &UserSettignsView::requestSignOut);
        }
        layout->addWidget(button);
        // Storing the bare key pointer is fine: it points to a string literal, which lives as long
        // as the program.
        m_entries.append({button, item.key});
    }
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
    // Has to follow the loop, as it sets the first labels through m_entries.
    retranslate();
}

void UserSettignsView::selectTab(const Tab& tab)
{
    hide();
    m_state->setTab(tab);
}

// Hides first, so the popup no longer holds the mouse and keyboard when the receiver opens its
// confirmation.
void UserSettignsView::requestSignOut()
{
    hide();
    emit signOutRequested();
}

// Works in global coordinates, since a popup is a window of its own. With an anchor 40 wide and 44
// high and a menu 200 wide, the wanted corner is 80 left of the anchor's left edge and 48 below
// its top; placePopup() may then shift it.
void UserSettignsView::popUp(QWidget* anchor)
{
    // Must come before width() and size() are read: label lengths change with the language.
    adjustSize();
    const QPoint bottomCentre = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    const QRect wanted(QPoint(bottomCentre.x() - width() / 2, bottomCentre.y() + 4), size());
    // Inside the window when the avatar sits near its edge (the update tile beside it).
    move(kit::placePopup(wanted, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), kit::popupBounds(anchor)).topLeft());
    show();
    raise();
}

void UserSettignsView::retranslate()
{
    setAccessibleName(qtTrId("Account_Menu"));
    for (const Entry& entry : std::as_const(m_entries)) {
        entry.button->setText(qtTrId(entry.key));
        entry.button->setAccessibleName(qtTrId(entry.key));
    }
}

void UserSettignsView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void UserSettignsView::paintEvent(QPaintEvent*)
{
    // Square corners: a popup window cannot count on a compositor for transparent ones.
    QPainter painter(this);
    painter.fillRect(rect(), Colors::color(ColorResource::aBackground));
    painter.setPen(QPen(Colors::color(ColorResource::aStroke), 1));
    // A 1 px pen is centred on its path, so the half-pixel inset puts the line exactly on the
    // outermost pixels: at width 200 it covers columns 0 and 199.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace quorvel
