#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class tEcr;
class tEcrRpt;
namespace db {
class Database;
class Table;
struct TableDef;
} // namespace db

// The poll index: "AllPolls.DB" on the data alias holds one row per poll ever read or
// consolidated; every row of every report table points back to its poll through "Poll Id".
// "Poll Id" is auto-numbered and never given out twice, so a deleted poll's rows can never be
// taken for a newer poll's.

// --- State shared by the printouts, the import and consolidation -----------------------------

// While set, every report printout leaves out rows whose values are all zero.
extern bool RptZeroSkip;
// The export file of the automatic export after a poll.
extern QString AutoExportFileName;
// The running consolidation's first qualifying poll and the poll it started from.
extern qint32 ConsolidationFirstPollId;
extern qint32 ConsolidationStartPollId;
// Set and read by the printouts of consolidated polls.
extern bool ConsolidationFlag;

// --- Field names of "AllPolls.DB" ------------------------------------------------------------
namespace allpolls {
inline constexpr const char* kTableName = "AllPolls";
inline constexpr const char* kPollId = "Poll Id";
inline constexpr const char* kEcrRptClass = "EcrRptClass";
inline constexpr const char* kReportName = "Report Name";
inline constexpr const char* kEcrClass = "EcrClass";
inline constexpr const char* kPollDate = "Poll Date";
inline constexpr const char* kEcrDate = "Ecr Date";
inline constexpr const char* kFromDate = "From Date";
inline constexpr const char* kToDate = "To Date";
inline constexpr const char* kPollType = "Poll Type";
inline constexpr const char* kPolledArea = "Polled Area";
inline constexpr const char* kMachineId = "Machine Id";
inline constexpr const char* kStoreNumber = "Store Number";
inline constexpr const char* kMachineNumber = "Machine Number";
inline constexpr const char* kZCounter = "Z Counter";
inline constexpr const char* kDataType = "Data Type";
inline constexpr const char* kRom = "ROM";
inline constexpr const char* kInventoryUpdateIndex = "InventoryUpdate";
// "Misc Info 1" .. "Misc Info 5" (long integers), "Misc Data 1" .. "Misc Data 3" (alpha 32),
// "Misc Data 4" (alpha 100).
QString MiscInfo(int n);
QString MiscData(int n);
// "Misc Data 4": what the reader of a poll must know about all its figures (quantities left
// unscaled), as its import noted it; its printout says it.
inline constexpr int kCaveatMiscData = 4;
inline constexpr int kCaveatChars = 100;
// "Misc Info 3" holds this on a consolidated poll.
inline constexpr qint32 kConsolidatedMark = -1;
// "EcrClass" of a report that belongs to no model object.
inline constexpr const char* kNoModelClass = "NIL";
} // namespace allpolls

// The fields and indexes of "AllPolls.DB", named "AllPolls".
const db::TableDef& AllPollsTableDef();

// --- Where polls come from --------------------------------------------------------------------

// What a poll row records of the machine that owns a report's model object.
struct PollMachine
{
    QString machineId;
    qint32 storeNumber = 0;
    qint32 machineNumber = 0;
};

// The machines unit answers which machine owns a model object; without an answer the row gets
// an empty "Machine Id" and zero numbers. Returns the look-up it replaces, so that whoever sets
// one for a while can put the program's back.
using PollMachineLookup = std::function<std::optional<PollMachine>(const tEcr& model)>;
PollMachineLookup SetPollMachineLookup(PollMachineLookup lookup);
std::optional<PollMachine> MachineOfModel(const tEcr* model);

// A copy of the model object of the machine with that ID (the pointer keeps whatever owns it
// alive), or nullptr when there is no such machine. Deleting a poll finds its report there
// first; without it (or without the machine) a report object of the stored class is made.
using MachineModelLookup = std::function<std::shared_ptr<tEcr>(const QString& machineId)>;
void SetMachineModelLookup(MachineModelLookup lookup);

// The report object a poll row names: the machine's own report when the machine still exists
// and its model has the stored class exactly, else a fresh one of the stored class on a model of
// the stored register class (or on none). `report` is nullptr when the class is not a known
// report class.
struct PollReport
{
    std::shared_ptr<tEcr> machineModel;
    std::unique_ptr<tEcr> ownModel;
    std::unique_ptr<tEcrRpt> ownReport;
    tEcrRpt* report = nullptr;

    PollReport();
    PollReport(PollReport&&) noexcept;
    PollReport& operator=(PollReport&&) noexcept;
    ~PollReport();
};
PollReport FindPollReport(const QString& machineId, const QString& rptClass, const QString& ecrClass);

// --- The data alias -----------------------------------------------------------------------------

// The database of the data alias (report tables and "AllPolls.DB"), opened on first use and
// kept until CloseDataDatabase(). nullptr when it cannot be opened (the user was told).
db::Database* OpenDataDatabase();
// Frees dmAllPolls and the data database (end of the program; tests between data roots).
void CloseDataDatabase();

// --- The poll index module ----------------------------------------------------------------------

// The one shared holder of the open poll index. Deleting a row of tblAllPolls, by whatever code,
// first deletes that poll's rows from its report table.
class TdmAllPolls
{
public:
    explicit TdmAllPolls(db::Database& database);
    ~TdmAllPolls();
    TdmAllPolls(const TdmAllPolls&) = delete;
    TdmAllPolls& operator=(const TdmAllPolls&) = delete;

    db::Database& Database() const { return m_database; }
    // The index table; open only after OpenAllPolls.
    db::Table& tblAllPolls() { return *m_tblAllPolls; }

    // Checks (creating or restructuring when needed) and opens the index; nothing when it is
    // open. db::RestructureFailed with the check's text when the check fails.
    void OpenAllPolls();
    void CloseAllPolls();
    bool IsOpen() const;

    // Inserts and posts the poll's row for `report` (class, name, model class or "NIL", now,
    // the owning machine's ID, store and machine numbers), sets the report's PollId to the new
    // "Poll Id" and returns it. tblAllPolls then stands on the new row, so the model's own
    // decoder can edit in its fields (dates, X or Z, area, Z counter) and post again.
    qint32 AddAllPoll(tEcrRpt& report);

    // Puts tblAllPolls on the poll; false (cursor unmoved) when there is none.
    bool FindPoll(qint32 pollId);
    // Deletes the poll and its report rows in one transaction; false when there is no such poll.
    bool DeletePoll(qint32 pollId);
    // Deletes the newest poll, with its report rows, and closes the index; false when empty.
    bool DelLastAllPoll();

    // Makes deletes on `table` (any cursor on "AllPolls") take the poll's report rows with them.
    static void InstallDeleteCascade(db::Table& table);
    // The report table of the poll at the current row of `pollRow`: found through the owning
    // machine's model when there is one, else a report object of the stored class. Empty when
    // the class is not known.
    static QString ReportTableOfPoll(const db::Table& pollRow);

private:
    db::Database& m_database;
    std::unique_ptr<db::Table> m_tblAllPolls;
};

// The one instance, made on first use on OpenDataDatabase(). std::runtime_error when the data
// database cannot be opened.
TdmAllPolls& dmAllPolls();

// For the report decoders: dmAllPolls().OpenAllPolls(), then AddAllPoll(report).
qint32 AddAllPoll(tEcrRpt& report);

// When a report was last read from the machine: the "Poll Date" of its newest row in the index
// (the ID matched without regard to case). Invalid when it has none, or when no data folder or
// index exists yet; looking never makes either.
QDateTime LastPollOf(const QString& machineId);
