#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class tEcrRpt;
struct FormRequest;
namespace db {
class Table;
}
namespace report {
class Band;
class DataSource;
class Report;
struct Document;
} // namespace report

// The printout base of every register report. It prints one poll: a page header with the poll's
// row of "AllPolls.DB" (machine, store and machine numbers, dates, Z counter, totalizer, X or Z,
// area, print date and page), then the report table's rows of that poll. A register printout
// only declares its columns (ColumnHeaderBand) and its detail band (DetailBand), reading the
// detail fields from the report table by name.
//
// Letter paper, portrait, the page header on the first page too. While RptZeroSkip is set, rows
// whose values (ZeroSkipFields) are all zero are left out. A poll whose import noted something
// for all its figures (quantities left unscaled) says it under the page header.
class TQrEcrRpt
{
public:
    // The lookup source name of the poll row; title items read their fields from it.
    static constexpr const char* kPollSource = "tblAllPolls";
    // The data source name of the report rows.
    static constexpr const char* kDetailSource = "TheTable";

    explicit TQrEcrRpt(tEcrRpt& owner);
    virtual ~TQrEcrRpt();
    TQrEcrRpt(const TQrEcrRpt&) = delete;
    TQrEcrRpt& operator=(const TQrEcrRpt&) = delete;

    tEcrRpt& Owner() const { return m_owner; }
    report::Report& Printout() { return *m_report; }
    report::Band& TitleBand1() { return *m_titleBand; }
    report::Band& ColumnHeaderBand() { return *m_columnHeaderBand; }
    report::Band& DetailBand() { return *m_detailBand; }

    enum class PollState {
        NoPoll, // the index holds no such poll
        NoData, // the poll has no report rows
        Ready,
    };
    // Puts the poll index on the poll and the report table (checked, then opened) on its rows.
    PollState OpenPoll(qint32 pollId);
    // The detail table; open after OpenPoll.
    db::Table& TheTable() { return *m_theTable; }

    // Lays out the poll OpenPoll has opened.
    report::Document Layout();

    // The whole run for a printout request: opens the poll; shows nothing for an unknown poll,
    // "No Data Available" for a poll without rows; else prints or previews through the output.
    // True when something was printed or shown.
    bool Run(qint32 pollId, bool print);

protected:
    // The fields whose all-zero rows RptZeroSkip leaves out. By default the report table's
    // numeric fields outside its primary index ("Poll Id" among them). None: no row is left out
    // by its values (a printout whose detail band decides row by row).
    virtual QStringList ZeroSkipFields() const;
    // A printout's own part of the page header's handler; runs after the common header has set
    // its captions and places for the poll (`consolidated`: a consolidation of several polls).
    virtual void TitleBand1BeforePrint(bool consolidated);
    // The rows the detail band prints, in the order it prints them: by default the poll's rows
    // of the report table in the order of its key.
    virtual std::unique_ptr<report::DataSource> DetailRows(db::Table& rows);

private:
    void buildTitleBand();
    // Under the page header of the first page: what the poll's import noted for all its figures
    // ("Misc Data 4"), on a poll that has such a note.
    void buildCaveatBand();
    bool beforeTitle();

    tEcrRpt& m_owner;
    std::unique_ptr<report::Report> m_report;
    report::Band* m_titleBand = nullptr;
    report::Band* m_columnHeaderBand = nullptr;
    report::Band* m_detailBand = nullptr;
    std::unique_ptr<db::Table> m_theTable;
    struct Sources;
    std::unique_ptr<Sources> m_sources;
};

// Where a finished printout goes: printed on the default printer, or shown in a preview window.
// Tests and batch runs replace it (a PDF file, a capture); an empty function restores the default.
using PrintoutOutput = std::function<void(const report::Document& document, bool print)>;
void SetPrintoutOutput(PrintoutOutput output);
// Sends a finished document where printouts go: the output set above, else the printer or a
// preview window.
void OutputPrintout(const report::Document& document, bool print);

// Registers the printout class T (a TQrEcrRpt made on a tEcrRpt&) under `className` with the
// form registry, so Present finds it by the name a report class gives.
bool registerPrintoutClass(const QString& className,
                           std::function<std::unique_ptr<TQrEcrRpt>(tEcrRpt&)> make);
bool unregisterPrintoutClass(const QString& className);
// A new printout of the class registered as `className`, made for `owner`; nullptr when no
// printout is registered under that name.
std::unique_ptr<TQrEcrRpt> MakePrintout(const QString& className, tEcrRpt& owner);
template <class T> bool registerPrintout(const QString& className)
{
    return registerPrintoutClass(className, [](tEcrRpt& owner) { return std::make_unique<T>(owner); });
}
