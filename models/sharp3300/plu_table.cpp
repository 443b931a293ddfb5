/*
 * Defines the PLU record and moves it between table and register, along with the append,
 * changes-only and sale-list programs built on it. The layout covers the fixed part; behind it lie
 * prices, names, stock and key texts, whose places depend on the allocated widths of fields 3, 4,
 * 6 and 20. BufFromRec and BufToRec let the base do the fixed part, then encode or decode those
 * areas themselves. A running sale replaces the first price on the way out, and the rows so priced
 * are noted and stamped when the send ends. Fraction setting, sale lists and receive stamp are
 * kept for one transfer and renewed at the next.
 */
#include "models/sharp3300/plu_table.h"

#include "core/model/tecr.h"
#include "models/common/keyboard_send_chain.h"
#include "models/common/changes_only.h"
#include "models/sharp3300/tecr_sharp3300.h"
#include "models/common/fractional_quantity.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <map>
#include <string_view>
#include <utility>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp3300PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp3300PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp3300PLUSale)

// Names of their own: the family's library is built as one unit.
namespace plu3300 {
namespace {

// A receive asks for these names on every record: the six a record can hold are built once.
QString priceField(int n)
{
    static const QString kNames[] = {QStringLiteral("Price 1"), QStringLiteral("Price 2"), QStringLiteral("Price 3"),
                                     QStringLiteral("Price 4"), QStringLiteral("Price 5"), QStringLiteral("Price 6")};
    // Numbers outside 1 to 6 still get a proper name, only built anew on each call.
    return n >= 1 && n <= 6 ? kNames[n - 1] : QStringLiteral("Price %1").arg(n);
}

QString nameField(int n)
{
    static const QString kNames[] = {QStringLiteral("Price Name 1"), QStringLiteral("Price Name 2"),
                                     QStringLiteral("Price Name 3"), QStringLiteral("Price Name 4"),
                                     QStringLiteral("Price Name 5"), QStringLiteral("Price Name 6")};
    return n >= 1 && n <= 6 ? kNames[n - 1] : QStringLiteral("Price Name %1").arg(n);
}

// Made once for each field and number, for the same reason; `field` is a name of the family's
// declarations, which live as long as the program.
const QString& textField(const char* field, int n)
{
    // By the name's address: the declarations' names stay where they are.
    static std::map<std::pair<const char*, int>, QString> names;
    // The new entry starts as an empty string and is filled only when it was added. A map does not
    // move its entries when it grows, so the references returned earlier stay valid.
    auto [it, added] = names.try_emplace({field, n});
    if (added)
        it->second = QString::fromLatin1(field) + QString::number(n);
    return it->second;
}

const QString kPluNum = QStringLiteral("PLU Num");
const QString kStock = QStringLiteral("Stock");
const QString kMinimumStock = QStringLiteral("Minimum Stock");
const QString kCvmCharacter = QStringLiteral("CVM Character");

// Stock travels in thousandths on a register that counts fractions, else in whole units; the
// minimum always in ten-thousandths.
constexpr int kStockPlaces = 3;
constexpr int kMinimumStockPlaces = 4;
// Characters of "Stock", and of "Minimum Stock" after it, in the stock area.
constexpr int kStockChars = 8;
// Characters of the CVM character: one byte.
constexpr int kCvmChars = 2;
// The widest text a name or key text of the table holds.
constexpr int kTextChars = 16;
// A block takes at most this many characters of PLU records, and the framing's 992 fewer.
constexpr int kRecordCharsPerBlock = 1000;

} // namespace
} // namespace plu3300

using namespace plu3300;

// --- tEcrPrgSharp3300PLU -----------------------------------------------------------------------------

tEcrPrgSharp3300PLU::tEcrPrgSharp3300PLU()
{
    SetIntOpt(9, 0x0B400100);
    // Every width is cleared first, so only the four areas the record size counts start with one.
    // They add 6 + 32 + 16 + 32 = 86 characters to the fixed part.
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        SetFieldLen(k, 0);
    SetFieldLen(3, 6);
    SetFieldLen(4, 32);
    SetFieldLen(6, 16);
    SetFieldLen(20, 32);
}

tEcrPrgSharp3300PLU::~tEcrPrgSharp3300PLU() = default;

