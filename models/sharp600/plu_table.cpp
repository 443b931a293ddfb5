/*
 * Maps one PLU/UPC item of the 600 between its table row and the register's record, for the full
 * table and for its append, changes-only, sale and dynamic UPC variants. RecordFields600 describes
 * the columns once, and both the PLU and the dynamic UPC layouts are built from it. The
 * tEcrPrgSharp3300PLU code does the general encoding, steered by the answers given here on areas,
 * widths and framing. When a table is sent, BufFromRec checks a row before encoding it and
 * collects what it must refuse in m_refusals, which lasts from block to block until BufFromTbl
 * fails the send with the whole list.
 */
#include "models/sharp600/plu_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr_fnct.h"
#include "models/common/item_number.h"
#include "models/sharp600/tecr_prg_sharp600.h"
#include "platform/db/table.h"

#include <array>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp600PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp600PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp600PluSale)
KV_DEFINE_OBJECT(tEcrPrgSharp600DynUpc)
KV_DEFINE_OBJECT(tEcrPrgSharp600DynUPCSale)

namespace plu600 {
namespace {

const QString kPluNum = QStringLiteral("PLU Num");
const QString kType = QStringLiteral("Type");
const QString kBaseQty = QStringLiteral("Base Qty");

constexpr int kItemDigits = 14;
// Record positions count characters, two to a byte: bits 0 to 7 at 16 are followed by the next
// byte at 18. This position has a name because the field list and the sale quantity in BufFromRec
// must both point to the same place.
constexpr int kBaseQtyAt = 52;
constexpr int kBaseQtyChars = 2;
constexpr int kSixNames = 6;
constexpr int kStockChars = 16;
// Record characters for one kitchen-printer text; six such texts make the 144 below.
constexpr int kOneText = 24;
constexpr int kSixTexts = 144;
// Tenths of a unit: the register's minimum stock.
constexpr int kMinimumStockPlaces = 1;
// The first text the table's name fields hold.
constexpr int kTextChars = 16;

// The checked groups of the fixed part: a value too large for its bits refuses the row with the
// group's message.
struct CheckedGroup
{
    // The item number's text is appended directly, so the message has to end with its blank.
    const char* message;
    // A group with fewer than three fields leaves the rest null, and refusalsOf takes the first
    // null as the end of the group.
    std::array<const char*, 3> fields;
};
// Each name must be spelled as in RecordFields600, since refusalsOf looks the field up by it and
// takes the permitted range from the bit count found there.
constexpr CheckedGroup kCheckedGroups[] = {
    {"Error in Program Flag on PLU# ", {"Amt Entry Type"}},
    {"Error in Tare on PLU# ", {"Tare Tbl Num", "Scale"}},
    {"Error in Price Shift on PLU# ", {"Price Shift"}},
    {"Error in Link PLU on PLU# ", {"Link PLU"}},
    {"Error in Print Station on PLU# ", {"Output KP Num 2", "Output KP Num 1", "Output KP Num 3"}},
};

} // namespace
} // namespace plu600

// --- Item numbers --------------------------------------------------------------------------------

qint64 tEcrPrgSharp600PLU::ItemDigits(qint64 number, const QString& type)
{
    return sharp::ItemNumberDigits(number, type);
}

QString tEcrPrgSharp600PLU::ItemText(qint64 number, const QString& type)
{
    return sharp::ItemNumberText(number, type);
}

std::optional<tEcrPrgSharp600PLU::ItemCode> tEcrPrgSharp600PLU::SplitItemCode(qint64 digits, int pluDigits)
{
    return sharp::SplitItemNumber(digits, pluDigits);
}

// --- The record ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600PLU::Spec() const
{
    // The append and changes-only programs carry the same code 17, but differ from this one in
    // .rje and .caps and leave .pluFile unset.
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC",
                                       .rje = "4200",
                                       .caps = 15,
                                       .form = "TfrmEcrPrgSharp600PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr",
                                       .pluFile = true};
    return kSpec;
}

