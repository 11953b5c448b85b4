/*
 * Draws a terminal screen model cell by cell and feeds keys, input-method text, pastes and wheel
 * turns back to it. Output reaches the widget through the model's changed() and scrolledOff()
 * signals, which schedule a repaint or shift the scroll position; input first asks keyTyped()
 * listeners on the key, input-method and clipboard-paste paths. Three line numberings meet here:
 * the row in the view, the model's index (view row minus m_offset, negative in the scrollback) and
 * an absolute number that stays with a line as output scrolls. Selections are held in absolute
 * numbers, so they stay on their text.
 */
#include "ui/agents/TerminalView.h"

#include "ui/kit/PopupPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace quorvel {

namespace {

// Pixels left free around the grid. updateGrid() takes it off both sides, while painting and
// pointAt() use it as the grid's origin, so they must share this value.
constexpr int kMargin = 2;

// Callers that send a character pass withShift = false, because the character sent already stands
// for the shifted or unshifted key; named keys such as the arrows need Shift reported.
VTermModifier modifiersOf(Qt::KeyboardModifiers mods, bool withShift = true)
{
    int m = VTERM_MOD_NONE;
    if (withShift && (mods & Qt::ShiftModifier))
        m |= VTERM_MOD_SHIFT;
    if (mods & Qt::AltModifier)
        m |= VTERM_MOD_ALT;
    if (mods & Qt::ControlModifier)
        m |= VTERM_MOD_CTRL;
    return static_cast<VTermModifier>(m);
}

// VTERM_KEY_NONE tells keyPressEvent() that the key has no name of its own here and has to be sent
// as a character.
VTermKey keyOf(int key, bool keypad)
{
    switch (key) {
    case Qt::Key_Return: return VTERM_KEY_ENTER;
    case Qt::Key_Enter: return keypad ? VTERM_KEY_KP_ENTER : VTERM_KEY_ENTER;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VTERM_KEY_TAB;
    case Qt::Key_Backspace: return VTERM_KEY_BACKSPACE;
    case Qt::Key_Escape: return VTERM_KEY_ESCAPE;
    case Qt::Key_Up: return VTERM_KEY_UP;
    case Qt::Key_Down: return VTERM_KEY_DOWN;
    case Qt::Key_Left: return VTERM_KEY_LEFT;
    case Qt::Key_Right: return VTERM_KEY_RIGHT;
    case Qt::Key_Insert: return VTERM_KEY_INS;
    case Qt::Key_Delete: return VTERM_KEY_DEL;
    case Qt::Key_Home: return VTERM_KEY_HOME;
    case Qt::Key_End: return VTERM_KEY_END;
    case Qt::Key_PageUp: return VTERM_KEY_PAGEUP;
    case Qt::Key_PageDown: return VTERM_KEY_PAGEDOWN;
    default: break;
    }
    // Qt's function key codes are consecutive, so F5 gives Key_F5 - Key_F1 + 1 = 5.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return static_cast<VTermKey>(VTERM_KEY_FUNCTION(key - Qt::Key_F1 + 1));
    return VTERM_KEY_NONE;
}

// Decides how far a double-click spreads. The punctuation in the set keeps paths and addresses
// whole: in "~/src/a-b.txt" every character counts, so one double-click takes it all.
bool wordCharacter(char32_t ch)
{
    if (ch == 0 || ch == U' ')
        return false;
    const QString s = QString::fromUcs4(&ch, 1);
    return s.at(0).isLetterOrNumber() || QStringLiteral("_-./~:@%+").contains(s);
}

} // namespace

