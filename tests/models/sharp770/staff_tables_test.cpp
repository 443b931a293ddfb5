// The 770's server, employee and job-location tables: their constants, the fields the register
// cannot hold refused rather than cut, and their block limits.
#include "models/sharp770/server_tables.h"
#include "models/sharp770/staff_tables.h"

#include "tests/models/sharp770/record_table_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"

using settingrecord::receive;
using settingrecord::send;
using sim::Sharp770StaffGtRecords;

TEST_F(Sharp770RecordTables, StaffTablesStateTheirConstants)
{
    struct Expected
    {
        const char* cls;
        qint32 code;
        const char* name;
        // In characters, two for each byte of the register's record.
        qint32 size;
        // The most records a received block may hold; a sent block can hold fewer, as the job
        // locations show with 100 and 33.
        qint32 perBlock;
        // The capabilities as a bit set: 1 is sending alone, which is all "Server Append" can do,
        // and 15 includes being left out of the send-all.
        quint8 caps;
        const char* detail;
        const char* listing;
        const char* table;
    };
    // "Server" and "Server Append" share code, record size and table. The append therefore sends
    // the rows that were received or edited as servers.
    for (const Expected& e : {
             Expected{"tEcrPrgSharp770Server", 81, "Server", 472, 2, 15, "TFrmEcrPrgSharp770Server",
                      "TFrmEcrPrgSharp750ServerQr", "tEcrPrgSharp770Server"},
             Expected{"tEcrPrgSharp770ServerAppend", 81, "Server Append", 472, 2, 1, "TFrmEcrPrgSharp770Server",
                      "TFrmEcrPrgSharp750ServerQr", "tEcrPrgSharp770Server"},
             Expected{"tEcrPrgSharp770Employee", 91, "Employee", 68, 14, 7, "TFrmEcrPrgSharp770Employee",
                      "TfrmEcrPrgSharp750EmployeeQr", "tEcrPrgSharp770Employee"},
             Expected{"tEcrPrgSharp770JobLocTbl", 178, "Job Location Table", 30, 100, 7,
                      "TFrmEcrPrgSharp770JobLocTbl", "TfrmEcrPrgSharp750JobLocQr", "tEcrPrgSharp770JobLocTbl"},
         }) {
        tEcrPrgSharp750& prg = program(e.cls);
        // Each check prints the class name, since one loop covers all the rows.
        EXPECT_EQ(prg.GetPrgCode(), e.code) << e.cls;
        EXPECT_EQ(prg.GetPrgName(), s(e.name)) << e.cls;
        EXPECT_EQ(prg.GetPrgRecSize(), e.size) << e.cls;
        EXPECT_EQ(prg.GetMaxRecsInBlk(), e.perBlock) << e.cls;
        EXPECT_EQ(prg.GetPrgCapSet().bits(), e.caps) << e.cls;
        EXPECT_EQ(prg.GetPrgRjeCode(), QByteArray()) << e.cls;
        EXPECT_EQ(prg.GetFormClass(), s("TFrmEcrPrgMntGrd")) << e.cls;
        EXPECT_EQ(prg.GetDetailForm(), s(e.detail)) << e.cls;
        EXPECT_EQ(prg.GetGrdRptForm(), s(e.listing)) << e.cls;
        EXPECT_EQ(prg.GetTableName(), s(e.table)) << e.cls;
    }
    // The fifty GLU numbers lie between "Net Sales" and "Reg", numbered without leading zeros.
    const db::TableDef& server = program("tEcrPrgSharp770Server").RecordFields().tableDef();
    // Neighbouring indexes at both ends fix the run's position.
    EXPECT_EQ(server.fieldIndex(s("GLU1")), server.fieldIndex(s("Net Sales")) + 1);
    EXPECT_EQ(server.fieldIndex(s("Reg")), server.fieldIndex(s("GLU50")) + 1);
    EXPECT_EQ(server.fields.at(std::size_t(server.fieldIndex(s("Drawer Num")))).kind, db::FieldKind::Short);
}

TEST_F(Sharp770RecordTables, ServerFieldsAndWhatTheirBitsCannotHold)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Server");
    // The fixture derives most values from the server's number, so for 5 the secret code is 1005
    // and the GLUs run from 501 to 550. A field read from the wrong place gives a different
    // number.
    db::Table& table = receive(prg, Sharp770StaffGtRecords::server(5));
    EXPECT_EQ(table.value(s("Server Code")).toInt(), 5);
    EXPECT_EQ(table.value(s("Secret Code")).toInt(), 1005);
    EXPECT_EQ(table.value(s("Drawer Num")).toInt(), 5);
    EXPECT_EQ(table.value(s("Compulsory")).toInt(), 2);
    EXPECT_EQ(table.value(s("GLU Start")).toInt(), 5000);
    EXPECT_EQ(table.value(s("Drive Start")).toInt(), 5500);
    EXPECT_EQ(table.value(s("GLU End")).toInt(), 5499);
    EXPECT_EQ(table.value(s("Drive End")).toInt(), 5999);
    EXPECT_DOUBLE_EQ(table.value(s("Net Sales")).toDouble(), 12.5);
    EXPECT_EQ(table.value(s("GLU1")).toInt(), 501);
    EXPECT_EQ(table.value(s("GLU50")).toInt(), 550);
    EXPECT_TRUE(table.value(s("Reg")).toBool());
    EXPECT_TRUE(table.value(s("Ind Clk Z1")).toBool());
    // All five bits set, 31 in decimal.
    EXPECT_EQ(table.value(s("IRC")).toInt(), 0x1F);
    EXPECT_EQ(table.value(s("Terminal Num")).toInt(), 5);
    EXPECT_EQ(table.value(s("Server Name")).toString(), s("SERVER5"));

    table.edit();
    table.setValue(s("Compulsory"), 3);
    table.post();
    // Characters 10 and 11 are one byte, with "Compulsory" in its bits 5 and 6: 3 * 32 = 96, hex
    // 60.
    EXPECT_EQ(send(prg, table).mid(10, 2), QByteArray("60"));

    // Drawer 9 needs four bits: refused, never sent as drawer 1.
    table.edit();
    // The table itself accepts 9; the refusal comes only when the record is built. In three bits 9
    // (binary 1001) would lose its top bit and become 1.
    table.setValue(s("Drawer Num"), 9);
    table.post();
    EXPECT_THROW(send(prg, table), EValueOutOfRange);
    prg.CloseTable();
}

