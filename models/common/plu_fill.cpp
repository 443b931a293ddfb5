#include "models/common/plu_fill.h"

#include "platform/db/database.h"
#include "platform/db/field_value.h"
#include "platform/db/table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace sharp {

namespace {

// `prefix` (a few Latin-1 letters) and the number in decimal, zero-padded on the left to
// `width` characters as QString::rightJustified pads it (-5 gives "000-5"), cut to `most`
// characters. Made in one go: a fill makes one for every row.
QString zeroPadded(QLatin1StringView prefix, qint64 number, qsizetype width,
                   qsizetype most = std::numeric_limits<qsizetype>::max())
{
    char digits[24];
    char* const end = std::end(digits);
    char* first = end;
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--first = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--first = '-';
    const qsizetype length = end - first;
    std::array<char, 64> text;
    qsizetype at = std::copy(prefix.begin(), prefix.end(), text.begin()) - text.begin();
    at = std::fill_n(text.begin() + at, std::max<qsizetype>(width - length, 0), '0') - text.begin();
    at = std::copy(first, end, text.begin() + at) - text.begin();
    return QString::fromLatin1(text.data(), std::min(at, most));
}

} // namespace

QString RegisterPluName(qint64 pluNumber)
{
    return zeroPadded(QLatin1StringView("PLU"), pluNumber, 5, 8);
}

QString PaddedPluNumber(qint64 pluNumber)
{
    return zeroPadded({}, pluNumber, 5, 5);
}

QString ItemTypeOf(qint64 pluNumber)
{
    static const struct
    {
        qint64 below;
        const char* type;
    } kTypes[] = {{100000LL, "PLU"},
                  {1000000LL, "UPC_E"},
                  {100000000LL, "EAN_8"},
                  {1000000000000LL, "UPC_A"},
                  {10000000000000LL, "EAN_13"}};
    for (const auto& kind : kTypes)
        if (pluNumber < kind.below)
            return QString::fromLatin1(kind.type);
    return QStringLiteral("PLU");
}

QString ShortPluName(qint64 pluNumber)
{
    return (QStringLiteral("PL") + QString::number(pluNumber).rightJustified(5, QLatin1Char('0'))).left(7);
}

std::vector<PluFillDefault> RegisterPluDefaults()
{
    std::vector<PluFillDefault> defaults;
    defaults.push_back({QStringLiteral("Price Name 1"), QString(), PluFillDefault::Name::RegisterDefault});
    auto zero = [&](const QString& field) { defaults.push_back({field, 0}); };
    auto flag = [&](const QString& field, bool value) { defaults.push_back({field, value}); };
    for (int i = 1; i <= 5; ++i)
        zero(QStringLiteral("Price %1").arg(i));
    defaults.push_back({QStringLiteral("Department"), 1});
    defaults.push_back({QStringLiteral("Amt Entry Type"), 2});
    for (int i = 1; i <= 4; ++i)
        flag(QStringLiteral("Taxable%1").arg(i), false);
    for (const char* field : {"Commission", "Scale", "Tare Tbl Num", "Price Shift", "Coupon PLU", "Condiment Tbl Num",
                              "Menu Type", "Set Link Tbl Num", "Mix Match Tbl Num", "Base Qty", "Priority Grp",
                              "Output KP Num 1", "Output KP Num 2", "CVM CTRL CHAR", "Minimum Stock", "Stock"})
        zero(QString::fromLatin1(field));
    for (int i = 1; i <= 5; ++i)
        zero(QStringLiteral("Recipe Tbl %1").arg(i));
    for (int i = 1; i <= 3; ++i) {
        zero(QStringLiteral("Hourly Grp %1").arg(i));
        zero(QStringLiteral("Group %1").arg(i));
    }
    for (const char* field : {"Sign", "Condiment Type", "Condiment Entry", "Modified Output", "CHIT Receipt"})
        flag(QString::fromLatin1(field), false);
    for (int i = 1; i <= 9; ++i)
        flag(QStringLiteral("Enabled Item%1").arg(i), true);
    flag(QStringLiteral("Enabled Item Percent"), true);
    return defaults;
}

namespace {

struct Target
{
    int index;
    const PluFillDefault* fill;
    // A plain default in its field's form, taken once: a run stores it on every row it fills.
    QVariant value;
};

// The targets as a row is filled, in their order: plain defaults next to each other go to the
// table in one call, any other target alone.
struct FillStep
{
    std::vector<std::pair<int, QVariant>> plain;
    const Target* target = nullptr;
};

std::vector<FillStep> stepsOf(const std::vector<Target>& targets)
{
    std::vector<FillStep> steps;
    for (const Target& target : targets) {
        if (target.fill->name != PluFillDefault::Name::None || target.fill->overwrite) {
            steps.push_back({{}, &target});
            continue;
        }
        if (steps.empty() || steps.back().target != nullptr)
            steps.emplace_back();
        steps.back().plain.emplace_back(target.index, target.value);
    }
    return steps;
}

bool hasBlank(db::Table& table, const std::vector<Target>& targets)
{
    for (const Target& target : targets)
        if (!target.fill->overwrite && table.isNull(target.index))
            return true;
    return false;
}

} // namespace

