#pragma once

#include "core/model/table_fields.h"
#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QtGlobal>

class tEcrFnct;
class tEcrRptSharp;

namespace sharp {

// The price levels of a PLU sales report. The register sends a PLU's levels one run after
// another, each run in rising PLU order, so a PLU number that does not rise starts the next
// level. Each row is named from the machine's PLU table.
class PluLevels
{
public:
    // The PLU table names levels 1 to 5.
    static constexpr qint32 kNamedLevels = 5;

    // Rows named from the PLU program of class `pluClass`.
    explicit PluLevels(QByteArray pluClass);
    ~PluLevels();
    PluLevels(const PluLevels&) = delete;
    PluLevels& operator=(const PluLevels&) = delete;

    // The table of a PLU sales report: "Poll Id", "PLU NUM", "Level", "Description", "Amount",
    // "Quantity"; unique by poll, PLU and level.
    static const db::TableDef& TableDef();
    // The same with the PLU's `department` after "Poll Id", indexed by `indexes`.
    static db::TableDef TableDefByDept(const FieldSpec& department, std::span<const IndexSpec> indexes);

    // A new poll: level 1, no PLU before.
    void Restart();
    // "Poll Id", "PLU NUM", "Level" and "Description" of PLU `plu`: the name of its level, or
    // its first name for every level when not `levelNames`, "Undefined" for a PLU the table
    // lacks. A level past the five names has no name to take: "Description" is stored empty
    // and noted.
    void Store(const tEcrRptSharp& report, db::Table& Table, qint64 plu, bool levelNames);
    // The department of the PLU the last record named; 0 when the PLU table lacks it.
    qint64 Department() const { return m_department; }

private:
    sharp::HeldProgram m_plus;
    qint64 m_lastPlu = -1;
    qint32 m_level = 1;
    qint64 m_department = 0;
};

// The parameter text a PLU sales report is asked for with: for one register (option 7 odd or 0)
// "010000000000" for the first area (option 1 is 0), "008000000000" for the second; for several
// registers "001000000000".
QByteArray PluReportCode3(const tEcrFnct& report);

// A PLU sales record's "Amount" (signed, hundredths, 10 digits at `at`) and "Quantity" (signed,
// 8 digits after it, thousandths on a register that counts fractions).
void StorePluSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at,
                   bool fractional);
double PluSalesAmount(const tEcrRptSharp& report, const QByteArray& Buf, int at);
double PluSalesQuantity(const tEcrRptSharp& report, const QByteArray& Buf, int at, bool fractional);

} // namespace sharp
