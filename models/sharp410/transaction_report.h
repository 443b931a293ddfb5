#pragma once

#include "models/common/export_maps.h"
#include "models/common/program_lookup.h"
#include "models/common/trans_decoder.h"
#include "models/sharp410/tecr_rpt_sharp410.h"

#include <vector>

namespace sharp410 {

// The register's 99 financial totals (code and label) in its own order: the names of a
// transaction record whose code the machine's texts lack, and the financial field map. The 410
// and the 420 hold the same ones.
const std::vector<sharp::FinancialCode>& FinancialCodes();

} // namespace sharp410

// "Transaction" (49, job "30"): the register's financial totals, one row a code. A row is named by
// the machine's transaction text of its code, else by the register's label of it, else "Unknown".
// Every poll opens with the four grand totals of the machine's "Current GT", which the link reads
// around the report. 410 and 420 polls share one table, told apart by "Poll Id".
class tEcrRptSharp410Transaction : public tEcrRptSharp410
{
    KV_OBJECT(tEcrRptSharp410Transaction, tEcrRptSharp410)
public:
    bool NeedsGrandTotals() const override { return true; }
    static constexpr int kRecordChars = 20;

    tEcrRptSharp410Transaction();
    ~tEcrRptSharp410Transaction() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The texts and the grand totals, by exact class name (a 420's are its own).
    tEcrRptSharp410Transaction(const char* textsClass, const char* grandTotalClass);

private:
    sharp::HeldProgram m_texts;
    sharp::GrandTotalRows m_grandTotals;
};

class tEcrRptSharp420Transaction : public tEcrRptSharp410Transaction
{
    KV_OBJECT(tEcrRptSharp420Transaction, tEcrRptSharp410Transaction)
public:
    tEcrRptSharp420Transaction();
};

// The stored name of a transaction code: the text `texts` (by "Label") give it, else the
// register's label of it, else "Unknown"; cut to the table's 16 letters.
QString TransactionLabel410(qint64 code, db::Table* texts);

// Registers the classes above with the object store.
void registerSharp410TransactionReport();
