/*
 * Turns table rows into the fixed-width character records a Sharp 750 register exchanges, and
 * back, driven by two descriptions: Spec() for the program's constants and Layout() for the fields
 * of a record. Block framing is handed to sharp::BlockFraming, while BufFromRec and BufToRec
 * handle one record at a time, walking the layout and passing its fields to encodeField or
 * decodeFieldAt. The raw record received is stored in the row, so that a later send can start from
 * it and leave unmodelled characters as they were. A receive is bracketed by BeforeFileToTbl,
 * which remembers columns the register cannot return in full, and AfterFileToTbl, which forgets
 * them; in between, BufToRec puts them back row by row.
 */
#include "models/sharp750/tecr_prg_sharp750.h"

#include "models/common/numbered_rows.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using sharp::Codec;
using sharp::RecordLayout;

namespace {

// Accepts digits and capital A to F; lower case fails. Empty text passes, so the caller has to
// check the length as well.
bool isHexText(const QByteArray& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

// Integer arithmetic keeps the scale exact, as pow10(2) = 100; zero or negative places give 1. A
// qint64 holds the result up to 18 places.
qint64 pow10(int places)
{
    qint64 p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

} // namespace

KV_DEFINE_OBJECT(tEcrPrgSharp750)

tEcrPrgSharp750::tEcrPrgSharp750()
{
    SetIntOpt(9, 0);
}

tEcrPrgSharp750::~tEcrPrgSharp750() = default;

const sharp::ProgramSpec& tEcrPrgSharp750::Spec() const
{
    // Static because callers get a reference; the spec is all defaults and one object serves all
    // calls.
    static constexpr sharp::ProgramSpec kSpec{};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp750::Layout() const
{
    // The layout has to stay the same living object between calls: LayoutColumns compares its
    // address, and m_keptFields holds pointers to its fields during a receive.
    static const sharp::RecordLayout kLayout({});
    return kLayout;
}

// --- Constants -----------------------------------------------------------------------------------

qint32 tEcrPrgSharp750::GetPrgCode() const
{
    return Spec().code;
}
QString tEcrPrgSharp750::GetPrgName() const
{
    return QString::fromLatin1(Spec().name);
}
bool tEcrPrgSharp750::AsksPluFileOptions() const
{
    return Spec().pluFile;
}
QByteArray tEcrPrgSharp750::GetPrgRjeCode() const
{
    return QByteArray(Spec().rje);
}
qint32 tEcrPrgSharp750::GetPrgRecSize() const
{
    return Spec().recordSize;
}
qint32 tEcrPrgSharp750::GetMaxRecsInBlk() const
{
    // A perBlock of zero or less means the spec sets no figure of its own, and the inherited one
    // applies.
    return Spec().perBlock > 0 ? Spec().perBlock : tEcrPrgSharp::GetMaxRecsInBlk();
}
tEcrPrgCapSet tEcrPrgSharp750::GetPrgCapSet() const
{
    return tEcrPrgCapSet::fromBits(Spec().caps);
}
QString tEcrPrgSharp750::GetFormClass() const
{
    return QString::fromLatin1(Spec().form);
}
QString tEcrPrgSharp750::GetDetailForm() const
{
    return QString::fromLatin1(Spec().detail);
}
QString tEcrPrgSharp750::GetGrdRptForm() const
{
    return QString::fromLatin1(Spec().listing);
}
const db::TableDef& tEcrPrgSharp750::tableDef() const
{
    return Layout().tableDef();
}

// --- Framing -------------------------------------------------------------------------------------

qint32 tEcrPrgSharp750::GetFirstBlkNum() const
{
    // Data blocks count from 2. RowNumberOf subtracts the same 2, so changing one without the
    // other shifts the row numbers of received records.
    return 2;
}

sharp::FramingPolicy tEcrPrgSharp750::Framing() const
{
    sharp::FramingPolicy policy;
    // The block size depends on the owning register's class; a program without an owner gets the
    // size of the other models, and the null test has to come before InheritsFrom.
    policy.sendBlockChars = Owner() != nullptr && Owner()->InheritsFrom(tEcrSharp750RAC1A::StaticClass())
                                ? sharp750::kBlockChars750
                                : sharp750::kBlockCharsOther;
    return policy;
}

qint32 tEcrPrgSharp750::ExtraHeadChars() const
{
    return sharp::BlockFraming::ExtraHeadChars(*this);
}

// Len is first reduced to the characters that belong to records under this framing; the inherited
// method then does its count on that figure rather than on the raw length.
qint32 tEcrPrgSharp750::RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const
{
    return tEcrPrgSharp::RecsInThisBlock(sharp::BlockFraming::ReceivedRecordChars(*this, Framing(), Len), RecSize,
                                         MaxRecs);
}

// Uses the same Framing() as the methods that write headers and blocks, so the record count and
// the block contents follow one policy.
qint32 tEcrPrgSharp750::RecordsPerSendBlock() const
{
    return sharp::RecordsPerSendBlock(Framing(), GetPrgRecSize(), GetMaxRecsInBlk(), IsSettingFile(), GetPrgName());
}

qint32 tEcrPrgSharp750::WriteSendHeader(QByteArray& Buf)
{
    return sharp::BlockFraming::WriteSendHeader(*this, Framing(), Buf);
}

// The row check runs on the first block, before any of the file is framed, so a gap in the
// numbering stops the send at its start and later blocks don't repeat the scan.
void tEcrPrgSharp750::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // A row missing from a file of places would move every later row into the slot before it.
    if (isFirstBlockOfSend())
        if (const std::optional<PlaceNumbering> key = PlaceNumbered())
            sharp::CheckRowsNumbered(Table, key->field, GetPrgName() + QStringLiteral(" rows"), key->first);
    m_framing.BufFromTbl(*this, Framing(), Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp750::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    sharp::BlockFraming::BufToTbl(*this, Framing(), Table, Buf);
}

void tEcrPrgSharp750::InitNewTable(db::Table& Table)
{
    sharp::BlockFraming::InitNewTable(*this, Framing(), Table);
}

// --- Records ---------------------------------------------------------------------------------------

int tEcrPrgSharp750::GetFieldEditLength(const QString& field) const
{
    const sharp::RecordLayout::Field* entry = Layout().find(field);
    if (entry == nullptr || entry->spec.codec != sharp::Codec::Text)
        return 0;
    // Text takes two buffer characters for each character kept, so a width of 32 keeps 16. A
    // column of size 40, or of size 0, gives 16; a column of size 16 or less gives 0, as its own
    // size is already the tighter bound. Fields of other codecs, and unknown ones, give 0 too.
    const int kept = entry->spec.width / 2;
    return entry->spec.size > 0 && entry->spec.size <= kept ? 0 : kept;
}

std::optional<tEcrFieldRange> tEcrPrgSharp750::GetFieldRange(const QString& field) const
{
    const std::optional<sharp::RecordLayout::Range> range = Layout().range(field);
    if (!range.has_value())
        return std::nullopt;
    return tEcrFieldRange{range->low, range->high, range->places, range->rounding};
}

// Derives a record's number from its place in the transfer. With 10 records a block, record index
// 4 of block 3 and a first number of 1, it is 10 * (3 - 2) + 4 + 1 = 15. The widening to qint64
// comes before the multiplication, so large files don't overflow an int.
qint64 tEcrPrgSharp750::RowNumberOf(int RecIndex, int first) const
{
    return qint64(GetMaxRecsInBlk()) * (BlkNum() - 2) + RecIndex + first;
}

// Tells whether rows are identified by their place: the primary key must be a single field with
// the RowNumber codec. A table without a primary key, with a compound key or with a key read from
// the record gives nullopt, and BufFromTbl then skips its row check.
std::optional<tEcrPrgSharp750::PlaceNumbering> tEcrPrgSharp750::PlaceNumbered() const
{
    const db::TableDef& def = Layout().tableDef();
    const int primary = def.primaryIndex();
    if (primary < 0 || def.indexes[std::size_t(primary)].fields.size() != 1)
        return std::nullopt;
    const sharp::RecordLayout::Field* key = Layout().find(def.indexes[std::size_t(primary)].fields.front());
    if (key == nullptr || key->spec.codec != Codec::RowNumber)
        return std::nullopt;
    // The number the first record of the first data block gets (RowNumberOf).
    return PlaceNumbering{key->name, qint64(GetMaxRecsInBlk()) * (GetFirstBlkNum() - 2) + key->spec.adjust};
}

// The value encodeField writes for an ordinary field. Constant and Special fields don't pass
// through here, nor do those that write nothing.
QVariant tEcrPrgSharp750::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    return Table.value(field.name);
}

// Reached when a layout declares a Special field and the class supplies no codec for it; throwing
// stops the send instead of leaving the field's characters unset without notice.
void tEcrPrgSharp750::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& /*Buf*/, int /*Pos*/,
                                    db::Table& /*Table*/)
{
    throw EFieldLayout(QStringLiteral("%1 has no encoder for %2").arg(GetPrgName(), field.name));
}

void tEcrPrgSharp750::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& /*Buf*/, int /*Pos*/,
                                    db::Table& /*Table*/)
{
    throw EFieldLayout(QStringLiteral("%1 has no decoder for %2").arg(GetPrgName(), field.name));
}

