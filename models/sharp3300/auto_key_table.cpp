#include "models/sharp3300/auto_key_table.h"

#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300AutoKey)

namespace {

constexpr qint64 kAutoKeyEmptyStep = 0xFFFF;
constexpr int kAutoKeyStepChars = 4;

} // namespace

const ProgramSpec& tEcrPrgSharp3300AutoKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 181, .name = "Auto Key", .recordSize = 154, .form = kGridForm,
                                       .listing = "TfrmEcrPrgSharp3300AutoKeyQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300AutoKey::Layout() const
{
    static constexpr sharp::RecordField kFields[] = {
        bcd("Auto Num", FieldKind::LongInt, 0, 4),
        special("SKSN ##", FieldKind::LongInt, 4, kAutoKeyStepChars).times(kSteps, kAutoKeyStepChars),
        // The record's last 25 bytes are zero.
        constantDigits(104, 18, 0),
        constantDigits(122, 18, 0),
        constantDigits(140, 14, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Auto Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp3300AutoKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const qint64 step = Table.value(field.name).toLongLong();
    BinNumToBuf(Buf, Pos + field.spec.offset, kAutoKeyStepChars, step == 0 ? kAutoKeyEmptyStep : step);
}

void tEcrPrgSharp3300AutoKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const qint64 step = BinNumFromBuf(Buf, Pos + field.spec.offset, kAutoKeyStepChars);
    Table.setValue(field.name, step == kAutoKeyEmptyStep ? 0 : step);
}
