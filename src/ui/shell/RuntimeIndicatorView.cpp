/*
 * Shows one of three looks derived from the first runtime message: nothing, a progress ring or a
 * clickable tile. refresh() runs at construction and on runtimeMessagesChanged; it stores a copy
 * of that message in m_record, creates or drops the ring and switches visibility. A click on the
 * tile opens a confirmation whose upgrade button hands m_record back to the state, and a change in
 * the messages again arrives through refresh().
 */
#include "ui/shell/RuntimeIndicatorView.h"

#include "state/AppState.h"
#include "ui/kit/CircularProgressView.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SheetKeys.h"
#include "ui/shell/TopBarTile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace quorvel {

RuntimeIndicatorView::RuntimeIndicatorView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("topBar.runtime"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_ringHolder = new QWidget(this);
    m_ringHolder->setObjectName(QStringLiteral("topBar.runtime.ringHolder"));
    m_ringHolder->setFixedSize(TopBarTile::side, TopBarTile::side);
    auto* ringLayout = new QHBoxLayout(m_ringHolder);
    // The holder is 30 wide like the tile; margins of 8 leave 30 - 2 * 8 = 14, the side of the
    // ring made in refresh().
    ringLayout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_ringHolder);

    m_tile = new TopBarTile(this);
    m_tile->setObjectName(QStringLiteral("topBar.runtime.tile"));
    m_tile->setPicture(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("arrow.down")), ColorResource::aSecondary));
    m_tile->setDot(true);
    connect(m_tile, &QAbstractButton::clicked, this, &RuntimeIndicatorView::toggleShowRuntimeUpgrade);
    layout->addWidget(m_tile);

    connect(m_state, &AppState::runtimeMessagesChanged, this, &RuntimeIndicatorView::refresh);
    refresh();
}

const char* RuntimeIndicatorView::messageKey(RuntimeMessage::Category category)
{
    switch (category) {
    case RuntimeMessage::Category::Python: return "Upgrade_Python";
    case RuntimeMessage::Category::Dependencies: return "Upgrade_Dependencies";
    case RuntimeMessage::Category::Chromium: return "Upgrade_Chromium";
    }
    return "Upgrade";
}

void RuntimeIndicatorView::refresh()
{
    const RuntimeMessageList& messages = m_state->runtimeMessages();
    if (messages.isEmpty()) {
        m_record.reset();
        m_look = Look::Hidden;
    } else {
        const RuntimeMessage& first = messages.first();
        m_look = first.state == RuntimeMessage::State::Downloading ? Look::Ring : Look::Tile;
        // Each new value of the record gets a ring of its own that starts at that value.
        if (m_look == Look::Ring && (!m_ring || !m_record || !(*m_record == first))) {
            // Deleting the old ring also takes it out of the holder's layout, so two rings never
            // share the holder.
            delete m_ring;
            m_ring = new kit::CircularProgressView(first.progress, 4, m_ringHolder);
            m_ring->setObjectName(QStringLiteral("topBar.runtime.ring"));
            m_ring->setColorName(QStringLiteral("aAccent"));
            m_ring->setFixedSize(14, 14);
            m_ringHolder->layout()->addWidget(m_ring);
        }
        // Stored after the comparison above, which needs the former value. It is a copy, so it
        // stays valid when the state's list changes.
        m_record = first;
    }
    if (m_look != Look::Ring && m_ring) {
        // Nulling the pointer lets ring() report that there is none and makes the next download
        // build a fresh ring.
        delete m_ring;
        m_ring = nullptr;
    }
    m_ringHolder->setVisible(m_look == Look::Ring);
    m_tile->setVisible(m_look == Look::Tile);
    setVisible(m_look != Look::Hidden);
    // With nothing left to install the question has no subject any more.
    if (m_look == Look::Hidden && m_confirmation)
        m_confirmation->reject();
    // Comes last because the tile's texts are taken from the new m_record.
    retranslate();
}

void RuntimeIndicatorView::toggleShowRuntimeUpgrade()
{
    // A second trigger closes the box. It deletes itself on close, and the QPointer then reads
    // null, so a later trigger builds a new one.
    if (m_confirmation) {
        m_confirmation->reject();
        return;
    }
    // The method is public and can be reached with nothing shown; there is then no component to
    // ask about.
    if (!m_record)
        return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, qtTrId("Upgrade"), qtTrId(messageKey(m_record->category)),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("topBar.runtime.confirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setTextFormat(Qt::PlainText);
    box->setFont(kit::Fonts::regular14());
    QPushButton* upgrade = box->addButton(qtTrId("Upgrade"), QMessageBox::AcceptRole);
    upgrade->setObjectName(QStringLiteral("topBar.runtime.confirmation.upgrade"));
    upgrade->setAccessibleName(qtTrId("Upgrade"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return would press the
    // focused one.
    upgrade->setAutoDefault(false);
    QPushButton* cancel = box->addButton(qtTrId("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("topBar.runtime.confirmation.cancel"));
    cancel->setAccessibleName(qtTrId("Cancel"));
    cancel->setAutoDefault(false);
    box->setEscapeButton(cancel);
    kit::SheetKeys::install(box, upgrade);
    connect(upgrade, &QPushButton::clicked, this, [this] {
        // The record as last shown; the state ignores it when that component is downloading.
        if (m_record)
            m_state->upgradeRuntime(*m_record);
    });
    m_confirmation = box;
    // Returns at once, without a nested event loop; the answer arrives through the clicked
    // handler.
    box->open();
}

void RuntimeIndicatorView::retranslate()
{
    const QString name = m_record ? qtTrId(messageKey(m_record->category)) : qtTrId("Upgrade");
    m_tile->setAccessibleName(qtTrId("Upgrade"));
    m_tile->setAccessibleDescription(name);
    m_tile->setToolTip(name);
}

void RuntimeIndicatorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace quorvel
