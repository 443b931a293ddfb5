// What tEcr answers from its field maps: the lists, poll contents and table descriptions that the
// local server hands to outside programs.

#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/settings/settings_file.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/format.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Outside programs read "." whatever the user's regional formats say.
const report::NumberSymbols& dotSymbols()
{
    static const report::NumberSymbols symbols = [] {
        report::NumberSymbols s;
        s.decimal = QLatin1Char('.');
        s.thousands = QLatin1Char(',');
        return s;
    }();
    return symbols;
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace exportmaps {

QString NumberText(double value)
{
    return report::formatGeneral(value, 15, dotSymbols());
}

// Splits the value's decimal text into whole hours and fraction digits, then gets the minutes by
// integer arithmetic. For 1.15, h is 1, digits 15 and scale 100: 15 * 60 / 100 gives "01:09", and
// with decimal hours 15 * 100 / 100 gives "01:15".
QStringList TimeLines(double hours, bool decimalHours)
{
    // Whole hours and the fraction's digits from the shortest decimal that reads back as the
    // value: a double times 60 (or 100) would give 1.15 hours as 01:14.
    const QString text = report::formatFixed(std::fabs(hours), 9, 18, dotSymbols());
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    qint64 h = text.left(point < 0 ? text.size() : point).toLongLong();
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    qint64 scale = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    const qint64 digits = fraction.isEmpty() ? 0 : fraction.toLongLong();
    // Multiplied before it is divided, since digits / scale alone would be 0. The division cuts:
    // 0.333 hours are 333 * 60 / 1000, so 19 minutes and not 20.
    qint64 m = digits * (decimalHours ? 100 : 60) / scale;
    if (hours < 0) {
        h = -h;
        m = -m;
    }
    return TimeLines(h, m);
}

// Spreads the hours over lines of at most 23, with the minutes on the first line only: 50 hours
// and 30 minutes give "23:30", "23:00" and "04:00". The test comes after the first line, so zero
// time still answers "00:00".
QStringList TimeLines(qint64 h, qint64 m)
{
    QStringList lines;
    do {
        lines << twoDigits(h >= 24 ? 23 : h) + QLatin1Char(':') + twoDigits(m);
        h -= 23;
        m = 0;
    } while (h >= 0);
    return lines;
}

qint32 PollIdFromText(const QString& pollId)
{
    bool ok = false;
    const qint32 id = pollId.trimmed().toInt(&ok);
    // The number is parsed from the trimmed text, so the second test is what turns away blanks
    // around it: "12" passes and " 12" throws. Empty text and numbers beyond 32 bits fail in
    // toInt.
    if (!ok || pollId.trimmed() != pollId)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(pollId).toStdString());
    return id;
}

} // namespace exportmaps

namespace {

using exportmaps::NumberText;

// Lenient where hoursOf is strict: a value that gives no number counts as 0 here.
double numberOf(const QVariant& value)
{
    return report::numericValue(value).value_or(0.0);
}

// An hours value: blank is no time; text that is no number is a conversion error.
double hoursOf(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return 0.0;
    const std::optional<double> hours = report::numericValue(value);
    if (!hours)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()).toStdString());
    return *hours;
}

// Cuts toward zero and does not round: 12.9 gives "12" and -3.7 gives "-3".
QString wholeNumber(const QVariant& value)
{
    return QString::number(qint64(std::trunc(numberOf(value))));
}

// The value's text as the answers write it: numbers in their general form (a blank one is 0),
// the rest as stored.
QString valueText(const QVariant& value)
{
    // Tested before the type, so a null text field is answered as "0" too, not as an empty line.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("0");
    if (report::isNumberValue(value))
        return NumberText(numberOf(value));
    return value.toString();
}

