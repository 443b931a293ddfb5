/*
 * Describes the 600's department record and converts it between register characters and table row.
 * A static layout covers the plain fields, while EncodeSpecial and DecodeSpecial handle the
 * descriptor, whose width can vary, and the type, which is spread over two bytes. The table name
 * decides which types are allowed, and the grid range, the send and the receive note all ask
 * HighestDeptType for that limit. The append and changes-only programs reuse the whole record and
 * differ in their spec, table choice and transfer rule.
 */
#include "models/sharp600/dept_tables.h"

#include "core/model/receive_notes.h"
#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "models/common/changes_only.h"
#include "models/sharp600/tecr_prg_sharp600.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp600Dept3B)
KV_DEFINE_OBJECT(tEcrPrgSharp600DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp600DeptCO)

namespace dept600 {
namespace {

const QString kDeptNum = QStringLiteral("Dept Num");
const QString kDescriptor = QStringLiteral("Descriptor");
const QString kDeptType = QStringLiteral("Dept Type");
// Positions count characters from the start of the record. The type shares its byte at 2 with the
// amount entry type (bits 0-1), the SIF (bits 4-5) and "Item VP" (bit 7), and the byte at 4 also
// holds the tare table and scale entry. The type must therefore be written bit by bit, never as a
// whole byte.
constexpr int kTypeByte = 2;
constexpr int kRedeemByte = 4;
constexpr int kGiftBit = 6;
constexpr int kRedeemBit = 7;

// The three department programs built from this share file code 1 and the same grid, form and
// listing; only the name, the rje text and the caps differ.
constexpr ProgramSpec spec600(const char* name, const char* rje, quint8 caps)
{
    return {.code = 1, .name = name, .rje = rje, .caps = caps, .form = "TFrmEcrPrgSharp3300DeptGrd",
            .detail = "TfrmEcrPrgSharp600Dept", .listing = "TFrmEcrPrgSharp600DeptQr"};
}

} // namespace
} // namespace dept600

tEcrPrgSharp600Dept::tEcrPrgSharp600Dept()
{
    // These are starting values: with a descriptor of 32 the record is 38 + 32 = 70 characters
    // long. The key text gets width 0 because the 600's record has none.
    SetIntOpt(9, kStartKey);
    SetFieldLen(kDescriptorField, 32);
    SetFieldLen(kKeyTextField, 0);
}

const ProgramSpec& tEcrPrgSharp600Dept::Spec() const
{
    static constexpr ProgramSpec kSpec = dept600::spec600("Department", "4100", 15);
    return kSpec;
}

// The class descends from the 3300's department program, so the 600's own framing has to be named
// here.
sharp::FramingPolicy tEcrPrgSharp600Dept::Framing() const
{
    return tEcrPrgSharp600::Policy();
}

