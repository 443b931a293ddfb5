/*
 * Supplies a small report, its machine model and its printout, along with the work-file blocks
 * that feed them. During an import BufToTbl receives the blocks in turn: the first creates the
 * poll's index row, and the later ones become table rows through BufToRec, tagged with that poll's
 * id. The header block therefore has to come before the record blocks. The block builders at the
 * end produce the layout that BufToRec cuts up, so the two must change together.
 */
#include "tests/core/model/polls/poll_test_report.h"

#include "core/model/model_classes.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "platform/db/table.h"
#include "platform/report/report.h"

#include <array>

KV_DEFINE_OBJECT(tEcrRptTestPolls)
KV_DEFINE_OBJECT(tEcrRptTestNoPrintout)
KV_DEFINE_OBJECT(tEcrTestPollModel)

const db::TableDef& tEcrRptTestPolls::tableDef() const
{
    static constexpr std::array<FieldSpec, 4> kFields{{
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Code", db::FieldKind::LongInt},
        {"Count", db::FieldKind::LongInt},
        {"Name", db::FieldKind::Alpha, 8},
    }};
    // With Poll Id in the key, two polls may hold the same Code, while a Code repeated within one
    // poll collides.
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Code", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptTestPolls::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1) {
        // The index row must be added first: the edit below works on that row, and the records of
        // later blocks take their Poll Id from this poll.
        AddAllPoll(*this);
        db::Table& poll = dmAllPolls().tblAllPolls();
        poll.edit();
        StoreReportField(poll, QStringLiteral("Ecr Date"), [&] {
            const QDate date =
                QDate::fromString(QString::fromLatin1(Buf.left(8)), QStringLiteral("yyyyMMdd"));
            // "20241399" has month 13 and gives an invalid date. The exception leaves the lambda
            // and StoreReportField turns it into a note and an empty field, so the import goes on.
            if (!date.isValid())
                throw EConvertError(
                    QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(Buf.left(8))));
            return date.startOfDay();
        });
        poll.setValue(QStringLiteral("Poll Type"),
                      GetIntOpt(5) != 0 ? QStringLiteral("Z") : QStringLiteral("X"));
        poll.post();
        return;
    }
    // A block of 36 bytes gives 2 records of 18.
    const qint32 records = RecsInThisBlock(BlkLen(), kRecSize, kMaxRecs);
    int pos = 0;
    for (int i = 0; i < records; ++i) {
        Table.append();
        // BufToRec moves pos on by one record itself, so the loop must not add to it.
        BufToRec(Table, Buf, pos, i);
        PostReportRow(Table);
    }
}

// From "0001000015SODA    " come Code 1, Count 15 and Name "SODA", the padding trimmed off. toInt
// gives 0 for text that is not a number.
void tEcrRptTestPolls::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Code"), Buf.mid(Pos, 4).toInt());
    Table.setValue(QStringLiteral("Count"), Buf.mid(Pos + 4, 6).toInt());
    Table.setValue(QStringLiteral("Name"), QString::fromLatin1(Buf.mid(Pos + 10, 8)).trimmed());
    Pos += kRecSize;
}

std::vector<const TClass*> tEcrTestPollModel::ReportClasses() const
{
    return {&tEcrRptTestPolls::StaticClass(), &tEcrRptTestNoPrintout::StaticClass()};
}

TQrTestPolls::TQrTestPolls(tEcrRpt& owner) : TQrEcrRpt(owner)
{
    // Each label has the same left edge and width as the field below it in the detail band; change
    // them in pairs to keep the columns aligned.
    report::Band& header = ColumnHeaderBand();
    header.addLabel({0, 0, 60, 13}, QStringLiteral("Code"));
    header.addLabel({70, 0, 100, 13}, QStringLiteral("Item"));
    header.addLabel({180, 0, 80, 13}, QStringLiteral("Count")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band& detail = DetailBand();
    detail.addField({0, 0, 60, 13}, QStringLiteral("Code")).setMask(QStringLiteral("0000"));
    detail.addField({70, 0, 100, 13}, QStringLiteral("Name"));
    detail.addField({180, 0, 80, 13}, QStringLiteral("Count")).setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void registerPollTestClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerModelClasses();
    registerEcrClass<tEcrTestPollModel>();
    registerEcrRptClass(tEcrRptTestPolls::StaticClass());
    registerEcrRptClass(tEcrRptTestNoPrintout::StaticClass());
    // The name must equal what GetRptFormClass returns, since the report refers to its printout by
    // that text.
    registerPrintout<TQrTestPolls>(QStringLiteral("TQrTestPolls"));
}

QByteArray pollHeaderBlock(const QByteArray& ecrDate)
{
    return ecrDate + QByteArray("HEADER");
}

QByteArray pollRecord(int code, int count, const QByteArray& name)
{
    // The parts make 4 + 6 + 8 = 18 characters. A long name is cut to 8, but a code above 9999 or
    // a count above 999999 is not cut and would shift the records after it.
    return QByteArray::number(code).rightJustified(4, '0') +
           QByteArray::number(count).rightJustified(6, '0') + name.leftJustified(8, ' ', true);
}

QByteArray pollRecordBlock(const std::vector<QByteArray>& records)
{
    QByteArray block;
    for (const QByteArray& record : records)
        block += record;
    return block;
}
