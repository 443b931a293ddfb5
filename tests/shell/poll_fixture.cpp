/*
 * Supplies the test reports, their printout and the stored polls that the shell tests work on.
 * Registration happens once per process, while each test opens the machine file, scripts the
 * prompter and captures printouts in memory. Polls are written straight into the tables: first the
 * index row, which yields the "Poll Id", then the report rows that carry it. Tear-down detaches
 * what set-up installed before the base fixture ends.
 */
#include "tests/shell/poll_fixture.h"

#include "core/machines/machine_file.h"
#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/other_makers.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/support/names.h"
#include "tests/support/table_rows.h"

KV_DEFINE_OBJECT(tEcrRptTestDept)
KV_DEFINE_OBJECT(tEcrRptTestDeptTransZ)
KV_DEFINE_OBJECT(tEcrRptCrs3000Fncl)

namespace {

using testsupport::s;

// Lays out one detail line per row. The captions passed here are field names and must match those
// in tableDef().
class TQrEcrRptTestDept : public TQrEcrRpt
{
public:
    explicit TQrEcrRptTestDept(tEcrRpt& owner) : TQrEcrRpt(owner)
    {
        DetailBand().addField({0, 0, 60, 13}, s("Department"));
        DetailBand().addField({70, 0, 150, 13}, s("Description"));
        DetailBand().addField({230, 0, 130, 13}, s("Amount"));
        DetailBand().addField({380, 0, 100, 13}, s("Quantity"));
    }
};

} // namespace

// Returns a reference, so the definition is a static built on the first call. The derived test
// reports inherit it, which lets them use rows of the same shape.
const db::TableDef& tEcrRptTestDept::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Department", db::FieldKind::LongInt},
        {"Description", db::FieldKind::Alpha, 16},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Department", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptTestDept::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Zero means that this import has no index row yet. The first block adds it and later blocks
    // reuse its id, so all rows belong to one poll.
    if (PollId() == 0)
        AddAllPoll(*this);
    // Only the first BlkLen() bytes count; left() returns the whole buffer when it is shorter.
    for (const QByteArray& line : Buf.left(BlkLen()).split('\n')) {
        const QList<QByteArray> f = line.split(',');
        // Drops the empty piece left by a closing line break, and also a record whose description
        // contains a comma, as that splits into five fields.
        if (f.size() != 4)
            continue;
        Table.append();
        Table.setValue(s("Poll Id"), PollId());
        Table.setValue(s("Department"), f[0].toInt());
        Table.setValue(s("Description"), QString::fromLatin1(f[1]));
        Table.setValue(s("Amount"), f[2].toDouble());
        Table.setValue(s("Quantity"), f[3].toDouble());
        PostReportRow(Table);
    }
}

namespace polltest {

// Hides the base's static function of the same name, so the base version must be called
// explicitly.
void PollTest::SetUpTestSuite()
{
    ShellTest::SetUpTestSuite();
    registerTestReports();
}

void registerTestReports()
{
    // Every suite built on PollTest calls this, so the flag keeps the classes from being
    // registered again in the same process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerEcrRptClass<tEcrRptTestDept>();
    registerEcrRptClass<tEcrRptTestDeptTransZ>();
    registerEcrRptClass<tEcrRptCrs3000Fncl>();
    // What the exports state for other makers' polls: the financial report's five further parts.
    registerOtherMakersPolls();
    // The name must equal what GetRptFormClass() returns, since that string links the report to
    // its printout.
    registerPrintout<TQrEcrRptTestDept>(s("TQrEcrRptTestDept"));
}

void PollTest::SetUp()
{
    ShellTest::SetUp();
    // As start-up leaves it: the machine file open, so looking up a poll's machine writes nothing.
    OpenMachineFile();
    prompterScope = std::make_unique<ui::ScopedPrompterOverride>(prompter);
    // Each printout adds one entry to both lists, so documents[i] and printed[i] belong together.
    // The texts of all pages go into one list without page breaks. The lambda holds this, so it
    // must not outlive the fixture.
    SetPrintoutOutput([this](const report::Document& document, bool print) {
        QStringList texts;
        for (int page = 0; page < document.pageCount(); ++page)
            texts << document.texts(page);
        documents.push_back(texts);
        printed.push_back(print);
    });
}

void PollTest::TearDown()
{
    // Drops the lambda that points to this fixture before the object goes away.
    SetPrintoutOutput({});
    // This name is global, so one left by an automatic export would otherwise carry over into the
    // next test.
    AutoExportFileName.clear();
    CloseDataDatabase();
    prompterScope.reset();
    ShellTest::TearDown();
}

qint32 PollTest::addPoll(const PollSpec& spec, const std::vector<DeptRow>& rows)
{
    return addDeptPoll(spec, rows);
}

qint32 addDeptPoll(const PollSpec& spec, const std::vector<DeptRow>& rows)
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    db::Table& t = polls.tblAllPolls();
    t.append();
    t.setValue(s(allpolls::kEcrRptClass), spec.rptClass);
    t.setValue(s(allpolls::kReportName), spec.reportName);
    t.setValue(s(allpolls::kEcrClass), spec.ecrClass);
    t.setValue(s(allpolls::kPollDate), spec.pollDate);
    t.setValue(s(allpolls::kEcrDate), spec.pollDate);
    t.setValue(s(allpolls::kPollType), spec.pollType);
    t.setValue(s(allpolls::kPolledArea), spec.area);
    t.setValue(s(allpolls::kMachineId), spec.machineId);
    t.setValue(s(allpolls::kStoreNumber), spec.store);
    t.setValue(s(allpolls::kMachineNumber), spec.machine);
    t.setValue(s(allpolls::kZCounter), spec.zCounter);
    t.post();
    // Read after the post, because the id is not among the values set above.
    const auto pollId = qint32(t.field(s(allpolls::kPollId)).asInteger());

    // The rows go to the department report's table whatever class the spec names. That is why a
    // poll can be stored under an unregistered class, and why tEcrRptCrs3000Fncl names this same
    // table.
    tEcrRptTestDept report;
    std::unique_ptr<db::Table> table = OpenRptTable(report);
    for (const DeptRow& row : rows) {
        table->append();
        table->setValue(s("Poll Id"), pollId);
        table->setValue(s("Department"), row.department);
        table->setValue(s("Description"), row.description);
        table->setValue(s("Amount"), row.amount);
        table->setValue(s("Quantity"), row.quantity);
        table->post();
    }
    return pollId;
}

qint32 PollTest::addFinancialReport()
{
    PollSpec part;
    part.machineId = s("CRS");
    part.rptClass = s("tEcrRptCrs3000Fncl");
    part.reportName = s("Financial");
    const qint32 first = addPoll(part, {{90, s("FINANCIAL"), 1, 1}});
    // The five further parts are plain department reports, told apart only by their report names;
    // they get departments 91 to 95 in this order.
    part.rptClass = s("tEcrRptTestDept");
    int department = 91;
    for (const char* name : {"Sales", "Receipts", "Memo", "System Balancing", "Table Service"}) {
        part.reportName = s(name);
        // The description field holds 16 characters, which "System Balancing" fills exactly; the
        // cut guards longer names.
        addPoll(part, {{department, s(name).left(16), 1, 1}});
        ++department;
    }
    // A poll outside the report, so that a test can show the export stops after the fifth part.
    part.reportName = s("Department");
    addPoll(part, {{99, s("AFTER"), 1, 1}});
    return first;
}

QStringList PollTest::tableRows(const QString& table) const
{
    return testsupport::tableRows(*OpenDataDatabase(), table);
}

} // namespace polltest
