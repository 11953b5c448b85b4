#pragma once
// The local object store: one SQLite file ("Agent.store" in the data directory) holding the
// entities StorageRuntime and StorageAgentSkill.
//
// The file records its schema version ("1.0.0"); opening a file of an older version runs the
// migration stages up to the current one, and a file of an unknown version is refused. Every
// operation runs in one transaction: it is written whole or, when it fails, not at all.
// The container is used on the main thread only.

#include "model/StoreError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

namespace quorvel {

class ModelContainer {
public:
    // The schema version this build writes.
    static QString currentSchemaVersion() { return QStringLiteral("1.0.0"); }
    // "<data directory>/Agent.store".
    static QString defaultFilePath();

    // Opens the store at filePath, creating the file and its folder when missing, and brings its
    // schema up to date. Throws StoreError naming the cause when it cannot.
    explicit ModelContainer(const QString& filePath);
    ~ModelContainer();
    ModelContainer(const ModelContainer&) = delete;
    ModelContainer& operator=(const ModelContainer&) = delete;

    // The process-wide store at defaultFilePath(), opened at first use. Throws StoreError when it
    // cannot be opened.
    static ModelContainer& shared();

    QString filePath() const { return m_filePath; }
    // The version recorded in the file.
    QString schemaVersion() const;

    // A query on the store's connection.
    QSqlQuery query() const { return QSqlQuery(m_db); }
    // Prepares, binds in order and runs a statement; throws StoreError on failure.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;

    // Runs body in one transaction: commits when it returns, rolls back and rethrows when it throws.
    template <typename Body>
    auto transaction(Body&& body) -> decltype(body())
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                commit();
            } else {
                auto result = body();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    void rollback();
    // Brings the schema up to date; a store that already is (version and tables) is only read.
    void migrate();
    // Whether the file records the current version and holds all of its tables.
    bool isCurrent() const;
    void createSchemaV1();

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_db;
};

} // namespace quorvel
