/*
 * Drives TYsflCompress against real files in a temporary folder and checks both the bytes of the
 * container it writes and the files it gives back. Most tests build out/set.arc from two generated
 * sources, extract into target, and compare the result with the source byte for byte. The names to
 * process have to be set before each build or extraction, which the fixture's helpers do. Two
 * parameterised suites add a table of overwrite rules and a table of damaged containers, where one
 * header field is altered or the end is cut off.
 */
#include "installer/ysfl_compress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using installer::EYsflCompress;
using installer::TCompressionLevel;
using installer::TFileHeader;
using installer::TlzhCommand;
using installer::TOverwriteType;
using installer::TYsflCompress;

namespace {

// The generator is seeded, so the same size and seed give the same bytes on each run. Noise hardly
// compresses, so a packed member made from it stays about as long as its source; the disk set
// tests rely on that.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// A file that cannot be opened reads as empty. The sources are not empty, so comparing a missing
// target with its source still fails.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile does not create folders, so the parent must exist. The assertion leaves only this helper,
// not the calling test, and the bytes reach the disk when the QFile closes at the end of the
// scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Opened for reading and writing because setFileTime needs an open file, and this mode does not
// truncate the content. Any later write would move the date again, so call it after writeBytes.
void setDate(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Two source files and a container folder in a temporary folder.
class ArchiveFixture : public ::testing::Test
{
protected:
    // Leaves 3000 bytes that barely compress, and 20003 bytes (20000 of one letter plus "end")
    // that compress very well. The folders out and target are named but not made here. A fixed
    // date on first.bin gives the date checks a known value instead of the time of the run.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("src"));
        writeBytes(source(QStringLiteral("first.bin")), noise(3000, 1));
        writeBytes(source(QStringLiteral("second.txt")), QByteArray(20000, 'k') + "end");
        setDate(source(QStringLiteral("first.bin")), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 12)));
        m_archive.setCompressedFile(path(QStringLiteral("out/set.arc")));
        m_archive.ExtractDirectory = path(QStringLiteral("target"));
    }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QString source(const QString& name) const { return path(QStringLiteral("src/") + name); }
    QString target(const QString& name) const { return path(QStringLiteral("target/") + name); }

    // Each entry of names is "source path;name in the container". The default command replaces the
    // container, so a test that wants to append has to pass lzcOnlyAdd. The uniqueId is given to
    // the members of this one call.
    void build(const QStringList& names, int uniqueId, TlzhCommand command = TlzhCommand::lzcOverwrite)
    {
        m_archive.setFilesToProcess(names);
        m_archive.CompressFiles(command, uniqueId);
    }
    void buildBoth()
    {
        build({source(QStringLiteral("first.bin")) + QStringLiteral(";first.bin"),
               source(QStringLiteral("second.txt")) + QStringLiteral(";second.txt")},
              7);
    }
    void extract(const QStringList& names)
    {
        m_archive.setFilesToProcess(names);
        m_archive.ExtractFiles();
    }

    QTemporaryDir m_dir;
    TYsflCompress m_archive;
};

