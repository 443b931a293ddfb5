#include "models/sharp750/plu_table.h"

#include "core/model/tecr.h"
#include "models/common/changes_only.h"
#include "models/sharp750/srv_table.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QStringList>

#include <algorithm>

using namespace sharp750;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp750PLU)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLU002)
KV_DEFINE_OBJECT(tEcrPrgSharp750PluAppend)
KV_DEFINE_OBJECT(tEcrPrgSharp750PluCO)
KV_DEFINE_OBJECT(tEcrPrgSharp750PLUSale)

namespace {

QString priceField(int n)
{
    return QStringLiteral("Price %1").arg(n);
}

QString nameField(int n)
{
    return QStringLiteral("Price Name %1").arg(n);
}

const QString kPluNum = QStringLiteral("PLU Num");
const QString kStock = QStringLiteral("Stock");
const QString kMinimumStock = QStringLiteral("Minimum Stock");
const QString kDtModified = QStringLiteral("DtModified");
const QString kDtDeleted = QStringLiteral("DtDeleted");
const QString kDtAdded = QStringLiteral("DtAdded");

// Stock travels in thousandths on a register that counts fractions, else in whole units.
constexpr int kStockPlaces = 3;

QString currencyText(const base::Decimal& price)
{
    const std::optional<base::Decimal> cents = price.rescale(2);
    return QLatin1Char('$') + (cents.has_value() ? *cents : price).toString(u'.', u',');
}

} // namespace

// --- Sale list text --------------------------------------------------------------------------------

namespace sharp750 {

QByteArray SaleListText(const std::vector<SaleItem>& items)
{
    QStringList lines;
    lines << QString::number(items.size());
    for (const SaleItem& item : items)
        lines << QString::number(item.pluNumber) << item.descriptor << currencyText(item.regularPrice)
              << currencyText(item.salePrice);
    return base::toWin1252(lines.join(QStringLiteral("\r\n")));
}

namespace {

QStringList itemLines(const QByteArray& itemsText)
{
    QStringList lines = base::fromWin1252(itemsText).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

base::Decimal listPrice(const QString& text, qint64 pluNumber)
{
    const std::optional<base::Decimal> price = SaleListPrice(text);
    if (!price.has_value())
        throw EConvertError(
            QStringLiteral("Sale price \"%1\" of PLU %2 is not a currency value").arg(text).arg(pluNumber));
    return *price;
}

} // namespace

std::optional<base::Decimal> SaleListPrice(const QString& text)
{
    // The currency sign the form writes before the price, whatever it is, if it is there.
    QString number = text.trimmed();
    qsizetype start = 0;
    while (start < number.size() && !number.at(start).isDigit() && number.at(start) != u'-' &&
           number.at(start) != u'.')
        ++start;
    number = number.mid(start).trimmed();
    if (number.isEmpty())
        return std::nullopt;
    return base::Decimal::parse(number, u'.', u',');
}

std::optional<base::Decimal> SalePriceInList(const QByteArray& itemsText, qint64 pluNumber)
{
    if (itemsText.trimmed().isEmpty())
        return std::nullopt;
    const QStringList lines = itemLines(itemsText);
    const QString number = QString::number(pluNumber);
    for (qsizetype i = 1; i < lines.size(); i += 4) {
        if (lines.at(i) == number)
            return listPrice(lines.value(i + 3), pluNumber);
    }
    return std::nullopt;
}

std::vector<SaleItem> SaleListItems(const QByteArray& itemsText)
{
    std::vector<SaleItem> items;
    if (itemsText.trimmed().isEmpty())
        return items;
    const QStringList lines = itemLines(itemsText);
    bool ok = false;
    const int count = lines.value(0).trimmed().toInt(&ok);
    if (!ok || count < 0)
        throw EConvertError(QStringLiteral("The sale list's item count \"%1\" is not a number").arg(lines.value(0)));
    for (int r = 1; r <= count && 4 * r < lines.size(); ++r) {
        SaleItem item;
        item.pluNumber = lines.at(4 * r - 3).toLongLong();
        item.descriptor = lines.at(4 * r - 2);
        item.regularPrice = listPrice(lines.at(4 * r - 1), item.pluNumber);
        item.salePrice = listPrice(lines.at(4 * r), item.pluNumber);
        items.push_back(item);
    }
    return items;
}

bool SaleListHolds(const QByteArray& itemsText, qint64 pluNumber)
{
    if (itemsText.trimmed().isEmpty())
        return false;
    const QStringList lines = itemLines(itemsText);
    const QString number = QString::number(pluNumber);
    for (qsizetype i = 1; i < lines.size(); i += 4)
        if (lines.at(i) == number)
            return true;
    return false;
}

qint64 ExactUnits(const QVariant& value, int places, const QString& field)
{
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), places);
    if (!d.has_value())
        throw EValueOutOfRange(0, 0, 0, field);
    return d->units();
}

