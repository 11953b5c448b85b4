#pragma once
// Cutting markdown text short without leaving half a piece of syntax at the end: a cut inside a
// link, a code span or an emphasis would show its opening marks ("[link](", "**") as plain text.

#include <QString>

namespace quorvel {

// The start of `text` of at most `limit` characters that ends outside any inline markdown syntax:
// not inside a link or image (its text or its target), a code span, an emphasis, a strong or
// struck-through span, an autolink, an entity or after an escaping backslash, and not inside a run
// of delimiters. Inside a fenced code block every place is outside syntax, as its text is shown
// as written. Among such places it takes the last line end in the second half of the limit, else
// the last space there, else the last place anywhere, so words stay whole where they can; a
// character pair is never split. The whole text when it is no longer than `limit`.
//
// Openers that the whole text never closes are shown as written anyway; the cut still ends before
// them, which may lose a little text but never shows a mark the whole text would not.
QString markdownCut(const QString& text, qsizetype limit);

} // namespace quorvel
