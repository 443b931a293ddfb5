/*
 * Defines the department record and three programs that transfer it: the full one, the append and
 * the changes only send, which inherit its layout, text coding and table name. Fixed fields are
 * coded from the layout, while the two texts behind them are placed by hand because their widths
 * can change. A receive also stamps the rows' dates. The changes only send depends on the
 * transfers of all three programs, so it looks for them before its first block.
 */
#include "models/sharp3300/dept_table.h"

#include "core/model/tecr.h"
#include "models/common/keyboard_send_chain.h"
#include "models/common/changes_only.h"
#include "core/storage/stream_registry.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp3300DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp3300DeptCO)

namespace {

const QString kDeptDescriptor = QStringLiteral("Descriptor");
const QString kDeptKeyText = QStringLiteral("Key Text");

// Shared by the three specs, which differ only in name, rje and caps. No record size is given,
// because GetPrgRecSize works it out from the text widths.
constexpr ProgramSpec deptSpec(const char* name, const char* rje, quint8 caps)
{
    return {.code = 1, .name = name, .rje = rje, .caps = caps, .form = "TFrmEcrPrgSharp3300DeptGrd",
            .detail = "TfrmEcrPrgSharp3300Dept", .listing = "TfrmEcrPrgSharp3300DeptQr"};
}

} // namespace

tEcrPrgSharp3300Dept::tEcrPrgSharp3300Dept()
{
    SetIntOpt(9, kRequestPattern);
    // Widths count buffer characters, two to each character of text, so 32 holds the 16 characters
    // of the column.
    SetFieldLen(kDescriptorField, 32);
    SetFieldLen(kKeyTextField, 32);
}

const ProgramSpec& tEcrPrgSharp3300Dept::Spec() const
{
    static constexpr ProgramSpec kSpec = deptSpec("Department", "4100", 15);
    return kSpec;
}

// "Output KP Num 3" goes back in the bits it is read from. The dates are stamped by the receive
// and the forms, never sent.
const sharp::RecordLayout& tEcrPrgSharp3300Dept::Layout() const
{
    // The fixed part ends with Price at 28 + 6 = 34, which is kFixedChars. Descriptor and Key Text
    // have width 0 here because EncodeSpecial and DecodeSpecial work out their real place. Some
    // fields share an offset and must keep to their own bits: at 2, Amt Entry Type takes bits 0
    // and 1, Dept Type 2 and 3, Item VP 7.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Num", FieldKind::LongInt, 0, 2),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, 16),
        bcd("Price", FieldKind::Money, 28, 6, 2),
        bit("Sign", 10, 7),
        listIndex("Tare Table Num", 4, 0, 4),
        listIndex("Scale Entry", 4, 4, 2),
        listIndex("Dept Type", 2, 2, 2),
        bit("Item VP", 2, 7),
        listIndex("Amt Entry Type", 2, 0, 2),
        bit("Modified Output", 22, 1),
        bit("CHIT Receipt", 22, 0),
        listIndex("Output KP Num 1", 20, 4, 4),
        listIndex("Output KP Num 2", 20, 0, 4),
        listIndex("Output KP Num 3", 22, 4, 4),
        hex("Key Attribute", FieldKind::LongInt, 24, 2),
        special("Key Text", FieldKind::Alpha, kFixedChars, 0, 16),
        hex("CVM CTRL CHAR", FieldKind::LongInt, 26, 2),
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

QString tEcrPrgSharp3300Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

qint32 tEcrPrgSharp3300Dept::GetPrgRecSize() const
{
    // With the starting widths this is 34 + 32 + 32 = 98; without a key text it is 34 + 32 = 66.
    return kFixedChars + FieldLen(kDescriptorField) + FieldLen(kKeyTextField);
}

bool tEcrPrgSharp3300Dept::HdrIncludesField20() const
{
    return true;
}

// Both text widths come from the allocation row: without it the register would read records of
// another size than the ones sent.
bool tEcrPrgSharp3300Dept::RecordSizeFollowsAllocation() const
{
    return true;
}

void tEcrPrgSharp3300Dept::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                         db::Table& Table)
{
    // Key Text follows the descriptor, so its start moves with the descriptor's width: 34 + 32 =
    // 66 to begin with. The layout has just two special fields, so a field other than Descriptor
    // is taken as Key Text; at width 0 nothing is written for it.
    const int descriptorChars = FieldLen(kDescriptorField);
    if (field.name == kDeptDescriptor)
        TextToBuf(Buf, Pos + kFixedChars, descriptorChars, Table.value(kDeptDescriptor).toString());
    else if (FieldLen(kKeyTextField) > 0)
        TextToBuf(Buf, Pos + kFixedChars + descriptorChars, FieldLen(kKeyTextField), Table.value(kDeptKeyText).toString());
}

void tEcrPrgSharp3300Dept::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                         db::Table& Table)
{
    // Uses the same positions as EncodeSpecial. Without a key text in the record the column is set
    // to an empty string, so an old text does not stay in the row.
    const int descriptorChars = FieldLen(kDescriptorField);
    if (field.name == kDeptDescriptor)
        Table.setValue(kDeptDescriptor, TextFromBuf(Buf, Pos + kFixedChars, descriptorChars));
    else if (FieldLen(kKeyTextField) > 0)
        Table.setValue(kDeptKeyText, TextFromBuf(Buf, Pos + kFixedChars + descriptorChars, FieldLen(kKeyTextField)));
    else
        Table.setValue(kDeptKeyText, QString());
}

void tEcrPrgSharp3300Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base must run first: it decodes the row, and the layout marks the date columns as
    // blanked by a receive, so stamps set earlier could be lost.
    tEcrPrgSharp3300::BufToRec(Table, Buf, Pos, RecIndex);
    const QDateTime stamp = sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

const TClass* tEcrPrgSharp3300Dept::NextPrgClass()
{
    return sharp::NextInSendChain(*this);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp3300DeptAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = deptSpec("Dept Append", "5100", 1);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp3300DeptCO::Spec() const
{
    static constexpr ProgramSpec kSpec = deptSpec("Dept. Changes Only", "5100", 9);
    return kSpec;
}

// Both the check in BufFromTbl and the rule in Transfers read this list, so an override changes
// the two together.
tEcrPrgSharp3300DeptCO::TransferPrograms tEcrPrgSharp3300DeptCO::DeptTransferPrograms() const
{
    return {kTableName, kChangesOnlyClass, kAppendClass};
}

sharp::TransferRule tEcrPrgSharp3300DeptCO::Transfers() const
{
    const TransferPrograms programs = DeptTransferPrograms();
    // The first list names the programs whose sends count, the second the one whose receives
    // count.
    return {{programs.dept, programs.changesOnly, programs.append}, {programs.dept}};
}

void tEcrPrgSharp3300DeptCO::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // Checked once, at the start of the send, so that a missing program stops it before a block is
    // built. BlkLen is cleared ahead of the throw to leave no length behind.
    if (isFirstBlockOfSend()) {
        const TransferPrograms programs = DeptTransferPrograms();
        for (const char* name : {programs.dept, programs.changesOnly, programs.append})
            if (tEcr::FindPrgByClass(Owner(), name) == nullptr) {
                BlkLen = 0;
                throw EFieldLayout(Framing().conversionFailure
                                   + QStringLiteral(": the machine has no program %1").arg(QString::fromLatin1(name)));
            }
    }
    ChangesOnly::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}
