#include "models/sharp3300/auto_key_table.h"

#include "platform/db/table.h"

using namespace sharp750;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300AutoKey)

namespace {

constexpr qint64 kEmptyStep = 0xFFFF;
constexpr int kStepChars = 4;

} // namespace

const ProgramSpec& tEcrPrgSharp3300AutoKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 181, .name = "Auto Key", .recordSize = 154, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp3300AutoKeyQr"};
    return kSpec;
}

const RecordLayout& tEcrPrgSharp3300AutoKey::Layout() const
{
    static constexpr RecordField kFields[] = {
        bcd("Auto Num", FieldKind::LongInt, 0, 4),
        special("SKSN ##", FieldKind::LongInt, 4, kStepChars).times(kSteps, kStepChars),
        // The record's last 25 bytes are zero.
        constantDigits(104, 18, 0),
        constantDigits(122, 18, 0),
        constantDigits(140, 14, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp3300AutoKey::EncodeSpecial(const RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const qint64 step = Table.value(field.name).toLongLong();
    BinNumToBuf(Buf, Pos + field.spec.offset, kStepChars, step == 0 ? kEmptyStep : step);
}

void tEcrPrgSharp3300AutoKey::DecodeSpecial(const RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const qint64 step = BinNumFromBuf(Buf, Pos + field.spec.offset, kStepChars);
    Table.setValue(field.name, step == kEmptyStep ? 0 : step);
}
