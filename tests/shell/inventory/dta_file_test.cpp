/*
 * Checks the file that collects polls as a chain of fixed-size records: a header, one record for
 * each item and an end record. AppendPoll puts the next header where the old end record stood, and
 * record numbers in the headers link the polls. The tests append the two sample polls, read the
 * file back and compare it byte by byte and with golden files. The others show that a poll with
 * values out of range, a failed write or a damaged file raises an exception and leaves the file as
 * it was, or leaves none if there was none.
 */
#include "shell/inventory/dta_file.h"

#include "tests/support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace invt;

// Writes the golden files anew instead of comparing (the golden check then fails on purpose).
constexpr bool kUpdateGolden = false;

QString fixture(const QString& name)
{
    return QStringLiteral(KERVALE_FIXTURES "/shell/inventory/") + name;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// sizes or contents to notice it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts records from 0. A record has 60 bytes, so record 3 starts at byte 180.
QByteArray record(const QByteArray& bytes, int n)
{
    return bytes.mid(n * kDtaRecordSize, kDtaRecordSize);
}

// Like the two readers below, takes little-endian bytes at any offset, aligned or not. The offset
// is not checked, so the record must be complete; tests check the file size first.
qint32 i32(const QByteArray& rec, int offset)
{
    return qFromLittleEndian<qint32>(rec.constData() + offset);
}

qint64 i64(const QByteArray& rec, int offset)
{
    return qFromLittleEndian<qint64>(rec.constData() + offset);
}

quint16 u16(const QByteArray& rec, int offset)
{
    return qFromLittleEndian<quint16>(rec.constData() + offset);
}

// The first poll of the file: two items sold (the report's third row sold nothing).
DtaPoll firstPoll()
{
    DtaPoll poll;
    poll.header.storeNumber = 12;
    poll.header.machineNumber = 3;
    poll.header.machineId = QStringLiteral("FRONT");
    poll.header.ecrDate = QDate(2026, 3, 14);
    poll.header.pollDate = QDateTime(QDate(2026, 3, 15), QTime(17, 42, 9));
    poll.header.zCounter = 421;
    // The second value is stored as it is and the third times ten: 1234 is expected as 12340 and
    // -250 as -2500. Both may be negative, unlike the PLU number.
    poll.items = {{1001, 2500, 1234}, {1057, -1000, -250}};
    return poll;
}

DtaPoll secondPoll()
{
    DtaPoll poll;
    poll.header.storeNumber = 12;
    poll.header.machineNumber = 4;
    poll.header.machineId = QStringLiteral("BACKROOM-2"); // ten characters: the file keeps eight
    poll.header.ecrDate = QDate(2026, 3, 15);
    poll.header.pollDate = QDateTime(QDate(2026, 3, 16), QTime(8, 5));
    poll.header.zCounter = 65535;
    // The largest PLU number the file takes, fifteen nines. Together with the Z counter of 65535
    // it tests the upper limits from the accepted side.
    poll.items = {{999999999999999, 1, 1}, {4, 3000, 1050}};
    return poll;
}

class DtaFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("INVT.DTA")); }
    QTemporaryDir dir;
};