// The screen is kept as a plain pointer and is not reparented, so it has to live as long as the
// view handles events. The scroll bar is a child widget and goes with the view.
TerminalView::TerminalView(TerminalScreen* screen, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("terminal.view"));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Promises Qt that paintEvent() covers the whole widget, which it does by filling rect()
    // first. Without that fill, stale pixels would remain in the margins.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::IBeamCursor);
    // A child widget inherits its parent's cursor, so the bar needs its own arrow to avoid the
    // text beam.
    m_scrollBar->setCursor(Qt::ArrowCursor);
    m_scrollBar->setObjectName(QStringLiteral("terminal.scrollBar"));

    m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_font.setStyleHint(QFont::Monospace);
    m_font.setPixelSize(12);
    m_font.setKerning(false);
    // Has to follow the font settings above: the cell size and the four style fonts are derived
    // from m_font as it is now.
    updateMetrics();
    applyTexts();

    connect(m_screen, &TerminalScreen::changed, this, [this] { update(); });
    connect(m_screen, &TerminalScreen::scrolledOff, this, &TerminalView::onScrolledOff);
    // Handles moves made by the user on the bar. Its value counts from the oldest line and
    // m_offset from the newest, so with 100 scrollback lines a value of 95 means an offset of 5.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        const int offset = m_screen->scrollbackSize() - value;
        if (offset != m_offset) {
            m_offset = offset;
            update();
        }
    });
    updateScrollBar();
}

void TerminalView::applyTexts()
{
    setAccessibleName(qtTrId("Terminal"));
}

void TerminalView::setColors(const QColor& foreground, const QColor& background)
{
    // Cells flagged as default are resolved to these colours when painted, so lines already on the
    // screen or in the scrollback change colour too.
    m_screen->setDefaultColors(foreground.rgb(), background.rgb());
    update();
}

void TerminalView::updateMetrics()
{
    const QFontMetrics metrics(m_font);
    // The lower bound of 1 here and for the height keeps the divisions in updateGrid() and
    // pointAt() from dividing by zero.
    m_cellWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_cellHeight = std::max(1, metrics.height());
    m_ascent = metrics.ascent();
    for (int style = 0; style < 4; ++style) {
        QFont font = m_font;
        font.setBold(style & 1);
        font.setItalic(style & 2);
        m_styleFonts[style] = font;
        m_rawFonts[style] = QRawFont::fromFont(font);
    }
}

void TerminalView::drawOnGrid(QPainter& painter, int style, int x, int baseline, const QString& text) const
{
    // Each glyph at its own cell's left edge: the font's advance is a fraction of a pixel off the
    // whole-pixel cell, and drawn as one string a long word would drift over the next cells.
    const QRawFont& raw = m_rawFonts[style];
    const QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(text) : QList<quint32>();
    // An invalid raw font leaves the glyph list empty, and glyph 0 means the font lacks the
    // character. Either way the text goes through drawText(), which can fall back to other fonts,
    // still placed one cell at a time.
    if (glyphs.size() != text.size() || glyphs.contains(0)) {
        painter.setFont(m_styleFonts[style]);
        for (qsizetype i = 0; i < text.size(); ++i)
            painter.drawText(x + int(i) * m_cellWidth, baseline, text.mid(i, 1));
        return;
    }
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Positions are relative to the point given to drawGlyphRun(), so a y of 0 puts the glyphs on
    // the baseline.
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        positions.append(QPointF(qreal(i) * m_cellWidth, 0));
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(x, baseline), run);
}

// Fits the grid to the widget. With 7 x 15 pixel cells and a 16 pixel bar, a 720 x 400 view gives
// (720 - 16 - 4) / 7 = 100 columns and (400 - 4) / 15 = 26 rows; the 6 pixels left over stay
// background.
void TerminalView::updateGrid()
{
    const int width = std::max(0, this->width() - m_scrollBar->width() - 2 * kMargin);
    const int height = std::max(0, this->height() - 2 * kMargin);
    // The minimum of 2 columns matches TerminalScreen::kMinColumns, and a screen needs at least
    // one row, so a collapsed widget still yields a size that resize() accepts.
    const int columns = std::max(2, width / m_cellWidth);
    const int rows = std::max(1, height / m_cellHeight);
    if (rows != m_screen->rows() || columns != m_screen->columns()) {
        // The model is resized before the signal goes out, so a listener that reads the screen
        // already sees the new size.
        m_screen->resize(rows, columns);
        emit gridResized(rows, columns);
    }
    updateScrollBar();
}

