#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <stdexcept>
#include <vector>

class QFile;

// The ".DTA" file the outside inventory program reads: records of 60 bytes, numbers
// little-endian, chained header by header up to an end record. Each poll appends its header,
// one record per sold item and a new end record, and links the previous header to it.
namespace invt {

inline constexpr int kDtaRecordSize = 60;

struct DtaPollHeader
{
    qint64 storeNumber = 0;
    qint64 machineNumber = 0;
    QString machineId;
    QDate ecrDate;
    QDateTime pollDate;
    qint64 zCounter = 0;
};

struct DtaItem
{
    qint64 pluNumber = 0;
    qint64 quantityThousandths = 0; // quantity x 1000
    qint64 amountCents = 0;         // amount x 100
};

struct DtaPoll
{
    DtaPollHeader header;
    std::vector<DtaItem> items; // only the items with a quantity; positions follow this order
};

// A value that does not fit its field; nothing was written.
class DtaRangeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file could not be opened or made; nothing was written.
class DtaOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A record that could not be read or written. The file is back as it was before the poll.
class DtaFileError : public std::runtime_error
{
public:
    DtaFileError(const QString& routine, int step, const QString& ioResult);
    QString routine() const { return m_routine; }
    int step() const { return m_step; }

private:
    QString m_routine;
    int m_step;
};

// The records of one poll, laid out before the file is touched: every range is checked here.
// Throws DtaRangeError naming the field.
void CheckDtaPoll(const DtaPoll& poll);

// One export file. AppendPoll opens the file (creating it with its empty first record), writes
// the poll and closes it again. When any record of the poll fails, the file is put back as it
// was: its size, its end record and the previous header's link, so the reader never meets a
// broken chain; a file that did not exist before is removed.
class DtaFile
{
public:
    explicit DtaFile(QString fileName);
    virtual ~DtaFile();
    DtaFile(const DtaFile&) = delete;
    DtaFile& operator=(const DtaFile&) = delete;

    QString fileName() const { return m_fileName; }

    // DtaRangeError or DtaOpenError before anything is written; DtaFileError when a record fails.
    void AppendPoll(const DtaPoll& poll);

protected:
    // Writes one record of the poll at `number`; false on an I/O error. `step` tells which
    // record it is (the step codes of PutPolUpdtFl).
    virtual bool PutRecord(QFile& file, qint64 number, const QByteArray& record, int step);

private:
    QString m_fileName;
};

// The bytes of the records, for the writer and its tests.
QByteArray DtaEmptyHeader();
QByteArray DtaHeaderRecord(const DtaPollHeader& header, qint64 number, qint64 previousHeader, qint64 nextHeader);
QByteArray DtaItemRecord(const DtaItem& item, qint64 number, int position);
QByteArray DtaEndRecord(qint64 lastHeader);

} // namespace invt
