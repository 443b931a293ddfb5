/*
 * Decodes the fixed-length records of a transaction log into rows of a report table. Decode reads
 * a record's four-digit kind, looks up which fields that kind carries and at which characters they
 * stand, writes them, and stores the raw record last. BeginImport must run before the columns are
 * used, since it resolves the field names to indexes and drops the names cached by an earlier
 * import; Decode calls it when no import has begun. Names of departments, PLUs and customers come
 * from other tables, opened on first need, and a failure there costs only the name.
 */
#include "models/common/tlog_decoder.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/hex_text.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "platform/base/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"

#include <array>

namespace sharp {

namespace {

constexpr qint64 kTLogHeaderKind = 1;
constexpr qint64 kTLogFirstChange = 1501;
constexpr qint64 kTLogLastChange = 1508;

const QString kTLogPluDesc = QStringLiteral("PLU Desc");
const QString kTLogUndefined = QStringLiteral("Undefined");

// A row covers the kinds `first` to `last` and holds the descriptor, the number subtracted from
// the kind to fill "%1", the set of fields and the source of the name. Kind 303 with base 300
// reads "% 3". A base of 0 means the text is used as it is, so a row with "%1" needs a base.
constexpr TLogKind kTLogKinds[] = {
    {1, 1, "Record Header", 0, 0, TLogNameFrom::Nothing},
    {100, 100, "Department", 0, fDeptCode | fQuantity | fPrice | fAmount | fF2 | fF3, TLogNameFrom::Department},
    {200, 200, "PLU/SUB Dept", 0, kTLogPluLine, TLogNameFrom::Plu},
    {211, 211, "Link PLU Original", 0, kTLogPluLine, TLogNameFrom::Plu},
    {212, 212, "Link PLU Tide", 0, kTLogPluLine, TLogNameFrom::Plu},
    {250, 250, "Combo PLU Original", 0, kTLogPluLine, TLogNameFrom::Plu},
    {251, 251, "Combo PLU Tide", 0, kTLogPluLine, TLogNameFrom::Plu},
    {301, 309, "% %1", 300, kTLogPercentLine, TLogNameFrom::Plu},
    {401, 409, "(-) %1", 400, fDeptCode | fPluCode | fQuantity | fPrice | fAmount | fF2 | fF3, TLogNameFrom::Plu},
    {501, 509, "Subtotal % %1", 500, kTLogPercentLine, TLogNameFrom::Plu},
    {601, 609, "Subtotal (-) %1", 600, fAmount | fF2 | fF3, TLogNameFrom::Nothing},
    {1201, 1202, "Cash %1", 1200, fAmount, TLogNameFrom::Nothing},
    {1301, 1304, "Check %1", 1300, fAmount, TLogNameFrom::Nothing},
    {1311, 1314, "Tax %1", 1310, fAmount, TLogNameFrom::Nothing},
    {1401, 1408, "Charge %1", 1400, fAmount, TLogNameFrom::Nothing},
    {1411, 1418, "Charge %1 Refund", 1410, fAmount, TLogNameFrom::Nothing},
    {1420, 1420, "Max Tax Gross (+)", 0, fAmount | fF2, TLogNameFrom::Nothing},
    {1430, 1430, "Man Tax Refund (-)", 0, fAmount | fF2, TLogNameFrom::Nothing},
    // The change records are named by their change type (Descriptor()).
    {kTLogFirstChange, kTLogLastChange, "", 1500, fAmount, TLogNameFrom::Nothing},
    {1911, 1914, "Cash 1 Conversion %1", 1910, fAmount, TLogNameFrom::Nothing},
    {1921, 1924, "Cash 2 Conversion %1", 1920, fAmount, TLogNameFrom::Nothing},
    {2100, 2100, "Non-Add Non Compulsory", 0, fNonAddCode | fAmount, TLogNameFrom::Nothing},
    {2101, 2101, "Non-Add Compulsory", 0, fNonAddCode | fAmount, TLogNameFrom::Nothing},
    {2200, 2200, "No Sale", 0, 0, TLogNameFrom::Nothing},
    {10001, 10002, "RA %1 (Direct)", 10000, fAmount, TLogNameFrom::Nothing},
    {10101, 10102, "RA %1 (Tend Total)", 10100, fAmount, TLogNameFrom::Nothing},
    {10301, 10302, "PO %1 (Direct)", 10300, fAmount, TLogNameFrom::Nothing},
    {10401, 10402, "PO %1 (Tend Total)", 10400, fAmount, TLogNameFrom::Nothing},
    {11800, 11800, "RA Empl Sales", 0, fEmployeeCode | fAmount, TLogNameFrom::Nothing},
    {11801, 11801, "RA 1 Empl Sales", 0, fEmployeeCode | fAmount, TLogNameFrom::Nothing},
    {11802, 11802, "RA 2 Empl Sales", 0, fEmployeeCode | fAmount, TLogNameFrom::Nothing},
};

// The family's own kinds are searched first, so a family can replace a common row or add one. Null
// means the kind is in neither list.
const TLogKind* findTLogKind(const TLogSpec& spec, qint64 kind)
{
    for (const TLogKind& k : spec.ownKinds)
        if (kind >= k.first && kind <= k.last)
            return &k;
    for (const TLogKind& k : kTLogKinds)
        if (kind >= k.first && kind <= k.last)
            return &k;
    return nullptr;
}

// The change records' types at character 48.
constexpr std::array<const char*, 4> kTLogChangeTypes{{"Change Cash ", "Change Check ", "Change Charge ", "Change Conv "}};

// The fields a record sets, looked up in the report table once an import.
enum class TLogCol : int {
    RecType,
    Descriptor,
    PLUDesc,
    FMode,
    Date,
    Week,
    Time,
    MNo,
    CCNo,
    ClerkNum,
    Reorder,
    ItemOn,
    FinalKey,
    PrintTaxExists,
    TransIn,
    TransOut,
    BT,
    GCRcpt,
    CopyRcpt,
    TrainMode,
    EmployeeNum,
    NotCalc,
    DeptCode,
    PLUCode,
    EmployeeCode,
    NonAddCode,
    PriceShift,
    Quantity,
    Price,
    Amount,
    ComboNum,
    F2,
    F3,
    Rate,
    Label,
    Count
};
// In the order of TLogCol: BeginImport stores the column indexes in this order and put() picks
// them by the enum's value. A name added or moved in only one of the two lists would send values
// to the wrong fields.
constexpr const char* kTLogColNames[] = {
    "Rec Type",
    "Descriptor",
    "PLU Desc",
    "FMode",
    "Date",
    "Week",
    "Time",
    "MNo",
    "CCNo",
    "Clerk Num",
    "Reorder",
    "Item On",
    "Final Key",
    "Print Tax Exists",
    "Trans In",
    "Trans Out",
    "BT",
    "GC Rcpt",
    "Copy Rcpt",
    "Train Mode",
    "Employee Num",
    "Not Calc",
    "Dept Code",
    "PLU Code",
    "Employee Code",
    "Non Add Code",
    "Price Shift",
    "Quantity",
    "Price",
    "Amount",
    "Combo Num",
    "F2",
    "F3",
    "Rate",
    "Label",
};

// Units 1250 with 3 places give 1.25.
double tlogScaled(qint64 units, int places)
{
    return base::Decimal(units, places).toDouble();
}

// The largest whole number a Number field (a double) holds exactly: a longer code would be
// stored as another one.
constexpr qint64 kTLogExactNumber = qint64(1) << 53;

// Needed for sixteen-digit codes, which can reach 9999999999999999, while a double is exact only
// up to 9007199254740992. It throws rather than store a neighbouring number.
double tlogExactNumber(qint64 value)
{
    if (value > kTLogExactNumber || value < -kTLogExactNumber)
        throw EValueOutOfRange(value, -kTLogExactNumber, kTLogExactNumber);
    return double(value);
}

// Runs one step of a record; what it raises is raised again as `text` says, the register's own
// words for the step (made only then: a log has many records), where the family's spec says so;
// else it goes as it is.
template <class Text, class Step> void tlogStep(const sharp::TLogSpec& spec, Text&& text, Step&& step)
{
    if (!spec.stepsInRegisterWords) {
        step();
        return;
    }
    try {
        step();
    } catch (const std::exception&) {
        throw std::runtime_error(QString(text()).toStdString());
    }
}

} // namespace

TLogDecoder::TLogDecoder(const TLogSpec& spec, const QByteArray& pluClass, const QByteArray& deptClass,
                         const QByteArray& customerClass)
    : m_spec(spec)
{
    // An empty class name leaves the source unset, and names from it are then stored as
    // "Undefined".
    if (!pluClass.isEmpty())
        m_plu.emplace(pluClass);
    if (!deptClass.isEmpty())
        m_dept.emplace(deptClass);
    if (!customerClass.isEmpty())
        m_customer.emplace(customerClass);
}

TLogDecoder::~TLogDecoder() = default;

// Reads the characters given as one unsigned number, so "0303" is kind 303.
qint64 TLogDecoder::KindOf(const QByteArray& fourCharacters)
{
    return sharp::BcdNumFromBuf(fourCharacters, 0, int(fourCharacters.size()), false);
}

// Gives the text for a kind, or an empty one for a kind or change type it does not know. Kind 1503
// with change type 1 gives "Change Check 3": the type picks the words and the kind's distance from
// 1500 the number.
QString TLogDecoder::Descriptor(const TLogSpec& spec, qint64 kind, qint64 changeType)
{
    if (kind >= kTLogFirstChange && kind <= kTLogLastChange) {
        if (changeType < 0 || changeType >= qint64(kTLogChangeTypes.size()))
            return {};
        return QString::fromLatin1(kTLogChangeTypes[std::size_t(changeType)]) + QString::number(kind - 1500);
    }
    const TLogKind* found = findTLogKind(spec, kind);
    if (found == nullptr)
        return {};
    const QString text = QString::fromLatin1(found->descriptor);
    return found->base != 0 ? text.arg(kind - found->base) : text;
}

// Looks each field up once, so that later writes go by index and not by name. The name sources
// keep their program but lose table and cached names, so an import does not show names read for an
// earlier one.
void TLogDecoder::BeginImport(db::Table& Table)
{
    m_columns.clear();
    for (const char* name : kTLogColNames) {
        const QString field = QString::fromLatin1(name);
        const int index = Table.fieldIndex(field);
        if (index < 0)
            (void)Table.field(field); // FieldNotFound, naming the field
        m_columns.push_back(index);
    }
    for (std::optional<NameSource>* source : {&m_plu, &m_dept, &m_customer}) {
        if (source->has_value()) {
            (*source)->table = nullptr;
            (*source)->names.clear();
        }
    }
}

// The overloads write through the index found by BeginImport, and the value's type picks the
// setter, so pass exactly a qint64, double, bool, QString or QVariant. A plain int would be
// ambiguous, and a bare string literal would choose the bool overload, as C++ prefers that
// conversion to building a QString.
void TLogDecoder::put(db::Table& Table, int column, const QVariant& value)
{
    Table.field(m_columns[std::size_t(column)]).setValue(value);
}

void TLogDecoder::put(db::Table& Table, int column, qint64 value)
{
    Table.setInteger(m_columns[std::size_t(column)], value);
}

void TLogDecoder::put(db::Table& Table, int column, double value)
{
    Table.setNumber(m_columns[std::size_t(column)], value);
}

void TLogDecoder::put(db::Table& Table, int column, bool value)
{
    Table.setBool(m_columns[std::size_t(column)], value);
}

void TLogDecoder::put(db::Table& Table, int column, const QString& value)
{
    Table.setText(m_columns[std::size_t(column)], value);
}

void TLogDecoder::decodeHeader(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    // Offsets count from the start of the record, so Pos is added here once for the calls below.
    const auto d = [&](int at, int digits) { return report.BcdNumFromBuf(Buf, Pos + at, digits, false); };
    put(Table, int(TLogCol::FMode), d(4, 2));
    const qint64 year = d(6, 2);
    const qint64 month = d(8, 2);
    const qint64 day = d(10, 2);
    // The record holds year, month and day, but the text is month first with a two-digit year:
    // "240315" becomes "3/15/24".
    put(Table, int(TLogCol::Date), QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year, 2, 10, QLatin1Char('0')));
    put(Table, int(TLogCol::Week), d(12, 2));
    put(Table, int(TLogCol::Time), QStringLiteral("%1:%2").arg(d(14, 2)).arg(d(16, 2), 2, 10, QLatin1Char('0')));
    put(Table, int(TLogCol::MNo), d(18, 6));
    put(Table, int(TLogCol::CCNo), d(24, 4));
    put(Table, int(TLogCol::ClerkNum), d(28, 4));
    // The position in the array is the bit number, so the order of these fields must not change.
    static constexpr std::array<TLogCol, 4> kFlags32{{TLogCol::Reorder, TLogCol::ItemOn, TLogCol::FinalKey,
                                                     TLogCol::PrintTaxExists}};
    for (int bit = 0; bit < int(kFlags32.size()); ++bit)
        put(Table, int(kFlags32[std::size_t(bit)]), report.BoolFromBuf(Buf, Pos + 32, bit));
    static constexpr std::array<TLogCol, 6> kFlags34{{TLogCol::TransIn, TLogCol::TransOut, TLogCol::BT, TLogCol::GCRcpt,
                                                     TLogCol::CopyRcpt, TLogCol::TrainMode}};
    // Here the bits start at 1, hence the index bit - 1; bit 0 at this place is not read.
    for (int bit = 1; bit <= int(kFlags34.size()); ++bit)
        put(Table, int(kFlags34[std::size_t(bit - 1)]), report.BoolFromBuf(Buf, Pos + 34, bit));
    // Twelve digits: a register's number may not fit a table that keeps it as a long integer.
    try {
        put(Table, int(TLogCol::EmployeeNum), double(d(36, 12)));
    } catch (const db::InvalidValue& e) {
        // A number the table refuses is noted and the field emptied, so the rest of the header is
        // still stored.
        NoteImportProblem(QStringLiteral("Employee Num: %1; stored empty").arg(e.text()));
        put(Table, int(TLogCol::EmployeeNum), QVariant());
    }
    put(Table, int(TLogCol::NotCalc), report.BoolFromBuf(Buf, Pos + 48, 0));
}