// Brings the bar in line with the model and pulls m_offset back into range, which is needed
// whenever the scrollback may have changed size.
void TerminalView::updateScrollBar()
{
    const int size = m_screen->scrollbackSize();
    m_offset = std::clamp(m_offset, 0, size);
    // setRange() and setValue() could otherwise emit valueChanged() halfway through, and the
    // handler would compute m_offset from an old value and a new size.
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, size);
    m_scrollBar->setPageStep(m_screen->rows());
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setValue(size - m_offset);
}

void TerminalView::setScrollOffset(int offset)
{
    offset = std::clamp(offset, 0, m_screen->scrollbackSize());
    if (offset == m_offset)
        return;
    m_offset = offset;
    updateScrollBar();
    // The bar's signals were blocked during the update above, so its handler did not ask for this
    // repaint.
    update();
}

void TerminalView::onScrolledOff(int count)
{
    // Keep a scrolled-back view on the lines the user is reading.
    if (m_offset > 0)
        m_offset += count;
    updateScrollBar();
}

// Turns a model index into a number that does not change as output scrolls. With nothing dropped
// and 100 lines in the scrollback, screen row 3 is 103; after one more line scrolls off, the same
// text is row 2 and 101 + 2 is still 103. When old lines are dropped, droppedLines() makes up for
// them.
qint64 TerminalView::absoluteLine(int line) const
{
    return m_screen->droppedLines() + m_screen->scrollbackSize() + line;
}

// The inverse of absoluteLine(). A line dropped since its number was taken gives an index below
// -scrollbackSize(), so callers holding old numbers must check the range, as selectedText() does.
int TerminalView::screenLine(qint64 absolute) const
{
    return static_cast<int>(absolute - m_screen->droppedLines() - m_screen->scrollbackSize());
}

// Clamps to the visible grid, so a drag outside the widget sticks to the nearest edge cell. With 7
// x 15 cells, (20, 50) is column 18 / 7 = 2 and row 48 / 15 = 3; m_offset then shifts the row to
// the line shown there.
TerminalView::Point TerminalView::pointAt(const QPoint& position) const
{
    const int row = std::clamp((position.y() - kMargin) / m_cellHeight, 0, m_screen->rows() - 1);
    const int column = std::clamp((position.x() - kMargin) / m_cellWidth, 0, m_screen->columns() - 1);
    return {absoluteLine(row - m_offset), column};
}

bool TerminalView::isSelected(qint64 absolute, int column) const
{
    if (!m_hasSelection)
        return false;
    // The anchor is where the drag began and may lie after the moving end, so the two are put in
    // reading order first.
    const Point start = std::min(m_anchor, m_cursorPoint);
    const Point end = std::max(m_anchor, m_cursorPoint);
    const Point p{absolute, column};
    return !(p < start) && !(end < p);
}

void TerminalView::select(int fromLine, int fromColumn, int toLine, int toColumn)
{
    // The indexes are converted at once, so later output does not slide the selection onto other
    // text.
    m_anchor = {absoluteLine(fromLine), fromColumn};
    m_cursorPoint = {absoluteLine(toLine), toColumn};
    m_hasSelection = true;
    update();
}

void TerminalView::clearSelection()
{
    if (!m_hasSelection)
        return;
    m_hasSelection = false;
    update();
}

