#pragma once
// Paints a TerminalScreen in a fixed-pitch font and turns keys, pastes, wheel turns and mouse
// selections into terminal actions: typed input goes out through the screen's output(), lines
// above the screen are reached with the scroll bar or the wheel, and a selection is copied with
// Ctrl+Shift+C or the context menu.

#include "ui/agents/TerminalScreen.h"

#include <QColor>
#include <QFont>
#include <QRawFont>
#include <QWidget>

class QPainter;
class QScrollBar;

namespace quorvel {

class TerminalView : public QWidget {
    Q_OBJECT
public:
    explicit TerminalView(TerminalScreen* screen, QWidget* parent = nullptr);

    TerminalScreen* screen() const { return m_screen; }

    // Size of one character cell in pixels.
    QSize cellSize() const { return {m_cellWidth, m_cellHeight}; }
    // How many lines the view is scrolled up from the live screen (0 shows the screen).
    int scrollOffset() const { return m_offset; }
    void setScrollOffset(int offset);

    // The selected text, lines joined by line feeds (empty without a selection).
    QString selectedText() const;
    bool hasSelection() const { return m_hasSelection; }
    // Selects from (line, column) to (line, column) inclusive, lines as TerminalScreen::line().
    void select(int fromLine, int fromColumn, int toLine, int toColumn);
    void clearSelection();
    // Puts the selection on the clipboard; false when nothing is selected.
    bool copySelection();
    // Types the clipboard's text into the terminal.
    void pasteClipboard();

    // The colours for the program's defaults (the theme's background and text colour).
    void setColors(const QColor& foreground, const QColor& background);

signals:
    // A key was pressed in the terminal; sent before the key is handled, so a listener may start
    // a new shell first. Setting `*consumed` keeps the key from reaching the screen.
    void keyTyped(bool* consumed);
    // The screen size in cells changed with the widget.
    void gridResized(int rows, int columns);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Point {
        qint64 line = 0; // absolute line number
        int column = 0;
        bool operator<(const Point& o) const { return line < o.line || (line == o.line && column < o.column); }
        bool operator==(const Point& o) const = default;
    };

    void updateMetrics();
    // Draws a run of one-cell characters in a style (bit 0 bold, bit 1 italic), one per cell.
    void drawOnGrid(QPainter& painter, int style, int x, int baseline, const QString& text) const;
    void updateGrid();
    void updateScrollBar();
    void onScrolledOff(int count);
    Point pointAt(const QPoint& position) const;
    qint64 absoluteLine(int screenLine) const;
    int screenLine(qint64 absolute) const;
    bool isSelected(qint64 absolute, int column) const;
    void typeText(const QString& text, VTermModifier modifiers);
    void applyTexts();

    TerminalScreen* m_screen;
    QScrollBar* m_scrollBar;
    QFont m_font;
    // The font and its raw form per style: plain, bold, italic, bold italic.
    QFont m_styleFonts[4];
    QRawFont m_rawFonts[4];
    int m_cellWidth = 8;
    int m_cellHeight = 16;
    int m_ascent = 12;
    int m_offset = 0;
    bool m_hasSelection = false;
    bool m_selecting = false;
    Point m_anchor;
    Point m_cursorPoint;
};

} // namespace quorvel