qint64 SaleCents(const base::Decimal& price)
{
    if (price.places() <= 2) {
        const std::optional<base::Decimal> cents = price.rescale(2);
        if (!cents.has_value())
            throw EValueOutOfRange(price.units(), 0, 999999);
        return cents->units();
    }
    qint64 divisor = 1;
    for (int p = price.places(); p > 2; --p)
        divisor *= 10;
    return price.units() / divisor;
}

// --- Sale pricing of one send ------------------------------------------------------------------------

SalePricing::SalePricing(const char* saleListClass) : m_saleListClass(saleListClass) {}

void SalePricing::Reset()
{
    m_lists.reset();
    m_salePriced.clear();
}

const std::vector<SalePricing::List>& SalePricing::lists(const tEcr* ecr)
{
    if (m_lists.has_value())
        return *m_lists;
    m_lists.emplace();
    tEcrPrg* sale = tEcr::FindPrgByClass(ecr, m_saleListClass);
    if (sale == nullptr)
        return *m_lists;
    db::Table& table = sale->OpenTable();
    for (bool more = table.first(); more; more = table.next()) {
        List list;
        list.begin = table.value(QStringLiteral("List Begin Date")).toDateTime();
        list.end = table.value(QStringLiteral("List End Date")).toDateTime();
        list.items = table.field(QStringLiteral("List Items")).asBytes();
        // A list without both ends never runs.
        if (list.begin.isValid() && list.end.isValid())
            m_lists->push_back(list);
    }
    sale->CloseTable();
    return *m_lists;
}

std::optional<base::Decimal> SalePricing::RunningPrice(const tEcr* ecr, qint64 pluNumber)
{
    const QDateTime now = base::clock().now();
    for (const List& list : lists(ecr)) {
        if (now < list.begin || now > list.end)
            continue;
        if (std::optional<base::Decimal> price = SalePriceInList(list.items, pluNumber))
            return price;
    }
    return std::nullopt;
}

bool SalePricing::OnListToday(const tEcr* ecr, qint64 pluNumber)
{
    const QDate today = base::clock().now().date();
    return std::ranges::any_of(lists(ecr), [&](const List& list) {
        return list.begin.date() <= today && list.end.date() >= today && SaleListHolds(list.items, pluNumber);
    });
}

bool SalePricing::OnListNow(const tEcr* ecr, qint64 pluNumber)
{
    const QDateTime now = base::clock().now();
    return std::ranges::any_of(lists(ecr), [&](const List& list) {
        return list.begin <= now && list.end >= now && SaleListHolds(list.items, pluNumber);
    });
}

void SalePricing::NoteSalePriced(qint64 pluNumber)
{
    m_salePriced.push_back(pluNumber);
}

void SalePricing::StampSalePriced(tEcrPrg& sender, const char* pluClass)
{
    if (m_salePriced.empty())
        return;
    tEcrPrg* plu = tEcr::FindPrgByClass(sender.Owner(), pluClass);
    if (plu == nullptr)
        return;
    QDateTime resend = base::clock().now().addSecs(kResendSeconds);
    resend.setTime(QTime(resend.time().hour(), resend.time().minute()));
    db::Table& table = plu->OpenTable();
    // A sale may price a whole table: its stamps go in as one write.
    db::Transaction transaction(*tEcrPrg::ProgDatabase());
    for (const qint64 number : m_salePriced) {
        if (!table.findKey({number}))
            continue;
        table.edit();
        table.setValue(QStringLiteral("DtModified"), resend);
        table.post();
    }
    transaction.commit();
    if (plu == &sender)
        sender.CloseTable();
}

} // namespace sharp750

// --- tEcrPrgSharp750PLU ------------------------------------------------------------------------------

tEcrPrgSharp750PLU::tEcrPrgSharp750PLU()
{
    SetIntOpt(9, 180);
    for (int k = 0; k < sharp::kAllocFieldCount; ++k)
        SetFieldLen(k, 0);
    SetFieldLen(3, 6);
    SetFieldLen(4, 32);
    SetFieldLen(6, 16);
}

tEcrPrgSharp750PLU::~tEcrPrgSharp750PLU() = default;

