/*
 * Tests a name by its characters alone: an empty one passes, and so does a single dot.
 */
#include "core/model/program_id.h"

namespace programid {

bool isSafe(const QString& id)
{
    if (id.contains(QLatin1String("..")))
        return false;
    for (const QChar c : id) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace programid
