/*
 * Turns a polled financial report into table rows, one for each 20-character record, and puts the
 * grand-total rows ahead of them. BufToRec decodes a record's code, amount and quantity, and
 * TransactionLabel410 finds the name for the code in the machine's texts or in the built-in list.
 * The 420 report runs the same code and differs only in the class names its constructor hands
 * over, which select the texts and the grand totals to read.
 */
#include "models/sharp410/transaction_report.h"

#include "core/model/model_classes.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrRptSharp410Transaction)
KV_DEFINE_OBJECT(tEcrRptSharp420Transaction)

using db::FieldKind;

namespace {

constexpr int kTran410DescriptorChars = 16;

const QString kTran410Label = QStringLiteral("Label");
const QString kTran410Descriptor = QStringLiteral("Descriptor");

// The current totals lead every poll: the family keeps no in-line system. The training total's
// row is "Current Training GT", stored in the table's 16 letters.
sharp::GrandTotalRows tran410GrandTotals(const char* grandTotalClass)
{
    return {.srvClass = nullptr,
            .consolidatedClass = "",
            .currentClass = grandTotalClass,
            .count = 4,
            .trainingField = "Train GT",
            .wordedTraining = true,
            .descField = "Descriptor",
            .numbersFunctions = false};
}

} // namespace

namespace sharp410 {

const std::vector<sharp::FinancialCode>& FinancialCodes()
{
    // The list is not sorted by code (0x1201 stands before 0x1001), so it can't be searched by
    // halving. It is built on the first call and shared by reference afterwards.
    static const std::vector<sharp::FinancialCode> codes{
        {0x1201, "(-)1"}, {0x1202, "(-)2"}, {0x1203, "(-)3"}, {0x1204, "(-)4"}, {0x1001, "1%"}, {0x1002, "2%"},
        {0x1003, "3%"}, {0x1004, "4%"}, {0x3001, "NET1"}, {0x2001, "TAXABLE1 ST"}, {0x2201, "GROSS TAX1"},
        {0x2301, "REFUND TAX1"}, {0x2101, "NET TAX1"}, {0x2F01, "EXEMPT TAX1"}, {0x2002, "TAXABLE2 ST"},
        {0x2202, "GROSS TAX2"}, {0x2302, "REFUND TAX2"}, {0x2102, "NET TAX2"}, {0x2F02, "EXEMPT TAX2"},
        {0x2003, "TAXABLE3 ST"}, {0x2203, "GROSS TAX3"}, {0x2303, "REFUND TAX3"}, {0x2103, "NET TAX3"},
        {0x2F03, "EXEMPT TAX3"}, {0x2004, "TAXABLE4 ST"}, {0x2204, "GROSS TAX4"}, {0x2304, "REFUND TAX4"},
        {0x2104, "NET TAX4"}, {0x2F04, "EXEMPT TAX4"}, {0x2500, "GROSS M-TAX"}, {0x2600, "REFUND M-TAX"},
        {0x2400, "NET M-TAX"}, {0x2900, "NON GST SUBTOTAL"}, {0x2A00, "PST TOTAL"}, {0x2B00, "GST TOTAL"},
        {0x2801, "FS1 FORGIVE"}, {0x2802, "FS2 FORGIVE"}, {0x2803, "FS3 FORGIVE"}, {0x2700, "TOTAL TAX"},
        {0x3000, "NET"}, {0x3002, "NET2"}, {0x1400, "COUPON PLU"}, {0x4100, "ITEM VOID"}, {0x4400, "SBTL VOID"},
        {0x4300, "MANAGER VOID"}, {0x4200, "VOID MODE"}, {0x4000, "REFUND"}, {0x4600, "HASH VOID"},
        {0x4500, "HASH REFUND"}, {0x5100, "NO SALE"}, {0x5300, "VP COUNTER"}, {0x5900, "BILL COUNTER"},
        {0x5400, "DRAWER COUNTER"}, {0x5A00, "TRAY TOTAL"}, {0x6000, "PBAL COUNTER"}, {0x6100, "SERVICE COUNTER"},
        {0x6500, "DEPOSIT"}, {0x6600, "DEPOSIT REFUND"}, {0x5000, "CUSTOMER"}, {0x3003, "NET3 (SALES)"},
        {0x7001, "CASH"}, {0x7002, "CASH2"}, {0xC000, "FS SALE"}, {0xD001, "RA1"}, {0xD002, "RA2"},
        {0xD101, "PO1"}, {0xD102, "PO2"}, {0x8300, "CHECK CASHING"}, {0x8200, "CHECK CHANGE"},
        {0xC200, "FS CHANGE"}, {0xB001, "CONV 1"}, {0xB002, "CONV 2"}, {0xB003, "CONV 3"}, {0xB004, "CONV 4"},
        {0xC100, "FS IN DRAWER"}, {0x9101, "GROSS CHARGE1"}, {0x9201, "REFUND CHARGE1"},
        {0x9102, "GROSS CHARGE2"}, {0x9202, "REFUND CHARGE2"}, {0x9103, "GROSS CHARGE3"},
        {0x9203, "REFUND CHARGE3"}, {0x9104, "GROSS CHARGE4"}, {0x9204, "REFUND CHARGE4"},
        {0x9105, "GROSS CHARGE5"}, {0x9205, "REFUND CHARGE5"}, {0x8001, "CHECK1"}, {0x8002, "CHECK2"},
        {0x7200, "CASH+CHECK IN DRAWER"}, {0x7100, "CASH IN DRAWER"}, {0x3501, "COMMISSION SALE1"},
        {0x3502, "COMMISSION SALE2"}, {0x3503, "COMMISSION SALE3"}, {0x3504, "COMMISSION SALE4"},
        {0x3505, "COMMISSION SALE5"}, {0x3506, "COMMISSION SALE6"}, {0x3507, "COMMISSION SALE7"},
        {0x3508, "COMMISSION SALE8"}, {0x3509, "COMMISSION SALE9"}, {0x3600, "NON COM."},
    };
    return codes;
}

} // namespace sharp410

