/*
 * Fits the 520's sales reports to the shared report templates. The hourly, transactions and server
 * classes pass a constant spec to their base's constructor and answer three lists of column names,
 * while the record decoding stays in the bases. Department and daily net add nothing of their own
 * here. The Z-out report instead filters blocks before the 520 base sees them and keeps a table of
 * one column.
 */
#include "models/sharp520/sales_reports.h"

#include "core/model/polls/report_import.h"
#include "core/model/sharp/block_framing.h"
#include "core/model/table_fields.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp520Dept)
KV_DEFINE_OBJECT(tEcrRptSharp520DepartmentTransZ)
KV_DEFINE_OBJECT(tEcrRptSharp520Daily)
KV_DEFINE_OBJECT(tEcrRptSharp520Hourly)
KV_DEFINE_OBJECT(tEcrRptSharp520Trans)
KV_DEFINE_OBJECT(tEcrRptSharp520Srvr)

using db::FieldKind;

namespace {

// The 520 counts half hours whatever its settings.
constexpr sharp::HourlySalesSpec kHourly520Spec{};

// The first two texts are class names of the 520's programs and must follow a renaming by hand,
// since the compiler does not compare them.
constexpr sharp::ServerRunSpec kServer520Spec{"tEcrPrgSharp520Server", "tEcrPrgSharp520MiscText", "", "Misc Text"};

// The 520 has no in-line system: its current totals open every transactions poll.
constexpr sharp::TransSpec kTrans520Spec{
    "tEcrPrgSharp520MiscText",
    {nullptr, nullptr, "tEcrPrgSharp520GTCurnt", 4, nullptr, nullptr, "Training GT", true},
    8,
    "",
    "Misc Text"};

QStringList sales520Names(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name);
    return out;
}

} // namespace

// --- Department ----------------------------------------------------------------------------------

// --- Department/Trans Z Out ----------------------------------------------------------------------

const db::TableDef& tEcrRptSharp520DepartmentTransZ::tableDef() const
{
    static constexpr FieldSpec kFields[] = {{"Poll Id", FieldKind::LongInt, 0, true}};
    // Keyed by the poll number alone, so a poll can have one row at most.
    static constexpr IndexSpec kIndexes[] = {{"", "Poll Id", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharp520DepartmentTransZ::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Block 1 goes to the base whatever it holds, a later block only when it is recognised as a
    // header. A data block 2 therefore returns at once, with Table untouched and its content
    // unread.
    if (BlkNum() == 1 || sharp::IsHeaderBlock(Buf))
        tEcrRptSharp520::BufToTbl(Table, Buf);
}

// --- Hourly --------------------------------------------------------------------------------------

tEcrRptSharp520Hourly::tEcrRptSharp520Hourly() : HourlySalesReport(kHourly520Spec) {}

// The three lists belong together: the fields list is the group names followed by the sums, so a
// column added to either must be added there too. The same holds for the transactions and server
// lists below.
std::optional<QStringList> tEcrRptSharp520Hourly::SQLGroupList() const
{
    return sales520Names({"Period", "Hour"});
}

std::optional<QStringList> tEcrRptSharp520Hourly::SQLFieldsList() const
{
    return sales520Names({"Period", "Hour", "Amount", "Quantity", "Guest Count"});
}

std::optional<QStringList> tEcrRptSharp520Hourly::SQLSumFieldsList() const
{
    return sales520Names({"Amount", "Quantity", "Guest Count"});
}

// --- Transactions --------------------------------------------------------------------------------

tEcrRptSharp520Trans::tEcrRptSharp520Trans() : TransReport(kTrans520Spec) {}

const db::TableDef& tEcrRptSharp520Trans::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Poll Id", FieldKind::LongInt, 0, true},
        {"Label", FieldKind::LongInt},
        {"Function", FieldKind::LongInt},
        {"Desc", FieldKind::Alpha, 24},
        {"Amount", FieldKind::Money},
        {"Quantity", FieldKind::Number},
    };
    // "Label" cannot be part of the key's promise of uniqueness: within one poll, label 1 may
    // stand on the first grand total, function 996, and on a register function whose code is 1.
    // Their "Function" values differ, so both rows are kept, and the index on "Label" allows the
    // repeat.
    static constexpr IndexSpec kIndexes[] = {
        {"", "Poll Id;Function", true},
        {"Label", "Label"},
    };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

std::optional<QStringList> tEcrRptSharp520Trans::SQLGroupList() const
{
    // "Desc" is a group field too, so rows of one function stored under different texts count as
    // different groups.
    return sales520Names({"Label", "Function", "Desc"});
}

std::optional<QStringList> tEcrRptSharp520Trans::SQLFieldsList() const
{
    return sales520Names({"Label", "Function", "Desc", "Amount", "Quantity"});
}

std::optional<QStringList> tEcrRptSharp520Trans::SQLSumFieldsList() const
{
    return sales520Names({"Amount", "Quantity"});
}

// --- Server --------------------------------------------------------------------------------------

tEcrRptSharp520Srvr::tEcrRptSharp520Srvr() : ServerRunReport(kServer520Spec) {}

std::optional<QStringList> tEcrRptSharp520Srvr::SQLGroupList() const
{
    return sales520Names({"Clerk", "Func No", "Desc"});
}

std::optional<QStringList> tEcrRptSharp520Srvr::SQLFieldsList() const
{
    return sales520Names({"Clerk", "Func No", "Desc", "Amount", "Quantity"});
}

std::optional<QStringList> tEcrRptSharp520Srvr::SQLSumFieldsList() const
{
    return sales520Names({"Amount", "Quantity"});
}
