/*
 * Turns fields of a register's binary blocks into numbers, bits, text, dates and times and back,
 * and gives program and report objects their options, table defaults and option forms. Dates and
 * times hold no byte handling of their own: they become one whole number that passes through the
 * virtual packed-decimal pair, so a class replacing that pair changes them too. Codecs check the
 * span before touching the buffer, and writers check the value before the first byte changes. A
 * refusal is thrown as an exception carrying its raw numbers, so a caller that knows the field can
 * restate it. Stored times use a separate day-count conversion that involves no buffer.
 */
#include "core/model/tecr_fnct.h"

#include "core/model/form_registry.h"
#include "core/settings/settings_file.h"
#include "platform/base/decimal.h"
#include "platform/db/table_def.h"
#include "platform/ui/prompter.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;
constexpr int kMaxBcdBytes = 9; // 18 digits: every such number fits a 64-bit integer

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// Digits must stay at 18 or below, which checkBcdLength ensures for the codecs; 0 digits gives 1.
qint64 powerOfTen(int digits)
{
    qint64 result = 1;
    for (int i = 0; i < digits; ++i)
        result *= 10;
    return result;
}

void checkBcdLength(int len)
{
    if (len > kMaxBcdBytes)
        throw EFieldLayout(QStringLiteral("A packed number of %1 bytes is longer than the %2 bytes a number can hold")
                               .arg(len)
                               .arg(kMaxBcdBytes));
}

// Guards the shifts in the bit codecs: a group may fill the byte (0, 8) or be empty, but may not
// cross into the next byte.
void checkBitGroup(int firstBit, int count)
{
    if (firstBit < 0 || count < 0 || firstBit + count > 8)
        throw EFieldLayout(QStringLiteral("Bits %1 to %2 do not lie within one byte").arg(firstBit).arg(firstBit + count - 1));
}

} // namespace

ERecMismatch::ERecMismatch(const QString& text) : std::runtime_error(text.toStdString()) {}

// The text is built by a static function because the base class is initialised before the members
// exist. The raw numbers are kept as well, since a runtime_error's text cannot be changed and
// withField and withPlaces must build a new exception from them.
EValueOutOfRange::EValueOutOfRange(qint64 value, qint64 low, qint64 high, const QString& field, int places)
    : std::runtime_error(makeText(value, low, high, field, places)), m_value(value), m_low(low), m_high(high),
      m_field(field), m_places(places)
{
}

EValueOutOfRange EValueOutOfRange::withField(const QString& field) const
{
    return EValueOutOfRange(m_value, m_low, m_high, field, m_places);
}

EValueOutOfRange EValueOutOfRange::withPlaces(int places) const
{
    return EValueOutOfRange(m_value, m_low, m_high, m_field, places);
}

std::string EValueOutOfRange::makeText(qint64 value, qint64 low, qint64 high, const QString& field, int places)
{
    const auto inUnits = [places](qint64 steps) { return base::Decimal(steps, places).toString(); };
    // All arguments go into one arg call, which substitutes in a single pass, so a field name that
    // itself contains "%2" is left as it is.
    const QString text = field.isEmpty()
        ? QStringLiteral("Value %1 must be between %2 and %3.").arg(inUnits(value), inUnits(low), inUnits(high))
        : QStringLiteral("Value for %1 must be between %2 and %3.").arg(field, inUnits(low), inUnits(high));
    return text.toStdString();
}

EFieldLayout::EFieldLayout(const QString& text) : std::runtime_error(text.toStdString()) {}

EConvertError::EConvertError(const QString& text) : std::runtime_error(text.toStdString()) {}

