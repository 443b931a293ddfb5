/*
 * Turns received blocks of transaction totals into table rows, for the whole register or cashier
 * by cashier. Both BufToRec overrides check the record's span, fill the columns of their own, let
 * fin550StoreTotal decode the code, text, amount and count, and then move Pos to the next record.
 * Texts come from other programs' tables, found through the code's place in kFin550Codes. The
 * cashier report also turns option 7 into a request code or a refusal, and counts cashiers in a
 * member that runs on from record to record, so its records must arrive in order.
 */
#include "models/sharp550/financial_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/table_fields.h"
#include "models/common/trans_decoder.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <array>

KV_DEFINE_OBJECT(tEcrRptSharp550TranactnTotal)
KV_DEFINE_OBJECT(tEcrRptSharp550CashrTotal)

using db::FieldKind;

namespace {

// The transaction codes in the order of the "Transaction Text" rows (row n names code n).
constexpr std::array<qint64, 83> kFin550Codes = {
    0x1201, 0x1202, 0x1203, 0x1204, 0x1001, 0x1002, 0x1003, 0x1004, 0x3001, 0x2001, 0x2201, 0x2301, 0x2101,
    0x2002, 0x2202, 0x2302, 0x2102, 0x2003, 0x2203, 0x2303, 0x2103, 0x2004, 0x2204, 0x2304, 0x2104, 0x2500,
    0x2600, 0x2400, 0x2900, 0x2A00, 0x2B00, 0x2801, 0x2802, 0x2803, 0x2700, 0x3002, 0x1400, 0x4100, 0x4400,
    0x4300, 0x4200, 0x4000, 0x4600, 0x4500, 0x5100, 0x5300, 0x5400, 0x5000, 0x3003, 0x7001, 0x7002, 0xC000,
    0xD001, 0xD002, 0xD101, 0xD102, 0x8300, 0x8200, 0xC200, 0xB001, 0xB002, 0xB003, 0xB004, 0xC100, 0x9101,
    0x9201, 0x9102, 0x9202, 0x9103, 0x9203, 0x9104, 0x9204, 0x9105, 0x9205, 0x9106, 0x9206, 0x9107, 0x9207,
    0x9108, 0x9208, 0x8001, 0x7200, 0x7100,
};

constexpr const char* kFin550TransTextClass = "tEcrPrgSharp550TransText";
constexpr const char* kFin550CashierClass = "tEcrPrgSharp550CshrPreset";

// The grand totals the link read before the report, chosen as the link chooses them.
constexpr sharp::GrandTotalRows kFin550GrandTotals{.srvClass = "tEcrPrgSharp550SModeOptions",
                                                   .consolidatedClass = "tEcrPrgSharp550ConsolidationGT",
                                                   .currentClass = "tEcrPrgSharp550CurrentGT",
                                                   .count = 4,
                                                   .trainingField = "Train GT",
                                                   .wordedTraining = true,
                                                   .descField = "Descriptor",
                                                   .numbersFunctions = false,
                                                   .labelField = "Trans Label",
                                                   .inLineKey = 902,
                                                   .inLineField = "Param 1"};

// Texts are cut to their fields, the grand-total rows' too: "Consolidated GT 1" is stored as
// "Consolidated GT ", "Current Training GT" as "Current Training".
constexpr int kFin550TextChars = 16;

const QString kFin550TransLabel = QStringLiteral("Trans Label");
const QString kFin550Descriptor = QStringLiteral("Descriptor");

// The code, its text, amount and count of the record at Pos.
void fin550StoreTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, db::Table* texts)
{
    // Four hex characters make the code: "1201" at Pos gives 0x1201. The number itself is stored
    // as "Trans Label", even when the table of codes does not know it.
    const qint64 code = report.BinNumFromBuf(Buf, Pos, 4);
    Table.setValue(kFin550TransLabel, code);
    // The text row is found by place, not by code: 0x1001 is the fifth entry, so its text is in
    // row 5. A code outside the table skips the lookup.
    const std::optional<qint64> place = TransCodePlace550(code);
    const std::optional<QString> text =
        place ? sharp::LookUpText(texts, *place, QStringLiteral("Text")) : std::nullopt;
    // With no place or no text the descriptor is stored empty, and the amount and count are still
    // kept.
    Table.setValue(kFin550Descriptor, text.value_or(QString()).left(kFin550TextChars));
    // Ten signed digits follow the code. They count hundredths, so 12345 is stored as 123.45.
    StoreReportField(Table, QStringLiteral("Amount"), [&] {
        return base::Decimal(report.BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble();
    });
    // The count takes the six characters from offset 14, which ends the part read at offset 20.
    // The span checked by the callers has to cover those 20 characters.
    StoreReportField(Table, QStringLiteral("Quantity"),
                     [&] { return double(report.BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
}

constexpr int kFin550Registers = 16;

// Register n (1 to 16) as the machine's in-line preset numbers it; n itself when the preset
// leaves the place empty ("000000"), or the machine has none or it cannot be read.
QString fin550RegisterText(const tEcrRpt& report, int n)
{
    const tEcr* model = report.Owner();
    tEcrPrg* preset =
        tEcr::FindPrgByClass(model, tEcrSharp::ProgramClassOf(model, SharpProgram::InlinePreset));
    // Stays empty when there is no preset program, no row or no readable table, and the last line
    // then falls back to n.
    QString text;
    if (preset != nullptr) {
        // A preset that cannot be read must not stop the caller, which only needs a number for its
        // message, so a std::exception ends here.
        try {
            db::Table& table = preset->OpenTable();
            if (table.first())
                text = table.field(QStringLiteral("Register %1").arg(n)).asString();
        } catch (const std::exception&) {
            text.clear();
        }
        // Placed after the try block so that the table is closed after a good read and after a
        // caught exception alike.
        preset->CloseTable();
    }
    return text.isEmpty() || text == QLatin1String("000000") ? QString::number(n) : text;
}

} // namespace

// Searches from the front and returns the index plus one, as the text rows count from 1: 0x1201
// gives 1 and the last entry, 0x7100, gives 83.
std::optional<qint64> TransCodePlace550(qint64 code)
{
    for (std::size_t i = 0; i < kFin550Codes.size(); ++i)
        if (kFin550Codes[i] == code)
            return qint64(i + 1);
    return std::nullopt;
}

// --- Transaction Totalizer ---------------------------------------------------------------------

tEcrRptSharp550TranactnTotal::tEcrRptSharp550TranactnTotal() : m_transText(QByteArray(kFin550TransTextClass)) {}

tEcrRptSharp550TranactnTotal::~tEcrRptSharp550TranactnTotal() = default;

// The grand-total rows share the "Trans Label" column with the transaction codes. Their labels 1
// to 4 cannot meet a listed code, the lowest of which is 0x1001 (4097). The definition is built at
// the first call and then reused.
const db::TableDef& tEcrRptSharp550TranactnTotal::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Trans Label", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, kFin550TextChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Trans Label", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp550TranactnTotal::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int chars = GetPrgRecSize();
    // Comes before any read or write, so a block too short for the record is caught before a row
    // is touched.
    checkSpan(Buf, Pos, chars);
    // The grand totals go in once, ahead of the first transaction. "Poll Id" is set again
    // afterwards, on the record that the first transaction then fills.
    if (RecordNumber(RecIndex) == 1) {
        sharp::WriteGrandTotalRows(*this, Table, kFin550GrandTotals);
        Table.setValue(QStringLiteral("Poll Id"), PollId());
    }
    fin550StoreTotal(*this, Table, Buf, Pos, m_transText.table(*this));
    // Advances by the full record size, not by the 20 characters decoded, so that the next record
    // starts at its own code.
    Pos += chars;
}

bool tEcrRptSharp550TranactnTotal::ReadsConsolidatedTotalsAfter() const
{
    return true;
}

// --- Cashier -------------------------------------------------------------------------------------

tEcrRptSharp550CashrTotal::tEcrRptSharp550CashrTotal()
    : m_transText(QByteArray(kFin550TransTextClass)), m_cashiers(QByteArray(kFin550CashierClass))
{
}

tEcrRptSharp550CashrTotal::~tEcrRptSharp550CashrTotal() = default;

QByteArray tEcrRptSharp550CashrTotal::GetCode3() const
{
    constexpr qint32 kStandAloneBit = 1;
    constexpr qint32 kRegister1Bit = 4;
    // Option 7 is a set of bits, and the stand-alone bit wins over the others: 5 gives no code, 4
    // gives "0101", and 12 (registers 1 and 2) gives "0008".
    const qint32 selection = GetIntOpt(7);
    if (selection == 0 || (selection & kStandAloneBit) != 0)
        return {};
    return selection == kRegister1Bit ? QByteArrayLiteral("0101") : QByteArrayLiteral("0008");
}

QString tEcrRptSharp550CashrTotal::OptionsRefusal() const
{
    // Register n is bit n + 1 of option 7; register 1 alone is asked for by its own request.
    const qint32 selection = GetIntOpt(7);
    // Compares the whole value, not single bits, so only a lone register is refused: 8 is register
    // 2 and 16 is register 3, but 24, both of them, passes. Register 1 (4) is left out of the loop
    // because GetCode3 has a request for it.
    for (int n = 2; n <= kFin550Registers; ++n)
        if (selection == (1 << (n + 1)))
            return LoneRegisterRefusal(fin550RegisterText(*this, n), fin550RegisterText(*this, 1));
    // An empty text means that the options are accepted.
    return {};
}

QString tEcrRptSharp550CashrTotal::LoneRegisterRefusal(const QString& registerText, const QString& firstText)
{
    // Both texts go in through one arg call, which fills each %1 and %2 in a single pass, so a
    // percent sign inside a register text is not taken for a placeholder.
    return QStringLiteral(
               "The cashier report of register %1 cannot be read alone: asked for it, the register "
               "sends the cashiers of every register, which would be stored as register %1's. Choose "
               "Stand Alone, register %2 alone, all registers or more than one register.")
        .arg(registerText, firstText);
}

// The index uses the running "Rec Num" because the poll's own row from BufToTbl has neither a
// cashier nor a code to be told apart by.
const db::TableDef& tEcrRptSharp550CashrTotal::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Rec Num", FieldKind::AutoInc},
        {"Cashier", FieldKind::LongInt},
        {"Trans Label", FieldKind::LongInt},
        {"Cashier Name", FieldKind::Alpha, kFin550TextChars},
        {"Descriptor", FieldKind::Alpha, kFin550TextChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Rec Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Rows of several polls fall together when cashier, name, code and text all agree. A cashier
// renamed between polls therefore forms a separate group.
std::optional<QStringList> tEcrRptSharp550CashrTotal::SQLGroupList() const
{
    return QStringList{QStringLiteral("Cashier"), QStringLiteral("Cashier Name"), kFin550TransLabel,
                       kFin550Descriptor};
}

std::optional<QStringList> tEcrRptSharp550CashrTotal::SQLFieldsList() const
{
    return QStringList{QStringLiteral("Cashier"),      kFin550TransLabel,        kFin550Descriptor,
                       QStringLiteral("Cashier Name"), QStringLiteral("Amount"), QStringLiteral("Quantity")};
}

std::optional<QStringList> tEcrRptSharp550CashrTotal::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}

void tEcrRptSharp550CashrTotal::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // The block's records are stored first. The extra row is added only if that call returns, and
    // only for block 1, so a report of many blocks gets it once.
    tEcrRptSharp550::BufToTbl(Table, Buf);
    if (BlkNum() != 1)
        return;
    Table.append();
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.post();
}

void tEcrRptSharp550CashrTotal::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int chars = GetPrgRecSize();
    checkSpan(Buf, Pos, chars);
    // The counter is a member and would otherwise carry on from the previous poll, giving its
    // first cashier too high a number.
    if (RecordNumber(RecIndex) == 1)
        m_cashierNum = 0;
    // Counted before the row is filled, so the record with the opening code already belongs to the
    // new cashier: codes 0x1201, 0x1202, 0x1201 are stored under cashiers 1, 1 and 2.
    if (BinNumFromBuf(Buf, Pos, 4) == kFirstCode)
        ++m_cashierNum;
    Table.setValue(QStringLiteral("Cashier"), m_cashierNum);
    // The cashier's number doubles as the row number in the preset table. A missing row leaves the
    // name empty and the totals are stored all the same.
    Table.setValue(QStringLiteral("Cashier Name"),
                   sharp::LookUpText(m_cashiers.table(*this), m_cashierNum, kFin550Descriptor)
                       .value_or(QString())
                       .left(kFin550TextChars));
    fin550StoreTotal(*this, Table, Buf, Pos, m_transText.table(*this));
    Pos += chars;
}