const ProgramSpec& tEcrPrgSharp750PLU::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU", .rje = "5200", .perBlock = 4, .caps = 15,
                                       .form = "TfrmEcrPrgSharp750PluGrd", .detail = "TFrmEcrPrgSharp750Plu",
                                       .listing = "TfrmEcrPrgSharp750PluQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750PLU::Layout() const
{
    // The sections after the fixed part move with the register's field widths: their fields are
    // Special and written by BufFromRec and BufToRec below.
    static constexpr sharp::RecordField kFields[] = {
        bcd("PLU Num", FieldKind::LongInt, 0, 6),
        special("Price Name 1", FieldKind::Alpha, 0, 0, 16),
        special("Price 1", FieldKind::Money, 0, 0),
        bcd("Department", FieldKind::Short, 6, 2),
        listIndex("Amt Entry Type", 8, 0, 2),
        bit("Taxable1", 10, 0),
        bit("Taxable2", 10, 1),
        bit("Taxable3", 10, 2),
        bit("Taxable4", 10, 3),
        bcd("Commission", FieldKind::Short, 12, 2),
        listIndex("Scale", 14, 4, 2),
        listIndex("Tare Tbl Num", 14, 0, 4),
        invertedBit("Enabled Item1", 16, 0),
        invertedBit("Enabled Item2", 16, 1),
        invertedBit("Enabled Item3", 16, 2),
        invertedBit("Enabled Item4", 16, 3),
        invertedBit("Enabled Item5", 16, 4),
        invertedBit("Enabled Item6", 16, 5),
        invertedBit("Enabled Item7", 16, 6),
        invertedBit("Enabled Item8", 16, 7),
        invertedBit("Enabled Item9", 18, 0),
        invertedBit("Enabled Item Percent", 18, 1),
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
        bit("CHIT Receipt", 74, 0),
        listIndex("Output KP Num 1", 72, 4, 4),
        listIndex("Output KP Num 2", 72, 0, 4),
        hex("CVM CTRL CHAR", FieldKind::LongInt, 76, 2),
        special("Price 2", FieldKind::Money, 0, 0),
        special("Price 3", FieldKind::Money, 0, 0),
        special("Price 4", FieldKind::Money, 0, 0),
        special("Price 5", FieldKind::Money, 0, 0),
        special("Price Name 2", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 3", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 4", FieldKind::Alpha, 0, 0, 16),
        special("Price Name 5", FieldKind::Alpha, 0, 0, 16),
        special("Minimum Stock", FieldKind::Number, 0, 0),
        special("Stock", FieldKind::Number, 0, 0),
        special("DtModified", FieldKind::Timestamp, 0, 0),
        special("DtDeleted", FieldKind::Timestamp, 0, 0),
        special("DtAdded", FieldKind::Timestamp, 0, 0),
    };
    static constexpr IndexSpec kIndexes[] = {
        {"", "PLU Num", true},
        {"Price Name 1", "Price Name 1", false, false, true},
        {"LinkDept", "Department;PLU Num"},
    };
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp750PLU::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp750PLU");
}

qint32 tEcrPrgSharp750PLU::GetPrgRecSize() const
{
    return 6 + FieldLen(1) + FieldLen(3) + FieldLen(4) + FieldLen(6);
}

int tEcrPrgSharp750PLU::NameChars() const
{
    return FieldLen(4) <= 32 ? FieldLen(4) : FieldLen(4) / 5;
}

void tEcrPrgSharp750PLU::checkRecordSize() const
{
    // Until the register's widths are known (no allocation row for the PLU file yet) the record
    // size cannot hold the fixed part: the sections would run into the next record.
    const qint32 size = GetPrgRecSize();
    if (FieldLen(1) < kFixedChars - 6 || size < kFixedChars + kPriceChars)
        throw EFieldLayout(QStringLiteral("The register's PLU record of %1 characters cannot hold the PLU fields; "
                                          "receive the File Allocation table first")
                               .arg(size));
}

bool tEcrPrgSharp750PLU::fractional()
{
    if (!m_fractional.has_value())
        m_fractional = FractionalQuantity(Owner());
    return *m_fractional;
}

