/*
 * Carries PLU rows between the PC's table and the fixed-place records of a 410 or 420, for both
 * ROMs. Layout() places the fields, and those marked special pass through EncodeSpecial and
 * DecodeSpecial. The append and changes-only classes keep their ROM's layout and work on the PLU
 * program's table, found through Programs(). A send clears the sale lists and the fraction setting
 * at its first block, notes each row it gives a sale price, and stamps those rows once the file is
 * built and again when the send ends. A receive fixes one time at its start for its rows.
 */
#include "models/sharp410/plu_tables.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "models/common/fractional_quantity.h"
#include "models/common/item_number.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"

using namespace sharp;
using db::FieldKind;

// PluProgramsOf hands out these sixteen class names as text, so a class renamed here must be
// renamed in its table too.
KV_DEFINE_OBJECT(tEcrPrgSharp410PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp410PLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLU2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp410PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUCo)
KV_DEFINE_OBJECT(tEcrPrgSharp410PLUAppend2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUAppend2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410PluCO2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUCo2A)
KV_DEFINE_OBJECT(tEcrPrgSharp410PLUSale)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUSale)
KV_DEFINE_OBJECT(tEcrPrgSharp410PLUSale2A)
KV_DEFINE_OBJECT(tEcrPrgSharp420PLUSale2A)

namespace {

// The RCC2A's item numbers: a register's PLU may have six digits, and a number of no known start
// is kept whole without a Type; both go back as the register holds them.
constexpr ItemNumbering kPlu410Numbering{.pluDigits = 6, .blankTypeSendsDigits = true};

} // namespace

namespace sharp410 {

const PluPrograms& PluProgramsOf(const tEcr* owner, Rom rom)
{
    // The order of the rows is fixed by the index computed below: the 410 before the 420, and
    // within each the RCC1A before the RCC2A.
    static constexpr PluPrograms kPrograms[] = {
        {"tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUAppend", "tEcrPrgSharp410PluCO", "tEcrPrgSharp410PLUSale"},
        {"tEcrPrgSharp410PLU2A", "tEcrPrgSharp410PLUAppend2A", "tEcrPrgSharp410PluCO2A", "tEcrPrgSharp410PLUSale2A"},
        {"tEcrPrgSharp420PLU", "tEcrPrgSharp420PLUAppend", "tEcrPrgSharp420PLUCo", "tEcrPrgSharp420PLUSale"},
        {"tEcrPrgSharp420PLU2A", "tEcrPrgSharp420PLUAppend2A", "tEcrPrgSharp420PLUCo2A", "tEcrPrgSharp420PLUSale2A"},
    };
    const bool is420 = owner != nullptr && owner->InheritsFrom(tEcrSharp420::StaticClass());
    // A 420 with the RCC2A gives 2 + 1 = 3, the last row. A null owner counts as a 410.
    return kPrograms[(is420 ? 2 : 0) + (rom == Rom::RCC2A ? 1 : 0)];
}

ItemNumber PluUpcItem(qint64 digits)
{
    // A number of no known start is kept whole, without a Type, so no digit is lost.
    return SplitItemNumber(digits, kPlu410Numbering.pluDigits).value_or(ItemNumber{digits, QString()});
}

} // namespace sharp410

namespace {

// These names must match those in the layouts. EncodeSpecial and DecodeSpecial tell their fields
// apart by them, and a special field that matches none is passed over without an error.
const QString kPlu410Code = QStringLiteral("PLU Code");
const QString kPlu410Type = QStringLiteral("Type");
const QString kPlu410Descriptor = QStringLiteral("Descriptor");
const QString kPlu410Price1 = QStringLiteral("Price 1");
const QString kPlu410EntryType = QStringLiteral("Amount Entry Type");
const QString kPlu410Stock = QStringLiteral("Stock Quantity");

// Letters, not record characters: each letter takes two characters, so the layouts give the
// descriptor 32.
constexpr int kPlu410DescriptorLetters = 16;
constexpr int kPlu410StockChars = 8;
// "Amount Entry Type" goes out in three bits and comes back from two.
constexpr int kPlu410EntryTypeBitsSent = 3;
constexpr int kPlu410EntryTypeBitsRead = 2;
// The append and changes-only sends take at most this many characters of records a block.
constexpr int kPlu410AppendBlockChars = 992;

// Every send of a ROM's PLU table opens its grid, record form and listing.
constexpr ProgramSpec plu410Spec(const char* name, quint8 caps)
{
    return {.code = 17, .name = name, .caps = caps, .form = "TfrmEcrPrgSharp410PluGrd",
            .detail = "TfrmEcrPrgSharp410Plu", .listing = "TFrmEcrPrgSharp410PLUQr"};
}
constexpr ProgramSpec plu410Spec2A(const char* name, quint8 caps)
{
    // The grid and the record form are the RCC2A's own, while the listing is the one the RCC1A
    // uses.
    return {.code = 17, .name = name, .caps = caps, .form = "TfrmEcrPrgSharp410PluGrd2A",
            .detail = "TfrmEcrPrgSharp410Plu2A", .listing = "TFrmEcrPrgSharp410PLUQr"};
}

// The indexes of both ROMs' PLU tables: the code, the name, the department's PLUs.
constexpr IndexSpec kPlu410Indexes[] = {
    {"", "PLU Code", true},
    {"Name", "Descriptor", false, false, true},
    {"LinkDept", "Dept Num;PLU Code", false, false, true},
};

} // namespace

