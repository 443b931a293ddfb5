/*
 * Writes and reads sale lists as text, and answers whether a PLU is on sale and at what price. A
 * list's text is a count line, then a fixed group of lines per item, so writer and readers must
 * agree on the group's size. SalePricing loads the dated lists from their table on the first
 * question, keeps them until Reset and searches them in table order. During a send NoteSalePriced
 * collects row keys, and StampSalePriced then sets a new modification time on those rows. The last
 * functions give the sale table's definition and the limits of some PLU fields.
 */
#include "models/common/sale_pricing.h"

#include "core/model/tecr.h"
#include "core/model/tecr_fnct.h"
#include "core/model/table_fields.h"
#include "core/model/tecr_prg.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QStringList>

#include <algorithm>

using db::FieldKind;

// --- Sale list text --------------------------------------------------------------------------------

namespace sharp {

namespace {

QString currencyText(const base::Decimal& price)
{
    const std::optional<base::Decimal> cents = price.rescale(2);
    // A price that cannot be rescaled to cents is written with the places it has.
    return QLatin1Char('$') + (cents.has_value() ? *cents : price).toString(u'.', u',');
}

} // namespace

// An item's lines are number, descriptor, regular price and sale price, with the quantity as a
// fifth where linesPerItem calls for it. Two items of four lines make nine lines with the count,
// and no line break follows the last.
QByteArray SaleListText(const std::vector<SaleItem>& items, int linesPerItem)
{
    QStringList lines;
    lines << QString::number(items.size());
    for (const SaleItem& item : items) {
        lines << QString::number(item.pluNumber) << item.descriptor << currencyText(item.regularPrice)
              << currencyText(item.salePrice);
        if (linesPerItem >= kSaleItemLinesWithQuantity)
            lines << QString::number(item.baseQuantity);
    }
    return base::toWin1252(lines.join(QStringLiteral("\r\n")));
}

namespace {

QStringList itemLines(const QByteArray& itemsText)
{
    // Splitting at the line feed and dropping one carriage return accepts both line endings. Blank
    // lines stay in the list, so an empty descriptor does not shift the lines after it.
    QStringList lines = base::fromWin1252(itemsText).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// An empty price and an unreadable one are refused alike, with the PLU named in the error.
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
    // Skips to the first digit, minus or point, so "$1,234.50" leaves "1,234.50". Text with none
    // of these ends up empty and gives nullopt.
    while (start < number.size() && !number.at(start).isDigit() && number.at(start) != u'-' &&
           number.at(start) != u'.')
        ++start;
    number = number.mid(start).trimmed();
    if (number.isEmpty())
        return std::nullopt;
    return base::Decimal::parse(number, u'.', u',');
}

std::optional<SaleMatch> SaleInList(const QByteArray& itemsText, qint64 pluNumber, int linesPerItem)
{
    // A blank list is no sale, not an error.
    if (itemsText.trimmed().isEmpty())
        return std::nullopt;
    const QStringList lines = itemLines(itemsText);
    const QString number = QString::number(pluNumber);
    for (qsizetype i = 1; i < lines.size(); i += linesPerItem) {
        // Compared as text: a number written with leading zeros or spaces does not match.
        if (lines.at(i) != number)
            continue;
        // value() gives an empty string past the end, so a list cut off inside the item fails as
        // an unreadable price rather than as an index out of range.
        SaleMatch match{listPrice(lines.value(i + 3), pluNumber), std::nullopt};
        if (linesPerItem >= kSaleItemLinesWithQuantity) {
            bool ok = false;
            match.quantity = lines.value(i + 4).trimmed().toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("Sale quantity \"%1\" of PLU %2 is not a number")
                                        .arg(lines.value(i + 4))
                                        .arg(pluNumber));
        }
        return match;
    }
    return std::nullopt;
}

std::optional<base::Decimal> SalePriceInList(const QByteArray& itemsText, qint64 pluNumber)
{
    const std::optional<SaleMatch> match = SaleInList(itemsText, pluNumber);
    return match.has_value() ? std::optional<base::Decimal>(match->price) : std::nullopt;
}

std::vector<SaleItem> SaleListItems(const QByteArray& itemsText, int linesPerItem)
{
    std::vector<SaleItem> items;
    if (itemsText.trimmed().isEmpty())
        return items;
    const QStringList lines = itemLines(itemsText);
    bool ok = false;
    const int count = lines.value(0).trimmed().toInt(&ok);
    if (!ok || count < 0)
        throw EConvertError(QStringLiteral("The sale list's item count \"%1\" is not a number").arg(lines.value(0)));
    // A count of 3 with four lines each needs 13 lines; surplus lines, such as the empty one after
    // a final line break, pass. The product is taken in qsizetype so that a large count does not
    // overflow int. The at() calls below rely on this check.
    if (lines.size() < 1 + qsizetype(linesPerItem) * count)
        throw EConvertError(QStringLiteral("The sale list names %1 items but holds the lines of fewer").arg(count));
    for (int r = 0; r < count; ++r) {
        const qsizetype first = qsizetype(linesPerItem) * r + 1;
        SaleItem item;
        item.pluNumber = lines.at(first).toLongLong();
        item.descriptor = lines.at(first + 1);
        item.regularPrice = listPrice(lines.at(first + 2), item.pluNumber);
        item.salePrice = listPrice(lines.at(first + 3), item.pluNumber);
        if (linesPerItem >= kSaleItemLinesWithQuantity) {
            bool ok = false;
            item.baseQuantity = lines.at(first + 4).trimmed().toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("Sale quantity \"%1\" of PLU %2 is not a number")
                                        .arg(lines.at(first + 4))
                                        .arg(item.pluNumber));
        }
        items.push_back(item);
    }
    return items;
}

