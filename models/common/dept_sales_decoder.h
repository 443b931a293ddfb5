#pragma once

#include "models/common/decoded_report.h"

#include "platform/db/table_def.h"

#include <QByteArray>

#include <optional>

class tEcrRptSharp;

namespace sharp {

// How a family stores a department's sales: the field and width of its descriptor.
struct DeptSalesLayout
{
    const char* descriptorField; // "Description" on the 3300, "Descriptor" on the 450
    int descriptorChars;
    // Characters of the descriptor in the record; 0: as wide as field 4 of the report's header
    // (the 410's records hold 16 letters whatever the header says).
    int descriptorWidth = 0;
    const char* numberField = "Department"; // "Dept Num" on the 550
};

// The department record of the Sharp registers: the department number (2 digits), its
// descriptor (as wide as field 4 of the report's header unless the layout fixes it), the amount
// in cents (10 signed digits) and the quantity (8 signed digits), in thousandths on a register
// that counts fractions. The
// register's setting is read at the first record of each poll, so a change between polls counts.
class DeptSalesDecoder
{
public:
    using Spec = DeptSalesLayout;
    // Its quantities follow "Fractional Quantity" (the report says so to the link).
    static constexpr bool kScalesQuantities = true;

    explicit DeptSalesDecoder(const DeptSalesLayout& layout) : m_layout(layout) {}

    // Fills the pending row of Table from the record at Pos of Buf, number `recNum` of the poll
    // (the caller checked it lies in Buf).
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

    // The report table a family's departments are stored in: "Poll Id", the number, the
    // descriptor, "Amount" and "Quantity", keyed by the poll and the number.
    static db::TableDef TableDef(const DeptSalesLayout& layout);

private:
    DeptSalesLayout m_layout;
    std::optional<bool> m_fractional;
};

// A family's "Department" report class layer (see DecodedReport); its record size is
// FieldLen(4) + 20.
template <class Base> using DeptSalesReport = DecodedReport<Base, DeptSalesDecoder>;

} // namespace sharp
