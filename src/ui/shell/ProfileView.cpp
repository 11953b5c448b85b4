#include "ui/shell/ProfileView.h"

#include "model/User.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

namespace {

constexpr const char* rowKeys[4] = {"UserID", "Email", "Phone", "Wechat"};
constexpr const char* rowNames[4] = {"userId", "email", "phone", "wechat"};

} // namespace

ProfileView::ProfileView(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("profileView"));
    Colors::bindBackground(this, QStringLiteral("aBackground"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 72, 0, 24);
    root->setSpacing(0);

    auto* mainRow = new QHBoxLayout();
    mainRow->setSpacing(0);
    mainRow->addStretch(1);
    auto* column = new QWidget(this);
    column->setMaximumWidth(456);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(36);
    m_title = new QLabel(column);
    m_title->setObjectName(QStringLiteral("profileView.title"));
    m_title->setFont(Fonts::semibold24());
    Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    columnLayout->addWidget(m_title);

    m_scroll = new QScrollArea(column);
    m_scroll->setObjectName(QStringLiteral("profileView.list"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget();
    rows->setAutoFillBackground(false);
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
        m_values[i]->setTextFormat(Qt::PlainText);
        Colors::bindForeground(m_values[i], QStringLiteral("aPrimary"));
        row->addWidget(m_labels[i]);
        row->addWidget(m_values[i]);
        rowsLayout->addLayout(row);
    }
    rowsLayout->addStretch(1);
    m_scroll->setWidget(rows);
    columnLayout->addWidget(m_scroll, 1);
    // Keeps the content at the top of the column when there is no list.
    columnLayout->addStretch(0);

    mainRow->addWidget(column, 1);
    mainRow->addStretch(1);
    root->addLayout(mainRow, 1);
    root->addWidget(new FooterView(1, m_state->services().urlOpener, this));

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
        connect(m_user, &QObject::destroyed, binding, [this] {
            QTimer::singleShot(0, this, &ProfileView::followUser);
        });
    }
    refresh();
}

void ProfileView::refresh()
{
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
    m_title->setText(qtTrId("Profile"));
    for (int i = 0; i < 4; ++i)
        m_labels[i]->setText(qtTrId(rowKeys[i]));
}

void ProfileView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace quorvel
