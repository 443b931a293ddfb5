#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class tEcrRpt;

// The sums of a consolidation: the polls of one report, taken within a date range from a range
// of stores and machines (optionally only X or Z polls, only one area), added up into one
// temporary poll of the poll index with its own report rows. Whoever shows or exports it removes
// it again; it never stays in the poll index.

struct ConsolidationRanges
{
    QDate startDate;
    QDate endDate;
    qint32 firstStore = 0;
    qint32 lastStore = 0;
    qint32 firstMachine = 0;
    qint32 lastMachine = 0;
    QString pollType = QStringLiteral("ALL"); // "ALL", "X" or "Z"
    QString area = QStringLiteral("ALL");     // "ALL", "AREA 1" .. "AREA 5"
    bool exportToFile = false;
};

// Where a consolidation says which step it is on, and a step per row it copies.
class ConsolidationProgress
{
public:
    virtual ~ConsolidationProgress() = default;
    virtual void SetStatus(const QString& text) = 0;
    virtual void ShowProgress() = 0;
    virtual void Step() = 0;
};

// The temporary poll ("Misc Info 3" = -1) with its report rows. Remove, or the destructor on any
// way out (an error included), deletes both.
class ConsolidatedPoll
{
public:
    ConsolidatedPoll(qint32 pollId, QString reportTable, bool exportable);
    ~ConsolidatedPoll();
    ConsolidatedPoll(const ConsolidatedPoll&) = delete;
    ConsolidatedPoll& operator=(const ConsolidatedPoll&) = delete;

    qint32 PollId() const { return m_pollId; }
    // A key-capture consolidation is only previewed, never exported.
    bool IsExportable() const { return m_exportable; }
    void Remove();

private:
    qint32 m_pollId;
    QString m_table;
    bool m_exportable;
};

// Sums the polls in `ranges` of the report class of poll `startPollId` (and, for some makers, of
// its register class) into a new temporary poll; sets ConsolidationFirstPollId and clears
// ConsolidationFlag. nullptr when the start poll is gone or no poll is in the ranges (the user
// was told). An error while summing leaves nothing behind. `progress` may be nullptr.
std::unique_ptr<ConsolidatedPoll> SumPolls(tEcrRpt& report, qint32 startPollId, const ConsolidationRanges& ranges,
                                           ConsolidationProgress* progress);

// What a consolidation says of all its figures: each caveat a poll it sums was imported with
// (quantities left unscaled, ...) followed by the polls that carry it, by "Poll Id" ("<caveat>
// (polls 12, 15-17)"), within the room of the poll index's caveat field; where the polls cannot
// all be named there, the first are and the rest counted ("(polls 12, 15-17 and 9 more)").
// Empty when no poll carries one. `caveats`: each poll's id and its caveat, in any order.
QString ConsolidationCaveat(const std::vector<std::pair<qint32, QString>>& caveats);

// The polls of other makers' report classes, which no family registers, that are never
// consolidated: those of a report class a stem finds (its whole name, or a part of it; without
// regard to case) when their register class holds `modelStem` (without regard to case, unless
// `modelCase` says otherwise: a stem such as "Tec" that every "tEcr" class holds in another
// case). Their makers' registration states them; a registered class states its own
// (tEcrRpt::Consolidates).
enum class StemMatch { WholeName, PartOfName };
void registerUnconsolidatedStem(const QString& modelStem, const QString& reportStem, StemMatch match,
                                Qt::CaseSensitivity modelCase = Qt::CaseInsensitive);
bool IsUnconsolidatedStem(const QString& ecrClass, const QString& rptClass);
// Report classes holding `reportStem` (with regard to case) are consolidated only with polls of
// the start poll's register class. Their maker's registration states them.
void registerPerRegisterClassStem(const QString& reportStem);

// Test seam: runs after the rows are copied, before they are committed. Empty by default.
void SetConsolidationCopyHook(std::function<void(qint32 newPollId)> hook);