// Writes "PLU Desc" for the code already stored in the row's key column, so that column must be
// written first. It tries the cached names, then the table, and falls back to "Undefined".
void TLogDecoder::lookUpName(const tEcrRptSharp& report, db::Table& Table, std::optional<NameSource>& source,
                             int keyColumn, const QString& nameField)
{
    if (!source) {
        put(Table, int(TLogCol::PLUDesc), kTLogUndefined);
        return;
    }
    const qint64 key = Table.field(m_columns[std::size_t(keyColumn)]).value().toLongLong();
    if (const auto known = source->names.constFind(key); known != source->names.cend()) {
        put(Table, int(TLogCol::PLUDesc), *known);
        return;
    }
    // A table that cannot be read costs the row its name only.
    try {
        if (source->table == nullptr)
            source->table = source->program.table(report);
        const QString name =
            sharp::LookUpText(source->table, key, nameField).value_or(kTLogUndefined).left(TLogDecoder::kDescriptorChars);
        // "Undefined" is cached too for a key the table lacks, which saves a second search.
        // Without a table nothing is cached, so the next record tries to open it again.
        if (source->table != nullptr)
            source->names.insert(key, name);
        put(Table, int(TLogCol::PLUDesc), name);
    } catch (const std::exception& e) {
        NoteImportProblem(
            QStringLiteral("%1: %2; stored %3").arg(kTLogPluDesc, QString::fromUtf8(e.what()), kTLogUndefined));
        put(Table, int(TLogCol::PLUDesc), kTLogUndefined);
    }
}