// The rows of one poll of `rpt`, field by field, in the order the query returns them.
class PollRows
{
public:
    PollRows(const tEcrRpt& rpt, const QString& pollId)
    {
        // Parsed first, so a bad ID throws before a database is opened.
        const qint32 id = exportmaps::PollIdFromText(pollId);
        db::Database* database = OpenDataDatabase();
        if (database == nullptr)
            throw std::runtime_error("The data folder cannot be opened.");
        const QString table = db::Query::quoteIdentifier(rpt.GetTableName());
        m_query = std::make_unique<db::Query>(*database);
        // Names cannot be bound as parameters, so table and field go in quoted and only the ID is
        // bound. One arg call fills in both, so a "%2" inside the table name would be left as it
        // stands.
        m_query->prepare(QStringLiteral("select * from %1 where %1.%2 = ?")
                             .arg(table, db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kPollId))));
        m_query->bind(0, id);
        m_query->exec();
    }
    // The rows of the poll in the model's report of class `rptClass`, `lines` emptied first; none,
    // and the answer "0" in `lines`, when the model lacks that report (the poll ID is checked all
    // the same).
    static std::optional<PollRows> of(const tEcr& ecr, const QString& rptClass, const QString& pollId,
                                      QStringList& lines)
    {
        lines.clear();
        const tEcrRpt* rpt = ecr.FindRptByClass(rptClass.toLatin1());
        if (rpt == nullptr) {
            exportmaps::PollIdFromText(pollId);
            lines << QStringLiteral("0");
            return std::nullopt;
        }
        return std::optional<PollRows>(std::in_place, *rpt, pollId);
    }

    bool next() { return m_query->next(); }
    QVariant value(const QString& field) const { return m_query->value(field); }
    // An optional field: "0" when the map names none.
    QVariant optional(const QString& field) const { return field.isEmpty() ? QVariant(0) : value(field); }

private:
    std::unique_ptr<db::Query> m_query;
};

// Opens the program's table for one answer and closes it again, also when the answer fails.
class OpenedTable
{
public:
    // If OpenTable throws, the destructor does not run, so CloseTable is called only after an open
    // that returned.
    explicit OpenedTable(tEcrPrg& prg) : m_prg(prg), m_table(prg.OpenTable()) {}
    ~OpenedTable() { m_prg.CloseTable(); }
    db::Table& operator*() { return m_table; }
    db::Table* operator->() { return &m_table; }

private:
    tEcrPrg& m_prg;
    db::Table& m_table;
};

// Answers the record count, then one line per row: key, description and price, with tabs between.
// Only the map's first price field is used; a map without one gives 0 as the price. A lone "0"
// stands for a missing program as well as for an empty table.
void pluList(const tEcr& ecr, const PLUPrgFields& map, QStringList& lines)
{
    lines.clear();
    tEcrPrg* prg = ecr.FindPrgByClass(map.prgClass.toLatin1());
    if (prg == nullptr) {
        lines << QStringLiteral("0");
        return;
    }
    OpenedTable table(*prg);
    lines << QString::number(table->recordCount());
    const QString price = map.priceFields.value(0);
    for (bool row = table->first(); row; row = table->next()) {
        lines << wholeNumber(table->value(map.keyField)) + QLatin1Char('\t') + table->value(map.descField).toString()
                     + QLatin1Char('\t')
                     + report::formatFixed(price.isEmpty() ? 0.0 : numberOf(table->value(price)), 2, 15, dotSymbols());
    }
}

void groupList(const tEcr& ecr, const GroupPrgFields& map, QStringList& lines)
{
    lines.clear();
    tEcrPrg* prg = ecr.FindPrgByClass(map.prgClass.toLatin1());
    if (prg == nullptr) {
        lines << QStringLiteral("0");
        return;
    }
    OpenedTable table(*prg);
    lines << QString::number(table->recordCount());
    for (bool row = table->first(); row; row = table->next())
        lines << wholeNumber(table->value(map.numberField)) + QLatin1Char('\t') + table->value(map.descField).toString();
}

// Writes five lines per row, after a first line with the number of rows: two rows kept give 11
// lines, the first being "2".
void pluPoll(const tEcr& ecr, const PLURptFields& map, QStringList& lines, const QString& pollId)
{
    std::optional<PollRows> found = PollRows::of(ecr, map.rptClass, pollId, lines);
    if (!found)
        return;
    PollRows& rows = *found;
    int added = 0;
    while (rows.next()) {
        // Where the map names a level field, only rows of level 1 are kept, and the skipped ones
        // are not counted. A level that is no number reads as 0 and is skipped.
        if (!map.levelField.isEmpty() && qint64(numberOf(rows.value(map.levelField))) != 1)
            continue;
        lines << valueText(rows.value(map.keyField)) << valueText(rows.value(map.qtyField))
              << valueText(rows.value(map.amountField)) << valueText(rows.optional(map.optField1))
              << valueText(rows.optional(map.optField2));
        ++added;
    }
    lines.prepend(QString::number(added));
}

void groupPoll(const tEcr& ecr, const GroupRptFields& map, QStringList& lines, const QString& pollId)
{
    std::optional<PollRows> found = PollRows::of(ecr, map.rptClass, pollId, lines);
    if (!found)
        return;
    PollRows& rows = *found;
    int count = 0;
    while (rows.next()) {
        lines << valueText(rows.value(map.groupField)) << valueText(rows.value(map.amountField));
        ++count;
    }
    lines.prepend(QString::number(count));
}