const ProgramSpec& tEcrPrgSharp3300PLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU", .rje = "4200", .caps = 15,
                                       .form = "TfrmEcrPrgSharp3300PluGrd", .detail = "TFrmEcrPrgSharp3300Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr",
                                       .pluFile = true};
    return kSpec;
}

// Builds the field list for a layout. The variant supplies the names of the five key texts, so
// `texts` must hold five, and decides whether the repeat-round bit and the third printer are
// present; these go in at their place in the list, not at its end.
std::vector<sharp::RecordField> tEcrPrgSharp3300PLU::PluRecordFields(const RecordVariant& variant)
{
    // The areas after the fixed part move with the register's field widths: their fields are
    // Special and written by BufFromRec and BufToRec below.
    std::vector<sharp::RecordField> fields = {
        bcd("PLU Num", FieldKind::LongInt, 0, 6),
        special("Price Name 1", FieldKind::Alpha, 0, 0, kTextChars),
        special("Price 1", FieldKind::Money, 0, 0),
        bcd("Department", FieldKind::Short, 6, 2),
        listIndex("Amt Entry Type", 8, 0, 2),
    };
    if (variant.repeatRound)
        fields.push_back(bit("Repeat Round", 8, 4));
    // Offsets count characters, and two characters make one byte, so several fields can share an
    // offset with different bits: at 30, "Menu Type" takes bits 0 and 1 and the zero price flags
    // bits 3 to 7. The repeated fields lie side by side: the five recipe tables start at 38, 42,
    // 46, 50 and 54, and the hourly groups follow at 58.
    fields.insert(fields.end(), {
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        bcd("Commission", FieldKind::Short, 12, 2),
        listIndex("Scale", 14, 4, 2),
        listIndex("Tare Tbl Num", 14, 0, 4),
        bit("Sign", 10, 7),
        listIndex("Price Shift", 18, 4, 2),
        bcd("Coupon PLU", FieldKind::LongInt, 20, 6),
        bit("Condiment Type", 26, 1),
        bit("Condiment Entry", 26, 0),
        bcd("Condiment Tbl Num", FieldKind::LongInt, 28, 2),
        listIndex("Menu Type", 30, 0, 2),
        bcd("Set Link Tbl Num", FieldKind::LongInt, 32, 2),
        bcd("Mix Match Tbl Num", FieldKind::LongInt, 34, 2),
        bcd("Base Qty", FieldKind::LongInt, 36, 2),
        bcd("Recipe Tbl #", FieldKind::LongInt, 38, 4).times(5, 4),
        bcd("Hourly Grp #", FieldKind::LongInt, 58, 2).times(3, 2),
        bcd("Group #", FieldKind::LongInt, 64, 2).times(3, 2),
        bcd("Priority Grp", FieldKind::Short, 70, 2),
        bit("Modified Output", 74, 1),
        hex("Key Attrib", FieldKind::LongInt, 76, 2),
    });
    // Key texts have no offset here, since their place depends on the widths before them;
    // encodeAreas finds it.
    for (int i = 0; i < 5; ++i)
        fields.push_back(special(variant.texts[i], FieldKind::Alpha, 0, 0, kTextChars));
    fields.insert(fields.end(), {
        bit("Zero Price 1", 30, 3),
        bit("Zero Price 2", 30, 4),
        bit("Zero Price 3", 30, 5),
        bit("Zero Price 4", 30, 6),
        bit("Zero Price 5", 30, 7),
        bit("CHIT Receipt", 74, 0),
    });
    if (variant.thirdPrinter)
        fields.push_back(listIndex("Output KP Num 3", 74, 4, 4));
    fields.insert(fields.end(), {
        listIndex("Output KP Num 1", 72, 4, 4),
        listIndex("Output KP Num 2", 72, 0, 4),
        hex("CVM CTRL CHAR", FieldKind::LongInt, 78, 2),
        special("Price 2", FieldKind::Money, 0, 0),
        special("Price 3", FieldKind::Money, 0, 0),
        special("Price 4", FieldKind::Money, 0, 0),
        special("Price 5", FieldKind::Money, 0, 0),
        special("Price Name 2", FieldKind::Alpha, 0, 0, kTextChars),
        special("Price Name 3", FieldKind::Alpha, 0, 0, kTextChars),
        special("Price Name 4", FieldKind::Alpha, 0, 0, kTextChars),
        special("Price Name 5", FieldKind::Alpha, 0, 0, kTextChars),
        special("Minimum Stock", FieldKind::Number, 0, 0),
        special("Stock", FieldKind::Number, 0, 0),
        special("DtModified", FieldKind::Timestamp, 0, 0),
        special("DtDeleted", FieldKind::Timestamp, 0, 0),
        special("DtAdded", FieldKind::Timestamp, 0, 0),
        // The register's reserved bits go out clear.
        constantBits(16, 0, 8, 0),
        constantBits(18, 0, 2, 0),
    });
    return fields;
}

