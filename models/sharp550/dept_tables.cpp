/*
 * Describes the 550's department record and the programs that send it. The append and the
 * changes-only send work on the full program's table, while the RAC1F variant keeps the layout but
 * lengthens the record. Encoding of the price and descriptor, the record size and the receive
 * stamps come from the described base.
 */
#include "models/sharp550/dept_tables.h"

#include "models/common/changes_only.h"
#include "models/common/sale_pricing.h"
#include "platform/db/table.h"

using sharp::ProgramSpec;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp550Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp550DeptAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp550DeptCO)
KV_DEFINE_OBJECT(tEcrPrgSharp550DeptRAC1F)

namespace {

// The RAC1F's record: the descriptor and this many characters around it.
constexpr int kDept550Rac1fExtraChars = 112;

// Every send of the department table opens its grid, record form and listing.
constexpr ProgramSpec dept550Spec(const char* name, const char* rje, quint8 caps)
{
    // No record size is stated because the base takes it from the register's allocation.
    return {.code = 1, .name = name, .rje = rje, .caps = caps, .form = "TFrmEcrPrgSharp550DeptGrd",
            .detail = "TfrmEcrPrgSharp550Dept", .listing = "TFrmEcrPrgSharp550DeptQr"};
}

} // namespace

const ProgramSpec& tEcrPrgSharp550Dept::Spec() const
{
    static constexpr ProgramSpec kSpec = dept550Spec("Department", "4100", 15);
    return kSpec;
}

// The unused bits go back as the register last sent them; a new department has them clear.
const sharp::RecordLayout& tEcrPrgSharp550Dept::Layout() const
{
    using namespace sharp;
    // The numeric fields end at 15, the price takes 16 to 21 and the descriptor starts at 22.
    // Character pair 8 packs three lists and two flags: amount type 1, department type 2 and
    // "Scale Entry" give 1 + 8 + 64 = 73. The date columns have no place in the record.
    static constexpr RecordField kFields[] = {
        bcd("Dept Num", FieldKind::LongInt, 0, 2),
        bcd("Group Num", FieldKind::Short, 2, 2),
        special("Price", FieldKind::Money, kPriceAt, kPluPriceChars),
        special("Descriptor", FieldKind::Alpha, kFixedChars, 0, 16),
        bcd("Halo", FieldKind::LongInt, 4, 2),
        bcd("Print", FieldKind::Short, 6, 2),
        listIndex("Amt Type", 8, 0, 2),
        listIndex("Dept Type", 8, 2, 2),
        listIndex("SIF", 8, 4, 2),
        bit("Scale Entry", 8, 6),
        bit("Item VP", 8, 7),
        bit("Taxable 1", 10, 0),
        bit("Taxable 2", 10, 1),
        bit("Taxable 3", 10, 2),
        bit("Taxable 4", 10, 3),
        bit("Food Stampable", 10, 4),
        bit("Sign", 10, 7),
        bcd("Tare Tbl Num", FieldKind::Short, 14, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(10, 5, 2, 0),
        constantDigits(12, 2, 0),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Dept Num", true}};
    static const RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

const ProgramSpec& tEcrPrgSharp550DeptAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = dept550Spec("Department Append", "5100", 1);
    return kSpec;
}

QString tEcrPrgSharp550DeptAppend::GetTableName() const
{
    // The changes-only send inherits this answer, so it too reads the department table.
    return QString::fromLatin1(kDeptClass);
}

const ProgramSpec& tEcrPrgSharp550DeptCO::Spec() const
{
    static constexpr ProgramSpec kSpec = dept550Spec("Dept. Changes Only", "5100", 9);
    return kSpec;
}

sharp::TransferRule tEcrPrgSharp550DeptCO::Transfers() const
{
    // The first list names the sends that count and the second the receive. A row changed after a
    // "Department" send but before a later append is thus not sent again.
    return {{kDeptClass, kAppendClass}, {kDeptClass}};
}

qint32 tEcrPrgSharp550DeptRAC1F::GetPrgRecSize() const
{
    // The 112 are the 22 fixed characters and the 90 of the tail, so a descriptor width of 32
    // gives 144.
    return FieldLen(kDescriptorField) + kDept550Rac1fExtraChars;
}

void tEcrPrgSharp550DeptRAC1F::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // Pos is passed by reference and the base call may move it, so the record's start is kept for
    // the tail.
    const int start = Pos;
    tEcrPrgSharp550Dept::BufFromRec(Buf, Table, Pos, RecIndex);
    // This must follow the base call, or the base could write over the zeros.
    ZeroAfterDescriptor(Buf, start, kTailChars);
}
