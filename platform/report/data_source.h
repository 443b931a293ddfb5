#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a printout reads its rows from. A cursor over rows of named values; the layout walks it
// once from first() to eof(). Field names match without regard to case, as table fields do.
namespace report {

class DataSource
{
public:
    virtual ~DataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row's value of `name`: a null QVariant for a null value, an invalid QVariant
    // when the source has no such field (a printout shared by several tables may name a field
    // only some of them have; it prints empty).
    virtual QVariant value(const QString& name) const = 0;
    // The names of every field, in order. The layout copies the whole row so that a group footer
    // still sees the last row of its group after the cursor moved on.
    virtual QStringList fieldNames() const = 0;
};

// Rows held in memory: for listings built from lists (machines, scripts, schedules) and tests.
class RowListSource final : public DataSource
{
public:
    explicit RowListSource(QStringList fieldNames, QList<QVariantList> rows = {});

    // A row shorter than the field list reads null in the missing fields.
    void addRow(QVariantList row);
    int rowCount() const { return int(m_rows.size()); }

    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= m_rows.size(); }
    QVariant value(const QString& name) const override;
    QStringList fieldNames() const override { return m_fieldNames; }

private:
    QStringList m_fieldNames;
    QHash<QString, int> m_index; // case-folded name -> column
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace report
