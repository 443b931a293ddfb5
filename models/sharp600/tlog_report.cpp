/*
 * Imports the 600's transaction log and presents it as a printout. Each record passes through
 * BufToRec, which sets the poll's id and leaves the rest of the row to a decoder kept between
 * records. The decoder is given the 600's own record kinds and the PLU, department and customer
 * classes. Present hands the server table to the printout, which still appears when that table is
 * missing or cannot be opened.
 */
#include "models/sharp600/tlog_report.h"

#include "core/model/polls/printout.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "models/common/report_presentation.h"
#include "models/sharp750/tlog_printout.h"
#include "platform/db/table.h"

#include <stdexcept>

KV_DEFINE_OBJECT(tEcrRptSharp600TLog)

using db::FieldKind;

namespace {

// What the 600 sends differently: more tender keys, UPC lines, its non-add entries and its
// customer entries (named from the customer table).
constexpr sharp::TLogKind kTLogKinds600[] = {
    {280, 280, "UPC Dept", 0, (sharp::kTLogPluLine & ~sharp::fPluCode) | sharp::fUpcCode,
     sharp::TLogNameFrom::Plu},
    {1201, 1205, "Cash %1", 1200, sharp::fAmount, sharp::TLogNameFrom::Nothing},
    {1301, 1305, "Check %1", 1300, sharp::fAmount, sharp::TLogNameFrom::Nothing},
    {1401, 1409, "Charge %1", 1400, sharp::fAmount, sharp::TLogNameFrom::Nothing},
    {1411, 1419, "Charge %1 Refund", 1410, sharp::fAmount, sharp::TLogNameFrom::Nothing},
    {2100, 2100, "Non-Add Non Compulsory", 0, sharp::fNonAddCode | sharp::fNonAddUnits,
     sharp::TLogNameFrom::Nothing},
    {2101, 2101, "Non-Add Compulsory", 0, sharp::fNonAddCode | sharp::fNonAddUnits,
     sharp::TLogNameFrom::Nothing},
    {12300, 12300, "", 0, 0, sharp::TLogNameFrom::Customer},
    {12500, 12500, "", 0, 0, sharp::TLogNameFrom::Customer},
};
// In the kinds above, the fourth value is the base taken from a code to give the number in its
// label: 1203 less 1200 reads "Cash 3", and 1412 less 1410 reads "Charge 2 Refund". Code 1410
// itself falls in neither charge range. The UPC line is a PLU line whose flag for the PLU code is
// exchanged for the one for the UPC code.
constexpr sharp::TLogSpec kTLogSpec600{.ownKinds = kTLogKinds600, .stepsInRegisterWords = true};

} // namespace

tEcrRptSharp600TLog::tEcrRptSharp600TLog() = default;
tEcrRptSharp600TLog::~tEcrRptSharp600TLog() = default;

const db::TableDef& tEcrRptSharp600TLog::tableDef() const
{
    // "Rec Counter" counts up by itself and follows "Poll Id" in the key, so the lines of one poll
    // keep the order in which they were added. "Label" takes its size from the decoder's constant,
    // so the two change together.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Counter", FieldKind::AutoInc},
        {"Rec Type", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, 45},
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
        {"Employee Num", FieldKind::LongInt},
        {"Not Calc", FieldKind::Logical},
        {"Dept Code", FieldKind::LongInt},
        {"PLU Code", FieldKind::Number},
        {"Employee Code", FieldKind::LongInt},
        {"Non Add Code", FieldKind::Number},
        {"Price Shift", FieldKind::Short},
        {"Quantity", FieldKind::Number},
        {"Price", FieldKind::Money},
        {"Amount", FieldKind::Money},
        {"Combo Num", FieldKind::LongInt},
        {"F2", FieldKind::LongInt},
        {"F3", FieldKind::LongInt},
        {"Rate", FieldKind::Number},
        {"Label", FieldKind::Bytes, sharp::TLogDecoder::kRecordChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Counter", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600TLog::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The span is checked before the decoder or the row is touched. The decoder is made at the
    // first record and reused for later ones.
    checkSpan(Buf, Pos, GetPrgRecSize());
    if (!m_decoder)
        m_decoder.emplace(kTLogSpec600, QByteArrayLiteral("tEcrPrgSharp600PLU"),
                          QByteArrayLiteral("tEcrPrgSharp600Dept"),
                          QByteArrayLiteral("tEcrPrgSharp600Customer"));
    // Each import reads the names afresh: the tables may have changed since the last poll.
    if (RecordNumber(RecIndex) == 1 || !m_decoder->Begun())
        m_decoder->BeginImport(Table);
    try {
        Table.setValue(QStringLiteral("Poll Id"), PollId());
    } catch (const std::exception&) {
        // The replacement message says which step failed; the text of the first exception is not
        // passed on.
        throw std::runtime_error("Could not set POLL ID");
    }
    m_decoder->Decode(*this, Table, Buf, Pos);
}

void tEcrRptSharp600TLog::Present(bool Print, qint32 PollId)
{
    // The server program is looked up again at each presentation and may be null. The callback
    // then leaves the printout as it is, and does the same for a printout of another class.
    m_srvDescPrg = tEcr::FindPrgByClass(Owner(), "tEcrPrgSharp600Server");
    sharp::PresentPrintout(*this, GetRptFormClass(), true, Print, PollId, [this](TQrEcrRpt& printout) {
        auto* tlog = dynamic_cast<TQrEcrRptSharp750TLog*>(&printout);
        if (tlog == nullptr || m_srvDescPrg == nullptr)
            return;
        try {
            tlog->SetServerTable(&m_srvDescPrg->OpenTable());
        } catch (const std::exception&) {
            // A server table that fails to open does not stop the printout; it is told there is
            // none.
            tlog->SetServerTable(nullptr);
        }
    });
}
