/*
 * Converts between the register's single transaction record and a table with one row a key. A run
 * table gives a key number its pattern and width, and the pattern's layout then codes only that
 * key's characters. RowText builds one key's part and StoreRow spreads one over the columns of its
 * row; both begin with RunOf on the row's "Key Number". The constructor hands the base class the
 * width function, because parts differ in length, and BufFromTbl checks the number of rows before
 * it lets the base class fill the first block.
 */
#include "models/sharp550/transaction_presets.h"

#include "core/model/tecr_fnct.h"
#include "models/common/numbered_rows.h"
#include "platform/db/table.h"

#include <array>

using db::FieldKind;
using sharp::ProgramSpec;

KV_DEFINE_OBJECT(tEcrPrgSharp550TransactnPrst)

namespace {

using KeyRun550 = tEcrPrgSharp550TransactnPrst::KeyRun;

// Columns are first key, last key, pattern, characters a key and start in the record. Each run
// starts where the one before ends: keys 1-4 take 4 * 14 = 56 characters, so key 5 starts at 56,
// and 4 * 10 more put key 9 at 96. The last run ends at 222 + 8 = 230, which is kRecordChars. A
// changed width therefore moves the position of every later run and the record size with it.
constexpr std::array<KeyRun550, 8> kTransKeyRuns550{{
    {1, 4, 1, 14, 0},
    {5, 8, 2, 10, 56},
    {9, 11, 3, 8, 96},
    {12, 16, 4, 2, 120},
    {17, 27, 5, 6, 130},
    {28, 28, 6, 10, 196},
    {29, 30, 7, 8, 206},
    {31, 31, 8, 8, 222},
}};

// These two names serve both as columns of the layout and as the names RowText and StoreRow look
// up, so a rename happens here alone.
constexpr const char kTransKeyNumber550[] = "Key Number";
constexpr const char kTransKeyPattern550[] = "Key Pattern";

// Width of one key's part, passed to the base class in the constructor. A number outside 1 to 31
// has no run and answers 0.
int transUnitChars550(int key)
{
    const KeyRun550* run = tEcrPrgSharp550TransactnPrst::RunOf(key);
    return run != nullptr ? run->width : 0;
}

// rowChars is 0 because no single width fits: a row takes from 2 to 14 characters, and
// transUnitChars550 gives the width by key instead.
constexpr sharp::RowFile kTransPresetFile550{.rowChars = 0,
                                             .blockChars = tEcrPrgSharp550::kBlockChars,
                                             .numberField = kTransKeyNumber550,
                                             .rows = "transaction keys",
                                             .partOfUnitFails = true,
                                             .fileChars = tEcrPrgSharp550TransactnPrst::kRecordChars,
                                             .file = "the transaction presets"};

// Flag byte A of the percent and minus keys; bit 5 is not the PC's.
constexpr sharp::RecordField flagByteA550(int field, int bitNo)
{
    // Indexed by bit number, so bit 6 is "ItemSBTL". The null entry keeps bits 6 and 7 in their
    // places; the layouts below leave bit 5 out and must go on doing so. They are constexpr, so a
    // bit number beyond 7 does not compile.
    constexpr const char* kNames[] = {"Tax 1",  "Tax 2", "Tax 3",    "Tax 4",
                                      "FStamp", nullptr, "ItemSBTL", "Is Neg"};
    return sharp::bit(kNames[bitNo], field, bitNo);
}

} // namespace

tEcrPrgSharp550TransactnPrst::tEcrPrgSharp550TransactnPrst()
    : tEcrPrgSharp550RowFile(kTransPresetFile550, transUnitChars550)
{
}

const tEcrPrgSharp550TransactnPrst::KeyRun* tEcrPrgSharp550TransactnPrst::RunOf(int key)
{
    // Both ends of a run belong to it. Key 18 passes over four runs and stops at 17-27: pattern 5,
    // 6 characters. The answer points into the constant table, so callers may keep it and never
    // free it.
    for (const KeyRun& run : kTransKeyRuns550)
        if (key >= run.first && key <= run.last)
            return &run;
    // Reached for 0, negative numbers and anything above 31. RowText makes an error of it,
    // transUnitChars550 a width of 0.
    return nullptr;
}