QString TerminalView::selectedText() const
{
    if (!m_hasSelection)
        return {};
    const Point start = std::min(m_anchor, m_cursorPoint);
    const Point end = std::max(m_anchor, m_cursorPoint);
    QStringList lines;
    for (qint64 a = start.line; a <= end.line; ++a) {
        const int line = screenLine(a);
        // Part of the selection may have been dropped from the scrollback or lie outside a resized
        // screen; those lines are left out and the rest is still returned.
        if (line < -m_screen->scrollbackSize() || line >= m_screen->rows())
            continue;
        const int from = a == start.line ? start.column : 0;
        // The selection includes its last column while lineText() stops before toColumn, so
        // columns 3 to 7 are asked for as 3 and 8. Lines before the last one pass -1, the default,
        // to run to their end.
        const int to = a == end.line ? end.column + 1 : -1;
        QString text = m_screen->lineText(line, from, to);
        // Blank cells at the end of a line are padding, not text.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

bool TerminalView::copySelection()
{
    const QString text = selectedText();
    // A selection of blanks within one line is trimmed to nothing; the clipboard then keeps what
    // it had.
    if (text.isEmpty())
        return false;
    QApplication::clipboard()->setText(text);
    return true;
}

void TerminalView::pasteClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The pointer refers to a local variable, so a listener has to set it during the emit; a
    // queued connection would write too late. A paste asks first just as a key does, since it also
    // sends input.
    bool consumed = false;
    emit keyTyped(&consumed);
    if (consumed)
        return;
    setScrollOffset(0);
    m_screen->paste(text);
}

void TerminalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor defaultFg = QColor::fromRgb(m_screen->defaultForeground());
    const QColor defaultBg = QColor::fromRgb(m_screen->defaultBackground());
    painter.fillRect(rect(), defaultBg);
    const QPalette pal = palette();
    const QColor selectionBg = pal.color(QPalette::Highlight);
    const QColor selectionFg = pal.color(QPalette::HighlightedText);

    const int rows = m_screen->rows();
    for (int v = 0; v < rows; ++v) {
        // Scrolling up by 5 makes view row 0 show index -5, the fifth newest scrollback line, and
        // row 5 the first line of the screen.
        const int index = v - m_offset;
        const TerminalLine cells = m_screen->line(index);
        const qint64 absolute = absoluteLine(index);
        const int y = kMargin + v * m_cellHeight;
        const int count = static_cast<int>(cells.size());

        int col = 0;
        while (col < count) {
            const TerminalCell& c = cells[static_cast<size_t>(col)];
            // The second half of a wide character has already been covered by its first half,
            // which is drawn two cells wide.
            if (c.width == 0) {
                ++col;
                continue;
            }
            QColor fg = c.defaultFg ? defaultFg : QColor::fromRgb(c.fg);
            QColor bg = c.defaultBg ? defaultBg : QColor::fromRgb(c.bg);
            if (c.reverse)
                std::swap(fg, bg);
            // Comes after the reverse swap so that selected cells look the same whether or not the
            // program reversed them.
            if (isSelected(absolute, col)) {
                fg = selectionFg;
                bg = selectionBg;
            }
            const int span = c.width == 2 ? 2 : 1;
            const QRect cellRect(kMargin + col * m_cellWidth, y, span * m_cellWidth, m_cellHeight);
            if (bg != defaultBg)
                painter.fillRect(cellRect, bg);

            // Runs of plain ASCII in one style are drawn in one call; everything else cell by
            // cell so that wide and fallback-font glyphs keep to the grid.
            QString text;
            int runEnd = col + span;
            // Spaces are left out of runs, so "ls -l" is drawn as "ls" and "-l" with the blank
            // cell handled by itself.
            if (c.ch > 0x20 && c.ch < 0x7F && !c.combining) {
                text.append(QChar(static_cast<char16_t>(c.ch)));
                while (runEnd < count) {
                    const TerminalCell& n = cells[static_cast<size_t>(runEnd)];
                    // The whole run is painted with the first cell's colours, font and lines, so a
                    // cell that differs in any of these ends it. The selection test splits a run
                    // where the highlight starts or stops.
                    if (!(n.ch > 0x20 && n.ch < 0x7F) || n.combining || n.width != 1 || n.fg != c.fg || n.bg != c.bg
                        || n.defaultFg != c.defaultFg || n.defaultBg != c.defaultBg || n.bold != c.bold || n.italic != c.italic
                        || n.underline != c.underline || n.strike != c.strike || n.reverse != c.reverse
                        || isSelected(absolute, runEnd) != isSelected(absolute, col))
                        break;
                    text.append(QChar(static_cast<char16_t>(n.ch)));
                    ++runEnd;
                }
                // The fill above covered the first cell only; this one extends it under the whole
                // run before the text is drawn on top.
                if (bg != defaultBg)
                    painter.fillRect(QRect(kMargin + col * m_cellWidth, y, (runEnd - col) * m_cellWidth, m_cellHeight), bg);
            } else if (c.ch > 0x20) {
                text = QString::fromUcs4(&c.ch, 1);
                if (c.combining)
                    text.append(QString::fromUcs4(&c.combining, 1));
            }
            // Blank cells have no text but may still carry an underline or a strike, which must be
            // drawn.
            if (!text.isEmpty() || c.underline || c.strike) {
                const int style = (c.bold ? 1 : 0) | (c.italic ? 2 : 0);
                painter.setPen(fg);
                if (text.size() > 1) {
                    drawOnGrid(painter, style, kMargin + col * m_cellWidth, y + m_ascent, text);
                } else if (!text.isEmpty()) {
                    painter.setFont(m_styleFonts[style]);
                    painter.drawText(kMargin + col * m_cellWidth, y + m_ascent, text);
                }
                const int x0 = kMargin + col * m_cellWidth;
                // The end pixel is included in the line, hence the -1: with 7 pixel cells, columns
                // 3 to 7 span x = 23 to 57 and the next cell starts at 58.
                const int x1 = kMargin + runEnd * m_cellWidth - 1;
                if (c.underline)
                    painter.drawLine(x0, y + m_ascent + 1, x1, y + m_ascent + 1);
                if (c.strike)
                    painter.drawLine(x0, y + m_cellHeight / 2, x1, y + m_cellHeight / 2);
            }
            // runEnd is at least one cell past col, so the loop moves on even for blank cells.
            col = runEnd;
        }

        // Selected padding past the end of a short line.
        if (m_hasSelection) {
            for (int c2 = count; c2 < m_screen->columns(); ++c2) {
                if (isSelected(absolute, c2))
                    painter.fillRect(QRect(kMargin + c2 * m_cellWidth, y, m_cellWidth, m_cellHeight), selectionBg);
            }
        }
    }

    // The caret is drawn as a block whatever the focus, like the terminal always had it.
    if (m_screen->cursorVisible() && m_offset + m_screen->cursorRow() < rows) {
        // Scrolling up moves the live screen down in the view. With 24 rows, an offset of 5 and
        // the cursor on row 20, the caret would land on row 25 and is not drawn.
        const int v = m_screen->cursorRow() + m_offset;
        const QRect caret(kMargin + m_screen->cursorColumn() * m_cellWidth, kMargin + v * m_cellHeight, m_cellWidth,
                          m_cellHeight);
        painter.fillRect(caret, defaultFg);
        // The block has just hidden the character beneath it, so that is drawn again in the
        // background colour. The line is looked up by screen row, not by view row v.
        const TerminalLine cells = m_screen->line(m_screen->cursorRow());
        const int col = m_screen->cursorColumn();
        if (col < static_cast<int>(cells.size()) && cells[static_cast<size_t>(col)].ch > 0x20) {
            painter.setFont(m_font);
            painter.setPen(defaultBg);
            const char32_t ch = cells[static_cast<size_t>(col)].ch;
            painter.drawText(caret.left(), caret.top() + m_ascent, QString::fromUcs4(&ch, 1));
        }
    }
}

