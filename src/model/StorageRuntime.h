#pragma once
// The installed state of one runtime part (the Python environment, the dependencies or the
// browser): its version and the address it was downloaded from.

#include "model/ModelContainer.h"
#include "model/RuntimeMessage.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel {

struct StorageRuntime {
    QString id; // the part's category raw value: "python", "dependencies", "chromium"; unique
    QString version;
    QUrl url;

    static StorageRuntime make(RuntimeMessage::Category category, QString version, QUrl url)
    {
        return StorageRuntime{rawValue(category), std::move(version), std::move(url)};
    }

    const QString& identity() const { return id; }

    // "\n    id: …\n    version: …\n    url: …\n    "
    QString description() const;

    // The row of the part, or nothing when it was never installed or the store cannot be read.
    static std::optional<StorageRuntime> fetch(RuntimeMessage::Category category, ModelContainer& store);

    // Every row whose id is the category's raw value. Throws StoreError.
    static QList<StorageRuntime> fetchMatching(RuntimeMessage::Category category, ModelContainer& store);

    // Records a freshly installed part: removes the rows of its id and inserts this one, in one
    // transaction. Throws StoreError.
    static void replace(const StorageRuntime& row, ModelContainer& store);
};

} // namespace quorvel
