// The 3300 key attributes: a stream of 36-character entries read into numbered rows across
// blocks, and sent back in blocks whose byte count holds them.
#include "models/sharp3300/attribute_table.h"

#include "platform/db/table.h"

#include <QFile>
#include "tests/models/sharp3300/key_tables_fixture.h"
#include "tests/sim/sharp3300_key_tables.h"

namespace {

using Register = sim::Sharp3300KeyTables;
constexpr const char* kAttributeClass = "tEcrPrgSharp3300AttributeTbl";

// Fixture for the key attribute program. m_keys plays the register's side and builds the blocks
// that are received, while the rows are read and written through the program's own table.
class Attributes3300 : public keytables::KeyTables
{
protected:
    void serveStream(const QByteArray& text)
    {
        m_keys.setStream(Register::kAttributeCode, text);
        const TransferResult result = receiveBlocks(kAttributeClass, m_keys.tableBlocks(Register::kAttributeCode));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // Deletes the rows until first() finds none and returns the table still open. It is needed
    // because a new table already holds one empty row, which would otherwise stand beside the rows
    // a test appends. The caller posts its rows and closes the table before sending.
    db::Table& emptied()
    {
        db::Table& table = program(kAttributeClass).OpenTable();
        while (table.first())
            table.deleteRecord();
        return table;
    }

    Register m_keys;
};

} // namespace

TEST_F(Attributes3300, FiftyFiveEntriesComeBackAsRowsAndGoOutInBlocksOf255Bytes)
{
    // 55 entries of 36 characters make 1980 characters, two to a byte: 990 bytes, which fill three
    // blocks of 255 bytes and leave 225.
    const QByteArray stream = Register::attributes(55);
    ASSERT_EQ(stream.size(), 1980);
    serveStream(stream);
    {
        db::Table& table = program(kAttributeClass).OpenTable();
        EXPECT_EQ(table.recordCount(), 55);
        // Numbers count from 0, so 54 is the last of the 55 rows.
        ASSERT_TRUE(table.findKey({54}));
        EXPECT_EQ(table.value(QStringLiteral("Key Attribute")).toInt(), 54 % 16);
        EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("KEY 54"));
        program(kAttributeClass).CloseTable();
    }

    const std::vector<QByteArray> sent = sentBlocks(kAttributeClass);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_TRUE(sent[0].startsWith("/HDR1/00CE0000"));
    EXPECT_EQ(sent[0].size(), 184);
    // Each head is the byte offset in four hexadecimal characters, 01, the byte count and a flag
    // that is 01 on the last block. The offsets rise by 255: 00FF, 01FE, 02FD (765). The last
    // count is E1, the 225 bytes left over.
    const char* heads[] = {"0000" "01" "FF" "00", "00FF" "01" "FF" "00", "01FE" "01" "FF" "00", "02FD" "01" "E1" "01"};
    QByteArray data;
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(sent[std::size_t(b + 1)].left(10), heads[b]) << "block " << b + 1;
        data += sent[std::size_t(b + 1)].mid(10);
    }
    EXPECT_EQ(sent[4].size(), 10 + 450);
    // A block of 510 characters holds 14 entries and 6 characters of the next, so comparing the
    // joined data shows that entries cut at a block's end lose nothing.
    EXPECT_EQ(data, stream);
}

TEST_F(Attributes3300, EntriesRunAcrossTheRegistersLargeBlocksAndAPartEntryMakesNoRow)
{
    // The register's own blocks of 990 characters: 27 1/2 entries each.
    const QByteArray stream = Register::attributes(56) + "0A";
    std::vector<QByteArray> blocks{QByteArray("/HDR1/00CE").leftJustified(184, '0')};
    for (qsizetype at = 0; at < stream.size(); at += 990) {
        const QByteArray part = stream.mid(at, 990);
        const bool last = at + 990 >= stream.size();
        // The offset counts bytes, hence half the character position, here in six hexadecimal
        // characters: the second block starts at character 990, byte 495, written 0001EF.
        blocks.push_back(QByteArray::number(at / 2, 16).toUpper().rightJustified(6, '0') + "EF" +
                         (last ? "01" : "00") + part);
    }
    const TransferResult result = receiveBlocks(kAttributeClass, blocks);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    db::Table& table = program(kAttributeClass).OpenTable();
    // The 0A left after entry 55 is 2 of the 36 characters an entry needs, so it must not become a
    // 57th row.
    EXPECT_EQ(table.recordCount(), 56);
    // Entry 27 covers characters 972 to 1007, so its first half ends one block and its second half
    // begins the next.
    ASSERT_TRUE(table.findKey({27}));
    EXPECT_EQ(table.value(QStringLiteral("Text")).toString(), QStringLiteral("KEY 27"));
    program(kAttributeClass).CloseTable();
}

