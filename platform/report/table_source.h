#pragma once

#include "platform/report/data_source.h"

namespace db {
class Table;
}

// Rows of a database table for a printout: the table's cursor in its current index, within its
// current range or master link. The table is not owned and must be open while the layout runs.
//
// As the printout's data source it is walked from first() to eof(); as a lookup source (a
// header's poll record) it is only read at the row the table stands on.
namespace report {

class TableSource final : public DataSource
{
public:
    explicit TableSource(db::Table& table);

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString& name) const override;
    QStringList fieldNames() const override;

private:
    db::Table& m_table;
    bool m_eof = false;
};

} // namespace report