int tEcrPrgSharp750::DecodedColumn(db::Table& Table, const QString& name)
{
    const int column = Table.fieldIndex(name);
    // The result is dropped: the lookup by name is made for its refusal, which names the missing
    // field where a bare -1 would not.
    if (column < 0)
        (void)Table.field(name);
    return column;
}

// Writes one record at Pos and moves Pos past it. The span is checked before anything is written,
// and Pos advances after the last field, so a refused field leaves it at the start of the record.
// Fields are laid over the base in layout order, so where two overlap the later one wins.
void tEcrPrgSharp750::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    const qint32 recSize = GetPrgRecSize();
    checkSpan(Buf, Pos, recSize);
    // The register's record as last received carries what no field models; the fields are
    // written over it. A row without one starts from a blank record.
    const QByteArray kept = Table.value(QString::fromLatin1(sharp::RecordLayout::kRegisterRecord)).toString().toLatin1();
    // Both tests are needed: a record stored under another size would put characters at the wrong
    // offsets, and text that isn't hex can't be sent as a record. An empty value fails on its
    // length.
    const bool fromKept = kept.size() == recSize && isHexText(kept);
    if (fromKept)
        std::copy(kept.begin(), kept.end(), Buf.begin() + Pos);
    else
        std::fill(Buf.begin() + Pos, Buf.begin() + Pos + recSize, '0');
    for (const sharp::RecordLayout::Field& field : Layout().fields())
        if (!(fromKept && field.spec.blankRecordOnly))
            encodeField(field, Buf, Pos, Table);
    Pos += recSize;
}