// The lines carry no labels, so their position tells what they are: alias, table file, key and
// description fields, six prices, then eight more, 18 in all with up to six price fields. A line
// inserted in the middle would shift those after it.
void prgInfo(const tEcr& ecr, const PLUPrgFields& map, QStringList& lines)
{
    lines.clear();
    lines << settings::GetDataAlias();
    tEcrPrg* prg = ecr.FindPrgByClass(map.prgClass.toLatin1());
    if (prg != nullptr) {
        OpenedTable table(*prg);
        lines << prg->GetPrgId() + QLatin1Char('.') + prg->GetTableName() + QStringLiteral(".db");
    } else {
        lines << QString();
    }
    lines << map.keyField << map.descField;
    QStringList prices = map.priceFields;
    // A map with two prices gets four empty lines here, which keeps the later lines in place. A
    // list longer than six is not cut.
    while (prices.size() < 6)
        prices << QString();
    lines << prices;
    lines << map.spare << QString::number(map.fieldCount) << map.modifiedField << map.addedField << map.signField
          << map.deptField << map.scaleField << map.keyType;
}

} // namespace

// A default-made PLU map is not all blank: from it prgInfo still writes 13 as the field count and
// "Integer" as the key type.
PLUPrgFields tEcr::GetPLUPrgFields() const { return {}; }
PLUPrgFields tEcr::GetPLU2APrgFields() const { return {}; }
PLUPrgFields tEcr::GetUPCPrgFields() const { return {}; }
PLURptFields tEcr::GetPLURptFields() const { return {}; }
PLURptFields tEcr::GetPLURptFieldsOfPoll(const QString& /*pollId*/) const { return GetPLURptFields(); }
QStringList tEcr::GetPLURptClasses() const { return {GetPLURptFields().rptClass}; }
PLURptFields tEcr::GetPLURpt2AFields() const { return {}; }
FnclRptFields tEcr::GetFnclRptFields() const { return {}; }
GroupPrgFields tEcr::GetGroupPrgFields() const { return {}; }
GroupPrgFields tEcr::GetGroupPrg2AFields() const { return {}; }
GroupRptFields tEcr::GetGroupRptFields() const { return {}; }
GroupRptFields tEcr::GetGroupRpt2AFields() const { return {}; }
EmplPrgFields tEcr::GetEmplPrgFields() const { return {}; }
EmplRptFields tEcr::GetEmplRptFields() const { return {}; }

// Describes the financial map without opening a table. The pair count is the map's own number and
// is not worked out from the fields, so a map must keep the two in step.
void tEcr::GetFnclList(QStringList& lines) const
{
    const FnclRptFields map = GetFnclRptFields();
    lines.clear();
    lines << QString::number(map.pairCount) << QString::fromLatin1(map.coded ? "1" : "0") << map.fields;
}

void tEcr::GetPLUList(QStringList& lines) const { pluList(*this, GetPLUPrgFields(), lines); }
void tEcr::GetPLU2AList(QStringList& lines) const { pluList(*this, GetPLU2APrgFields(), lines); }
void tEcr::GetUPCList(QStringList& lines) const { pluList(*this, GetUPCPrgFields(), lines); }
void tEcr::GetGroupList(QStringList& lines) const { groupList(*this, GetGroupPrgFields(), lines); }
void tEcr::GetGroup2AList(QStringList& lines) const { groupList(*this, GetGroupPrg2AFields(), lines); }

// Gives one line per employee and job, "12, Job 1", a tab and the name, and a second one with ",
// OT" when the report map has an overtime field. GetTKPoll builds its heads in the same form, so a
// change to this text belongs in both.
void tEcr::GetEmplList(QStringList& lines) const
{
    lines.clear();
    const EmplRptFields rptMap = GetEmplRptFields();
    const EmplPrgFields map = GetEmplPrgFields();
    const bool overtime = !rptMap.overtimeField.isEmpty();
    tEcrPrg* prg = FindPrgByClass(map.prgClass.toLatin1());
    if (prg == nullptr) {
        lines << QStringLiteral("0");
        return;
    }
    OpenedTable table(*prg);
    const qsizetype locations = std::min<qsizetype>(map.locationFields.size(), 10);
    auto add = [&](const QString& head, const QString& name) {
        lines << head + QLatin1Char('\t') + name;
        if (overtime)
            lines << head + QStringLiteral(", OT\t") + name;
    };
    for (bool row = table->first(); row; row = table->next()) {
        const QString number = wholeNumber(table->value(map.numberField));
        const QString name = table->value(map.nameField).toString();
        if (locations == 0)
            add(number, name);
        for (qsizetype n = 0; n < locations; ++n) {
            // By location, the field's value is the job number; otherwise the job is the field's
            // position, counted from 1.
            const QString job = rptMap.byLocation ? valueText(table->value(map.locationFields.at(n)))
                                                  : QString::number(n + 1);
            add(number + QStringLiteral(", Job ") + job, name);
        }
    }
    // Counts lines, not employees: two employees with three jobs and overtime give 12.
    lines.prepend(QString::number(lines.size()));
}

