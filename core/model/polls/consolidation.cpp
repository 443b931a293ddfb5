/*
 * Sums the polls that fall in given date, store, machine, type and area ranges into one new poll
 * of the same report class. SumPolls drives it: the start poll supplies the classes, pollSelection
 * turns the ranges into a sub-select on the index, and summingQuery groups and adds the report
 * rows of the polls it picks. Index row and report rows are written in one transaction, and the
 * ConsolidatedPoll returned deletes them again when it is destroyed. Key-capture reports are
 * counted instead of summed. The stem lists are filled by registration calls, which must come
 * before the consolidations that depend on them.
 */
#include "core/model/polls/consolidation.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/latin1.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field_value.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/ui/prompter.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using base::str;

// Names such as "Poll Id" contain blanks, so a field or table name passes through here before it
// enters an SQL text.
QString q(const QString& name)
{
    return db::Query::quoteIdentifier(name);
}


// Empty until SetConsolidationCopyHook sets one; SumPolls tests it before the call.
std::function<void(qint32)>& copyHook()
{
    static std::function<void(qint32)> hook;
    return hook;
}

// One kind of report that is not to be consolidated. modelCase governs the comparison with
// modelStem alone; IsUnconsolidatedStem compares report names without regard to case.
struct UnconsolidatedStem
{
    QString modelStem;
    QString reportStem;
    StemMatch match;
    Qt::CaseSensitivity modelCase;
};

std::vector<UnconsolidatedStem>& unconsolidatedStems()
{
    static std::vector<UnconsolidatedStem> stems;
    return stems;
}

// Stems of the report classes whose polls are consolidated only with those of the same register
// class: a maker's reports of one name differ in layout from one register to the next.
QStringList& perRegisterClassStems()
{
    static QStringList stems;
    return stems;
}

// Marks a summed column in the result: Qty comes back as "SUM OF Qty". SumPolls strips the same
// prefix to find the field to write.
const QString kSumPrefix = QStringLiteral("SUM OF ");

// Decides what is added up when the report gives no field list of its own; key fields are taken
// out before this is asked. With a field list, the report's sum list decides instead.
bool isSummable(db::FieldKind kind)
{
    return kind == db::FieldKind::Short || kind == db::FieldKind::LongInt || kind == db::FieldKind::Number ||
           kind == db::FieldKind::Money;
}

bool isText(db::FieldKind kind)
{
    return kind == db::FieldKind::Alpha || kind == db::FieldKind::Memo;
}

// These kinds are left out when a row is matched with earlier polls; otherwise a row with another
// date or time would not match.
bool isTemporal(db::FieldKind kind)
{
    return kind == db::FieldKind::Date || kind == db::FieldKind::Time || kind == db::FieldKind::Timestamp;
}

// The qualifying polls as a sub-select on the poll index, with its values; every value is bound.
struct PollSelection
{
    // The placeholders pair with the values by position, so a query that embeds this text must
    // bind the values at the place where the sub-select stands.
    QString sql;
    QVariantList values;
};

