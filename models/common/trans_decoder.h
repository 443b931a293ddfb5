#pragma once

#include "models/common/decoded_report.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class tEcrRpt;
class tEcrRptSharp;

// "Transactions", the financial report every Sharp family sends alike: one record per function
// (its code, a signed amount in hundredths, a signed quantity), named from the machine's function
// texts. Every poll opens with the grand-total rows ("Function" 996 on, "Label" 1 on) of the
// totals the link read before the report: the consolidated ones on an in-line system, else the
// current ones. The families differ only in the quantity's digits and in the programs they name.
namespace sharp {

// "Function" of the first grand-total row; the others follow.
constexpr qint32 kFirstGrandTotalFunction = 996;

// The grand totals a family opens its transactions polls with. A family without an in-line
// system states no `srvClass`: its current totals lead.
struct GrandTotalRows
{
    const char* srvClass;          // the system parameters holding "InLine System"
    const char* consolidatedClass; // the totals of an in-line system
    const char* currentClass;      // the register's own totals
    int count;                     // "GT 1" ... "GT <count>"; a fourth is the training total
    // A ROM that keeps its system parameters under another class (the first of the two the
    // model has is read), with its own name for the in-line flag.
    const char* altSrvClass = nullptr;
    const char* altInLineField = nullptr;
    // The totals' field of the training total (the fourth row); nullptr: "GT 4".
    const char* trainingField = nullptr;
    // Whether the training total's row is named with the totals' word too ("Current Training
    // GT"), not "Training GT" alone.
    bool wordedTraining = false;
    // The report table's field of the row's text, and whether it numbers its rows in
    // "Function" (the 450's table has "Descriptor" and no "Function").
    const char* descField = "Desc";
    bool numbersFunctions = true;
    // The report table's field of the row's number (1 to `count`).
    const char* labelField = "Label";
    // The settings row holding the in-line flag, by its key (0: the first row), and the flag's
    // field (nullptr: "InLine System"). A keyed flag is on at 1 only, as the link reads it.
    qint64 inLineKey = 0;
    const char* inLineField = nullptr;
};

// Writes the grand-total rows `rows` names that open a transactions poll of `report`, the
// pending row first; afterwards a new row is pending for the register record. The fourth row is
// "Training GT" whichever totals lead. Nothing when the machine lacks either program.
void WriteGrandTotalRows(const tEcrRpt& report, db::Table& Table, const GrandTotalRows& rows);

// "Transactions" (49, job "30", six quantity digits), printed with the 750's printout, as the
// 750 and 3300 state it.
inline constexpr ReportCodes kTransCodes{"Transactions",          49, "30", nullptr, 20, nullptr,
                                         "TQrEcrRptSharp750Trans"};

// What one family's transactions report differs in.
struct TransSpec
{
    const char* functionTextClass; // the function texts that name the records
    GrandTotalRows totals;
    int quantityDigits; // the quantity's BCD digits after the code (4) and amount (10)
    // The index the function texts are searched by (empty: their primary index) and their
    // field of the text.
    const char* textIndex = "Label";
    const char* textField = "Text";
};

// The decoder of one family's transactions records.
class TransDecoder
{
public:
    using Spec = TransSpec;

    explicit TransDecoder(const TransSpec& spec);
    ~TransDecoder();
    TransDecoder(const TransDecoder&) = delete;
    TransDecoder& operator=(const TransDecoder&) = delete;

    // The characters of one record.
    int RecordChars() const { return kQuantityAt + m_quantityDigits; }
    // "Desc" as wide as most families keep it.
    static constexpr int kDescChars = 30;
    // "Poll Id", "Label", "Function", "Desc" (`descChars` letters), "Amount", "Quantity"; unique
    // by poll and label.
    static const db::TableDef& TableDef(int descChars = kDescChars);
    // Fills the pending row from the record at Pos, number `recNum` of the poll (the caller
    // checked it lies in Buf). The poll's first record writes the grand-total rows before it.
    // "Function" is `recNum`, "Label" the register's function code; a label the texts lack
    // reads "Undefined".
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

private:
    static constexpr int kQuantityAt = 14;

    sharp::HeldProgram m_functionText;
    GrandTotalRows m_totals;
    int m_quantityDigits;
    QString m_textField;
};

// A family's "Transactions" report class layer: the table, its "Desc" `DescChars` letters wide
// (a longer text, a grand-total row's among them, is cut to it), and records read by the decoder
// of a `TransSpec` (see DecodedReport).
template <class Base, int DescChars = TransDecoder::kDescChars>
class TransReport : public DecodedReport<Base, TransDecoder>
{
public:
    bool NeedsGrandTotals() const override { return true; }
    const db::TableDef& tableDef() const override { return TransDecoder::TableDef(DescChars); }

protected:
    using DecodedReport<Base, TransDecoder>::DecodedReport;
};

} // namespace sharp
