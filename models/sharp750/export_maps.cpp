/*
 * Tells outside programs which 750 tables hold PLUs, departments, employees and financial totals,
 * and what each financial total is called. The list of totals is built once, on the first call of
 * FinancialCodes, and serves both the label search and the financial field map. Its order matters,
 * since a repeated code takes the label of its first entry. The tEcrSharp750 methods pass the
 * 750's class names to shared builders, which put the field maps together.
 */
#include "models/sharp750/export_maps.h"

#include "core/model/export_maps.h"
#include "models/sharp750/tecr_sharp750.h"

namespace sharp750 {

namespace {

std::vector<FinancialCode> buildFinancialCodes()
{
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<FinancialCode> codes;
    // The full count: 39 entries up to the tax groups, 44 fixed ones, 25 for checks, conversions
    // and charges, and 11 in the tail.
    codes.reserve(119);
    // Labels built from a number are kept for the program's life.
    static std::vector<QByteArray> madeLabels;
    // Enough for the 62 labels made below: 18 for discounts and percents, 20 for taxes, 8 for
    // check cashing and conversion, and 16 for charges.
    madeLabels.reserve(64);
    // Stores the label in the static list and returns a pointer into that stored copy. The
    // argument itself is a temporary that is gone after the statement, so a pointer into it alone
    // could not be kept in an entry.
    auto made = [](const QByteArray& label) {
        madeLabels.push_back(label);
        return madeLabels.back().constData();
    };
    // The key's number is added to a base code: for n = 3 this loop gives 0x1203 "(-)3" and the
    // next one 0x1003 "3%".
    for (int n = 1; n <= 9; ++n)
        codes.push_back({0x1200 + n, made(QByteArray("(-)") + kNumbers[n - 1])});
    for (int n = 1; n <= 9; ++n)
        codes.push_back({0x1000 + n, made(QByteArray(kNumbers[n - 1]) + "%")});
    codes.push_back({0x3001, "NET1"});
    // Five entries for each tax before the next tax begins, so tax 2 gives 0x2002, 0x2202, 0x2302,
    // 0x2102 and 0x2F02 in a row.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray d(kNumbers[n - 1]);
        codes.push_back({0x2000 + n, made("TAXABLE" + d + " ST")});
        codes.push_back({0x2200 + n, made("GROSS TAX" + d)});
        codes.push_back({0x2300 + n, made("REFUND TAX" + d)});
        codes.push_back({0x2100 + n, made("NET TAX" + d)});
        codes.push_back({0x2F00 + n, made("EXEMPT TAX" + d)});
    }
    const FinancialCode fixedCodes[] = {
        {0x2500, "GROSS M-TAX"},     {0x2600, "REFUND M-TAX"},    {0x2400, "NET M-TAX"},
        {0x2900, "NON GST SUBTOTAL"}, {0x2A00, "PST TOTAL"},      {0x2B00, "GST TOTAL"},
        {0x2700, "TOTAL TAX"},       {0x3000, "NET"},             {0x3002, "NET2"},
        {0x1400, "COUPON PLU"},      {0xA101, "EAT IN 1"},        {0xA102, "EAT IN 2"},
        {0xA103, "EAT IN 3"},        {0x4100, "DIRECT VOID"},     {0x4B00, "PAST VOID"},
        {0x4400, "SBTL VOID"},       {0x4300, "MANAGER VOID"},    {0x4200, "VOID MODE"},
        {0x4000, "REFUND"},          {0x4001, "RETURN"},          {0x4600, "HASH DIRECT VOID"},
        {0x4C00, "HASH PAST VOID"},  {0x4500, "HASH REFUND"},     {0x4501, "HASH RETURN"},
        {0x5100, "NO SALE"},         {0x5900, "BILL COUNTER"},    {0x5A00, "TRAY ST COUNTER"},
        {0x5400, "DRAWER COUNTER"},  {0x6200, "TRANS OUT"},       {0x6300, "TRANS IN"},
        {0x6000, "PBAL"},            {0x6001, "PBAL2 (DRIVE THRU)"}, {0x6100, "SERVICE"},
        {0x6101, "SERVICE2 (DRIVE THRU)"}, {0x5700, "COVER COUNT"}, {0x5000, "CUSTOMER"},
        {0xE000, "GRATUITY"},        {0x3003, "NET3 (SALES)"},    {0x7001, "CASH"},
        {0x7002, "CASH2"},           {0xD001, "RA"},              {0xD002, "RA2"},
        {0xD101, "PO"},              {0xD102, "PO2"},
    };
    codes.insert(codes.end(), std::begin(fixedCodes), std::end(fixedCodes));
    for (int n = 1; n <= 4; ++n)
        codes.push_back({0x8300 + n, made("CHECK CASHING " + QByteArray(kNumbers[n - 1]))});
    codes.push_back({0x8200, "CHECK CHANGE"});
    for (int n = 1; n <= 4; ++n)
        codes.push_back({0xB000 + n, made("CONV " + QByteArray(kNumbers[n - 1]))});
    for (int n = 1; n <= 8; ++n) {
        codes.push_back({0x9100 + n, made("GROSS CHARGE" + QByteArray(kNumbers[n - 1]))});
        codes.push_back({0x9200 + n, made("REFUND CHARGE" + QByteArray(kNumbers[n - 1]))});
    }
    // The last seven entries reuse codes of fixedCodes and have to stay behind them. Moved ahead,
    // they would change what FinancialLabel returns, for example "DEPOSIT" in place of "CASH" for
    // 0x7001.
    const FinancialCode tail[] = {
        {0x8001, "CHECK 1"},   {0x8002, "CHECK2"},       {0x8003, "CHECK 3"},      {0x8004, "CHECK 4"},
        {0xE000, "CASH+CHECK IN DRAWER"}, {0x3003, "CASH IN DRAWER"}, {0x7001, "DEPOSIT"},
        {0x7002, "DEPOSIT REFUND"}, {0xD001, "TIP PAID"}, {0xD002, "CHARGE TIP"}, {0xD101, "CASH TIP"},
    };
    codes.insert(codes.end(), std::begin(tail), std::end(tail));
    return codes;
}

} // namespace