PollSelection pollSelection(const ConsolidationRanges& r, const QString& ecrClass, const QString& rptClass)
{
    // Conditions and values grow side by side: a new condition needs its value appended at the
    // same point. All bounds are inclusive. A range from 1 March to 3 March takes polls from 1
    // March 00:00 up to 3 March 23:59:59.999.
    PollSelection s;
    const QString pollDate = q(str(allpolls::kPollDate));
    QStringList conditions{
        pollDate + QStringLiteral(" >= ?"),
        pollDate + QStringLiteral(" <= ?"),
        q(str(allpolls::kStoreNumber)) + QStringLiteral(" >= ?"),
        q(str(allpolls::kStoreNumber)) + QStringLiteral(" <= ?"),
        q(str(allpolls::kMachineNumber)) + QStringLiteral(" >= ?"),
        q(str(allpolls::kMachineNumber)) + QStringLiteral(" <= ?"),
    };
    // Dates are compared in the form they are stored in: the whole first and last day.
    s.values = {db::timestampToStorage(QDateTime(r.startDate, QTime(0, 0))),
                db::timestampToStorage(QDateTime(r.endDate, QTime(23, 59, 59, 999))),
                r.firstStore,
                r.lastStore,
                r.firstMachine,
                r.lastMachine};
    // Without a matching stem the register class is no condition, so polls of one report class are
    // added together even when they come from different register models. The stem is looked for
    // anywhere in the class name, with case respected.
    const QStringList& perRegister = perRegisterClassStems();
    if (std::any_of(perRegister.begin(), perRegister.end(),
                    [&](const QString& stem) { return rptClass.contains(stem); })) {
        conditions << q(str(allpolls::kEcrClass)) + QStringLiteral(" = ?");
        s.values << ecrClass;
    }
    conditions << q(str(allpolls::kEcrRptClass)) + QStringLiteral(" = ?");
    s.values << rptClass;
    // "ALL" adds no condition, so polls with an empty type qualify too. The area below works the
    // same way.
    if (r.pollType != QLatin1String("ALL")) {
        conditions << q(str(allpolls::kPollType)) + QStringLiteral(" = ?");
        s.values << r.pollType;
    }
    if (r.area != QLatin1String("ALL")) {
        conditions << q(str(allpolls::kPolledArea)) + QStringLiteral(" = ?");
        s.values << r.area;
    }
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(q(str(allpolls::kPollId)), q(str(allpolls::kTableName)), conditions.join(QStringLiteral(" AND ")));
    return s;
}

void bindAll(db::Query& query, const QVariantList& values, int from = 0)
{
    for (int i = 0; i < values.size(); ++i)
        query.bind(from + i, values[i]);
}

// The summing query over the report table R and the fields its columns go to.
struct SummingQuery
{
    QString sql;
    QVariantList values;     // the text constants, before the poll selection's values
    QStringList groupFields; // the key of a result row (without "Poll Id")
    QStringList textColumns; // constant text columns to fill from earlier polls
};