// --- PLU (RCC1A) -------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410PLU::Spec() const
{
    static constexpr ProgramSpec kSpec = sharp::asPluFile(plu410Spec("PLU", 7));
    return kSpec;
}

// The unused bits go back as the register last sent them; a new PLU has them clear.
const sharp::RecordLayout& tEcrPrgSharp410PLU::Layout() const
{
    // Offsets count characters from the start of the record, and two characters hold eight bits.
    // The pair at 10 is shared: the entry type has bits 0 to 2, Link PLU bit 3, Set PLU bit 4, and
    // the constant the three above. The descriptor runs from 34 to 66 and the stock from there to
    // 66 + 8 = 74, the length kFixedChars states; a field added past it must raise that constant.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Code", FieldKind::LongInt, 0, 6),
        text("Descriptor", kPlu410DescriptorLetters, 34, 2 * kPlu410DescriptorLetters),
        special("Price 1", FieldKind::Money, 22, kPluPriceChars),
        bcd("Price 2", FieldKind::Money, 28, kPluPriceChars, 2).cutToPlaces(),
        bcd("Dept Num", FieldKind::LongInt, 6, 2),
        special("Amount Entry Type", FieldKind::Short, 10, 2),
        bit("Set PLU", 10, 4),
        bit("Link PLU", 10, 3),
        bit("Taxable 1", 14, 0),
        bit("Taxable 2", 14, 1),
        bit("Taxable 3", 14, 2),
        bit("Taxable 4", 14, 3),
        bit("Food Stamp", 14, 4),
        bit("Sign", 14, 7),
        listIndex("Tare Table Num", 12, 2, 4),
        listIndex("Scale Entry", 12, 0, 2),
        bcd("Commission Group", FieldKind::LongInt, 16, 2),
        bcd("Age Limitation", FieldKind::LongInt, 18, 2),
        bcd("Mix Match Table", FieldKind::LongInt, 20, 2),
        bcd("Base Quantity", FieldKind::Number, 8, 2),
        special("Stock Quantity", FieldKind::Number, 66, kPlu410StockChars),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(10, 5, 3, 0).inBlankRecordOnly(),
        constantBits(12, 6, 2, 0).inBlankRecordOnly(),
        constantBits(14, 5, 2, 0).inBlankRecordOnly(),
    };
    static const sharp::RecordLayout kLayout(kFields, kPlu410Indexes);
    return kLayout;
}

bool tEcrPrgSharp410PLU::RecordSizeFollowsWidths() const
{
    return true;
}

int tEcrPrgSharp410PLU::FixedChars() const
{
    return kFixedChars;
}

sharp410::Rom tEcrPrgSharp410PLU::PluRom() const
{
    return sharp410::Rom::RCC1A;
}

tEcrPrgSharp410PLU::PluSend tEcrPrgSharp410PLU::SendKind() const
{
    return PluSend::Whole;
}

// PluRom() is virtual, so an RCC2A class gets the names of its own table here without overriding
// this method.
const sharp410::PluPrograms& tEcrPrgSharp410PLU::Programs() const
{
    return sharp410::PluProgramsOf(Owner(), PluRom());
}

QString tEcrPrgSharp410PLU::WidthsRefusal() const
{
    // FixedChars() is virtual as well: the one check asks for 74 characters of an RCC1A record and
    // 90 of an RCC2A one.
    return ShortRecordRefusal(FixedChars());
}