// Checks the layout as raw bytes and then through a second TYsflCompress, so that nothing
// remembered from the build can hide a wrong header on disk.
TEST_F(ArchiveFixture, BuildsTheLayoutAndExtractsByteForByte)
{
    buildBoth();
    const QByteArray raw = fileBytes(path(QStringLiteral("out/set.arc")));
    ASSERT_GT(raw.size(), 5 + 2 * TFileHeader::kSize);
    // The container opens with five bytes: a little-endian 32-bit member count and one byte that
    // is 0 here. The first header follows at position 5.
    EXPECT_EQ(qFromLittleEndian<qint32>(raw.constData()), 2);
    EXPECT_EQ(raw[4], 0);

    TYsflCompress reader;
    reader.setCompressedFile(path(QStringLiteral("out/set.arc")));
    ASSERT_EQ(reader.GetFileCount(), 2);
    const TFileHeader first = reader.headers()[0];
    const TFileHeader second = reader.headers()[1];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.number, 2);
    // A header is directly followed by its data, and lastDataByte is inclusive. Packed data of 10
    // bytes starting at 200 ends at 209, and the next header starts at 210.
    EXPECT_EQ(first.dataStart, 5 + TFileHeader::kSize);
    EXPECT_EQ(first.lastDataByte, first.dataStart + first.compressedSize - 1);
    EXPECT_EQ(first.nextHeader, first.lastDataByte + 1);
    EXPECT_EQ(second.dataStart, first.nextHeader + TFileHeader::kSize);
    EXPECT_EQ(first.uncompressedSize, 3000);
    EXPECT_EQ(first.uniqueId, 7);
    EXPECT_EQ(first.fileName, QStringLiteral("first.bin"));

    // Asked for in capitals but expected on disk as first.bin: names match without regard to case,
    // and the stored spelling names the extracted file.
    extract({QStringLiteral("FIRST.BIN"), QStringLiteral("second.txt")});
    EXPECT_EQ(fileBytes(target(QStringLiteral("first.bin"))), fileBytes(source(QStringLiteral("first.bin"))));
    EXPECT_EQ(fileBytes(target(QStringLiteral("second.txt"))), fileBytes(source(QStringLiteral("second.txt"))));
    // The member keeps its file's date, to the millisecond.
    EXPECT_EQ(QFileInfo(target(QStringLiteral("first.bin"))).lastModified(),
              QFileInfo(source(QStringLiteral("first.bin"))).lastModified());
    // An extraction uses up the list of names, so the next one has to set it again.
    EXPECT_TRUE(m_archive.filesToProcess().isEmpty());
}

TEST_F(ArchiveFixture, AppendsMembersWithTheirOwnIdAndFindsThemById)
{
    // Two separate calls, so each member gets an id of its own. The second only adds, and the
    // first member must keep index 0 and id 62.
    build({source(QStringLiteral("first.bin")) + QStringLiteral(";first.bin")}, 62);
    build({source(QStringLiteral("second.txt")) + QStringLiteral(";second.txt")}, 3, TlzhCommand::lzcOnlyAdd);
    ASSERT_EQ(m_archive.GetFileCount(), 2);
    EXPECT_EQ(m_archive.IndexOfUniqueID(62), 0);
    EXPECT_EQ(m_archive.IndexOfUniqueID(3), 1);
    // An id no member carries is no member at all, never the first one.
    EXPECT_EQ(m_archive.IndexOfUniqueID(4), -1);
    EXPECT_EQ(m_archive.IndexOfUniqueID(2500), -1);
    m_archive.ExtractUniqueID(3);
    EXPECT_EQ(fileBytes(target(QStringLiteral("second.txt"))), fileBytes(source(QStringLiteral("second.txt"))));
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("first.bin"))));
    try {
        m_archive.ExtractUniqueID(4);
        FAIL() << "an unknown id was extracted";
    } catch (const EYsflCompress& e) {
        EXPECT_EQ(e.text(), QStringLiteral("The file <#4> was not found in the archive <%1>")
                                .arg(path(QStringLiteral("out/set.arc"))));
    }
    // Indexes count from 0, so with two members 2 is the first one past the end and has to throw.
    EXPECT_THROW(m_archive.GetFileStats(2), EYsflCompress);
    EXPECT_EQ(m_archive.GetFileStats(1).uncompressedSize, 20003);
}

