/*
 * Records which runtime parts are installed, in an SQL table keyed by the category's raw value.
 * fetch builds on fetchMatching but turns a failed read into no result, while replace clears an
 * id's rows before inserting the new one.
 */
#include "model/StorageRuntime.h"

#include <QDebug>
#include <QVariant>

namespace quorvel {

QString StorageRuntime::description() const
{
    return QStringLiteral("\n    id: ") + id + QStringLiteral("\n    version: ") + version + QStringLiteral("\n    url: ")
        + url.toString() + QStringLiteral("\n    ");
}

QList<StorageRuntime> StorageRuntime::fetchMatching(RuntimeMessage::Category category, ModelContainer& store)
{
    QSqlQuery q = store.run(QStringLiteral("SELECT id, version, url FROM StorageRuntime WHERE id = ? ORDER BY rowid"),
                            {QVariant(rawValue(category))});
    QList<StorageRuntime> rows;
    while (q.next())
        rows.append(StorageRuntime{q.value(0).toString(), q.value(1).toString(), QUrl(q.value(2).toString())});
    return rows;
}

std::optional<StorageRuntime> StorageRuntime::fetch(RuntimeMessage::Category category, ModelContainer& store)
{
    try {
        const auto rows = fetchMatching(category, store);
        if (rows.isEmpty())
            return std::nullopt;
        // Should several rows share the id, the one with the lowest rowid wins.
        return rows.first();
    } catch (const StoreError& e) {
        qDebug().noquote() << "Installed runtime could not be read:" << e.description();
        return std::nullopt;
    }
}

void StorageRuntime::replace(const StorageRuntime& row, ModelContainer& store)
{
    // One transaction keeps the old record if the insert fails after the delete.
    store.transaction([&] {
        store.run(QStringLiteral("DELETE FROM StorageRuntime WHERE id = ?"), {QVariant(row.id)});
        // The URL is stored percent-encoded, a space as %20, and fetchMatching parses that text
        // back into a QUrl.
        store.run(QStringLiteral("INSERT INTO StorageRuntime (id, version, url) VALUES (?, ?, ?)"),
                  {QVariant(row.id), QVariant(row.version), QVariant(row.url.toString(QUrl::FullyEncoded))});
    });
}

} // namespace quorvel