// Reads one record into the table's current row. The order matters: the fields come first because
// restoreKeptColumns looks the row up by its key columns, which must already hold the received
// values, and compares received text with the old text.
void tEcrPrgSharp750::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const qint32 recSize = GetPrgRecSize();
    checkSpan(Buf, Pos, recSize);
    const std::vector<int>& columns = LayoutColumns(Table);
    // The columns run parallel to the layout's fields, so the index has to advance for each field,
    // including those that decode to nothing.
    std::size_t i = 0;
    for (const sharp::RecordLayout::Field& field : Layout().fields())
        decodeFieldAt(field, columns[i++], Buf, Pos, RecIndex, Table);
    static const QString kRegisterRecord = QString::fromLatin1(sharp::RecordLayout::kRegisterRecord);
    Table.setText(DecodedColumn(Table, kRegisterRecord), QString::fromLatin1(Buf.constData() + Pos, recSize));
    if (!m_kept.empty())
        restoreKeptColumns(Table);
    Pos += recSize;
}

// Writes one field into the record that starts at Pos. None and RowNumber write nothing, leaving
// the characters from the kept record or the zero fill in place.
void tEcrPrgSharp750::encodeField(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table)
{
    const sharp::RecordField& f = field.spec;
    const int at = Pos + f.offset;
    switch (f.codec) {
    case sharp::Codec::None:
    case sharp::Codec::RowNumber:
        return;
    case sharp::Codec::Constant:
        // A constant with a bit count is set inside a character group and leaves the neighbouring
        // bits to other fields; without one it fills the whole width as digits.
        if (f.count > 0)
            BitsToBuf(Buf, at, f.bit, f.count, qint32(f.value));
        else
            BcdNumToBuf(Buf, at, f.width, false, f.value);
        return;
    case sharp::Codec::Special:
        // A class's codec may name the field of a run it refuses ("Break Point 5"); else the
        // refusal names this field.
        try {
            // A special codec gets the start of the record, not the field's own position, so it
            // has to add the offset itself.
            EncodeSpecial(field, Buf, Pos, Table);
        } catch (const EValueOutOfRange& e) {
            // An error that already names a field is passed on unchanged; otherwise this field's
            // name would replace the more exact one.
            if (!e.field().isEmpty())
                throw;
            throw e.withField(field.name);
        }
        return;
    default:
        break;
    }
    const QVariant value = SendValue(field, Table);
    // A field with decimals is written in steps of them (cents); its refusal speaks its unit.
    inField(field.name, f.places, [&] {
        switch (f.codec) {
        case sharp::Codec::Bcd:
        case sharp::Codec::SignedBcd:
        case sharp::Codec::Hex: {
            // A whole number goes as it is; a fraction is brought to the field's places as the
            // register's own arithmetic does: rounded half-even (2.5 to a whole field is 2), or cut
            // toward zero where the field's declaration says so (12.349 to 1234 cents).
            qint64 units = 0;
            // Whole numbers for a field without decimals bypass the conversion to double, which
            // would lose digits above 2^53.
            if (f.places > 0 || value.typeId() == QMetaType::Double) {
                const std::optional<base::Decimal> d =
                    base::Decimal::fromDouble(value.toDouble(), f.places, f.rounding);
                // The value has no decimal form at these places, so there are no units to compare
                // with a range; it is refused before anything reaches the buffer.
                if (!d.has_value())
                    throw EValueOutOfRange(0, 0, 0);
                units = d->units();
            } else {
                units = value.toLongLong();
            }
            // The limits are declared in whole units and scaled to the field's steps. With two
            // places and a high of 99, the limit is 9900, so 99.50, which is 9950 units, is
            // refused.
            if (f.hasRange() && (units < f.low * pow10(f.places) || units > f.high * pow10(f.places)))
                throw EValueOutOfRange(units, f.low * pow10(f.places), f.high * pow10(f.places));
            if (f.codec == sharp::Codec::Hex)
                BinNumToBuf(Buf, at, f.width, units);
            else
                BcdNumToBuf(Buf, at, f.width, f.codec == sharp::Codec::SignedBcd, units);
            break;
        }
        case sharp::Codec::Text:
            TextToBuf(Buf, at, f.width, value.toString());
            break;
        case sharp::Codec::DigitText: {
            const QString digits = value.toString().trimmed();
            bool ok = true;
            // Blank text is sent as 0, and leading zeros drop out here: "0042" becomes 42. The
            // fixed field width supplies them again, and decoding pads the text back to that
            // width.
            const qint64 number = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("\"%1\" is not a number").arg(digits));
            BcdNumToBuf(Buf, at, f.width, false, number);
            break;
        }
        case sharp::Codec::Bit:
            BoolToBuf(Buf, at, f.bit, value.toBool());
            break;
        case sharp::Codec::InvertedBit:
            BoolToBuf(Buf, at, f.bit, !value.toBool());
            break;
        case sharp::Codec::Index: {
            // A number held in bits is bounded like any other. A register value below the
            // offset reads as a negative index; it goes back as it came (index + offset), so a
            // value the list does not offer reaches the register unchanged. An index with no
            // register value behind it sends the first item.
            if (f.hasRange() && !value.isNull() && (value.toLongLong() < f.low || value.toLongLong() > f.high))
                throw EValueOutOfRange(value.toLongLong(), f.low, f.high);
            const qint64 index = value.toLongLong();
            const qint64 held = std::max<qint64>(f.adjust != 0 && index != 0 ? index + f.adjust : index, 0);
            // Checked before the cast to qint32, which would otherwise cut a larger number down to
            // unrelated bits. The refusal quotes what the bits can hold, such as 15 for a count of
            // 4.
            if (held > 0x7FFFFFFF)
                throw EValueOutOfRange(index, 0, (1 << f.count) - 1);
            BitsToBuf(Buf, at, f.bit, f.count, qint32(held));
            break;
        }
        default:
            break;
        }
    });
}