// The fields of a pattern must fit the width its run gives: a percent key has 6 + 6 digits and a
// two-character flag byte, 14 in all, and a minus key 6 + 2 + 2 = 10. Offsets start at 0 for each
// key, so one layout serves every key of its run.
const sharp::RecordLayout& tEcrPrgSharp550TransactnPrst::PatternLayout(int pattern)
{
    using namespace sharp;
    // Every number goes to the register cut toward zero to its places.
    // Percent keys: rate and limit in cents, flag byte A.
    static constexpr RecordField kPercent[] = {bcd("Rate", FieldKind::Number, 0, 6, 2).cutToPlaces(),
                                               bcd("Halo", FieldKind::Number, 6, 6, 2).cutToPlaces(),
                                               flagByteA550(12, 0),
                                               flagByteA550(12, 1),
                                               flagByteA550(12, 2),
                                               flagByteA550(12, 3),
                                               flagByteA550(12, 4),
                                               flagByteA550(12, 6),
                                               flagByteA550(12, 7)};
    // Minus keys: a whole two-digit limit.
    static constexpr RecordField kNegative[] = {bcd("Rate", FieldKind::Number, 0, 6, 2).cutToPlaces(),
                                                bcd("Halo", FieldKind::Number, 6, 2).cutToPlaces(),
                                                flagByteA550(8, 0),
                                                flagByteA550(8, 1),
                                                flagByteA550(8, 2),
                                                flagByteA550(8, 3),
                                                flagByteA550(8, 4),
                                                flagByteA550(8, 6),
                                                flagByteA550(8, 7)};
    // Eight digits, four of them decimals, fill the key's part: 1.23456 is cut to 1.2345, not
    // rounded up.
    static constexpr RecordField kConversion[] = {bcd("Rate", FieldKind::Number, 0, 8, 4).cutToPlaces()};
    // Two whole digits, so the limit ends at 99, and 25.9 goes out as 25.
    static constexpr RecordField kTaxRaPo[] = {bcd("Halo", FieldKind::Number, 0, 2).cutToPlaces()};
    // Media keys: flag byte B, then the taxes in byte C.
    static constexpr RecordField kMedia[] = {bcd("Halo", FieldKind::Number, 0, 2).cutToPlaces(),
                                             bit("Tax 1", 4, 0),
                                             bit("Tax 2", 4, 1),
                                             bit("Tax 3", 4, 2),
                                             bit("Tax 4", 4, 3),
                                             bit("Tend Compuls", 2, 0),
                                             bit("Drawer Not Open", 2, 1),
                                             bit("VP Compuls", 2, 3),
                                             bit("Change Disable", 2, 4),
                                             bit("Footer Compuls", 2, 6),
                                             bit("Non Add Compuls", 2, 5)};
    // Ten whole digits, the full width of key 28.
    static constexpr RecordField kCashInDrawer[] = {bcd("Halo", FieldKind::Number, 0, 10).cutToPlaces()};
    static constexpr RecordField kCheckLimits[] = {bcd("Halo", FieldKind::Number, 0, 8).cutToPlaces()};
    // The descriptor takes all 8 characters of key 31's part.
    static constexpr RecordField kDescriptor[] = {text("Desc", 16, 0, 8)};
    // The order is the pattern number less one, the same numbers as in kTransKeyRuns550. The
    // layouts are built on the first call and live on, so the returned reference stays valid.
    static const std::array<RecordLayout, 8> kLayouts{RecordLayout(kPercent),     RecordLayout(kNegative),
                                                      RecordLayout(kConversion),  RecordLayout(kTaxRaPo),
                                                      RecordLayout(kMedia),       RecordLayout(kCashInDrawer),
                                                      RecordLayout(kCheckLimits), RecordLayout(kDescriptor)};
    // Must come before the index below: pattern 0 would turn into a huge unsigned value there.
    if (pattern < 1 || pattern > int(kLayouts.size()))
        throw EFieldLayout(QStringLiteral("There is no transaction key pattern %1").arg(pattern));
    return kLayouts[std::size_t(pattern - 1)];
}

const ProgramSpec& tEcrPrgSharp550TransactnPrst::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 216,
                                       .name = "Transaction Preset",
                                       .rje = "4300",
                                       .recordSize = kRecordChars,
                                       .caps = 7,
                                       .form = "TFrmEcrPrgSharp550TransPreset"};
    return kSpec;
}

