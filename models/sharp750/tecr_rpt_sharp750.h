#pragma once

#include "core/model/sharp/tecr_rpt_sharp.h"

#include <QString>

// The base of every 750 report class (and of many of the later Sharp models' reports). Report
// blocks become rows as in every Sharp report; what is the 750's is the poll's "AllPolls.DB" row:
// X or Z, the area, the Z counter taken from the machine's Z-counter program, and the registers
// the poll covered.
class tEcrRptSharp750 : public tEcrRptSharp
{
    KV_OBJECT(tEcrRptSharp750, tEcrRptSharp)
public:
    static constexpr const char* kOptionFormClass = "TfmEcrRptOptSharp750";
    // "Misc Info 2" of a transaction poll over several registers, until its grand totals come.
    static constexpr qint32 kAwaitingGrandTotals = -13;

    tEcrRptSharp750();
    ~tEcrRptSharp750() override;

    QString GetOptFrmClass() const override; // kOptionFormClass
    // A received block is 13 characters longer than its records.
    qint32 RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const override;
    void BufToAllPoll(db::Table& Table, const QByteArray& Buf) override;

    // The class name of the machine's Z-counter program, as its model names it.
    QByteArray ZCounterPrgClass() const;
    // The counter a Z poll of this report gets: the Z-counter program's field for the report
    // (by RptName and area) plus 1; 0 for an X poll, a report without a counter, or a machine
    // without the program.
    qint32 NextZCounter() const;
    // The number within the poll of record RecIndex of the block being decoded: the records of
    // block 2 (the first data block) are 1, 2, ..., those of block 3 follow a full block 2.
    qint32 RecordNumber(int RecIndex) const;
    // The registers option 7 selects, as the poll index shows them.
    static QString RegisterText(qint32 selection);
    // The Z-counter field of a report name and area; empty when the report has none.
    static QString ZCounterField(const QString& reportName, qint32 area);
    // The Z-counter field of this report's polls (by its name and area option): ZCounterField
    // here; empty when its polls have none.
    virtual QString PollZCounterField() const;

protected:
    // Whether a Z-counter table that cannot be read fails the poll (nothing of it is kept, so
    // it can be imported again) rather than giving counter 0; false here.
    virtual bool ZCounterFailureFailsPoll() const;
    // The registers this poll covers, as the poll index shows them: RegisterText of option 7
    // here.
    virtual QString PollRegisterText() const;
};