void TerminalView::resizeEvent(QResizeEvent*)
{
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    // The bar needs its new geometry first, because updateGrid() subtracts its width.
    updateGrid();
}

void TerminalView::typeText(const QString& text, VTermModifier modifiers)
{
    // Going through UCS-4 keeps a character stored as a surrogate pair in one piece.
    for (const char32_t ch : text.toUcs4()) {
        if (ch == U'\r' || ch == U'\n')
            m_screen->typeKey(VTERM_KEY_ENTER, modifiers);
        else
            m_screen->typeCharacter(ch, modifiers);
    }
}

void TerminalView::keyPressEvent(QKeyEvent* event)
{
    // Keys never reach a shell the user cannot see.
    if (!isVisible())
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrlShift = (mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier);
    // The view's own shortcuts come before the Ctrl+letter branch, which ignores Shift and would
    // send Ctrl+Shift+C to the program as Ctrl+C.
    if (ctrlShift && event->key() == Qt::Key_C) {
        copySelection();
        return;
    }
    if ((ctrlShift && event->key() == Qt::Key_V) || ((mods & Qt::ShiftModifier) && event->key() == Qt::Key_Insert)) {
        pasteClipboard();
        return;
    }
    if ((mods & Qt::ShiftModifier) && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        // One line less than a screen keeps a line of context: with 24 rows a page is 23 lines.
        const int page = std::max(1, m_screen->rows() - 1);
        setScrollOffset(m_offset + (event->key() == Qt::Key_PageUp ? page : -page));
        return;
    }
    const int key = event->key();
    // A modifier pressed by itself sends nothing. Letting it through would clear the selection as
    // soon as Ctrl went down for Ctrl+Shift+C.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr
        || key == Qt::Key_CapsLock || key == Qt::Key_NumLock) {
        return;
    }

    bool consumed = false;
    emit keyTyped(&consumed);
    if (consumed)
        return;
    // Typing returns to the live screen so that the user sees the effect; this waits until no
    // listener has consumed the key.
    setScrollOffset(0);
    clearSelection();

    const VTermKey vkey = keyOf(key, event->modifiers() & Qt::KeypadModifier);
    if (vkey != VTERM_KEY_NONE) {
        VTermModifier m = modifiersOf(mods);
        // Qt reports Shift+Tab as Backtab, which keyOf() maps to plain Tab, so Shift is put back
        // to keep the two apart.
        if (key == Qt::Key_Backtab)
            m = static_cast<VTermModifier>(m | VTERM_MOD_SHIFT);
        m_screen->typeKey(vkey, m);
        return;
    }
    // Works from the key code rather than the event's text: Ctrl+C becomes U'a' + 2, 'c', and
    // libvterm applies Ctrl to it.
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        m_screen->typeCharacter(static_cast<char32_t>(U'a' + (key - Qt::Key_A)), modifiersOf(mods, false));
        return;
    }
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_BracketLeft && key <= Qt::Key_Underscore) {
        m_screen->typeCharacter(static_cast<char32_t>(key), modifiersOf(mods, false));
        return;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return;
    // Control characters Qt already composed (Ctrl+Space, ...) go out as they are.
    if (text.size() == 1 && text.at(0).unicode() < 0x20) {
        // Ctrl is already part of this character, so passing the modifier as well would apply it
        // twice.
        m_screen->typeCharacter(text.at(0).unicode(), VTERM_MOD_NONE);
        return;
    }
    // Alt is the one modifier still passed on, since the text does not show it; libvterm encodes
    // it as an Escape prefix.
    typeText(text, modifiersOf(mods & ~Qt::ControlModifier, false));
}

