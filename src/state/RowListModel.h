#pragma once
// A list model over shared records that updates itself from a freshly computed list: rows that
// stay keep their place, and only the rows between the unchanged front and back are removed and
// inserted, so a view never rebuilds the whole list for one new or removed row.

#include <QAbstractListModel>
#include <QList>

#include <algorithm>

namespace quorvel {

template <typename Pointer>
class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    // The record shown in row (null outside the list).
    Pointer at(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : Pointer(); }
    const QList<Pointer>& rows() const { return m_rows; }

protected:
    // Moves the rows to `rows`, reporting the change as removals and insertions of the middle part.
    void replaceRows(const QList<Pointer>& rows)
    {
        const qsizetype oldSize = m_rows.size();
        const qsizetype newSize = rows.size();
        qsizetype front = 0;
        while (front < oldSize && front < newSize && m_rows[front] == rows[front])
            ++front;
        qsizetype back = 0;
        while (back < oldSize - front && back < newSize - front
               && m_rows[oldSize - 1 - back] == rows[newSize - 1 - back])
            ++back;
        const qsizetype removed = oldSize - front - back;
        const qsizetype inserted = newSize - front - back;
        if (removed > 0) {
            beginRemoveRows(QModelIndex(), int(front), int(front + removed - 1));
            m_rows.remove(front, removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows(QModelIndex(), int(front), int(front + inserted - 1));
            m_rows.insert(front, inserted, Pointer());
            std::copy(rows.begin() + front, rows.begin() + front + inserted, m_rows.begin() + front);
            endInsertRows();
        }
    }

    // Tells views that the record in row changed its shown values.
    void rowChanged(const Pointer& record)
    {
        const qsizetype row = m_rows.indexOf(record);
        if (row >= 0)
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }

private:
    QList<Pointer> m_rows;
};

} // namespace quorvel
