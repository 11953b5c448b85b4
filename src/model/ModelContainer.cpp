#include "model/ModelContainer.h"

#include "model/Constants.h"
#include "model/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>
#include <QVariant>

namespace quorvel {

namespace {

QString sqlErrorText(const QSqlError& error)
{
    return error.text().trimmed();
}

// One step of the schema's history: brings a file at `from` to `to`.
struct MigrationStage {
    const char* from;
    const char* to;
    void (*apply)(ModelContainer&);
};

// No stages yet: 1.0.0 is the first schema. A later schema appends {"1.0.0", "1.1.0", ...} here.
constexpr MigrationStage migrationStages[] = {
    {nullptr, nullptr, nullptr},
};

} // namespace

QString ModelContainer::defaultFilePath()
{
    return Constants::dataDirectory() + QStringLiteral("/Agent.store");
}

ModelContainer::ModelContainer(const QString& filePath)
    : m_filePath(filePath),
      m_connectionName(QStringLiteral("quorvel-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The store and its folder are the user's alone; a store of an earlier version made readable
    // by everyone is made private when it is opened. SQLite gives its journal files the store's mode.
    const QFileInfo info(filePath);
    if (!PrivateFiles::makeFolder(info.absolutePath()))
        throw StoreError(QStringLiteral("The store folder %1 could not be created.").arg(info.absolutePath()));
    if (!PrivateFiles::makeFile(filePath))
        throw StoreError(QStringLiteral("The store %1 could not be created.").arg(filePath));
    for (const char* journal : {"-wal", "-shm", "-journal"})
        PrivateFiles::restrict(filePath + QLatin1String(journal));

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath);
    try {
        if (!m_db.open())
            throw StoreError(
                QStringLiteral("The store %1 could not be opened: %2").arg(filePath, sqlErrorText(m_db.lastError())));
        run(QStringLiteral("PRAGMA foreign_keys = ON"));
        migrate();
    } catch (...) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

ModelContainer::~ModelContainer()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

ModelContainer& ModelContainer::shared()
{
    // A function-local object: it is finished after the SQL driver's registry exists, so it is
    // torn down before it at exit. A failed opening is tried again on the next call.
    static ModelContainer container(defaultFilePath());
    return container;
}

ModelContainer& Constants::modelContainer()
{
    return ModelContainer::shared();
}

QSqlQuery ModelContainer::run(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql))
        throw StoreError(QStringLiteral("The store could not be read: %1").arg(sqlErrorText(q.lastError())));
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec())
        throw StoreError(QStringLiteral("The store could not be read or written: %1").arg(sqlErrorText(q.lastError())));
    return q;
}

void ModelContainer::begin()
{
    if (!m_db.transaction())
        throw StoreError(QStringLiteral("The store could not start a change: %1").arg(sqlErrorText(m_db.lastError())));
}

void ModelContainer::commit()
{
    if (!m_db.commit())
        throw StoreError(QStringLiteral("The store could not be saved: %1").arg(sqlErrorText(m_db.lastError())));
}

void ModelContainer::rollback()
{
    m_db.rollback();
}

QString ModelContainer::schemaVersion() const
{
    QSqlQuery q = run(QStringLiteral("SELECT value FROM store_metadata WHERE key = 'schemaVersion'"));
    return q.next() ? q.value(0).toString() : QString();
}

void ModelContainer::createSchemaV1()
{
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS StorageRuntime ("
                       " id TEXT NOT NULL UNIQUE,"
                       " version TEXT NOT NULL,"
                       " url TEXT NOT NULL)"));
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS StorageAgentSkill ("
                       " id INTEGER NOT NULL UNIQUE,"
                       " agentId INTEGER NOT NULL,"
                       " json BLOB NOT NULL)"));
    run(QStringLiteral("CREATE INDEX IF NOT EXISTS StorageAgentSkill_agentId ON StorageAgentSkill(agentId)"));
}

bool ModelContainer::isCurrent() const
{
    // Reads only, outside any transaction: a start on an up-to-date store writes nothing. Any
    // doubt (a missing table, an unreadable file) is left to the full migration, which reports it.
    try {
        QSqlQuery tables
            = run(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE"
                                 " (type = 'table' AND name IN ('store_metadata', 'StorageRuntime', 'StorageAgentSkill'))"
                                 " OR (type = 'index' AND name = 'StorageAgentSkill_agentId')"));
        if (!tables.next() || tables.value(0).toInt() != 4)
            return false;
        return schemaVersion() == currentSchemaVersion();
    } catch (const StoreError&) {
        return false;
    }
}

void ModelContainer::migrate()
{
    if (isCurrent())
        return;
    transaction([&] {
        run(QStringLiteral("CREATE TABLE IF NOT EXISTS store_metadata (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
        QString version = schemaVersion();
        if (version.isEmpty()) {
            createSchemaV1();
            version = QStringLiteral("1.0.0");
        }
        for (const MigrationStage& stage : migrationStages) {
            if (stage.from && version == QLatin1String(stage.from)) {
                stage.apply(*this);
                version = QLatin1String(stage.to);
            }
        }
        if (version != currentSchemaVersion())
            throw StoreError(QStringLiteral("The store %1 has the schema version %2, which this version cannot read.")
                                 .arg(m_filePath, version));
        // The current schema's tables, also when a file of this version lost one.
        createSchemaV1();
        run(QStringLiteral("INSERT OR REPLACE INTO store_metadata (key, value) VALUES ('schemaVersion', ?)"), {version});
    });
}

} // namespace quorvel