TEST_F(DtaFileTest, TwoPollsChainHeaderItemsAndEndRecord)
{
    DtaFile file(path());
    file.AppendPoll(firstPoll());
    const QByteArray one = readAll(path());
    // A header, two items and an end record.
    ASSERT_EQ(one.size(), 4 * kDtaRecordSize);
    EXPECT_TRUE(testsupport::matchesGoldenFile(fixture(QStringLiteral("one_poll.dta")), one, kUpdateGolden));

    const QByteArray header = record(one, 0);
    EXPECT_EQ(header[0], 1);
    // Bytes 1 to 4 hold the record's own number: 0 here, 1 in the first item and 3 in the second
    // header. The end record keeps zeros there.
    EXPECT_EQ(i32(header, 1), 0);
    EXPECT_EQ(header[9], 1);
    EXPECT_EQ(u16(header, 10), 12);
    EXPECT_EQ(u16(header, 12), 3);
    // A length byte, then the text. The literal is split because F is a hex digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(header.mid(14, 6), QByteArray("\x05" "FRONT"));
    // Day, month, then the year as two little-endian bytes: 0x07EA is 2026.
    EXPECT_EQ(header.mid(23, 4), QByteArray("\x0e\x03\xea\x07", 4)); // 14.3.2026
    // The same date form followed by hour and minute, 0x11 for 17 and 0x2A for 42. The 9 seconds
    // of the poll time are not stored; the next byte is already another field.
    EXPECT_EQ(header.mid(27, 6), QByteArray("\x0f\x03\xea\x07\x11\x2a", 6));
    EXPECT_EQ(header[33], 1);
    EXPECT_EQ(u16(header, 34), 421);
    EXPECT_EQ(u16(header, 36), 1);
    EXPECT_EQ(i32(header, 38), 0);
    // Offset 42 names the record where the next header will go, and offset 38 the header before
    // this one. The first poll fills records 0 to 3, so its next header belongs at 3, in place of
    // the end record.
    EXPECT_EQ(i32(header, 42), 3);
    EXPECT_EQ(header.mid(46), QByteArray(14, '\0'));

    const QByteArray item = record(one, 1);
    EXPECT_EQ(i32(item, 1), 1);
    EXPECT_EQ(item[9], 0);
    EXPECT_EQ(item.mid(10, 5), QByteArray("\x04" "1001"));
    EXPECT_EQ(u16(item, 26), 1);
    EXPECT_EQ(i64(item, 28), 2500);
    EXPECT_EQ(i64(item, 36), 12340);
    EXPECT_EQ(i64(item, 44), 1000);
    EXPECT_EQ(i64(item, 52), 1000);
    EXPECT_EQ(u16(record(one, 2), 26), 2);
    EXPECT_EQ(i64(record(one, 2), 28), -1000);
    EXPECT_EQ(i64(record(one, 2), 36), -2500);

    // The end record names the last header at offset 38. After one poll that is record 0, so those
    // bytes are zero too.
    QByteArray end(kDtaRecordSize, '\0');
    end[0] = 1;
    end[9] = 1;
    EXPECT_EQ(record(one, 3), end);

    file.AppendPoll(secondPoll());
    const QByteArray two = readAll(path());
    // Three records more, not four, because the second header overwrites the old end record.
    ASSERT_EQ(two.size(), 7 * kDtaRecordSize);
    EXPECT_TRUE(testsupport::matchesGoldenFile(fixture(QStringLiteral("two_polls.dta")), two, kUpdateGolden));
    // The link to record 3 was written ahead by the first poll, so the second one has no need to
    // change the first header.
    EXPECT_EQ(record(two, 0), header) << "the first header keeps 3 as its next";
    const QByteArray second = record(two, 3);
    EXPECT_EQ(i32(second, 1), 3);
    EXPECT_EQ(i32(second, 38), 0);
    EXPECT_EQ(i32(second, 42), 6);
    EXPECT_EQ(second.mid(14, 9), QByteArray("\x08" "BACKROOM"));
    EXPECT_EQ(u16(second, 34), 65535);
    // The number is stored as text: a length byte of 15 and fifteen digits fill the 16 bytes from
    // offset 10 up to the position at 26.
    EXPECT_EQ(record(two, 4).mid(10, 16), QByteArray("\x0f" "999999999999999"));
    EXPECT_EQ(u16(record(two, 5), 26), 2);
    EXPECT_EQ(i32(record(two, 6), 38), 3);
    EXPECT_EQ(record(two, 6)[9], 1);
}