// Chooses the columns from the report's field list or, without one, from the table definition.
// Take a table with Poll Id, Number, Name (text) and Qty (integer), keyed by Poll Id and Number,
// and a report without lists: the query selects Number, the constant "Name" and SUM(Qty), grouped
// and ordered by Number.
SummingQuery summingQuery(const tEcrRpt& report, const db::TableDef& def, const PollSelection& polls)
{
    SummingQuery s;
    const QString table = q(def.name);
    const std::optional<QStringList> fieldsList = report.SQLFieldsList();
    const std::optional<QStringList> groupList = report.SQLGroupList();
    const std::optional<QStringList> sumList = report.SQLSumFieldsList();
    QStringList keyFields;
    // Stays empty for a table without a primary index; then no field counts as part of the key.
    if (const int primary = def.primaryIndex(); primary >= 0)
        keyFields = def.indexes[std::size_t(primary)].fields;
    // A list the report does not give answers like a list without the name.
    auto inList = [](const std::optional<QStringList>& list, const QString& name) {
        return list.has_value() && list->contains(name, Qt::CaseInsensitive);
    };

    QStringList items;
    auto column = [&](const QString& name) { return table + u'.' + q(name); };
    auto constant = [&](const QString& name) {
        // The text stands as a value under its own name, never as a column reference.
        items << QStringLiteral("? AS ") + q(name);
        // Appended together with its placeholder, which keeps the binding order right.
        s.values << name;
        s.textColumns << name;
    };
    if (def.fields.size() == 1) {
        items << QStringLiteral("*");
    } else if (fieldsList.has_value()) {
        // Names the table lacks are passed over. The sum list is asked first, then a text outside
        // the group list becomes a constant, and whatever remains is selected as it stands.
        for (const QString& name : *fieldsList) {
            const db::FieldDef* field = def.field(name);
            if (field == nullptr)
                continue;
            if (inList(sumList, name))
                items << QStringLiteral("SUM(%1) AS %2").arg(column(field->name), q(kSumPrefix + field->name));
            else if (isText(field->kind) && !inList(groupList, name))
                constant(field->name);
            else
                items << column(field->name) + QStringLiteral(" AS ") + q(field->name);
        }
    } else {
        // Starts at 1 because the first field is not selected; SumPolls writes the new "Poll Id"
        // itself.
        for (std::size_t i = 1; i < def.fields.size(); ++i) {
            const db::FieldDef& field = def.fields[i];
            // Belonging to the key comes before the field's kind: a numeric key field is grouped
            // by and not added up. Outside the key, numbers are summed, logical fields dropped and
            // texts replaced by a constant.
            const bool group = keyFields.contains(field.name, Qt::CaseInsensitive);
            if (!group && isSummable(field.kind))
                items << QStringLiteral("SUM(%1) AS %2").arg(column(field.name), q(kSumPrefix + field.name));
            else if (!group && field.kind == db::FieldKind::Logical)
                continue;
            else if (!group && isText(field.kind))
                constant(field.name);
            else
                items << column(field.name) + QStringLiteral(" AS ") + q(field.name);
        }
    }

    // The report's own list wins. Otherwise the key without "Poll Id" groups the rows, so equal
    // keys from different polls meet in one row. With "Poll Id" as the whole key there is no
    // grouping, and the sums run over all selected rows at once.
    if (groupList.has_value()) {
        s.groupFields = *groupList;
    } else if (keyFields.size() > 1) {
        for (const db::FieldDef& field : def.fields) {
            if (!db::sameName(field.name, str(allpolls::kPollId)) && keyFields.contains(field.name, Qt::CaseInsensitive))
                s.groupFields << field.name;
        }
    }
    QStringList groupColumns;
    for (const QString& name : s.groupFields)
        groupColumns << column(name);

    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                .arg(items.join(QStringLiteral(", ")), table, column(str(allpolls::kPollId)), polls.sql);
    if (!groupColumns.isEmpty()) {
        // The order matters as well as the grouping: SumPolls writes, and for some reports
        // numbers, the rows in the order they arrive.
        s.sql += QStringLiteral(" GROUP BY ") + groupColumns.join(QStringLiteral(", "));
        s.sql += QStringLiteral(" ORDER BY ") + groupColumns.join(QStringLiteral(", "));
    }
    // The constants' placeholders stand in the select list, ahead of the sub-select in the WHERE
    // clause, so the poll values are bound last.
    s.values << polls.values;
    return s;
}

// Joins the values with a control character, so that neighbouring values cannot run together: "1"
// and "23" give another key than "12" and "3".
QString keyText(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& value : values)
        parts << value.toString();
    return parts.join(QChar(0x1f));
}

// The text of each constant column from the newest other poll holding the same key (its key
// fields but "Poll Id", dates and times left out). The table is read backwards from its newest
// poll, and only until every key wanted has been found.
QHash<QString, QVariantList> earlierTexts(db::Database& database, const db::TableDef& def,
                                          const QStringList& keyFields, const QStringList& textColumns,
                                          qint32 newPollId, QSet<QString> wanted)
{
    QHash<QString, QVariantList> texts;
    if (textColumns.isEmpty() || wanted.isEmpty())
        return texts;
    // Key fields are selected first and texts after them; the reading loop below counts on that
    // order.
    QStringList columns;
    for (const QString& name : keyFields)
        columns << q(name);
    for (const QString& name : textColumns)
        columns << q(name);
    db::Query query(database);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> ? ORDER BY %3 DESC")
                      .arg(columns.join(QStringLiteral(", ")), q(def.name), q(str(allpolls::kPollId))));
    query.bind(0, newPollId);
    query.exec();
    // The set is the function's own copy, so removing found keys does not touch the caller's.
    while (!wanted.isEmpty() && query.next()) {
        QVariantList key;
        for (int i = 0; i < keyFields.size(); ++i)
            key << query.value(i);
        const QString text = keyText(key);
        // Fails for a key nobody asked for and for one already found. As the newest polls come
        // first, the first hit is the one to keep.
        if (!wanted.remove(text))
            continue;
        QVariantList values;
        // The texts follow the key columns: with two key fields, the first text is column 2.
        for (int i = 0; i < textColumns.size(); ++i)
            values << query.value(int(keyFields.size()) + i);
        texts.insert(text, values);
    }
    return texts;
}

