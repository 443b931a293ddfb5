/*
 * Carries out the object database's driver calls on the db table engine. Opening the driver makes
 * one connection on a folder or alias, and each object file opened gets its own table cursor on
 * it, which later calls hand back. A row holds the key fields in columns of their own and the
 * streamed object in one binary column, both filled in a single post. Names and texts change
 * between Windows-1252 bytes and QString at this boundary. The table kind found at opening decides
 * how indexes are created and named and whether the object file must check keys itself.
 */
#include "core/storage/bde_driver.h"

#include "platform/base/codepage.h"
#include "platform/base/paths.h"
#include "platform/db/alias_list.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QFileInfo>

#include <vector>

namespace {

// Creating, writing and reading all find the object by this column name; with another name, tables
// already on disk could no longer be read.
const QString kObjectColumn = QStringLiteral("Object");

// One open object table: the engine's cursor and, on the default table kind, the name of the
// object file's primary index, which the engine keeps unnamed.
class TOdbBdeTable : public TOdbDriverTable
{
public:
    TOdbBdeTable(db::Database& database, const QString& name) : table(database, name) {}
    db::Table table;
    QByteArray PrimaryIndexName;
    // Set by openTable and read only by DoPack; it locks nothing in the engine.
    bool exclusive = false;
};

class BdeBookmark : public TOdbDriverBookmark
{
public:
    explicit BdeBookmark(const db::Bookmark& mark) : bookmark(mark) {}
    db::Bookmark bookmark;
};

// The cast is unchecked, so the table must be one that openTable of this driver made.
TOdbBdeTable& bde(TOdbDriverTable& table)
{
    return static_cast<TOdbBdeTable&>(table);
}

QString columnName(const TOdbField& field)
{
    return base::fromWin1252(field.Name());
}

// Auto-increment fields are converted too: copyFieldsToColumns never writes them, but a key search
// may need their value.
QVariant columnValue(const TOdbField& field)
{
    switch (field.FieldType()) {
    case TOdbFieldType::String:
        return base::fromWin1252(field.AsString());
    case TOdbFieldType::Float:
        return field.AsFloat().toDouble();
    case TOdbFieldType::Integer:
    case TOdbFieldType::AutoInc:
        return field.AsInteger();
    }
    return {};
}

void copyFieldsToColumns(db::Table& table, const TUnorderedList& fields)
{
    fields.ForEach([&table](TObject* item) {
        auto* field = static_cast<TOdbField*>(item);
        // The storage numbers an auto-increment column itself.
        if (field->FieldType() != TOdbFieldType::AutoInc)
            table.setValue(columnName(*field), columnValue(*field));
    });
}

// Runs after the post, when the engine has numbered the row, and hands the number back in the
// caller's fields. That is why inserts and updates take a field list they can change.
void readAutoIncColumns(db::Table& table, TUnorderedList& fields)
{
    fields.ForEach([&table](TObject* item) {
        auto* field = static_cast<TOdbField*>(item);
        if (field->FieldType() == TOdbFieldType::AutoInc)
            field->SetAsInteger(qint32(table.field(columnName(*field)).asInteger()));
    });
}

// Gives the search values in the order of the index's columns, not of the field list. With fields
// First and Last and an index on Last, First, the value of Last comes first. An index column with
// no field of that name raises EOdbFieldDoesNotExist, so a search never runs on a partial key.
QVariantList keyValues(const TUnorderedList& fields, const TOdbIndex& index)
{
    QVariantList values;
    for (const QByteArray& name : index.FieldNameValues()) {
        const TOdbField* found = nullptr;
        fields.ForEach([&](TObject* item) {
            auto* field = static_cast<TOdbField*>(item);
            // ForEach visits the whole list, so the null test is what keeps the first match.
            if (found == nullptr && CompareTexts(field->Name(), name) == TCompareResult::Equal)
                found = field;
        });
        if (found == nullptr)
            throw EOdbFieldDoesNotExist(QString::fromLatin1(name));
        values << columnValue(*found);
    }
    return values;
}

// Fills the pending row with the key columns and the object, and posts it; a failed row is
// cancelled, so the table is as it was.
void postRow(db::Table& t, TUnorderedList& fields, const QByteArray& stream)
{
    // The caller must already have put the table into append or edit state. The error is thrown on
    // after the cancel, so the caller still learns why the row was refused.
    try {
        copyFieldsToColumns(t, fields);
        t.setValue(kObjectColumn, stream);
        t.post();
        readAutoIncColumns(t, fields);
    } catch (...) {
        t.cancel();
        throw;
    }
}

} // namespace