TEST_F(DtaFileTest, MachineIdIsWindows1252Bytes)
{
    DtaPoll poll = firstPoll();
    poll.header.machineId = QStringLiteral("Caf\u00e9 \u20ac1");
    DtaFile(path()).AppendPoll(poll);
    // Each character takes one byte in this code page, \xe9 for the accented e and \x80 for the
    // euro sign, so the length is 7. In UTF-8 it would be 10.
    EXPECT_EQ(record(readAll(path()), 0).mid(14, 8), QByteArray("\x07" "Caf\xe9 \x80" "1"));
}

TEST_F(DtaFileTest, EmptyExistingFileGetsItsFirstRecord)
{
    QFile empty(path());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is treated like a missing one and gets the same bytes as a new file.
    DtaFile(path()).AppendPoll(firstPoll());
    EXPECT_EQ(readAll(path()), testsupport::readFixture(fixture(QStringLiteral("one_poll.dta"))));
}

struct RangeCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the list can capture nothing. Each one spoils a
    // single field of an otherwise valid poll.
    void (*spoil)(DtaPoll&);
    const char* message;
};

class DtaRangeTest : public DtaFileTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(DtaRangeTest, RefusedBeforeTheFirstByte)
{
    DtaPoll poll = firstPoll();
    GetParam().spoil(poll);
    DtaFile file(path());
    try {
        file.AppendPoll(poll);
        FAIL() << "not refused";
    } catch (const DtaRangeError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    // The file must not even have been created, so the values have to be checked before it is
    // opened for writing.
    EXPECT_FALSE(QFile::exists(path()));
}

// Most cases lie one step outside the range. Item positions count from 1, so 65536 items would
// need position 65536, one too many. The PLU number 1000000000000000 has sixteen digits, one more
// than allowed.
INSTANTIATE_TEST_SUITE_P(
    Fields, DtaRangeTest,
    ::testing::Values(
        RangeCase{"Store", [](DtaPoll& p) { p.header.storeNumber = 65536; },
                  "Value for Store Number must be between 0 and 65535."},
        RangeCase{"Machine", [](DtaPoll& p) { p.header.machineNumber = -1; },
                  "Value for Machine Number must be between 0 and 65535."},
        RangeCase{"ZCounter", [](DtaPoll& p) { p.header.zCounter = 100000; },
                  "Value for Z Counter must be between 0 and 65535."},
        RangeCase{"ItemPosition", [](DtaPoll& p) { p.items.resize(65536, DtaItem{1, 1000, 100}); },
                  "Value for Item Position must be between 0 and 65535."},
        RangeCase{"PluDigits", [](DtaPoll& p) { p.items[1].pluNumber = 1000000000000000; },
                  "Value for PLU Number must be between 0 and 999999999999999."},
        RangeCase{"NegativePlu", [](DtaPoll& p) { p.items[0].pluNumber = -5; },
                  "Value for PLU Number must be between 0 and 999999999999999."}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Fails the write of one record, found by its step code.
class FailingDtaFile final : public DtaFile
{
public:
    FailingDtaFile(const QString& name, int failStep, int failAt = 1)
        : DtaFile(name), m_failStep(failStep), m_failAt(failAt)
    {
    }

protected:
    // Stands between AppendPoll and the disk. Writes with other step codes go through unchanged
    // and do not count. With step 2005 and failAt 2, the first item is written normally and the
    // second one fails.
    bool PutRecord(QFile& file, qint64 number, const QByteArray& record, int step) override
    {
        if (step == m_failStep && ++m_seen == m_failAt) {
            // Half a record reaches the disk, as a full disk would leave it.
            file.seek(number * kDtaRecordSize);
            file.write(record.left(kDtaRecordSize / 2));
            // False is how a failed write is reported; AppendPoll turns it into a DtaFileError
            // carrying the step code.
            return false;
        }
        return DtaFile::PutRecord(file, number, record, step);
    }

private:
    int m_failStep;
    int m_failAt;
    // Is not reset between polls, so one object produces its failure once.
    int m_seen = 0;
};

struct FailureCase
{
    const char* name;
    int step;
    // Which write with this step code fails, counted from 1.
    int at;
};

class DtaFailureTest : public DtaFileTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DtaFailureTest, ExistingFileIsByteIdenticalAfterAFailedPoll)
{
    DtaFile(path()).AppendPoll(firstPoll());
    // Taken after a complete first poll, so the failing one has a header and an end record to
    // damage.
    const QByteArray before = readAll(path());
    FailingDtaFile failing(path(), GetParam().step, GetParam().at);
    try {
        failing.AppendPoll(secondPoll());
        FAIL() << "the failure was not reported";
    } catch (const DtaFileError& error) {
        EXPECT_EQ(error.routine(), QStringLiteral("PutPolUpdtFl"));
        EXPECT_EQ(error.step(), GetParam().step);
    }
    EXPECT_EQ(readAll(path()), before);
    // The chain still takes the next poll.
    DtaFile(path()).AppendPoll(secondPoll());
    // The same golden file as for two polls without a failure in between, so the failed attempt
    // leaves no trace in the numbering or the links.
    EXPECT_EQ(readAll(path()), testsupport::readFixture(fixture(QStringLiteral("two_polls.dta"))));
}

TEST_P(DtaFailureTest, NewFileIsGoneAfterAFailedPoll)
{
    FailingDtaFile failing(path(), GetParam().step, GetParam().at);
    EXPECT_THROW(failing.AppendPoll(secondPoll()), DtaFileError);
    // With no file beforehand, undoing the poll means removing the file that it created.
    EXPECT_FALSE(QFile::exists(path()));
}

INSTANTIATE_TEST_SUITE_P(Steps, DtaFailureTest,
                         ::testing::Values(FailureCase{"PreviousHeader", 20002, 1}, FailureCase{"Header", 20003, 1},
                                           FailureCase{"FirstItem", 2005, 1}, FailureCase{"SecondItem", 2005, 2},
                                           FailureCase{"FinishHeader", 2006, 1}, FailureCase{"EndRecord", 2007, 1}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct DamagedCase
{
    const char* name;
    QByteArray bytes;
};

class DtaDamagedTest : public DtaFileTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DtaDamagedTest, DamagedFileIsRefusedAndLeftAlone)
{
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(GetParam().bytes);
    // Closing flushes the bytes to disk before AppendPoll opens the file by itself.
    damaged.close();
    EXPECT_THROW(DtaFile(path()).AppendPoll(firstPoll()), DtaFileError);
    EXPECT_EQ(readAll(path()), GetParam().bytes);
}

// Builds a record shaped like an end record whose link at offset 38 names the given header. Used
// alone as a file it has only record 0, so a link to 5 leads past the end.
QByteArray endRecordPointingAt(qint32 header)
{
    QByteArray rec(kDtaRecordSize, '\0');
    rec[0] = 1;
    rec[9] = 1;
    qToLittleEndian<qint32>(header, rec.data() + 38);
    return rec;
}

// The first case has the right size but starts with 0 instead of 1. The next two have 67 and 20
// bytes, neither a whole number of 60-byte records.
INSTANTIATE_TEST_SUITE_P(
    Files, DtaDamagedTest,
    ::testing::Values(DamagedCase{"WrongFirstByte", QByteArray(kDtaRecordSize, '\0')},
                      DamagedCase{"PartRecord", QByteArray(kDtaRecordSize + 7, '\x01')},
                      DamagedCase{"ShortFile", QByteArray(20, '\x01')},
                      DamagedCase{"LinkPastTheEnd", endRecordPointingAt(5)}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(DtaFileTest, UnopenableFileIsAnOpenError)
{
    // The folder does not exist, and opening a file does not create folders.
    DtaFile file(dir.filePath(QStringLiteral("missing/INVT.DTA")));
    EXPECT_THROW(file.AppendPoll(firstPoll()), DtaOpenError);
}

} // namespace
