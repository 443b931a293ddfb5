#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

#include <QStringList>
#include <QVariantList>

#include <vector>

namespace sharp750 {

// Where the grand totals of a consolidated transactions poll go: the report's table (named
// after its class) and, for total n (from 1), the values of `rowKeys` that, with the poll's
// "Poll Id", find the row whose "Amount" takes total n: the field `totalFields` names in the
// totals' row ("GT n" when it names none).
struct ConsolidatedTotalRows
{
    QString reportClass;
    QStringList rowKeys;
    std::vector<QVariantList> keysOfTotal;
    QStringList totalFields;
};

// Completes this machine's newest consolidated transactions poll still waiting for its grand
// totals ("Misc Info 2" -13 among the last nine polls of the index, of any report class or
// machine): each grand-total row gets its total from the last row of `totals`' table as its
// "Amount", and the mark is removed, in one transaction. A poll of another machine or class, a
// poll further back, and a poll without grand-total rows are left alone, as are the report
// tables when the index or the report's table is missing.
void CompleteConsolidatedPoll(tEcrPrgSharp750& totals, const ConsolidatedTotalRows& rows);

} // namespace sharp750

// A grand-total program: one record of three grand totals, received and shown, never sent.
// The common parent of the current and consolidated totals; itself in no program list.
class tEcrPrgSharp750GT : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750GT, tEcrPrgSharp750)
protected:
    const sharp750::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp750GTCurnt : public tEcrPrgSharp750GT
{
    KV_OBJECT(tEcrPrgSharp750GTCurnt, tEcrPrgSharp750GT)
protected:
    const sharp750::ProgramSpec& Spec() const override;
};

// The consolidated totals also complete this machine's newest consolidated transaction poll
// still waiting for them ("Misc Info 2" -13 among the last nine polls of the index): its three
// grand-total rows ("Function" 996 to 998) get the totals as their "Amount", and the mark is
// removed. That runs once per receive, after the received totals are committed, and in one
// transaction: a receive that fails completes nothing, and a poll is never left half done.
class tEcrPrgSharp750GTCnsldt : public tEcrPrgSharp750GT
{
    KV_OBJECT(tEcrPrgSharp750GTCnsldt, tEcrPrgSharp750GT)
public:
    // Polls examined from the newest backwards, of any report or machine.
    static constexpr int kPollsExamined = 9;
    // "Misc Info 2" of a consolidated transaction poll without its grand totals.
    static constexpr qint32 kAwaitingTotals = -13;

    void AfterFileToTbl(const QString& workFile) override;

protected:
    const sharp750::ProgramSpec& Spec() const override;

private:
    void completeConsolidatedPoll();
};
