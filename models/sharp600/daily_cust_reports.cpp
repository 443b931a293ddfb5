/*
 * Turns the register's customer sales report into table rows, one for each record of 50
 * characters. A summary or charge record is known only by its place, so BufToRec carries its
 * position from call to call in m_custHdrDone, m_custInItems and m_lastCustCode, and the records
 * must come in report order. For each customer it expects a summary, then a charge, then
 * purchases, which storePurchase sorts into dates, departments and items. Descriptions are looked
 * up in the customer, department and PLU tables and become "Undefined" when not found.
 */
#include "models/sharp600/daily_cust_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "models/sharp600/plu_table.h"
#include "platform/base/decimal.h"
#include "platform/base/rounding.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp600Daily)
KV_DEFINE_OBJECT(tEcrRptSharp600CustSales)
KV_DEFINE_OBJECT(tEcrRptSharp600CustSales1)

using db::FieldKind;

namespace {

constexpr int kCust600RecordChars = 50;
constexpr int kCust600CodeChars = 14;
constexpr int kCust600DescChars = 16;
constexpr int kCust600PriceNames = 6;

// These numbers are stored in "Record Type", so changing one would give rows already in the table
// another meaning.
enum class Cust600Record : qint32 { Summary = 1, Charge = 2, Date = 3, Department = 4, Item = 5 };

const QString kCust600Undefined = QStringLiteral("Undefined");

// Units are counted in the last decimal place: 12345 with two places is 123.45.
double cust600Scaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

} // namespace

// --- Customer sales ------------------------------------------------------------------------------

tEcrRptSharp600CustSales::tEcrRptSharp600CustSales()
    : m_customers("tEcrPrgSharp600Customer"), m_depts("tEcrPrgSharp600Dept"), m_plus("tEcrPrgSharp600PLU")
{
}

tEcrRptSharp600CustSales::~tEcrRptSharp600CustSales() = default;

const db::TableDef& tEcrRptSharp600CustSales::tableDef() const
{
    // One row shape serves all five record types, and a row sets only the fields its type has:
    // "Cust Desc", for instance, is set on the summary row alone, so other rows need "Cust Code"
    // to tell whose they are.
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Index", FieldKind::LongInt},
        {"Cust Code", FieldKind::Number},
        {"Cust Desc", FieldKind::Alpha, kCust600DescChars},
        {"Record Type", FieldKind::Short},
        {"Trans Count", FieldKind::LongInt},
        {"Total Amount", FieldKind::Money},
        {"Purchase Quantity", FieldKind::Number},
        {"ChargeAmt", FieldKind::Money},
        {"Number Of Items", FieldKind::LongInt},
        {"Date", FieldKind::Alpha, 10},
        {"FMode", FieldKind::Short},
        {"Dept Code", FieldKind::Short},
        {"Dept Desc", FieldKind::Alpha, kCust600DescChars},
        {"PLU UPC Type", FieldKind::Alpha, 6},
        {"PLU UPC Num", FieldKind::Number},
        {"PLU UPC Desc", FieldKind::Alpha, kCust600DescChars},
        {"Level", FieldKind::Short},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Index", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp600CustSales::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkSpan(Buf, Pos, kCust600RecordChars);
    const qint32 ordinal = RecordNumber(RecIndex);
    // The first record of a report clears the position an earlier one may have left. No customer
    // code reads as -1, so the comparison below also takes this record as a new customer.
    if (ordinal == 1) {
        m_custHdrDone = false;
        m_custInItems = false;
        m_lastCustCode = -1;
    }
    Table.setValue(QStringLiteral("Poll Id"), PollId());
    Table.setValue(QStringLiteral("Index"), ordinal);
    const qint64 customer = BcdNumFromBuf(Buf, Pos, kCust600CodeChars, false);
    Table.setValue(QStringLiteral("Cust Code"), double(customer));
    // A new code starts a new customer wherever the previous one stopped, so the next record is
    // read as a summary again.
    if (customer != m_lastCustCode) {
        m_custHdrDone = false;
        m_custInItems = false;
        m_lastCustCode = customer;
    }
    const auto type = [&](Cust600Record kind) { Table.setValue(QStringLiteral("Record Type"), qint32(kind)); };
    // With both flags down the record is a summary; with only the header done it is the charge;
    // with both up it is a purchase.
    if (!m_custHdrDone) {
        type(Cust600Record::Summary);
        Table.setValue(QStringLiteral("Cust Desc"),
                       sharp::LookUpText(m_customers.table(*this), customer, QStringLiteral("Name"))
                           .value_or(kCust600Undefined)
                           .left(kCust600DescChars));
        // The register counts transactions in tenths; the table keeps whole ones.
        StoreReportField(Table, QStringLiteral("Trans Count"),
                         [&] { return base::roundHalfEven(cust600Scaled(BcdNumFromBuf(Buf, Pos + 16, 10, false), 1)); });
        StoreReportField(Table, QStringLiteral("Total Amount"),
                         [&] { return cust600Scaled(BcdNumFromBuf(Buf, Pos + 26, 10, true), 2); });
        StoreReportField(Table, QStringLiteral("Purchase Quantity"),
                         [&] { return cust600Scaled(BcdNumFromBuf(Buf, Pos + 36, 10, true), 2); });
        m_custHdrDone = true;
    } else if (!m_custInItems) {
        type(Cust600Record::Charge);
        StoreReportField(Table, QStringLiteral("ChargeAmt"),
                         [&] { return cust600Scaled(BcdNumFromBuf(Buf, Pos + 16, 10, true), 2); });
        // The count includes the summary and this charge, so 5 means three purchases follow. Only
        // the value 2 is acted on: it makes the next record a summary even under the same code.
        // After any other count, purchases run on until the code changes or a new report begins.
        const qint64 items = BcdNumFromBuf(Buf, Pos + 44, 4, false);
        Table.setValue(QStringLiteral("Number Of Items"), items);
        // A charge of two items (the summary and itself) is the customer's last record.
        if (items - 2 == 0)
            m_custHdrDone = false;
        else
            m_custInItems = true;
    } else {
        storePurchase(Table, Buf, Pos);
    }
    // Every record type has the same length, so the position moves on by a whole record whichever
    // branch was taken.
    Pos += kCust600RecordChars;
}

