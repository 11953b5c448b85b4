#pragma once
// A dropdown that picks exactly one option text. Picking an option writes it (even when it is
// already the chosen one) and closes the list; the chosen row carries a check mark.

#include "ui/kit/SelectFieldBase.h"

namespace quorvel::kit {

class SingleSelectView : public SelectFieldBase {
    Q_OBJECT
public:
    // placeholderKey is a catalog key; minLength is the smallest gap after the list's heading.
    SingleSelectView(const QString& placeholderKey, const QStringList& options, int minLength, QWidget* parent = nullptr);

    // Writes the option as the chosen text and closes the list.
    void choose(const QString& option);

protected:
    void activate(const QString& option) override { choose(option); }
    void updateMark(SelectOptionRow* row) const override;
};

} // namespace quorvel::kit