// Looks up the table column of each layout field once and reuses the list for the following
// records. A field without a name, or one the table lacks, gets -1. The returned reference is to
// the cache itself, so a call with another table changes what it shows.
const std::vector<int>& tEcrPrgSharp750::LayoutColumns(db::Table& Table)
{
    Columns& held = m_layoutColumns;
    const sharp::RecordLayout& layout = Layout();
    // The address alone is not enough to recognise a table, since a new one can be created where
    // an old one was; its name and field count are compared too.
    if (held.table != &Table || held.layout != &layout || held.fieldCount != Table.fieldCount() ||
        held.tableName != Table.def().name || held.columns.size() != layout.fields().size()) {
        held.table = &Table;
        held.layout = &layout;
        held.tableName = Table.def().name;
        held.fieldCount = Table.fieldCount();
        held.columns.clear();
        for (const sharp::RecordLayout::Field& field : layout.fields())
            held.columns.push_back(field.name.isEmpty() ? -1 : Table.fieldIndex(field.name));
    }
    return held.columns;
}

// Decodes a single field without the column list; the -1 makes decodeFieldAt find the column by
// name.
void tEcrPrgSharp750::decodeField(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos, int RecIndex,
                                  db::Table& Table)
{
    decodeFieldAt(field, -1, Buf, Pos, RecIndex, Table);
}