std::span<const IndexSpec> tEcrPrgSharp3300PLU::RecordIndexes()
{
    static constexpr IndexSpec kIndexes[] = {
        {"", "PLU Num", true},
        {"Price Name 1", "Price Name 1", false, false, true},
        {"LinkDept", "Department;PLU Num", false, false, true},
    };
    return kIndexes;
}

const sharp::RecordLayout& tEcrPrgSharp3300PLU::Layout() const
{
    static constexpr const char* kKeyTexts[] = {"Key Text1", "Key Text2", "Key Text3", "Key Text4", "Key Text5"};
    // The fields are static so that they live as long as the layout built on them; both are made
    // on the first call.
    static const std::vector<sharp::RecordField> kFields = PluRecordFields({kKeyTexts, false, false});
    static const sharp::RecordLayout kLayout(kFields, RecordIndexes());
    return kLayout;
}

qint32 tEcrPrgSharp3300PLU::GetPrgRecSize() const
{
    // The terms stand in the order of the areas in the record: fixed part, prices, names, stock,
    // texts. The encoding and decoding methods add up the same widths to find their places.
    return kFixedChars + FieldLen(3) + FieldLen(4) + FieldLen(6) + FieldLen(20);
}

qint32 tEcrPrgSharp3300PLU::GetMaxRecsInBlk() const
{
    const qint32 size = GetPrgRecSize();
    // Only whole records count: a size of 166 gives 6 records, one above 1000 gives 0. The test
    // keeps a size of 0 out of the division.
    return size > 0 ? kRecordCharsPerBlock / size : 0;
}

bool tEcrPrgSharp3300PLU::HdrIncludesField20() const
{
    // Field 20 is the width of the key texts and part of the record size.
    return true;
}

bool tEcrPrgSharp3300PLU::RecordSizeFollowsAllocation() const
{
    // Four of the five terms of the record size are allocated widths.
    return true;
}

tEcrPrgSharp3300PLU::Programs tEcrPrgSharp3300PLU::PluPrograms() const
{
    return {"tEcrPrgSharp3300PLU", "tEcrPrgSharp3300PluAppend", "tEcrPrgSharp3300PluCO", "tEcrPrgSharp3300PLUSale"};
}

int tEcrPrgSharp3300PLU::NameChars() const
{
    // Up to 32 characters the area is a single name and its width is the name's. A wider one is
    // shared evenly by the form's names: for five names, 160 characters give 32 each and 80 give
    // 16.
    return FieldLen(4) > 32 ? FieldLen(4) / Areas().names : FieldLen(4);
}

int tEcrPrgSharp3300PLU::KeyTextChars() const
{
    const int name = NameChars();
    // A key text is as wide as a name of 32 and twice as wide as any other: names of 16 give texts
    // of 32, names of 24 texts of 48. A name width of 0 gives 0, which leaves the texts out.
    return name == 32 ? 32 : 2 * name;
}

tEcrPrgSharp3300PLU::TextArea tEcrPrgSharp3300PLU::Texts() const
{
    return {"Key Text", FieldLen(20), KeyTextChars()};
}

tEcrPrgSharp3300PLU::AreaForm tEcrPrgSharp3300PLU::Areas() const
{
    // The default form. Its members steer where the prices start, how many prices and names there
    // are, and which optional parts the areas have.
    return {};
}

tEcrPrgSharp3300PLU::MinimumStockForm tEcrPrgSharp3300PLU::MinimumStock()
{
    // Fixed places and no sign. Were the places left empty, the minimum would take those of the
    // stock.
    return {kMinimumStockPlaces, false};
}

