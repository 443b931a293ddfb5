#pragma once

#include "models/common/decoded_report.h"
#include "models/common/item_number.h"
#include "models/common/program_lookup.h"

#include "platform/db/table_def.h"

#include <QByteArray>
#include <QVariant>

#include <optional>
#include <vector>

class tEcrRptSharp;

// The steps the PLU stock and PLU by-department reports of the 600's generation (600, 520) take
// on every record: the item a record names, and the whole stock record.
namespace sharp {

// The item a PLU report record names by the 14 digits at its start: the digits, their split into
// the number and "Type" (a PLU's number is its last six digits; none for a start of no known
// kind), and the item's row in the PLU table read for the poll (keyed by "PLU Num" and "Type";
// nullptr for an item the table lacks).
struct PluRecordItem
{
    qint64 code = 0;
    std::optional<ItemNumber> item;
    const std::vector<QVariant>* row = nullptr;
};

PluRecordItem ReadPluRecordItem(const tEcrRptSharp& report, const QByteArray& Buf, int at,
                                const ProgramRows& plus);

// Where a family's "PLU/UPC Stock" differs: the PLU table it values the stock from, where the
// item's name comes from, and whether the record carries a minimum stock.
struct PluStockLayout
{
    const char* pluClass;
    // The name field of the record (as wide as field 4 of the header); otherwise the PLU table's
    // "Price Name 1", "Undefined" for an item it lacks.
    bool nameInRecord;
    // "Min Stock": 8 signed digits after the stock.
    bool minStock;
};

// The PLU stock record: the item code, the name field (as wide as field 4 of the header, empty
// when the header gives it no width), the stock (8 signed digits, in thousandths on a register
// that counts fractions), then the minimum stock where the layout has one. "Number" and "Type"
// are the item's; a code of no known kind is kept whole, with no Type. "Price" is the stock's
// value at the item's "Price 1" (negative for an item whose "Sign" is set), left empty for an
// item the PLU table lacks. The PLU table and the quantity scale are read at each poll's first
// record.
class PluStockDecoder
{
public:
    using Spec = PluStockLayout;
    // Its quantities follow "Fractional Quantity" (the report says so to the link).
    static constexpr bool kScalesQuantities = true;

    explicit PluStockDecoder(const PluStockLayout& layout);
    ~PluStockDecoder();

    // Fills the pending row of Table from the record at Pos of Buf, number `recNum` of the poll
    // (the caller checked it lies in Buf).
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

    // "Poll Id", "Number", "Name", "Type", "Stock", "Price" and, where the layout has it, "Min
    // Stock"; unique by poll, number, name and type.
    static db::TableDef TableDef(const PluStockLayout& layout);

private:
    PluStockLayout m_layout;
    ProgramRows m_plus;
    std::optional<bool> m_fractional;
};

// A family's "PLU/UPC Stock" report class layer (see DecodedReport).
template <class Base> using PluStockReport = DecodedReport<Base, PluStockDecoder>;

} // namespace sharp
