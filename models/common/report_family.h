#pragma once

#include <QByteArray>
#include <QString>

#include <span>

class tEcrRptSharp;

// A family's report classes: the constants every class states (codes, names, record size,
// table, forms) stand in one table of the family's, and the family's report base answers them
// for the class at hand, so a report class declares only its table and its record decoder.
// Beside them, the decoder steps the classes share: the record's running number is the 750 base's
// RecordNumber; the programs a decoder names its rows from are held with sharp::HeldProgram
// (found on the first record, kept for the object's life) and searched with
// sharp::LookUpText, which answers nothing for a key the table lacks, so that a decoder stores
// its own fallback ("Undefined" or empty) and never the row the search stopped on.
namespace sharp {

// The constants of one report class.
struct ReportConstants
{
    const char* className;
    const char* rptName;
    int rptCode;
    const char* rjeCode; // "" for none
    bool rjeOnResetOnly; // the job code goes with a resetting (Z) read only
    const char* code3;   // the parameter string sent with the request; "" for none
    // The record size in characters: `recordChars` plus the header's widths of the fields named
    // (-1 for none; kAllWidths: every width the header states).
    int recordChars;
    int widthField1 = -1;
    int widthField2 = -1;
    // The table's file as its definition names it; a second name may follow after ";".
    const char* tablePath = "";
    const char* optionForm = "";
    const char* printout = "";
    // What a read of several registers of an in-line system (option 7 even and not 0) asks for
    // instead: its report code (0: the same) and its parameter string (nullptr: the same).
    int inLineRptCode = 0;
    const char* inLineCode3 = nullptr;
};

// widthField1 of a record as long as the header's widths add up to.
inline constexpr int kAllWidths = -2;

// The row of a class in a family's table; nullptr for a class outside it.
const ReportConstants* FindReportConstants(const QByteArray& className, std::span<const ReportConstants> family);

// What a family's report base answers from its row, for the report at hand: the record size
// (from the widths the report's header gave), the job code (none for a read when the code goes
// with a reset only), the report code and parameter string by the registers option 7 chooses.
qint32 RecordSizeOf(const ReportConstants& row, const tEcrRptSharp& report);
QByteArray RjeCodeOf(const ReportConstants& row, const tEcrRptSharp& report);
qint32 RptCodeOf(const ReportConstants& row, const tEcrRptSharp& report);
QByteArray Code3Of(const ReportConstants& row, const tEcrRptSharp& report);

// The table a definition path names: its first file name, without ".DB"
// ("tEcrRptSharp770DptMdn.DB;tEcrRptSharp770DeptMrkdwn.DB" names "tEcrRptSharp770DptMdn").
QString TableNameOfPath(const QString& path);

// A date as the register's records give it, three numbers each without leading zeros:
// first/second/(2000 + year), 3/5/2007.
QString RegisterDateText(qint64 first, qint64 second, qint64 year);
// A time as the register's records give it: the hour without a leading zero, the minute with
// two digits, 9:05.
QString RegisterTimeText(qint64 hour, qint64 minute);

} // namespace sharp
