/*
 * Maintains three date columns of a table through its hooks for as long as the object lives. The
 * constructor locks the columns in the model and swaps its own hooks in; the destructor puts the
 * earlier ones back. The replaced hooks are kept but not called meanwhile, and the table must
 * outlive the object.
 */
#include "models/common/date_stamps.h"

#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <utility>

namespace sharp {

const QStringList& DateStamps::Fields()
{
    static const QStringList kFields = {QStringLiteral("DtModified"), QStringLiteral("DtDeleted"),
                                        QStringLiteral("DtAdded")};
    return kFields;
}

void DateStamps::StampModified(db::Table& table)
{
    table.setValue(Fields().at(0), base::clock().now());
}

DateStamps::DateStamps(db::Table& table, ui::TableModel& model, Defaults newRow, Deleted deleted)
    : m_table(table)
{
    for (const QString& field : Fields())
        model.setColumnReadOnly(model.column(field), true);
    m_previousBeforePost = std::exchange(m_table.hooks().beforePost, &DateStamps::StampModified);
    // newRow runs before the last two stamps, so values it gives "DtDeleted" or "DtAdded" are
    // overwritten.
    m_previousNewRecord = std::exchange(m_table.hooks().onNewRecord, [newRow = std::move(newRow), deleted](db::Table& t) {
        StampModified(t);
        if (newRow)
            newRow(t);
        const QDateTime now = base::clock().now();
        t.setValue(Fields().at(1), deleted == Deleted::Now ? QVariant(now) : QVariant());
        t.setValue(Fields().at(2), now);
    });
}

DateStamps::~DateStamps()
{
    m_table.hooks().beforePost = std::move(m_previousBeforePost);
    m_table.hooks().onNewRecord = std::move(m_previousNewRecord);
}

} // namespace sharp
