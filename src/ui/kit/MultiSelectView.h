#pragma once
// A dropdown that picks any number of option texts, stored as one text: the chosen options joined
// with "," (no blank) in the order they were chosen. Toggling a row adds or removes its option and
// leaves the list open, so several options can be toggled in a row.
//
// Reading the stored text splits it at every "," and drops empty pieces; pieces are not trimmed.
// An option whose own text contains "," is stored as its pieces, so it counts as chosen when all
// of its pieces are present, and toggling it then removes them.

#include "ui/kit/SelectFieldBase.h"

namespace quorvel::kit {

class MultiSelectView : public SelectFieldBase {
    Q_OBJECT
public:
    // placeholderKey is a catalog key; the gap after the list's heading is always 64.
    MultiSelectView(const QString& placeholderKey, const QStringList& options, QWidget* parent = nullptr);

    // Adds the option to the chosen text, or removes it when it is chosen; the list stays open.
    void toggleOption(const QString& option);

    // The non-empty pieces of a stored text, in order.
    static QStringList pieces(const QString& joined);
    // Whether the option counts as chosen in the stored text.
    static bool isChosen(const QString& joined, const QString& option);
    // The stored text after toggling the option.
    static QString toggled(const QString& joined, const QString& option);

protected:
    void activate(const QString& option) override { toggleOption(option); }
    void updateMark(SelectOptionRow* row) const override;
};

} // namespace quorvel::kit
