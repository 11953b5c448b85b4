#pragma once
// A sheet is never taller than the window it covers: what is left over scrolls inside the sheet.

class QDialog;

namespace quorvel::kit {

// The height of the window `sheet` covers (its parent's window), or 0 when it covers none.
int windowRoom(const QDialog* sheet);
// `wanted` cut to the window the sheet covers, never below what the sheet's layout needs.
int sheetHeight(const QDialog* sheet, int wanted);

} // namespace quorvel::kit