void tEcrPrgSharp410PLU::InitFieldWidths()
{
    tEcrPrgSharp410::InitFieldWidths();
    // Only the listed fields are set; 2, 5 and 7 keep the width the base class gave them.
    for (const auto& [field, chars] : {std::pair{0, 6}, {1, 16}, {3, 12}, {4, 32}, {6, 8}, {8, 36}, {9, 36}})
        SetFieldLen(field, chars);
}

std::optional<tEcrFieldRange> tEcrPrgSharp410PLU::GetFieldRange(const QString& field) const
{
    // Rounding toward zero agrees with EncodeSpecial, so the range judges a price by the cents
    // that will be sent.
    if (field.compare(kPlu410Price1, Qt::CaseInsensitive) == 0)
        return PluSectionFieldRange(kPlu410Price1, base::Rounding::TowardZero);
    // The range is asked for under "Stock", although the column is called "Stock Quantity".
    if (field.compare(kPlu410Stock, Qt::CaseInsensitive) == 0)
        return PluSectionFieldRange(QStringLiteral("Stock"));
    return tEcrPrgSharp410::GetFieldRange(field);
}

QString tEcrPrgSharp410PLU::GetTableName() const
{
    // The append and changes-only sends name the PLU program's table: names match without
    // regard to case, so it is that program's own.
    if (SendKind() == PluSend::Whole)
        return tEcrPrgSharp410::GetTableName();
    return QString::fromLatin1(Programs().plu);
}

sharp::FramingPolicy tEcrPrgSharp410PLU::Framing() const
{
    sharp::FramingPolicy policy = tEcrPrgSharp410::Framing();
    // At the default widths 992 characters have room for six whole records of either ROM: 6 x 146
    // = 876 and 6 x 162 = 972.
    if (SendKind() != PluSend::Whole)
        policy.sendBlockChars = kPlu410AppendBlockChars;
    return policy;
}

const tEcrPrgSharp410* tEcrPrgSharp410PLU::WidthsSource() const
{
    // The table's rows carry the records of the PLU program's last receive.
    const auto* plu = objectCast<tEcrPrgSharp410>(tEcr::FindPrgByClass(Owner(), Programs().plu));
    // A machine without that program, or with one of another family, leaves this program to its
    // own widths.
    return plu != nullptr ? plu : this;
}

SalePricing& tEcrPrgSharp410PLU::Sale()
{
    // Built on first use because the list's name depends on PluRom(), and a constructor of this
    // class would not yet reach the RCC2A's override. The object then stays for the program's life
    // and is reset for each send.
    if (!m_sale.has_value())
        m_sale.emplace(Programs().sale);
    return *m_sale;
}

// Asks the machine once and keeps the answer until the next transfer clears it, so that one file
// is not written or read with two different scales.
bool tEcrPrgSharp410PLU::fractional()
{
    // The model's reading of a blank flag, which its PLU reports share.
    if (!m_fractional.has_value())
        m_fractional = sharp::TableFractionalQuantity(Owner());
    return *m_fractional;
}

sharp::TransferRule tEcrPrgSharp410PLU::ChangesTransfers() const
{
    const sharp410::PluPrograms& programs = Programs();
    // The first list holds the programs whose sends count, the second those whose receives do.
    // Without the changes-only program in the first, rows it had already sent would go out again
    // the next time.
    return {{programs.plu, programs.append, programs.changesOnly}, {programs.plu}};
}

sharp::SaleListRule tEcrPrgSharp410PLU::ChangesSaleLists()
{
    return {kPlu410Code, sharp::SaleListTime::Today};
}

void tEcrPrgSharp410PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The settings and the sale lists belong to one send.
    if (isFirstBlockOfSend()) {
        // Both must be cleared before the first row is encoded, or the rows would take their
        // prices and scale from the previous send.
        Sale().Reset();
        m_fractional.reset();
    }
    tEcrPrgSharp410::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp410PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    const QStringList key =
        PluRom() == sharp410::Rom::RCC2A ? QStringList{kPlu410Code, kPlu410Type} : QStringList{kPlu410Code};
    // The row is encoded inside the wrapper so that an exception on the way, such as
    // EValueOutOfRange from EncodeSpecial, can be reported with the key columns chosen above.
    sharp::EncodeNamingRow(Table, key, [&] { tEcrPrgSharp410::BufFromRec(Buf, Table, Pos, RecIndex); });
}

