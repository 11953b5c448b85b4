/*
 * Sample types for the property tests: one QObject with a string, a list of shared items, a plain
 * number list and a value without equality.
 */
#pragma once

#include "model/Observable.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quorvel::test {

struct Item {
    int id = 0;
    QString label;
    // List comparison goes by this number, so a different label alone does not notify.
    int identity() const { return id; }
};

// A value without equality: every write notifies.
struct Opaque {
    int value = 0;
};

using ItemList = QList<std::shared_ptr<Item>>;
using Numbers = QList<int>;

class ObservableSample : public QObject {
    Q_OBJECT
    QV_PROPERTY(QString, name, setName)
    QV_PROPERTY(ItemList, items, setItems)
    QV_PROPERTY(Numbers, numbers, setNumbers)
    QV_PROPERTY(Opaque, opaque, setOpaque)
};

} // namespace quorvel::test