void tEcrPrgSharp750::decodeFieldAt(const sharp::RecordLayout::Field& field, int column, const QByteArray& Buf,
                                    int Pos, int RecIndex, db::Table& Table)
{
    // A field the table lacks is named by the refusal when it is set.
    const auto DecodedColumn = [&](db::Table& table, const QString& name) {
        return column >= 0 ? column : tEcrPrgSharp750::DecodedColumn(table, name);
    };
    const sharp::RecordField& f = field.spec;
    const int at = Pos + f.offset;
    switch (f.codec) {
    case sharp::Codec::None:
    case sharp::Codec::Constant:
        return;
    case sharp::Codec::RowNumber:
        // The number comes from the record's place, not from its characters, so RecIndex and the
        // current block number must be right when this runs.
        Table.setInteger(DecodedColumn(Table, field.name), RowNumberOf(RecIndex, f.adjust));
        return;
    case sharp::Codec::Bcd:
    case sharp::Codec::SignedBcd:
    case sharp::Codec::Hex: {
        qint64 units = 0;
        if (f.codec == Codec::Hex) {
            units = BinNumFromBuf(Buf, at, f.width);
        } else if (f.codec == Codec::Bcd) {
            units = BcdNumFromBuf(Buf, at, f.width, false);
        } else {
            // The digits, then a sign character read by the family's rule: every character but
            // the negative ones is positive.
            units = BcdNumFromBuf(Buf, at, f.width - 1, false);
            if (sharp::IsNegativeSign(Buf.at(at + f.width - 1), f.sign))
                units = -units;
        }
        // The units are steps of the last decimal place: 1234 with two places is stored as 12.34.
        // Without places the number stays an integer and doesn't go through double.
        if (f.places > 0)
            Table.setNumber(DecodedColumn(Table, field.name), base::Decimal(units, f.places).toDouble());
        else
            Table.setInteger(DecodedColumn(Table, field.name), units);
        return;
    }
    case sharp::Codec::Text:
        Table.setText(DecodedColumn(Table, field.name), TextFromBuf(Buf, at, f.width));
        return;
    case sharp::Codec::DigitText:
        // Padded to the full width because the column is text: 42 in a width of 6 becomes
        // "000042".
        Table.setText(DecodedColumn(Table, field.name),
                      QString::number(BcdNumFromBuf(Buf, at, f.width, false)).rightJustified(f.width, QLatin1Char('0')));
        return;
    case sharp::Codec::Bit:
        Table.setBool(DecodedColumn(Table, field.name), BoolFromBuf(Buf, at, f.bit));
        return;
    case sharp::Codec::InvertedBit:
        Table.setBool(DecodedColumn(Table, field.name), !BoolFromBuf(Buf, at, f.bit));
        return;
    case sharp::Codec::Index: {
        const qint64 held = BitsFromBuf(Buf, at, f.bit, f.count);
        // A held 0 stays 0 whatever the offset. With an adjust of 3, a held 5 reads as index 2 and
        // a held 1 as -2.
        Table.setInteger(DecodedColumn(Table, field.name), f.adjust != 0 && held > 0 ? held - f.adjust : held);
        return;
    }
    case sharp::Codec::Special:
        DecodeSpecial(field, Buf, Pos, Table);
        return;
    }
}