QVariant tEcrPrgSharp410PLU::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The last argument lets leftJustified cut as well as pad: a name of 4 letters gets 12 spaces,
    // and one of 20 loses its last four.
    if (field.name == kPlu410Descriptor)
        return Table.value(kPlu410Descriptor).toString().leftJustified(kPlu410DescriptorLetters, u' ', true);
    return tEcrPrgSharp410::SendValue(field, Table);
}

// Writes the fields that need more than a plain conversion: a range check, a price from a sale
// list, or a scale that depends on the machine. A value that cannot be sent ends the encoding with
// an exception.
void tEcrPrgSharp410PLU::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == kPlu410EntryType) {
        const qint64 type = Table.value(kPlu410EntryType).toLongLong();
        // Three bits give (1 << 3) - 1 = 7 as the highest type. A larger one is refused instead of
        // cut, since the next bits of the same characters belong to Link PLU and Set PLU.
        const qint64 highest = (1 << kPlu410EntryTypeBitsSent) - 1;
        if (type < 0 || type > highest)
            throw EValueOutOfRange(type, 0, highest);
        BitsToBuf(Buf, at, 0, kPlu410EntryTypeBitsSent, qint32(type));
    } else if (field.name == kPlu410Price1) {
        // An empty result means that no running list prices this PLU, and the regular price goes
        // out. The test is on has_value(), not on the amount, so a sale price of 0 is still a sale
        // price.
        const std::optional<base::Decimal> sale = Sale().RunningPrice(Owner(), Table.value(kPlu410Code).toLongLong());
        inField(kPlu410Price1, 2, [&] {
            // A sale price and the regular one alike are cut to cents.
            const qint64 cents = sale.has_value() ? SaleCents(*sale)
                                                  : ExactUnits(Table.value(kPlu410Price1), 2, kPlu410Price1,
                                                               base::Rounding::TowardZero);
            // Cutting to cents makes a regular price of 12.349 go out as 1234, not 1235.
            BcdNumToBuf(Buf, at, kPluPriceChars, false, cents);
        });
        // Noted only once the price is written: if that throws, the row is not recorded as sent at
        // a sale price and will not be stamped for it.
        if (sale.has_value())
            Sale().NoteSalePriced(Table);
    } else if (field.name == kPlu410Stock) {
        const QVariant stock = Table.value(kPlu410Stock);
        // Zero is told apart because its digits are the same at any scale. Otherwise, 2.5 goes out
        // as 2500 on a machine that counts fractions, and 3 goes out as 3 on one that does not.
        const int places =
            sharp::StockPlaces(stock.toDouble() == 0, kPluStockPlaces, [this] { return fractional(); });
        inField(kPlu410Stock, places, [&] {
            BcdNumToBuf(Buf, at, kPlu410StockChars, true, ExactUnits(stock, places, kPlu410Stock));
        });
    }
}

// Reverses EncodeSpecial field by field. Price digits 001234 become 12.34, and nothing here asks
// the sale lists, so the price the register holds is stored as the regular one.
void tEcrPrgSharp410PLU::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                       db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    if (field.name == kPlu410EntryType)
        Table.setValue(kPlu410EntryType, BitsFromBuf(Buf, at, 0, kPlu410EntryTypeBitsRead));
    else if (field.name == kPlu410Price1)
        Table.setValue(kPlu410Price1, base::Decimal(BcdNumFromBuf(Buf, at, kPluPriceChars, false), 2).toDouble());
    else if (field.name == kPlu410Stock) {
        const qint64 stock = BcdNumFromBuf(Buf, at, kPlu410StockChars, true);
        // The scale must be chosen as in EncodeSpecial: 2500 is 2.5 with three places but 2500
        // units with none.
        const int places = sharp::StockPlaces(stock == 0, kPluStockPlaces, [this] { return fractional(); });
        Table.setValue(kPlu410Stock, base::Decimal(stock, places).toDouble());
    }
}

void tEcrPrgSharp410PLU::BeforeFileToTbl(db::Table& Table)
{
    // Taken once, before the first row, so that a long receive does not give its later rows later
    // times. A row stamped after the receive would look changed on the PC and go out with the next
    // changes-only send.
    m_receiveStamp = sharp::ReceivedStamp(base::clock().now());
    m_fractional.reset();
    tEcrPrgSharp410::BeforeFileToTbl(Table);
}

