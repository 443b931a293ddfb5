/*
 * Converts departments between table rows and register records made of a fixed part followed by a
 * descriptor whose length depends on the register's allocation. The layout covers the fixed part,
 * while EncodeSpecial and DecodeSpecial handle the descriptor. A receive takes one time stamp at
 * its start, puts it on each row it stores and drops it at the end. The append and changes-only
 * programs describe themselves through the same helper and differ in name, capabilities and, for
 * changes only, block size and transfer rule.
 */
#include "models/sharp450/dept_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp450Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp450DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp450DeptCO)

namespace {

const QString kDept450Descriptor = QStringLiteral("Descriptor");
const QString kDept450Code = QStringLiteral("Dept Code");

// Gives no record size, because GetPrgRecSize works it out from the allocated descriptor width.
constexpr ProgramSpec dept450Spec(const char* name, quint8 caps)
{
    return {.code = 1, .name = name, .caps = caps, .form = "TfrmEcrPrgSharp450DeptGrd",
            .detail = "TfrmEcrPrgSharp450Dept", .listing = "TFrmEcrPrgSharp450DeptQr"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp450Dept::Spec() const
{
    static constexpr ProgramSpec kSpec = dept450Spec("Department", 15);
    return kSpec;
}

// The register's unused bits and the zero byte at 10 go out as the register last sent them; a
// new department has them clear. The dates are stamped by the receive and the forms, never sent.
const sharp::RecordLayout& tEcrPrgSharp450Dept::Layout() const
{
    // Several fields share the byte at character 6: amount entry in bits 0 and 1, HASH type in 2
    // and 3, SIF type in 4 and 5, and Item VP in bit 7. With bit 0 as the lowest, amount entry 2,
    // HASH type 1 and Item VP set give 2 + 4 + 128 = 134. The constant entries at the end cover
    // the bits left over, so a new flag must take its bit from them.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Code", FieldKind::LongInt, 0, 2),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, 16),
        bcd("Price", FieldKind::Money, 16, 6, 2).cutToPlaces(),
        bcd("Group Num", FieldKind::LongInt, 2, 2),
        bcd("HALO", FieldKind::Short, 4, 2),
        listIndex("Amount Entry Type", 6, 0, 2),
        listIndex("HASH Type", 6, 2, 2),
        listIndex("SIF Type", 6, 4, 2),
        bit("Item VP", 6, 7),
        bit("Taxable 1", 8, 0),
        bit("Taxable 2", 8, 1),
        bit("Taxable 3", 8, 2),
        bit("Taxable 4", 8, 3),
        bit("Food Stamp", 8, 4),
        bit("Sign", 8, 7),
        listIndex("Tare Table Num", 12, 0, 4),
        listIndex("Scale Entry", 12, 4, 2),
        bcd("Age Limitation", FieldKind::LongInt, 14, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(6, 6, 1, 0).inBlankRecordOnly(),
        constantBits(8, 5, 2, 0).inBlankRecordOnly(),
        constantDigits(10, 2, 0).inBlankRecordOnly(),
        constantBits(12, 6, 2, 0).inBlankRecordOnly(),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp450Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

qint32 tEcrPrgSharp450Dept::GetPrgRecSize() const
{
    // The width counted here has to agree with the one used to write and read the descriptor, or
    // each following record would start at the wrong place.
    return kFixedChars + WidthsOf(kDescriptorField, kAllocWidths);
}

bool tEcrPrgSharp450Dept::RecordSizeFollowsAllocation() const
{
    return true;
}

// The field argument is ignored because the descriptor is the only special field in the layout. A
// second one would have to be told apart here and in DecodeSpecial.
void tEcrPrgSharp450Dept::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    TextToBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField), Table.value(kDept450Descriptor).toString());
}

void tEcrPrgSharp450Dept::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    Table.setValue(kDept450Descriptor, TextFromBuf(Buf, Pos + kFixedChars, FieldLen(kDescriptorField)));
}

void tEcrPrgSharp450Dept::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // The encoding runs inside the helper, which is given the department code as the column that
    // identifies the row.
    sharp::EncodeNamingRow(Table, {kDept450Code},
                           [&] { tEcrPrgSharp450::BufFromRec(Buf, Table, Pos, RecIndex); });
}

void tEcrPrgSharp450Dept::BeforeFileToTbl(db::Table& Table)
{
    // Read once for each receive, so all its departments carry the same time however long the
    // transfer takes.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp450::BeforeFileToTbl(Table);
}

void tEcrPrgSharp450Dept::EndOfFileToTbl(db::Table& Table)
{
    // Cleared so that a later receive cannot pick up this one's time.
    m_receiveStamp.reset();
    tEcrPrgSharp450::EndOfFileToTbl(Table);
}

void tEcrPrgSharp450Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base conversion goes first because it blanks the three date columns; stamps set before
    // it would be lost.
    tEcrPrgSharp450::BufToRec(Table, Buf, Pos, RecIndex);
    // Falls back to the current time when no receive has set a stamp.
    const QDateTime stamp = m_receiveStamp.value_or(sharp::ReceivedStamp(base::clock().now()));
    Table.setValue(QStringLiteral("DtModified"), stamp);
    // Set on every received row, so a department that was already in the table also gets a new
    // added date.
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp450DeptAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = dept450Spec("Dept Append", 1);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp450DeptCO::Spec() const
{
    static constexpr ProgramSpec kSpec = dept450Spec("Dept. Changes Only", 9);
    return kSpec;
}

sharp::FramingPolicy tEcrPrgSharp450DeptCO::Framing() const
{
    // Keeps the framing shared by changes-only programs and replaces just the size of the blocks
    // sent.
    sharp::FramingPolicy policy = ChangesOnly::Framing();
    policy.sendBlockChars = kChangesBlockChars;
    return policy;
}

sharp::TransferRule tEcrPrgSharp450DeptCO::Transfers() const
{
    return {{kTableName, kChangesOnlyClass, kAppendClass}, {kTableName}};
}
