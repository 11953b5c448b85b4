/*
 * Limits a sheet to the height of its parent's window, except that its own minimum wins: wanted
 * 900, room 700, minimum 300 gives 700.
 */
#include "ui/kit/SheetHeight.h"

#include <QDialog>

#include <algorithm>

namespace quorvel::kit {

int windowRoom(const QDialog* sheet)
{
    const QWidget* parent = sheet->parentWidget();
    return parent ? parent->window()->height() : 0;
}

int sheetHeight(const QDialog* sheet, int wanted)
{
    const int room = windowRoom(sheet);
    const int height = room > 0 ? std::min(wanted, room) : wanted;
    return std::max(sheet->minimumSizeHint().height(), height);
}

} // namespace quorvel::kit