void tEcrPrgSharp410PLU::EndOfFileToTbl(db::Table& Table)
{
    // Dropped here so that a record decoded after this receive does not take over its time.
    m_receiveStamp.reset();
    tEcrPrgSharp410::EndOfFileToTbl(Table);
}

void tEcrPrgSharp410PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // The base call comes first because the layout has a receive blank the three date columns;
    // dates set before it would be lost.
    tEcrPrgSharp410::BufToRec(Table, Buf, Pos, RecIndex);
    // Without a receive in progress there is no shared stamp, and the record gets one from the
    // clock.
    const QDateTime stamp = m_receiveStamp ? *m_receiveStamp : sharp::ReceivedStamp(base::clock().now());
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtAdded"), stamp);
    // The register has just reported this PLU, so the row must not keep a date of deletion.
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
}

void tEcrPrgSharp410PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp410::AfterFileFromTbl(workFile);
    // Stamps the rows EncodeSpecial noted. They are looked up in the PLU program's table even when
    // an append or changes-only program made the send, since that is where the rows live.
    Sale().StampSalePriced(*this, Programs().plu);
}

void tEcrPrgSharp410PLU::SendEnded()
{
    tEcrPrgSharp410::SendEnded();
    // The first stamp counts from the building of the file, and a slow send could outlast it. With
    // a file built at 10:00 the rows get 10:05; if the send ends at 10:07, this second stamp moves
    // them to 10:12, so they are still later than the send.
    Sale().StampSalePriced(*this, Programs().plu);
}

// --- PLU/UPC (RCC2A) ---------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410PLU2A::Spec() const
{
    static constexpr ProgramSpec kSpec = sharp::asPluFile(plu410Spec2A("PLU/UPC", 7));
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410PLU2A::Layout() const
{
    // The code takes 14 characters instead of 6, which moves the fields after it by 8. The kitchen
    // flags at 30 and the constant digits at 32 add 8 more, so the prices, descriptor and stock
    // lie 16 further on than in the RCC1A's record. Type has a width of 0 because it is part of
    // the code's digits. The stock ends at 82 + 8 = 90, which kFixedChars2A must match.
    static constexpr sharp::RecordField kFields[] = {
        special("PLU Code", FieldKind::Number, 0, kItemNumberDigits).within(0, kHighestItemNumber),
        special("Type", FieldKind::Alpha, 0, 0, 6),
        text("Descriptor", kPlu410DescriptorLetters, 50, 2 * kPlu410DescriptorLetters),
        special("Price 1", FieldKind::Money, 38, kPluPriceChars),
        bcd("Price 2", FieldKind::Money, 44, kPluPriceChars, 2).cutToPlaces(),
        bcd("Dept Num", FieldKind::LongInt, 14, 2),
        special("Amount Entry Type", FieldKind::Short, 18, 2),
        bit("Set PLU", 18, 4),
        bit("Link PLU", 18, 3),
        bit("Rec Delete", 18, 5),
        bit("Taxable 1", 22, 0),
        bit("Taxable 2", 22, 1),
        bit("Taxable 3", 22, 2),
        bit("Taxable 4", 22, 3),
        bit("Food Stamp", 22, 4),
        bit("Sign", 22, 7),
        listIndex("Tare Table Num", 20, 2, 4),
        listIndex("Scale Entry", 20, 0, 2),
        bcd("Commission Group", FieldKind::LongInt, 24, 2),
        bcd("Age Limitation", FieldKind::LongInt, 26, 2),
        bcd("Mix Match Table", FieldKind::LongInt, 28, 2),
        bit("Kitchen1", 30, 0),
        bit("Kitchen2", 30, 1),
        bit("Chit", 30, 2),
        bcd("Base Quantity", FieldKind::Number, 16, 2),
        special("Stock Quantity", FieldKind::Number, 82, kPlu410StockChars),
        pcColumn("DtModified", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtDeleted", FieldKind::Timestamp).blankedByReceive(),
        pcColumn("DtAdded", FieldKind::Timestamp).blankedByReceive(),
        constantBits(18, 6, 2, 0).inBlankRecordOnly(),
        constantBits(20, 6, 2, 0).inBlankRecordOnly(),
        constantBits(22, 5, 2, 0).inBlankRecordOnly(),
        constantBits(30, 3, 5, 0).inBlankRecordOnly(),
        constantDigits(32, 6, 0).inBlankRecordOnly(),
    };
    static const sharp::RecordLayout kLayout(kFields, kPlu410Indexes);
    return kLayout;
}

sharp410::Rom tEcrPrgSharp410PLU2A::PluRom() const
{
    return sharp410::Rom::RCC2A;
}

int tEcrPrgSharp410PLU2A::FixedChars() const
{
    return kFixedChars2A;
}

void tEcrPrgSharp410PLU2A::InitFieldWidths()
{
    // This must run first, since it sets fields 0 and 1 to the RCC1A's 6 and 16. The calls after
    // it add 8 + 2 + 6 characters, which takes the default record from 146 to 162.
    tEcrPrgSharp410PLU::InitFieldWidths();
    SetFieldLen(0, 14);
    SetFieldLen(1, 18);
    SetFieldLen(2, 6);
}

void tEcrPrgSharp410PLU2A::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                         db::Table& Table)
{
    if (field.name == kPlu410Type)
        return; // written with the code
    if (field.name != kPlu410Code) {
        tEcrPrgSharp410PLU::EncodeSpecial(field, Buf, Pos, Table);
        return;
    }
    // Code and Type join into one number of fourteen digits, so both are read here. A pair that is
    // refused throws before the buffer is touched.
    const qint64 digits = ItemNumberDigits(Table.value(kPlu410Code).toLongLong(),
                                           Table.value(kPlu410Type).toString(), kPlu410Numbering);
    BcdNumToBuf(Buf, Pos + field.spec.offset, kItemNumberDigits, false, digits);
}

void tEcrPrgSharp410PLU2A::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                         db::Table& Table)
{
    if (field.name == kPlu410Type)
        return; // read with the code
    if (field.name != kPlu410Code) {
        tEcrPrgSharp410PLU::DecodeSpecial(field, Buf, Pos, Table);
        return;
    }
    const ItemNumber item =
        sharp410::PluUpcItem(BcdNumFromBuf(Buf, Pos + field.spec.offset, kItemNumberDigits, false));
    // Both columns are set from the same split, because a later send needs the matching pair to
    // rebuild these digits.
    Table.setValue(kPlu410Code, item.number);
    Table.setValue(kPlu410Type, item.type);
}

