/*
 * Wraps libvterm as a model of a terminal screen with scrollback. feed passes bytes to libvterm,
 * which calls the static functions below before it returns; they update the cursor, title and
 * scrollback of the object passed as the user pointer. Visible rows stay inside libvterm and are
 * converted when line asks for them, while rows pushed off the top are converted once and kept in
 * m_scrollback. Typed keys and pastes travel the other way and leave through the output signal.
 */
#include "ui/agents/TerminalScreen.h"

#include <algorithm>

namespace quorvel {

namespace {

// What libvterm stores in the second cell of a double-width character; it is not a character and
// must not be turned into text.
constexpr uint32_t kWideContinuation = 0xFFFFFFFFu;

// A reversed, underlined, struck or coloured space is visible, so it does not count as blank and
// survives the trimming in onPushLine.
bool blank(const TerminalCell& c)
{
    return (c.ch == 0 || c.ch == U' ') && c.defaultBg && !c.reverse && !c.underline && !c.strike;
}

} // namespace

TerminalScreen::TerminalScreen(int rows, int columns, QObject* parent)
    : QObject(parent), m_rows(std::max(1, rows)), m_columns(std::max(kMinColumns, columns))
{
    m_vterm = vterm_new(m_rows, m_columns);
    vterm_set_utf8(m_vterm, 1);
    vterm_output_set_callback(m_vterm, &TerminalScreen::onOutput, this);
    m_screen = vterm_obtain_screen(m_vterm);
    // libvterm keeps the pointer to the table, so callbacks() returns a static one.
    vterm_screen_set_callbacks(m_screen, &callbacks(), this);
    // Damage is gathered until it is flushed, which is why feed and resize call
    // vterm_screen_flush_damage before they emit anything.
    vterm_screen_set_damage_merge(m_screen, VTERM_DAMAGE_SCROLL);
    vterm_screen_enable_altscreen(m_screen, 1);
    VTermState* state = vterm_obtain_state(m_vterm);
    vterm_state_set_bold_highbright(state, 1);
    vterm_screen_reset(m_screen, 1);
    setDefaultColors(m_defaultFg, m_defaultBg);
}

TerminalScreen::~TerminalScreen()
{
    vterm_free(m_vterm);
}

void TerminalScreen::resize(int rows, int columns)
{
    // Clamped before the comparison, so asking for 0 rows on a one-row screen counts as no change.
    rows = std::max(1, rows);
    columns = std::max(kMinColumns, columns);
    if (rows == m_rows && columns == m_columns)
        return;
    // Pushes raise this count and pops lower it while libvterm resizes. Growing the screen can
    // leave it negative, and then scrolledOff is not emitted.
    m_pushedDuringFeed = 0;
    vterm_set_size(m_vterm, rows, columns);
    vterm_screen_flush_damage(m_screen);
    // Shrinking can push lines above the cursor off the top and leave the cursor above the screen,
    // where the next character would be written outside libvterm's line table: put it back on the
    // top line (an absolute move, which also reports the position).
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(m_vterm), &cursor);
    if (cursor.row < 0) {
        // Positions in the sequence count from 1, so a cursor in column 4 gives row 1, column 5.
        const QByteArray move = "\x1b[1;" + QByteArray::number(std::max(0, cursor.col) + 1) + 'H';
        vterm_input_write(m_vterm, move.constData(), static_cast<size_t>(move.size()));
        vterm_screen_flush_damage(m_screen);
    }
    // Stored before the signals, so a listener that calls line() reads within the new bounds.
    m_rows = rows;
    m_columns = columns;
    if (m_pushedDuringFeed > 0)
        emit scrolledOff(m_pushedDuringFeed);
    emit changed();
}

void TerminalScreen::feed(const char* bytes, size_t length)
{
    if (length == 0)
        return;
    // Counts the lines of this call alone. changed follows for any input that is not empty, even
    // when nothing visible differs.
    m_pushedDuringFeed = 0;
    vterm_input_write(m_vterm, bytes, length);
    vterm_screen_flush_damage(m_screen);
    if (m_pushedDuringFeed > 0)
        emit scrolledOff(m_pushedDuringFeed);
    emit changed();
}

void TerminalScreen::setDefaultColors(QRgb foreground, QRgb background)
{
    m_defaultFg = foreground;
    m_defaultBg = background;
    VTermColor fg;
    VTermColor bg;
    vterm_color_rgb(&fg, qRed(foreground), qGreen(foreground), qBlue(foreground));
    vterm_color_rgb(&bg, qRed(background), qGreen(background), qBlue(background));
    vterm_state_set_default_colors(vterm_obtain_state(m_vterm), &fg, &bg);
    emit changed();
}