// The fixed fields follow the item number: its 14 digits fill 0 to 13, so "Department" starts at
// 14. Bit fields give the position, the first bit and the number of bits: "Price Shift" at 26
// takes two bits from bit 4 and so holds 0 to 3. "Group #" repeats three times, two characters
// apart, at 80, 82 and 84, just ahead of "Priority Grp" at 86. Moving one entry therefore means
// checking its neighbours.
std::vector<RecordField> tEcrPrgSharp600PLU::RecordFields600()
{
    // The fields after the fixed part move with the register's widths: they are Special and
    // written by the PLU codec's areas. "PLU Num" and "Type" share the item number.
    return {
        special("PLU Num", FieldKind::Number, 0, plu600::kItemDigits).within(0, sharp::kHighestItemNumber),
        special("Type", FieldKind::Alpha, 0, 0, 6),
        rowNumber("Index", FieldKind::LongInt, 1),
        special("Price Name 1", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Price 1", FieldKind::Money, 0, 0),
        bcd("Department", FieldKind::Short, 14, 2),
        listIndex("Amt Entry Type", 16, 0, 2),
        bit("Repeat Round", 16, 4),
        invertedBit("Record Delete", 16, 5),
        bit("Taxable1", 18, 0),
        bit("Taxable2", 18, 1),
        bit("Taxable3", 18, 2),
        bit("Taxable4", 18, 3),
        bit("FS", 18, 4),
        bit("Sign", 18, 7),
        bcd("Commission", FieldKind::Short, 20, 2),
        listIndex("Scale", 22, 4, 2),
        listIndex("Tare Tbl Num", 22, 0, 4),
        listIndex("Price Shift", 26, 4, 2),
        // Fourteen digits: more than a long holds.
        bcd("Coupon PLU", FieldKind::Number, 28, plu600::kItemDigits),
        bit("Condiment Type", 42, 1),
        bit("Condiment Entry", 42, 0),
        bcd("Condiment Tbl Num", FieldKind::LongInt, 44, 2),
        listIndex("Link PLU", 46, 0, 1),
        bit("Zero Price 1", 46, 2),
        bit("Zero Price 2", 46, 3),
        bit("Zero Price 3", 46, 4),
        bit("Zero Price 4", 46, 5),
        bit("Zero Price 5", 46, 6),
        bit("Zero Price 6", 46, 7),
        bcd("Set Link Tbl Num", FieldKind::LongInt, 48, 2),
        bcd("Mix Match Tbl Num", FieldKind::LongInt, 50, 2),
        bcd("Base Qty", FieldKind::LongInt, plu600::kBaseQtyAt, plu600::kBaseQtyChars),
        bcd("Group #", FieldKind::LongInt, 80, 2).times(3, 2),
        bcd("Priority Grp", FieldKind::Short, 86, 2),
        bit("Modified Output", 90, 1),
        bit("Print Receipt", 90, 0),
        listIndex("Output KP Num 1", 88, 4, 4),
        listIndex("Output KP Num 2", 88, 0, 4),
        listIndex("Output KP Num 3", 90, 4, 4),
        bit("Grp Disc1", 94, 0),
        bit("Grp Disc2", 94, 1),
        bit("Grp Disc3", 94, 2),
        bcd("Age Limit", FieldKind::LongInt, 96, 2),
        bcd("Key Data", FieldKind::LongInt, 98, 2),
        pcColumn("Last Modified", FieldKind::LongInt),
        special("Price 2", FieldKind::Money, 0, 0),
        special("Price 3", FieldKind::Money, 0, 0),
        special("Price 4", FieldKind::Money, 0, 0),
        special("Price 5", FieldKind::Money, 0, 0),
        special("Price 6", FieldKind::Money, 0, 0),
        special("Price Name 2", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Price Name 3", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Price Name 4", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Price Name 5", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Price Name 6", FieldKind::Alpha, 0, 0, plu600::kTextChars),
        special("Minimum Stock", FieldKind::Number, 0, 0),
        special("Stock", FieldKind::Number, 0, 0),
        special("CVM Character", FieldKind::Short, 0, 0),
        special("KP Text 1", FieldKind::Alpha, 0, 0, 12),
        special("KP Text 2", FieldKind::Alpha, 0, 0, 12),
        special("KP Text 3", FieldKind::Alpha, 0, 0, 12),
        special("KP Text 4", FieldKind::Alpha, 0, 0, 12),
        special("KP Text 5", FieldKind::Alpha, 0, 0, 12),
        special("KP Text 6", FieldKind::Alpha, 0, 0, 12),
        special("DtModified", FieldKind::Timestamp, 0, 0),
        special("DtDeleted", FieldKind::Timestamp, 0, 0),
        special("DtAdded", FieldKind::Timestamp, 0, 0),
        // The register's constant byte of the record.
        constantBits(92, 0, 8, 0x0E),
    };
}

namespace plu600 {

// The PLU file's indexes; the dynamic UPC file has all but the last ("LinkDept").
constexpr IndexSpec kPluIndexes[] = {
    {"", "PLU Num;Type;Index", true},
    {"PLU Num", "PLU Num", false, false, true},
    {"Type", "Type", false, false, true},
    {"Index", "Index", false, false, true},
    {"Price Name 1", "Price Name 1", false, false, true},
    {"LinkDept", "Department;PLU Num;Type", false, false, true},
};

} // namespace plu600

// Built at the first call and shared by every later one. The field list is static as well and is
// declared first, so it exists before the layout made from it and outlives it.
const RecordLayout& tEcrPrgSharp600PLU::Layout() const
{
    static const std::vector<RecordField> kFields = RecordFields600();
    static const RecordLayout kLayout(kFields, plu600::kPluIndexes);
    return kLayout;
}

// The record handling comes from tEcrPrgSharp3300PLU, but the framing has to be the 600's own, so
// it is taken from tEcrPrgSharp600.
sharp::FramingPolicy tEcrPrgSharp600PLU::Framing() const
{
    return tEcrPrgSharp600::Policy();
}

// Turns on the refusalsOf check in BufFromRec; the dynamic UPC table answers false and goes
// straight to the encoder.
bool tEcrPrgSharp600PLU::ChecksRowsFirst() const
{
    return true;
}

void tEcrPrgSharp600PLU::MoreWidthFaults(QStringList& faults) const
{
    // Up to 32 characters the field holds a single name and needs no sharing. Above that each of
    // the six names must come out at an even number of characters, as a byte takes two: 192 gives
    // 32 each and passes, 102 gives 17 and is reported.
    if (FieldLen(4) > 32 && (FieldLen(4) / plu600::kSixNames) % 2 != 0)
        faults << QStringLiteral("the names (field 4) are %1 characters, which six names cannot share")
                      .arg(FieldLen(4));
    // Width 0 is accepted because a register may be set up without the stock field.
    if (FieldLen(6) != 0 && FieldLen(6) != plu600::kStockChars)
        faults << QStringLiteral("the stock (field 6) is %1 characters, not 0 or %2")
                      .arg(FieldLen(6))
                      .arg(plu600::kStockChars);
    // Three widths are accepted: no texts, one text of 24 characters, or six of them.
    const int texts = FieldLen(kPrinterTextField);
    if (texts != 0 && texts != plu600::kOneText && texts != plu600::kSixTexts)
        faults << QStringLiteral("the kitchen-printer texts (field 36) are %1 characters, not 0, %2 or %3")
                      .arg(texts)
                      .arg(plu600::kOneText)
                      .arg(plu600::kSixTexts);
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp600PLU::PluPrograms() const
{
    // These are class names written as text, so the compiler does not notice when a class is
    // renamed; change them together with the KV_DEFINE_OBJECT lines. The last entry selects sale
    // lines that carry a quantity, which BufFromRec looks for in a running sale.
    return {"tEcrPrgSharp600PLU", "tEcrPrgSharp600PLUAppend", "tEcrPrgSharp600PluCO",
            "tEcrPrgSharp600PluSale", kSaleItemLinesWithQuantity};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp600PLU::Areas() const
{
    // Six prices and six names match the "Price 1" to "Price 6" and "Price Name 1" to "Price Name
    // 6" columns of RecordFields600.
    return {.fixedChars = kFixedChars600,
            .prices = 6,
            .names = plu600::kSixNames,
            .truncatesFirstPrice = true,
            .cvmCharacter = true,
            .namesPadWithBlanks = true};
}

tEcrPrgSharp3300PLU::MinimumStockForm tEcrPrgSharp600PLU::MinimumStock()
{
    // With one decimal place, a register value of 25 stands for a minimum stock of 2.5.
    return {plu600::kMinimumStockPlaces, false};
}

// Gathers every reason the row cannot be written instead of stopping at the first: at most one for
// the item number and one for each checked group. An empty list means the row may be encoded.
QStringList tEcrPrgSharp600PLU::refusalsOf(db::Table& Table) const
{
    QStringList refusals;
    const qint64 number = Table.value(plu600::kPluNum).toLongLong();
    const QString type = Table.value(plu600::kType).toString();
    try {
        (void)ItemDigits(number, type);
    } catch (const EConvertError& e) {
        // ItemDigits is called just for its exception, and the text of that exception becomes the
        // reason shown for the two columns.
        refusals << RowRefusal(Table, {plu600::kPluNum, plu600::kType}, QString::fromUtf8(e.what()));
    }
    for (const plu600::CheckedGroup& group : plu600::kCheckedGroups) {
        for (const char* name : group.fields) {
            if (name == nullptr)
                break;
            const RecordLayout::Field* field = Layout().find(QString::fromLatin1(name));
            const qint64 value = Table.value(field->name).toLongLong();
            // The limit comes from the field's bit count: "Tare Tbl Num" has 4 bits, so 15 passes
            // and 16 is refused, while "Link PLU" with 1 bit takes only 0 or 1. Negative values
            // are refused as well, since the bits have no sign.
            if (value < 0 || value >= (qint64(1) << field->spec.count)) {
                refusals << QLatin1String(group.message) + ItemText(number, type);
                // One message covers the group, so a row with both a bad tare and a bad scale is
                // named once.
                break;
            }
        }
    }
    return refusals;
}

void tEcrPrgSharp600PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // m_refusals has to survive from block to block, so it is emptied only when a new send starts.
    // Clearing it at each call would lose the rows refused in earlier blocks.
    if (isFirstBlockOfSend())
        m_refusals.clear();
    // Rows refused by BufFromRec during this call are added to m_refusals. The test after it waits
    // until no further block comes back, so that the error can name them all.
    tEcrPrgSharp3300PLU::BufFromTbl(Buf, BlkNum, BlkLen, Table);
    // Every row has been through the encoder: the rows it could not write fail the send, all
    // of them named, and nothing of the table goes.
    if (BlkLen <= 0 && !m_refusals.isEmpty())
        throw EFieldLayout(m_refusals.join(QLatin1Char('\n')));
}

// Writes one row at Pos, or refuses it. A refused row raises no error here: its reasons are kept
// for BufFromTbl, which lets the remaining rows be checked too.
void tEcrPrgSharp600PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    if (ChecksRowsFirst()) {
        const QStringList refusals = refusalsOf(Table);
        if (!refusals.isEmpty()) {
            // A reason already in the list is not added again, so a row that is encoded more than
            // once is still named once.
            for (const QString& text : refusals)
                if (!m_refusals.contains(text))
                    m_refusals << text;
            // Pos moves on by a full record even though nothing was written.
            Pos += GetPrgRecSize();
            return;
        }
    }
    // The base call moves Pos, so the record's start is kept for the quantity written afterwards.
    const int start = Pos;
    tEcrPrgSharp3300PLU::BufFromRec(Buf, Table, Pos, RecIndex);
    // A list with quantities sells the PLU at its quantity while it runs.
    if (FieldLen(3) >= kPriceChars)
        if (const std::optional<SaleMatch> sale =
                Sale().RunningSale(Owner(), Table.value(plu600::kPluNum).toLongLong());
            sale.has_value() && sale->quantity.has_value())
            inField(plu600::kBaseQty, [&] {
                // This must come after the base call, which writes the row's own "Base Qty" to the
                // same two characters. A sale quantity of 3 then replaces it in the record, while
                // the table row keeps its value.
                BcdNumToBuf(Buf, start + plu600::kBaseQtyAt, plu600::kBaseQtyChars, false, *sale->quantity);
            });
}

// Gives a new table its one starting row, PLU 1. Every column first gets a neutral value by its
// kind, then the few that need something else are set, so the second part has to stay after the
// loop.
void tEcrPrgSharp600PLU::InitNewTable(db::Table& Table)
{
    Table.append();
    for (const RecordLayout::Field& field : Layout().fields()) {
        // Entries without a name, and the register record itself, are no columns to fill in here.
        if (field.name.isEmpty() || field.name == QLatin1String(RecordLayout::kRegisterRecord))
            continue;
        switch (field.spec.kind) {
        case FieldKind::Logical:
            Table.setValue(field.name, false);
            break;
        case FieldKind::Alpha:
        case FieldKind::Timestamp:
            // Texts and timestamps are left as the appended row has them, because the default
            // branch would put a 0 into them.
            break;
        default:
            Table.setValue(field.name, 0);
        }
    }
    // The item number, the price name and the printer text are all derived from this one value.
    const qint64 number = 1;
    Table.setValue(plu600::kPluNum, number);
    Table.setValue(plu600::kType, QStringLiteral("PLU"));
    Table.setValue(QStringLiteral("Index"), 1);
    // Padded to four digits, which gives "PLU0001".
    Table.setValue(QStringLiteral("Price Name 1"),
                   QStringLiteral("PLU") + QString::number(number).rightJustified(4, QLatin1Char('0')));
    Table.setValue(QStringLiteral("Department"), 1);
    Table.setValue(QStringLiteral("Amt Entry Type"), 2);
    Table.setValue(QStringLiteral("Zero Price 1"), true);
    // Two letters and five digits give "PL00001"; the cut to 7 characters matters only for a
    // number of more than five digits.
    const QString printerText =
        (QStringLiteral("PL") + QString::number(number).rightJustified(5, QLatin1Char('0'))).left(7);
    for (int i = 1; i <= plu600::kSixNames; ++i)
        Table.setValue(QStringLiteral("KP Text %1").arg(i), printerText);
    Table.post();
}

// --- Append and changes only ---------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Append",
                                       .rje = "5200",
                                       .caps = 1,
                                       .form = "TfrmEcrPrgSharp600PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

QString tEcrPrgSharp600PLUAppend::GetTableName() const
{
    // The spelling is "Plu", unlike the "PLU" in the class names, so the two cannot be swapped for
    // each other.
    return QStringLiteral("tEcrPrgSharp600Plu");
}

const ProgramSpec& tEcrPrgSharp600PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17,
                                       .name = "PLU/UPC Changes Only",
                                       .rje = "5200",
                                       .caps = 9,
                                       .form = "TfrmEcrPrgSharp600PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr"};
    return kSpec;
}

