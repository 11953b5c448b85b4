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

    if (m_password) {
        m_confirm->setEnabled(false);
        connect(m_password, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_confirm->setEnabled(!text.isEmpty()); });
    }
    connect(cancel, &QPushButton::clicked, this, &ChatWalletSheet::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_password && m_password->text().isEmpty())
            return;
        emit confirmed(password());
    });
}

void ChatWalletSheet::addDetail(const QString& label, const QString& value)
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
