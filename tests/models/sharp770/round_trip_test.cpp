// Each 770 table of the server, staff and grand-total families: a
// register record read into a row and written back byte for byte, with the row's kept register
// record and from the fields alone.
#include "tests/models/sharp770/record_table_fixture.h"
#include "tests/sim/sharp770_staff_gt_tables.h"

using settingrecord::receive;
using settingrecord::send;
using sim::Sharp770StaffGtRecords;

namespace {

struct RoundTrip
{
    const char* name;
    const char* cls;
    QByteArray record;
    // Widths of the register's allocation (in characters) the table is sized from; empty: none.
    std::vector<int> widths = {};
    // The record sent from the fields alone, where the register keeps characters no field
    // holds; empty: the record.
    QByteArray fromFields = {};
};

void PrintTo(const RoundTrip& row, std::ostream* os)
{
    *os << row.name;
}

class Sharp770RoundTrip : public Sharp770RecordTables, public ::testing::WithParamInterface<RoundTrip>
{
};

} // namespace

TEST_P(Sharp770RoundTrip, RecordRowRecord)
{
    const RoundTrip& row = GetParam();
    tEcrPrgSharp750& prg = program(row.cls);
    for (std::size_t k = 0; k < row.widths.size(); ++k)
        prg.SetFieldLen(int(k), row.widths[k]);
    ASSERT_EQ(prg.GetPrgRecSize(), row.record.size());
    db::Table& table = receive(prg, row.record);
    EXPECT_EQ(send(prg, table), row.record) << "with the kept record";
    EXPECT_EQ(send(prg, table, true), row.fromFields.isEmpty() ? row.record : row.fromFields)
        << "from the fields alone";
    prg.CloseTable();
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp770RoundTrip,
    ::testing::Values(RoundTrip{"Server", "tEcrPrgSharp770Server", Sharp770StaffGtRecords::server(7), {}},
                      RoundTrip{"Employee", "tEcrPrgSharp770Employee", Sharp770StaffGtRecords::employee(3), {}},
                      RoundTrip{"JobLocation", "tEcrPrgSharp770JobLocTbl", Sharp770StaffGtRecords::jobLocation(4)},
                      RoundTrip{"GrandTotalsCurrent", "tEcrPrgSharp770GTCurnt",
                                Sharp770StaffGtRecords::grandTotals({123456, -7, 0, 9999999999999})},
                      RoundTrip{"GrandTotalsConsolidated", "tEcrPrgSharp770GTCnsldt",
                                Sharp770StaffGtRecords::grandTotals({-1, 2, -3, 4})}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
