/*
 * Feeds a long text into a read-only view in steps, so the window can handle events in between.
 * The constructor builds the dialog, keeps the text in m_source and loads the first piece;
 * loadNextPiece then queues itself until m_loaded reaches the end. Each step goes through
 * appendShown, and m_lineLength carries the open line's length across steps, so the breaks fall
 * where shownText puts them in a single pass.
 */
#include "ui/chat/ChatFullTextView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SheetHeight.h"
#include "ui/kit/SheetKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvel {

void ChatFullTextView::appendShown(QStringView piece, qsizetype& lineLength, QString& shown)
{
    // A plain text view lays out a whole line at once when any of it comes on screen; a line of
    // megabytes would take minutes, a piece of a few thousand characters takes a millisecond.
    shown.reserve(shown.size() + piece.size() + piece.size() / pieceLength + 1);
    for (const QChar c : piece) {
        if (c == QLatin1Char('\n')) {
            lineLength = 0;
        } else if (lineLength >= pieceLength && !c.isLowSurrogate()) {
            shown.append(QLatin1Char('\n'));
            lineLength = 0;
        }
        shown.append(c);
        if (c != QLatin1Char('\n'))
            ++lineLength;
    }
}

QString ChatFullTextView::shownText(const QString& text)
{
    QString shown;
    qsizetype lineLength = 0;
    appendShown(text, lineLength, shown);
    return shown;
}

ChatFullTextView::ChatFullTextView(const QString& text, QWidget* parent)
    : QDialog(parent), m_title(new QLabel(this)), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("chatFullText"));
    setWindowModality(Qt::WindowModal);
    kit::Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 24);
    root->setSpacing(12);
    auto* header = new QHBoxLayout;
    m_title->setObjectName(QStringLiteral("chatFullText.title"));
    m_title->setFont(kit::Fonts::semibold18());
    kit::Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    header->addWidget(m_title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("chatFullText.closeButton"));
    close->setAutoRaise(true);
    close->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("xmark")), ColorResource::aSecondary));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);

    m_text->setObjectName(QStringLiteral("chatFullText.text"));
    m_text->setReadOnly(true);
    m_text->setFont(kit::Fonts::regular14());
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_source = text;
    root->addWidget(m_text, 1);
    // The text takes the keys at once, so the arrows scroll it; Esc closes.
    kit::SheetKeys::install(this, nullptr, m_text)->setCloseButton(close);
    resize(640, kit::sheetHeight(this, 560));
    applyTexts();
    loadNextPiece();
}

void ChatFullTextView::loadNextPiece()
{
    qsizetype end = std::min(m_source.size(), m_loaded + loadLength);
    // Stepping back one leaves both halves of a surrogate pair to the next step. Without such a
    // pair at the border, 600000 characters load up to 262144, 524288 and 600000.
    if (end < m_source.size() && m_source.at(end).isLowSurrogate())
        --end;
    QString shown;
    appendShown(QStringView(m_source).mid(m_loaded, end - m_loaded), m_lineLength, shown);
    // Read-only bars the user's edits, not those made through a cursor on the document.
    QTextCursor cursor(m_text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    m_loaded = end;
    // With this dialog as its receiver, the queued call is dropped if the dialog is destroyed
    // before the text is all in.
    if (isLoading())
        QTimer::singleShot(0, this, &ChatFullTextView::loadNextPiece);
    else
        m_text->moveCursor(QTextCursor::Start);
}

void ChatFullTextView::applyTexts()
{
    m_title->setText(qtTrId("Chat_Message_Full_Text"));
    setWindowTitle(m_title->text());
    m_text->setAccessibleName(m_title->text());
    // The button is found by the object name set in the constructor, so the two strings must stay
    // the same.
    if (auto* close = findChild<QToolButton*>(QStringLiteral("chatFullText.closeButton")))
        close->setAccessibleName(qtTrId("Close"));
}

void ChatFullTextView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

} // namespace quorvel
