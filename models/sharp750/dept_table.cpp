/*
 * Describes the register's department record and converts it to table rows and back. The layout
 * places the fixed columns by character offset and bit, while the descriptor goes through
 * EncodeSpecial and DecodeSpecial because its width can vary. BufToRec lets the base class decode
 * a record first and then dates the row. The append and changes-only programs build on the same
 * table and forms, with specs of their own and, for changes only, a rule saying which earlier
 * transfers count.
 */
#include "models/sharp750/dept_table.h"

#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp750DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp750DeptCO)

namespace {

const QString kDescriptor = QStringLiteral("Descriptor");

} // namespace

tEcrPrgSharp750Dept::tEcrPrgSharp750Dept()
{
    SetIntOpt(9, 176);
    // The length is counted in record characters, two for each character of the descriptor: 32
    // here means 16 letters, and GetPrgRecSize() then gives 32 + 32 = 64.
    SetFieldLen(kDescriptorField, 32);
}

const ProgramSpec& tEcrPrgSharp750Dept::Spec() const
{
    // The form names are looked up as text, so they must match those registered in
    // registerSharp750DeptForms(). The spec is static because a reference to it is returned.
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Department", .rje = "4100", .caps = 15,
                                       .form = "TFrmEcrPrgSharp750DeptGrd", .detail = "TfrmEcrPrgSharp750Dept",
                                       .listing = "TfrmEcrPrgSharp750DeptQr"};
    return kSpec;
}

// "SIF" is the PC's alone. The dates are stamped by the receive and the forms, never sent.
const sharp::RecordLayout& tEcrPrgSharp750Dept::Layout() const
{
    // Several columns share an offset and are told apart by their bits. At offset 2, "Amt Entry
    // Type" has bits 0 and 1, "Dept Type" bits 2 and 3, and "Item VP" bit 7; a new column must not
    // overlap them. The price starts at 26 and takes 6 characters, so the fixed part ends at 32,
    // which is kFixedChars and the place where the descriptor begins.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Num", FieldKind::LongInt, 0, 2),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, 16),
        bcd("Price", FieldKind::Money, 26, 6, 2),
        bit("Sign", 10, 7),
        pcColumn("SIF", FieldKind::Short),
        listIndex("Tare Table Num", 4, 0, 4),
        listIndex("Scale Entry", 4, 4, 2),
        listIndex("Dept Type", 2, 2, 2),
        bit("Item VP", 2, 7),
        listIndex("Amt Entry Type", 2, 0, 2),
        bit("Enabled Item1", 6, 0),
        bit("Enabled Item2", 6, 1),
        bit("Enabled Item3", 6, 2),
        bit("Enabled Item4", 6, 3),
        bit("Enabled Item5", 6, 4),
        bit("Enabled Item6", 6, 5),
        bit("Enabled Item7", 6, 6),
        bit("Enabled Item8", 6, 7),
        bit("Enabled Item9", 8, 0),
        bit("Enabled Item Percent", 8, 1),
        bit("Modified Output", 22, 1),
        bit("CHIT Receipt", 22, 0),
        listIndex("Output KP Num 1", 20, 4, 4),
        listIndex("Output KP Num 2", 20, 0, 4),
        hex("CVM CTRL CHAR", FieldKind::LongInt, 24, 2),
        bcd("HALO", FieldKind::LongInt, 12, 2),
        bcd("LALO", FieldKind::LongInt, 14, 2),
        bcd("Server Grp Num", FieldKind::LongInt, 16, 2),
        bcd("Group", FieldKind::LongInt, 18, 2),
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp750Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

qint32 tEcrPrgSharp750Dept::GetPrgRecSize() const
{
    // Worked out on each call, so it follows the current width of the descriptor: a width of 24
    // would give 56.
    return kFixedChars + FieldLen(kDescriptorField);
}

// The descriptor's width comes from the allocation row: without it the register would read
// records of another size than the ones sent.
bool tEcrPrgSharp750Dept::RecordSizeFollowsAllocation() const
{
    return true;
}

void tEcrPrgSharp750Dept::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    // The field argument can be ignored because the descriptor is the only special field in the
    // layout. A second one would have to be told apart by name, here and in DecodeSpecial.
    TextToBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField), Table.value(kDescriptor).toString());
}

void tEcrPrgSharp750Dept::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    // Offset and width must stay the same as in EncodeSpecial, or descriptors would not survive a
    // send and a receive.
    Table.setValue(kDescriptor, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField)));
}

void tEcrPrgSharp750Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base has to run first: the layout marks the three dates as blanked by a receive, so
    // stamps set earlier could be lost.
    tEcrPrgSharp750::BufToRec(Table, Buf, Pos, RecIndex);
    // Taken once, so that both columns get exactly the same time. The deletion date is emptied, as
    // a received department exists on the register.
    const QDateTime stamp = sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750DeptAppend::Spec() const
{
    // Same file code and forms as "Department", but with its own rje and caps values.
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Dept Append", .rje = "5100", .caps = 1,
                                       .form = "TFrmEcrPrgSharp750DeptGrd", .detail = "TfrmEcrPrgSharp750Dept",
                                       .listing = "TfrmEcrPrgSharp750DeptQr"};
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp750DeptCO::Spec() const
{
    // Differs from the append spec only in its name and caps.
    static constexpr ProgramSpec kSpec{.code = 1, .name = "Dept. Changes Only", .rje = "5100", .caps = 9,
                                       .form = "TFrmEcrPrgSharp750DeptGrd", .detail = "TfrmEcrPrgSharp750Dept",
                                       .listing = "TfrmEcrPrgSharp750DeptQr"};
    return kSpec;
}

sharp::TransferRule tEcrPrgSharp750DeptCO::Transfers() const
{
    // The first list holds the programs whose sends count as the last transfer, the second those
    // whose receives count. kTableName serves as a class name here, since the "Department" program
    // and its table are called the same.
    return {{kTableName, kChangesOnlyClass, kAppendClass}, {kTableName}};
}