TEST_F(Attributes3300, ANumberWithoutARowGoesAsAZeroEntry)
{
    db::Table& table = emptied();
    // Number 1 is left out on purpose. An entry's place in the stream is its number, so the gap
    // has to be filled for entry 2 to land at character 72.
    for (int number : {0, 2}) {
        table.append();
        table.setValue(QStringLiteral("Number"), number);
        table.setValue(QStringLiteral("Key Attribute"), 5);
        table.setValue(QStringLiteral("Text"), QStringLiteral("AB"));
        table.post();
    }
    program(kAttributeClass).CloseTable();
    const std::vector<QByteArray> sent = sentBlocks(kAttributeClass);
    ASSERT_EQ(sent.size(), 2u);
    const QByteArray entry = "05" "4142" + QByteArray(30, '0');
    // Three entries of 18 bytes are 54 bytes, 36 in hexadecimal, though the table has only two
    // rows.
    EXPECT_EQ(sent[1], "0000" "01" "36" "01" + entry + QByteArray(36, '0') + entry);
}

TEST_F(Attributes3300, OneEntryIsOneBlockOf36Characters)
{
    db::Table& table = emptied();
    table.append();
    table.setValue(QStringLiteral("Number"), 0);
    table.setValue(QStringLiteral("Key Attribute"), 255);
    table.post();
    program(kAttributeClass).CloseTable();
    const std::vector<QByteArray> sent = sentBlocks(kAttributeClass);
    ASSERT_EQ(sent.size(), 2u);
    // 12 is the 18 bytes of one entry in hexadecimal. FF is the largest attribute two characters
    // can hold, and the Text that was never set goes out as zeros.
    EXPECT_EQ(sent[1], "0000" "01" "12" "01" "FF" + QByteArray(34, '0'));
}

TEST_F(Attributes3300, ANewTableHoldsOneEmptyRow)
{
    db::Table& table = program(kAttributeClass).OpenTable();
    ASSERT_EQ(table.recordCount(), 1);
    table.first();
    EXPECT_TRUE(table.value(QStringLiteral("Number")).isNull());
    EXPECT_TRUE(table.value(QStringLiteral("Text")).toString().isEmpty());
    program(kAttributeClass).CloseTable();
}

TEST_F(Attributes3300, AnAttributeAboveAByteSendsNothing)
{
    db::Table& table = emptied();
    table.append();
    table.setValue(QStringLiteral("Number"), 0);
    // 256 would need a third hexadecimal character and shift the text behind it, so the whole send
    // is refused and no file is left.
    table.setValue(QStringLiteral("Key Attribute"), 256);
    table.post();
    program(kAttributeClass).CloseTable();
    const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
    const TransferResult result = program(kAttributeClass).FileFromTbl(path, true);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Got Exception Converting Data, Aborting")));
    EXPECT_FALSE(QFile::exists(path));
}

// The head's byte offset has four hexadecimal characters: entry 3639 ends at byte 65519, the
// last entry every byte of which it reaches. A number beyond is refused before the stream is
// sized by it (a stray "Number" of two thousand million would ask for 72 GB).
TEST_F(Attributes3300, TheLastEntryTheOffsetReachesGoesAndANumberBeyondIsRefused)
{
    struct Case
    {
        qint64 number;
        bool sent;
    };
    // Entry 3640 would start at byte 65520, still within four hexadecimal characters, but end at
    // 65537, beyond FFFF.
    for (const Case c : {Case{3639, true}, Case{3640, false}, Case{2000000000, false}}) {
        SCOPED_TRACE(c.number);
        db::Table& table = emptied();
        table.append();
        table.setValue(QStringLiteral("Number"), c.number);
        table.setValue(QStringLiteral("Key Attribute"), 7);
        table.post();
        program(kAttributeClass).CloseTable();
        // Each case writes a file of its own, so the check that a refused send leaves none cannot
        // meet the file of the case that was sent.
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND%1.ECR").arg(c.number));
        const TransferResult result = program(kAttributeClass).FileFromTbl(path, true);
        ASSERT_EQ(result.ok, c.sent) << result.error.toStdString();
        if (!c.sent) {
            EXPECT_TRUE(result.error.contains(QStringLiteral("Number"))) << result.error.toStdString();
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        const std::vector<QByteArray> sent = workfile::read(path);
        // Entries 0 to 3639 take 65520 bytes: 256 full blocks hold 65280 of them, which is the
        // offset FF00, and block 257 the other 240, F0.
        ASSERT_EQ(sent.size(), 1u + 257u);
        // 256 blocks of 255 bytes before it, then the last 240 bytes: its entry last.
        EXPECT_EQ(sent.back(), "FF00" "01" "F0" "01" + QByteArray(2 * 240 - 36, '0') + "07" + QByteArray(34, '0'));
    }
}