// Lets SumPolls report progress without testing for a caller that passed no progress object.
class Status
{
public:
    explicit Status(ConsolidationProgress* progress) : m_progress(progress) {}
    void set(const char* text)
    {
        if (m_progress != nullptr)
            m_progress->SetStatus(str(text));
    }
    void showProgress()
    {
        if (m_progress != nullptr)
            m_progress->ShowProgress();
    }
    void step()
    {
        if (m_progress != nullptr)
            m_progress->Step();
    }

private:
    ConsolidationProgress* m_progress;
};

// Copies of the start poll's values, because appendIndexRow moves the shared index cursor off that
// row.
struct StartRow
{
    QString ecrClass;
    QString rptClass;
    QString reportName;
};

// Consecutive poll ids, named as one: "12" or "15-17".
struct PollRun
{
    QString name;
    int polls = 0;
};

struct CaveatPolls
{
    QString caveat;
    std::vector<PollRun> runs;
    std::size_t named = 0; // the runs the text names; the polls of the others are counted
};

// Needs ascending numbers without duplicates, as ConsolidationCaveat prepares them. 12, 15, 16, 17
// gives the runs "12" with one poll and "15-17" with three.
std::vector<PollRun> pollRuns(const std::vector<qint32>& ids)
{
    std::vector<PollRun> runs;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        // Moves j to the last number of the run that starts at i; a number with no direct
        // successor leaves j at i.
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        runs.push_back({j == i ? QString::number(ids[i]) : QStringLiteral("%1-%2").arg(ids[i]).arg(ids[j]),
                        int(j - i + 1)});
        i = j + 1;
    }
    return runs;
}

// Names the first runs and counts the polls of the rest. Runs "12" and "15-17" with one of them
// named give "polls 12 and 3 more", in brackets after the caveat.
QString namedPolls(const CaveatPolls& c)
{
    int polls = 0;
    int named = 0;
    QStringList names;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        polls += c.runs[i].polls;
        if (i < c.named) {
            names << c.runs[i].name;
            named += c.runs[i].polls;
        }
    }
    QString text =
        (polls == 1 ? QStringLiteral("poll ") : QStringLiteral("polls ")) + names.join(QStringLiteral(", "));
    if (named < polls)
        text += QStringLiteral(" and %1 more").arg(polls - named);
    return QStringLiteral("%1 (%2)").arg(c.caveat, text);
}

// The caveats of the polls in the selection, as ConsolidationCaveat words them.
QString caveatOfPolls(db::Database& database, const PollSelection& selection)
{
    const QString pollId = q(str(allpolls::kPollId));
    db::Query query(database);
    query.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                      .arg(pollId, q(allpolls::MiscData(allpolls::kCaveatMiscData)),
                           q(str(allpolls::kTableName)), selection.sql));
    bindAll(query, selection.values);
    query.exec();
    std::vector<std::pair<qint32, QString>> caveats;
    while (query.next()) {
        // Polls without a caveat field value add nothing; blank texts are dropped later by
        // ConsolidationCaveat.
        if (!query.value(1).isNull())
            caveats.emplace_back(qint32(query.value(0).toLongLong()), query.value(1).toString());
    }
    return ConsolidationCaveat(caveats);
}

