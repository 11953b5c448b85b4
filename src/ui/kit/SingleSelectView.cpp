/*
 * Makes the shared dropdown a single choice: a picked option replaces the whole text, and a row is
 * checked by comparing its text with the current one, so options with equal texts are checked
 * together.
 */
#include "ui/kit/SingleSelectView.h"

#include "ui/kit/SelectOptionRow.h"

namespace quorvel::kit {

SingleSelectView::SingleSelectView(const QString& placeholderKey, const QStringList& options, int minLength, QWidget* parent)
    : SelectFieldBase(placeholderKey, options, minLength, true, parent)
{
}

void SingleSelectView::choose(const QString& option)
{
    write(option);
    setPresented(!isPresented());
}

void SingleSelectView::updateMark(SelectOptionRow* row) const
{
    if (row->option() == selectedOption())
        row->mark()->setSymbol(symbols::Symbol::Checkmark, nullptr);
    else
        row->mark()->setSymbol(std::nullopt, nullptr);
}

} // namespace quorvel::kit
