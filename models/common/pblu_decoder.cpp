/*
 * Turns one fixed-width PBLU record into 41 table rows: a head row with the check's number,
 * cashier and flags, then a row for each of 40 totals. The layout given at construction settles
 * what differs between register families, and a static table of line numbers and texts names the
 * totals. Decoding posts each row just before appending the next, so the caller has to post the
 * last one. The quantity scale is read at a poll's first record and held in the decoder for the
 * rest, so records must come in order, starting with number 1.
 */
#include "models/common/pblu_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"

namespace sharp {

namespace {

struct PbluLine
{
    int number;
    const char* text;
};

constexpr PbluLine kPbluLines[] = {
    {8, "Previous Balance"},    {9, "Gross MDSE SBTL"},
    {10, "Refund MDSE SBTL"},   {11, "Gross TAXABLE 1"},
    {12, "Refund TAXABLE 1"},   {13, "Gross TAXABLE 2"},
    {14, "Refund TAXABLE 2"},   {15, "Gross TAXABLE 3"},
    {16, "Refund TAXABLE 3"},   {17, "Gross TAXABLE 4"},
    {18, "Refund TAXABLE 4"},   {19, "Gross TAXABLE 1&3"},
    {20, "Refund TAXABLE 1&3"}, {21, "Gross TAXABLE 1&4"},
    {22, "Refund TAXABLE 1&4"}, {23, "Gross TAXABLE 2&3"},
    {24, "Refund TAXABLE 2&3"}, {25, "Gross TAXABLE 2&4"},
    {26, "Refund TAXABLE 2&4"}, {27, "Gross TAXABLE 3&4"},
    {28, "Refund TAXABLE 3&4"}, {29, "FS MDSE SBTL"},
    {30, "FS & TAXABLE 1"},     {31, "FS & TAXABLE 2"},
    {32, "FS & TAXABLE 1&2"},   {33, "FS & TAXABLE 3"},
    {34, "FS & TAXABLE 1&3"},   {35, "FS & TAXABLE 2&3"},
    {36, "FS & TAXABLE 1&2&3"}, {37, "FS & TAXABLE 4"},
    {38, "Manual TAX"},         {39, "Deposit Cash"},
    {40, "Deposit Check"},      {41, "Deposit Credit"},
    {42, "Deposit (+)"},        {43, "Deposit (-)"},
    {44, "Sales Qty"},          {45, "DOUGHNUT TAX Qty"},
    {46, "Balance FWD"},        {47, "Final"},
};

// Longer texts are cut to this when stored: "Refund TAXABLE 1&3" has 18 characters and is kept as
// "Refund TAXABLE 1". Tell lines apart by "Number", not by their text.
constexpr int kPbluDescriptorChars = 16;

} // namespace

PbluDecoder::PbluDecoder(const PbluLayout& layout, QByteArray cashierClass)
    : m_layout(layout), m_cashiers(std::move(cashierClass))
{
}

QString PbluDecoder::LineText(int n)
{
    // A plain search by number, so the order of the table's entries does not matter here. The text
    // comes back uncut; decode shortens it.
    for (const PbluLine& line : kPbluLines)
        if (line.number == n)
            return QString::fromLatin1(line.text);
    return {};
}

bool PbluDecoder::IsQuantityLine(int n)
{
    return n == 44 || n == 45;
}

void PbluDecoder::decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum)
{
    // The scale of the quantity lines is the system parameters' when the poll starts.
    if (recNum == 1)
        m_fractional = FractionalQuantity(report.Owner());
    // The same field name serves twice: to look up the cashier's name in the cashier table and to
    // store a line's text in the report row.
    const QString descriptor = QStringLiteral("Descriptor");
    const qint64 check = report.BcdNumFromBuf(Buf, Pos, 4, false);
    // The check's head row.
    Table.setValue(QStringLiteral("Poll Id"), report.PollId());
    // The check number is repeated on every row of the record, which ties the total rows to their
    // head row.
    Table.setValue(QStringLiteral("PBLU"), check);
    // Totals start at number 8, so 0 cannot collide with one of them.
    Table.setValue(QStringLiteral("Number"), 0);
    const qint64 cashier = report.BcdNumFromBuf(Buf, Pos + m_layout.cashierPos, 2, false);
    Table.setValue(QStringLiteral("Cashier Code"), cashier);
    db::Table* cashiers = m_cashiers.table(report);
    // Three cases: with a cashier table the name is looked up, and a missing row gives
    // "Undefined"; without one the layout's text is used; without either the field is not set at
    // all.
    if (cashiers != nullptr || m_layout.nameWithoutCashiers != nullptr) {
        const QString name =
            cashiers != nullptr
                ? LookUpText(cashiers, cashier, descriptor).value_or(QStringLiteral("Undefined"))
                : QString::fromLatin1(m_layout.nameWithoutCashiers);
        // The same nameChars sizes the field in TableDef, so the cut name fits its column.
        Table.setValue(QStringLiteral("Cashier Name"), name.left(m_layout.nameChars));
    }
    Table.setValue(QStringLiteral("Discount Flag"), report.BinNumFromBuf(Buf, Pos + 10, 2));
    Table.setValue(QStringLiteral("Slip Print Line"), report.BinNumFromBuf(Buf, Pos + 12, 2));
    Table.setValue(QStringLiteral("Train Mode"), report.BoolFromBuf(Buf, Pos + 18, 6));
    // Four flags share the position 16 characters in and differ only in the last argument; "Train
    // Mode" stands apart at 18.
    Table.setValue(QStringLiteral("Print Tax"), report.BoolFromBuf(Buf, Pos + 16, 3));
    Table.setValue(QStringLiteral("Final"), report.BoolFromBuf(Buf, Pos + 16, 2));
    Table.setValue(QStringLiteral("Item Entry"), report.BoolFromBuf(Buf, Pos + 16, 1));
    Table.setValue(QStringLiteral("Reorder"), report.BoolFromBuf(Buf, Pos + 16, 0));
    // One row a line; the last is left pending for the caller to post.
    for (int n = kFirstLine; n <= kLastLine; ++n) {
        (void)PostReportRow(Table);
        Table.append();
        const int at = Pos + 20 + 10 * (n - kFirstLine);
        Table.setValue(QStringLiteral("Poll Id"), report.PollId());
        Table.setValue(QStringLiteral("PBLU"), check);
        Table.setValue(QStringLiteral("Number"), n);
        Table.setValue(descriptor, LineText(n).left(kPbluDescriptorChars));
        // A line row gets either "Quantity" or "Amount"; the other field is not set.
        if (IsQuantityLine(n)) {
            StoreReportField(Table, QStringLiteral("Quantity"), [&] {
                // With fractions counted, 25 units are stored as 2.5; otherwise as 25. Quantities
                // are always read unsigned, whatever the layout says about amounts.
                const qint64 units = report.BcdNumFromBuf(Buf, at, 10, false);
                return m_fractional ? base::Decimal(units, 1).toDouble() : double(units);
            });
        } else {
            StoreReportField(Table, QStringLiteral("Amount"), [&] {
                // The layout decides scale and sign: 12345 units are 123.45 with two decimals and
                // 12.345 with three.
                const qint64 units = report.BcdNumFromBuf(Buf, at, 10, m_layout.signedAmounts);
                return base::Decimal(units, m_layout.amountDecimals).toDouble();
            });
        }
    }
}

db::TableDef PbluDecoder::TableDef(const PbluLayout& layout, int descriptorChars, const char* key)
{
    // One table holds both kinds of row: the cashier and flag fields belong to the head row,
    // "Descriptor", "Amount" and "Quantity" to the line rows. The names must match those decode
    // writes.
    const FieldSpec fields[] = {
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"PBLU", db::FieldKind::LongInt},
        {"Number", db::FieldKind::LongInt},
        {"Cashier Code", db::FieldKind::LongInt},
        {"Cashier Name", db::FieldKind::Alpha, layout.nameChars},
        {"Discount Flag", db::FieldKind::LongInt},
        {"Slip Print Line", db::FieldKind::LongInt},
        {"Train Mode", db::FieldKind::Logical},
        {"Print Tax", db::FieldKind::Logical},
        {"Final", db::FieldKind::Logical},
        {"Item Entry", db::FieldKind::Logical},
        {"Reorder", db::FieldKind::Logical},
        {"Descriptor", db::FieldKind::Alpha, descriptorChars},
        {"Amount", db::FieldKind::Money},
        {"Quantity", db::FieldKind::Number},
    };
    const IndexSpec indexes[] = {{"", key, true}};
    return buildTableDef(fields, indexes);
}

} // namespace sharp
