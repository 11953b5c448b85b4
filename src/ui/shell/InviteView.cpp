/*
 * Fetches the user's invitation codes once at construction and draws them as rows. The constructor
 * builds the widgets first, then calls loadInviteCodes, whose result comes back through applyCodes
 * or applyFailure; both finish by updating visibility and emitting loadFinished. The shared state
 * is m_codes and m_status: rebuildRows draws from m_codes alone, and updateStatus picks list,
 * spinner or notice from the two together. A theme change therefore redraws from memory without
 * another request.
 */
#include "ui/shell/InviteView.h"

#include "state/AppState.h"
#include "state/ToastMessage.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

InviteView::InviteView(AppState* state, QWidget* parent)
    : AccountPage(QStringLiteral("inviteView"), state, parent), m_state(state)
{
    // The list area: the spinner at the leading edge while loading, a short notice once a load
    // failed or found no codes, else the rows.
    auto* statusRow = new QHBoxLayout();
    statusRow->setSpacing(0);
    m_loading = new LoadingView(std::nullopt, 16, this);
    m_loading->setObjectName(QStringLiteral("inviteView.loading"));
    statusRow->addWidget(m_loading);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("inviteView.notice"));
    m_notice->setFont(Fonts::regular14());
    m_notice->setWordWrap(true);
    Colors::bindForeground(m_notice, QStringLiteral("aSecondary"));
    statusRow->addWidget(m_notice, 1);
    statusRow->addStretch(1);
    addContent(statusRow);

    m_rows = new QWidget();
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_scroll = addList(m_rows, QStringLiteral("inviteView.list"));

    // Struck-through and free codes take their colours from the appearance.
    connect(kit::Theme::instance(), &kit::Theme::changed, this, &InviteView::rebuildRows);
    // All widgets must exist by now: retranslate searches m_rows, and updateStatus uses m_scroll,
    // m_loading and m_notice without null checks.
    retranslate();
    updateStatus();
    loadInviteCodes();
}

void InviteView::loadInviteCodes()
{
    // Without a user this ends early and loadFinished is not emitted, since no load ran.
    const UserPtr user = m_state->user();
    if (!user) {
        m_status = LoadStatus::NoUser;
        updateStatus();
        return;
    }
    m_status = LoadStatus::Loading;
    updateStatus();
    // The error callback keeps a guarded pointer, which turns null if the state is destroyed
    // before it is used.
    QPointer<AppState> state(m_state);
    m_state->start(
        this, m_state->fetchInviteCodes(), [this](QList<InviteCode> codes) { applyCodes(codes); },
        [this, state](std::exception_ptr error) {
            // The spinner stops and the reason is shown as a toast; the list keeps what it had.
            applyFailure();
            if (state)
                state->showError(error);
        });
}

// Replaces the whole list rather than merging. Rows are rebuilt before the scroll area is made
// visible, and the signal goes last so listeners read the final codes and status.
void InviteView::applyCodes(const QList<InviteCode>& codes)
{
    m_codes = codes;
    m_status = codes.isEmpty() ? LoadStatus::Empty : LoadStatus::Loaded;
    rebuildRows();
    updateStatus();
    Q_EMIT loadFinished();
}

void InviteView::applyFailure()
{
    // A list shown from an earlier load stays; only an empty page says the load failed.
    if (m_codes.isEmpty())
        m_status = LoadStatus::Failed;
    updateStatus();
    Q_EMIT loadFinished();
}

void InviteView::rebuildRows()
{
    // takeAt returns null once the layout is empty, which ends the loop. It hands over only the
    // layout item, so the row widget is deleted separately; for the trailing stretch widget() is
    // null and that delete does nothing.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QColor primary = Colors::color(ColorResource::aPrimary);
    const QColor secondary = Colors::color(ColorResource::aSecondary);
    for (int i = 0; i < m_codes.size(); ++i) {
        const InviteCode& invite = m_codes[i];
        // An inviteUserId of 0 marks a free code; any other value marks it used.
        const bool used = invite.inviteUserId != 0;
        auto* line = new QHBoxLayout();
        line->setSpacing(0);
        auto* row = AccountPage::dividedRow(line, m_rows);
        row->setObjectName(QStringLiteral("inviteView.row.%1").arg(i));
        auto* code = new QLabel(invite.code, row);
        code->setObjectName(QStringLiteral("inviteView.code"));
        // Plain text keeps a code containing markup characters from being interpreted as rich
        // text.
        code->setTextFormat(Qt::PlainText);
        QFont font = Fonts::semibold14();
        font.setStrikeOut(used);
        code->setFont(font);
        code->setContentsMargins(0, 12, 0, 12);
        QPalette p = code->palette();
        p.setColor(QPalette::WindowText, used ? secondary : primary);
        code->setPalette(p);
        line->addWidget(code);
        line->addStretch(1);
        if (!used) {
            auto* copy = new QPushButton(row);
            copy->setObjectName(QStringLiteral("inviteView.copy"));
            copy->setAccessibleName(qtTrId("Copy"));
            copy->setToolTip(qtTrId("Copy"));
            copy->setFlat(true);
            copy->setCursor(Qt::PointingHandCursor);
            copy->setIcon(Icons::image(ImageResource::copy, ColorResource::aPrimary));
            copy->setIconSize(QSize(16, 16));
            copy->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 6px 0px; }"));
            // Copied by value because the click may come after m_codes was replaced, when the
            // reference invite would dangle.
            const QString text = invite.code;
            connect(copy, &QPushButton::clicked, this, [this, text] { copyCode(text); });
            line->addWidget(copy);
        }
        m_rowsLayout->addWidget(row);
    }
    m_rowsLayout->addStretch(1);
}

void InviteView::copyCode(const QString& code)
{
    QApplication::clipboard()->setText(code);
    // A fresh id per toast makes two copies of the same code two distinct messages.
    m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId("Copied")});
}

void InviteView::updateStatus()
{
    // Held rows win over the status: with two codes and Loading, the list shows and both spinner
    // and notice stay hidden. With no codes, Loading or NoUser gives the spinner, Empty or Failed
    // the notice.
    const bool hasRows = !m_codes.isEmpty();
    m_scroll->setVisible(hasRows);
    // With no signed-in user nothing is requested; the spinner shows as the page waits for one.
    m_loading->setVisible(!hasRows && (m_status == LoadStatus::Loading || m_status == LoadStatus::NoUser));
    const bool notice = !hasRows && (m_status == LoadStatus::Empty || m_status == LoadStatus::Failed);
    m_notice->setVisible(notice);
    if (m_status == LoadStatus::Empty)
        m_notice->setText(qtTrId("Invitation_Code_Empty"));
    else if (m_status == LoadStatus::Failed)
        m_notice->setText(qtTrId("Invitation_Code_Load_Failed"));
}

void InviteView::retranslate()
{
    setTitle(qtTrId("Invitation_Code"));
    // Existing copy buttons are relabelled in place, found by the object name rebuildRows gives
    // them; the two names must match.
    const QList<QPushButton*> buttons = m_rows->findChildren<QPushButton*>(QStringLiteral("inviteView.copy"));
    for (QPushButton* button : buttons) {
        button->setAccessibleName(qtTrId("Copy"));
        button->setToolTip(qtTrId("Copy"));
    }
    updateStatus();
}

void InviteView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    AccountPage::changeEvent(event);
}

} // namespace quorvel
