#pragma once

#include <QString>

#include <memory>

namespace db {
class Database;
class Table;
struct TableDef;
} // namespace db

// The inventory-update export: polled PLU sales go to the outside inventory program's ".DTA"
// file, each poll once. "Q9InventoryUpdate.db" says which polls qualify (report name, type and
// area of its first row), "Updated.db" remembers the polls already written (by dates, machine,
// store and machine numbers, so the same poll read again under another ID is not written
// twice), and "Updatable.db" lists the polls still to go.
namespace invt {

inline constexpr const char* kSettingsSection = "Q9InvtUpdate";
inline constexpr const char* kFileNameKey = "File Name";
// The file name on record when none was chosen yet.
inline constexpr const char* kNoFileOnRecord = "NO FILE ON RECORD";

const db::TableDef& InventoryUpdateTableDef(); // "Q9InventoryUpdate"
const db::TableDef& UpdatedTableDef();         // "Updated"
const db::TableDef& UpdatableTableDef();       // "Updatable"

// "Q9InvtUpdate"/"File Name", "NO FILE ON RECORD" when missing. Reading never writes the file.
QString ReadFileOnRecord();
void WriteFileOnRecord(const QString& fileName);

// The tables of the export while the poll selection is open. Messages go to the prompter.
class TdmInvtUpdate
{
public:
    explicit TdmInvtUpdate(db::Database& database);
    ~TdmInvtUpdate();
    TdmInvtUpdate(const TdmInvtUpdate&) = delete;
    TdmInvtUpdate& operator=(const TdmInvtUpdate&) = delete;

    // Checks (creating when missing) and opens the four tables and fills "Updatable.db" with
    // the qualifying polls not in "Updated.db". db::Error when a table cannot be made.
    void OpenTables();

    db::Table& tblUpdatable() { return *m_updatable; }

    enum class Outcome {
        Exported,
        NoPolls,    // "No more non-updated polls."
        NotFound,   // "Not Found"
        TableError, // "Table Error": a report class the export cannot read
        Refused,    // a value out of range; nothing written
        FileFailed, // the file could not be opened or written; it is as it was
    };

    // Writes the poll to `fileName` (the whole name), records it in "Updated.db" and takes it
    // off "Updatable.db". Anything but Exported leaves the file and the tables as they were and
    // has told the user why.
    Outcome ExportPoll(qint32 pollId, const QString& fileName);
    // The current row's poll, when there is one.
    Outcome ExportCurrent(const QString& fileName);
    // One pass over the listed polls. Polls that cannot be exported stay listed; the pass stops
    // at a file failure, which the next poll would meet again.
    void UpdateAll(const QString& fileName);

private:
    void fillUpdatable();

    db::Database& m_database;
    std::unique_ptr<db::Table> m_allPolls;
    std::unique_ptr<db::Table> m_invtUpdate;
    std::unique_ptr<db::Table> m_updated;
    std::unique_ptr<db::Table> m_updatable;
};

} // namespace invt