QDateTime tEcrPrgSharp3300PLU::ReceiveStamp() const
{
    // A minute before now, to the minute: rows saved now count as older than the save.
    QDateTime stamp = base::clock().now().addSecs(-60);
    // Seconds and below are dropped: a receive at 10:15:42 is stamped 10:14:00.
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute()));
    return stamp;
}

bool tEcrPrgSharp3300PLU::Fractional()
{
    // Looked up on first need and kept, so that the records of a transfer share one answer.
    // BufFromTbl and BeforeFileToTbl clear it, otherwise a changed setting would go unnoticed.
    if (!m_fractional.has_value())
        m_fractional = sharp::TableFractionalQuantity(Owner());
    return *m_fractional;
}

int tEcrPrgSharp3300PLU::stockPlaces(bool zero)
{
    // The setting is passed as a call, so it is looked up only if StockPlaces asks for it.
    return sharp::StockPlaces(zero, kStockPlaces, [this] { return Fractional(); });
}

SalePricing& tEcrPrgSharp3300PLU::Sale()
{
    // Made on first use and then kept: rows noted while records are encoded must still be there
    // when the send ends and they are stamped.
    if (!m_sale.has_value())
        m_sale.emplace(PluPrograms().saleLists, PluPrograms().saleItemLines);
    return *m_sale;
}

void tEcrPrgSharp3300PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        // "Fractional Quantity" and the sale lists are read once a send.
        m_fractional.reset();
        Sale().Reset();
    }
    tEcrPrgSharp3300::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp3300PLU::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/, int /*Pos*/,
                                        db::Table& /*Table*/)
{
    // The areas are written by BufFromRec once the fixed part is done.
}

// Nothing to do here: BufToRec decodes the areas and sets the dates after the base has read the
// fixed part.
void tEcrPrgSharp3300PLU::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/, int /*Pos*/,
                                        db::Table& /*Table*/)
{
}

// Chooses between two record forms: true means two names straight after the prices and no stock or
// texts, false the areas.
bool tEcrPrgSharp3300PLU::TwoNameRecord() const
{
    return false;
}

std::optional<tEcrFieldRange> tEcrPrgSharp3300PLU::GetFieldRange(const QString& field) const
{
    // Ties the width written here to the one the shared ranges are made for, so an edited price
    // cannot be allowed more digits than the record holds.
    static_assert(kPriceChars == sharp::kPluPriceChars);
    // A first price the register takes cut to cents is edited so too.
    const bool cutFirst = Areas().truncatesFirstPrice && field.compare(priceField(1), Qt::CaseInsensitive) == 0;
    // The shared PLU ranges are asked first and the base only for fields they do not know. The
    // rounding differs for a cut first price: 1.239 is edited to 1.23 toward zero, but to 1.24
    // otherwise.
    if (std::optional<tEcrFieldRange> section = sharp::PluSectionFieldRange(
            field, cutFirst ? base::Rounding::TowardZero : base::Rounding::HalfEven))
        return section;
    return tEcrPrgSharp3300::GetFieldRange(field);
}

// Writes the price area. A running sale touches only the first price; the others come from the
// table.
void tEcrPrgSharp3300PLU::encodePrices(QByteArray& Buf, int start, db::Table& Table)
{
    const qint64 plu = Table.value(kPluNum).toLongLong();
    const AreaForm form = Areas();
    const int prices = start + form.fixedChars;
    // A price area too narrow for one price holds none: the first price would overwrite the names.
    if (kPriceChars > FieldLen(3))
        return;
    const std::optional<SaleMatch> sale = Sale().RunningSale(Owner(), plu);
    inField(priceField(1), 2, [&] {
        qint64 cents = 0;
        // The sale price wins over the table's. Without a sale, the form decides whether the first
        // price is cut to cents or converted as it is, so that 1.25 becomes 125.
        if (sale.has_value())
            cents = SaleCents(sale->price);
        else if (form.truncatesFirstPrice)
            cents = SaleCents(ExactDecimal(Table.value(priceField(1)), priceField(1)));
        else
            cents = ExactUnits(Table.value(priceField(1)), 2, priceField(1));
        BcdNumToBuf(Buf, prices, kPriceChars, false, cents);
    });
    // Noted after the price has been written, so a row whose price failed to encode is not stamped
    // as sent at the sale price.
    if (sale.has_value())
        Sale().NoteSalePriced(Table);
    // Ends at the first price that would pass the allocated area, since the names begin right
    // behind it.
    for (int i = 2; i <= form.prices && kPriceChars * i <= FieldLen(3); ++i)
        inField(priceField(i), 2, [&] {
            BcdNumToBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false,
                        ExactUnits(Table.value(priceField(i)), 2, priceField(i)));
        });
}