TEST_F(ArchiveFixture, SplitsIntoADiskSetThatExtractsByteForByte)
{
    // Compressed, the 20000 equal letters would shrink to almost nothing and the set would need
    // too few disks. More than two requests for a new disk means at least four disks.
    m_archive.CompressionLevel = TCompressionLevel::colNone;
    buildBoth();
    m_archive.DiskSize = 1500;
    QStringList asked;
    // The handler is told the number of the disk wanted, fills in its folder and returns true to
    // go on. It is called from disk 2 on; disk 1 is the folder passed to CopyToDiskSet, which is
    // why asked.size() + 1 is the last disk's number.
    m_archive.OnNewDisk = [&](int disk, QString& folder) {
        asked << QString::number(disk);
        folder = path(QStringLiteral("disks/%1").arg(disk));
        QDir().mkpath(folder);
        return true;
    };
    QDir().mkpath(path(QStringLiteral("disks/1")));
    m_archive.CopyToDiskSet(path(QStringLiteral("disks/1")), QStringLiteral("set.arc"));
    EXPECT_GT(asked.size(), 2);

    TYsflCompress reader;
    // The disk number takes the place of the extension, so set.arc becomes set.1 on the first
    // disk.
    reader.setCompressedFile(path(QStringLiteral("disks/1/set.1")));
    ASSERT_EQ(reader.GetFileCount(), 2);
    const TFileHeader first = reader.headers()[0];
    EXPECT_EQ(first.firstDisk, 1);
    // 3000 bytes of noise cannot fit on a disk of 1500, so the first member has to run over to
    // another disk.
    EXPECT_GT(first.lastDisk, 1);
    EXPECT_EQ(reader.headers()[1].lastDisk, asked.size() + 1);
    // Every later disk is found where the user says it is.
    reader.OnNewDisk = [&](int disk, QString& folder) {
        folder = path(QStringLiteral("disks/%1").arg(disk));
        return true;
    };
    reader.ExtractDirectory = path(QStringLiteral("target"));
    reader.setFilesToProcess({QStringLiteral("first.bin"), QStringLiteral("second.txt")});
    reader.ExtractFiles();
    EXPECT_EQ(fileBytes(target(QStringLiteral("first.bin"))), fileBytes(source(QStringLiteral("first.bin"))));
    EXPECT_EQ(fileBytes(target(QStringLiteral("second.txt"))), fileBytes(source(QStringLiteral("second.txt"))));
}

// The noise member alone needs more than the 1000 bytes of one disk, so a second disk must be
// asked for, and with no handler set the copy has to stop with this message.
TEST_F(ArchiveFixture, ADiskSetWithoutANewDiskHandlerStops)
{
    buildBoth();
    m_archive.DiskSize = 1000;
    try {
        m_archive.CopyToDiskSet(path(QStringLiteral("out")), QStringLiteral("set.arc"));
        FAIL();
    } catch (const EYsflCompress& e) {
        EXPECT_EQ(e.text(), QStringLiteral("There was no event handler for the OnNewDisk event, therefore no new disk "
                                           "could be inserted"));
    }
}

// The container is copied unchanged behind 4096 other bytes, so its headers still hold positions
// counted from its own start. The reader has to add Offset to each of them; asking for the second
// member proves this beyond the first header.
TEST_F(ArchiveFixture, ReadsAContainerAtAnOffset)
{
    buildBoth();
    const QByteArray container = fileBytes(path(QStringLiteral("out/set.arc")));
    writeBytes(path(QStringLiteral("setup.bin")), QByteArray(4096, 'P') + container);
    TYsflCompress reader;
    reader.setCompressedFile(path(QStringLiteral("setup.bin")));
    reader.Offset = 4096;
    reader.ExtractDirectory = path(QStringLiteral("target"));
    reader.setFilesToProcess({QStringLiteral("second.txt")});
    reader.ExtractFiles();
    EXPECT_EQ(fileBytes(target(QStringLiteral("second.txt"))), fileBytes(source(QStringLiteral("second.txt"))));
}