// The fraction always points away from day zero: 1 January 1900 18:00 gives 2.75, and 29 December
// 1899 06:00 gives -1.25, not -0.75. dateTimeFromDays relies on the same convention.
double dateTimeToDays(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0.0;
    const qint64 days = dayZero().daysTo(moment.date());
    const double fraction = double(moment.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before day zero the day count is negative while the time of day still counts forwards.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime dateTimeFromDays(double days)
{
    // The limit keeps damaged stored values away from the integer conversions below; NaN needs the
    // isfinite test because it fails every comparison.
    if (days == 0.0 || !std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    // Truncating toward zero undoes the signed form: -1.25 splits into day -1 and a quarter day,
    // which is 06:00 on 29 December 1899.
    const double whole = std::trunc(days);
    // Rounding recovers a millisecond lost in the floating-point fraction. Should it reach a full
    // day, addMSecs carries into the next date.
    const qint64 ms = std::llround(std::fabs(days - whole) * double(kMsPerDay));
    return QDateTime(dayZero().addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

tEcrFnct::~tEcrFnct() = default;

KV_DEFINE_OBJECT(tEcrFnct)

qint32 tEcrFnct::GetIntOpt(int index) const
{
    // The array's own indexing does not check, and a negative index would become a huge one in the
    // cast, so the test comes first; the other option accessors do the same.
    if (index < 0 || index >= kOptionCount)
        throw std::out_of_range("integer option index out of range");
    return m_intOpts[std::size_t(index)];
}

void tEcrFnct::SetIntOpt(int index, qint32 value)
{
    if (index < 0 || index >= kOptionCount)
        throw std::out_of_range("integer option index out of range");
    m_intOpts[std::size_t(index)] = value;
}

qint64 tEcrFnct::GetCompOpt(int index) const
{
    if (index < 0 || index >= kOptionCount)
        throw std::out_of_range("numeric option index out of range");
    return m_compOpts[std::size_t(index)];
}

void tEcrFnct::SetCompOpt(int index, qint64 value)
{
    if (index < 0 || index >= kOptionCount)
        throw std::out_of_range("numeric option index out of range");
    m_compOpts[std::size_t(index)] = value;
}

qint32 tEcrFnct::RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const
{
    if (Len < 0)
        Len = 9999;
    // With 20-byte records and MaxRecs 5, a length of 60 gives 3 records, while 65 leaves 5 bytes
    // over and is refused with "expecting: 100". A record size of 0 accepts only an empty block.
    const qint32 recs = RecSize == 0 ? 0 : Len / RecSize;
    if (recs <= MaxRecs && qint64(recs) * RecSize == Len)
        return recs;
    throw ERecMismatch(QStringLiteral("Block Size Mismatch, got: %1  expecting: %2").arg(Len).arg(qint64(RecSize) * MaxRecs));
}

void tEcrFnct::checkSpan(const QByteArray& Buf, int Pos, int Len)
{
    // The sum is taken in 64 bits so that a large Pos and Len cannot wrap past the test. An empty
    // field right at the end of the buffer is allowed.
    if (Pos < 0 || Len < 0 || qint64(Pos) + Len > Buf.size())
        throw EFieldLayout(QStringLiteral("A field of %1 bytes at byte %2 lies outside the block of %3 bytes")
                               .arg(Len)
                               .arg(Pos)
                               .arg(Buf.size()));
}

// Digits is handed on as the codec's Len, so with the packed codec here it counts bytes: 3 for a
// six-digit date. Bytes 24 03 15 in format 0 read as 240315, giving 15 March 2024.
QDate tEcrFnct::DateFromBuf(const QByteArray& Buf, int Pos, int Digits, int Format) const
{
    const qint64 n = BcdNumFromBuf(Buf, Pos, Digits, false);
    if (n == 0)
        return {};
    qint64 yy = 0, mm = 0, dd = 0;
    switch (Format) {
    case 0: yy = n / 10000; mm = n / 100 % 100; dd = n % 100; break;
    case 1: mm = n / 10000; dd = n / 100 % 100; yy = n % 100; break;
    case 2: dd = n / 10000; mm = n / 100 % 100; yy = n % 100; break;
    default: break;
    }
    const qint64 year = yy < 90 ? 2000 + yy : 1900 + yy;
    const QDate date{int(year), int(mm), int(dd)};
    // The year is tested apart from the date because an overlong field can yield a year that
    // changes when narrowed to int.
    if (!date.isValid() || year > 9999)
        throw EConvertError(QStringLiteral("Not a valid date: day %1, month %2, year %3").arg(dd).arg(mm).arg(year));
    return date;
}

void tEcrFnct::DateToBuf(QByteArray& Buf, int Pos, int Digits, int Format, const QDate& Date) const
{
    if (Format < 0 || Format > 2)
        return;
    qint64 n = 0;
    if (Date.isValid()) {
        // The century is dropped, so only years 1990 to 2089 come back unchanged through
        // DateFromBuf.
        const qint64 yy = Date.year() % 100, mm = Date.month(), dd = Date.day();
        n = Format == 0 ? yy * 10000 + mm * 100 + dd : Format == 1 ? mm * 10000 + dd * 100 + yy : dd * 10000 + mm * 100 + yy;
    }
    BcdNumToBuf(Buf, Pos, Digits, false, n);
}

qint64 tEcrFnct::BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const
{
    checkSpan(Buf, Pos, Len);
    checkBcdLength(Len);
    const auto byteAt = [&](int i) { return quint8(Buf.at(Pos + i)); };
    // Must precede the digit loop, which would read FF FF as 16665. It applies to signed fields
    // too.
    if (Len == 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFF)
        return 65535;
    qint64 value = 0;
    bool negative = false;
    for (int i = 0; i < Len; ++i) {
        const quint8 b = byteAt(i);
        // A nibble above 9 is no decimal digit; it is taken at its value rather than refused, as
        // the registers' own readers do, so a damaged byte gives a wrong number, never a crash.
        value = value * 10 + (b >> 4);
        // The last low nibble is a sign, not a digit: 12 3D reads as -123. Any sign nibble other
        // than D counts as positive.
        if (Signed && i == Len - 1)
            negative = (b & 0x0F) == 0x0D;
        else
            value = value * 10 + (b & 0x0F);
    }
    return negative ? -value : value;
}

void tEcrFnct::BcdNumToBuf(QByteArray& Buf, int Pos, int Len, bool Signed, qint64 Value) const
{
    checkSpan(Buf, Pos, Len);
    checkBcdLength(Len);
    // Handled before the range check, since two bytes otherwise hold at most 9999, or 999 when
    // signed.
    if (Len == 2 && Value == 65535) {
        Buf[Pos] = char(0xFF);
        Buf[Pos + 1] = char(0xFF);
        return;
    }
    // The sign takes one digit's place: 2 signed bytes hold -999 to 999. A zero-length field
    // accepts only 0.
    const int digits = Len == 0 ? 0 : (Signed ? Len * 2 - 1 : Len * 2);
    const qint64 high = powerOfTen(digits) - 1;
    const qint64 low = Signed ? -high : 0;
    if (Value < low || Value > high)
        throw EValueOutOfRange(Value, low, high);
    qint64 rest = Value < 0 ? -Value : Value;
    int last = Pos + Len - 1;
    if (Signed && Len > 0) {
        // The lowest digit shares its byte with the sign: -123 in two bytes stores 3D here, and
        // the loop then writes the remaining 12 in front of it.
        Buf[last] = char(((rest % 10) << 4) | (Value < 0 ? 0x0D : 0x0C));
        rest /= 10;
        --last;
    }
    // Filled from the last byte backwards, so short values get leading zeros: 315 in three bytes
    // becomes 00 03 15.
    for (int i = last; i >= Pos; --i) {
        const int lo = int(rest % 10);
        rest /= 10;
        const int hi = int(rest % 10);
        rest /= 10;
        Buf[i] = char((hi << 4) | lo);
    }
}

qint32 tEcrFnct::BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const
{
    checkSpan(Buf, Pos, 1);
    checkBitGroup(FirstBit, Count);
    const quint32 mask = (1u << Count) - 1u;
    // For byte B4 (10110100), FirstBit 2 and Count 3, the shift gives 101101 and the mask keeps
    // 101, which is 5.
    return qint32((quint32(quint8(Buf.at(Pos))) >> FirstBit) & mask);
}

void tEcrFnct::BitsToBuf(QByteArray& Buf, int Pos, int FirstBit, int Count, qint32 Value) const
{
    checkSpan(Buf, Pos, 1);
    checkBitGroup(FirstBit, Count);
    const quint32 mask = (1u << Count) - 1u;
    // Negative values are caught before the unsigned comparison. Without this check, excess bits
    // would spill into neighbouring flags of the same byte.
    if (Value < 0 || quint32(Value) > mask)
        throw EValueOutOfRange(Value, 0, mask);
    const quint32 old = quint8(Buf.at(Pos));
    // Only the group's bits change: writing 2 into bits 2 to 4 of B4 gives A8.
    Buf[Pos] = char((old & ~(mask << FirstBit)) | (quint32(Value) << FirstBit));
}

bool tEcrFnct::BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const
{
    checkSpan(Buf, Pos, 1);
    // C++ remainders keep the sign, so 32 is added to bring negative bit numbers into 0 to 31: -1
    // becomes 31, which reads as false, and 33 becomes 1.
    const int bit = ((Bit % 32) + 32) % 32;
    return bit < 8 && (quint8(Buf.at(Pos)) & (1u << bit)) != 0;
}

void tEcrFnct::BoolToBuf(QByteArray& Buf, int Pos, int Bit, bool Value) const
{
    checkSpan(Buf, Pos, 1);
    const int bit = ((Bit % 32) + 32) % 32;
    if (bit >= 8)
        return;
    const quint8 old = quint8(Buf.at(Pos));
    Buf[Pos] = char(Value ? (old | (1u << bit)) : (old & ~(1u << bit)));
}

QByteArray tEcrFnct::StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const
{
    checkSpan(Buf, Pos, MaxLen);
    QByteArray text;
    for (int i = 0; i < MaxLen; ++i) {
        const char c = Buf.at(Pos + i);
        if (c == 0)
            break;
        // The cast matters where char is signed, as byte 253 would then compare as -3.
        text.append(quint8(c) == 253 ? '~' : c);
    }
    return text;
}

// The whole field is overwritten, so no old text remains behind a shorter one. A text that fills
// the field has no closing zero, and StrFromBuf then stops at MaxLen.
void tEcrFnct::StrToBuf(QByteArray& Buf, int Pos, int Len, const QByteArray& S) const
{
    checkSpan(Buf, Pos, Len);
    for (int i = 0; i < Len; ++i)
        Buf[Pos + i] = i < S.size() ? (S.at(i) == '~' ? char(253) : S.at(i)) : char(0);
}

QTime tEcrFnct::TimeFromBuf(const QByteArray& Buf, int Pos, int Digits) const
{
    const qint64 n = BcdNumFromBuf(Buf, Pos, Digits, false);
    // 1345 reads as 13:45. The hour is capped at 99, still an impossible hour, so that a huge
    // number cannot wrap into a valid one when narrowed; FF FF arrives as 655:35 and is refused.
    const QTime time{int(n / 100 > 99 ? 99 : n / 100), int(n % 100)};
    if (n / 100 > 23 || !time.isValid())
        throw EConvertError(QStringLiteral("Not a valid time: %1:%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0')));
    return time;
}

void tEcrFnct::TimeToBuf(QByteArray& Buf, int Pos, int Digits, const QTime& Time) const
{
    // Seconds are dropped, and midnight and a null time both store 0.
    const qint64 n = Time.isValid() ? qint64(Time.hour()) * 100 + Time.minute() : 0;
    BcdNumToBuf(Buf, Pos, Digits, false, n);
}

QString tEcrFnct::GetDataBaseName() const
{
    return settings::GetDataAlias();
}

qint32 tEcrFnct::GetPrgRecSize() const
{
    return 0;
}

tEcrFnct::TableType tEcrFnct::GetTableType() const
{
    return TableType::Paradox;
}

QString tEcrFnct::GetTableName() const
{
    return QString::fromLatin1(ClassName());
}

const db::TableDef& tEcrFnct::tableDef() const
{
    // One shared empty definition, static so that the returned reference stays valid after the
    // call.
    static const db::TableDef none;
    return none;
}

void tEcrFnct::BufToRec(db::Table& /*Table*/, const QByteArray& /*Buf*/, int& /*Pos*/, int /*RecIndex*/) {}

bool tEcrFnct::RunOptionForm(const QString& formClass, const QString& caption)
{
    if (formClass == QLatin1String(kNoOptionFormClass))
        return true;
    const FormRunner* runner = findForm(formClass);
    if (runner == nullptr) {
        ui::prompter().information(QStringLiteral("Not Implemented"));
        return false;
    }
    return (*runner)(FormRequest{*this, nullptr, caption});
}

void tEcrFnct::OpenOptionForm(const QString& formClass, const QString& caption, std::function<void(bool)> done)
{
    // Here and when no opener is found, done runs before this function returns, so the caller must
    // be ready for its answer by then. An empty done would throw std::bad_function_call.
    if (formClass == QLatin1String(kNoOptionFormClass))
        return done(true);
    const FormOpener* opener = findFormOpener(formClass);
    if (opener == nullptr) {
        ui::prompter().information(QStringLiteral("Not Implemented"));
        return done(false);
    }
    (*opener)(FormRequest{*this, nullptr, caption}, std::move(done));
}
