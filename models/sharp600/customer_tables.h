#pragma once

#include "models/sharp600/tecr_prg_sharp600.h"

#include <QString>

#include <optional>

class QDate;

// "Customer Preset": the 600's customer file (register file 174), one record of 142 characters
// a customer: the code, the two guest flags, the dates the guest code was made and of the last
// purchase (YYMMDD), the name and the address. The table keeps each date as the text
// month/day/four-digit year ("1/5/2003"), whatever the regional formats: the form shows and
// takes it in the short date form. A date the register holds as zeros is kept empty.
//
// Tables written before kept the dates in the short date form of the time; they are rewritten
// once, when such a table is first opened (rows revision 1), and so is a table imported from a
// text file written in that form. A two-digit year of that form is one the register can hold
// (1980 to 2079), never 19xx.
class tEcrPrgSharp600Customer : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Customer, tEcrPrgSharp600)
public:
    bool RefersToCustomerSales() const override { return true; } // a customer's presets
    static constexpr const char* kTableName = "tEcrPrgSharp600Customer";

    QString GetTableName() const override; // kTableName, for the three customer programs
    int GetRowsRevision() const override;  // 1: the dates as month/day/year
    // The dates held in the short date form are rewritten as month/day/year; a text that is no
    // date in that form stays as it is (a send refuses it).
    void UpgradeRows(db::Table& Table, int stored) override;
    // A table whose file held a date in the short date form and in no form of the table's own
    // (an export written before the upgrade) has its dates rewritten as UpgradeRows does. When
    // every date reads in both forms and some to a different day in each (a day-first short date
    // form, no day over 12), the user is asked which the file uses; a cancel throws, so the
    // import's transaction leaves the table as it was.
    void AfterImport(db::Table& Table) override;

    // The table's text of a date: month, day and four-digit year, without leading zeros.
    static QString DateText(const QDate& date);
    // The date of such a text (the month and the day of one or two digits); nothing for another.
    static std::optional<QDate> DateOfText(const QString& text);
    // The date of a text in the short date form (LocaleProfile), a two-digit year read as one
    // of kFirstYear to kLastYear; nothing for another text.
    static std::optional<QDate> DateOfRegionalText(const QString& text);

    // The register holds a date's year in two digits: 80 to 99 are 1980 to 1999, 00 to 79 are
    // 2000 to 2079.
    static constexpr int kFirstYear = 1980;
    static constexpr int kLastYear = 2079;
    // The date of the register's YYMMDD digits; nothing for an impossible date (all zeros among
    // them).
    static std::optional<QDate> DateOfDigits(int yy, int mm, int dd);

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    // Every date read in the short date form rewritten as month/day/year.
    static void RewriteRegionalDates(db::Table& Table);
};

// "Customer Sales" (file 175): sent only, by the link just before "Customer Preset", never
// offered to the user. Each customer of the preset table goes out as two records of 50
// characters, the code and zeroed sales, the second marked "2" at 47. A customer's two records
// always travel in one block, so a block carries whole pairs (nine of them at most).
class tEcrPrgSharp600CustomerSls : public tEcrPrgSharp600Customer
{
    KV_OBJECT(tEcrPrgSharp600CustomerSls, tEcrPrgSharp600Customer)
public:
    bool RefersToCustomerSales() const override { return false; } // it is the customer sales
    static constexpr int kSecondRecordMark = 47;

    // RecIndex counts the records of the block: a pair starts at an even one.
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    qint32 SendRecordsPerRow() const override; // 2
};

// "Customer Preset Maint D/L": the preset table offered for sending only, and sent without the
// customer sales.
class tEcrPrgSharp600CustomerMaintDL : public tEcrPrgSharp600Customer
{
    KV_OBJECT(tEcrPrgSharp600CustomerMaintDL, tEcrPrgSharp600Customer)
public:
    bool RefersToCustomerSales() const override { return false; } // sent alone

protected:
    const sharp::ProgramSpec& Spec() const override;
};