void tEcrRptSharp600CustSales::storePurchase(db::Table& Table, const QByteArray& Buf, int Pos)
{
    // Date and department records carry a marker right after the customer code. An item record has
    // the first two digits of its item code there, and decimal digits can never read as F0 or F1.
    const QByteArray kind = Buf.mid(Pos + kCust600CodeChars, 2);
    const auto type = [&](Cust600Record record) { Table.setValue(QStringLiteral("Record Type"), qint32(record)); };
    if (kind == "F0") {
        type(Cust600Record::Date);
        // The record holds year, month and day in that order, and the text is month/day/year
        // without leading zeros: 03, 01, 05 becomes "1/5/2003". The year is read as 2000 to 2099,
        // and the longest text just fills the field's 10 characters.
        Table.setValue(QStringLiteral("Date"), QStringLiteral("%1/%2/%3")
                                                   .arg(BcdNumFromBuf(Buf, Pos + 18, 2, false))
                                                   .arg(BcdNumFromBuf(Buf, Pos + 20, 2, false))
                                                   .arg(2000 + BcdNumFromBuf(Buf, Pos + 16, 2, false)));
    } else if (kind == "F1") {
        type(Cust600Record::Department);
        const qint64 dept = BcdNumFromBuf(Buf, Pos + 16, 2, false);
        Table.setValue(QStringLiteral("Dept Code"), dept);
        Table.setValue(QStringLiteral("Dept Desc"),
                       sharp::LookUpText(m_depts.table(*this), dept, QStringLiteral("Descriptor"))
                           .value_or(kCust600Undefined)
                           .left(kCust600DescChars));
    } else {
        type(Cust600Record::Item);
        const std::optional<tEcrPrgSharp600PLU::ItemCode> item =
            tEcrPrgSharp600PLU::SplitItemCode(BcdNumFromBuf(Buf, Pos + kCust600CodeChars, kCust600CodeChars, false), 6);
        // The record counts levels from 0 and the table from 1, so 5 is stored as level 6, the
        // last one with a name.
        const qint64 level = BcdNumFromBuf(Buf, Pos + 30, 2, false) + 1;
        Table.setValue(QStringLiteral("Level"), level);
        QString name = kCust600Undefined;
        // A code that cannot be split leaves the PLU number and type unset; the row still keeps
        // its level, amount and quantity, with "Undefined" as the description.
        if (item.has_value()) {
            Table.setValue(QStringLiteral("PLU UPC Num"), double(item->number));
            Table.setValue(QStringLiteral("PLU UPC Type"), item->type);
            db::Table* plus = m_plus.table(*this);
            // The PLU table names six price levels; a higher level has no name.
            if (plus != nullptr && level <= kCust600PriceNames && plus->findKey({double(item->number), item->type}))
                name = plus->value(QStringLiteral("Price Name %1").arg(level)).toString().left(kCust600DescChars);
        }
        Table.setValue(QStringLiteral("PLU UPC Desc"), name);
    }
    // Shared by all three purchase types. The amount is in hundredths, while the quantity is taken
    // as whole units; its 8 characters from 42 end the record at 50.
    StoreReportField(Table, QStringLiteral("Amount"), [&] { return cust600Scaled(BcdNumFromBuf(Buf, Pos + 32, 10, true), 2); });
    StoreReportField(Table, QStringLiteral("Quantity"), [&] { return double(BcdNumFromBuf(Buf, Pos + 42, 8, true)); });
}