void TerminalView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is sent to the program; text still being composed is not drawn or sent.
    if (!event->commitString().isEmpty()) {
        bool consumed = false;
        emit keyTyped(&consumed);
        if (!consumed) {
            setScrollOffset(0);
            typeText(event->commitString(), VTERM_MOD_NONE);
        }
    }
    event->accept();
}

QVariant TerminalView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) {
        // The same place as the painted caret, scroll offset included, so that an input method can
        // put its window beside it.
        return QRect(kMargin + m_screen->cursorColumn() * m_cellWidth,
                     kMargin + (m_screen->cursorRow() + m_offset) * m_cellHeight, m_cellWidth, m_cellHeight);
    }
    if (query == Qt::ImFont)
        return m_font;
    return QWidget::inputMethodQuery(query);
}

void TerminalView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch is 120 units, so it moves 120 / 40 = 3 lines. Smaller turns, below 40
    // units, come to 0 and do nothing.
    const int steps = event->angleDelta().y() / 40;
    if (steps == 0)
        return;
    if (m_screen->altScreen()) {
        // Full-screen programs have no scrollback; they scroll with the arrow keys.
        for (int i = 0; i < std::abs(steps); ++i)
            m_screen->typeKey(steps > 0 ? VTERM_KEY_UP : VTERM_KEY_DOWN, VTERM_MOD_NONE);
        return;
    }
    setScrollOffset(m_offset + steps);
    event->accept();
}

