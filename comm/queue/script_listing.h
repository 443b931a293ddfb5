#pragma once

#include <QStringList>

#include <memory>

class tScrpt;
namespace report {
class Report;
class RowListSource;
} // namespace report

// "Script Listing": one detail band per script of the Script List (letter, portrait), the ID
// beside a memo of the DispTitle of every action. A script too long for one page ends its memo
// with "More Events Not Listed." and the listing goes on with the next script.
class TQrScript
{
public:
    static constexpr qreal kBandHeight = 32;
    static constexpr qreal kLineHeight = 17;
    static constexpr qreal kPageBottomReserve = 50;
    static constexpr qreal kBandBottomReserve = 34;

    // Reads each script with FindScript; IDs that no longer read are left out.
    explicit TQrScript(const QStringList& scrptIds);
    ~TQrScript();
    TQrScript(const TQrScript&) = delete;
    TQrScript& operator=(const TQrScript&) = delete;

    report::Report& report() const { return *m_report; }

    // The memo lines of one script on a page `pageHeight` high (points).
    static QStringList ActionLines(const tScrpt& script, qreal pageHeight);

private:
    std::unique_ptr<report::RowListSource> m_rows;
    std::unique_ptr<report::Report> m_report;
};
