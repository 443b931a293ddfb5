/*
 * Stores the 770's transaction log one row per fixed-length record and prepares its printout.
 * BufToRec numbers each record and hands its characters to a decoder that lives as long as the
 * report object but starts afresh with each import. The decoder works from a spec holding the
 * 770's own record kinds. Present runs separately from the import: it lends the printout the
 * server and employee tables, so that numbers can be printed with names.
 */
#include "models/sharp770/tlog_report.h"

#include "core/model/polls/printout.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/report_presentation.h"
#include "models/sharp750/tlog_printout.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp770TLog)

using db::FieldKind;

namespace {

// What the 770 sends differently: it names no department line, and its charge totals and
// non-add entries have layouts of their own.
constexpr sharp::TLogKind kTLogKinds770[] = {
    {100, 100, "Department", 0,
     sharp::fDeptCode | sharp::fQuantity | sharp::fPrice | sharp::fAmount | sharp::fF2 | sharp::fF3,
     sharp::TLogNameFrom::Nothing},
    {1409, 1410, "", 0, sharp::fAmount, sharp::TLogNameFrom::Nothing},
    {2100, 2100, "Non-Add Non Compulsory", 0, sharp::fNonAddCents | sharp::fAmount,
     sharp::TLogNameFrom::Nothing},
    {2101, 2101, "Non-Add Compulsory", 0, sharp::fNonAddCents | sharp::fAmount, sharp::TLogNameFrom::Nothing},
};
// Both the static Descriptor() and the decoder made in BufToRec use this one spec, so a kind
// changed above changes for both.
constexpr sharp::TLogSpec kTLogSpec770{.ownKinds = kTLogKinds770};

// The table of a name program of the machine; none when it lacks the program or the table
// cannot be opened (the printout then shows numbers without names).
db::Table* tl770NameTable(const tEcr* model, const char* className)
{
    // The pointer returned is to the table the program object opened; the caller borrows it and
    // must not delete it.
    tEcrPrg* prg = tEcr::FindPrgByClass(model, className);
    if (prg == nullptr)
        return nullptr;
    try {
        return &prg->OpenTable();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

tEcrRptSharp770TLog::tEcrRptSharp770TLog() = default;
tEcrRptSharp770TLog::~tEcrRptSharp770TLog() = default;

const db::TableDef& tEcrRptSharp770TLog::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::LongInt},
        {"Rec Type", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 30},
        {"PLU Desc", FieldKind::Alpha, 30},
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
        {"Employee Code", FieldKind::LongInt},
        // Sixteen digits in hundredths: a long integer would lose them.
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
    // Record numbers start again at 1 in each poll, so "Rec Num" identifies an entry only together
    // with "Poll Id".
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    // Built once, on the first call; later calls get the same definition by reference.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

QString tEcrRptSharp770TLog::Descriptor(qint64 kind, qint64 changeType)
{
    return sharp::TLogDecoder::Descriptor(kTLogSpec770, kind, changeType);
}

void tEcrRptSharp770TLog::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The span is checked before the row is touched, as the decoder reads from Pos without being
    // given a length.
    checkSpan(Buf, Pos, kRecordChars);
    // Made at the first record and then reused, so the decoder can carry its state from one
    // record, and one block, to the next.
    if (!m_decoder)
        m_decoder.emplace(kTLogSpec770, QByteArrayLiteral("tEcrPrgSharp770PLU"), QByteArray());
    const qint32 number = RecordNumber(RecIndex);
    // Each import reads the names afresh: the PLU table may have changed since the last poll.
    if (number == 1 || !m_decoder->Begun())
        m_decoder->BeginImport(Table);
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Rec Num"), number);
    m_decoder->Decode(*this, Table, Buf, Pos);
    // Pos moves on only after decoding, which needs the record's start: the first record is read
    // at the incoming Pos, the next one kRecordChars further on.
    Pos += kRecordChars;
}

void tEcrRptSharp770TLog::Present(bool Print, qint32 PollId)
{
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        // The printout is made from a form class name, so its type is known only at run time.
        // Another kind of form, or a report without an owner to search for programs, is left
        // without name tables.
        auto* tlog = dynamic_cast<TQrEcrRptSharp750TLog*>(&printout);
        if (tlog == nullptr || Owner() == nullptr)
            return;
        // Either table may be null, which leaves that group of numbers without names; the two
        // lookups do not depend on each other.
        tlog->SetServerTable(tl770NameTable(Owner(), "tEcrPrgSharp770Server"));
        tlog->SetEmployeeTable(tl770NameTable(Owner(), "tEcrPrgSharp770Employee"));
    });
}