// Writes the ranges into the fields of an ordinary poll. Stores 1 to 9 and machines 2 to 5 become
// Machine Id "1", Store Number 9, Machine Number 2 and Z Counter 5, while Poll Date and Ecr Date
// hold the first and last day. The shared index must be open already, and its cursor is left on
// the new row.
qint32 appendIndexRow(const StartRow& start, const ConsolidationRanges& r, const QString& caveat)
{
    db::Table& t = dmAllPolls().tblAllPolls();
    t.append();
    try {
        t.setValue(str(allpolls::kEcrClass), start.ecrClass);
        t.setValue(str(allpolls::kEcrRptClass), start.rptClass);
        t.setValue(str(allpolls::kReportName), start.reportName);
        t.setValue(str(allpolls::kPollDate), QDateTime(r.startDate, QTime(0, 0)));
        t.setValue(str(allpolls::kEcrDate), QDateTime(r.endDate, QTime(0, 0)));
        t.setValue(str(allpolls::kMachineNumber), r.firstMachine);
        t.setValue(str(allpolls::kZCounter), r.lastMachine);
        t.setValue(str(allpolls::kMachineId), QString::number(r.firstStore));
        t.setValue(str(allpolls::kStoreNumber), r.lastStore);
        t.setValue(str(allpolls::kPollType), r.pollType);
        t.setValue(str(allpolls::kPolledArea), r.area);
        // Tells this row from a poll read from a machine, since the fields above mean something
        // else here.
        t.setValue(allpolls::MiscInfo(3), allpolls::kConsolidatedMark);
        if (!caveat.isEmpty())
            t.setValue(allpolls::MiscData(allpolls::kCaveatMiscData), caveat);
        t.post();
    } catch (...) {
        // Takes the shared cursor out of the unfinished append before the error goes on to roll
        // back the transaction.
        t.cancel();
        throw;
    }
    return qint32(t.field(str(allpolls::kPollId)).asInteger());
}

// Key-capture reports count each key and text pressed: two rows per distinct pair, the second
// with the count. Texts are compared as values, an empty text matching empty or blank.
void copyKeyCaptures(db::Database& database, const db::TableDef& def, const PollSelection& polls, qint32 newPollId)
{
    const QString table = q(def.name);
    // Source rows with "Entry No" 0 are skipped, which are the first rows of the pairs written
    // below. COALESCE puts a null text and an empty one into the same group, and the pairs come
    // out in the order of their first appearance.
    db::Query pairs(database);
    pairs.prepare(QStringLiteral("SELECT %1, COALESCE(%2, ''), COUNT(*) FROM %3 WHERE %4 > 0 AND %5 IN (%6) "
                                 "GROUP BY %1, COALESCE(%2, '') ORDER BY MIN(%5), MIN(rowid)")
                      .arg(q(QStringLiteral("SKSN")), q(QStringLiteral("Text")), table, q(QStringLiteral("Entry No")),
                           q(str(allpolls::kPollId)), polls.sql));
    bindAll(pairs, polls.values);
    pairs.exec();
    db::Table out(database, def.name);
    out.open();
    // Runs on over both rows of a pair: the first pair gets Index 1 and 2, the second 3 and 4. A
    // key and text found three times put 3 into "ConsolNum" of the second row.
    int j = 1;
    while (pairs.next()) {
        out.append();
        out.setValue(str(allpolls::kPollId), newPollId);
        out.setValue(QStringLiteral("Index"), j);
        out.setValue(QStringLiteral("Entry No"), 0);
        out.post();
        out.append();
        out.setValue(str(allpolls::kPollId), newPollId);
        out.setValue(QStringLiteral("Index"), j + 1);
        out.setValue(QStringLiteral("Entry No"), 1);
        out.setValue(QStringLiteral("SKSN"), pairs.value(0));
        out.setValue(QStringLiteral("Text"), pairs.value(1));
        out.setValue(QStringLiteral("ConsolNum"), pairs.value(2));
        out.post();
        j += 2;
    }
}

} // namespace

// Takes charge of a poll that is already committed. SumPolls passes false for exportable on the
// counting path and true on the summing path.
ConsolidatedPoll::ConsolidatedPoll(qint32 pollId, QString reportTable, bool exportable)
    : m_pollId(pollId), m_table(std::move(reportTable)), m_exportable(exportable)
{
}

// Destroying the object deletes the poll, so it has to be kept for as long as the consolidated
// rows are being read. Errors stop here because an exception leaving a destructor ends the
// program.
ConsolidatedPoll::~ConsolidatedPoll()
{
    try {
        Remove();
    } catch (const std::exception&) {
        // Already unwinding from the error that matters; the poll is retried on no path.
    }
}

