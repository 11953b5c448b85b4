/*
 * Builds four caption and value pairs once, then keeps the values equal to those of the user the
 * state holds. followUser() runs at construction, on the state's userChanged and after the shown
 * user is destroyed; it moves the signal connections to the current user and ends in refresh(),
 * which copies the fields into the labels. The connections hang on a helper object, so deleting
 * that drops them together. Captions are set apart from the values, by retranslate().
 */
#include "ui/shell/ProfileView.h"

#include "model/User.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

namespace {

// Rows are matched by index alone: index 2 is the phone in rowKeys, rowNames, m_labels, m_values
// and the writes in refresh(), so a reorder has to change them together.
constexpr const char* rowKeys[4] = {"UserID", "Email", "Phone", "Wechat"};
constexpr const char* rowNames[4] = {"userId", "email", "phone", "wechat"};

} // namespace

ProfileView::ProfileView(AppState* state, QWidget* parent)
    : AccountPage(QStringLiteral("profileView"), state, parent), m_state(state)
{
    auto* rows = new QWidget();
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(36);
    for (int i = 0; i < 4; ++i) {
        auto* row = new QVBoxLayout();
        row->setSpacing(6);
        m_labels[i] = new QLabel(rows);
        m_labels[i]->setObjectName(QStringLiteral("profileView.%1.label").arg(QLatin1String(rowNames[i])));
        m_labels[i]->setFont(Fonts::semibold14());
        m_labels[i]->setWordWrap(true);
        Colors::bindForeground(m_labels[i], QStringLiteral("aPrimary"));
        m_values[i] = new QLabel(rows);
        m_values[i]->setObjectName(QStringLiteral("profileView.%1").arg(QLatin1String(rowNames[i])));
        m_values[i]->setFont(Fonts::semibold18());
        m_values[i]->setWordWrap(true);
        // Keeps a nickname that contains markup from being rendered as rich text.
        m_values[i]->setTextFormat(Qt::PlainText);
        Colors::bindForeground(m_values[i], QStringLiteral("aPrimary"));
        row->addWidget(m_labels[i]);
        row->addWidget(m_values[i]);
        rowsLayout->addLayout(row);
    }
    rowsLayout->addStretch(1);
    m_scroll = addList(rows, QStringLiteral("profileView.list"));

    connect(m_state, &AppState::userChanged, this, &ProfileView::followUser);
    retranslate();
    followUser();
}

QString ProfileView::displayValue(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("-") : value;
}

void ProfileView::followUser()
{
    // Cuts the connections to the former user. The QPointer is null on the first call, or once the
    // helper is gone, and deleting null does nothing.
    delete m_userBinding;
    m_user = m_state->user().get();
    if (m_user) {
        auto* binding = new QObject(this);
        m_userBinding = binding;
        connect(m_user, &User::idChanged, binding, [this] { refresh(); });
        connect(m_user, &User::emailChanged, binding, [this] { refresh(); });
        connect(m_user, &User::phoneChanged, binding, [this] { refresh(); });
        connect(m_user, &User::wechatNicknameChanged, binding, [this] { refresh(); });
        // A refreshed user with the same number replaces the record without a change signal:
        // once the shown record is released, take up the one the state holds now.
        connect(m_user, &QObject::destroyed, binding, [this] { QTimer::singleShot(0, this, &ProfileView::followUser); });
    }
    refresh();
}

void ProfileView::refresh()
{
    // With no user the list is hidden, so old texts may stay in the labels unseen.
    m_scroll->setVisible(!m_user.isNull());
    if (!m_user)
        return;
    m_values[0]->setText(QString::number(m_user->id()));
    m_values[1]->setText(displayValue(m_user->email()));
    m_values[2]->setText(displayValue(m_user->phone()));
    m_values[3]->setText(displayValue(m_user->wechatNickname()));
}

void ProfileView::retranslate()
{
    setTitle(qtTrId("Profile"));
    for (int i = 0; i < 4; ++i)
        m_labels[i]->setText(qtTrId(rowKeys[i]));
}

void ProfileView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    AccountPage::changeEvent(event);
}

} // namespace quorvel