void tEcrPrgSharp3300PLU::decodePrices(db::Table& Table, const QByteArray& Buf, int start) const
{
    const AreaForm form = Areas();
    const int prices = start + form.fixedChars;
    for (int i = 1; i <= form.prices; ++i) {
        // A price the area has no room for is stored as 0, not left at the row's old value;
        // reading on would take characters of the names for digits.
        const bool fits = kPriceChars * i <= FieldLen(3);
        const qint64 cents = fits ? BcdNumFromBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false) : 0;
        Table.setNumber(DecodedColumn(Table, priceField(i)), base::Decimal(cents, 2).toDouble());
    }
}

// Writes names, stock, CVM character and key texts in this order. `texts` moves along as the next
// free place, so each part depends on the ones before it having advanced it.
void tEcrPrgSharp3300PLU::encodeAreas(QByteArray& Buf, int start, db::Table& Table)
{
    const AreaForm form = Areas();
    const int names = start + form.fixedChars + FieldLen(3);
    const int nameChars = NameChars();
    // A name width of 0 writes nothing, and names past the allocated area are left out.
    for (int i = 1; nameChars > 0 && i <= form.names && nameChars * i <= FieldLen(4); ++i) {
        QString name = Table.value(nameField(i)).toString();
        // Two characters carry one letter, so a name area of 32 holds 16. "Tea" becomes the three
        // letters, a zero character and twelve blanks; a name that fills the area gets no zero
        // character.
        if (form.namesPadWithBlanks && name.size() < nameChars / 2)
            name = (name + QChar(u'\0')).leftJustified(nameChars / 2, QLatin1Char(' '));
        TextToBuf(Buf, names + nameChars * (i - 1), nameChars, name);
    }

    int texts = names + FieldLen(4);
    // Stock is written only when the allocated width is exactly the form's. With any other width
    // `texts` stays put, and the next part starts directly behind the names.
    if (FieldLen(6) == form.stockWidth) {
        const QVariant stock = Table.value(kStock);
        // The places depend on whether the value is zero, so this is settled before the value is
        // converted.
        const int places = stockPlaces(stock.toDouble() == 0);
        inField(kStock, places, [&] { BcdNumToBuf(Buf, texts, 8, true, ExactUnits(stock, places, kStock)); });
        texts += kStockChars;
        if (form.minimumStock) {
            const MinimumStockForm minimum = MinimumStock();
            const QVariant value = Table.value(kMinimumStock);
            // A form without fixed places falls back to the stock's rule, applied to the minimum's
            // own value. With four places, 2.5 is written as 25000.
            const int minimumPlaces = minimum.places.value_or(stockPlaces(value.toDouble() == 0));
            inField(kMinimumStock, minimumPlaces, [&] {
                BcdNumToBuf(Buf, texts, 8, minimum.isSigned, ExactUnits(value, minimumPlaces, kMinimumStock));
            });
            texts += kStockChars;
        }
    }
    // The end of this record. What follows must not pass it, because the next record of the block
    // may begin there.
    const int end = start + GetPrgRecSize();
    if (form.cvmCharacter) {
        if (texts + kCvmChars <= end)
            inField(kCvmCharacter,
                    [&] { BinNumToBuf(Buf, texts, kCvmChars, Table.value(kCvmCharacter).toLongLong()); });
        // Advanced even if the character did not fit: the place then lies past the end, and the
        // key texts are left out too.
        texts += kCvmChars;
    }
    const TextArea area = Texts();
    // A text must fit both the texts' own area and the record; the loop ends at the first that
    // does not. The test for a width above 0 comes first because every text would fit at 0.
    for (int i = 1; area.eachChars > 0 && i <= area.count && area.eachChars * i <= area.chars &&
                    texts + area.eachChars * i <= end;
         ++i)
        TextToBuf(Buf, texts + area.eachChars * (i - 1), area.eachChars,
                  Table.value(textField(area.field, i)).toString());
}