struct TBdeOdbDriver::Impl
{
    // Declared before the transactions so that it is destroyed after them; they run on this
    // connection.
    std::unique_ptr<db::Database> database;
    // Open transactions, innermost last; an inner one is a savepoint of the outer.
    std::vector<std::unique_ptr<db::Transaction>> transactions;
};

TBdeOdbDriver::TBdeOdbDriver(const QString& name) : TOdbDriver(name), m(std::make_unique<Impl>()) {}

// Close has to be called here: once the base class's destructor runs, virtual calls no longer
// reach this class's DoClose.
TBdeOdbDriver::~TBdeOdbDriver()
{
    // Tables first, then the connection they run on.
    Close();
}

std::unique_ptr<TOdbDriver> TBdeOdbDriver::Make(const QString& name)
{
    return std::make_unique<TBdeOdbDriver>(name);
}

// The reference holds only until DoClose frees the connection.
db::Database& TBdeOdbDriver::Connection() const
{
    if (m->database == nullptr)
        throw EOdbDatabaseNotOpened();
    return *m->database;
}

void TBdeOdbDriver::DoOpen(const QString&, const QString&, const QString&)
{
    // Our engine knows no server, user or password for local tables.
    QString folder = Name();
    // An existing folder wins over an alias of the same name, and a relative name is looked up
    // from the current working folder.
    if (QFileInfo(folder).isDir()) {
        m_tableType = TableKind::Paradox;
    } else {
        const db::AliasList aliases(base::paths().aliasesFile());
        folder = aliases.directory(Name());
        const QString driver = aliases.find(Name())->defaultDriver;
        // The driver names must match exactly, capitals included. Any other driver leaves the kind
        // as it was, Default on a new object. The rest of the class tests only for DBase, so
        // Default behaves like Paradox.
        if (driver == QLatin1String("DBASE"))
            m_tableType = TableKind::DBase;
        else if (driver == QLatin1String("PARADOX"))
            m_tableType = TableKind::Paradox;
    }
    m->database = std::make_unique<db::Database>(folder);
}

void TBdeOdbDriver::DoClose()
{
    // Drops open transactions without committing them, innermost first because each is a savepoint
    // of the one before, and all of them before the connection they use.
    while (!m->transactions.empty())
        m->transactions.pop_back();
    m->database.reset();
}

void TBdeOdbDriver::StartTransaction()
{
    m->transactions.push_back(std::make_unique<db::Transaction>(Connection()));
}

void TBdeOdbDriver::Commit()
{
    if (m->transactions.empty())
        return;
    // The transaction leaves the stack only after its commit succeeds; when commit throws it is
    // still there for Rollback. Committing an inner one is not final: after two starts, a Commit
    // and then a Rollback undo the work of both.
    m->transactions.back()->commit();
    m->transactions.pop_back();
}

void TBdeOdbDriver::Rollback()
{
    if (m->transactions.empty())
        return;
    m->transactions.back()->rollback();
    m->transactions.pop_back();
}

std::unique_ptr<TOdbDriverTable> TBdeOdbDriver::openTable(const QByteArray& tableName,
                                                          const TObjectFile& file, bool exclusive)
{
    auto table = std::make_unique<TOdbBdeTable>(Connection(), base::fromWin1252(tableName));
    table->table.open();
    table->exclusive = exclusive;
    // Remembers the object file's name for its primary index, the first one with ixPrimary, so
    // that DoGetIndexName and DoSetIndexName can translate it. On dBASE the name stays empty,
    // because there every index is created under its own name.
    if (m_tableType != TableKind::DBase) {
        file.Indexes().ForEach([&table](TObject* item) {
            auto* index = static_cast<TOdbIndex*>(item);
            if (table->PrimaryIndexName.isEmpty() && index->HasOption(ixPrimary))
                table->PrimaryIndexName = index->Name();
        });
    }
    return table;
}