// The order of the steps decides what a failing record leaves behind: the record type is written
// before the fields, so it is already set when one of them raises, while the raw record in "Label"
// is then not written.
void TLogDecoder::Decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    if (!Begun())
        BeginImport(Table);
    qint64 kind = 0;
    tlogStep(
        m_spec, [] { return QStringLiteral("Could not get record type"); },
        [&] { kind = report.BcdNumFromBuf(Buf, Pos, 4, false); });
    tlogStep(
        m_spec, [] { return QStringLiteral("Could not set record type"); },
        [&] { put(Table, int(TLogCol::RecType), kind); });
    tlogStep(
        m_spec, [&] { return QStringLiteral("CASE Statement error on record type: %1").arg(kind); },
        [&] { decodeFields(report, Table, Buf, Pos, kind); });
    tlogStep(
        m_spec, [] { return QStringLiteral("Failed on moving buffer to db"); },
        [&] { put(Table, int(TLogCol::Label), QVariant(Buf.mid(Pos, kRecordChars))); });
}

void TLogDecoder::decodeFields(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                               qint64 kind)
{
    // The header has a layout of its own, so it leaves before the field set of a kind is looked
    // at.
    if (kind == kTLogHeaderKind) {
        put(Table, int(TLogCol::Descriptor), Descriptor(m_spec, kind));
        decodeHeader(report, Table, Buf, Pos);
        return;
    }
    const TLogKind* spec = findTLogKind(m_spec, kind);
    // An unknown kind is no error: the row keeps its record type and, from Decode, the raw record.
    if (spec == nullptr)
        return;
    if (spec->name == TLogNameFrom::Customer) {
        nameCustomer(report, Table, Buf, Pos);
        return;
    }
    // Only change records hold their type at character 48; other kinds may have F2 there, so 0 is
    // used for them.
    const qint64 changeType =
        kind >= kTLogFirstChange && kind <= kTLogLastChange ? report.BcdNumFromBuf(Buf, Pos + 48, 2, false) : 0;
    // The change type has two digits, so kind * 100 leaves room for it and keys cannot collide:
    // kind 1503 with type 1 gives 150301. The texts depend on the spec alone, so they stay valid
    // from one import to the next.
    const qint64 descriptorKey = kind * 100 + changeType;
    auto descriptor = m_descriptors.constFind(descriptorKey);
    if (descriptor == m_descriptors.cend())
        descriptor = m_descriptors.insert(descriptorKey, Descriptor(m_spec, kind, changeType));
    // A kind without a descriptor leaves the field unwritten.
    if (!descriptor->isEmpty())
        put(Table, int(TLogCol::Descriptor), *descriptor);
    // Only the fields in the kind's set are written. Some share characters or columns, so a new
    // kind must not combine them blindly.
    const unsigned fields = spec->fields;
    const auto d = [&](int at, int digits) { return report.BcdNumFromBuf(Buf, Pos + at, digits, false); };
    const auto signedD = [&](int at, int digits) { return report.BcdNumFromBuf(Buf, Pos + at, digits, true); };
    if (fields & fDeptCode)
        put(Table, int(TLogCol::DeptCode), d(4, 2));
    if (fields & fPluCode)
        put(Table, int(TLogCol::PLUCode), d(6, 6));
    // Thirteen digits go into the same column as the PLU code, after it, so the longer code wins
    // if both are set. A double holds them exactly.
    if (fields & fUpcCode)
        put(Table, int(TLogCol::PLUCode), double(d(53, 13)));
    if (fields & fComboNum)
        put(Table, int(TLogCol::ComboNum), d(12, 2));
    if (fields & fPriceShift)
        put(Table, int(TLogCol::PriceShift), d(18, 2));
    // Three decimals: "00001500" is 1.5.
    if (fields & fQuantity)
        put(Table, int(TLogCol::Quantity), tlogScaled(signedD(20, 8), 3));
    if (fields & fPrice)
        put(Table, int(TLogCol::Price), tlogScaled(signedD(28, 10), 2));
    // The same ten digits as the price, stored in another column; the kind decides which they are.
    if (fields & fRate)
        put(Table, int(TLogCol::Rate), tlogScaled(signedD(28, 10), 2));
    if (fields & fAmount)
        put(Table, int(TLogCol::Amount), tlogScaled(signedD(38, 10), 2));
    if (fields & fF2)
        put(Table, int(TLogCol::F2), d(48, 2));
    if (fields & fF3)
        put(Table, int(TLogCol::F3), d(50, 2));
    // The range check runs inside the function handed to StoreReportField, so a code too long for
    // a double is raised there and not here.
    if (fields & fNonAddCode)
        StoreReportField(Table, QStringLiteral("Non Add Code"), [&] { return tlogExactNumber(d(4, 16)); });
    if (fields & fNonAddCents)
        put(Table, int(TLogCol::NonAddCode), tlogScaled(d(6, 16), 2));
    // A whole number starting two characters before the usual amount; written later, it replaces
    // that amount if both are set.
    if (fields & fNonAddUnits)
        put(Table, int(TLogCol::Amount), double(signedD(36, 10)));
    // Ten digits: more than a long integer holds.
    if (fields & fEmployeeCode)
        StoreReportField(Table, QStringLiteral("Employee Code"), [&] { return double(d(6, 10)); });
    // Must stay after the code fields, because lookUpName reads its key back from the row.
    if (spec->name == TLogNameFrom::Department)
        lookUpName(report, Table, m_dept, int(TLogCol::DeptCode), QStringLiteral("Descriptor"));
    else if (spec->name == TLogNameFrom::Plu)
        lookUpName(report, Table, m_plu, int(TLogCol::PLUCode), QStringLiteral("Price Name 1"));
}

// Writes the customer's code and name into "Descriptor", not "PLU Desc". The table is kept after
// its first opening, but names are not cached, so each such record searches it again.
void TLogDecoder::nameCustomer(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos)
{
    const qint64 code = report.BcdNumFromBuf(Buf, Pos + 5, 13, false);
    const QString codeText = QString::number(code);
    std::optional<QString> name;
    if (m_customer) {
        // A table that cannot be read costs the row its name only.
        try {
            if (m_customer->table == nullptr)
                m_customer->table = m_customer->program.table(report);
            name = sharp::LookUpText(m_customer->table, code, QStringLiteral("Name"));
        } catch (const std::exception& e) {
            NoteImportProblem(QStringLiteral("Descriptor: %1; stored %2").arg(QString::fromUtf8(e.what()), kTLogUndefined));
        }
    }
    // Without a name the code is not shown either. Both texts go into one arg call, so a "%1" or
    // "%2" inside a customer's name is not taken for a placeholder.
    put(Table, int(TLogCol::Descriptor),
        name ? QStringLiteral("Customer: %1 - %2").arg(codeText, *name) : kTLogUndefined);
}

} // namespace sharp
