/*
 * Supplies the 770's server table and text sources to the shared run report, and the column lists
 * for its consolidation.
 */
#include "models/sharp770/server_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp770Srvr)

namespace {

constexpr sharp::ServerRunSpec kSv7Servers{"tEcrPrgSharp770Server", "tEcrPrgSharp750FunctionText", "Label"};

} // namespace

tEcrRptSharp770Srvr::tEcrRptSharp770Srvr() : ServerRunReport(kSv7Servers) {}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLGroupList() const
{
    return QStringList{QStringLiteral("Clerk"), QStringLiteral("Func No"), QStringLiteral("Desc")};
}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLFieldsList() const
{
    // Both lists are dereferenced unchecked, so an override of either must return a value.
    return *SQLGroupList() + *SQLSumFieldsList();
}

std::optional<QStringList> tEcrRptSharp770Srvr::SQLSumFieldsList() const
{
    return QStringList{QStringLiteral("Amount"), QStringLiteral("Quantity")};
}
