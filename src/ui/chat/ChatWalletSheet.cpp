#include "ui/chat/ChatWalletSheet.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

ChatWalletSheet::ChatWalletSheet(const QString& title, bool withPassword, QWidget* parent)
    : QDialog(parent)
    , m_warnings(new QVBoxLayout)
    , m_details(new QFormLayout)
    , m_confirm(new QPushButton(qtTrId("Chat_Wallet_Confirm"), this))
{
    setObjectName(QStringLiteral("chatWalletSheet"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setMinimumWidth(480);
    setMaximumHeight(640);
    kit::Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setFont(kit::Fonts::semibold18());
    kit::Colors::bindForeground(heading, QStringLiteral("aPrimary"));
    layout->addWidget(heading);

    m_details->setLabelAlignment(Qt::AlignLeft);
    m_details->setHorizontalSpacing(16);
    m_details->setVerticalSpacing(8);
    layout->addLayout(m_details);
    m_warnings->setSpacing(4);
    layout->addLayout(m_warnings);

    if (withPassword) {
        m_password = new QLineEdit(this);
        m_password->setObjectName(QStringLiteral("chatWalletSheet.password"));
        m_password->setEchoMode(QLineEdit::Password);
        m_password->setPlaceholderText(qtTrId("Chat_Wallet_Password"));
        m_password->setAccessibleName(qtTrId("Chat_Wallet_Password"));
        layout->addWidget(m_password);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(qtTrId("Chat_Wallet_Cancel"), this);
    cancel->setObjectName(QStringLiteral("chatWalletSheet.cancel"));
    cancel->setAutoDefault(false);
    m_confirm->setObjectName(QStringLiteral("chatWalletSheet.confirm"));
    m_confirm->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    if (m_password)
        connect(m_password, &QLineEdit::textChanged, this, &ChatWalletSheet::updateConfirm);
    updateConfirm();
    connect(cancel, &QPushButton::clicked, this, &ChatWalletSheet::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if ((m_password && m_password->text().isEmpty()) || !m_confirmAllowed)
            return;
        emit confirmed(password());
    });
}

void ChatWalletSheet::updateConfirm()
{
    m_confirm->setEnabled(m_confirmAllowed && (!m_password || !m_password->text().isEmpty()));
}

void ChatWalletSheet::setConfirmAllowed(bool allowed)
{
    m_confirmAllowed = allowed;
    updateConfirm();
}

void ChatWalletSheet::addDetailWidget(const QString& label, QWidget* field)
{
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    field->setParent(this);
    m_details->addRow(name, field);
}

void ChatWalletSheet::addNote(const QString& label, const QString& text)
{
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("chatWalletSheet.note"));
    box->setReadOnly(true);
    box->setPlainText(text);
    box->setFont(kit::Fonts::regular14());
    // A few lines; a longer note scrolls in its own box rather than pushing the buttons away.
    box->setFixedHeight(64);
    addDetailWidget(label, box);
}

QLabel* ChatWalletSheet::addWarning(const QString& text)
{
    auto* warning = new QLabel(text, this);
    warning->setObjectName(QStringLiteral("chatWalletSheet.warning"));
    warning->setWordWrap(true);
    warning->setTextFormat(Qt::PlainText);
    warning->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(warning, QStringLiteral("aRed"));
    m_warnings->addWidget(warning);
    return warning;
}

void ChatWalletSheet::updateContent(const QString& content)
{
    if (m_contentBox)
        m_contentBox->setPlainText(content);
}

QLabel* ChatWalletSheet::addDetail(const QString& label, const QString& value)
{
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    auto* text = new QLabel(value, this);
    text->setFont(kit::Fonts::medium14());
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(text, QStringLiteral("aPrimary"));
    m_details->addRow(name, text);
    return text;
}

void ChatWalletSheet::setContent(const QString& label, const QString& content)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* name = new QLabel(label, this);
    name->setFont(kit::Fonts::regular14());
    kit::Colors::bindForeground(name, QStringLiteral("aSecondary"));
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("chatWalletSheet.content"));
    box->setReadOnly(true);
    box->setPlainText(content);
    box->setFont(kit::Fonts::regular14());
    box->setMinimumHeight(80);
    // The content sits between the details and the password, taking the room that is left, so a
    // long message scrolls inside its box while the buttons stay on screen.
    const int index = layout->count() - (m_password ? 2 : 1);
    layout->insertWidget(index, name);
    layout->insertWidget(index + 1, box, 1);
    m_contentBox = box;
}

QString ChatWalletSheet::password() const
{
    return m_password ? m_password->text() : QString();
}

void ChatWalletSheet::reject()
{
    emit cancelled();
    QDialog::reject();
}

} // namespace quorvel
