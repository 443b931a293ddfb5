// The 750's direct keys, employees, servers, recipes and ingredients received from the simulated
// register through the real link and sent back: the register gets the records it sent, byte for
// byte, and holds them for the next receive.
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using File = sim::Sharp750Tables::File;

// One table's round trip: its class, its allocation entry, the records and the expected blocking.
// The third value of the File braces is a placeholder 0, because the test overwrites it with the
// number of records.
struct TransferCase
{
    std::string name;
    const char* className;
    File file; // the allocation entry (records counted from the records given)
    std::vector<QByteArray> records;
    // A full block holds this many; the last one may hold fewer. 30 direct keys at 12 a block
    // travel as 12, 12 and 6.
    int perBlock; // records a block, both ways
};

void PrintTo(const TransferCase& c, std::ostream* os)
{
    *os << c.name;
}

// Calls the builder with 1 to count, not from 0, so a record's code and the values derived from it
// start at 1.
std::vector<QByteArray> numbered(int count, const std::function<QByteArray(int)>& record)
{
    std::vector<QByteArray> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(record(n));
    return records;
}

// Pads with zeros on the left: digits(7, 4) gives "0007". A longer number is not cut, so a value
// with more digits than count would lengthen the record and shift the fields after it.
QByteArray digits(qint64 value, int count)
{
    return QByteArray::number(value).rightJustified(count, '0');
}

// Two upper-case hex characters for values up to 255: 30 gives "1E". The case matters because
// records are compared as text.
QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

// Eight name bytes as 16 hex characters, filled up with NULs: name(1) is "4E414D4531000000".
QByteArray name(int n)
{
    return (QByteArray("NAME") + QByteArray::number(n)).leftJustified(8, '\0').toHex().toUpper();
}

class TablesTransfer750 : public ::testing::TestWithParam<TransferCase>
{
protected:
    // Ties the simulated tables to what the register is sent. The records read from r.tables after
    // a send are then the ones that came over the line.
    TablesTransfer750() { r.tables.takeSendsOf(r.rig.reg); }

    // The data blocks of a table (the header block left out).
    static std::vector<QByteArray> dataBlocks(std::vector<QByteArray> blocks)
    {
        // Erasing the first element of an empty vector is undefined, so a table without blocks is
        // passed through as it is.
        if (!blocks.empty())
            blocks.erase(blocks.begin());
        return blocks;
    }

    testsupport::FakeClock clock;
    Link750Rig r;
};

