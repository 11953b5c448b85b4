#pragma once
// The whole text of a long chat message, opened from the note under its cut text: plain text in a
// read-only scrolling view that lays out only the lines on screen, so even megabytes open without
// holding the window. Very long lines are shown broken into pieces of `pieceLength` characters
// (the row's Copy still copies the text as it came), and a long text goes into the view
// `loadLength` characters per turn of the event loop, each piece broken as it goes in; the first
// piece shows at once.

#include <QDialog>
#include <QStringView>

class QLabel;
class QPlainTextEdit;

namespace quorvel {

class ChatFullTextView : public QDialog {
    Q_OBJECT
public:
    // Lines longer than this are shown in pieces of this length.
    static constexpr qsizetype pieceLength = 2000;
    // How much of the text goes into the view in one turn of the event loop (about 20 ms).
    static constexpr qsizetype loadLength = 256 * 1024;

    ChatFullTextView(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return m_text; }
    // Whether part of the text is still to come into the view.
    bool isLoading() const { return m_loaded < m_source.size(); }
    // The text as the view holds it: the message's with over-long lines broken into pieces.
    static QString shownText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Appends piece to shown with lines longer than pieceLength broken; lineLength is the length
    // of the line still open, carried from one piece to the next.
    static void appendShown(QStringView piece, qsizetype& lineLength, QString& shown);
    void applyTexts();
    // Puts the next loadLength characters of the message into the view, broken as shown.
    void loadNextPiece();

    QLabel* m_title;
    QPlainTextEdit* m_text;
    QString m_source;
    qsizetype m_loaded = 0;
    qsizetype m_lineLength = 0;
};

} // namespace quorvel