std::optional<tEcrFieldRange> tEcrPrgSharp750PLU::SectionFieldRange(const QString& field)
{
    for (int i = 1; i <= 5; ++i) {
        if (field.compare(priceField(i), Qt::CaseInsensitive) == 0) {
            qint64 high = 1;
            for (int digit = 0; digit < kPriceChars; ++digit)
                high *= 10;
            return tEcrFieldRange{0, high - 1, 2};
        }
    }
    if (field.compare(kStock, Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{-9'999'999, 9'999'999, kStockPlaces};
    return std::nullopt;
}

std::optional<tEcrFieldRange> tEcrPrgSharp750PLU::GetFieldRange(const QString& field) const
{
    if (field.compare(kMinimumStock, Qt::CaseInsensitive) == 0)
        return SectionFieldRange(kStock);
    if (std::optional<tEcrFieldRange> section = SectionFieldRange(field))
        return section;
    return tEcrPrgSharp750::GetFieldRange(field);
}

std::optional<base::Decimal> tEcrPrgSharp750PLU::RunningSalePrice(qint64 pluNumber)
{
    return m_sale.RunningPrice(Owner(), pluNumber);
}

void tEcrPrgSharp750PLU::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        // Settings, sale lists and the sale-priced PLUs belong to one send.
        m_fractional.reset();
        m_sale.Reset();
    }
    tEcrPrgSharp750::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp750PLU::EncodeSpecial(const sharp::RecordLayout::Field& /*field*/, QByteArray& /*Buf*/, int /*Pos*/,
                                       db::Table& /*Table*/)
{
    // The sections are written by BufFromRec once the fixed part is done.
}

void tEcrPrgSharp750PLU::DecodeSpecial(const sharp::RecordLayout::Field& /*field*/, const QByteArray& /*Buf*/, int /*Pos*/,
                                       db::Table& /*Table*/)
{
}

void tEcrPrgSharp750PLU::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    checkRecordSize();
    const int start = Pos;
    tEcrPrgSharp750::BufFromRec(Buf, Table, Pos, RecIndex);

    const qint64 plu = Table.value(kPluNum).toLongLong();
    const int prices = start + kFixedChars;
    const std::optional<base::Decimal> sale = RunningSalePrice(plu);
    inField(priceField(1), 2, [&] {
        qint64 cents = 0;
        if (sale.has_value()) {
            cents = SaleCents(*sale);
        } else {
            cents = ExactUnits(Table.value(priceField(1)), 2, priceField(1));
        }
        BcdNumToBuf(Buf, prices, kPriceChars, false, cents);
    });
    if (sale.has_value())
        m_sale.NoteSalePriced(plu);
    for (int i = 2; kPriceChars * i <= FieldLen(3); ++i)
        inField(priceField(i), 2, [&] {
            BcdNumToBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false,
                        ExactUnits(Table.value(priceField(i)), 2, priceField(i)));
        });

    const int names = prices + FieldLen(3);
    const int nameChars = NameChars();
    if (nameChars > 0)
        for (int i = 1; i <= 5 && nameChars * i <= FieldLen(4); ++i)
            TextToBuf(Buf, names + nameChars * (i - 1), nameChars, Table.value(nameField(i)).toString());

    if (FieldLen(6) == kStockSectionChars) {
        const int stock = names + FieldLen(4);
        const int places = fractional() ? kStockPlaces : 0;
        // Both as signed thousandths (or units): what the decoder reads back. For a minimum that
        // is not negative these are the characters of the minimum in ten-thousandths unsigned.
        inField(kStock, places,
                [&] { BcdNumToBuf(Buf, stock, 8, true, ExactUnits(Table.value(kStock), places, kStock)); });
        inField(kMinimumStock, places, [&] {
            BcdNumToBuf(Buf, stock + 8, 8, true, ExactUnits(Table.value(kMinimumStock), places, kMinimumStock));
        });
    }
}

void tEcrPrgSharp750PLU::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    checkRecordSize();
    const int start = Pos;
    tEcrPrgSharp750::BufToRec(Table, Buf, Pos, RecIndex);

    const int prices = start + kFixedChars;
    for (int i = 1; i <= 5; ++i) {
        const bool fits = kPriceChars * i <= FieldLen(3);
        const qint64 cents = fits ? BcdNumFromBuf(Buf, prices + kPriceChars * (i - 1), kPriceChars, false) : 0;
        Table.setValue(priceField(i), base::Decimal(cents, 2).toDouble());
    }
    const int names = prices + FieldLen(3);
    const int nameChars = NameChars();
    for (int i = 1; i <= 5; ++i) {
        const bool fits = nameChars > 0 && nameChars * i <= FieldLen(4);
        Table.setValue(nameField(i), fits ? TextFromBuf(Buf, names + nameChars * (i - 1), nameChars) : QString());
    }
    if (FieldLen(6) == kStockSectionChars) {
        const int stock = names + FieldLen(4);
        const int places = fractional() ? kStockPlaces : 0;
        Table.setValue(kStock, base::Decimal(BcdNumFromBuf(Buf, stock, 8, true), places).toDouble());
        Table.setValue(kMinimumStock, base::Decimal(BcdNumFromBuf(Buf, stock + 8, 8, true), places).toDouble());
    } else {
        Table.setValue(kStock, 0.0);
        Table.setValue(kMinimumStock, 0.0);
    }
    const QDateTime now = base::clock().now();
    Table.setValue(kDtModified, now);
    Table.setValue(kDtDeleted, QVariant());
    Table.setValue(kDtAdded, now);
}

