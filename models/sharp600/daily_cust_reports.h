#pragma once

#include "models/common/program_lookup.h"
#include "models/common/sales_record_reports.h"
#include "models/sharp600/tecr_rpt_sharp600.h"

// "Daily Net" of the 600: the 750's daily record and table, the date with two-digit month and
// day (03/07/2005). Its code and parameter string follow the registers option 7 chooses (the
// family's table).
class tEcrRptSharp600Daily : public sharp::DailySalesReport<tEcrRptSharp600>
{
    KV_OBJECT(tEcrRptSharp600Daily, tEcrRptSharp600)
};

// "Customer Sales 2": for every customer a summary record, a charge record, then the customer's
// purchases (dated entries, department entries, PLU/UPC entries), each a row marked with its
// record type and named from the machine's customer, department and PLU tables. A new customer
// code always starts with its summary record, whatever the customer before left.
class tEcrRptSharp600CustSales : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600CustSales, tEcrRptSharp600)
public:
    bool Consolidates() const override { return false; } // customer records, not sales
    tEcrRptSharp600CustSales();
    ~tEcrRptSharp600CustSales() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    void storePurchase(db::Table& Table, const QByteArray& Buf, int Pos);

    sharp::HeldProgram m_customers;
    sharp::HeldProgram m_depts;
    sharp::HeldProgram m_plus;
    bool m_custHdrDone = false;
    bool m_custInItems = false;
    qint64 m_lastCustCode = -1;
};

// "Customer Sales 1": the same report under its own job code.
class tEcrRptSharp600CustSales1 : public tEcrRptSharp600CustSales
{
    KV_OBJECT(tEcrRptSharp600CustSales1, tEcrRptSharp600CustSales)
};
