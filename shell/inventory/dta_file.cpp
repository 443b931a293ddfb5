/*
 * Appends a poll to a file of fixed-size records and undoes the append if a step fails. AppendPoll
 * checks the values, finds the end record and from it the last header, then writes the new header
 * over that end record, followed by the items and a new end record. The record functions only
 * build bytes; PutRecord and getRecord move them to and from the file. Restore collects the old
 * bytes before they are overwritten, so each saved copy must be taken ahead of the write it
 * covers.
 */
#include "shell/inventory/dta_file.h"

#include "platform/base/codepage.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace invt {

namespace {

constexpr qint64 kMaxUnsigned16 = 65535;
constexpr qint64 kMaxPluNumber = 999999999999999; // 15 digits
constexpr qint64 kMaxRecordNumber = std::numeric_limits<qint32>::max();
constexpr int kMachineIdChars = 8;

// The routines and step codes the reader's own tools report failures by.
const QString kGetRoutine = QStringLiteral("GetPolUpdtFl");
const QString kPutRoutine = QStringLiteral("PutPolUpdtFl");
enum Step {
    OpenLastRecord = 2001,
    OpenEmptyFile = 2002,
    FinishReadHeader = 2003,
    WriteItem = 2005,
    FinishWriteHeader = 2006,
    WriteEnd = 2007,
    ReadPreviousHeader = 20001,
    WritePreviousHeader = 20002,
    WriteHeader = 20003,
};
constexpr int kWrongFirstByte = -9999;

// Offsets within a record.
constexpr int kOwnNumber = 1;
constexpr int kKind = 9;
constexpr int kPreviousHeader = 38;
constexpr int kNextHeader = 42;

void putU8(QByteArray& record, int offset, int value)
{
    record[offset] = char(quint8(value));
}

// Narrows without a test: 65536 would be stored as 0. CheckDtaPoll keeps the poll's numbers within
// range before a record is built.
void putU16(QByteArray& record, int offset, qint64 value)
{
    qToLittleEndian<quint16>(quint16(value), record.data() + offset);
}

void putI32(QByteArray& record, int offset, qint64 value)
{
    qToLittleEndian<qint32>(qint32(value), record.data() + offset);
}

void putI64(QByteArray& record, int offset, qint64 value)
{
    qToLittleEndian<qint64>(value, record.data() + offset);
}

qint64 getI32(const QByteArray& record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

// A length byte and at most `maxChars` bytes.
void putShortString(QByteArray& record, int offset, const QByteArray& text, int maxChars)
{
    // Longer text is cut without an error: with 8 characters, MACHINE-01 is stored as length 8 and
    // MACHINE-. Bytes behind a shorter text keep the zeros of blankRecord.
    const QByteArray cut = text.left(maxChars);
    putU8(record, offset, int(cut.size()));
    std::copy(cut.begin(), cut.end(), record.begin() + offset + 1);
}

void putDate(QByteArray& record, int offset, const QDate& date)
{
    // An invalid date leaves its four bytes zero. 15 March 2024 becomes 15, 3 and then 2024 as two
    // bytes, E8 07 in hex.
    if (!date.isValid())
        return;
    putU8(record, offset, date.day());
    putU8(record, offset + 1, date.month());
    putU16(record, offset + 2, date.year());
}

QByteArray blankRecord()
{
    QByteArray record(kDtaRecordSize, '\0');
    record[0] = 1;
    return record;
}

void checkRange(const QString& name, qint64 value, qint64 low, qint64 high)
{
    if (value < low || value > high)
        throw DtaRangeError(QStringLiteral("Value for %1 must be between %2 and %3.")
                                .arg(name)
                                .arg(low)
                                .arg(high)
                                .toStdString());
}

QString ioText(const QFile& file)
{
    return file.errorString();
}

} // namespace

DtaFileError::DtaFileError(const QString& routine, int step, const QString& ioResult)
    : std::runtime_error(QStringLiteral("%1 failed (step %2): %3").arg(routine).arg(step).arg(ioResult).toStdString()),
      m_routine(routine),
      m_step(step)
{
}

// The limits follow from the fields. Item positions count from 1 in 16 bits, so 65535 items fit; a
// PLU number of 15 digits fills its text field without being cut; the amount is held to a tenth of
// the 64-bit range because DtaItemRecord multiplies it by 10.
void CheckDtaPoll(const DtaPoll& poll)
{
    checkRange(QStringLiteral("Store Number"), poll.header.storeNumber, 0, kMaxUnsigned16);
    checkRange(QStringLiteral("Machine Number"), poll.header.machineNumber, 0, kMaxUnsigned16);
    checkRange(QStringLiteral("Z Counter"), poll.header.zCounter, 0, kMaxUnsigned16);
    checkRange(QStringLiteral("Item Position"), qint64(poll.items.size()), 0, kMaxUnsigned16);
    for (const DtaItem& item : poll.items) {
        checkRange(QStringLiteral("PLU Number"), item.pluNumber, 0, kMaxPluNumber);
        // The amount goes to the file in thousandths.
        checkRange(QStringLiteral("Amount"), item.amountCents, std::numeric_limits<qint64>::min() / 10,
                   std::numeric_limits<qint64>::max() / 10);
    }
}

// Both chain fields stay 0, so when this is the only record in the file it names itself as the
// last header, and the first poll takes its place.
QByteArray DtaEmptyHeader()
{
    QByteArray record = blankRecord();
    putU8(record, kKind, 1);
    return record;
}

QByteArray DtaHeaderRecord(const DtaPollHeader& header, qint64 number, qint64 previousHeader, qint64 nextHeader)
{
    QByteArray record = blankRecord();
    putI32(record, kOwnNumber, number);
    putU8(record, kKind, 1);
    putU16(record, 10, header.storeNumber);
    putU16(record, 12, header.machineNumber);
    putShortString(record, 14, base::toWin1252(header.machineId), kMachineIdChars);
    putDate(record, 23, header.ecrDate);
    if (header.pollDate.isValid()) {
        putDate(record, 27, header.pollDate.date());
        putU8(record, 31, header.pollDate.time().hour());
        putU8(record, 32, header.pollDate.time().minute());
    }
    putU8(record, 33, 1);
    putU16(record, 34, header.zCounter);
    putU16(record, 36, 1);
    putI32(record, kPreviousHeader, previousHeader);
    putI32(record, kNextHeader, nextHeader);
    return record;
}

QByteArray DtaItemRecord(const DtaItem& item, qint64 number, int position)
{
    QByteArray record = blankRecord();
    putI32(record, kOwnNumber, number);
    putU8(record, kKind, 0);
    putShortString(record, 10, QByteArray::number(item.pluNumber), 15);
    putU16(record, 26, position);
    putI64(record, 28, item.quantityThousandths);
    // Cents become thousandths: 12.34 is held as 1234 and stored as 12340.
    putI64(record, 36, item.amountCents * 10);
    putI64(record, 44, 1000);
    putI64(record, 52, 1000);
    return record;
}

// The previous-header field is how the next AppendPoll finds the last poll without reading through
// the whole chain.
QByteArray DtaEndRecord(qint64 lastHeader)
{
    QByteArray record = DtaEmptyHeader();
    putI32(record, kPreviousHeader, lastHeader);
    return record;
}

DtaFile::DtaFile(QString fileName) : m_fileName(std::move(fileName)) {}

DtaFile::~DtaFile() = default;

bool DtaFile::PutRecord(QFile& file, qint64 number, const QByteArray& record, int)
{
    return file.seek(number * kDtaRecordSize) && file.write(record) == kDtaRecordSize;
}

namespace {

// Reads record `number`; DtaFileError with `step` when it cannot, or when it does not start
// with the byte every record starts with.
QByteArray getRecord(QFile& file, qint64 number, int step)
{
    if (!file.seek(number * kDtaRecordSize))
        throw DtaFileError(kGetRoutine, step, ioText(file));
    const QByteArray record = file.read(kDtaRecordSize);
    if (record.size() != kDtaRecordSize)
        throw DtaFileError(kGetRoutine, step, record.size() < 0 ? ioText(file) : QStringLiteral("short record"));
    if (record[0] != 1)
        throw DtaFileError(kGetRoutine, step, QString::number(kWrongFirstByte));
    return record;
}

// What it takes to put the file back as it was before the poll.
struct Restore
{
    bool existed = false;
    qint64 size = 0;
    qint64 endPosition = -1; // -1: the file held no records
    QByteArray endRecord;
    qint64 lastHeader = 0;
    QByteArray lastHeaderRecord;