TEST_F(ArchiveFixture, AbortStopsAndLeavesNoPartFile)
{
    buildBoth();
    bool abortedCalled = false;
    m_archive.OnAborted = [&] { abortedCalled = true; };
    // Abort is raised from the status callback, in the middle of the extraction rather than before
    // it.
    m_archive.OnStatus = [&](const installer::TlzhFileStats&) { m_archive.Abort = true; };
    EXPECT_THROW(extract({QStringLiteral("second.txt")}), installer::EycAborted);
    EXPECT_TRUE(abortedCalled);
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("second.txt"))));
    // Hidden files are listed too, so a partly written file under a dotted temporary name would
    // also be noticed.
    EXPECT_TRUE(QDir(path(QStringLiteral("target"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The stored name has 101 characters, one over the limit. The refusal has to come before the
// container is created, as the last check shows.
TEST_F(ArchiveFixture, RefusesNamesOverAHundredCharacters)
{
    try {
        build({source(QStringLiteral("first.bin")) + QLatin1Char(';') + QString(101, QLatin1Char('n'))}, 1);
        FAIL();
    } catch (const EYsflCompress& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("longer than 100 characters"))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/set.arc"))));
}

// One row of the overwrite table: the rule, how the existing file compares with the member in date
// and version, and whether the existing file should be replaced.
struct OverwriteCase
{
    const char* name;
    TOverwriteType rule;
    int existingAgeDays; // the existing file is this many days older than the member (negative: newer)
    const char* memberVersion;
    const char* existingVersion;
    bool replaced;
};

class ArchiveOverwrite : public ArchiveFixture, public ::testing::WithParamInterface<OverwriteCase>
{
};

TEST_P(ArchiveOverwrite, FollowsTheRule)
{
    const OverwriteCase& row = GetParam();
    const QString member = source(QStringLiteral("first.bin"));
    // Versions come from this callback instead of real version resources. It is set before the
    // build because the source path, which selects memberVersion, is handed to the archive only
    // there; any other path gets existingVersion.
    m_archive.FileVersion = [&](const QString& file) {
        return QString::fromLatin1(file == member ? row.memberVersion : row.existingVersion);
    };
    build({member + QStringLiteral(";first.bin")}, 1);
    QDir().mkpath(path(QStringLiteral("target")));
    writeBytes(target(QStringLiteral("first.bin")), "old");
    // Dated after the write, which would otherwise leave the current time. The member is from 5
    // March 2024, so 3 dates the existing file 2 March and -3 dates it 8 March.
    setDate(target(QStringLiteral("first.bin")), QFileInfo(member).lastModified().addDays(-row.existingAgeDays));
    m_archive.Overwrite = row.rule;
    extract({QStringLiteral("first.bin")});
    EXPECT_EQ(fileBytes(target(QStringLiteral("first.bin"))) != "old", row.replaced);
}

// Versions compare number by number: 1.10 beats 1.9, and 1.2 equals 1.2.0. Where a rule should
// ignore the date, the row's date points the other way, so a wrong use of it shows. Under
// owVersionDate the version decides first and the date only breaks a tie.
INSTANTIATE_TEST_SUITE_P(
    Rules, ArchiveOverwrite,
    ::testing::Values(OverwriteCase{"Always", TOverwriteType::owAlways, -3, "", "", true},
                      OverwriteCase{"Never", TOverwriteType::owNever, 3, "2.0", "1.0", false},
                      OverwriteCase{"VersionNewer", TOverwriteType::owVersion, -3, "1.10", "1.9", true},
                      OverwriteCase{"VersionSame", TOverwriteType::owVersion, 3, "1.2", "1.2.0", false},
                      OverwriteCase{"DateLater", TOverwriteType::owDate, 3, "", "", true},
                      OverwriteCase{"DateEarlier", TOverwriteType::owDate, -3, "", "", false},
                      OverwriteCase{"VersionDateNewerVersion", TOverwriteType::owVersionDate, -3, "2", "1", true},
                      OverwriteCase{"VersionDateSameVersionLater", TOverwriteType::owVersionDate, 3, "1", "1", true},
                      OverwriteCase{"VersionDateOlderVersion", TOverwriteType::owVersionDate, 3, "1", "2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the last part of a stored name is used, so both members land directly in target. In "a/.."
// that last part is "..", which names no file, so extraction has to throw.
TEST_F(ArchiveFixture, NeverWritesOutsideTheExtractionFolder)
{
    build({source(QStringLiteral("first.bin")) + QStringLiteral(";../../escape.bin"),
           source(QStringLiteral("second.txt")) + QStringLiteral(";/tmp/absolute.txt")},
          1);
    extract({QStringLiteral("../../escape.bin"), QStringLiteral("/tmp/absolute.txt")});
    EXPECT_TRUE(QFileInfo::exists(target(QStringLiteral("escape.bin"))));
    EXPECT_TRUE(QFileInfo::exists(target(QStringLiteral("absolute.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escape.bin"))));

    build({source(QStringLiteral("first.bin")) + QStringLiteral(";a/..")}, 1);
    EXPECT_THROW(extract({QStringLiteral("a/..")}), EYsflCompress);
}

// A container damaged on purpose: the header field at `offset` of the first header set to
// `value`, or the file cut to `cut` bytes.
struct CraftedCase
{
    const char* name;
    int headerOffset; // from the first header; -1: none, -5: the member count
    qint32 value;
    int cutBytes;     // bytes taken off the end
    // The start of the expected message; the rest of the text is not compared.
    const char* message;
};

class ArchiveCrafted : public ArchiveFixture, public ::testing::WithParamInterface<CraftedCase>
{
};

TEST_P(ArchiveCrafted, FailsCleanly)
{
    const CraftedCase& row = GetParam();
    build({source(QStringLiteral("second.txt")) + QStringLiteral(";second.txt")}, 1);
    QByteArray raw = fileBytes(path(QStringLiteral("out/set.arc")));
    // Offsets count from the first header at position 5, so 128 overwrites bytes 133 to 136, and
    // -5 reaches position 0, the member count. The value is written as four little-endian bytes.
    if (row.headerOffset != -1)
        qToLittleEndian(row.value, raw.data() + 5 + row.headerOffset);
    raw.chop(row.cutBytes);
    writeBytes(path(QStringLiteral("out/set.arc")), raw);

    TYsflCompress reader;
    reader.setCompressedFile(path(QStringLiteral("out/set.arc")));
    reader.ExtractDirectory = path(QStringLiteral("target"));
    reader.setFilesToProcess({QStringLiteral("second.txt")});
    try {
        reader.ExtractFiles();
        FAIL() << "a damaged container was extracted";
    } catch (const EYsflCompress& e) {
        EXPECT_TRUE(e.text().startsWith(QString::fromLatin1(row.message))) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("second.txt"))));
}

// The true size is 20003, so 20004 is wrong by a single byte. Values that cannot be right in
// themselves fail while the headers are read; sizes that merely disagree with the data fail after
// unpacking.
INSTANTIATE_TEST_SUITE_P(
    Damage, ArchiveCrafted,
    ::testing::Values(
        CraftedCase{"SizeLiesLarger", 128, 20004, 0, "The decompressed file's size does not match"},
        CraftedCase{"SizeLiesSmaller", 128, 100, 0, "The decompressed file's size does not match"},
        CraftedCase{"TruncatedMember", -1, 0, 10, "The decompressed file's size does not match"},
        CraftedCase{"CompressedSizeBeyondTheFile", 136, 0x7fffff00, 0, "The decompressed file's size does not match"},
        CraftedCase{"NegativeSize", 128, -5, 0, "Could not read the file headers"},
        CraftedCase{"CountLie", -5, 1000000, 0, "Could not read the file headers"},
        // The high half of the date: some 10^308 days, which no calendar reaches.
        CraftedCase{"DateBeyondAnyCalendar", 8, 0x7FEFFFFF, 0, "Could not read the file headers"}),
    [](const auto& info) { return std::string(info.param.name); });

// Noon on 31 December 1899 is 1.5, so day 0 is midnight on 30 December and the fraction is the
// time of day. The second date is about day 46371 with a fraction a double cannot hold exactly, so
// converting back must round to the millisecond to compare equal.
TEST(ArchiveDate, CountsDaysSinceTheEndOf1899)
{
    EXPECT_DOUBLE_EQ(installer::toArchiveDate(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 41, 7, 250));
    EXPECT_EQ(installer::fromArchiveDate(installer::toArchiveDate(when)), when);
}

} // namespace
