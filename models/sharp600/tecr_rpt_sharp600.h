#pragma once

#include "models/common/family_report_base.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <array>

// The base of the 600's report classes (and of the 700's). Blocks become rows and the poll's
// "AllPolls.DB" row is written as the 750 report base does; what is the 600's: the header
// states 80 field widths, the registers a poll covers are 256 choices (the four numeric options
// of the 600's report option form, most significant bit first), the Z counter comes from the
// 600's "Z Counters" under its names ("PLU/UPC" counts on "PLU"), and report text reads both
// 253 and 255 as "~". The family's classes state their constants in one table
// (sharp600::ReportFamily, on the shared sharp::ReportConstants); this base answers them for the class at hand.
class tEcrRptSharp600 : public sharp::FamilyReportBase<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp600, tEcrRptSharp750)
public:
    static constexpr const char* kOptionFormClass600 = "TfmEcrRptOptSharp600";

    sharp::FramingPolicy Framing() const override;
    QString GetOptFrmClass() const override; // the row's; kOptionFormClass600 outside the family
    std::optional<QStringList> SQLGroupList() const override;
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override;
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const override;

    // The registers of the 256 choices: choice 0 "Stand Alone Register", 1 "All Registers",
    // n from 2 register n - 1 followed by three blanks; choice n is bit 63 - (n mod 64) of
    // choices[n div 64]. No choice at all is a stand-alone read, as the request that went out.
    static QString RegisterText(const std::array<qint64, 4>& choices);
    // The Z-counter field of a report name and area on the 600.
    static QString ZCounterField600(const QString& reportName, qint32 area);

protected:
    std::span<const sharp::ReportConstants> FamilyTable() const override; // sharp600::ReportFamily
    // A "Z Counters" table that cannot be opened fails the poll: a Z poll never goes in with a
    // counter it did not read.
    bool ZCounterFailureFailsPoll() const override;
    QString PollZCounterField() const override; // ZCounterField600
    QString PollRegisterText() const override;  // RegisterText of the numeric options 0 to 3
};
