#pragma once

#include "models/common/record_layout.h"

#include <QByteArray>

#include <array>
#include <span>
#include <vector>

namespace db {
class Table;
}

// The descriptor vocabulary of the Sharp system-parameter records: each option is one entry
// that says where the register keeps it (a RecordField) and how its form shows it (page, caption,
// list items). A family states its record once as such a table; the codec and the form are both
// built from it, and a later model's record is the earlier one's table with a delta applied.
namespace sharp {

// A field's place on a settings form: the page and, for a list, its items in index order (empty
// for a check box or an edit).
struct FormEntry
{
    const char* field;
    const char* page;
    const char* caption; // the check box's or the list's caption
    const char* items;   // list items separated by '|'; nullptr for a check box or edit
};

namespace settings {

// One system option. A check box has no items; a constant of the record has no page.
struct Setting
{
    RecordField record;
    const char* page = nullptr;
    const char* caption = nullptr;
    const char* items = nullptr;
};

constexpr Setting check(RecordField record, const char* page, const char* caption)
{
    return {record, page, caption, nullptr};
}
constexpr Setting list(RecordField record, const char* page, const char* caption, const char* items)
{
    return {record, page, caption, items};
}
constexpr Setting fixed(RecordField record)
{
    return {record};
}

template <std::size_t N> constexpr std::array<RecordField, N> recordsOf(const Setting (&table)[N])
{
    std::array<RecordField, N> records{};
    for (std::size_t i = 0; i < N; ++i)
        records[i] = table[i].record;
    return records;
}
std::vector<RecordField> recordsOf(std::span<const Setting> table);

// The entries a form shows (every setting with a page), in table order.
std::vector<FormEntry> formEntriesOf(std::span<const Setting> table);

// A later model's table from an earlier one: the settings of `base` whose field is not in
// `dropped`, with the captions of `captions` (field, caption) put in, then `added`.
struct Caption
{
    const char* field;
    const char* caption;
};
std::vector<Setting> withDelta(std::span<const Setting> base, std::span<const char* const> dropped,
                               std::span<const Caption> captions, std::span<const Setting> added);

} // namespace settings

// The combined codes the Sharp system-parameter records share, each a Special field of the
// record: "Stamp Logo Msg Control" (item 4 held as 5), the GLU/PBLU code of "GLU PBLU System"
// and "GLU PBLU Code Entry Compu", and the line code of "SRN Trans Speed" and "SRN Carrier Off
// Wait". `at` is the field's first character in Buf. False for a field that is none of them.
struct SrvCodes
{
    // Whole-byte codes holding the network speed and carrier-off wait.
    struct SpeedCode
    {
        int code;
        int speed;
        int wait;
    };
    static std::span<const SpeedCode> SpeedCodes();

    static bool Encode(const QString& field, QByteArray& Buf, int at, db::Table& Table);
    static bool Decode(const QString& field, const QByteArray& Buf, int at, db::Table& Table);
};

} // namespace sharp
