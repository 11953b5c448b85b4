#pragma once
// A layout that places its items left to right at their ideal sizes (their size hints) and wraps
// to a new row when the next item does not fit in the width, with one spacing between neighbours
// and between rows. An item wider than the width still opens a row of its own.

#include <QLayout>
#include <QList>

#include <optional>

namespace quorvel::kit {

class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The size the items need within a width (none: no width offered, every item on a row of its
    // own): the width offered (0 without one) by the height of the rows, margins not included.
    QSize measure(std::optional<int> width) const;
    // Places the items inside rect (margins not applied): the same row decisions as measure.
    void place(const QRect& rect) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void setSpacing(int spacing) override;
    int spacing() const override { return m_spacing; }

private:
    QList<QLayoutItem*> m_items;
    int m_spacing;
};

} // namespace quorvel::kit