// --- Columns the PC keeps --------------------------------------------------------------------------

std::string tEcrPrgSharp750::keyOf(const QVariant* values, qsizetype count, int place)
{
    // A table without a key (a settings record) knows its rows by their place.
    if (count == 0)
        return std::to_string(place);
    // Each value as its text; a whole number, the most common key, without the general (and
    // slow) conversion of a number to text.
    std::string key;
    const auto addNumber = [&key](qint64 number) {
        // The longest qint64, the minimum with its sign, takes 20 characters, so the conversion
        // cannot run out of room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        key.append(digits, end);
    };
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant& value = values[i];
        const int type = value.typeId();
        // For a value that isn't a double, 0.5 stands in: it fails the whole-number test below and
        // sends the value to the general conversion.
        const double number = type == QMetaType::Double ? *static_cast<const double*>(value.constData()) : 0.5;
        if (type == QMetaType::LongLong)
            addNumber(*static_cast<const qint64*>(value.constData()));
        else if (number == std::trunc(number) && std::fabs(number) < 1e15)
            addNumber(qint64(number));
        else
            key += value.toString().toStdString();
        // The separator ends each part, so the keys ("1", "23") and ("12", "3") stay different.
        key += '\x1F';
    }
    return key;
}

// Remembers, for the rows now in the table, the columns a receive can't bring back in full. It has
// to run while the old rows are still there. State from an earlier receive is cleared first,
// because a transfer that broke off may have left some behind.
void tEcrPrgSharp750::BeforeFileToTbl(db::Table& Table)
{
    m_layoutColumns = {};
    m_kept.clear();
    m_keptValues.clear();
    m_keptTable = nullptr;
    m_keptFields.clear();
    for (const sharp::RecordLayout::Field& field : Layout().fields()) {
        const sharp::RecordField& f = field.spec;
        // A column the register does not hold, or text longer than the register keeps of it.
        if ((f.codec == sharp::Codec::None && !field.name.isEmpty() && !f.blankOnReceive) ||
            (f.codec == sharp::Codec::Text && f.size > f.width / 2))
            m_keptFields.push_back(&field);
    }
    m_receivedRows = 0;
    // With nothing to keep, m_kept stays empty, and BufToRec skips the restoring step for the
    // whole file.
    if (m_keptFields.empty())
        return;
    const db::TableDef& def = Layout().tableDef();
    const int primary = def.primaryIndex();
    // Without a primary key the list is empty, and keyOf identifies rows by their place instead.
    m_keyFields = primary < 0 ? QStringList() : def.indexes[std::size_t(primary)].fields;
    // The key's columns and the kept ones of every row, read in one go.
    QStringList columns = m_keyFields;
    for (const sharp::RecordLayout::Field* field : m_keptFields)
        columns << field->name;
    const qsizetype keys = m_keyFields.size();
    m_keptTable = &Table;
    m_keyColumns.clear();
    m_keptColumns.clear();
    for (const QString& name : std::as_const(m_keyFields))
        m_keyColumns.push_back(Table.fieldIndex(name));
    for (const sharp::RecordLayout::Field* field : m_keptFields)
        m_keptColumns.push_back(Table.fieldIndex(field->name));
    int place = 0;
    const std::size_t rows = std::size_t(Table.recordCount());
    m_kept.reserve(rows);
    m_keptValues.reserve(rows * m_keptFields.size());
    Table.forEachRow(columns, [&](const std::vector<QVariant>& row) {
        // A key met again takes the later row's values.
        const auto [at, fresh] = m_kept.try_emplace(keyOf(row.data(), keys, place++), m_keptValues.size());
        if (fresh)
            m_keptValues.insert(m_keptValues.end(), row.begin() + keys, row.end());
        else
            std::copy(row.begin() + keys, row.end(), m_keptValues.begin() + qsizetype(at->second));
    });
}