// The bytes no field names ("0000" at 6, "00" at 24, the spare bits) go back as received.
const sharp::RecordLayout& tEcrPrgSharp600Dept::Layout() const
{
    // Each flag byte takes two character positions, so the byte at 10 holds the four taxes, the
    // food stamp and the sign. Price fills 32 to 37, which puts the descriptor at 38, the value of
    // kFixedChars600. A field added to the fixed part must stay below that.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Num", FieldKind::LongInt, 0, 2),
        special("Descriptor", FieldKind::Alpha, kFixedChars600, 0, 16),
        bcd("Price", FieldKind::Money, 32, 6, 2),
        bit("Sign", 10, 7),
        bit("Item VP", 2, 7),
        listIndex("SIF", 2, 4, 2),
        special("Dept Type", FieldKind::Short, 2, 2),
        listIndex("Amt Entry Type", 2, 0, 2),
        listIndex("Tare Table Num", 4, 0, 4),
        listIndex("Scale Entry", 4, 4, 2),
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        bit("FS", 10, 4),
        bcd("HALO", FieldKind::LongInt, 12, 2),
        bcd("LALO", FieldKind::LongInt, 14, 2),
        bcd("Server Grp Num", FieldKind::LongInt, 16, 2),
        bcd("Group", FieldKind::LongInt, 18, 2),
        listIndex("Output KP Num 1", 20, 4, 4),
        listIndex("Output KP Num 2", 20, 0, 4),
        listIndex("Output KP Num 3", 22, 4, 4),
        bit("Modified Output", 22, 1),
        bit("Print on Receipt", 22, 0),
        bit("Grp Disc1", 26, 0),
        bit("Grp Disc2", 26, 1),
        bit("Grp Disc3", 26, 2),
        bcd("Age Limit", FieldKind::LongInt, 28, 2),
        bcd("Key Data", FieldKind::LongInt, 30, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Num", true}, {"GroupNum", "Group", false, false, true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp600Dept::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

qint32 tEcrPrgSharp600Dept::GetPrgRecSize() const
{
    return kFixedChars600 + FieldLen(kDescriptorField);
}

bool tEcrPrgSharp600Dept::HdrIncludesField20() const
{
    return false;
}

// The class name returned also serves as the table name, since each of the two programs gives its
// own constant from GetTableName.
const char* tEcrPrgSharp600Dept::DeptClassOf(const tEcrPrg& Prg)
{
    return tEcr::FindPrgByClass(Prg.Owner(), kTableName3B) != nullptr ? kTableName3B : kTableName;
}

// Goes by table name rather than class, so an append or changes-only program on a RAV3B allows 5
// as well. On the plain table the limit is 4 - 1 = 3.
int tEcrPrgSharp600Dept::HighestDeptType() const
{
    return GetTableName() == QLatin1String(kTableName3B) ? kGiftRedeemType : kGiftType - 1;
}

// Only the type's range depends on the machine; other fields keep the 3300's ranges.
std::optional<tEcrFieldRange> tEcrPrgSharp600Dept::GetFieldRange(const QString& field) const
{
    if (field.compare(dept600::kDeptType, Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{0, HighestDeptType(), 0};
    return tEcrPrgSharp3300Dept::GetFieldRange(field);
}

void tEcrPrgSharp600Dept::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    if (field.name == dept600::kDescriptor) {
        TextToBuf(Buf, Pos + kFixedChars600, FieldLen(kDescriptorField), Table.value(dept600::kDescriptor).toString());
        return;
    }
    const int type = Table.value(dept600::kDeptType).toInt();
    const int highest = HighestDeptType();
    // Refuses the row before any type bit is written, so a type 4 on the plain table raises the
    // error instead of reaching the register as something else.
    if (type < 0 || type > highest)
        throw EValueOutOfRange(type, 0, highest);
    const bool gift = type >= kGiftType;
    // All three places are written for every type, so no bit of an earlier type survives. Type 3
    // gives bits 2-3 = 3 with both flags 0, type 4 gives 0 with the gift bit set, and type 5 gives
    // 0 with both flags set.
    BitsToBuf(Buf, Pos + dept600::kTypeByte, 2, 2, gift ? 0 : type);
    BitsToBuf(Buf, Pos + dept600::kTypeByte, dept600::kGiftBit, 1, gift ? 1 : 0);
    BitsToBuf(Buf, Pos + dept600::kRedeemByte, dept600::kRedeemBit, 1, type == kGiftRedeemType ? 1 : 0);
}

void tEcrPrgSharp600Dept::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                        db::Table& Table)
{
    if (field.name == dept600::kDescriptor) {
        Table.setValue(dept600::kDescriptor, TextFromBuf(Buf, Pos + kFixedChars600, FieldLen(kDescriptorField)));
        return;
    }
    // The later test wins: the position-4 bit alone reads as "Gift Redeem".
    int type = BitsFromBuf(Buf, Pos + dept600::kTypeByte, 2, 2);
    // The gift bit overrides whatever bits 2-3 hold: a 1 there together with bit 6 still reads as
    // type 4.
    if (BitsFromBuf(Buf, Pos + dept600::kTypeByte, dept600::kGiftBit, 1) != 0)
        type = kGiftType;
    if (BitsFromBuf(Buf, Pos + dept600::kRedeemByte, dept600::kRedeemBit, 1) != 0)
        type = kGiftRedeemType;
    Table.setValue(dept600::kDeptType, type);
    // Kept as the register holds it, but said now: the send will refuse it, and the likely cause
    // is the machine's ROM setting, not the register.
    if (type > HighestDeptType())
        NoteReceiveProblem(
            QStringLiteral(
                "%1: Dept Num %2 holds Dept Type %3, which this machine's ROM setting (%4) does not "
                "offer: the ROM chosen in Add Machine may be wrong, and a send refuses the type")
                .arg(GetPrgName(), Table.value(dept600::kDeptNum).toString())
                .arg(type)
                .arg(Owner() != nullptr ? Owner()->RomName() : QString()));
}

QString tEcrPrgSharp600Dept3B::GetTableName() const
{
    return QString::fromLatin1(kTableName3B);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600DeptAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = dept600::spec600("Dept Append", "5100", 1);
    return kSpec;
}

// Resolved at each call from the machine's program list, and through HighestDeptType it also sets
// which types this program may send.
QString tEcrPrgSharp600DeptAppend::GetTableName() const
{
    return QString::fromLatin1(DeptClassOf(*this));
}

const ProgramSpec& tEcrPrgSharp600DeptCO::Spec() const
{
    static constexpr ProgramSpec kSpec = dept600::spec600("Dept. Changes Only", "5100", 9);
    return kSpec;
}

// The first list names the programs whose sends count as having delivered a change, the second the
// one whose receive does. On a RAV3B the department entry in both is tEcrPrgSharp600Dept3B, so the
// plain program's transfers play no part.
sharp::TransferRule tEcrPrgSharp600DeptCO::Transfers() const
{
    const char* dept = DeptClassOf(*this);
    return {{dept, "tEcrPrgSharp600DeptCO", "tEcrPrgSharp600DeptAppend"}, {dept}};
}
