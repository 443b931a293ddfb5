/*
 * Gives the captions for a department's stored numbers, each list built once on first use and
 * returned by reference. A caption's position is its number, so HASH is 1 and reordering a list
 * would change what stored records show.
 */
#include "models/common/dept_lists.h"

namespace sharp {

const QStringList& DeptTypeItems()
{
    static const QStringList kDeptItems = {QStringLiteral("NORMAL"), QStringLiteral("HASH"), QStringLiteral("BR")};
    return kDeptItems;
}

const QStringList& DeptScaleItems()
{
    // The register's own caption carries the blank.
    static const QStringList kDeptItems = {QStringLiteral("INHIBIT"), QStringLiteral("ENABLE"),
                                       QStringLiteral("COMPULSORY ")};
    return kDeptItems;
}

const QStringList& DeptAmtEntryItems()
{
    static const QStringList kDeptItems = {QStringLiteral("IHIBIT"), QStringLiteral("OPEN"), QStringLiteral("PRESET"),
                                       QStringLiteral("OPEN & PRESET")};
    return kDeptItems;
}

const QStringList& DeptSignItems()
{
    // POSITIVE is 0, NEGATIVE is 1.
    static const QStringList kDeptItems = {QStringLiteral("POSITIVE"), QStringLiteral("NEGATIVE")};
    return kDeptItems;
}

} // namespace sharp
