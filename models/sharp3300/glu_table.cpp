/*
 * Describes the 3300's GLU table to the shared record code and converts its one special column.
 * The plain number columns need the layout alone; "GLU Time" goes through DecodeSpecial when a
 * record is read and through EncodeSpecial when it is written.
 */
#include "models/sharp3300/glu_table.h"

#include "platform/db/table.h"

#include <QTime>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300GLUCode)

const ProgramSpec& tEcrPrgSharp3300GLUCode::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 233, .name = "GLU Table", .recordSize = 40,
                                       .form = "TFrmEcrPrgSharp3300Glu", .listing = "TfrmEcrPrgSharp3300GluCodeQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300GLUCode::Layout() const
{
    // Listed in column order, not record order: "Drive Thru Code" comes before the drive-thru
    // range but lies behind it, at 36 to 39, the end of the 40-character record.
    static constexpr sharp::RecordField kFields[] = {
        bcd("GLU Start Code", FieldKind::LongInt, 0, 8),
        bcd("GLU End Code", FieldKind::LongInt, 8, 8),
        special("GLU Time", FieldKind::Time, 16, 4),
        bcd("Drive Thru Code", FieldKind::LongInt, 36, 4),
        bcd("Drive Thru Start Code", FieldKind::LongInt, 20, 8),
        bcd("Drive Thru End Code", FieldKind::LongInt, 28, 8),
    };
    static const sharp::RecordLayout kLayout(kFields);
    return kLayout;
}

// A time goes back as its hours and minutes. Digits that make no time go back from the record
// the row keeps, as they came; a row made here without a time sends zeros.
void tEcrPrgSharp3300GLUCode::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const QTime time = Table.value(field.name).toTime();
    // 14:30 is written as 14 * 100 + 30 = 1430. Without a valid time nothing is written, and the
    // buffer keeps the digits it already holds.
    if (time.isValid())
        BcdNumToBuf(Buf, Pos + field.spec.offset, field.spec.width, false, time.hour() * 100 + time.minute());
}

void tEcrPrgSharp3300GLUCode::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const QByteArray digits = Buf.mid(Pos + field.spec.offset, field.spec.width);
    bool ok = false;
    const int value = digits.toInt(&ok);
    const QTime time(value / 100, value % 100);
    // "1430" splits into 14 and 30 and gives 14:30; "2575" makes no time and leaves the column
    // null. The ok test is needed as well, because unreadable digits convert to 0, which would
    // pass for midnight.
    Table.setValue(field.name, ok && time.isValid() ? QVariant(time) : QVariant());
}
