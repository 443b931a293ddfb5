#pragma once

#include "core/storage/tobject.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <stdexcept>

class tEcr;
namespace db {
class Table;
struct TableDef;
}

// A received block is not a whole number of records, or holds more records than a block may.
class ERecMismatch : public std::runtime_error
{
public:
    explicit ERecMismatch(const QString& text);
};

// A value that a register field cannot hold. Register fields are never written wrapped or cut:
// the encoder refuses the value, and the send that needed it sends nothing.
// The text is "Value for <field> must be between <low> and <high>." when the field is named;
// the codecs themselves do not know field names and say "Value <value> must be between <low> and
// <high>." until a caller that knows the field names it (withField).
// Value and bounds count steps of 10^-places of the field's own unit (cents of a price at 2
// places), and the text shows them in that unit: "between 0.00 and 999999.99".
class EValueOutOfRange : public std::runtime_error
{
public:
    EValueOutOfRange(qint64 value, qint64 low, qint64 high, const QString& field = {}, int places = 0);

    qint64 value() const { return m_value; }
    qint64 low() const { return m_low; }
    qint64 high() const { return m_high; }
    const QString& field() const { return m_field; }
    int places() const { return m_places; }
    EValueOutOfRange withField(const QString& field) const;
    // The same refusal of a field that keeps `places` decimals, whose register digits the codec
    // counted as whole numbers.
    EValueOutOfRange withPlaces(int places) const;

private:
    static std::string makeText(qint64 value, qint64 low, qint64 high, const QString& field, int places);

    qint64 m_value;
    qint64 m_low;
    qint64 m_high;
    QString m_field;
    int m_places = 0;
};

// Runs `write` (one or more codec calls for one field) and names `field` in a range refusal it
// raises: inField("Price 1", [&] { BcdNumToBuf(buf, pos, 4, false, price); });
template <class Write> void inField(const QString& field, Write&& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        throw e.withField(field);
    }
}

// The same for a field that keeps `places` decimals and is written as whole steps of them (a
// price in cents): the refusal speaks the field's unit.
template <class Write> void inField(const QString& field, int places, Write&& write)
{
    try {
        write();
    } catch (const EValueOutOfRange& e) {
        throw e.withField(field).withPlaces(places);
    }
}

// A codec asked for bytes outside the block buffer, or for a field wider than a number can be.
// Record layouts that do this are faulty; the buffer is never read or written out of bounds.
class EFieldLayout : public std::runtime_error
{
public:
    explicit EFieldLayout(const QString& text);
};

// A date or time field that names no real day or time of day.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& text);
};

// Stored times are days since 30 December 1899 with the time of day as the fraction, as the
// stored objects have always kept them; 0 means "never" and is the null QDateTime.
double dateTimeToDays(const QDateTime& moment);
QDateTime dateTimeFromDays(double days);

// The common base of the program objects (tEcrPrg) and report objects (tEcrRpt): the options
// that forms and actions set, the state of the block conversion in progress, the table naming
// defaults and the plain binary buffer codecs. The Sharp bases replace the codecs with their
// hex-text ones, so every codec is virtual and the record encoders and decoders call them by
// name.
class tEcrFnct : public TObject
{
    KV_OBJECT(tEcrFnct, TObject)
public:
    static constexpr int kOptionCount = 10;
    // One transfer block: positions 0 to 6000.
    static constexpr int kBlockBufferSize = 6001;

    enum class TableType { Paradox };

    tEcrFnct() = default;
    ~tEcrFnct() override;

    // The model object this program or report belongs to (not owned); nullptr for a loose copy.
    tEcr* Owner() const { return m_owner; }
    void SetOwner(tEcr* owner) { m_owner = owner; }

    // Number of the block being converted, from 1 within one conversion.
    qint32 BlkNum() const { return m_blkNum; }
    void SetBlkNum(qint32 value) { m_blkNum = value; }
    // Length of the block being converted; 0 means no more blocks.
    qint32 BlkLen() const { return m_blkLen; }
    void SetBlkLen(qint32 value) { m_blkLen = value; }

    // Options 0 to 9; std::out_of_range for any other index.
    qint32 GetIntOpt(int index) const;
    void SetIntOpt(int index, qint32 value);
    qint64 GetCompOpt(int index) const;
    void SetCompOpt(int index, qint64 value);
    const std::array<qint32, kOptionCount>& IntOpts() const { return m_intOpts; }
    const std::array<qint64, kOptionCount>& CompOpts() const { return m_compOpts; }