// Looks only at the number lines, so an unreadable price or quantity does not throw here as it
// does in SaleInList.
bool SaleListHolds(const QByteArray& itemsText, qint64 pluNumber, int linesPerItem)
{
    if (itemsText.trimmed().isEmpty())
        return false;
    const QStringList lines = itemLines(itemsText);
    const QString number = QString::number(pluNumber);
    for (qsizetype i = 1; i < lines.size(); i += linesPerItem)
        if (lines.at(i) == number)
            return true;
    return false;
}

// Gives the value as a whole number of its smallest places: 1.25 at two places is 125. A value
// Decimal cannot hold is refused under the field's name.
qint64 ExactUnits(const QVariant& value, int places, const QString& field, base::Rounding rounding)
{
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), places, rounding);
    if (!d.has_value())
        throw EValueOutOfRange(0, 0, 0, field);
    return d->units();
}

base::Decimal ExactDecimal(const QVariant& value, const QString& field)
{
    // A table's money and numbers carry at most four places: beyond them a double's noise.
    constexpr int kTablePlaces = 4;
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), kTablePlaces);
    if (!d.has_value())
        throw EValueOutOfRange(0, 0, 0, field);
    return *d;
}

qint64 SaleCents(const base::Decimal& price)
{
    // Up to two places the price is scaled up exactly: 5 becomes 500 cents.
    if (price.places() <= 2) {
        const std::optional<base::Decimal> cents = price.rescale(2);
        if (!cents.has_value())
            throw EValueOutOfRange(price.units(), 0, 999999);
        return cents->units();
    }
    // Further places are cut off, not rounded: 1.239 is 1239 units at three places, the divisor is
    // 10, and the result is 123.
    qint64 divisor = 1;
    for (int p = price.places(); p > 2; --p)
        divisor *= 10;
    return price.units() / divisor;
}

// --- Sale pricing of one send ------------------------------------------------------------------------

SalePricing::SalePricing(const char* saleListClass, int linesPerItem)
    : m_saleListClass(saleListClass), m_linesPerItem(linesPerItem)
{
}

// Drops the loaded lists as well as the noted keys, so the next question reads the sale table
// again.
void SalePricing::Reset()
{
    m_lists.reset();
    m_salePriced.clear();
}