// A double-width character in column 4 becomes a cell of width 2 there and a cell of width 0 in
// column 5. Just the first combining mark is kept.
TerminalCell TerminalScreen::convert(const VTermScreenCell& cell) const
{
    TerminalCell out;
    if (cell.chars[0] == kWideContinuation) {
        out.width = 0;
    } else {
        out.ch = cell.chars[0];
        out.combining = cell.chars[0] ? cell.chars[1] : 0;
        out.width = cell.width >= 2 ? 2 : 1;
    }
    out.bold = cell.attrs.bold;
    out.italic = cell.attrs.italic;
    out.underline = cell.attrs.underline != 0;
    out.strike = cell.attrs.strike;
    out.reverse = cell.attrs.reverse;
    // Copied because the conversion to RGB works in place and the cell is constant.
    VTermColor fg = cell.fg;
    VTermColor bg = cell.bg;
    // A default colour is kept as a flag without its RGB value, so a line in the scrollback is not
    // tied to the defaults of the moment it was stored.
    out.defaultFg = VTERM_COLOR_IS_DEFAULT_FG(&fg);
    out.defaultBg = VTERM_COLOR_IS_DEFAULT_BG(&bg);
    if (!out.defaultFg) {
        vterm_screen_convert_color_to_rgb(m_screen, &fg);
        out.fg = qRgb(fg.rgb.red, fg.rgb.green, fg.rgb.blue);
    }
    if (!out.defaultBg) {
        vterm_screen_convert_color_to_rgb(m_screen, &bg);
        out.bg = qRgb(bg.rgb.red, bg.rgb.green, bg.rgb.blue);
    }
    return out;
}

TerminalLine TerminalScreen::line(int index) const
{
    if (index < 0) {
        // Negative indexes count back from the newest stored line: with 100 lines, -1 reads entry
        // 99, -100 reads entry 0 and -101 gives an empty line. Stored lines can be shorter than
        // the screen, because trailing blanks were removed.
        const int i = scrollbackSize() + index;
        if (i < 0)
            return {};
        return m_scrollback[static_cast<size_t>(i)];
    }
    TerminalLine cells;
    if (index >= m_rows)
        return cells;
    cells.reserve(static_cast<size_t>(m_columns));
    VTermScreenCell cell;
    for (int col = 0; col < m_columns; ++col) {
        vterm_screen_get_cell(m_screen, VTermPos{index, col}, &cell);
        cells.push_back(convert(cell));
    }
    return cells;
}

QString TerminalScreen::lineText(int index, int fromColumn, int toColumn) const
{
    const TerminalLine cells = line(index);
    // toColumn is exclusive, and a negative one means the end of the line.
    const int end = toColumn < 0 ? static_cast<int>(cells.size()) : std::min<int>(toColumn, static_cast<int>(cells.size()));
    QString text;
    for (int col = std::max(0, fromColumn); col < end; ++col) {
        const TerminalCell& c = cells[static_cast<size_t>(col)];
        // Columns and characters differ here: the second half of a wide character adds no text,
        // while an unwritten cell adds a space, so later text keeps its place.
        if (c.width == 0)
            continue;
        const char32_t ch = c.ch ? c.ch : U' ';
        text.append(QString::fromUcs4(&ch, 1));
        if (c.combining)
            text.append(QString::fromUcs4(&c.combining, 1));
    }
    return text;
}

void TerminalScreen::typeCharacter(char32_t ch, VTermModifier modifiers)
{
    // libvterm encodes the key by the terminal's current modes and hands the bytes to onOutput,
    // which emits them.
    vterm_keyboard_unichar(m_vterm, ch, modifiers);
}

void TerminalScreen::typeKey(VTermKey key, VTermModifier modifiers)
{
    vterm_keyboard_key(m_vterm, key, modifiers);
}

void TerminalScreen::paste(const QString& text)
{
    QString normalized = text;
    // Line ends become the carriage return that the Enter key sends. The pair has to go first:
    // otherwise one "\r\n" would end as two returns.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    normalized.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Emits an opening marker if the program has asked for bracketed paste, and the end call a
    // closing one, so the text must be emitted between the two.
    vterm_keyboard_start_paste(m_vterm);
    const QByteArray bytes = normalized.toUtf8();
    emit output(bytes);
    vterm_keyboard_end_paste(m_vterm);
}

// The region is ignored because changed makes no difference between parts of the screen; returning
// 1 tells libvterm that the damage is dealt with.
int TerminalScreen::onDamage(VTermRect, void*)
{
    return 1;
}

int TerminalScreen::onMoveRect(VTermRect, VTermRect, void*)
{
    return 1;
}

int TerminalScreen::onMoveCursor(VTermPos pos, VTermPos, int visible, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    self->m_cursor = pos;
    self->m_cursorVisible = visible != 0;
    return 1;
}

int TerminalScreen::onSetTermProp(VTermProp prop, VTermValue* val, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->m_cursorVisible = val->boolean; break;
    case VTERM_PROP_ALTSCREEN: self->m_altScreen = val->boolean; break;
    case VTERM_PROP_TITLE:
        self->m_title = QString::fromUtf8(val->string);
        emit self->titleChanged(self->m_title);
        break;
    default: break;
    }
    return 1;
}