// Deletes the report rows and the index row in one transaction. It uses plain queries and not the
// index cursor, so the cascade hook plays no part and the report rows need a statement of their
// own.
void ConsolidatedPoll::Remove()
{
    if (m_pollId == 0)
        return;
    // The number is cleared before the work starts, so a later call, the destructor's included,
    // does nothing.
    const qint32 pollId = std::exchange(m_pollId, 0);
    TdmAllPolls& polls = dmAllPolls();
    db::Transaction transaction(polls.Database());
    db::Query rows(polls.Database());
    rows.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(m_table), q(str(allpolls::kPollId))));
    rows.bind(0, pollId);
    rows.exec();
    db::Query index(polls.Database());
    index.prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(str(allpolls::kTableName)), q(str(allpolls::kPollId))));
    index.bind(0, pollId);
    index.exec();
    transaction.commit();
}

void registerUnconsolidatedStem(const QString& modelStem, const QString& reportStem, StemMatch match,
                                Qt::CaseSensitivity modelCase)
{
    std::vector<UnconsolidatedStem>& stems = unconsolidatedStems();
    const bool known = std::any_of(stems.begin(), stems.end(), [&](const UnconsolidatedStem& stem) {
        return stem.modelStem == modelStem && stem.reportStem == reportStem && stem.match == match;
    });
    if (!known)
        stems.push_back({modelStem, reportStem, match, modelCase});
}

// A stem already in the list is not added again. pollSelection reads the list whenever it builds a
// selection.
void registerPerRegisterClassStem(const QString& reportStem)
{
    if (!perRegisterClassStems().contains(reportStem))
        perRegisterClassStems().append(reportStem);
}

// SumPolls does not ask this itself, so it is up to the caller to ask before starting a
// consolidation.
bool IsUnconsolidatedStem(const QString& ecrClass, const QString& rptClass)
{
    const std::vector<UnconsolidatedStem>& stems = unconsolidatedStems();
    return std::any_of(stems.begin(), stems.end(), [&](const UnconsolidatedStem& stem) {
        if (!ecrClass.contains(stem.modelStem, stem.modelCase))
            return false;
        // WholeName wants the complete class name; the other kind of match accepts the stem
        // anywhere in it.
        return stem.match == StemMatch::WholeName
                   ? rptClass.compare(stem.reportStem, Qt::CaseInsensitive) == 0
                   : rptClass.contains(stem.reportStem, Qt::CaseInsensitive);
    });
}

// Builds one text of at most kCaveatChars characters from pairs of poll number and caveat. Polls
// sharing a caveat are gathered under it, with consecutive numbers written as a run.
QString ConsolidationCaveat(const std::vector<std::pair<qint32, QString>>& caveats)
{
    std::vector<std::pair<qint32, QString>> byPoll = caveats;
    // Sorting by poll number gives pollRuns its ascending input and puts the caveats in the order
    // of their first poll.
    std::sort(byPoll.begin(), byPoll.end());
    // One entry per caveat, in the order of the first poll carrying it.
    std::vector<CaveatPolls> found;
    // Runs parallel to found: the numbers at a position belong to the caveat at the same position.
    std::vector<std::vector<qint32>> ids;
    for (const auto& [pollId, text] : byPoll) {
        const QString caveat = text.trimmed();
        if (caveat.isEmpty())
            continue;
        const auto at = std::find_if(found.begin(), found.end(),
                                     [&](const CaveatPolls& c) { return c.caveat == caveat; });
        // Worked out before push_back, which can invalidate the iterator. For a new caveat it
        // equals the old size, the position the new entry takes.
        const auto index = std::size_t(at - found.begin());
        if (at == found.end()) {
            found.push_back({caveat, {}, 0});
            ids.emplace_back();
        }
        // The same poll can come twice with one caveat; after the sort such numbers are
        // neighbours, so comparing with the last one is enough.
        if (ids[index].empty() || ids[index].back() != pollId)
            ids[index].push_back(pollId);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i].runs = pollRuns(ids[i]);
        // Starts with all runs named; the loop below lowers this number when the text is too long.
        found[i].named = found[i].runs.size();
    }
    const auto words = [&found] {
        QStringList parts;
        for (const CaveatPolls& c : found)
            parts << namedPolls(c);
        return parts.join(QStringLiteral("; "));
    };
    QString text = words();
    // Too long for the field: the caveat naming the most runs names one fewer, until it fits or
    // each names its first only; the caveats' own words give way last, cut at the field's end.
    while (text.size() > allpolls::kCaveatChars) {
        const auto widest =
            std::max_element(found.begin(), found.end(),
                             [](const CaveatPolls& a, const CaveatPolls& b) { return a.named < b.named; });
        // Ends the loop when there is nothing left to shorten. Otherwise each pass takes one run
        // away from a caveat that names at least two, so the loop cannot go on for ever.
        if (widest == found.end() || widest->named <= 1)
            break;
        --widest->named;
        text = words();
    }
    return text.left(allpolls::kCaveatChars);
}