// Reads the areas in the order encodeAreas writes them, so a change to one needs the same change
// in the other. Parts the record does not hold are set to empty or 0, which keeps values of an
// earlier receive from staying in the row.
void tEcrPrgSharp3300PLU::decodeAreas(db::Table& Table, const QByteArray& Buf, int start)
{
    const AreaForm form = Areas();
    const int names = start + form.fixedChars + FieldLen(3);
    const int nameChars = NameChars();
    for (int i = 1; i <= form.names; ++i) {
        const bool fits = nameChars > 0 && nameChars * i <= FieldLen(4);
        Table.setText(DecodedColumn(Table, nameField(i)),
                      fits ? TextFromBuf(Buf, names + nameChars * (i - 1), nameChars) : QString());
    }
    int texts = names + FieldLen(4);
    if (FieldLen(6) == form.stockWidth) {
        const qint64 stock = BcdNumFromBuf(Buf, texts, 8, true);
        // Zero is tested on the digits as received, before the places are known.
        Table.setNumber(DecodedColumn(Table, kStock),
                        base::Decimal(stock, stockPlaces(stock == 0)).toDouble());
        texts += kStockChars;
        if (form.minimumStock) {
            const MinimumStockForm minimum = MinimumStock();
            const qint64 digits = BcdNumFromBuf(Buf, texts, 8, minimum.isSigned);
            Table.setNumber(
                DecodedColumn(Table, kMinimumStock),
                base::Decimal(digits, minimum.places.value_or(stockPlaces(digits == 0))).toDouble());
            texts += kStockChars;
        }
    } else {
        // Without a stock area of the expected width nothing is read and `texts` is not moved, as
        // on the send.
        Table.setNumber(DecodedColumn(Table, kStock), 0.0);
        if (form.minimumStock)
            Table.setNumber(DecodedColumn(Table, kMinimumStock), 0.0);
    }
    const int end = start + GetPrgRecSize();
    if (form.cvmCharacter) {
        // Read only if both characters lie within the record, else stored as 0.
        Table.setInteger(DecodedColumn(Table, kCvmCharacter),
                         texts + kCvmChars <= end ? BinNumFromBuf(Buf, texts, kCvmChars) : 0);
        texts += kCvmChars;
    }
    const TextArea area = Texts();
    // Runs through all the texts instead of stopping at the first that does not fit, so that the
    // rest are emptied.
    for (int i = 1; i <= area.count; ++i) {
        const bool fits =
            area.eachChars > 0 && area.eachChars * i <= area.chars && texts + area.eachChars * i <= end;
        Table.setText(DecodedColumn(Table, textField(area.field, i)),
                      fits ? TextFromBuf(Buf, texts + area.eachChars * (i - 1), area.eachChars) : QString());
    }
}

void tEcrPrgSharp3300PLU::encodeTwoNames(QByteArray& Buf, int start, db::Table& Table) const
{
    // Counted from the start of the record, so it can be compared with the record size; `start` is
    // added only when writing. The allocated width of the names plays no part here, as each name
    // takes kTwoNameChars.
    const int names = kFixedChars + FieldLen(3);
    for (int i = 1; i <= 2 && names + kTwoNameChars * i <= GetPrgRecSize(); ++i)
        TextToBuf(Buf, start + names + kTwoNameChars * (i - 1), kTwoNameChars, Table.value(nameField(i)).toString());
}

void tEcrPrgSharp3300PLU::decodeTwoNames(db::Table& Table, const QByteArray& Buf, int start) const
{
    // A name the record is too short for stays empty: past its end lies the next record.
    const int names = kFixedChars + FieldLen(3);
    // Both names are always set, where the encoder simply stops at the end of the record.
    for (int i = 1; i <= 2; ++i) {
        const bool fits = names + kTwoNameChars * i <= GetPrgRecSize();
        Table.setValue(nameField(i), fits ? TextFromBuf(Buf, start + names + kTwoNameChars * (i - 1), kTwoNameChars)
                                          : QString());
    }
}