int FillPluBlanks(db::Database& database, db::Table& table, const std::vector<PluFillDefault>& defaults,
                  const QString& numberField)
{
    // A default the field cannot take would stop the run half-way: refuse it before any row.
    std::vector<Target> targets;
    for (const PluFillDefault& fill : defaults) {
        const int index = table.fieldIndex(fill.field);
        if (index < 0)
            continue;
        // Names are texts: any text will do.
        QVariant value;
        if (fill.name == PluFillDefault::Name::None)
            value = db::coerceValue(table.def().fields[size_t(index)], fill.value);
        targets.push_back({index, &fill, value});
    }

    // Filling a name moves its row in the order of names: the run goes by key. Filling a field
    // of the key moves it in that order too: then the rows to fill are marked first and
    // visited by their marks. The numbers handed out follow the largest one there, whatever
    // the order the grid shows.
    const QString order = table.indexName();
    table.setIndexName({});
    const int number = table.fieldIndex(numberField);
    const db::TableDef& def = table.def();
    const QStringList key = def.primaryIndex() < 0 ? QStringList() : def.indexes[size_t(def.primaryIndex())].fields;
    bool moves = false;
    bool numbers = false;
    for (const Target& target : targets) {
        moves = moves || key.contains(def.fields[size_t(target.index)].name);
        numbers = numbers || target.fill->name == PluFillDefault::Name::NextNumber ||
                  target.fill->name == PluFillDefault::Name::UnusedNumber;
    }
    std::vector<db::Bookmark> blanks;
    qint64 largest = 0;
    std::set<qint64> held;
    if (moves || numbers) {
        // One read of the fields the walk looks at: the number and the targets.
        QStringList fields;
        if (number >= 0)
            fields << def.fields[size_t(number)].name;
        const size_t first = size_t(fields.size());
        for (const Target& target : targets)
            fields << def.fields[size_t(target.index)].name;
        table.forEachBookmarkedRow(fields, [&](const db::Bookmark& mark, const std::vector<QVariant>& row) {
            if (number >= 0 && !row[0].isNull()) {
                const qint64 n = row[0].typeId() == QMetaType::Double ? qint64(std::nearbyint(row[0].toDouble()))
                                                                      : row[0].toLongLong();
                largest = std::max(largest, n);
                held.insert(n);
            }
            if (!moves)
                return;
            for (size_t i = 0; i < targets.size(); ++i) {
                if (!targets[i].fill->overwrite && row[first + i].isNull()) {
                    blanks.push_back(mark);
                    return;
                }
            }
        });
    }
    qint64 unused = 0;
    int changed = 0;
    // A name made of the number is made once a row, however many fields take it.
    struct Made
    {
        qint64 plu = 0;
        QString text;
        bool valid = false;
    };
    auto madeOnce = [](Made& made, qint64 plu, auto make) -> const QString& {
        if (!made.valid || made.plu != plu)
            made = {plu, make(plu), true};
        return made.text;
    };
    Made itemName;
    Made shortName;
    const std::vector<FillStep> steps = stepsOf(targets);
    auto fillRow = [&] {
        table.edit();
        qint64 plu = number >= 0 ? table.field(number).asInteger() : 0;
        for (const FillStep& step : steps) {
            if (step.target == nullptr) {
                table.setBlanks(step.plain);
                continue;
            }
            const Target& target = *step.target;
            if (!target.fill->overwrite && !table.isNull(target.index))
                continue;
            // The names and numbers made here already have their fields' form: the typed
            // setters store them without the conversions of Field::setValue.
            const int index = target.index;
            switch (target.fill->name) {
            case PluFillDefault::Name::None:
                table.field(index).setValue(target.value);
                break;
            case PluFillDefault::Name::AddNumber:
                table.setText(index, target.fill->value.toString() + QString::number(plu));
                break;
            case PluFillDefault::Name::RegisterDefault: {
                const QString prefix = target.fill->value.toString();
                table.setText(index, prefix.isEmpty() ? RegisterPluName(plu) : (prefix + zeroPadded({}, plu, 5)).left(8));
                break;
            }
            case PluFillDefault::Name::PaddedNumber:
                table.setText(index, PaddedPluNumber(plu));
                break;
            case PluFillDefault::Name::NextNumber:
                plu = ++largest;
                table.setInteger(index, plu);
                break;
            case PluFillDefault::Name::UnusedNumber:
                do
                    ++unused;
                while (held.contains(unused));
                plu = unused;
                table.setInteger(index, plu);
                break;
            case PluFillDefault::Name::ItemType:
                table.setText(index, ItemTypeOf(plu));
                break;
            case PluFillDefault::Name::ItemName:
                table.setText(index, madeOnce(itemName, plu, [](qint64 n) {
                    return QStringLiteral("PLU") + QString::number(n).rightJustified(4, QLatin1Char('0'));
                }));
                break;
            case PluFillDefault::Name::ShortName:
                table.setText(index, madeOnce(shortName, plu, &ShortPluName));
                break;
            }
        }
        table.post();
        ++changed;
    };
    try {
        db::Transaction transaction(database);
        if (moves) {
            for (const db::Bookmark& mark : blanks) {
                table.gotoBookmark(mark);
                fillRow();
            }
        } else {
            for (bool more = table.first(); more; more = table.next())
                if (hasBlank(table, targets))
                    fillRow();
        }
        transaction.commit();
    } catch (...) {
        // Nothing of the run stays: no row left in edit, the rows before it rolled back.
        if (table.state() != db::RowState::Browse)
            table.cancel();
        table.setIndexName(order);
        throw;
    }
    table.setIndexName(order);
    return changed;
}

} // namespace sharp