// Loads on the first call and answers from memory after that. The cache is not keyed by `ecr`, so
// the register of the first call decides the lists until Reset, which also ends the life of the
// returned reference.
const std::vector<SalePricing::List>& SalePricing::lists(const tEcr* ecr)
{
    if (m_lists.has_value())
        return *m_lists;
    // Filled before the lookup, so a register without a sale program is remembered as having no
    // lists and is not searched again for each PLU.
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

// The first running list that holds the PLU wins, even where a later one has a lower price.
std::optional<SaleMatch> SalePricing::RunningSale(const tEcr* ecr, qint64 pluNumber)
{
    const QDateTime now = base::clock().now();
    for (const List& list : lists(ecr)) {
        // Both ends count as running: a list ending at 20:00:00 still applies at that moment and
        // not a second later.
        if (now < list.begin || now > list.end)
            continue;
        if (std::optional<SaleMatch> match = SaleInList(list.items, pluNumber, m_linesPerItem))
            return match;
    }
    return std::nullopt;
}

std::optional<base::Decimal> SalePricing::RunningPrice(const tEcr* ecr, qint64 pluNumber)
{
    const std::optional<SaleMatch> match = RunningSale(ecr, pluNumber);
    return match.has_value() ? std::optional<base::Decimal>(match->price) : std::nullopt;
}

std::optional<SaleMatch> SalePricing::SaleToday(const tEcr* ecr, qint64 pluNumber)
{
    const QDate today = base::clock().now().date();
    for (const List& list : lists(ecr)) {
        // Compares dates only: a list that ended at 08:00 today still counts at 17:00, when
        // RunningSale no longer finds it.
        if (list.begin.date() > today || list.end.date() < today)
            continue;
        if (std::optional<SaleMatch> match = SaleInList(list.items, pluNumber, m_linesPerItem))
            return match;
    }
    return std::nullopt;
}

// The same days as SaleToday, but without reading the price, so a list with a bad price line still
// answers true.
bool SalePricing::OnListToday(const tEcr* ecr, qint64 pluNumber)
{
    const QDate today = base::clock().now().date();
    return std::ranges::any_of(lists(ecr), [&](const List& list) {
        return list.begin.date() <= today && list.end.date() >= today &&
               SaleListHolds(list.items, pluNumber, m_linesPerItem);
    });
}

// The same moments as RunningSale, again without reading the price.
bool SalePricing::OnListNow(const tEcr* ecr, qint64 pluNumber)
{
    const QDateTime now = base::clock().now();
    return std::ranges::any_of(lists(ecr), [&](const List& list) {
        return list.begin <= now && list.end >= now && SaleListHolds(list.items, pluNumber, m_linesPerItem);
    });
}

// Keeps the primary index's values in the index's field order, the order in which StampSalePriced
// passes them to findKey. Without a primary index the key stays empty, and StampSalePriced skips
// it.
void SalePricing::NoteSalePriced(const db::Table& row)
{
    const db::TableDef& def = row.def();
    const int primary = def.primaryIndex();
    QVariantList key;
    if (primary >= 0)
        for (const QString& field : def.indexes[std::size_t(primary)].fields)
            key << row.value(field);
    m_salePriced.push_back(key);
}

void SalePricing::StampSalePriced(tEcrPrg& sender, const char* pluClass)
{
    if (m_salePriced.empty())
        return;
    tEcrPrg* plu = tEcr::FindPrgByClass(sender.Owner(), pluClass);
    if (plu == nullptr)
        return;
    QDateTime resend = base::clock().now().addSecs(kResendSeconds);
    // Seconds are cut off after the addition: a sum of 10:15:42 is stamped as 10:15:00.
    resend.setTime(QTime(resend.time().hour(), resend.time().minute()));
    db::Table& table = plu->OpenTable();
    // A sale may price a whole table: its stamps go in as one write.
    db::Transaction transaction(*tEcrPrg::ProgDatabase());
    for (const QVariantList& key : m_salePriced) {
        // A noted row that is no longer in the table is passed over and the rest are still
        // stamped. A key noted twice gets the same stamp again, since the time is fixed before the
        // loop.
        if (key.isEmpty() || !table.findKey(key))
            continue;
        table.edit();
        table.setValue(QStringLiteral("DtModified"), resend);
        table.post();
    }
    transaction.commit();
    if (plu == &sender)
        sender.CloseTable();
}

// --- The sale lists' table and the PLU's sections -----------------------------------------------

const db::TableDef& SaleListTableDef()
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

// Covers "Price 1" to "Price 5" and "Stock", whatever their case; another field gets nullopt. The
// caller's rounding goes into the price ranges only.
std::optional<tEcrFieldRange> PluSectionFieldRange(const QString& field, base::Rounding rounding)
{
    for (int i = 1; i <= 5; ++i) {
        if (field.compare(QStringLiteral("Price %1").arg(i), Qt::CaseInsensitive) == 0) {
            // Builds the power of ten above the largest price: four digits would give 10000, and a
            // limit of 9999.
            qint64 high = 1;
            for (int digit = 0; digit < kPluPriceChars; ++digit)
                high *= 10;
            return tEcrFieldRange{0, high - 1, 2, rounding};
        }
    }
    if (field.compare(QLatin1String("Stock"), Qt::CaseInsensitive) == 0)
        return tEcrFieldRange{-9'999'999, 9'999'999, kPluStockPlaces};
    return std::nullopt;
}

} // namespace sharp