void tEcrPrgSharp750PLU::BeforeFileToTbl(db::Table& Table)
{
    m_fractional.reset();
    tEcrPrgSharp750::BeforeFileToTbl(Table);
}

void tEcrPrgSharp750PLU::InitNewTable(db::Table& Table)
{
    const QDateTime now = base::clock().now();
    Table.append();
    Table.setValue(kPluNum, 1);
    Table.setValue(nameField(1), QStringLiteral("PLU00001"));
    for (int i = 1; i <= 5; ++i)
        Table.setValue(priceField(i), 0.0);
    Table.setValue(QStringLiteral("Department"), 1);
    Table.setValue(QStringLiteral("Amt Entry Type"), 2);
    for (const sharp::RecordLayout::Field& field : Layout().fields()) {
        const sharp::RecordField& f = field.spec;
        if (field.name.isEmpty() || !Table.value(field.name).isNull())
            continue;
        if (f.codec == sharp::Codec::InvertedBit)
            Table.setValue(field.name, true); // every item enabled
        else if (f.kind == FieldKind::Logical)
            Table.setValue(field.name, false);
        else if (f.kind != FieldKind::Alpha && f.kind != FieldKind::Timestamp)
            Table.setValue(field.name, 0);
    }
    Table.setValue(kDtModified, now);
    Table.setValue(kDtAdded, now);
    Table.setValue(kDtDeleted, now);
    Table.post();
}

void tEcrPrgSharp750PLU::AfterFileFromTbl(const QString& workFile)
{
    tEcrPrgSharp750::AfterFileFromTbl(workFile);
    m_sale.StampSalePriced(*this, kPluClass);
}

void tEcrPrgSharp750PLU::SendEnded()
{
    tEcrPrgSharp750::SendEnded();
    m_sale.StampSalePriced(*this, kPluClass);
}

// --- Append and changes only -------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PluAppend::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Append", .rje = "5200", .perBlock = 4, .caps = 1,
                                       .form = "TfrmEcrPrgSharp750PluGrd", .detail = "TFrmEcrPrgSharp750Plu",
                                       .listing = "TfrmEcrPrgSharp750PluQr"};
    return kSpec;
}

QString tEcrPrgSharp750PluAppend::GetTableName() const
{
    return QStringLiteral("tEcrPrgSharp750Plu");
}

const ProgramSpec& tEcrPrgSharp750PluCO::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 17, .name = "PLU Changes Only", .rje = "5200", .perBlock = 4,
                                       .caps = 9, .form = "TfrmEcrPrgSharp750PluGrd",
                                       .detail = "TFrmEcrPrgSharp750Plu", .listing = "TfrmEcrPrgSharp750PluQr"};
    return kSpec;
}

QDateTime tEcrPrgSharp750PluCO::ChangedSince() const
{
    return sharp::LastTransferOf(*this, {kPluClass, kAppendClass});
}

void tEcrPrgSharp750PluCO::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend())
        m_since = ChangedSince();
    tEcrPrgSharp750PluAppend::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

bool tEcrPrgSharp750PluCO::SendsRow(db::Table& Table)
{
    return sharp::ChangedAfter(Table, m_since);
}

// --- Sale lists --------------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp750PLUSale::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 0, .name = "PLU Sale", .caps = 4, .form = kGridForm,
                                       .detail = "TfrmEcrPrgSharp750PLUSale"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp750PLUSale::tableDef() const
{
    return SaleTableDef();
}

const db::TableDef& tEcrPrgSharp750PLUSale::SaleTableDef()
{
    static constexpr FieldSpec kFields[] = {
        {"List Num", FieldKind::LongInt},
        {"List Name", FieldKind::Alpha, 20},
        {"List Begin Date", FieldKind::Timestamp},
        {"List End Date", FieldKind::Timestamp},
        {"List Items", FieldKind::Binary},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "List Num", true}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrPrgSharp750PLUSale::InitNewTable(db::Table& /*Table*/) {}