    void apply(QFile& file, const QString& fileName) const
    {
        if (!existed) {
            file.close();
            QFile::remove(fileName);
            return;
        }
        // Plain writes: the restore must not go through the path that just failed.
        if (endPosition >= 0) {
            // When both positions are equal, the end record saved below is the same record. If the
            // failure came before the previous header was read, lastHeaderRecord is empty and this
            // write changes nothing.
            if (lastHeader != endPosition && file.seek(lastHeader * kDtaRecordSize))
                file.write(lastHeaderRecord);
            if (file.seek(endPosition * kDtaRecordSize))
                file.write(endRecord);
        }
        file.resize(size);
        file.close();
    }
};

} // namespace

void DtaFile::AppendPoll(const DtaPoll& poll)
{
    CheckDtaPoll(poll);

    QFile file(m_fileName);
    Restore restore;
    // Must be asked before open(), because ReadWrite creates a missing file and the restore would
    // then keep it instead of removing it.
    restore.existed = file.exists();
    if (m_fileName.isEmpty() || !file.open(QIODevice::ReadWrite))
        throw DtaOpenError(ioText(file).toStdString());
    restore.size = file.size();

    try {
        qint64 position = 0;
        qint64 lastHeader = 0;
        if (restore.size < kDtaRecordSize) {
            // A new or empty file starts with an empty header as its record 0.
            if (restore.size % kDtaRecordSize != 0)
                throw DtaFileError(kGetRoutine, OpenLastRecord, QStringLiteral("not a file of 60-byte records"));
            if (!PutRecord(file, 0, DtaEmptyHeader(), restore.existed ? OpenEmptyFile : OpenLastRecord))
                throw DtaFileError(kPutRoutine, restore.existed ? OpenEmptyFile : OpenLastRecord, ioText(file));
        } else {
            if (restore.size % kDtaRecordSize != 0)
                throw DtaFileError(kGetRoutine, OpenLastRecord, QStringLiteral("not a file of 60-byte records"));
            // The last record is the end record, and the new header will replace it. For example,
            // a first poll of two items gives header 0, items 1 and 2, and end record 3, so 240
            // bytes. The next poll finds position 3 and last header 0; with one item it writes
            // header 3, item 4 and end record 5.
            position = restore.size / kDtaRecordSize - 1;
            restore.endPosition = position;
            restore.endRecord = getRecord(file, position, OpenLastRecord);
            lastHeader = getI32(restore.endRecord, kPreviousHeader);
            if (lastHeader < 0 || lastHeader > position)
                throw DtaFileError(kGetRoutine, OpenLastRecord, QStringLiteral("broken chain"));
        }
        // The sum is the number of the new end record, the highest one written. It depends on the
        // file's size, so CheckDtaPoll cannot test it; a throw here still goes through the
        // restore.
        if (position + qint64(poll.items.size()) + 1 > kMaxRecordNumber)
            throw DtaRangeError("The file holds too many records.");

        // The header of the poll before links to this one.
        QByteArray previous = getRecord(file, lastHeader, ReadPreviousHeader);
        restore.lastHeader = lastHeader;
        // Saved before putI32 changes the link. The two arrays share their bytes only until that
        // write, which gives previous its own copy.
        restore.lastHeaderRecord = previous;
        putI32(previous, kNextHeader, position);
        if (!PutRecord(file, lastHeader, previous, WritePreviousHeader))
            throw DtaFileError(kPutRoutine, WritePreviousHeader, ioText(file));

        const qint64 header = position;
        if (!PutRecord(file, header, DtaHeaderRecord(poll.header, header, lastHeader, 0), WriteHeader))
            throw DtaFileError(kPutRoutine, WriteHeader, ioText(file));
        qint64 number = header + 1;
        int itemPosition = 0;
        for (const DtaItem& item : poll.items) {
            if (!PutRecord(file, number, DtaItemRecord(item, number, ++itemPosition), WriteItem))
                throw DtaFileError(kPutRoutine, WriteItem, ioText(file));
            ++number;
        }

        // The header was first written with a next link of 0. Now that the items are in place,
        // number is the position of the end record, and the link is set to it.
        QByteArray finished = getRecord(file, header, FinishReadHeader);
        putI32(finished, kNextHeader, number);
        if (!PutRecord(file, header, finished, FinishWriteHeader))
            throw DtaFileError(kPutRoutine, FinishWriteHeader, ioText(file));
        if (!PutRecord(file, number, DtaEndRecord(header), WriteEnd))
            throw DtaFileError(kPutRoutine, WriteEnd, ioText(file));
        // Buffered writes may fail only here. close() returns no result, so without this flush
        // such a failure would pass unnoticed and the restore would not run.
        if (!file.flush())
            throw DtaFileError(kPutRoutine, WriteEnd, ioText(file));
    } catch (...) {
        // Catches everything, so an exception from an overriding PutRecord also restores the file;
        // the rethrow keeps its type.
        restore.apply(file, m_fileName);
        throw;
    }
    file.close();
}

} // namespace invt