// --- Sale lists ----------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600PluSale::Spec() const
{
    // Sets no .rje and has code 0, unlike the item programs. The quantity of a running sale
    // reaches the register inside the PLU record, through tEcrPrgSharp600PLU::BufFromRec.
    static constexpr ProgramSpec kSpec{
        .code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm, .detail = "TfrmEcrPrgSharp600PLUSale"};
    return kSpec;
}

// --- Dynamic UPC ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600DynUpc::Spec() const
{
    // Uses the same forms and listing as the PLU/UPC table, but its own code, 50 in place of 17.
    static constexpr ProgramSpec kSpec{.code = 50,
                                       .name = "Dynamic UPC",
                                       .rje = "4200",
                                       .caps = 7,
                                       .form = "TfrmEcrPrgSharp600PluGrd",
                                       .detail = "TFrmEcrPrgSharp600Plu",
                                       .listing = "TFrmEcrPrgSharp600PLUQr",
                                       .pluFile = true};
    return kSpec;
}

const RecordLayout& tEcrPrgSharp600DynUpc::Layout() const
{
    static const std::vector<RecordField> kFields = RecordFields600();
    // Drops the last index by its place and not by its name: five of the six entries remain.
    // "LinkDept" must therefore stay last in kPluIndexes, and an index meant for both tables goes
    // in before it.
    static const RecordLayout kLayout(kFields, std::span(plu600::kPluIndexes).first(std::size(plu600::kPluIndexes) - 1));
    return kLayout;
}

QByteArray tEcrPrgSharp600DynUpc::GetPtrnStr() const
{
    return {};
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp600DynUpc::PluPrograms() const
{
    // No append or changes-only program of its own: a sale price stamps this table's row.
    return {"tEcrPrgSharp600DynUpc", "", "", "tEcrPrgSharp600DynUPCSale", kSaleItemLines};
}

bool tEcrPrgSharp600DynUpc::ChecksRowsFirst() const
{
    // With false, BufFromRec skips refusalsOf and adds nothing to m_refusals, so the refusal error
    // in BufFromTbl is not raised for this table.
    return false;
}

const ProgramSpec& tEcrPrgSharp600DynUPCSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0,
                                       .name = "Dynamic UPC Sale",
                                       .caps = 4,
                                       .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp600DynUPCSale"};
    return kSpec;
}
