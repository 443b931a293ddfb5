#pragma once

#include <QStringList>

#include <functional>

namespace db {
class Table;
}
namespace ui {
class TableModel;
}

namespace sharp {

// The three date columns of the tables that keep modification times ("DtModified",
// "DtDeleted", "DtAdded"), as the grids of those tables keep them while they are open: every
// row posted is stamped "DtModified" := now, and a new row gets "DtModified" := now, the form's
// own defaults, "DtDeleted" := `deleted` and "DtAdded" := now. The grid shows the three columns
// but does not let them be edited. The table's hooks are the grid's while this lives and are
// given back when it goes.
class DateStamps
{
public:
    enum class Deleted { Never, Now };
    using Defaults = std::function<void(db::Table&)>;

    static const QStringList& Fields();

    DateStamps(db::Table& table, ui::TableModel& model, Defaults newRow, Deleted deleted);
    ~DateStamps();
    DateStamps(const DateStamps&) = delete;
    DateStamps& operator=(const DateStamps&) = delete;

    // "DtModified" := now on the row being written.
    static void StampModified(db::Table& table);

private:
    db::Table& m_table;
    std::function<void(db::Table&)> m_previousBeforePost;
    std::function<void(db::Table&)> m_previousNewRecord;
};

} // namespace sharp
