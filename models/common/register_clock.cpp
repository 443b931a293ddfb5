/*
 * Describes the register's clock record and chooses whether a send carries the row's time or the
 * PC's. One function splits a moment into the layout's fields by name, and both the send and the
 * creation of the first row draw on it. The "Computer" column steers the choice at send time.
 */
#include "models/common/register_clock.h"

#include "models/common/record_layout.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace sharp {

const RecordLayout& RegisterClockLayout()
{
    using db::FieldKind;
    // The digits lie back to back: year 24, month 3, day 5, weekday 2, 14:07 fills the record as
    // 240305021407.
    static constexpr RecordField kFields[] = {
        bcd("Year", FieldKind::LongInt, 0, 2),
        bcd("Month", FieldKind::LongInt, 2, 2).within(1, 12),
        bcd("Day", FieldKind::LongInt, 4, 2).within(1, 31),
        bcd("Day of Week", FieldKind::LongInt, 6, 2).within(0, 6),
        bcd("Hour", FieldKind::LongInt, 8, 2).within(0, 23),
        bcd("Minute", FieldKind::LongInt, 10, 2).within(0, 59),
        pcColumn("Computer", FieldKind::LongInt).blankedByReceive(),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Year", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

qint64 RegisterClockPart(const QString& field, const QDateTime& now)
{
    if (field == QLatin1String("Year"))
        return now.date().year() % 100;
    if (field == QLatin1String("Month"))
        return now.date().month();
    if (field == QLatin1String("Day"))
        return now.date().day();
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the other days
    // alone.
    if (field == QLatin1String("Day of Week"))
        return now.date().dayOfWeek() % 7;
    if (field == QLatin1String("Hour"))
        return now.time().hour();
    return now.time().minute();
}

QVariant RegisterClockSendValue(const QString& field, const QVariant& rowValue, db::Table& Table)
{
    // A blank "Computer" converts to 0, so it selects the PC's clock just as a stored 0 does.
    if (Table.value(QStringLiteral("Computer")).toLongLong() == 1) {
        // A blank year is passed on as blank; the conversion would otherwise make it year 0.
        if (field == QLatin1String("Year") && !rowValue.isNull())
            return rowValue.toLongLong() % 100;
        return rowValue;
    }
    return RegisterClockPart(field, base::clock().now());
}

void InitRegisterClockTable(db::Table& Table, int (*yearOf)(int year))
{
    // Read once, so that all parts of the row belong to the same moment.
    const QDateTime now = base::clock().now();
    Table.append();
    // The codec test keeps "Computer" out, which RegisterClockPart would answer with the minute.
    for (const RecordLayout::Field& field : RegisterClockLayout().fields())
        if (field.spec.codec == Codec::Bcd)
            Table.setValue(field.name, RegisterClockPart(field.name, now));
    // Must follow the loop, which has just stored the year's last two digits here.
    Table.setValue(QStringLiteral("Year"), yearOf(now.date().year()));
    Table.setValue(QStringLiteral("Computer"), 0);
    Table.post();
}

} // namespace sharp