QString TransactionLabel410(qint64 code, db::Table* texts)
{
    std::optional<QString> text = sharp::LookUpText(texts, code, kTran410Descriptor);
    // Only an absent text leads to the built-in list. A text that was found is kept as it is, even
    // if it is empty.
    if (!text) {
        const std::vector<sharp::FinancialCode>& codes = sharp410::FinancialCodes();
        // A linear search that stops at the first entry with this code; reaching the end means the
        // code is unknown, and the row still gets a name.
        const auto known = std::find_if(codes.begin(), codes.end(),
                                        [code](const sharp::FinancialCode& entry) { return entry.code == code; });
        text = known != codes.end() ? QString::fromLatin1(known->label) : QStringLiteral("Unknown");
    }
    // The cut applies to names from every source, since built-in labels can be too long as well:
    // "CASH+CHECK IN DRAWER" has 20 letters and becomes "CASH+CHECK IN DR".
    return text->left(kTran410DescriptorChars);
}

tEcrRptSharp410Transaction::tEcrRptSharp410Transaction()
    : tEcrRptSharp410Transaction("tEcrPrgSharp410TransactionText", "tEcrPrgSharp410CurrentGT")
{
}

// Both models end up here. The texts are held together with the name of their label index, because
// records are looked up by code and not by entry number.
tEcrRptSharp410Transaction::tEcrRptSharp410Transaction(const char* textsClass, const char* grandTotalClass)
    : m_texts(QByteArray(textsClass), kTran410Label), m_grandTotals(tran410GrandTotals(grandTotalClass))
{
}

tEcrRptSharp410Transaction::~tEcrRptSharp410Transaction() = default;

const db::TableDef& tEcrRptSharp410Transaction::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Label", FieldKind::LongInt},
        {"Descriptor", FieldKind::Alpha, kTran410DescriptorChars},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // The poll is part of the key, since the same codes come back in each poll and a label alone
    // would not identify a row.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Reads one record at Pos: 4 characters of code, 10 of amount and 6 of quantity. The offsets below
// count from the start of the record, so Pos must not move until all three are read.
void tEcrRptSharp410Transaction::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The whole record is checked before the first field is read and before any row is touched.
    checkSpan(Buf, Pos, kRecordChars);
    // The grand totals belong to the poll and not to a record, so they are written once, with the
    // first record and before its own columns are set.
    if (RecordNumber(RecIndex) == 1) {
        // A missing grand-total program is noted as an import problem but does not stop the
        // import; the financial rows are still stored.
        if (tEcr::FindPrgByClass(Owner(), m_grandTotals.currentClass) == nullptr)
            NoteImportProblem(
                QStringLiteral("Transaction: no current grand totals; the poll has no grand-total rows"));
        sharp::WriteGrandTotalRows(*this, Table, m_grandTotals);
    }
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    // The code is stored as a plain number, so 0x1201 appears in the "Label" column as 4609.
    const qint64 code = BinNumFromBuf(Buf, Pos, 4);
    Table.setValue(kTran410Label, code);
    Table.setValue(kTran410Descriptor, TransactionLabel410(code, m_texts.table(*this)));
    // The amount arrives as whole cents and gets two decimal places: 12345 is stored as 123.45.
    // The quantity below has no decimal places.
    StoreReportField(Table, QStringLiteral("Amount"),
                     [&] { return base::Decimal(BcdNumFromBuf(Buf, Pos + 4, 10, true), 2).toDouble(); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] { return double(BcdNumFromBuf(Buf, Pos + 14, 6, true)); });
    // Moves the caller's position to the next record.
    Pos += kRecordChars;
}

// A 420 must name its own program classes, because the lookup goes by exact class name and would
// not find a 410's programs in its place.
tEcrRptSharp420Transaction::tEcrRptSharp420Transaction()
    : tEcrRptSharp410Transaction("tEcrPrgSharp420TransactionText", "tEcrPrgSharp420CurrentGT")
{
}

void registerSharp410TransactionReport()
{
    registerEcrRptClass<tEcrRptSharp410Transaction>();
    registerEcrRptClass<tEcrRptSharp420Transaction>();
}
