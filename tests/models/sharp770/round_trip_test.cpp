// Each 770 table of the server, staff, grand-total, ingredient and combo-meal families: a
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

// The ingredient file's widths: number, cost, descriptor, the stock when `stockChars` is 8, and
// `ownChars` of the register's own after it.
std::vector<int> ingredientWidths(int stockChars, int ownChars = 0)
{
    std::vector<int> widths(48, 0);
    widths[0] = 4;
    widths[1] = 6;
    widths[2] = 16;
    widths[6] = stockChars;
    widths[7] = ownChars;
    return widths;
}

const QByteArray kOwnChars = "0123456789ABCDEF";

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
                                Sharp770StaffGtRecords::grandTotals({-1, 2, -3, 4})},
                      RoundTrip{"ComboMeal", "tEcrPrgSharp770ComboMealTbl", Sharp770StaffGtRecords::comboMeal(3)},
                      RoundTrip{"IngredientWithoutStock", "tEcrPrgSharp770Ingrdnt",
                                Sharp770StaffGtRecords::ingredient(12, false), ingredientWidths(0)},
                      RoundTrip{"IngredientWithStock", "tEcrPrgSharp770Ingrdnt",
                                Sharp770StaffGtRecords::ingredient(12, true), ingredientWidths(8)},
                      RoundTrip{"IngredientOfFiftyCharacters", "tEcrPrgSharp770Ingrdnt",
                                Sharp770StaffGtRecords::ingredient(12, true) + kOwnChars, ingredientWidths(8, 16),
                                Sharp770StaffGtRecords::ingredient(12, true) + QByteArray(16, '0')}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
