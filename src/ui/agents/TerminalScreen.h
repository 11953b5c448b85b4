#pragma once
// The terminal's screen model on libvterm: decodes the program's output (escape sequences,
// colours, wide characters), keeps the lines that scroll off the top, and turns typed keys into
// the bytes the program expects. No widget: TerminalView paints it.

#include <QByteArray>
#include <QObject>
#include <QRgb>
#include <QString>

#include <deque>
#include <vector>

#include <vterm.h>

namespace quorvel {

// One character cell with its colours resolved to RGB.
struct TerminalCell {
    char32_t ch = 0; // 0 for an empty cell
    char32_t combining = 0; // a first combining mark, 0 for none
    QRgb fg = 0;
    QRgb bg = 0;
    bool defaultFg = true;
    bool defaultBg = true;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool reverse = false;
    // 1, 2 for the first half of a wide character, 0 for the second half.
    quint8 width = 1;
};

using TerminalLine = std::vector<TerminalCell>;

class TerminalScreen : public QObject {
    Q_OBJECT
public:
    // Lines kept above the screen before the oldest are dropped.
    static constexpr int kScrollbackLimit = 10000;
    // The narrowest screen: libvterm cannot place a wide character on a screen of one column.
    static constexpr int kMinColumns = 2;

    // At least one row and kMinColumns columns (here and in resize()).
    TerminalScreen(int rows, int columns, QObject* parent = nullptr);
    ~TerminalScreen() override;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Changes the screen size; lines pushed out at the top go to the scrollback, and growing
    // brings them back.
    void resize(int rows, int columns);

    // Decodes program output.
    void feed(const char* bytes, size_t length);
    void feed(const QByteArray& bytes) { feed(bytes.constData(), static_cast<size_t>(bytes.size())); }

    // Lines in the scrollback (oldest first).
    int scrollbackSize() const { return static_cast<int>(m_scrollback.size()); }
    // How many scrollback lines have been dropped since the start (the absolute number of the
    // oldest kept line).
    qint64 droppedLines() const { return m_dropped; }
    // The cells of a line: 0 .. rows()-1 on the screen, -1 .. -scrollbackSize() above it
    // (-1 is the newest scrollback line). Scrollback lines may be shorter than the screen.
    TerminalLine line(int index) const;
    // The text of columns [fromColumn, toColumn) of a line, wide characters once, trailing
    // blanks kept as typed.
    QString lineText(int index, int fromColumn = 0, int toColumn = -1) const;

    // Cursor position on the screen and whether the program shows it.
    int cursorRow() const { return m_cursor.row; }
    int cursorColumn() const { return m_cursor.col; }
    bool cursorVisible() const { return m_cursorVisible; }
    // Whether the program uses the alternate screen (full-screen programs; no scrollback there).
    bool altScreen() const { return m_altScreen; }
    QString title() const { return m_title; }

    // Colours used where the program asks for the defaults.
    void setDefaultColors(QRgb foreground, QRgb background);
    QRgb defaultForeground() const { return m_defaultFg; }
    QRgb defaultBackground() const { return m_defaultBg; }

    // Typed input, encoded for the program (sent through output()).
    void typeCharacter(char32_t ch, VTermModifier modifiers);
    void typeKey(VTermKey key, VTermModifier modifiers);
    // Pasted text, bracketed when the program asked for it.
    void paste(const QString& text);

signals:
    // Bytes for the program: answers to its queries and typed input.
    void output(const QByteArray& bytes);
    // Something on the screen or the cursor changed.
    void changed();
    // Lines moved into the scrollback (after the change is applied).
    void scrolledOff(int count);
    void titleChanged(const QString& title);
    void bell();

private:
    static const VTermScreenCallbacks& callbacks();
    static int onDamage(VTermRect rect, void* user);
    static int onMoveRect(VTermRect dest, VTermRect src, void* user);
    static int onMoveCursor(VTermPos pos, VTermPos oldpos, int visible, void* user);
    static int onSetTermProp(VTermProp prop, VTermValue* val, void* user);
    static int onBell(void* user);
    static int onResize(int rows, int cols, void* user);
    static int onPushLine(int cols, const VTermScreenCell* cells, void* user);
    static int onPopLine(int cols, VTermScreenCell* cells, void* user);
    static void onOutput(const char* s, size_t len, void* user);

    TerminalCell convert(const VTermScreenCell& cell) const;

    VTerm* m_vterm = nullptr;
    VTermScreen* m_screen = nullptr;
    int m_rows;
    int m_columns;
    std::deque<TerminalLine> m_scrollback;
    qint64 m_dropped = 0;
    int m_pushedDuringFeed = 0;
    VTermPos m_cursor{0, 0};
    bool m_cursorVisible = true;
    bool m_altScreen = false;
    QString m_title;
    QRgb m_defaultFg = qRgb(0x1d, 0x1d, 0x1f);
    QRgb m_defaultBg = qRgb(0xff, 0xff, 0xff);
};

} // namespace quorvel
