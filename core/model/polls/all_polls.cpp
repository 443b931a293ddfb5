/*
 * Keeps the index of polls and ties an index row to the report object and report table it belongs
 * to. The shared state sits in one function-local struct: two look-ups set from outside, the data
 * database opened on demand, and the index module built on that database. A report decoder calls
 * AddAllPoll to get the poll number its rows are stored under. Deleting goes the other way: the
 * cursor's delete hook finds the report table through FindPollReport and removes the rows before
 * the index row goes. CloseDataDatabase ends both shared objects, so references taken from them
 * must not outlive that call.
 */
#include "core/model/polls/all_polls.h"

#include "core/model/polls/report_import.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/databases.h"
#include "core/settings/settings_file.h"
#include "core/storage/stream_registry.h"
#include "platform/base/latin1.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/ui/prompter.h"

#include <stdexcept>
#include <utility>

bool RptZeroSkip = false;
QString AutoExportFileName;
// SumPolls writes this once its selection holds at least one poll: the lowest qualifying "Poll
// Id". An empty selection leaves the earlier value.
qint32 ConsolidationFirstPollId = 0;
qint32 ConsolidationStartPollId = 0;
bool ConsolidationFlag = false;

namespace allpolls {

// Builds the field name from its number, 3 giving "Misc Info 3". AllPollsTableDef creates 1 to 5;
// another number names no field of the table.
QString MiscInfo(int n)
{
    return QStringLiteral("Misc Info %1").arg(n);
}

// AllPollsTableDef creates 1 to 4, the last one wider because it holds the caveat text.
QString MiscData(int n)
{
    return QStringLiteral("Misc Data %1").arg(n);
}

} // namespace allpolls

namespace {

using base::str;

// Members are destroyed in reverse order, so the index module, which holds a reference to the
// database, goes before the database does.
struct PollGlobals
{
    PollMachineLookup machineLookup;
    MachineModelLookup modelLookup;
    std::unique_ptr<db::Database> dataDatabase;
    std::unique_ptr<TdmAllPolls> allPolls;
};

PollGlobals& globals()
{
    static PollGlobals instance;
    return instance;
}

} // namespace

// Defaulted here because the header only declares tEcr and tEcrRpt, and destroying the unique_ptr
// members needs the full types.
PollReport::PollReport() = default;
// The raw report pointer is copied by the move and stays right, because moving the smart pointers
// leaves the objects they hold where they are.
PollReport::PollReport(PollReport&&) noexcept = default;
PollReport& PollReport::operator=(PollReport&&) noexcept = default;
// ownReport is destroyed before ownModel and machineModel, so a report made by FindPollReport is
// gone before its owner is.
PollReport::~PollReport() = default;

// Tries the machine's own model first, then makes a report from the stored class name. The
// returned struct owns or shares what its report pointer refers to, so keep it for as long as that
// pointer is used.
PollReport FindPollReport(const QString& machineId, const QString& rptClass, const QString& ecrClass)
{
    PollReport found;
    PollGlobals& g = globals();
    if (g.modelLookup && !machineId.isEmpty()) {
        found.machineModel = g.modelLookup(machineId);
        if (found.machineModel != nullptr) {
            found.report = found.machineModel->FindRptByClass(rptClass.toLatin1());
            // The stored class must match exactly; a report found only by another spelling is
            // a different class.
            if (found.report != nullptr && QString::fromLatin1(found.report->ClassName()) != rptClass)
                found.report = nullptr;
        }
    }
    if (found.report != nullptr)
        return found;

    const TClass* cls = nullptr;
    try {
        cls = GetStreamableClass(rptClass.toLatin1());
    } catch (const std::exception&) {
        return found;
    }
    // The name comes from a stored row, so the class is checked here: the static_cast below does
    // not test that the object really is a tEcrRpt.
    if (cls == nullptr || cls->IsAbstract() || !cls->InheritsFrom(tEcrRpt::StaticClass()))
        return found;
    found.ownReport.reset(static_cast<tEcrRpt*>(cls->CreateBlank().release()));
    // The machine's model can exist and still lack the report. It then owns the new report, and
    // ecrClass is not looked at.
    tEcr* owner = found.machineModel.get();
    if (owner == nullptr && ecrClass != QLatin1String(allpolls::kNoModelClass)) {
        try {
            const TClass* ecrCls = GetStreamableClass(ecrClass.toLatin1());
            if (ecrCls != nullptr && ecrCls->InheritsFrom(tEcr::StaticClass())) {
                found.ownModel = tEcr::CreateModel(*ecrCls);
                owner = found.ownModel.get();
            }
        } catch (const std::exception&) {
            // An unknown model class leaves the report without an owner; its table name is
            // still its own.
        }
    }
    found.ownReport->SetOwner(owner);
    found.report = found.ownReport.get();
    return found;
}

