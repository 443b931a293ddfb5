#include "models/sharp750/grand_totals.h"

#include "comm/link/prg_table_closer.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "models/sharp750/trans_report.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <optional>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750GT)
KV_DEFINE_OBJECT(tEcrPrgSharp750GTCurnt)
KV_DEFINE_OBJECT(tEcrPrgSharp750GTCnsldt)

const ProgramSpec& tEcrPrgSharp750GT::Spec() const
{
    static constexpr ProgramSpec kSpec{.recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

// Each total is thirteen digits of cents and a sign character ("D" negative); characters 42 to
// 69 carry nothing.
const sharp::RecordLayout& tEcrPrgSharp750GT::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2).times(3, 14),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp750GTCurnt::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 196, .name = "Grand Totals, Current", .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp750GTCnsldt::Spec() const
{
    static constexpr ProgramSpec kSpec{
        .code = 198, .name = "Grand Totals, Consolidated", .recordSize = 70, .caps = 6, .form = "TfrmEcrPrgSharp750GT"};
    return kSpec;
}

void tEcrPrgSharp750GTCnsldt::AfterFileToTbl(const QString& workFile)
{
    tEcrPrgSharp750GT::AfterFileToTbl(workFile);
    completeConsolidatedPoll();
}

void tEcrPrgSharp750GTCnsldt::completeConsolidatedPoll()
{
    // The model's own transactions report, as its financial map names it (a 3301's is neither
    // the 3300's nor the 750's); the 750's for a model without one.
    QString reportClass = Owner() != nullptr ? Owner()->GetFnclRptFields().rptClass : QString();
    if (reportClass.isEmpty())
        reportClass = QStringLiteral("tEcrRptSharp750Trans");
    ConsolidatedTotalRows rows{reportClass, {QStringLiteral("Function")}, {}};
    for (int n = 1; n <= 3; ++n)
        rows.keysOfTotal.push_back({tEcrRptSharp750Trans::kFirstGrandTotalFunction - 1 + n});
    CompleteConsolidatedPoll(*this, rows);
}

void sharp750::CompleteConsolidatedPoll(tEcrPrgSharp750& totalsPrg, const ConsolidatedTotalRows& rows)
{
    // The totals as received: the row the receive wrote last.
    QVariantList totals;
    {
        const PrgTableCloser closer(totalsPrg);
        db::Table& received = totalsPrg.OpenTable();
        if (!received.last())
            return;
        for (std::size_t n = 1; n <= rows.keysOfTotal.size(); ++n)
            totals << received.value(n <= std::size_t(rows.totalFields.size()) ? rows.totalFields.at(qsizetype(n - 1))
                                                                               : QStringLiteral("GT %1").arg(n));
    }
    db::Database* data = OpenDataDatabase();
    if (data == nullptr || !data->tableExists(QString::fromLatin1(allpolls::kTableName)))
        return;
    const QString machineId = MachineOfModel(totalsPrg.Owner()).value_or(PollMachine{}).machineId;

    TdmAllPolls& module = dmAllPolls();
    module.OpenAllPolls();
    db::Table& polls = module.tblAllPolls();
    if (!polls.indexName().isEmpty())
        polls.setIndexName(QString());
    const QString markField = allpolls::MiscInfo(2);
    std::optional<qint64> pollId;
    bool more = polls.last();
    for (int seen = 0; more && seen < tEcrPrgSharp750GTCnsldt::kPollsExamined; ++seen, more = polls.prior()) {
        if (polls.value(QString::fromLatin1(allpolls::kEcrRptClass)).toString() == rows.reportClass
            && polls.value(QString::fromLatin1(allpolls::kMachineId)).toString() == machineId
            && !polls.field(markField).isNull()
            && polls.field(markField).asInteger() == tEcrPrgSharp750GTCnsldt::kAwaitingTotals) {
            pollId = polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger();
            break;
        }
    }
    if (!pollId)
        return;

    if (!data->tableExists(rows.reportClass))
        return;
    db::Table report(*data, rows.reportClass);
    report.open();
    const QStringList keys = QStringList{QString::fromLatin1(allpolls::kPollId)} + rows.rowKeys;
    std::vector<std::size_t> found;
    for (std::size_t n = 0; n < rows.keysOfTotal.size(); ++n)
        if (report.locate(keys, QVariantList{*pollId} + rows.keysOfTotal[n]))
            found.push_back(n);
    if (found.empty())
        return;

    db::Transaction transaction(*data);
    polls.edit();
    polls.setValue(markField, QVariant());
    polls.post();
    for (std::size_t n : found) {
        if (!report.locate(keys, QVariantList{*pollId} + rows.keysOfTotal[n]))
            continue;
        report.edit();
        report.setValue(QStringLiteral("Amount"), totals.at(qsizetype(n)));
        report.post();
    }
    transaction.commit();
}