void SetConsolidationCopyHook(std::function<void(qint32)> hook)
{
    copyHook() = std::move(hook);
}

// Returns null when the start poll is missing or no poll qualifies, the latter with a message to
// the user. Otherwise the new poll is committed when the function returns, and the caller holds
// the object that will delete it.
std::unique_ptr<ConsolidatedPoll> SumPolls(tEcrRpt& report, qint32 startPollId, const ConsolidationRanges& ranges,
                                           ConsolidationProgress* progress)
{
    Status status(progress);
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    if (!polls.FindPoll(startPollId))
        return nullptr;
    db::Table& index = polls.tblAllPolls();
    // Only the classes and the name come from the start poll. Whether that poll is itself among
    // those summed depends on the ranges.
    const StartRow start{index.value(str(allpolls::kEcrClass)).toString(),
                         index.value(str(allpolls::kEcrRptClass)).toString(),
                         index.value(str(allpolls::kReportName)).toString()};

    status.set("Initializing Report Table...");
    // Opened to take the table's definition and closed again; the new rows go in later through a
    // cursor of their own.
    std::unique_ptr<db::Table> reportTable = OpenRptTable(report);
    const db::TableDef def = reportTable->def();
    reportTable->close();
    db::Database& database = polls.Database();

    status.set("Retrieving Qualifing Polls...");
    const PollSelection selection = pollSelection(ranges, start.ecrClass, start.rptClass);
    {
        db::Query first(database);
        // The lowest number is enough to tell whether any poll qualifies, and it is also the first
        // poll kept for the printouts.
        first.prepare(selection.sql + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(q(str(allpolls::kPollId))));
        bindAll(first, selection.values);
        first.exec();
        if (!first.next()) {
            ui::prompter().information(QStringLiteral("No reports of selected type in these ranges."));
            return nullptr;
        }
        ConsolidationFirstPollId = qint32(first.value(0).toLongLong());
    }
    ConsolidationFlag = false;
    // A poll whose figures carry a caveat is summed with the others (its amounts are sound);
    // the consolidation says the caveat, and which polls it holds for.
    const QString caveat = caveatOfPolls(database, selection);

    // Until the commit, an error rolls the new poll back with every row copied to it.
    if (report.ConsolidatesByCopy()) {
        // Counted reports are finished in this branch: they need no summing query, and the copy
        // hook is not called for them.
        db::Transaction transaction(database);
        const qint32 newPollId = appendIndexRow(start, ranges, caveat);
        copyKeyCaptures(database, def, selection, newPollId);
        transaction.commit();
        return std::make_unique<ConsolidatedPoll>(newPollId, def.name, false);
    }

    status.set("Adding Report Fields To SQL...");
    status.set("Adding Poll IDs To SQL...");
    status.set("Adding Group By's To SQL...");
    const SummingQuery summing = summingQuery(report, def, selection);

    status.set("Creating New Report Record...");
    status.showProgress();
    db::Transaction transaction(database);
    // The index row comes first because the report rows need its number. It can itself fall within
    // the ranges, but it has no report rows yet and so adds nothing to the sums read next.
    const qint32 newPollId = appendIndexRow(start, ranges, caveat);

    db::Query sums(database);
    sums.prepare(summing.sql);
    bindAll(sums, summing.values);
    sums.exec();
    QStringList columns;
    for (int c = 0; c < sums.columnCount(); ++c) {
        QString name = sums.columnName(c);
        // Turns "SUM OF Qty" back into Qty, the field the sum is written to.
        if (name.startsWith(kSumPrefix))
            name = name.mid(kSumPrefix.size());
        columns << name;
    }
    // All results are read before the first new row is written, as both belong to the same table.
    std::vector<QVariantList> results;
    while (sums.next()) {
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c)
            row << sums.value(c);
        results.push_back(std::move(row));
    }

    // Reports without a field list name each row by its earlier polls' texts.
    const bool fillTexts = !report.SQLFieldsList().has_value() && !summing.textColumns.isEmpty();
    // Positions of the key values in a result row, in the same order as the names in textKey. Both
    // sides build their keys in that order, which is what makes the texts comparable.
    std::vector<int> keyColumns;
    QHash<QString, QVariantList> texts;
    if (fillTexts) {
        QStringList textKey;
        for (const QString& name : summing.groupFields) {
            const db::FieldDef* field = def.field(name);
            // Finds the column by its whole name without regard to case, since the report's group
            // list may spell it differently. The name is escaped so that a dot or bracket in it is
            // taken literally.
            const int column = int(columns.indexOf(QRegularExpression(
                QStringLiteral("^%1$").arg(QRegularExpression::escape(name)), QRegularExpression::CaseInsensitiveOption)));
            // Dates, times and group fields missing from the result are left out of the key on
            // both sides.
            if (field != nullptr && !isTemporal(field->kind) && column >= 0) {
                textKey << field->name;
                keyColumns.push_back(column);
            }
        }
        QSet<QString> wanted;
        for (const QVariantList& row : results) {
            QVariantList key;
            for (const int column : keyColumns)
                key << row[column];
            // A set, so rows that differ only in a date or time ask for their texts once.
            wanted.insert(keyText(key));
        }
        texts = earlierTexts(database, def, textKey, summing.textColumns, newPollId, wanted);
    }

    db::Table out(database, def.name);
    out.open();
    // Reports with a field list and a "Number" field get their rows counted from 1 in the order of
    // the results.
    const bool numbered = report.SQLFieldsList().has_value() && def.field(QStringLiteral("Number")) != nullptr;
    int count = 0;
    for (const QVariantList& row : results) {
        status.step();
        out.append();
        out.setValue(str(allpolls::kPollId), newPollId);
        ++count;
        if (numbered)
            out.setValue(QStringLiteral("Number"), count);
        if (columns.size() > 2) {
            for (int c = 0; c < columns.size(); ++c) {
                // "Poll Id" is skipped so that a value from the result cannot replace the new
                // number set above. Columns unknown to the table have nowhere to go.
                if (def.field(columns[c]) == nullptr || db::sameName(columns[c], str(allpolls::kPollId)))
                    continue;
                // A value the field refuses is reported, and the other columns of the row are
                // still written.
                try {
                    out.setValue(columns[c], row[c]);
                } catch (const db::Error&) {
                    ui::prompter().error(QStringLiteral("Error writing to SQL table"));
                }
            }
        }
        if (fillTexts) {
            QVariantList key;
            for (const int column : keyColumns)
                key << row[column];
            // Replaces the constants, which are the field names themselves, with the earlier
            // texts. A key without an earlier row yields an empty list, and value(i) then gives an
            // invalid QVariant instead of reading past the end.
            const QVariantList values = texts.value(keyText(key));
            for (int i = 0; i < summing.textColumns.size(); ++i)
                out.setValue(summing.textColumns[i], values.value(i));
        }
        try {
            out.post();
        } catch (const db::Error&) {
            // Ends the refused append so that the next row can start one; the refused row is left
            // out.
            out.cancel();
        }
    }
    // Called after the rows are written and before the commit, so an exception from the hook
    // undoes the whole consolidation.
    if (const auto& hook = copyHook())
        hook(newPollId);
    transaction.commit();
    return std::make_unique<ConsolidatedPoll>(newPollId, def.name, true);
}
