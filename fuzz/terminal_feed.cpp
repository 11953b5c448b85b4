// The terminal's screen model fed with what a program in the agent's shell writes: text, escape
// sequences, colours, wide characters, queries that the terminal answers.
//
// The first three input bytes choose the screen size, the size the screen changes to halfway, and
// the size of the pieces the rest arrives in. Properties: the cursor stays on the screen; every
// screen line is as wide as the screen; the scrollback stays within its limit; a wide character's
// second half follows its first; every line reads as text.

#include "FuzzSupport.h"

#include "ui/agents/TerminalScreen.h"

#include <QObject>

using namespace quorvel;

namespace {

void checkScreen(const TerminalScreen& screen)
{
    FUZZ_CHECK(screen.cursorRow() >= 0 && screen.cursorRow() < screen.rows(), "the cursor row is off the screen");
    FUZZ_CHECK(screen.cursorColumn() >= 0 && screen.cursorColumn() <= screen.columns(), "the cursor column is off the screen");
    FUZZ_CHECK(screen.scrollbackSize() <= TerminalScreen::kScrollbackLimit, "the scrollback is over its limit");
    for (int index = -screen.scrollbackSize(); index < screen.rows(); ++index) {
        const TerminalLine line = screen.line(index);
        if (index >= 0)
            FUZZ_CHECK(int(line.size()) == screen.columns(), "a screen line is not as wide as the screen");
        for (std::size_t column = 0; column < line.size(); ++column) {
            FUZZ_CHECK(line[column].width <= 2, "a cell is wider than two columns");
            if (line[column].width == 2 && column + 1 < line.size())
                FUZZ_CHECK(line[column + 1].width == 0, "a wide character has no second half");
        }
        (void)screen.lineText(index);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    TerminalScreen screen(1 + data[0] % 24, 1 + (data[0] / 24) * 8);
    const int resizedRows = 1 + data[1] % 24;
    const int resizedColumns = 1 + (data[1] / 24) * 8;
    const std::size_t pieceSize = 1 + data[2];
    QByteArray answers;
    QObject::connect(&screen, &TerminalScreen::output, [&answers](const QByteArray& bytes) { answers += bytes; });

    const char* text = reinterpret_cast<const char*>(data + 3);
    const std::size_t length = size - 3;
    for (std::size_t at = 0; at < length; at += pieceSize) {
        screen.feed(text + at, std::min(pieceSize, length - at));
        if (at <= length / 2 && at + pieceSize > length / 2)
            screen.resize(resizedRows, resizedColumns);
    }
    checkScreen(screen);

    // What the user does next: types, pastes (bracketed when the program asked), makes room.
    screen.typeCharacter(U'x', VTERM_MOD_NONE);
    screen.typeKey(VTERM_KEY_ENTER, VTERM_MOD_CTRL);
    screen.paste(QStringLiteral("pasted\ntext"));
    screen.resize(screen.rows() + 3, screen.columns() + 5);
    checkScreen(screen);
    return 0;
}
