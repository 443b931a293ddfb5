/*
 * Defines the 750's transaction log report: its codes, its table and the way a received record
 * becomes a row. BufToRec does the import, but leaves the reading of a record to a TLogDecoder
 * that it creates at the first record and keeps for later imports. Kinds and descriptors come from
 * the same decoder class, so stored rows and the static helpers follow one set of rules.
 */
#include "models/sharp750/tlog_report.h"

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/hex_text.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>

KV_DEFINE_OBJECT(tEcrRptSharp750TLog)

using db::FieldKind;

namespace {

// Option 5: 1 for a resetting (Z) read.
constexpr int kTLogModeOption = 5;

} // namespace

tEcrRptSharp750TLog::tEcrRptSharp750TLog() = default;
tEcrRptSharp750TLog::~tEcrRptSharp750TLog() = default;

QString tEcrRptSharp750TLog::GetRptName() const
{
    return QStringLiteral("T-LOG");
}

qint32 tEcrRptSharp750TLog::GetRptCode() const
{
    return 136;
}

QByteArray tEcrRptSharp750TLog::GetRjeCode() const
{
    // Only option value 1 names a job; with other values the empty array stands for none.
    return GetIntOpt(kTLogModeOption) == 1 ? QByteArrayLiteral("5999") : QByteArray();
}

qint32 tEcrRptSharp750TLog::GetPrgRecSize() const
{
    // The same constant sizes the "Label" field and the span check in BufToRec, so the three stay
    // in step.
    return kRecordChars;
}

QString tEcrRptSharp750TLog::GetOptFrmClass() const
{
    return QStringLiteral("TfrmEcrRptOptSharp750TLog");
}

QString tEcrRptSharp750TLog::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750TLog");
}

const db::TableDef& tEcrRptSharp750TLog::tableDef() const
{
    // The printout reads these fields by name, so a name changed here has to change there, odd
    // spellings included.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Recor Counter", FieldKind::AutoInc},
        {"Rec Type", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, sharp::TLogDecoder::kDescriptorChars},
        {"PLU Desc", FieldKind::Alpha, sharp::TLogDecoder::kDescriptorChars},
        {"FMode", FieldKind::Short},
        {"Date", FieldKind::Alpha, 8},
        {"Week", FieldKind::Short},
        {"Time", FieldKind::Alpha, 5},
        {"MNo", FieldKind::LongInt},
        {"CCNo", FieldKind::LongInt},
        {"Clerk Num", FieldKind::LongInt},
        {"Reorder", FieldKind::Logical},
        {"Item On", FieldKind::Logical},
        {"Final Key", FieldKind::Logical},
        {"Print Tax Exists", FieldKind::Logical},
        {"Mode", FieldKind::Short},
        {"Trans In", FieldKind::Logical},
        {"Trans Out", FieldKind::Logical},
        {"BT", FieldKind::Logical},
        {"GC Rcpt", FieldKind::Logical},
        {"Copy Rcpt", FieldKind::Logical},
        {"Train Mode", FieldKind::Logical},
        {"Employee Num", FieldKind::Number},
        {"Not Calc", FieldKind::Logical},
        {"Dept Code", FieldKind::LongInt},
        {"PLU Code", FieldKind::LongInt},
        {"Employee Code", FieldKind::Number},
        {"Non Add Code", FieldKind::Number},
        {"Price Shift", FieldKind::Short},
        {"Quantity", FieldKind::Number},
        {"Price", FieldKind::Money},
        {"Amount", FieldKind::Money},
        {"Combo Num", FieldKind::LongInt},
        {"F2", FieldKind::LongInt},
        {"F3", FieldKind::LongInt},
        {"Rate", FieldKind::Number},
        {"Label", FieldKind::Bytes, kRecordChars},
    };
    // The counter numbers rows as they are added, so within a poll this key keeps the order
    // received.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Recor Counter", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

qint64 tEcrRptSharp750TLog::KindOf(const QByteArray& fourCharacters)
{
    return sharp::TLogDecoder::KindOf(fourCharacters);
}

QString tEcrRptSharp750TLog::Descriptor(qint64 kind, qint64 changeType)
{
    return sharp::TLogDecoder::Descriptor(sharp::kTLog750Spec, kind, changeType);
}

// A derived report can replace the PLU class here; the department class has no such hook and comes
// from the model in BufToRec.
QByteArray tEcrRptSharp750TLog::NamingPluClass() const
{
    return tEcrSharp::ProgramClassOf(Owner(), SharpProgram::Plu);
}

void tEcrRptSharp750TLog::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Checked before decoding, so that a record cut short is not read past its end.
    checkSpan(Buf, Pos, kRecordChars);
    // Made here and not in the constructor, where the virtual NamingPluClass would not yet reach a
    // derived class's version. Once made, the decoder keeps the classes it was given.
    if (!m_decoder)
        m_decoder.emplace(sharp::kTLog750Spec, NamingPluClass(),
                          tEcrSharp::ProgramClassOf(Owner(), SharpProgram::Dept));
    // Each import reads the names afresh: the tables may have changed since the last poll.
    if (RecordNumber(RecIndex) == 1 || !m_decoder->Begun())
        m_decoder->BeginImport(Table);
    m_decoder->Decode(*this, Table, Buf, Pos);
}
