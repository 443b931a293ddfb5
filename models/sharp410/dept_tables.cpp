/*
 * Codes a department row into the register's fixed record, in two sizes: the RCC2A record is the
 * RCC1A one with two characters put in before the price. A send passes through SendValue, which
 * fixes the descriptor's length. A receive is framed by BeforeFileToTbl and EndOfFileToTbl, with
 * BufToRec called for a record in between; the three share m_receiveStamp, so that the rows of one
 * receive carry one time.
 */
#include "models/sharp410/dept_tables.h"

#include "models/common/changes_only.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp410Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp420Dept)
KV_DEFINE_OBJECT(tEcrPrgSharp410Dept2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420Dept2A)

namespace {

constexpr ProgramSpec dept410Spec(qint32 recordSize, const char* detail)
{
    return {.code = 1,
            .name = "Department",
            .recordSize = recordSize,
            .caps = 7,
            .form = "TfrmEcrPrgSharp410DeptGrd",
            .detail = detail,
            .listing = "TFrmEcrPrgSharp410DeptQr"};
}

constexpr IndexSpec kDept410Indexes[] = {{"", "Dept Code", true}};
constexpr int kDept410Letters = 16;

} // namespace

// --- RCC1A -------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410Dept::Spec() const
{
    static constexpr ProgramSpec kSpec = dept410Spec(90, "TfrmEcrPrgSharp410Dept");
    return kSpec;
}

// The bits no field names and the two 18-digit stretches after the descriptor go back as the
// register sent them.
const sharp::RecordLayout& tEcrPrgSharp410Dept::Layout() const
{
    // Two characters make a byte, and a bit field names the byte's first character. The byte at 6
    // holds the amount entry type in bits 0 and 1, the department type in 2 and 3, the
    // registration type in 4 and 5. The price is six digits, so 12.34 goes as 001234. The
    // descriptor ends at 22 + 32 = 54, leaving 36 characters up to 90.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Code", FieldKind::LongInt, 0, 2),
        text("Descriptor", 16, 22, 32),
        bcd("Price", FieldKind::Money, 16, 6, 2).cutToPlaces(),
        bcd("Group Num", FieldKind::LongInt, 2, 2),
        bcd("HALO", FieldKind::Short, 4, 2),
        listIndex("Amount Entry Type", 6, 0, 2),
        listIndex("Department Type", 6, 2, 2),
        listIndex("Registration Type", 6, 4, 2),
        bit("Item VP", 6, 7),
        bit("Taxable 1", 10, 0),
        bit("Taxable 2", 10, 1),
        bit("Taxable 3", 10, 2),
        bit("Taxable 4", 10, 3),
        bit("Food Stamp", 10, 4),
        bit("Sign", 10, 7),
        listIndex("Tare Table Num", 8, 2, 4),
        listIndex("Scale Entry", 8, 0, 2),
        bcd("Age Limitation", FieldKind::Short, 14, 2),
        bcd("Commission Group", FieldKind::Short, 12, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
    };
    static const sharp::RecordLayout kLayout(kFields, kDept410Indexes);
    return kLayout;
}

void tEcrPrgSharp410Dept::InitFieldWidths()
{
    // Set after the base class's widths so that these stand; they add up to the record, 2 + 14 + 6
    // + 32 + 18 + 18 = 90.
    tEcrPrgSharp410::InitFieldWidths();
    for (const auto& [field, chars] : {std::pair{0, 2}, {1, 14}, {3, 6}, {4, 32}, {8, 18}, {9, 18}})
        SetFieldLen(field, chars);
}

QVariant tEcrPrgSharp410Dept::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // Pads and cuts alike: sixteen letters leave here whatever the length stored, filling the
    // field's 32 characters.
    if (field.name == QLatin1String("Descriptor"))
        return Table.value(field.name).toString().leftJustified(kDept410Letters, u' ', true);
    return tEcrPrgSharp410::SendValue(field, Table);
}

void tEcrPrgSharp410Dept::BeforeFileToTbl(db::Table& Table)
{
    // Taken once before the records, so a long receive does not spread its rows over several
    // times.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    tEcrPrgSharp410::BeforeFileToTbl(Table);
}

void tEcrPrgSharp410Dept::EndOfFileToTbl(db::Table& Table)
{
    // Cleared so that a record decoded outside a receive takes the clock's time at that moment and
    // not this one.
    m_receiveStamp.reset();
    tEcrPrgSharp410::EndOfFileToTbl(Table);
}

void tEcrPrgSharp410Dept::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base call comes first: the layout blanks the three date columns on a receive, so stamps
    // set before it would be lost.
    tEcrPrgSharp410::BufToRec(Table, Buf, Pos, RecIndex);
    const QDateTime stamp = m_receiveStamp ? *m_receiveStamp : sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

// --- RCC2A -------------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410Dept2A::Spec() const
{
    static constexpr ProgramSpec kSpec = dept410Spec(92, "TfrmEcrPrgSharp410Dept2A");
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410Dept2A::Layout() const
{
    // Same places as the RCC1A list up to character 15; the flag byte at 16 pushes the price to 18
    // and the descriptor to 24, which ends at 56 and again leaves 36 characters, up to 92.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Dept Code", FieldKind::LongInt, 0, 2),
        text("Descriptor", 16, 24, 32),
        bcd("Price", FieldKind::Money, 18, 6, 2).cutToPlaces(),
        bcd("Group Num", FieldKind::LongInt, 2, 2),
        bcd("HALO", FieldKind::Short, 4, 2),
        listIndex("Amount Entry Type", 6, 0, 2),
        listIndex("Department Type", 6, 2, 2),
        listIndex("Registration Type", 6, 4, 2),
        bit("Item VP", 6, 7),
        bit("Taxable 1", 10, 0),
        bit("Taxable 2", 10, 1),
        bit("Taxable 3", 10, 2),
        bit("Taxable 4", 10, 3),
        bit("Food Stamp", 10, 4),
        bit("Sign", 10, 7),
        listIndex("Tare Table Num", 8, 2, 4),
        listIndex("Scale Entry", 8, 0, 2),
        bcd("Age Limitation", FieldKind::Short, 14, 2),
        bit("Kitchen1", 16, 0),
        bit("Kitchen2", 16, 1),
        bit("Chit Receipt", 16, 2),
        bcd("Commission Group", FieldKind::Short, 12, 2),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
    };
    static const sharp::RecordLayout kLayout(kFields, kDept410Indexes);
    return kLayout;
}

void tEcrPrgSharp410Dept2A::InitFieldWidths()
{
    // This sets field 1 to 14, so it must come before the 16 below; the two characters more are
    // the flag byte and bring the widths to 92.
    tEcrPrgSharp410Dept::InitFieldWidths();
    SetFieldLen(1, 16);
}
