#pragma once

#include "core/storage/object_database.h"

#include <memory>

namespace db {
class Database;
}

// The object database's driver on our table engine: one database per object database, one
// table per open object file. Created on a folder it uses that folder; created on an alias it
// uses the alias's folder, and the alias's default driver decides the table kind. On the kind
// without unique indexes (dBASE) the object file checks unique keys itself.
class TBdeOdbDriver : public TOdbDriver
{
public:
    enum class TableKind { Default, Paradox, DBase };

    explicit TBdeOdbDriver(const QString& name);
    ~TBdeOdbDriver() override;

    TableKind TableType() const { return m_tableType; }
    // The open database; EOdbDatabaseNotOpened before Open.
    db::Database& Connection() const;

    bool NeedsKeyCheckOnAdd() const override { return m_tableType == TableKind::DBase; }
    bool NeedsKeyCheckOnUpdate() const override { return m_tableType == TableKind::DBase; }
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool SupportsFieldType(TOdbFieldType) const override { return true; }

    static std::unique_ptr<TOdbDriver> Make(const QString& name);

protected:
    void DoOpen(const QString& server, const QString& user, const QString& password) override;
    void DoClose() override;
    std::unique_ptr<TOdbDriverTable> DoOpenFile(const QByteArray& tableName,
                                                const TObjectFile& file) override;
    std::unique_ptr<TOdbDriverTable> DoOpenFileExclusive(const QByteArray& tableName,
                                                         const TObjectFile& file) override;
    void DoDeleteFile(const QByteArray& tableName) override;
    void DoCreateFile(const QByteArray& tableName, const TObjectFile& file) override;
    void DoInsert(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream) override;
    void DoUpdate(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream) override;
    void DoDelete(TOdbDriverTable& table) override;
    QByteArray DoGetIndexName(TOdbDriverTable& table) override;
    void DoSetIndexName(TOdbDriverTable& table, const QByteArray& name) override;
    QByteArray DoReadObject(TOdbDriverTable& table) override;
    bool DoLockCurrent(TOdbDriverTable& table) override;
    void DoUnlockCurrent(TOdbDriverTable& table) override;
    bool DoNext(TOdbDriverTable& table) override;
    bool DoPrior(TOdbDriverTable& table) override;
    bool DoFirst(TOdbDriverTable& table) override;
    bool DoLast(TOdbDriverTable& table) override;
    bool DoFindKey(TOdbDriverTable& table, const TUnorderedList& fields, const TOdbIndex& index) override;
    bool DoFindNearest(TOdbDriverTable& table, const TUnorderedList& fields, const TOdbIndex& index) override;
    qint32 DoRecordCount(TOdbDriverTable& table) override;
    std::unique_ptr<TOdbDriverBookmark> DoGetBookmark(TOdbDriverTable& table) override;
    void DoGotoBookmark(TOdbDriverTable& table, const TOdbDriverBookmark& bookmark) override;
    bool DoIsEmpty(TOdbDriverTable& table) override;
    void DoPack(TOdbDriverTable& table) override;

private:
    struct Impl;
    std::unique_ptr<TOdbDriverTable> openTable(const QByteArray& tableName, const TObjectFile& file,
                                               bool exclusive);

    TableKind m_tableType = TableKind::Default;
    std::unique_ptr<Impl> m;
};

KV_ODB_ERROR_CLASS(EBdePackOnlyAppliesToDbaseTables)
KV_ODB_ERROR_CLASS(EBdeTableNotOpenedExclusively)

// Registers the driver under "BDE".
void registerBdeOdbDriver();
