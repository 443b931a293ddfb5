#pragma once

#include "core/model/table_fields.h"
#include "platform/base/decimal.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

// A register record described as data. Each programming-table class of the Sharp families states
// its record as one constexpr array of RecordField: the table field, its kind, and where and how
// the register holds it. The family base builds the table definition from the same array and
// encodes and decodes every record from it, so a class reads as its codes, layout and fields.
//
// Offsets and widths count characters of the register's hex text (two characters a register
// byte), from the record's first character.
namespace sharp {

enum class Codec : quint8 {
    None,        // not in the register record: a column only the PC keeps
    RowNumber,   // not in the record: the row's number from the block number and record index
    Bcd,         // `width` decimal digit characters, unsigned
    SignedBcd,   // `width` characters: the digits, then the sign character, read by the field's
                 // SignRule and written "0", or "D" when negative
    Hex,         // `width` hexadecimal characters, most significant first
    Text,        // `width` characters holding width/2 characters of text
    DigitText,   // `width` decimal digits kept as text of that many digits (leading zeros kept)
    Bit,         // bit `bit` of the byte at `offset`
    InvertedBit, // bit `bit` of the byte at `offset`, set when the field is false
    Index,       // bits bit .. bit+count-1 hold a list index (shifted by `adjust`, see below)
    Constant,    // no field: the encoder writes `value` (digits of `width`, or `count` bits)
    Special,     // the table class's own codec (tEcrPrgSharp750::EncodeSpecial / DecodeSpecial)
};

// Which sign characters of a signed amount mean negative; any other character is positive. A
// family's layout states the rule its register writes by.
enum class SignRule : quint8 {
    NegativeD,    // "D" negative
    NegativeBOrD, // "B" or "D" negative
};

// Whether the sign character `sign` makes an amount negative under `rule`.
constexpr bool IsNegativeSign(char sign, SignRule rule)
{
    return sign == 'D' || (rule == SignRule::NegativeBOrD && sign == 'B');
}

struct RecordField
{
    // The table field; nullptr for a Constant. In a repeated field "##" becomes the repeat number
    // with two digits ("PLU 01"), a single "#" the number as it is ("PLU 1").
    const char* name = nullptr;
    db::FieldKind kind = db::FieldKind::LongInt;
    int size = 0; // Alpha characters
    Codec codec = Codec::None;
    int offset = 0;
    int width = 0;  // characters (Bcd, SignedBcd, Hex, Text, DigitText, Special, digit Constant)
    int bit = 0;    // first bit (Bit, InvertedBit, Index, bit Constant)
    int count = 0;  // bits (Index, bit Constant)
    int places = 0; // decimal places the register keeps of a Number or Money field (2: cents)
    // How a value with more places than the register keeps loses them on the way there: rounded
    // half to even, or cut toward zero where the register's own arithmetic truncates.
    base::Rounding rounding = base::Rounding::HalfEven;
    // Index: the register holds index + adjust for an index above 0 and 0 for index 0; a
    // register value v above 0 reads as v - adjust. RowNumber: the first row's number.
    int adjust = 0;
    qint64 value = 0; // Constant
    // Allowed values of the field (in its own units); high < low means "what the codec holds".
    qint64 low = 0;
    qint64 high = -1;
    SignRule sign = SignRule::NegativeBOrD; // SignedBcd
    int repeat = 1; // this field and repeat - 1 more after it, numbered from 1
    int stride = 0; // characters between two repeats
    // A column only the PC keeps survives a receive, unless this is set: a receive then leaves
    // it blank.
    bool blankOnReceive = false;
    // A Constant of the blank record alone: a row without a kept record (a new row) gets it, a
    // row received from the register sends back what the register held there.
    bool blankRecordOnly = false;

