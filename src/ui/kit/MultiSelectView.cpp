/*
 * The whole choice lives in the single joined text kept by SelectFieldBase, and both marks and
 * toggles are worked out from it afresh. A clicked row arrives through activate and toggleOption;
 * toggled computes the next text and write stores it, which refreshes the field and calls
 * updateMark for each row. isChosen decides both a row's mark and the direction of its toggle, so
 * the two agree.
 */
#include "ui/kit/MultiSelectView.h"

#include "ui/kit/SelectOptionRow.h"

namespace quorvel::kit {

MultiSelectView::MultiSelectView(const QString& placeholderKey, const QStringList& options, QWidget* parent)
    : SelectFieldBase(placeholderKey, options, 64, false, parent)
{
}

QStringList MultiSelectView::pieces(const QString& joined)
{
    return joined.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool MultiSelectView::isChosen(const QString& joined, const QString& option)
{
    const QStringList wanted = pieces(option);
    // An option without pieces, such as "" or ",", would pass the loop below untested and count as
    // chosen.
    if (wanted.isEmpty())
        return false;
    const QStringList present = pieces(joined);
    for (const QString& piece : wanted) {
        if (!present.contains(piece))
            return false;
    }
    return true;
}

QString MultiSelectView::toggled(const QString& joined, const QString& option)
{
    QStringList present = pieces(joined);
    const QStringList wanted = pieces(option);
    if (isChosen(joined, option)) {
        // Removes each matching piece, repeats included: "a,b,c" toggled with "a,c" leaves "b".
        // Another option that shares a removed piece stops being chosen too.
        present.removeIf([&](const QString& piece) { return wanted.contains(piece); });
    } else {
        // A plain option is appended; of an option made of several pieces only the missing ones
        // are, so no piece appears twice.
        for (const QString& piece : wanted) {
            if (!present.contains(piece))
                present.append(piece);
        }
    }
    return present.join(QLatin1Char(','));
}

void MultiSelectView::toggleOption(const QString& option)
{
    write(toggled(selectedOption(), option));
}

void MultiSelectView::updateMark(SelectOptionRow* row) const
{
    if (isChosen(selectedOption(), row->option()))
        row->mark()->setSymbol(symbols::Symbol::CheckmarkSquare, &ColorResource::aPrimary);
    else
        row->mark()->setSymbol(symbols::Symbol::Square, &ColorResource::aSecondary);
}

} // namespace quorvel::kit