void tEcr::GetPLUPoll(QStringList& lines, const QString& pollId) const
{
    // The map is chosen from the raw text of the ID, before PollRows has checked that it is a
    // whole number.
    pluPoll(*this, GetPLURptFieldsOfPoll(pollId), lines, pollId);
}
void tEcr::GetPLU2APoll(QStringList& lines, const QString& pollId) const
{
    pluPoll(*this, GetPLURpt2AFields(), lines, pollId);
}

// Answers pairs of lines, label and amount. In a coded map the row's code picks the label;
// otherwise each row gives every field name with its value, so two rows with three fields answer
// "6" and then 12 lines.
void tEcr::GetFnclPoll(QStringList& lines, const QString& pollId) const
{
    const FnclRptFields map = GetFnclRptFields();
    std::optional<PollRows> found = PollRows::of(*this, map.rptClass, pollId, lines);
    if (!found)
        return;
    PollRows& rows = *found;
    if (map.coded) {
        const QString codeField = map.fields.value(0);
        const QString amountField = map.fields.value(1);
        const QStringList pairs = map.fields.mid(2);
        while (rows.next()) {
            const QString code = wholeNumber(rows.value(codeField));
            // The test on i + 1 leaves out a last code that has no label. Codes are compared as
            // text, so the map must write them as plain whole numbers: "7" matches the value 7,
            // "07" does not.
            for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
                if (pairs.at(i) == code) {
                    lines << pairs.at(i + 1) << valueText(rows.value(amountField));
                    // The first pair with the code wins. A row whose code is in no pair adds
                    // nothing and is not counted.
                    break;
                }
            }
        }
    } else {
        while (rows.next())
            for (const QString& field : map.fields)
                lines << field << valueText(rows.value(field));
    }
    lines.prepend(QString::number(lines.size() / 2));
}

void tEcr::GetGroupPoll(QStringList& lines, const QString& pollId) const { groupPoll(*this, GetGroupRptFields(), lines, pollId); }
void tEcr::GetGroup2APoll(QStringList& lines, const QString& pollId) const
{
    groupPoll(*this, GetGroupRpt2AFields(), lines, pollId);
}

// Answers pairs of lines, head and time. Long hours take several pairs: for 50.5 hours, not
// decimal, addTimes repeats the head with "23:30", "23:00" and "04:00".
void tEcr::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    const EmplRptFields map = GetEmplRptFields();
    std::optional<PollRows> found = PollRows::of(*this, map.rptClass, pollId, lines);
    if (!found)
        return;
    PollRows& rows = *found;
    auto addTimes = [&](const QString& employee, const QVariant& value) {
        for (const QString& time : exportmaps::TimeLines(hoursOf(value), map.decimalHours))
            lines << employee << time;
    };
    while (rows.next()) {
        const QString employee = valueText(rows.value(map.employeeField));
        for (qsizetype i = 0; i < map.locationFields.size(); ++i) {
            const QString location = map.locationFields.at(i);
            const QString job = map.byLocation ? valueText(rows.value(location)) : QString::number(i + 1);
            const QString head = employee + QStringLiteral(", Job ") + job;
            // By location, the hours stand in one field and the location field holds the job;
            // otherwise the location is the end of the field's name, so "Hrs" and "2" read "Hrs2".
            // A blank value still gives a "00:00" pair.
            addTimes(head, rows.value(map.byLocation ? map.hoursField : map.hoursField + location));
            if (!map.overtimeField.isEmpty())
                addTimes(head + QStringLiteral(", OT"),
                         rows.value(map.byLocation ? map.overtimeField : map.overtimeField + location));
        }
    }
    // Put in front last, so an answer that throws midway has no count line.
    lines.prepend(QString::number(lines.size() / 2));
}

void tEcr::GetPLUPrgInfo(QStringList& lines) const { prgInfo(*this, GetPLUPrgFields(), lines); }
void tEcr::GetUPCPrgInfo(QStringList& lines) const { prgInfo(*this, GetUPCPrgFields(), lines); }
