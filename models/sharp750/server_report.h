#pragma once

#include "models/common/sales_record_reports.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// "Server": for each server in turn, a run of function records; a run starts with the function
// 4097. The runs come in the order of the machine's server table, so the n-th run is the server
// of its n-th row; each function is named from the function texts. The consolidation of server
// polls sums amounts and quantities by server, function and description. "Clerk" is the "Server
// Code" of the server table's row numbered as the run (in key order); records before the first
// run, runs past the table's last row and a machine without the table keep the run number itself.
class tEcrRptSharp750Srvr : public sharp::ServerRunReport<tEcrRptSharp750>
{
    KV_OBJECT(tEcrRptSharp750Srvr, tEcrRptSharp750)
public:
    bool AlwaysStandAlone() const override { return true; } // a server's runs are its own
    static constexpr int kRecordChars = 20;

    tEcrRptSharp750Srvr();

    QString GetRptName() const override;      // "Server"
    qint32 GetRptCode() const override;       // 82
    QByteArray GetRjeCode() const override;   // "40"
    qint32 GetPrgRecSize() const override;    // 20
    QString GetOptFrmClass() const override;  // "TfmEcrRptOptSharp750Srvr"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Srvr"
    std::optional<QStringList> SQLGroupList() const override;     // "Clerk", "Func No", "Desc"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    std::optional<QStringList> SQLFieldsList() const override;    // the group fields, then the sums

protected:
    // A model's own server and function-text programs.
    tEcrRptSharp750Srvr(const char* serverClass, const char* functionTextClass);
};

// Kept for the object stream: stored machines name it, no model lists it.
class tEcrRptSharp750SrvrTrans : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750SrvrTrans, tEcrRptSharp750)
};
