/*
 * Keeps the update tile in step with the state's latest version: a version makes the tile visible,
 * none hides it. A click builds a question box from that version, and accepting it hands over to
 * the state, which opens the download page. The box deletes itself on closing, and the guarded
 * pointer to it then turns null, which is how the next click knows to build a new one.
 */
#include "ui/shell/UpdateBadgeView.h"

#include "state/AppState.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/SheetKeys.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace quorvel {

UpdateBadgeView::UpdateBadgeView(AppState* state, QWidget* parent) : TopBarTile(parent), m_state(state)
{
    setObjectName(QStringLiteral("topBar.update"));
    setPicture(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("arrow.up")), ColorResource::aSecondary));
    setDot(true);
    connect(this, &QAbstractButton::clicked, this, &UpdateBadgeView::toggleShowLatestApp);
    connect(m_state, &AppState::latestVersionChanged, this, &UpdateBadgeView::refresh);
    refresh();
}

// Runs once from the constructor and again on each latestVersionChanged. When the version goes
// away, an open question is rejected too, since it would ask about nothing.
void UpdateBadgeView::refresh()
{
    const bool known = m_state->latestVersion().has_value();
    setVisible(known);
    if (!known && m_confirmation)
        m_confirmation->reject();
    retranslate();
}

void UpdateBadgeView::toggleShowLatestApp()
{
    if (m_confirmation) {
        m_confirmation->reject();
        return;
    }
    const OptionalVersion& version = m_state->latestVersion();
    if (!version)
        return;
    // The version's code and description are data from the backend, shown as plain text.
    // The code heads the box as well as its title bar, which not every desktop shows.
    auto* box = kit::plainAlert(QMessageBox::NoIcon, version->code, version->code, this);
    box->setObjectName(QStringLiteral("topBar.update.confirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal with open() below, so the call returns at once and the answer arrives through
    // the button signals.
    box->setWindowModality(Qt::WindowModal);
    kit::setPlainInformativeText(box, version->desc);
    box->setFont(kit::Fonts::regular14());
    QPushButton* upgrade = box->addButton(qtTrId("Upgrade"), QMessageBox::AcceptRole);
    upgrade->setObjectName(QStringLiteral("topBar.update.confirmation.upgrade"));
    upgrade->setAccessibleName(qtTrId("Upgrade"));
    upgrade->setAutoDefault(false);
    QPushButton* cancel = box->addButton(qtTrId("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("topBar.update.confirmation.cancel"));
    cancel->setAccessibleName(qtTrId("Cancel"));
    cancel->setAutoDefault(false);
    // Escape then counts as "Cancel".
    box->setEscapeButton(cancel);
    kit::SheetKeys::install(box, upgrade);
    // Opens only http and https addresses; anything else closes the question and opens nothing.
    connect(upgrade, &QPushButton::clicked, m_state, &AppState::openLatestAppPage);
    m_confirmation = box;
    box->open();
}

// Also called from refresh(), because the tooltip carries the version: code "2.1" gives the
// translated text, a space and "2.1".
void UpdateBadgeView::retranslate()
{
    const OptionalVersion& version = m_state->latestVersion();
    setAccessibleName(qtTrId("Update_Available"));
    setToolTip(version ? kit::plainToolTip(qtTrId("Update_Available") + QStringLiteral(" ") + version->code)
                       : qtTrId("Update_Available"));
}

void UpdateBadgeView::changeEvent(QEvent* event)
{
    TopBarTile::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace quorvel
