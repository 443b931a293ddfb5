#pragma once

#include "models/common/sales_record_reports.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

#include <QStringList>

#include <optional>

// "Server": for each server in turn, a run of function records opened by the function 4097. The
// runs follow the machine's 770 server table in key order, so the n-th run is the server of its
// n-th row; each function is named from the function texts. The consolidation of server polls
// sums amounts and quantities by server, function and description. "Clerk" is the "Server
// Code" of the server table's row numbered as the run; records before the first run, runs past
// the table's last row and a machine without the table keep the run number itself. A function
// without a text is "Undefined".
class tEcrRptSharp770Srvr : public sharp::ServerRunReport<tEcrRptSharp770>
{
    KV_OBJECT(tEcrRptSharp770Srvr, tEcrRptSharp770)
public:
    tEcrRptSharp770Srvr();

    std::optional<QStringList> SQLGroupList() const override;     // "Clerk", "Func No", "Desc"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
};
