/*
 * Supplies the server report's fixed settings to ServerRunReport: the program classes it names,
 * its codes and form classes, and the columns to group by and to sum.
 */
#include "models/sharp750/server_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp750Srvr)
KV_DEFINE_OBJECT(tEcrRptSharp750SrvrTrans)

tEcrRptSharp750Srvr::tEcrRptSharp750Srvr()
    : tEcrRptSharp750Srvr("tEcrPrgSharp750Server", "tEcrPrgSharp750FunctionText")
{
}

// The default constructor delegates here with the 750's class names; passing other names keeps the
// "Label" index and the six quantity digits.
tEcrRptSharp750Srvr::tEcrRptSharp750Srvr(const char* serverClass, const char* functionTextClass)
    : ServerRunReport(sharp::ServerRunSpec{.serverClass = serverClass,
                                           .textClass = functionTextClass,
                                           .textIndex = "Label",
                                           .quantityDigits = 6})
{
}

QString tEcrRptSharp750Srvr::GetRptName() const
{
    return QStringLiteral("Server");
}

qint32 tEcrRptSharp750Srvr::GetRptCode() const
{
    return 82;
}

QByteArray tEcrRptSharp750Srvr::GetRjeCode() const
{
    return QByteArrayLiteral("40");
}

qint32 tEcrRptSharp750Srvr::GetPrgRecSize() const
{
    return kRecordChars;
}

QString tEcrRptSharp750Srvr::GetOptFrmClass() const
{
    return QStringLiteral("TfmEcrRptOptSharp750Srvr");
}

QString tEcrRptSharp750Srvr::GetRptFormClass() const
{
    return QStringLiteral("TQrEcrRptSharp750Srvr");
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLGroupList() const
{
    // "Desc" is part of the key, so one clerk's function number under two different texts gives
    // two groups.
    return QStringList{QStringLiteral("Clerk"), QStringLiteral("Func No"), QStringLiteral("Desc")};
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}

std::optional<QStringList> tEcrRptSharp750Srvr::SQLFieldsList() const
{
    // Yields Clerk, Func No, Desc, Amount, Quantity. Both optionals are dereferenced unchecked, so
    // each must hold a list.
    return *SQLGroupList() + *SQLSumFieldsList();
}