// The table: every field any pattern uses; each key's part of the record is coded by its
// pattern's layout.
const sharp::RecordLayout& tEcrPrgSharp550TransactnPrst::Layout() const
{
    using namespace sharp;
    // These columns have no place in the record themselves. Patterns share them by name: "Halo" is
    // the limit of a percent key and of the cash-in-drawer key alike. A field added to a pattern
    // needs its column here too.
    static constexpr RecordField kFields[] = {
        pcColumn(kTransKeyNumber550, FieldKind::Short),
        pcColumn(kTransKeyPattern550, FieldKind::Short),
        pcColumn("Rate", FieldKind::Number),
        pcColumn("Halo", FieldKind::Number),
        pcColumn("Tax 1", FieldKind::Logical),
        pcColumn("Tax 2", FieldKind::Logical),
        pcColumn("Tax 3", FieldKind::Logical),
        pcColumn("Tax 4", FieldKind::Logical),
        pcColumn("FStamp", FieldKind::Logical),
        pcColumn("ItemSBTL", FieldKind::Logical),
        pcColumn("Is Neg", FieldKind::Logical),
        pcColumn("Tend Compuls", FieldKind::Logical),
        pcColumn("Drawer Not Open", FieldKind::Logical),
        pcColumn("VP Compuls", FieldKind::Logical),
        pcColumn("Change Disable", FieldKind::Logical),
        pcColumn("Non Add Compuls", FieldKind::Logical),
        pcColumn("Footer Compuls", FieldKind::Logical),
        pcColumn("Desc", FieldKind::Alpha, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", kTransKeyNumber550, true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp550TransactnPrst::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen,
                                              db::Table& Table)
{
    // Tested once, before anything is sent; later blocks go straight on. An empty table is left to
    // the base class.
    if (isFirstBlockOfSend() && !Table.isEmpty() && Table.recordCount() != kKeys) {
        // A key missing among them is named first.
        sharp::CheckRowsNumbered(Table, QString::fromLatin1(kTransPresetFile550.numberField),
                                 QString::fromLatin1(kTransPresetFile550.rows));
        // Reached when the numbering has no gap but the count is still wrong, as with keys 1 to 30
        // only.
        throw EFieldLayout(
            QStringLiteral("The transaction presets hold %1 keys, not the register's %2; receive "
                           "them from the register first")
                .arg(Table.recordCount())
                .arg(kKeys));
    }
    tEcrPrgSharp550RowFile::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

QByteArray tEcrPrgSharp550TransactnPrst::RowText(db::Table& Table)
{
    // An empty or non-numeric key number reads as 0, which has no run and is refused below.
    const int key = Table.value(QString::fromLatin1(kTransKeyNumber550)).toInt();
    const KeyRun* run = RunOf(key);
    if (run == nullptr)
        throw EFieldLayout(QStringLiteral("The transaction presets hold keys 1 to %1 only: %2 %3")
                               .arg(kKeys)
                               .arg(QString::fromLatin1(kTransKeyNumber550))
                               .arg(key));
    // The bits and characters no field names go as 0.
    QByteArray unit(run->width, '0');
    // Fields write over the zeros at offset 0 of the unit. For a media key, bits 2 and 7 of byte B
    // and the upper four of byte C have no field and stay 0.
    for (const sharp::RecordLayout::Field& field : PatternLayout(run->pattern).fields())
        encodeField(field, unit, 0, Table);
    return unit;
}

// The row must already hold its key number, 1 to 31, since that number decides how the text is
// read.
void tEcrPrgSharp550TransactnPrst::StoreRow(db::Table& Table, const QByteArray& text)
{
    const KeyRun* run = RunOf(Table.value(QString::fromLatin1(kTransKeyNumber550)).toInt());
    // The pattern follows from the key number and is not part of the register's text.
    Table.setValue(QString::fromLatin1(kTransKeyPattern550), run->pattern);
    // Only the columns of this key's pattern are set; the others are left as they are.
    for (const sharp::RecordLayout::Field& field : PatternLayout(run->pattern).fields())
        decodeField(field, text, 0, 0, Table);
}
