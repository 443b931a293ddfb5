/*
 * Builds a model's setting tables out of another's, and translates the settings that don't stand
 * in a record as plain values of their own. In the settings namespace, withDelta edits a base
 * table in place and renamed picks records from it in a new order; recordsOf and formEntriesOf
 * then draw the record layout and the form from a finished table. SrvCodes handles the fields that
 * share one code in the record: Encode works the code out from all the fields that share it, and
 * Decode takes one field at a time back out of it. Both accept a table's own names for those
 * fields.
 */
#include "models/common/setting_descriptors.h"

#include "core/model/sharp/hex_text.h"
#include "platform/db/table.h"

#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>

namespace sharp {

namespace settings {

// Every setting gives a record, in table order, including those without a page that formEntriesOf
// leaves out.
std::vector<RecordField> recordsOf(std::span<const Setting> table)
{
    std::vector<RecordField> records;
    records.reserve(table.size());
    for (const Setting& setting : table)
        records.push_back(setting.record);
    return records;
}

std::vector<FormEntry> formEntriesOf(std::span<const Setting> table)
{
    std::vector<FormEntry> entries;
    // A setting without a page belongs to the record but has no place on the form.
    for (const Setting& setting : table)
        if (setting.page != nullptr)
            entries.push_back({setting.record.name, setting.page, setting.caption, setting.items});
    return entries;
}

namespace {

// A null name matches nothing, not even another null, so entries without a name are never taken
// for each other. Case counts here, unlike in Encode and Decode.
bool sameField(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

} // namespace

std::vector<Setting> withDelta(std::span<const Setting> base, std::span<const char* const> dropped,
                               std::span<const Caption> captions, std::span<const Setting> added)
{
    return withDelta(base, Delta{.dropped = dropped, .captions = captions, .replaced = {}, .placed = {}, .added = added});
}

// The steps for each base setting run in a fixed order: dropped, replaced, captioned, then put
// with whatever is placed after it. The added settings follow at the very end.
std::vector<Setting> withDelta(std::span<const Setting> base, const Delta& delta)
{
    std::vector<Setting> table;
    // A setting, then whatever is placed after it (and after those, in turn).
    const auto put = [&](const Setting& setting, const auto& self) -> void {
        // The lambda is handed itself as `self` so that it can recurse. With base A, B, X placed
        // after A and Y after X, the result is A, X, Y, B. Placements must not lead back to
        // themselves, or the recursion would not end.
        table.push_back(setting);
        for (const Placed& placed : delta.placed)
            if (sameField(placed.after, setting.record.name))
                self(placed.setting, self);
    };
    for (Setting setting : base) {
        const char* name = setting.record.name;
        // Skipping `put` also leaves out whatever is placed after a dropped setting.
        if (std::any_of(delta.dropped.begin(), delta.dropped.end(), [&](const char* d) { return sameField(d, name); }))
            continue;
        // When several replacements bear the name, the last one stands. The name itself stays the
        // same, so the caption and placement searches still match.
        for (const Setting& replacement : delta.replaced)
            if (sameField(replacement.record.name, name))
                setting = replacement;
        // Captions come after replacements, so a caption given here also overrides the one a
        // replacement brings.
        for (const Caption& caption : delta.captions)
            if (sameField(caption.field, name))
                setting.caption = caption.caption;
        put(setting, put);
    }
    // Added settings are taken as they are: no drop, replacement or caption reaches them, and
    // nothing can be placed after them.
    table.insert(table.end(), delta.added.begin(), delta.added.end());
    return table;
}

// The result follows `order`, not the base table. An entry without `from` is looked up in `own` by
// its field name; any other takes the base record called `from` under its new name. Entries that
// find nothing are passed over.
std::vector<Setting> renamed(std::span<const Setting> base, std::span<const Renamed> order, std::span<const Setting> own)
{
    std::vector<Setting> table;
    for (const Renamed& entry : order) {
        if (entry.from == nullptr) {
            const auto found = std::find_if(own.begin(), own.end(),
                                            [&](const Setting& s) { return sameField(s.record.name, entry.field); });
            if (found != own.end())
                table.push_back(*found);
            continue;
        }
        const auto found = std::find_if(base.begin(), base.end(),
                                        [&](const Setting& s) { return sameField(s.record.name, entry.from); });
        if (found == base.end())
            continue;
        // Only the record is carried over; the base setting's page, caption and items are not
        // handed on.
        RecordField record = found->record;
        record.name = entry.field;
        table.push_back(fixed(record));
    }
    // Constants are taken over whether or not `order` names them, so that their part of the record
    // is still written.
    for (const Setting& setting : base)
        if (setting.record.codec == Codec::Constant)
            table.push_back(setting);
    return table;
}

} // namespace settings

namespace {

constexpr SrvCodes::SpeedCode kSpeedCodes[] = {
    {1, 0, 0}, {2, 0, 1}, {4, 0, 2}, {0, 0, 3}, {9, 1, 0}, {16, 1, 1}, {18, 1, 2}, {8, 1, 3},
};

// Item 4 of the list is held in the record as 5; Encode and Decode swap the two, and the other
// items are held under their own number.
constexpr int kStampLogoItem = 4;
constexpr int kStampLogoHeld = 5;

// "GLU PBLU System" and "GLU PBLU Code Entry Compu" share one code: 2 + 2 x system + compulsory.
int gluCode(qint64 system, bool compulsory)
{
    // Any system but 0 counts as 1, which keeps the result within 2 to 5: system 0 not compulsory
    // is 2, system 1 compulsory is 5.
    return (system == 0 ? 2 : 4) + (compulsory ? 1 : 0);
}

// "Tax 3 Method" by tax method code; codes 10 to 15 name none.
constexpr int kTax3OfCode[10] = {0, 0, 1, 2, 1, 2, 0, 0, 3, 3};

// The name a table gives a field of the codes.
QString nameIn(std::span<const settings::Renamed> names, const char* field)
{
    // An entry without `from` is a setting of the table's own and renames nothing. A field that no
    // entry renames keeps the name the codes use.
    for (const settings::Renamed& name : names)
        if (name.from != nullptr && std::strcmp(name.from, field) == 0)
            return QString::fromLatin1(name.field);
    return QString::fromLatin1(field);
}

} // namespace

std::span<const SrvCodes::SpeedCode> SrvCodes::SpeedCodes()
{
    return kSpeedCodes;
}

std::optional<int> SrvCodes::Tax3OfCode(int code)
{
    // Four bits can hold up to 15 but the table ends at 9, so the range is checked before
    // indexing.
    if (code < 0 || code >= 10)
        return std::nullopt;
    return kTax3OfCode[code];
}

// Tax 4 chooses between codes 0 to 3 and 4 to 9, Tax 3 narrows that down, and Tax 1 2 decides only
// where two codes are left: 1, 0, 1 gives 7. Elsewhere Tax 1 2 is ignored, so a code may stand for
// a different choice than the one made; TaxMethodRefusal finds those. A blank Tax 3 gives no code,
// while a blank Tax 1 2 or Tax 4 counts as 0.
std::optional<int> SrvCodes::TaxMethodCode(const QVariant& tax12, const QVariant& tax3, const QVariant& tax4)
{
    if (tax3.isNull())
        return std::nullopt;
    const qint64 t12 = tax12.toLongLong();
    const qint64 t3 = tax3.toLongLong();
    const qint64 t4 = tax4.toLongLong();
    const auto byTax12 = [t12](int onTax, int onBase) -> std::optional<int> {
        if (t12 == 0)
            return onTax;
        if (t12 == 1)
            return onBase;
        return std::nullopt;
    };
    if (t4 == 0) {
        if (t3 == 0)
            return byTax12(0, 1);
        // Any Tax 3 other than 0 and 1 ends up here as code 3, even a 3, which code 3 reads back
        // as 2.
        return t3 == 1 ? 2 : 3;
    }
    if (t4 == 1) {
        if (t3 == 0)
            return byTax12(6, 7);
        if (t3 == 1)
            return 4;
        if (t3 == 2)
            return 5;
        return byTax12(8, 9);
    }
    return std::nullopt;
}

// Turns the choice into a code and the code back into a choice, and refuses when the two differ.
// 0, 1, 0 gives code 2, which reads back the same and passes; 1, 1, 0 also gives code 2, reads
// back as 0, 1, 0 and is refused. A blank Tax 3 is not refused, as Encode then leaves the bits
// alone.
QString SrvCodes::TaxMethodRefusal(const QVariant& tax12, const QVariant& tax3, const QVariant& tax4)
{
    if (tax3.isNull())
        return {};
    const std::optional<int> code = TaxMethodCode(tax12, tax3, tax4);
    const std::array<qint64, 3> chosen{tax12.toLongLong(), tax3.toLongLong(), tax4.toLongLong()};
    // Has to split a code just as Decode does, or choices would be refused that the record can
    // hold.
    const auto readsBack = [&chosen](int c) {
        const std::optional<int> tax3Back = Tax3OfCode(c);
        return tax3Back.has_value() && std::array<qint64, 3>{c & 1, *tax3Back, c >= 4 ? 1 : 0} == chosen;
    };
    if (code.has_value() && readsBack(*code))
        return {};
    return QStringLiteral("The register has no tax method code for Tax 1 2 Method %1, Tax 3 Method %2 and Tax 4 "
                          "Method %3")
        .arg(chosen[0])
        .arg(chosen[1])
        .arg(chosen[2]);
}

std::optional<int> SrvCodes::TaxPresentationCode(const QVariant& method, const QVariant& status)
{
    if (method.isNull() || status.isNull())
        return std::nullopt;
    const qint64 m = method.toLongLong();
    const qint64 s = status.toLongLong();
    // Both values index the table below, so anything but 0 and 1 must be turned away first.
    if ((m != 0 && m != 1) || (s != 0 && s != 1))
        return std::nullopt;
    // Method 1 with status 1 is code 4, not 3, so the code can't be reckoned as 2 x method +
    // status.
    static constexpr int kCodes[2][2] = {{0, 1}, {2, 4}};
    return kCodes[m][s];
}

// Returns whether the field is one of the coded ones, which is also true when nothing was written.
// Fields that share a code each write the whole of it from the table's current row, so the row
// must hold all of them before any is encoded; encoding the others repeats the same bits.
bool SrvCodes::Encode(const QString& field, QByteArray& Buf, int at, db::Table& Table,
                      std::span<const settings::Renamed> names)
{
    const auto is = [&](const char* name) { return field.compare(nameIn(names, name), Qt::CaseInsensitive) == 0; };
    const auto value = [&](const char* name) { return Table.value(nameIn(names, name)); };
    if (is("Stamp Logo Msg Control")) {
        // A blank or negative item is written as 0.
        const qint64 item = std::max<qint64>(Table.value(field).toLongLong(), 0);
        sharp::BitsToBuf(Buf, at, 0, 3, int(item == kStampLogoItem ? kStampLogoHeld : item));
        return true;
    }
    if (is("GLU PBLU System") || is("GLU PBLU Code Entry Compu")) {
        sharp::BitsToBuf(Buf, at, 4, 3,
                         gluCode(value("GLU PBLU System").toLongLong(), value("GLU PBLU Code Entry Compu").toBool()));
        return true;
    }
    if (is("SRN Trans Speed") || is("SRN Carrier Off Wait")) {
        const QVariant speed = value("SRN Trans Speed");
        const QVariant wait = value("SRN Carrier Off Wait");
        // A speed or wait the register does not know (a blank one is a code the register sent
        // that the list has no name for) leaves the byte as it is.
        if (speed.isNull() || wait.isNull())
            return true;
        for (const SpeedCode& code : kSpeedCodes)
            if (code.speed == speed.toLongLong() && code.wait == wait.toLongLong())
                sharp::BinNumToBuf(Buf, at, 2, code.code);
        return true;
    }
    if (is("Tax 1 2 Method") || is("Tax 3 Method") || is("Tax 4 Method")) {
        const std::optional<int> code = TaxMethodCode(value("Tax 1 2 Method"), value("Tax 3 Method"), value("Tax 4 Method"));
        // A choice without a code leaves the four bits as they were in the buffer.
        if (code.has_value())
            sharp::BitsToBuf(Buf, at, 0, 4, *code);
        return true;
    }
    if (is("Method Of Presenting Tax") || is("Tax Status of PLU/UPC")) {
        const std::optional<int> code = TaxPresentationCode(value("Method Of Presenting Tax"), value("Tax Status of PLU/UPC"));
        if (code.has_value())
            sharp::BitsToBuf(Buf, at, 0, 4, *code);
        return true;
    }
    return false;
}

// Stores only the field asked for, so each field sharing a code needs its own call. The result
// tells whether the field is a coded one, even when its code names no value and nothing is stored.
bool SrvCodes::Decode(const QString& field, const QByteArray& Buf, int at, db::Table& Table,
                      std::span<const settings::Renamed> names)
{
    const auto is = [&](const char* name) { return field.compare(nameIn(names, name), Qt::CaseInsensitive) == 0; };
    if (is("Stamp Logo Msg Control")) {
        const int held = sharp::BitsFromBuf(Buf, at, 0, 3);
        Table.setValue(field, held == kStampLogoHeld ? kStampLogoItem : held);
        return true;
    }
    if (is("GLU PBLU System") || is("GLU PBLU Code Entry Compu")) {
        const int code = sharp::BitsFromBuf(Buf, at, 4, 3);
        // Codes other than 2 to 5 read as GLU, compulsory.
        const bool known = code >= 2 && code <= 5;
        // Code 4 is system 1, not compulsory: (4 - 2) / 2 = 1, and 4 is even. Unknown codes give 1
        // and true, which Encode would write as 5.
        if (is("GLU PBLU System"))
            Table.setValue(field, known ? (code - 2) / 2 : 1);
        else
            Table.setValue(field, known ? (code % 2) == 1 : true);
        return true;
    }
    if (is("SRN Trans Speed") || is("SRN Carrier Off Wait")) {
        const qint64 held = sharp::BinNumFromBuf(Buf, at, 2);
        // A code not in the list leaves both fields as they were.
        for (const SpeedCode& code : kSpeedCodes)
            if (code.code == held)
                Table.setValue(field, is("SRN Trans Speed") ? code.speed : code.wait);
        return true;
    }
    if (is("Tax 1 2 Method") || is("Tax 3 Method") || is("Tax 4 Method")) {
        const int code = sharp::BitsFromBuf(Buf, at, 0, 4);
        // Code 7 reads as Tax 1 2 = 1, Tax 3 = 0 and Tax 4 = 1. Codes 10 to 15 store no Tax 3;
        // while it is blank, TaxMethodCode gives nothing and Encode keeps the bits.
        if (is("Tax 1 2 Method"))
            Table.setValue(field, code & 1);
        else if (is("Tax 4 Method"))
            Table.setValue(field, code < 4 ? 0 : 1);
        else if (code < 10)
            Table.setValue(field, kTax3OfCode[code]);
        return true;
    }
    if (is("Method Of Presenting Tax") || is("Tax Status of PLU/UPC")) {
        const int code = sharp::BitsFromBuf(Buf, at, 0, 4);
        // The method is 1 for code 2 and for all codes from 4 up, and 0 for 0, 1 and 3. Code 4
        // therefore reads as method 1 and status 1, the pair TaxPresentationCode makes it from.
        if (is("Method Of Presenting Tax"))
            Table.setValue(field, code == 2 || (code & 0x0C) != 0 ? 1 : 0);
        else if (code == 0 || code == 1 || code == 2 || code == 4)
            // Another code names no status: it stays blank, and the code goes back as it came.
            Table.setValue(field, code == 0 || code == 2 ? 0 : 1);
        return true;
    }
    return false;
}

} // namespace sharp