namespace {

// Runs before any row of an "AllPolls" cursor is deleted.
void deletePollRows(db::Table& pollRow)
{
    // The poll's number and classes are read while the cursor still stands on the row about to go.
    const qint64 pollId = pollRow.field(str(allpolls::kPollId)).asInteger();
    const QString table = TdmAllPolls::ReportTableOfPoll(pollRow);
    db::Database* database = OpenDataDatabase();
    // Returns normally after the message and does not throw, so nothing here stops the delete of
    // the index row itself.
    if (table.isEmpty() || database == nullptr || !database->tableExists(table)) {
        ui::prompter().error(QStringLiteral("Error. Table could not be opened."));
        return;
    }
    // Works on the shared data database, the one dmAllPolls is built on, so the transactions in
    // DeletePoll and DelLastAllPoll cover these rows too.
    db::Query query(*database);
    query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(db::Query::quoteIdentifier(table), db::Query::quoteIdentifier(str(allpolls::kPollId))));
    query.bind(0, pollId);
    query.exec();
}

} // namespace

const db::TableDef& AllPollsTableDef()
{
    static const db::TableDef def = [] {
        using db::FieldKind;
        db::TableDef d;
        d.name = str(allpolls::kTableName);
        auto add = [&d](const QString& name, FieldKind kind, int size = 0) {
            d.fields.push_back(db::FieldDef{name, kind, size, false, {}});
        };
        add(str(allpolls::kPollId), FieldKind::AutoInc);
        add(str(allpolls::kEcrRptClass), FieldKind::Alpha, 32);
        add(str(allpolls::kReportName), FieldKind::Alpha, 24);
        add(str(allpolls::kEcrClass), FieldKind::Alpha, 24);
        add(str(allpolls::kPollDate), FieldKind::Timestamp);
        add(str(allpolls::kEcrDate), FieldKind::Timestamp);
        add(str(allpolls::kFromDate), FieldKind::Timestamp);
        add(str(allpolls::kToDate), FieldKind::Timestamp);
        add(str(allpolls::kPollType), FieldKind::Alpha, 16);
        add(str(allpolls::kPolledArea), FieldKind::Alpha, 16);
        add(str(allpolls::kMachineId), FieldKind::Alpha, 24);
        add(str(allpolls::kStoreNumber), FieldKind::LongInt);
        add(str(allpolls::kMachineNumber), FieldKind::LongInt);
        add(str(allpolls::kZCounter), FieldKind::LongInt);
        add(str(allpolls::kDataType), FieldKind::Alpha, 24);
        add(str(allpolls::kRom), FieldKind::LongInt);
        for (int n = 1; n <= 5; ++n)
            add(allpolls::MiscInfo(n), FieldKind::LongInt);
        for (int n = 1; n <= 3; ++n)
            add(allpolls::MiscData(n), FieldKind::Alpha, 32);
        add(allpolls::MiscData(allpolls::kCaveatMiscData), FieldKind::Alpha, allpolls::kCaveatChars);

        auto index = [&d](const QString& name, QStringList fields, bool primary, bool caseInsensitive) {
            db::IndexDef i;
            i.name = name;
            i.fields = std::move(fields);
            i.primary = primary;
            i.caseInsensitive = caseInsensitive;
            d.indexes.push_back(std::move(i));
        };
        // The nameless primary index is the one FindPoll and DelLastAllPoll choose with an empty
        // index name. "Poll Id" leads it, so its order is that of the poll numbers.
        index({}, {str(allpolls::kPollId), str(allpolls::kEcrRptClass)}, true, false);
        // LastPollOf relies on this pair of fields: within one machine the rows run by date, so
        // the last of them is the newest.
        index(str(allpolls::kMachineId), {str(allpolls::kMachineId), str(allpolls::kPollDate)}, false, true);
        index(str(allpolls::kEcrDate), {str(allpolls::kEcrDate)}, false, false);
        index(str(allpolls::kPollDate), {str(allpolls::kPollDate)}, false, false);
        index(str(allpolls::kReportName), {str(allpolls::kReportName)}, false, true);
        // The inventory-update export picks its polls by report, type and area.
        index(str(allpolls::kInventoryUpdateIndex),
              {str(allpolls::kReportName), str(allpolls::kPollType), str(allpolls::kPolledArea)}, false, true);
        return d;
    }();
    return def;
}