std::unique_ptr<TOdbDriverTable> TBdeOdbDriver::DoOpenFile(const QByteArray& tableName,
                                                           const TObjectFile& file)
{
    return openTable(tableName, file, false);
}

std::unique_ptr<TOdbDriverTable> TBdeOdbDriver::DoOpenFileExclusive(const QByteArray& tableName,
                                                                    const TObjectFile& file)
{
    // One program owns the data folder; exclusive use is a promise between its object files.
    return openTable(tableName, file, true);
}

void TBdeOdbDriver::DoDeleteFile(const QByteArray& tableName)
{
    Connection().deleteTable(base::fromWin1252(tableName));
}

// Turns the object file's field and index lists into a table definition: one column for each key
// field, then the object column, then the indexes.
void TBdeOdbDriver::DoCreateFile(const QByteArray& tableName, const TObjectFile& file)
{
    db::TableDef def;
    def.name = base::fromWin1252(tableName);
    file.Fields().ForEach([&def](TObject* item) {
        auto* field = static_cast<TOdbField*>(item);
        db::FieldDef column;
        column.name = columnName(*field);
        switch (field->FieldType()) {
        case TOdbFieldType::String:
            column.kind = db::FieldKind::Alpha;
            // The column is one shorter than the field's Size: a Size of 21 makes a column of 20.
            column.size = field->Size() - 1;
            break;
        case TOdbFieldType::Float:
            column.kind = db::FieldKind::Number;
            break;
        case TOdbFieldType::Integer:
            column.kind = db::FieldKind::LongInt;
            break;
        case TOdbFieldType::AutoInc:
            column.kind = db::FieldKind::AutoInc;
            break;
        }
        def.fields.push_back(column);
    });
    def.fields.push_back({kObjectColumn, db::FieldKind::Binary, 0, false, {}});

    file.Indexes().ForEach([&](TObject* item) {
        auto* index = static_cast<TOdbIndex*>(item);
        db::IndexDef ix;
        for (const QByteArray& name : index->FieldNameValues())
            ix.fields << base::fromWin1252(name);
        ix.descending = index->HasOption(ixDescending);
        // On dBASE a primary index is created as an ordinary named index, with ixPrimary not
        // passed on.
        if (m_tableType == TableKind::DBase) {
            // The dBASE kind has neither unique nor case-insensitive indexes: the object file
            // checks unique keys itself.
            ix.name = base::fromWin1252(index->Name());
        } else {
            ix.caseInsensitive = index->HasOption(ixCaseInsensitive);
            if (index->HasOption(ixPrimary)) {
                // The engine's primary index has no name of its own.
                ix.primary = true;
            } else {
                ix.name = base::fromWin1252(index->Name());
                // Only a secondary index takes its uniqueness from ixUnique; the primary one is
                // marked by its primary flag alone.
                ix.unique = index->HasOption(ixUnique);
            }
        }
        def.indexes.push_back(ix);
    });
    Connection().createTable(def);
}

void TBdeOdbDriver::DoInsert(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream)
{
    db::Table& t = bde(table).table;
    t.append();
    postRow(t, fields, stream);
}

void TBdeOdbDriver::DoUpdate(TOdbDriverTable& table, TUnorderedList& fields, const QByteArray& stream)
{
    db::Table& t = bde(table).table;
    // Edits the row the cursor stands on, so the caller must have moved there first.
    t.edit();
    postRow(t, fields, stream);
}

void TBdeOdbDriver::DoDelete(TOdbDriverTable& table)
{
    bde(table).table.deleteRecord();
}