void TerminalView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_anchor = pointAt(event->position().toPoint());
        m_cursorPoint = m_anchor;
        m_selecting = true;
        // A click alone selects nothing; the selection begins when the drag reaches another cell.
        m_hasSelection = false;
        update();
    } else if (event->button() == Qt::MiddleButton) {
        const QString text = QApplication::clipboard()->text(QClipboard::Selection);
        if (!text.isEmpty()) {
            setScrollOffset(0);
            m_screen->paste(text);
        }
    }
}

void TerminalView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selecting)
        return;
    const Point p = pointAt(event->position().toPoint());
    if (!(p == m_cursorPoint) || !m_hasSelection) {
        m_cursorPoint = p;
        // Once begun, a selection stays on even when the pointer returns to the anchor, which then
        // leaves that single cell selected.
        m_hasSelection = !(m_cursorPoint == m_anchor) || m_hasSelection;
        update();
    }
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_selecting)
        return;
    m_selecting = false;
    // On platforms with a primary selection, such as X11, the text becomes available to a middle
    // click without touching the ordinary clipboard.
    if (m_hasSelection && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

void TerminalView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Point p = pointAt(event->position().toPoint());
    const TerminalLine cells = m_screen->line(screenLine(p.line));
    // The bounds check also ends the two loops below at the edges of the line. In "cd src/ui", a
    // double-click on column 5 spreads to columns 3 through 8, "src/ui".
    auto wordAt = [&](int col) {
        return col >= 0 && col < static_cast<int>(cells.size()) && wordCharacter(cells[static_cast<size_t>(col)].ch);
    };
    if (!wordAt(p.column))
        return;
    int from = p.column;
    int to = p.column;
    while (wordAt(from - 1))
        --from;
    while (wordAt(to + 1))
        ++to;
    m_anchor = {p.line, from};
    m_cursorPoint = {p.line, to};
    m_hasSelection = true;
    // Stops the drag handling from replacing the word if the mouse moves before the button is
    // released.
    m_selecting = false;
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
    update();
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event)
{
    // Not run in a loop of its own: the menu goes with the view if the view goes first.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("terminal.menu"));
    // popup() returns at once, so the menu frees itself when it closes instead of piling up as a
    // child of the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(qtTrId("Terminal_Copy"), this, &TerminalView::copySelection);
    copy->setEnabled(m_hasSelection);
    copy->setObjectName(QStringLiteral("terminal.copy"));
    QAction* paste = menu->addAction(qtTrId("Terminal_Paste"), this, &TerminalView::pasteClipboard);
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    paste->setObjectName(QStringLiteral("terminal.paste"));
    kit::keepInWindow(menu);
    menu->popup(event->globalPos());
}

bool TerminalView::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    if (event->type() == QEvent::KeyPress) {
        // Tab belongs to the shell (completion), not to focus navigation.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the shell needs (Ctrl+C, Ctrl+D, ...) win over window shortcuts while typing here.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the combination as an ordinary key press. Keys
        // without Ctrl or Alt are not claimed here, so a window shortcut on plain F5 would still
        // fire.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace quorvel