PollMachineLookup SetPollMachineLookup(PollMachineLookup lookup)
{
    return std::exchange(globals().machineLookup, std::move(lookup));
}

// A null model and an unset look-up both give no answer, which AddAllPoll turns into an empty ID
// and zero numbers.
std::optional<PollMachine> MachineOfModel(const tEcr* model)
{
    const PollGlobals& g = globals();
    if (model == nullptr || !g.machineLookup)
        return std::nullopt;
    return g.machineLookup(*model);
}

void SetMachineModelLookup(MachineModelLookup lookup)
{
    globals().modelLookup = std::move(lookup);
}

db::Database* OpenDataDatabase()
{
    PollGlobals& g = globals();
    if (g.dataDatabase != nullptr)
        return g.dataDatabase.get();
    try {
        g.dataDatabase = std::make_unique<db::Database>(settings::EnsureDataAlias());
        settings::BackUpBeforeFirstWrite(*g.dataDatabase);
    } catch (const std::exception& e) {
        // The database is already stored when the backup runs. Clearing it here means a failed
        // backup leaves no open database behind, and the next call tries again from the start.
        g.dataDatabase.reset();
        ui::prompter().error(
            QStringLiteral("Got Error: %1.   Can not find DB.").arg(QString::fromUtf8(e.what())));
    }
    return g.dataDatabase.get();
}

void CloseDataDatabase()
{
    PollGlobals& g = globals();
    // The module holds a reference to the database and a cursor on it, so it has to go first.
    g.allPolls.reset();
    g.dataDatabase.reset();
}

TdmAllPolls::TdmAllPolls(db::Database& database)
    : m_database(database), m_tblAllPolls(std::make_unique<db::Table>(database, str(allpolls::kTableName)))
{
    // Installed before the table is opened, so a delete through tblAllPolls finds the hook in
    // place from the start.
    InstallDeleteCascade(*m_tblAllPolls);
}

// Defined here because db::Table is only declared in the header.
TdmAllPolls::~TdmAllPolls() = default;

void TdmAllPolls::OpenAllPolls()
{
    if (m_tblAllPolls->isOpen())
        return;
    // The table is checked before this cursor opens it. While the cursor is open the test above
    // skips the check, so callers can ask for the index repeatedly.
    settings::EnsureTable(m_database, AllPollsTableDef());
    m_tblAllPolls->open();
}

void TdmAllPolls::CloseAllPolls()
{
    if (m_tblAllPolls->isOpen())
        m_tblAllPolls->close();
}

bool TdmAllPolls::IsOpen() const
{
    return m_tblAllPolls->isOpen();
}

qint32 TdmAllPolls::AddAllPoll(tEcrRpt& report)
{
    OpenAllPolls();
    // May be null for a report without a model; the row then gets the "NIL" class and an empty
    // machine.
    const tEcr* model = report.Owner();
    const PollMachine machine = MachineOfModel(model).value_or(PollMachine{});
    db::Table& t = *m_tblAllPolls;
    t.append();
    t.setValue(str(allpolls::kEcrRptClass), QString::fromLatin1(report.ClassName()));
    t.setValue(str(allpolls::kReportName), report.RptName());
    t.setValue(str(allpolls::kEcrClass),
               model != nullptr ? QString::fromLatin1(model->ClassName()) : str(allpolls::kNoModelClass));
    t.setValue(str(allpolls::kPollDate), PollReadTime());
    t.setValue(str(allpolls::kMachineId), machine.machineId);
    t.setValue(str(allpolls::kStoreNumber), machine.storeNumber);
    t.setValue(str(allpolls::kMachineNumber), machine.machineNumber);
    try {
        t.post();
    } catch (...) {
        // Takes the shared cursor out of the unfinished append, so its next user does not find it
        // in that state.
        t.cancel();
        throw;
    }
    // The table gives the number when the row is posted, so it can be read only after that.
    const auto pollId = qint32(t.field(str(allpolls::kPollId)).asInteger());
    report.SetPollId(pollId);
    return pollId;
}

