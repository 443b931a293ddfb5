#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "Transactions": the register's financial report, one record per function (totals, tenders,
// taxes, counters). Each row is named from the machine's function texts, and every poll starts
// with three grand-total rows ("Function" 996 to 998, "Label" 1 to 3) taken from the grand
// totals the link read before the report: the consolidated ones on an in-line system, else the
// current ones. A consolidated poll's rows get the totals again when the consolidated grand
// totals next come in.
class tEcrRptSharp750Trans : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Trans, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 20;
    // "Function" of the first grand-total row; the others follow.
    static constexpr qint32 kFirstGrandTotalFunction = 996;

    tEcrRptSharp750Trans();
    ~tEcrRptSharp750Trans() override;

    QString GetRptName() const override;      // "Transactions"
    qint32 GetRptCode() const override;       // 49
    QByteArray GetRjeCode() const override;   // "30"
    qint32 GetPrgRecSize() const override;    // 20
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Trans"
    const db::TableDef& tableDef() const override;
    // "Function" is the record's number within the poll, "Label" the register's function code.
    // A register label that repeats a grand-total row's label is noted and left out.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_functionText;
};

namespace sharp750 {

// Writes the three grand-total rows that open a transactions poll of `report`, the pending row
// first; afterwards a new row is pending for the register record. The system parameters of
// class `srvClass` choose the totals: the consolidated ones ("Consolidated GT 1" ...) on an
// in-line system, else the current ones. Nothing when the machine lacks either program.
void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const char* srvClass);

// The grand totals a family opens its transactions polls with.
struct GrandTotalRows
{
    const char* srvClass;          // the system parameters holding "InLine System"
    const char* consolidatedClass; // the totals of an in-line system
    const char* currentClass;      // the register's own totals
    int count;                     // "GT 1" ... "GT <count>"; a fourth is the training total
};
// As above, for the totals `rows` names; the fourth row is "Training GT" whichever totals lead.
void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const GrandTotalRows& rows);

} // namespace sharp750
