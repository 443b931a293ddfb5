#include "models/sharp750/grand_totals.h"

#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

using namespace sharp750;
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
const RecordLayout& tEcrPrgSharp750GT::Layout() const
{
    static constexpr RecordField kFields[] = {
        signedBcd("GT #", FieldKind::Money, 0, 14, 2).times(3, 14),
    };
    static const RecordLayout kLayout(kFields);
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

void tEcrPrgSharp750GTCnsldt::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    tEcrPrgSharp750GT::BufToTbl(Table, Buf);
    if (BlkNum() >= GetFirstBlkNum() && BlkNum() <= GetLastBlkNum() && !Table.isEmpty())
        completeConsolidatedPoll(Table);
}

void tEcrPrgSharp750GTCnsldt::completeConsolidatedPoll(db::Table& Table)
{
    db::Database* data = OpenDataDatabase();
    if (data == nullptr || !data->tableExists(QString::fromLatin1(allpolls::kTableName)))
        return;
    const QString reportClass = Owner() != nullptr && Owner()->ClassName().contains("3300")
                                    ? QStringLiteral("tEcrRptSharp3300Trans")
                                    : QStringLiteral("tEcrRptSharp750Trans");
    TdmAllPolls& module = dmAllPolls();
    module.OpenAllPolls();
    db::Table& polls = module.tblAllPolls();
    const QString markField = allpolls::MiscInfo(2);
    qint64 pollId = -1;
    bool more = polls.last();
    for (int seen = 0; more && seen < kPollsExamined; ++seen, more = polls.prior()) {
        if (polls.value(QString::fromLatin1(allpolls::kEcrRptClass)).toString() == reportClass
            && !polls.field(markField).isNull() && polls.field(markField).asInteger() == kAwaitingTotals) {
            pollId = polls.field(QString::fromLatin1(allpolls::kPollId)).asInteger();
            break;
        }
    }
    if (pollId < 0)
        return;
    polls.edit();
    polls.setValue(markField, QVariant());
    polls.post();

    if (!data->tableExists(reportClass))
        return;
    db::Table report(*data, reportClass);
    report.open();
    if (!report.findNearest({pollId}) || report.field(QString::fromLatin1(allpolls::kPollId)).asInteger() != pollId)
        return;
    // The 3300's transaction report keeps one row ahead of its grand totals.
    if (reportClass.contains(QLatin1String("3300")) && !report.next())
        return;
    const QString amount = QStringLiteral("Amount");
    for (int n = 1; n <= 3; ++n) {
        if (n > 1 && !report.next())
            return;
        report.edit();
        report.setValue(amount, Table.value(QStringLiteral("GT %1").arg(n)));
        report.post();
    }
}