void tEcrPrgSharp3300PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    // The base moves Pos past the record, so its start is kept for the areas.
    const int start = Pos;
    tEcrPrgSharp3300::BufFromRec(Buf, Table, Pos, RecIndex);
    encodePrices(Buf, start, Table);
    if (TwoNameRecord())
        encodeTwoNames(Buf, start, Table);
    else
        encodeAreas(Buf, start, Table);
}

void tEcrPrgSharp3300PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Kept for the same reason as in BufFromRec: after the base call Pos no longer points at this
    // record.
    const int start = Pos;
    tEcrPrgSharp3300::BufToRec(Table, Buf, Pos, RecIndex);
    decodePrices(Table, Buf, start);
    if (TwoNameRecord())
        decodeTwoNames(Table, Buf, start);
    else
        decodeAreas(Table, Buf, start);
    // Within a file, all rows share the stamp taken at its start; a record read outside one gets a
    // stamp of its own. The deletion date is cleared, so a row marked as deleted counts as present
    // once the register sends it.
    const QDateTime stamp = m_receiveStamp.has_value() ? *m_receiveStamp : ReceiveStamp();
    Table.setValue(QStringLiteral("DtModified"), stamp);
    Table.setValue(QStringLiteral("DtDeleted"), QVariant());
    Table.setValue(QStringLiteral("DtAdded"), stamp);
}

void tEcrPrgSharp3300PLU::BeforeFileToTbl(db::Table& Table)
{
    // Clears the fraction setting and takes the stamp before the base starts, so that the first
    // record already finds both renewed.
    m_fractional.reset();
    m_receiveStamp = ReceiveStamp();
    tEcrPrgSharp3300::BeforeFileToTbl(Table);
}

void tEcrPrgSharp3300PLU::EndOfFileToTbl(db::Table& Table)
{
    // Without this, a record read later outside a file would get the old file's stamp.
    m_receiveStamp.reset();
    tEcrPrgSharp3300::EndOfFileToTbl(Table);
}

void tEcrPrgSharp3300PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp3300::AfterFileFromTbl(workFile);
    // Rows noted while the file was made are stamped in the PLU table, once the base has finished
    // with the work file.
    Sale().StampSalePriced(*this, PluPrograms().plu);
}

void tEcrPrgSharp3300PLU::SendEnded()
{
    tEcrPrgSharp3300::SendEnded();
    // The same stamping as after a file, for the rows priced during a send.
    Sale().StampSalePriced(*this, PluPrograms().plu);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp3300PluAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Append", .rje = "5200", .caps = 1,
                                       .form = "TfrmEcrPrgSharp3300PluGrd", .detail = "TFrmEcrPrgSharp3300Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr"};
    return kSpec;
}

QString tEcrPrgSharp3300PluAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp3300Plu");
}

const TClass* tEcrPrgSharp3300PluAppend::NextPrgClass()
{
    // The program that follows comes from the shared send chain, not from the base's order.
    return sharp::NextInSendChain(*this);
}

const ProgramSpec& tEcrPrgSharp3300PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Changes Only", .rje = "5200", .caps = 9,
                                       .form = "TfrmEcrPrgSharp3300PluGrd", .detail = "TFrmEcrPrgSharp3300Plu",
                                       .listing = "TfrmEcrPrgSharp3300PluQr"};
    return kSpec;
}

sharp::TransferRule tEcrPrgSharp3300PluCO::Transfers() const
{
    // The class names come from PluPrograms, so the rule uses the same names as the sale pricing
    // and the stamping.
    const Programs programs = PluPrograms();
    return {{programs.plu, programs.changesOnly, programs.append}, {programs.plu}};
}

sharp::SaleListRule tEcrPrgSharp3300PluCO::SaleLists() const
{
    // Sale lists are matched by the PLU number and by today's date.
    return {kPluNum, sharp::SaleListTime::Today};
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp3300PLUSale::Spec() const
{
    // The code is 0 and no job is named, unlike the PLU programs above.
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 12, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp3300PLUSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp3300PLUSale::tableDef() const
{
    // The columns come from the shared sale list definition, so this program does not use the PLU
    // record's layout for its table.
    return sharp::SaleListTableDef();
}

// Left empty on purpose of the override: a new sale list table gets no starting rows from here.
void tEcrPrgSharp3300PLUSale::InitNewTable(db::Table& /*Table*/) {}
