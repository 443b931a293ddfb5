#pragma once

#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QtGlobal>

class tEcrRptSharp;
namespace db {
class Table;
}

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

// A PLU sales record's "Amount" (signed, hundredths, 10 digits at `at`) and "Quantity" (signed,
// 8 digits after it, thousandths on a register that counts fractions).
void StorePluSales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int at, bool fractional);

} // namespace sharp