const std::vector<FinancialCode>& FinancialCodes()
{
    static const std::vector<FinancialCode> codes = buildFinancialCodes();
    return codes;
}

// Searches from the front and stops at the first match, so 0xE000 gives "GRATUITY" and never
// "CASH+CHECK IN DRAWER".
QString FinancialLabel(int code)
{
    for (const FinancialCode& entry : FinancialCodes())
        if (entry.code == code)
            return QString::fromLatin1(entry.label);
    return {};
}

} // namespace sharp750

PLUPrgFields tEcrSharp750::GetPLUPrgFields() const
{
    // Only these two exact ROM names select the PLU002 table; any other name, an empty one
    // included, gets the plain PLU table.
    const bool rac1 = RomName() == QLatin1String("RAC1A") || RomName() == QLatin1String("RAC1B");
    return sharp::PluPrgFields(rac1 ? "tEcrPrgSharp750PLU002" : "tEcrPrgSharp750PLU", sharp::PluDates::Kept);
}

PLURptFields tEcrSharp750::GetPLURptFields() const
{
    return sharp::PluRptFields("tEcrRptSharp750Plu");
}

FnclRptFields tEcrSharp750::GetFnclRptFields() const
{
    return sharp::FinancialFields("tEcrRptSharp750Trans", sharp750::FinancialCodes());
}

GroupPrgFields tEcrSharp750::GetGroupPrgFields() const
{
    return sharp::DeptPrgFields("tEcrPrgSharp750Dept");
}

GroupRptFields tEcrSharp750::GetGroupRptFields() const
{
    return sharp::DeptRptFields("tEcrRptSharp750Dept");
}

EmplPrgFields tEcrSharp750::GetEmplPrgFields() const
{
    return sharp::EmployeePrgFields("tEcrPrgSharp750Employee", 4);
}

EmplRptFields tEcrSharp750::GetEmplRptFields() const
{
    // The employee report offered to outside programs is the time clock, not employee sales.
    return sharp::EmployeeRptFields("tEcrRptSharp750EmplTim");
}

void tEcrSharp750::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp::TimeKeepingPoll(*this, lines, pollId);
}
