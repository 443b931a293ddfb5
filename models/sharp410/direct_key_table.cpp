/*
 * Holds what the direct keys enter, for two ROMs with slots of different width. A key's type has
 * no characters of its own: type and codes are coded in the same three slots by the typed key
 * functions, steered by the Rules() of the table's class. The RCC1A table sends fixed records,
 * while the RCC2A one adds the row file base, which treats the keys as one run of characters. The
 * form asks its program for the fields and the highest code, so one form serves both.
 */
#include "models/sharp410/direct_key_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/listing_columns.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp420DirectKey)
KV_DEFINE_OBJECT(tEcrPrgSharp410DirectKey2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420DirectKey2A)

namespace directkey410 {
namespace {

constexpr int kSlotChars1A = 6;
constexpr int kSlotChars2A = 14;
constexpr IndexSpec kDirectKey410Indexes[] = {{"", "Number", true}};

// A key the table lacks goes out inhibited: three empty slots.
const RowFile kDirectKey410File2A{.rowChars = tEcrPrgSharp410DirectKey2A::kKeyChars,
                         .blockChars = 990,
                         .numberField = "Number",
                         .rows = "direct keys",
                         .missingUnit = "FF000000000000"};

constexpr ProgramSpec directKey410Spec(qint32 recordSize, qint32 perBlock)
{
    return {.code = 213,
            .name = "Direct Key",
            .recordSize = recordSize,
            .perBlock = perBlock,
            .form = kGridForm,
            .detail = "TfrmEcrPrgSharp410DirectKey",
            .listing = "TFrmEcrPrgSharp410DirectKeyQr"};
}

constexpr Column kDirectKey410Columns[] = {{"Number", "Number", 50}, {"Type", "Type", 40},   {"Code 1", "Code1", 100},
                               {"Code 2", "Code2", 100}, {"Code 3", "Code3", 100}};
constexpr Listing kDirectKey410Listing{"TFrmEcrPrgSharp410DirectKeyQr", "Direct Key", kDirectKey410Columns};

// Appends a 9 at each turn: 2 digits give 9, then 99; 6 give 999999; none gives 0. A qint64 holds
// up to 18 nines, so the 14 used here fit.
constexpr qint64 highestOfDigits(int digits)
{
    qint64 highest = 0;
    for (int i = 0; i < digits; ++i)
        highest = highest * 10 + 9;
    return highest;
}

// The program the form edits; the RCC1A one for a form without a program.
const tEcrPrgSharp410DirectKey& directKey410Of(tEcrPrg* Prg)
{
    // Fails for a null program as for one of another class. An RCC2A table passes, as it derives
    // from the RCC1A one, and then answers with its own limits.
    if (const auto* table = dynamic_cast<const tEcrPrgSharp410DirectKey*>(Prg))
        return *table;
    // Static, because the caller gets a reference that must outlive this call.
    static const tEcrPrgSharp410DirectKey rcc1A;
    return rcc1A;
}

} // namespace
} // namespace directkey410

using namespace directkey410;

// --- RCC1A -----------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec = directKey410Spec(kSlots * kSlotChars1A, 0);
    return kSpec;
}

// The type and the codes share the slots: they are coded together.
const sharp::RecordLayout& tEcrPrgSharp410DirectKey::Layout() const
{
    // The codes repeat at a step of one slot: "Code1" at 0, "Code2" at 6, "Code3" at 12, which
    // makes 18 characters a key. "Type" is given no width, since it is coded within those slots.
    static constexpr sharp::RecordField kFields[] = {
        rowNumber("Number", FieldKind::Short, 1),
        special("Type", FieldKind::Short, 0, 0),
        special("Code#", FieldKind::LongInt, 0, kSlotChars1A)
            .within(0, highestOfDigits(kSlotChars1A))
            .times(kSlots, kSlotChars1A),
    };
    static const sharp::RecordLayout kLayout(kFields, kDirectKey410Indexes);
    return kLayout;
}

const typedkey::Rules& tEcrPrgSharp410DirectKey::Rules() const
{
    // A department takes two of the slot's six digits, so 99 is the highest.
    static constexpr typedkey::Rules kRules{
        .slotChars = kSlotChars1A, .departmentDigits = 2, .unknownTypeRefused = true};
    return kRules;
}

qint64 tEcrPrgSharp410DirectKey::HighestCode() const
{
    // Rules() is virtual, so an RCC2A table answers 99999999999999 here and an RCC1A one 999999.
    return highestOfDigits(Rules().slotChars);
}

void tEcrPrgSharp410DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    typedkey::PutField(*this, Rules(), field.name, Buf, Pos, Table);
}

void tEcrPrgSharp410DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                             db::Table& Table)
{
    typedkey::TakeField(*this, Rules(), field.name, Buf, Pos, Table);
}

// --- RCC2A -----------------------------------------------------------------------------------------

tEcrPrgSharp410DirectKey2A::tEcrPrgSharp410DirectKey2A() : RowFileTable(kDirectKey410File2A) {}

// A key is the stream's unit: the record the fields are coded in.
const ProgramSpec& tEcrPrgSharp410DirectKey2A::Spec() const
{
    // A key is 3 x 14 = 42 characters. A block of 990 holds 23 keys, 966 characters, and the first
    // 24 characters of the next, so a block need not end where a key does.
    static constexpr ProgramSpec kSpec = directKey410Spec(kKeyChars, 1);
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410DirectKey2A::Layout() const
{
    // The codes start at 0, 14 and 28. Fourteen nines are beyond a 32-bit integer, and the codes
    // are of kind Number here, not LongInt as in the RCC1A list.
    static constexpr sharp::RecordField kFields[] = {
        pcColumn("Number", FieldKind::Short),
        special("Type", FieldKind::Short, 0, 0),
        special("Code#", FieldKind::Number, 0, kSlotChars2A)
            .within(0, highestOfDigits(kSlotChars2A))
            .times(kSlots, kSlotChars2A),
    };
    static const sharp::RecordLayout kLayout(kFields, kDirectKey410Indexes);
    return kLayout;
}

const typedkey::Rules& tEcrPrgSharp410DirectKey2A::Rules() const
{
    // Two digits less than the slot: 14 - 2 = 12 for a department.
    static constexpr typedkey::Rules kRules{
        .slotChars = kSlotChars2A, .departmentDigits = kSlotChars2A - 2, .unknownTypeRefused = true};
    return kRules;
}

// --- Form and listing ------------------------------------------------------------------------------

TfrmEcrPrgSharp410DirectKey::TfrmEcrPrgSharp410DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TypedDirectKeyForm(AOwner, Prg, Table, Source, directKey410Of(Prg).RecordFields(),
                         tEcrPrgSharp410DirectKey::kSlots, directKey410Of(Prg).HighestCode())
{
}

void registerSharp410DirectKeys()
{
    registerEcrPrgClass<tEcrPrgSharp410DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp420DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp410DirectKey2A>();
    registerEcrPrgClass<tEcrPrgSharp420DirectKey2A>();
    // This name and the listing's are the ones the spec gives as detail and listing; a change to
    // either must be made in both places.
    registerMaintenanceForm<TfrmEcrPrgSharp410DirectKey>(QStringLiteral("TfrmEcrPrgSharp410DirectKey"));
    registerGridListing(QString::fromLatin1(kDirectKey410Listing.className), factoryOf(kDirectKey410Listing));
}