bool TdmAllPolls::FindPoll(qint32 pollId)
{
    OpenAllPolls();
    db::Table& t = *m_tblAllPolls;
    // The search is by poll number, which needs the primary index; another caller may have left
    // the cursor on a different one.
    if (!t.indexName().isEmpty())
        t.setIndexName(QString());
    // The nearest row can belong to another poll, so its number is compared: with polls 4 and 7 in
    // the index, a search for 5 has to give false.
    return t.findNearest({pollId}) && t.field(str(allpolls::kPollId)).asInteger() == pollId;
}

bool TdmAllPolls::DeletePoll(qint32 pollId)
{
    if (!FindPoll(pollId))
        return false;
    // The delete hook runs inside deleteRecord, so the report rows and the index row go together
    // or, after an error before the commit, not at all.
    db::Transaction transaction(m_database);
    m_tblAllPolls->deleteRecord();
    transaction.commit();
    return true;
}

bool TdmAllPolls::DelLastAllPoll()
{
    OpenAllPolls();
    db::Table& t = *m_tblAllPolls;
    // In number order the last row is the poll added most recently, whatever its "Poll Date". A
    // consolidated poll is a row like the others and counts too.
    t.setIndexName(QString());
    bool deleted = false;
    if (t.last()) {
        db::Transaction transaction(m_database);
        t.deleteRecord();
        transaction.commit();
        deleted = true;
    }
    CloseAllPolls();
    return deleted;
}

void TdmAllPolls::InstallDeleteCascade(db::Table& table)
{
    table.hooks().beforeDelete = [](db::Table& t) { deletePollRows(t); };
}

QString TdmAllPolls::ReportTableOfPoll(const db::Table& pollRow)
{
    const QString machineId = pollRow.value(str(allpolls::kMachineId)).toString();
    const QString rptClass = pollRow.value(str(allpolls::kEcrRptClass)).toString();
    const QString ecrClass = pollRow.value(str(allpolls::kEcrClass)).toString();
    // Kept in a local so that the report and its owner are still alive when the table name is
    // asked for.
    const PollReport found = FindPollReport(machineId, rptClass, ecrClass);
    return found.report != nullptr ? found.report->GetTableName() : QString();
}

TdmAllPolls& dmAllPolls()
{
    PollGlobals& g = globals();
    if (g.allPolls == nullptr) {
        db::Database* database = OpenDataDatabase();
        if (database == nullptr)
            throw std::runtime_error("The data alias cannot be opened.");
        g.allPolls = std::make_unique<TdmAllPolls>(*database);
    }
    return *g.allPolls;
}

qint32 AddAllPoll(tEcrRpt& report)
{
    TdmAllPolls& module = dmAllPolls();
    module.OpenAllPolls();
    return module.AddAllPoll(report);
}

QDateTime LastPollOf(const QString& machineId)
{
    if (machineId.isEmpty())
        return {};
    db::Database* database = globals().dataDatabase.get();
    if (database == nullptr) {
        // A data alias not written yet holds no polls; opening it here would write it.
        try {
            (void)settings::GetAliasDirectory(settings::GetDataAlias());
        } catch (const db::AliasNotFound&) {
            return {};
        }
        database = OpenDataDatabase();
        if (database == nullptr)
            return {};
    }
    if (!database->tableExists(str(allpolls::kTableName)))
        return {};
    // A cursor of its own: the shared one may stand on a row a printout or a browser is showing.
    db::Table polls(*database, str(allpolls::kTableName));
    polls.open();
    polls.setIndexName(str(allpolls::kMachineId));
    // Both bounds give the machine ID alone, so the range covers its rows of all dates, and last()
    // lands on the newest.
    polls.setRange({machineId}, {machineId});
    if (!polls.last())
        return {};
    return polls.field(str(allpolls::kPollDate)).asDateTime();
}