// --- Append and changes only -------------------------------------------------------------------------

tEcrPrgSharp410PLU::PluSend tEcrPrgSharp410PLUAppend::SendKind() const
{
    // This one answer points GetTableName at the PLU program's table and shortens the blocks in
    // Framing. The changes-only classes inherit it.
    return PluSend::Append;
}

const ProgramSpec& tEcrPrgSharp410PLUAppend::Spec() const
{
    static constexpr ProgramSpec kSpec = plu410Spec("PLU Append", 9);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp420PLUAppend::Spec() const
{
    // The caps are 1 where the 410's append has 9; nothing else in the two specs differs.
    static constexpr ProgramSpec kSpec = plu410Spec("PLU Append", 1);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp410PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec = plu410Spec("PLU Changes Only", 9);
    return kSpec;
}

tEcrPrgSharp410PLU::PluSend tEcrPrgSharp410PLUAppend2A::SendKind() const
{
    // Stated again because this class descends from the RCC2A's table, not from the RCC1A's
    // append, and would otherwise inherit Whole.
    return PluSend::Append;
}

const ProgramSpec& tEcrPrgSharp410PLUAppend2A::Spec() const
{
    static constexpr ProgramSpec kSpec = plu410Spec2A("PLU/UPC Append", 9);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp410PluCO2A::Spec() const
{
    static constexpr ProgramSpec kSpec = plu410Spec2A("PLU/UPC Changes Only", 9);
    return kSpec;
}

const ProgramSpec& tEcrPrgSharp420PLUCo2A::Spec() const
{
    // Only the displayed name differs from the 410's spec; the grid and record form remain the
    // RCC2A's.
    static constexpr ProgramSpec kSpec = plu410Spec2A("PLU Changes Only", 9);
    return kSpec;
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp410PLUSale::Spec() const
{
    // The detail name must be one that registerSharp410PluSaleForms registers, as it is how the
    // program refers to its form.
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp410PLUSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp410PLUSale::tableDef() const
{
    // The columns are those of a sale list, not of a PLU record. The RCC2A and 420 sale classes
    // inherit this definition.
    return sharp::SaleListTableDef();
}

const ProgramSpec& tEcrPrgSharp410PLUSale2A::Spec() const
{
    // Differs from the RCC1A's sale spec in its name and its form, whose constructor selects the
    // RCC2A's PLU table.
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU/UPC Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp410PLUSale2A"};
    return kSpec;
}
