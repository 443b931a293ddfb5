#pragma once

#include "models/common/program_lookup.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>

class tEcrRptSharp;
namespace db {
class Table;
}

namespace sharp {

// The hourly record of the 450 and the 410 (18 characters): the half-hour period (2 digits),
// its amount in cents (10 signed digits) and quantity (6 signed digits). The period is named on
// the 12-hour clock when the machine's preset options say so (a field other than 0), else on
// the 24-hour clock; the preset is read at the first record of each poll, so a poll reads one
// clock throughout and a change counts from the next poll.
class HourlyDecoder
{
public:
    static constexpr int kRecordChars = 18;

    // `presetClass`: the preset options program, by exact class name; `clockField`: its field
    // that chooses the clock.
    HourlyDecoder(QByteArray presetClass, QString clockField);

    // Fills the pending row of Table from the record at Pos of Buf, number `recNum` of the poll
    // (the caller checked it lies in Buf): "Hour", "Descriptor" (empty and noted for a period
    // outside 1 to 48), "Amount", "Quantity". A machine without the preset is read on the
    // 24-hour clock, noted.
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

    // The report table: "Poll Id", "Hour", "Descriptor" of `textChars`, "Amount", "Quantity".
    static db::TableDef TableDef(int textChars);

private:
    HeldProgram m_preset;
    QString m_clockField;
    bool m_twelveHour = false;
};

} // namespace sharp
