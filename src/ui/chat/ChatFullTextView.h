#pragma once
// The whole text of a long chat message, opened from the note under its cut text: plain text in a
// read-only scrolling view that lays out only the lines on screen, so even megabytes open without
// holding the window. Very long lines are shown broken into pieces of `pieceLength` characters
// (the row's Copy still copies the text as it came).

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace quorvel {

class ChatFullTextView : public QDialog {
    Q_OBJECT
public:
    // Lines longer than this are shown in pieces of this length.
    static constexpr qsizetype pieceLength = 2000;

    ChatFullTextView(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return m_text; }
    // The text as the view holds it: the message's with over-long lines broken into pieces.
    static QString shownText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    QLabel* m_title;
    QPlainTextEdit* m_text;
};

} // namespace quorvel