int TerminalScreen::onBell(void* user)
{
    emit static_cast<TerminalScreen*>(user)->bell();
    return 1;
}

// Nothing to store: resize sets the size itself after vterm_set_size returns.
int TerminalScreen::onResize(int, int, void*)
{
    return 1;
}

int TerminalScreen::onPushLine(int cols, const VTermScreenCell* cells, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    TerminalLine line;
    line.reserve(static_cast<size_t>(cols));
    for (int i = 0; i < cols; ++i)
        line.push_back(self->convert(cells[i]));
    // Saves memory in a long scrollback: an 80-column row that holds just "ls" keeps 2 cells.
    // onPopLine fills the missing ones in again.
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    line.shrink_to_fit();
    self->m_scrollback.push_back(std::move(line));
    // At the limit the oldest line makes room, which shifts every stored index down by one;
    // m_dropped counts these losses.
    if (self->m_scrollback.size() > static_cast<size_t>(kScrollbackLimit)) {
        self->m_scrollback.pop_front();
        ++self->m_dropped;
    }
    ++self->m_pushedDuringFeed;
    return 1;
}

// Gives the newest stored line back when libvterm wants to refill the top of the screen. Returning
// 0 says there is none.
int TerminalScreen::onPopLine(int cols, VTermScreenCell* cells, void* user)
{
    auto* self = static_cast<TerminalScreen*>(user);
    if (self->m_scrollback.empty())
        return 0;
    const TerminalLine line = std::move(self->m_scrollback.back());
    self->m_scrollback.pop_back();
    // Cancels an earlier push, so the count that resize and feed look at is the net one.
    --self->m_pushedDuringFeed;
    for (int i = 0; i < cols; ++i) {
        VTermScreenCell& out = cells[i];
        out = VTermScreenCell{};
        // The screen may be wider than the stored line; columns past its end get a default cell,
        // and cells beyond cols are dropped.
        const TerminalCell c = i < static_cast<int>(line.size()) ? line[static_cast<size_t>(i)] : TerminalCell{};
        if (c.width == 0) {
            out.chars[0] = kWideContinuation;
        } else {
            out.chars[0] = c.ch;
            out.chars[1] = c.combining;
        }
        out.width = static_cast<char>(c.width == 2 ? 2 : 1);
        out.attrs.bold = c.bold;
        out.attrs.italic = c.italic;
        // A cell remembers only whether it was underlined, so a double or curly underline returns
        // as a single one.
        out.attrs.underline = c.underline ? VTERM_UNDERLINE_SINGLE : VTERM_UNDERLINE_OFF;
        out.attrs.strike = c.strike;
        out.attrs.reverse = c.reverse;
        if (c.defaultFg) {
            // vterm_color_rgb sets the type to plain RGB, so the default flag is added after it;
            // the other way round it would be wiped. The flag lets convert recognise the colour as
            // the default again.
            vterm_color_rgb(&out.fg, qRed(self->m_defaultFg), qGreen(self->m_defaultFg), qBlue(self->m_defaultFg));
            out.fg.type |= VTERM_COLOR_DEFAULT_FG;
        } else {
            vterm_color_rgb(&out.fg, qRed(c.fg), qGreen(c.fg), qBlue(c.fg));
        }
        if (c.defaultBg) {
            vterm_color_rgb(&out.bg, qRed(self->m_defaultBg), qGreen(self->m_defaultBg), qBlue(self->m_defaultBg));
            out.bg.type |= VTERM_COLOR_DEFAULT_BG;
        } else {
            vterm_color_rgb(&out.bg, qRed(c.bg), qGreen(c.bg), qBlue(c.bg));
        }
    }
    return 1;
}

void TerminalScreen::onOutput(const char* s, size_t len, void* user)
{
    // The bytes belong to libvterm and may change after this call, so a receiver gets its own
    // copy.
    emit static_cast<TerminalScreen*>(user)->output(QByteArray(s, static_cast<qsizetype>(len)));
}

const VTermScreenCallbacks& TerminalScreen::callbacks()
{
    // Built on first use and shared by all screens, which works because the object arrives through
    // the user pointer. Entries not set here stay null, and libvterm skips those.
    static const VTermScreenCallbacks table = [] {
        VTermScreenCallbacks c{};
        c.damage = &TerminalScreen::onDamage;
        c.moverect = &TerminalScreen::onMoveRect;
        c.movecursor = &TerminalScreen::onMoveCursor;
        c.settermprop = &TerminalScreen::onSetTermProp;
        c.bell = &TerminalScreen::onBell;
        c.resize = &TerminalScreen::onResize;
        c.sb_pushline = &TerminalScreen::onPushLine;
        c.sb_popline = &TerminalScreen::onPopLine;
        return c;
    }();
    return table;
}

} // namespace quorvel
