/*
 * Converts the 3300's system options between their table row and the register's record. One
 * descriptor table, Settings(), feeds both the form's controls and the record layout, so an option
 * changed there changes in both. Special fields pass through EncodeSpecial and DecodeSpecial,
 * which try "Record Num TLog" first, then the shared combined codes, and leave the rest to the
 * base class.
 */
#include "models/sharp3300/srv_table.h"

#include "core/model/sharp/hex_text.h"
#include "core/model/tecr_fnct.h"
#include "models/common/srv_settings.h"
#include "platform/db/table.h"

using namespace sharp;
using namespace sharp::settings;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300Srv)

namespace {

// "Record Num TLog" in hundreds, halves to the even neighbour.
qint64 hundredsOf(qint64 records)
{
    const qint64 hundreds = records / 100;
    const qint64 rest = records % 100;
    // A remainder above 50 rounds up, and exactly 50 does so only when hundreds is odd: 250 gives
    // 2, 251 gives 3 and 350 gives 4. 9949 still gives 99, but 9950 would give 100, which two
    // digits cannot hold; kMaxRecordNumTLog rests on this rule.
    return rest > 50 || (rest == 50 && hundreds % 2 == 1) ? hundreds + 1 : hundreds;
}

} // namespace

std::span<const tEcrPrgSharp3300Srv::Setting> tEcrPrgSharp3300Srv::Settings()
{
    return Srv62Settings();
}

std::span<const sharp::FormEntry> tEcrPrgSharp3300Srv::FormEntries()
{
    static const std::vector<sharp::FormEntry> entries = formEntriesOf(Settings());
    return entries;
}

const ProgramSpec& tEcrPrgSharp3300Srv::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 193, .name = "Srv Parameters", .recordSize = 124,
                                       .form = "TFrmEcrPrgSharp3300Srv"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp3300Srv::Layout() const
{
    // Static like the layout and built before it, so the fields last as long as the layout made
    // from them.
    static const std::vector<sharp::RecordField> records = recordsOf(Settings());
    static const sharp::RecordLayout kLayout(records);
    return kLayout;
}

void tEcrPrgSharp3300Srv::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == QLatin1String("Record Num TLog")) {
        const qint64 records = Table.value(field.name).toLongLong();
        // Two digits of hundreds hold no more: a larger count is refused, never wrapped.
        if (records < 0 || records > kMaxRecordNumTLog)
            throw EValueOutOfRange(records, 0, kMaxRecordNumTLog);
        sharp::BcdNumToBuf(Buf, at, 2, false, hundredsOf(records));
    } else if (!sharp::SrvCodes::Encode(field.name, Buf, at, Table)) {
        tEcrPrgSharp3300::EncodeSpecial(field, Buf, Pos, Table);
    }
}

void tEcrPrgSharp3300Srv::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == QLatin1String("Record Num TLog")) {
        // Only whole hundreds come back: a count of 1234 is sent as 12 and read again as 1200.
        Table.setValue(field.name, sharp::BcdNumFromBuf(Buf, at, 2, false) * 100);
    } else if (!sharp::SrvCodes::Decode(field.name, Buf, at, Table)) {
        tEcrPrgSharp3300::DecodeSpecial(field, Buf, Pos, Table);
    }
}