    // The number of records in a block of Len bytes: ERecMismatch ("Block Size Mismatch, got: "
    // Len "  expecting: " RecSize*MaxRecs) unless it is a whole number of records, at most
    // MaxRecs. A negative Len counts as 9999.
    virtual qint32 RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const;

    // Format 0 YYMMDD, 1 MMDDYY, 2 DDMMYY; years below 90 are 20yy. 0 is the null date. Another
    // format reads day, month and year 0, which is no date (EConvertError) unless the number is 0.
    virtual QDate DateFromBuf(const QByteArray& Buf, int Pos, int Digits, int Format) const;
    // A null date writes 0. Another format writes nothing.
    virtual void DateToBuf(QByteArray& Buf, int Pos, int Digits, int Format, const QDate& Date) const;
    // Packed decimal, two digits a byte, high nibble first; when Signed the last byte's low nibble
    // is the sign (hex D negative). A 2-byte FF FF is 65535 both ways.
    virtual qint64 BcdNumFromBuf(const QByteArray& Buf, int Pos, int Len, bool Signed) const;
    // EValueOutOfRange when Value has more digits than the field (or is negative in an unsigned
    // field); the buffer is then left unchanged.
    virtual void BcdNumToBuf(QByteArray& Buf, int Pos, int Len, bool Signed, qint64 Value) const;
    // Bits FirstBit .. FirstBit+Count-1 of the byte at Pos as a number (bit FirstBit lowest).
    virtual qint32 BitsFromBuf(const QByteArray& Buf, int Pos, int FirstBit, int Count) const;
    // EValueOutOfRange when Value needs more than Count bits.
    virtual void BitsToBuf(QByteArray& Buf, int Pos, int FirstBit, int Count, qint32 Value) const;
    // Bit (Bit mod 32) of the byte at Pos; bits 8 to 31 of a byte are never set.
    virtual bool BoolFromBuf(const QByteArray& Buf, int Pos, int Bit) const;
    virtual void BoolToBuf(QByteArray& Buf, int Pos, int Bit, bool Value) const;
    // Up to MaxLen bytes, ending at a zero byte; byte 253 reads as "~".
    virtual QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const;
    // Len bytes: zeros, then S cut to Len with every "~" stored as byte 253.
    virtual void StrToBuf(QByteArray& Buf, int Pos, int Len, const QByteArray& S) const;
    // HHMM; 0 reads as midnight. EConvertError for an impossible time.
    virtual QTime TimeFromBuf(const QByteArray& Buf, int Pos, int Digits) const;
    // A null time writes 0.
    virtual void TimeToBuf(QByteArray& Buf, int Pos, int Digits, const QTime& Time) const;

    // The database the object's table lives in: the data alias here; programs answer
    // "ProgDatabase".
    virtual QString GetDataBaseName() const;
    // The size of one register record; 0 in the base.
    virtual qint32 GetPrgRecSize() const;
    virtual TableType GetTableType() const;
    // The class name. A class that shares another class's table, or uses a shorter name,
    // answers that name.
    virtual QString GetTableName() const;
    // The fields and indexes of the object's table (its name is set by the caller). Built once
    // per class from its field descriptors; empty in the base.
    virtual const db::TableDef& tableDef() const;
    // Decodes one register record at Pos into the current (appended) row of Table. Nothing in
    // the base; every program and report class supplies it.
    virtual void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex);

protected:
    // EFieldLayout unless [Pos, Pos+Len) lies inside Buf.
    static void checkSpan(const QByteArray& Buf, int Pos, int Len);
    // Shows the option form registered as formClass on this object: true at once for the
    // no-option form, "Not Implemented" and false when no such form is registered, else
    // whether the form ended with OK.
    bool RunOptionForm(const QString& formClass, const QString& caption);
    // The same without waiting: the form is opened and `done` gets the answer once it closes
    // (at once for the no-option form and for a class with no opener registered).
    void OpenOptionForm(const QString& formClass, const QString& caption, std::function<void(bool)> done);

private:
    tEcr* m_owner = nullptr;
    qint32 m_blkNum = 0;
    qint32 m_blkLen = 0;
    std::array<qint32, kOptionCount> m_intOpts{};
    std::array<qint64, kOptionCount> m_compOpts{};
};