TEST_F(Sharp770RecordTables, OnlyServerAppendGoesWithTheSendAll)
{
    const tEcrPrgCapSet server = program("tEcrPrgSharp770Server").GetPrgCapSet();
    const tEcrPrgCapSet append = program("tEcrPrgSharp770ServerAppend").GetPrgCapSet();
    // Both classes send the same table, so only one of them may take part in a send-all. The
    // append does, and it can neither receive nor be edited.
    EXPECT_TRUE(server.contains(tEcrPrgCaps::EcrPrgNotSendAll));
    EXPECT_FALSE(append.contains(tEcrPrgCaps::EcrPrgNotSendAll));
    EXPECT_TRUE(append.contains(tEcrPrgCaps::EcrPrgSend));
    EXPECT_FALSE(append.contains(tEcrPrgCaps::EcrPrgReceive));
    EXPECT_FALSE(append.contains(tEcrPrgCaps::EcrPrgMaint));
}

TEST_F(Sharp770RecordTables, EmployeeCodeAndNameKeepTheRegistersSize)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770Employee");
    db::Table& table = receive(prg, Sharp770StaffGtRecords::employee(2));
    // Read as a double because a code may have ten digits, more than a 32-bit integer can hold.
    EXPECT_DOUBLE_EQ(table.value(s("Employee Code")).toDouble(), 1234502.0);
    EXPECT_EQ(table.value(s("Name")).toString(), s("EMPL2"));
    EXPECT_EQ(table.value(s("Daily Overtime")).toInt(), 200);
    EXPECT_EQ(table.value(s("Weekly STD Hours")).toInt(), 4000);
    EXPECT_EQ(table.value(s("Weekly Overtime")).toInt(), 1000);
    EXPECT_EQ(table.value(s("Location 7")).toInt(), 7);
    EXPECT_EQ(table.value(s("Halo")).toInt(), 9);
    // The table holds sixteen characters, the register eight: a form edits eight.
    EXPECT_EQ(prg.GetFieldEditLength(s("Name")), 8);

    table.edit();
    table.setValue(s("Name"), s("BOB"));
    table.post();
    // The name fills the end of the record: 52 + 16 = 68 characters. "BOB" is 42 4F 42, and zero
    // bytes fill the other five places, so nothing of the old "EMPL2" remains.
    EXPECT_EQ(send(prg, table).mid(52), QByteArray("424F420000000000"));

    // Eleven digits: refused, never sent as the low ten.
    table.edit();
    // A double holds this number exactly, so the table keeps all eleven digits and the send can
    // see that it is too long.
    table.setValue(s("Employee Code"), 12345678901.0);
    table.post();
    EXPECT_THROW(send(prg, table), EValueOutOfRange);
    prg.CloseTable();
}

TEST_F(Sharp770RecordTables, JobLocationAmountsAndBlockLimits)
{
    tEcrPrgSharp750& prg = program("tEcrPrgSharp770JobLocTbl");
    db::Table& table = receive(prg, Sharp770StaffGtRecords::jobLocation(4));
    EXPECT_EQ(table.value(s("Text")).toString(), s("JOB4"));
    EXPECT_DOUBLE_EQ(table.value(s("Salary Amount")).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(table.value(s("Overtime Rate 1")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(table.value(s("Overtime Rate 2")).toDouble(), 2.0);
    table.edit();
    // Amounts are sent as whole cents, rounded and not cut: 12.346 is 1234.6 cents and goes out as
    // 1235.
    table.setValue(s("Salary Amount"), 12.346);
    table.post();
    EXPECT_EQ(send(prg, table).mid(2, 4), QByteArray("1235"));
    table.edit();
    // 100.00 is 10000 cents, five digits; the largest amount the field can carry is 99.99.
    table.setValue(s("Salary Amount"), 100.0);
    table.post();
    EXPECT_THROW(send(prg, table), EValueOutOfRange) << "four digits of cents";

    // Up to 100 records a received block; a sent block holds what fits in 992 characters.
    EXPECT_EQ(prg.RecsInThisBlock(13 + 40 * 30, 30, prg.GetMaxRecsInBlk()), 40);
    // The length is a whole number of records here too; it is the count of 101, above the limit of
    // 100, that is refused.
    EXPECT_THROW((void)prg.RecsInThisBlock(13 + 101 * 30, 30, prg.GetMaxRecsInBlk()), ERecMismatch);
    // 992 / 30 rounded down is 33, so the sending side stays well below the 100 allowed when
    // receiving.
    EXPECT_EQ(prg.RecordsPerSendBlock(), 33);
    prg.CloseTable();
}
