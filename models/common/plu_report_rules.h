#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

class tEcrRpt;

// What the PLU/UPC and dynamic UPC reports of the 600's generation (600, 700, 520, 530) share:
// the request that asks for the PLU file's layout, and the counting of price levels along a poll.
namespace sharp {

// The layout of the register's PLU file (file 17 of the machine's file allocations) that a PLU
// report's request asks for: a PLU field ("Field 03") wider than 3 bytes asks for the long layout
// (several prices an item); a names field ("Field 04") wider than 16 bytes holds a name a price
// level. The flags go with the work file (Notes), so a read imported later is decoded as it was
// asked for.
struct PluFileLayout
{
    bool longLayout = false;
    bool namePerLevel = false;
    bool allocated = false; // the allocations held a row for file 17
    QByteArray code3;       // the parameter string the request went with

    // Reads file 17's row from the machine's allocations (program `allocClass`, by a cursor of
    // its own: its table and a grid showing it stay where they stood) and chooses the parameter
    // string by it and the area: "010001000180" for the short layout, "010001000100" for the long
    // one; on area 2 (`area2`) "008000800080" and "018001800180". Without the row (or the
    // program) both flags are off: the plain request, never the widths of whatever row the table
    // stands on.
    static PluFileLayout Read(const tEcrRpt& report, const char* allocClass, bool area2);

    // "Long Layout", "Name Per Level", "PLU File Allocated" (1 or 0) and "Code3".
    QStringList Notes() const;
    // Takes back what Notes wrote; a line missing leaves its value.
    void UseNotes(const QStringList& lines);
};

// The price levels of a PLU sales poll. The register sends the items of each price level in
// rising code order, level after level, so a code below the previous one opens the next level.
class PriceLevelCount
{
public:
    // At the poll's first record: level 1, after a code of `startCode`.
    void Restart(qint64 startCode);
    // The level of a record of `code`: one higher when the code is below the previous one, or
    // equal to it when `repeatOpens`. The code becomes the previous one unless `keepPrevious`
    // (a dynamic UPC poll compares every code with the start).
    qint32 Next(qint64 code, bool repeatOpens, bool keepPrevious = false);

private:
    qint64 m_previous = -1;
    qint32 m_level = 1;
};

// The value of a stock of `stock` units (in 10^-`stockPlaces`) at `price`: the price in exact
// cents times the stock, negative when `negative` (an item whose "Sign" is set).
double StockValue(double price, bool negative, qint64 stock, int stockPlaces);

} // namespace sharp