    // The field and n - 1 more, `stride` characters apart.
    constexpr RecordField times(int n, int strideChars) const
    {
        RecordField f = *this;
        f.repeat = n;
        f.stride = strideChars;
        return f;
    }
    constexpr RecordField within(qint64 lowest, qint64 highest) const
    {
        RecordField f = *this;
        f.low = lowest;
        f.high = highest;
        return f;
    }
    // Sent cut toward zero to its places (12.349 as 1234 cents), not rounded.
    constexpr RecordField cutToPlaces() const
    {
        RecordField f = *this;
        f.rounding = base::Rounding::TowardZero;
        return f;
    }
    constexpr RecordField blankedByReceive() const
    {
        RecordField f = *this;
        f.blankOnReceive = true;
        return f;
    }
    constexpr RecordField inBlankRecordOnly() const
    {
        RecordField f = *this;
        f.blankRecordOnly = true;
        return f;
    }
    constexpr bool hasRange() const { return high >= low; }
    constexpr bool isTableField() const { return name != nullptr && codec != Codec::Constant; }
};

// --- The notation of the record tables ------------------------------------------------------
constexpr RecordField bcd(const char* name, db::FieldKind kind, int offset, int width, int places = 0)
{
    return {.name = name, .kind = kind, .codec = Codec::Bcd, .offset = offset, .width = width, .places = places};
}
constexpr RecordField signedBcd(const char* name, db::FieldKind kind, int offset, int width, int places,
                                SignRule sign)
{
    return {.name = name,
            .kind = kind,
            .codec = Codec::SignedBcd,
            .offset = offset,
            .width = width,
            .places = places,
            .sign = sign};
}
constexpr RecordField hex(const char* name, db::FieldKind kind, int offset, int width)
{
    return {.name = name, .kind = kind, .codec = Codec::Hex, .offset = offset, .width = width};
}
constexpr RecordField text(const char* name, int size, int offset, int width)
{
    return {.name = name, .kind = db::FieldKind::Alpha, .size = size, .codec = Codec::Text, .offset = offset, .width = width};
}
constexpr RecordField digitText(const char* name, int size, int offset, int width)
{
    return {.name = name, .kind = db::FieldKind::Alpha, .size = size, .codec = Codec::DigitText, .offset = offset, .width = width};
}
constexpr RecordField bit(const char* name, int offset, int bitNo)
{
    return {.name = name, .kind = db::FieldKind::Logical, .codec = Codec::Bit, .offset = offset, .bit = bitNo};
}
constexpr RecordField invertedBit(const char* name, int offset, int bitNo)
{
    return {.name = name, .kind = db::FieldKind::Logical, .codec = Codec::InvertedBit, .offset = offset, .bit = bitNo};
}
constexpr RecordField listIndex(const char* name, int offset, int firstBit, int count, int adjust = 0)
{
    return {.name = name, .kind = db::FieldKind::Short, .codec = Codec::Index, .offset = offset, .bit = firstBit,
            .count = count, .adjust = adjust};
}
constexpr RecordField pcColumn(const char* name, db::FieldKind kind, int size = 0)
{
    return {.name = name, .kind = kind, .size = size, .codec = Codec::None};
}
constexpr RecordField rowNumber(const char* name, db::FieldKind kind, int first)
{
    return {.name = name, .kind = kind, .codec = Codec::RowNumber, .adjust = first};
}
constexpr RecordField special(const char* name, db::FieldKind kind, int offset, int width, int size = 0)
{
    return {.name = name, .kind = kind, .size = size, .codec = Codec::Special, .offset = offset, .width = width};
}
constexpr RecordField constantDigits(int offset, int width, qint64 value)
{
    return {.codec = Codec::Constant, .offset = offset, .width = width, .value = value};
}
constexpr RecordField constantBits(int offset, int firstBit, int count, qint64 value)
{
    return {.codec = Codec::Constant, .offset = offset, .bit = firstBit, .count = count, .value = value};
}

// The record with its repeats spelt out, and the table definition built from it.
class RecordLayout
{
public:
    // The table field that holds a row's register record as last received or sent, so that a
    // send keeps the register's bits and characters that no field models.
    static constexpr const char* kRegisterRecord = "Register Record";

    struct Field
    {
        QString name; // empty for a Constant
        RecordField spec;
    };

    // The table's fields are the named entries in their order, then kRegisterRecord.
    RecordLayout(std::span<const RecordField> fields, std::span<const IndexSpec> indexes = {});

    const std::vector<Field>& fields() const { return m_fields; }
    const db::TableDef& tableDef() const { return m_def; }
    // The entry of a table field (names ignore case); nullptr when none.
    const Field* find(const QString& name) const;

    // Field names of a repeated entry, numbered from 1.
    static QString repeatName(const char* pattern, int number);

    // The values a field may take, in its own units (12.34 for a price in cents): the range
    // the layout states, else what its codec holds. Nothing for a field the class codes itself
    // (Special), a text, a column the register does not hold, or a name not in the layout.
    // Form editors take their bounds from here, so a form refuses what a send would.
    struct Range
    {
        qint64 low = 0;
        qint64 high = 0;
        int places = 0; // low and high count steps of 10^-places
        base::Rounding rounding = base::Rounding::HalfEven;
    };
    std::optional<Range> range(const QString& name) const;

private:
    std::vector<Field> m_fields;
    db::TableDef m_def;
};

// The fields of `parts`, one after the other: a record built of blocks another record shares.
std::vector<RecordField> joinedFields(std::initializer_list<std::span<const RecordField>> parts);

} // namespace sharp