TEST_P(TablesTransfer750, ReceivedAndSentBackByteForByte)
{
    const TransferCase& c = GetParam();
    File file = c.file;
    // The count comes from the records themselves, so the allocation entry cannot disagree with
    // the table it describes.
    file.records = int(c.records.size());
    r.tables.setFile(file);
    r.tables.setRecords(file.file, c.records);
    r.install();
    // Taken before anything is sent, because the send writes into the same simulated tables and
    // the comparison needs the blocks as they first were.
    const std::vector<QByteArray> registerBlocks = dataBlocks(r.tables.tableBlocks(file.file));
    // A single block would not exercise the split into blocks. Stopping here also keeps front()
    // below from running on an empty vector.
    ASSERT_GT(registerBlocks.size(), 1u) << "more than one block";
    // Characters 4 and 5 of a block are its record count in hex, so "0C" stands for 12.
    for (const QByteArray& block : registerBlocks)
        EXPECT_LE(block.mid(4, 2).toInt(nullptr, 16), c.perBlock);
    // The limit above would also accept blocks that are too small; the first one has to be full.
    EXPECT_EQ(registerBlocks.front().mid(4, 2).toInt(nullptr, 16), c.perBlock);

    // The allocation goes first: it carries the entry set above, with the record count and field
    // widths of the table received next.
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    tEcrPrg& prg = *r.program(c.className);
    ASSERT_TRUE(r.receive(prg)) << r.memo();
    EXPECT_EQ(prg.OpenTable().recordCount(), qint64(c.records.size()));
    // OpenTable in the check above left the table open; it is closed again before the program is
    // sent.
    prg.CloseTable();

    ASSERT_TRUE(r.send(prg)) << r.memo();
    // A whole-table send ends with command 10-01, where the append in the server test below gives
    // 10-00.
    EXPECT_EQ(r.lastCommand("10"), "10-01");
    ASSERT_EQ(r.rig.reg.receivedTables().size(), 1u);
    // The header block is dropped on both sides, so the comparison covers the record blocks and
    // how they are divided.
    EXPECT_EQ(dataBlocks(r.rig.reg.receivedTables()[0]), registerBlocks);
    EXPECT_TRUE(r.rig.reg.badBlocks().isEmpty());
    EXPECT_EQ(r.tables.records(file.file), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TablesTransfer750,
    ::testing::Values(
        TransferCase{"DirectKeys", "tEcrPrgSharp750DirectKey", {0xB3, 12, 0, {1, 3, 3, 3, 3, 3}},
                     numbered(30,
                              [](int n) {
                                  // The widths 1, 3, 3, 3, 3, 3 make 16 bytes, so the three kinds
                                  // of key each come to 32 characters. Key 3 starts "03FE0004" and
                                  // has four empty "FF0000" places after it.
                                  if (n % 3 == 0)
                                      return hex2(n) + "FE" + digits(n % 99 + 1, 4) + "FF0000FF0000FF0000FF0000";
                                  // Filled and empty places alternate here: key 1 is "01",
                                  // "001007", "FF0000", "000001" and two more empty places.
                                  if (n % 3 == 1)
                                      return hex2(n) + digits(n * 1000 + 7, 6) + "FF0000" + digits(n, 6) +
                                             "FF0000FF0000";
                                  return hex2(n) + QByteArray("FF0000FF0000FF0000FF0000FF0000");
                              }),
                     12},
        TransferCase{"Employees", "tEcrPrgSharp750Employee", {0x5B, 13, 0, {5, 2, 2, 1, 2, 1, 1, 1, 1, 8}},
                     numbered(20,
                              [](int n) {
                                  // 24 bytes by the widths, 48 characters here: 10 + 4 + 4 + 2 + 4
                                  // + 8 + 16.
                                  return digits(n * 1001, 10) + digits(9000 + n, 4) + digits(n, 4) + "01" +
                                         digits(40, 4) + "01020304" + name(n);
                              }),
                     8},
        TransferCase{"Servers", "tEcrPrgSharp750Server", {0x51, 11, 0, {2, 2, 1, 1, 16, 3, 1, 1, 1, 8}},
                     numbered(12,
                              [](int n) {
                                  // 36 bytes, 72 characters. The remainder by 8 keeps its digit
                                  // within 0 to 7, and the four amounts rise within a record:
                                  // server 12 has 1200, 1250, 1299 and 1349.
                                  return digits(n, 4) + digits(1000 + n, 4) + "0" + QByteArray::number(n % 8) +
                                         (n % 3 == 0 ? "40" : "20") + digits(n * 100, 8) + digits(n * 100 + 50, 8) +
                                         digits(n * 100 + 99, 8) + digits(n * 100 + 149, 8) + digits(n * 25, 6) +
                                         "06" + hex2(n) + "01" + name(n);
                              }),
                     5},
        TransferCase{"Recipes", "tEcrPrgSharp750RecipeTbl", {0x16, 14, 0, {2, 40, 80}},
                     numbered(3,
                              [](int n) {
                                  // Twenty codes of 4 characters, then twenty amounts of 8, after
                                  // the recipe's number: 244 characters for 122 bytes. Recipe n
                                  // fills its first n + 2 places and leaves the rest zero, so
                                  // recipe 1 has codes 1 to 3 with 1250, 2500 and 3750.
                                  QByteArray record = digits(n, 4);
                                  for (int i = 1; i <= 20; ++i)
                                      record += digits(i <= n + 2 ? i : 0, 4);
                                  for (int i = 1; i <= 20; ++i)
                                      record += digits(i <= n + 2 ? i * 1250 : 0, 8);
                                  return record;
                              }),
                     1},
        TransferCase{"Ingredients", "tEcrPrgSharp750Ingrdnt", {0x17, 15, 0, {2, 3, 8, 0, 0, 0, 4}},
                     numbered(25,
                              [](int n) {
                                  // The last 4 bytes hold seven digits and one more character, "D"
                                  // for even n: record 2 ends in "0001000D". Both endings must
                                  // survive the trip.
                                  return digits(n, 4) + digits(n * 37, 6) + name(n) + digits(n * 500, 7) +
                                         (n % 2 == 0 ? "D" : "0");
                              }),
                     11},
        // Widths adding up to 50: the register's 16 characters past the stock come back as they went.
        TransferCase{"IngredientsOf50", "tEcrPrgSharp750Ingrdnt", {0x17, 15, 0, {2, 3, 8, 0, 0, 0, 4, 8}},
                     numbered(10,
                              [](int n) {
                                  // The extra width of 8 bytes takes the record from 34 to 50
                                  // characters.
                                  return digits(n, 4) + digits(n * 37, 6) + name(n) + digits(n * 500, 7) + "0" +
                                         "ABCDEF0123456789";
                              }),
                     7}),
    [](const ::testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

class ServerTransfer750 : public ::testing::Test
{
protected:
    ServerTransfer750()
    {
        r.tables.takeSendsOf(r.rig.reg);
        r.tables.setFile({0x51, 11, 2, {2, 2, 1, 1, 16, 3, 1, 1, 1, 8}});
        r.tables.setRecords(0x51, {server(1, "0001"), server(2, "0002")});
        r.install();
    }

    // A 72-character record matching the widths above. The secret must be given as exactly 4
    // characters, since it is inserted without padding.
    static QByteArray server(int code, const QByteArray& secret)
    {
        return digits(code, 4) + secret + "0100" + QByteArray(32, '0') + "000000" + "000000" + name(code);
    }

    testsupport::FakeClock clock;
    Link750Rig r;
};

// Edits one server and adds another in the received table, then sends through the append program,
// which takes its rows from that same table.
TEST_F(ServerTransfer750, AppendReachesTheRegisterWhichAddsAndChangesByServerCode)
{
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750Server"))) << r.memo();
    tEcrPrg& servers = *r.program("tEcrPrgSharp750Server");
    db::Table& table = servers.OpenTable();
    ASSERT_TRUE(table.findKey({2}));
    table.edit();
    table.setValue(QStringLiteral("Secret Code"), 4321);
    table.post();
    table.append();
    table.setValue(QStringLiteral("Server Code"), 3);
    table.setValue(QStringLiteral("Secret Code"), 3);
    table.setValue(QStringLiteral("Server Name"), QStringLiteral("NAME3"));
    table.setValue(QStringLiteral("Drawer Num"), 1);
    table.setValue(QStringLiteral("Compulsory"), 0);
    table.post();
    // The edits are posted and the table closed before the other program class sends them.
    servers.CloseTable();

    tEcrPrg* append = r.program("tEcrPrgSharp750ServerAppend");
    ASSERT_NE(append, nullptr) << "a RAC1A lists Server Append";
    ASSERT_TRUE(r.send(*append)) << r.memo();
    EXPECT_EQ(r.lastCommand("10"), "10-00");
    const std::vector<QByteArray> held = r.tables.records(0x51);
    ASSERT_EQ(held.size(), 3u);
    // Server 1 was not edited and must come through the append unchanged.
    EXPECT_EQ(held[0], server(1, "0001"));
    // Matched by its code 2, so the record is changed in place and not added a second time.
    EXPECT_EQ(held[1], server(2, "4321"));
    // The first 8 characters are the server code and the secret code, both 3 and both padded to
    // four digits.
    EXPECT_EQ(held[2].left(8), "00030003");

    // The register gives back what it now holds.
    ASSERT_TRUE(r.receive(servers)) << r.memo();
    EXPECT_EQ(servers.OpenTable().recordCount(), 3);
    servers.CloseTable();
}

// A drawer the register would wrap is refused before the send: nothing goes on the line and the
// send ends failed.
TEST_F(ServerTransfer750, ADrawerOf9SendsNothingAndFails)
{
    tEcrPrg& servers = *r.program("tEcrPrgSharp750Server");
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    ASSERT_TRUE(r.receive(servers)) << r.memo();
    db::Table& table = servers.OpenTable();
    ASSERT_TRUE(table.findKey({1}));
    table.edit();
    table.setValue(QStringLiteral("Drawer Num"), 9);
    table.post();
    servers.CloseTable();

    EXPECT_FALSE(r.send(servers));
    EXPECT_NE(r.memo().find("Value for Drawer Num must be between 0 and 7."), std::string::npos) << r.memo();
    EXPECT_TRUE(r.rig.reg.receivedTables().empty());
    EXPECT_TRUE(r.lastCommand("10").isEmpty());
    // A refused send must not leave a time of last sending behind.
    EXPECT_FALSE(servers.LastSnt().isValid());
}

} // namespace
