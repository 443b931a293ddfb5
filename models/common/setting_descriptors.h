#pragma once

#include "models/common/record_layout.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QVariant;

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
    // The register option digit the control programs ("901-B"), shown beside it; nullptr: none.
    // The controls next to one another that program one digit share a box, the digit beside it.
    const char* option = nullptr;
    // The box the control sits in with its neighbours of the same box ("Print:"); nullptr: by
    // its option, or none.
    const char* group = nullptr;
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

// A delta that also changes settings in place and adds settings among the others, so the later
// table keeps the register's order: each of `replaced` takes the place of the base setting of its
// field; each of `placed` follows the setting (of the base, or placed itself) named `after`.
struct Placed
{
    const char* after;
    Setting setting;
};
struct Delta
{
    std::span<const char* const> dropped;
    std::span<const Caption> captions;
    std::span<const Setting> replaced;
    std::span<const Placed> placed;
    std::span<const Setting> added; // at the end
};
std::vector<Setting> withDelta(std::span<const Setting> base, const Delta& delta);

// A later model's name for a field of an earlier model's table.
struct Renamed
{
    const char* field;
    const char* from; // nullptr: a setting of the later model's own
};
// A table from an earlier one under the names of `order`, in that order: each entry the record
// of the base setting `from` under the new name (without a control: the later form states its
// own), or the setting of `own` of that name; then the base's constants, in their order.
std::vector<Setting> renamed(std::span<const Setting> base, std::span<const Renamed> order, std::span<const Setting> own);

} // namespace settings

// The combined codes the Sharp system-parameter records share, each a Special field of the
// record: "Stamp Logo Msg Control" (item 4 held as 5), the GLU/PBLU code of "GLU PBLU System"
// and "GLU PBLU Code Entry Compu", the line code of "SRN Trans Speed" and "SRN Carrier Off
// Wait", the tax method code (bits 0-3) of "Tax 1 2 Method", "Tax 3 Method" and "Tax 4 Method",
// and the tax presentation code (bits 0-3) of "Method Of Presenting Tax" and "Tax Status of
// PLU/UPC". `at` is the field's first character in Buf. False for a field that is none of them.
// A table that names these fields otherwise gives its names in `names` (by the names above).
//
// A code the fields cannot name (a tax method code 10 to 15, a tax presentation code other than
// 0, 1, 2 and 4, a line code the lists lack) leaves one of its fields blank, and a blank field
// writes nothing: the register's bits of the row's kept record go back as they came.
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

    // The tax method code of the three methods; none for a combination the register has no
    // code for, or a blank "Tax 3 Method".
    static std::optional<int> TaxMethodCode(const QVariant& tax12, const QVariant& tax3, const QVariant& tax4);
    // The "Tax 3 Method" a tax method code reads back as; none for a code of 10 to 15.
    static std::optional<int> Tax3OfCode(int code);
    // Why the register cannot be given the three methods: no code holds them, or the code that
    // would reads back as other methods ("Tax 1 2 Method" is the code's bit 0, "Tax 4 Method" 1
    // from code 4 on); empty when it can, or when "Tax 3 Method" is blank (a code the fields
    // cannot name was received, and goes back as it came).
    static QString TaxMethodRefusal(const QVariant& tax12, const QVariant& tax3, const QVariant& tax4);
    // The tax presentation code of a method and a PLU tax status; none for another pair.
    static std::optional<int> TaxPresentationCode(const QVariant& method, const QVariant& status);

    static bool Encode(const QString& field, QByteArray& Buf, int at, db::Table& Table,
                       std::span<const settings::Renamed> names = {});
    static bool Decode(const QString& field, const QByteArray& Buf, int at, db::Table& Table,
                       std::span<const settings::Renamed> names = {});
};

} // namespace sharp
