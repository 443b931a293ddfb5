/*
 * Translates the 520's department and department group records between the register's character
 * format and the database tables. Layout() places the fields, and the ones marked special, the
 * descriptor and the group number, go through EncodeSpecial and DecodeSpecial. A receive enters at
 * BufToRec, which adds what the record itself does not carry: date stamps for a department, the
 * place number for a group. The append and changes-only programs inherit the department's table
 * and layout and differ in their specs and in what a send takes.
 */
#include "models/sharp520/dept_tables.h"

#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp520Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp520DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp520DeptCO)
KV_DEFINE_OBJECT(tEcrPrgSharp520DeptGroup)

namespace dept520 {
namespace {

const QString kDescriptor = QStringLiteral("Descriptor");
const QString kDeptGroup = QStringLiteral("Dept Group");
constexpr int kDescriptorSize = 16;
// Counted in buffer characters, two for each of the 16 characters of text.
constexpr int kDefaultDescriptorChars = 32;
constexpr qint32 kRequestPattern = 176;

} // namespace
} // namespace dept520

// Gives the object a usable width before any register header is read, so a fresh one has records
// of 24 + 32 = 56 characters.
tEcrPrgSharp520Dept::tEcrPrgSharp520Dept()
{
    SetIntOpt(9, dept520::kRequestPattern);
    SetFieldLen(kDescriptorField, dept520::kDefaultDescriptorChars);
}

const ProgramSpec& tEcrPrgSharp520Dept::Spec() const
{
    // No record size is given here because it varies with the descriptor; GetPrgRecSize works it
    // out.
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Department", .caps = 15,
                                       .form = "TFrmEcrPrgSharp520DeptGrd", .detail = "TfrmEcrPrgSharp520Dept",
                                       .listing = "TFrmEcrPrgSharp600DeptQr"};
    return kSpec;
}

// The dates are stamped by the receive and the forms, never sent.
const sharp::RecordLayout& tEcrPrgSharp520Dept::Layout() const
{
    // Several fields share a character position and differ only in their bits. At position 6 the
    // entry type has bits 0 and 1, the department type 2 and 3, SIF 4 and 5, and Item VP bit 6:
    // values 1, 3, 2 and true add up to 1 + 12 + 32 + 64 = 109, hex 6D. A new field must not
    // overlap these. The price, six digits with two decimals, ends at 24, where the descriptor
    // starts.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Num", FieldKind::Short, 0, 2),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, dept520::kDescriptorSize),
        bcd("Price", FieldKind::Money, 18, 6, 2),
        bit("Sign", 10, 7),
        bit("Item VP", 6, 6),
        listIndex("SIF", 6, 4, 2),
        listIndex("Dept Type", 6, 2, 2),
        listIndex("Amt Entry Type", 6, 0, 2),
        listIndex("Tare Table Num", 8, 2, 4),
        listIndex("Scale Entry", 8, 0, 2),
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        bit("FS", 10, 4),
        bcd("HALO", FieldKind::Short, 4, 2),
        bcd("Commission", FieldKind::Short, 12, 2),
        bcd("Group", FieldKind::LongInt, 2, 2),
        bit("KP1", 16, 0),
        bit("KP2", 16, 1),
        bit("Chit", 16, 2),
        bcd("Age Limit", FieldKind::LongInt, 14, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Num", true}, {"GroupNum", "Group", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// Returns a constant and not a name taken from the class, so that the derived programs work on the
// same rows.
QString tEcrPrgSharp520Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

// Worked out at each call, so a width set later by SetFieldLen counts at once: a width of 24 gives
// records of 48 characters.
qint32 tEcrPrgSharp520Dept::GetPrgRecSize() const
{
    return kFixedChars + FieldLen(kDescriptorField);
}

// The descriptor's width comes from the allocation row: without it the register would read
// records of another size than the ones sent.
bool tEcrPrgSharp520Dept::RecordSizeFollowsAllocation() const
{
    return true;
}

// The descriptor is the layout's only special field, so the field argument is ignored; a second
// one would need a branch here and in DecodeSpecial. Pos is the start of the record, and the text
// goes right after the fixed characters.
void tEcrPrgSharp520Dept::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    TextToBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField), Table.value(dept520::kDescriptor).toString());
}

// Must use the same offset and width as EncodeSpecial, or a received descriptor would not go back
// as it came.
void tEcrPrgSharp520Dept::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    Table.setValue(dept520::kDescriptor, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField)));
}

// The inherited decoding runs first because the date columns are marked as blanked by a receive;
// stamps set before it could be lost.
void tEcrPrgSharp520Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    tEcrPrgSharp520::BufToRec(Table, Buf, Pos, RecIndex);
    // A record received at 10:15 is stamped 10:14, so an edit made at 10:15 already counts as a
    // later change.
    const QDateTime stamp = sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    // The empty value clears the deletion date, so a department the register sends again is no
    // longer marked as deleted.
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520DeptAppend::Spec() const
{
    // A spec is a complete value and inherits nothing, so the form, detail and listing of
    // "Department" are repeated here.
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Dept Append", .caps = 1,
                                       .form = "TFrmEcrPrgSharp520DeptGrd", .detail = "TfrmEcrPrgSharp520Dept",
                                       .listing = "TFrmEcrPrgSharp600DeptQr"};
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp520DeptCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Dept. Changes Only", .caps = 9,
                                       .form = "TFrmEcrPrgSharp520DeptGrd", .detail = "TfrmEcrPrgSharp520Dept",
                                       .listing = "TFrmEcrPrgSharp600DeptQr"};
    return kSpec;
}

// The first list names the programs whose sends count, the second those whose receives count.
// After a full send on Monday and an append on Tuesday, the next run takes the edits made since
// Tuesday.
sharp::TransferRule tEcrPrgSharp520DeptCO::Transfers() const
{
    return {{kTableName, kChangesOnlyClass, kAppendClass}, {kTableName}};
}

// --- Department groups -------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp520DeptGroup::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 228, .name = "Department Group", .recordSize = 16, .form = kGridForm};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp520DeptGroup::Layout() const
{
    // The text of 8 characters takes 16 positions from 0 and so fills the whole record; the group
    // number has no position of its own.
    static constexpr sharp::RecordField kFields[] = {
        special("Dept Group", FieldKind::LongInt, 0, 0),
        text("Group Text", 8, 0, 16),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Group", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

// With groups 1, 2 and 4 the third record would be taken by the register as group 3, which is why
// gaps are not allowed in a send.
std::optional<tEcrPrgSharp750::PlaceNumbering> tEcrPrgSharp520DeptGroup::PlaceNumbered() const
{
    return PlaceNumbering{dept520::kDeptGroup};
}

// The number must be set before the inherited decoding, which leads to DecodeSpecial, where it is
// stored. m_records carries the count from block to block: after ten groups in the first block,
// the first record of the second is group 11.
void tEcrPrgSharp520DeptGroup::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    m_group = m_records.next(*this, RecIndex);
    tEcrPrgSharp520::BufToRec(Table, Buf, Pos, RecIndex);
}

// Stays empty because the text already fills the record; writing a number would overwrite part of
// it.
void tEcrPrgSharp520DeptGroup::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/,
                                             int /*Pos*/, db::Table& /*Table*/)
{
}

// Takes the number from m_group and not from the buffer, so it depends on BufToRec having just set
// it for this record.
void tEcrPrgSharp520DeptGroup::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/,
                                             int /*Pos*/, db::Table& Table)
{
    Table.setValue(dept520::kDeptGroup, m_group);
}