// Puts the remembered values into the row just received, once its fields are decoded. A row whose
// key wasn't in the table before is left as received.
void tEcrPrgSharp750::restoreKeptColumns(db::Table& Table)
{
    // Fields by the columns found when the kept ones were read, in that table; by name in another.
    const bool byColumn = &Table == m_keptTable;
    const auto valueOf = [&](int column, const QString& name) {
        return byColumn && column >= 0 ? Table.field(column).value() : Table.value(name);
    };
    QVariantList key;
    key.reserve(m_keyFields.size());
    for (qsizetype k = 0; k < m_keyFields.size(); ++k)
        key << valueOf(byColumn ? m_keyColumns[std::size_t(k)] : -1, m_keyFields[k]);
    // The counter advances for unmatched rows as well; in a table without a key it is the whole
    // identity of the row, and skipping one would shift the values of those after it.
    const auto found = m_kept.find(keyOf(key.constData(), key.size(), m_receivedRows++));
    if (found == m_kept.end())
        return;
    const QVariant* kept = m_keptValues.data() + found->second;
    for (std::size_t i = 0; i < m_keptFields.size(); ++i) {
        const sharp::RecordLayout::Field& field = *m_keptFields[i];
        const int column = byColumn ? m_keptColumns[i] : -1;
        const QVariant& old = kept[i];
        if (field.spec.codec == sharp::Codec::Text) {
            // The register sent back the start of the text: the rest is the PC's.
            const QString received = valueOf(column, field.name).toString();
            // With a width of 20, the first 10 characters of the old text are compared. If they
            // differ, the text was changed at the register, and the received text stands;
            // restoring the old one would undo that change.
            if (old.toString().left(field.spec.width / 2) != received)
                continue;
        }
        if (column >= 0)
            Table.field(column).setValue(old);
        else
            Table.setValue(field.name, old);
    }
}

// Ends the restoring before the inherited work runs. Emptying m_kept is what stops BufToRec from
// restoring into later records, and the table and field pointers are dropped with it, so that a
// later table at the same address isn't taken for this one.
void tEcrPrgSharp750::AfterFileToTbl(const QString& workFile)
{
    m_kept.clear();
    m_keptValues.clear();
    m_keptFields.clear();
    m_keyFields.clear();
    m_keptTable = nullptr;
    tEcrPrgSharp::AfterFileToTbl(workFile);
}