QByteArray TBdeOdbDriver::DoGetIndexName(TOdbDriverTable& table)
{
    TOdbBdeTable& t = bde(table);
    const QString name = t.table.indexName();
    // The primary index counts as current when the engine reports no name or a name that leads to
    // the primary's position. The test for 0 or more keeps a table without a primary index from
    // matching on two negative results.
    if (name.isEmpty() ||
        (t.table.def().primaryIndex() >= 0 && t.table.def().indexIndex(name) == t.table.def().primaryIndex()))
        return t.PrimaryIndexName;
    return base::toWin1252(name);
}

void TBdeOdbDriver::DoSetIndexName(TOdbDriverTable& table, const QByteArray& name)
{
    TOdbBdeTable& t = bde(table);
    // The reverse of DoGetIndexName: the remembered primary name becomes the empty name that
    // selects the engine's primary index. The comparison is exact, including case.
    if (!t.PrimaryIndexName.isEmpty() && name == t.PrimaryIndexName)
        t.table.setIndexName(QString());
    else
        t.table.setIndexName(base::fromWin1252(name));
}

QByteArray TBdeOdbDriver::DoReadObject(TOdbDriverTable& table)
{
    return bde(table).table.field(kObjectColumn).asBytes();
}

bool TBdeOdbDriver::DoLockCurrent(TOdbDriverTable&)
{
    // Our engine holds no row locks: a write takes the file's lock for its own length only, so
    // a row is always free to edit.
    return true;
}

// Nothing to release, since DoLockCurrent takes no lock.
void TBdeOdbDriver::DoUnlockCurrent(TOdbDriverTable&) {}

bool TBdeOdbDriver::DoNext(TOdbDriverTable& table)
{
    return bde(table).table.next();
}

bool TBdeOdbDriver::DoPrior(TOdbDriverTable& table)
{
    return bde(table).table.prior();
}

bool TBdeOdbDriver::DoFirst(TOdbDriverTable& table)
{
    return bde(table).table.first();
}

bool TBdeOdbDriver::DoLast(TOdbDriverTable& table)
{
    return bde(table).table.last();
}

bool TBdeOdbDriver::DoFindKey(TOdbDriverTable& table, const TUnorderedList& fields, const TOdbIndex& index)
{
    // The values are laid out for `index`, but nothing here selects that index on the table; it
    // must already be the current one. The same holds for DoFindNearest.
    return bde(table).table.findKey(keyValues(fields, index));
}

bool TBdeOdbDriver::DoFindNearest(TOdbDriverTable& table, const TUnorderedList& fields,
                                  const TOdbIndex& index)
{
    return bde(table).table.findNearest(keyValues(fields, index));
}

qint32 TBdeOdbDriver::DoRecordCount(TOdbDriverTable& table)
{
    return qint32(bde(table).table.recordCount());
}

std::unique_ptr<TOdbDriverBookmark> TBdeOdbDriver::DoGetBookmark(TOdbDriverTable& table)
{
    return std::make_unique<BdeBookmark>(bde(table).table.bookmark());
}

void TBdeOdbDriver::DoGotoBookmark(TOdbDriverTable& table, const TOdbDriverBookmark& bookmark)
{
    const auto& mark = static_cast<const BdeBookmark&>(bookmark).bookmark;
    // The bookmark must come from DoGetBookmark, as the cast is unchecked. An invalid mark is
    // ignored and the cursor stays where it is.
    if (mark.isValid())
        bde(table).table.gotoBookmark(mark);
}

bool TBdeOdbDriver::DoIsEmpty(TOdbDriverTable& table)
{
    return bde(table).table.isEmpty();
}

void TBdeOdbDriver::DoPack(TOdbDriverTable& table)
{
    // The kind is tested first, so a table that is not dBASE gives that error whether or not it
    // was opened exclusively.
    if (m_tableType != TableKind::DBase)
        throw EBdePackOnlyAppliesToDbaseTables();
    if (!bde(table).exclusive)
        throw EBdeTableNotOpenedExclusively();
    // Our engine reuses the room of deleted rows by itself; there is nothing left to pack.
}

void registerBdeOdbDriver()
{
    // Lets several start-up paths call this; calls after the first do nothing.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterOdbDriver(&TBdeOdbDriver::Make, QStringLiteral("BDE"));
}
