#pragma once

#include "core/model/polls/report_import.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

namespace db {
class Table;
}

namespace sharp {

// The fields of a report's table that a decoder writes on every record, by their places in the
// table: looked up by name when the decoder meets a table (an import opens its own), not once a
// field a record, which on a long report costs about as much as decoding it.
class ReportFields
{
public:
    explicit ReportFields(std::initializer_list<const char*> names);

    // Looks the names up in `table` when it is not the table of the last call, or when `again`
    // (a report's first record: a table may stand where an earlier one was).
    void Use(const db::Table& table, bool again);
    // The place of field `n` (in the order given); -1 when the table lacks it, so that the table's
    // own error names it.
    int operator[](std::size_t n) const { return m_places[n]; }
    // SetReportField and StoreReportField of report_import.h for field `n`.
    void Set(db::Table& table, std::size_t n, const QVariant& value) const;
    template <class Read> void Store(db::Table& table, std::size_t n, Read&& read) const
    {
        const auto name = [&] { return m_names[n]; };
        using Value = std::decay_t<decltype(read())>;
        if constexpr (std::is_same_v<Value, double> || std::is_same_v<Value, QString>) {
            if (const std::optional<Value> value = detail::TryReadReportValue(name, std::forward<Read>(read))) {
                if constexpr (std::is_same_v<Value, double>)
                    SetNumber(table, n, *value);
                else
                    SetText(table, n, *value);
            } else {
                Set(table, n, QVariant());
            }
        } else {
            Set(table, n, detail::ReadReportValue(name, std::forward<Read>(read)));
        }
    }
    // The same from a number or a text (SetReportNumber, SetReportInteger, SetReportText): the
    // fast way for the fields of a long report. Store takes it for a read giving a double or a
    // QString.
    void SetNumber(db::Table& table, std::size_t n, double value) const;
    void SetInteger(db::Table& table, std::size_t n, qint64 value) const;
    void SetText(db::Table& table, std::size_t n, const QString& value) const;

private:
    // Through `setAt` at the field's place; by its name where the table lacks it, so that the
    // table's own error names it.
    template <class Value>
    void SetBy(void (*setAt)(db::Table&, int, Value), db::Table& table, std::size_t n, Value value) const;

    std::vector<QString> m_names;
    std::vector<int> m_places;
    const db::Table* m_table = nullptr;
};

} // namespace sharp
