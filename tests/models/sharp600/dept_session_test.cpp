// The 600's departments against the simulated register in whole sessions on "Direct to COM1":
// received with the "B0" start key and sent back byte for byte on each ROM; on a RAV3B, "Dept.
// Changes Only" after two grid edits sends just those rows from the RAV3B's own table. A 600 or
// 700 set up as a RAS1F whose register holds the RAV3B's gift types is told so at the receive,
// and its send refuses the first such department by its number and field.
#include "editing/program_form.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <utility>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

constexpr int kSessionDescriptorBytes = 10;
constexpr int kSessionDescriptorChars = 2 * kSessionDescriptorBytes;

struct DeptRom
{
    std::string name;
    const TClass& (*model)();
    const char* program;
    bool gifts; // the ROM's departments take "Gift" and "Gift Redeem"
};

void PrintTo(const DeptRom& c, std::ostream* os)
{
    *os << c.name;
}

// Records side by side, for a readable difference.
std::string joined(const std::vector<QByteArray>& records)
{
    return QByteArrayList(records.begin(), records.end()).join('|').toStdString();
}

// The bytes at 2 and 4 of department n by n % 5, and the types they hold: the RAV3B's with its
// gift types (the bit at 4 alone reads as "Gift Redeem").
const QByteArray kTypeBytes1F[] = {"9E"
                                   "25",
                                   "08"
                                   "00",
                                   "04"
                                   "00",
                                   "0C"
                                   "00",
                                   "00"
                                   "00"};
const QByteArray kTypeBytes3B[] = {"9E"
                                   "25",
                                   "40"
                                   "00",
                                   "40"
                                   "80",
                                   "04"
                                   "00",
                                   "40"
                                   "C0"};
const std::pair<int, int> kTypes1F[] = {{1, 2}, {2, 1}, {3, 3}, {4, 0}, {5, 3}};
const std::pair<int, int> kTypes3B[] = {{1, 4}, {2, 5}, {3, 1}, {4, 5}, {5, 3}};

// Twenty departments: every type, options set and clear, two blocks of records.
std::vector<QByteArray> departments(bool gifts)
{
    const QByteArray* typeBytes = gifts ? kTypeBytes3B : kTypeBytes1F;
    std::vector<QByteArray> records;
    for (int n = 1; n <= 20; ++n)
        records.push_back(Tables::dept600(n, typeBytes[n % 5] + "0000" + (n % 2 == 0 ? "95" : "00") + "12" "34" "05" "06"
                                                 "42" "33" "00" "07" + QByteArray::number(n).rightJustified(2, '0') + "09",
                                          n * 111, "DEPT " + QByteArray::number(n), kSessionDescriptorChars));
    return records;
}

class Sharp600DeptSession : public Sharp600Session, public ::testing::WithParamInterface<DeptRom>
{
protected:
    const TClass& modelClass() const override { return GetParam().model(); }

    void hold(const std::vector<QByteArray>& records)
    {
        m_tables.setDepartments600(records, kSessionDescriptorBytes);
        m_tables.installInto(m_reg);
        Tables::askDepartmentsAs600(m_reg);
        m_tables.takeSendsOf(m_reg);
    }

    // Sets the price of departments `numbers` in the program's grid, as a user would.
    void repriceInGrid(const char* className, std::initializer_list<int> numbers, double price)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetFormClass());
        ASSERT_NE(factory, nullptr) << prg->GetFormClass().toStdString();
        {
            std::unique_ptr<TFrmEcrPrgMnt> grid((*factory)(nullptr, prg, prg->OpenTable(), nullptr));
            grid->show();
            ui::TableModel* model = grid->dtsToUse();
            // The grid lists the departments by number, from 1.
            for (int number : numbers) {
                ASSERT_TRUE(model->setData(model->index(number - 1, model->column(s("Price"))), price));
                model->post();
            }
        }
        prg->CloseTable();
    }
};

const DeptRom kDeptRoms[] = {
    {"RAS1F", &tEcrSharp600_1F::StaticClass, "tEcrPrgSharp600Dept", false},
    {"RAV3B", &tEcrSharp600_3B::StaticClass, "tEcrPrgSharp600Dept3B", true},
};

} // namespace

TEST_P(Sharp600DeptSession, TheDepartmentsComeWithTheStartKeyAndGoBackByteForByte)
{
    const std::vector<QByteArray> records = departments(GetParam().gifts);
    hold(records);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive(GetParam().program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::span<const std::pair<int, int>> types =
        GetParam().gifts ? std::span(kTypes3B) : std::span(kTypes1F);
    withTable(GetParam().program, [&types](db::Table& depts) {
        EXPECT_EQ(depts.recordCount(), 20);
        for (const auto& [number, type] : types) {
            ASSERT_TRUE(depts.findKey({number}));
            EXPECT_EQ(depts.value(s("Dept Type")).toInt(), type) << number;
        }
        ASSERT_TRUE(depts.findKey({12}));
        EXPECT_EQ(depts.value(s("Descriptor")).toString(), s("DEPT 12"));
        EXPECT_EQ(depts.value(s("Age Limit")).toInt(), 12);
    });

    m_tables.setRecords(Tables::kDeptCode, {});
    ASSERT_TRUE(send(GetParam().program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(joined(m_tables.records(Tables::kDeptCode)), joined(records));
}

TEST_P(Sharp600DeptSession, ChangesOnlySendsTheTwoRowsEditedInTheGrid)
{
    std::vector<QByteArray> records = departments(GetParam().gifts);
    hold(records);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive(GetParam().program));

    time.advance(5 * 60 * 1000);
    repriceInGrid(GetParam().program, {4, 17}, 43.21);
    ASSERT_TRUE(send("tEcrPrgSharp600DeptCO"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::vector<QByteArray>& sent = m_reg.receivedTables().back();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].mid(4, 4), "0201");
    for (const int number : {4, 17})
        records[std::size_t(number - 1)].replace(32, 6, "004321");
    EXPECT_EQ(joined(m_tables.records(Tables::kDeptCode)), joined(records));

    // Nothing changed since that send.
    ASSERT_TRUE(send("tEcrPrgSharp600DeptCO"));
    EXPECT_EQ(m_reg.receivedTables().back().back().mid(4, 4), "0001");
}

INSTANTIATE_TEST_SUITE_P(Roms, Sharp600DeptSession, ::testing::ValuesIn(kDeptRoms),
                         [](const ::testing::TestParamInfo<DeptRom>& info) { return info.param.name; });

namespace {

// A machine set up as a RAS1F: a 600 or a 700.
struct Ras1fModel
{
    std::string name;
    const TClass& (*model)();
};

void PrintTo(const Ras1fModel& c, std::ostream* os)
{
    *os << c.name;
}

class DeptTypesOfTheOtherRom : public Sharp600Session, public ::testing::WithParamInterface<Ras1fModel>
{
protected:
    static void SetUpTestSuite()
    {
        Sharp600Session::SetUpTestSuite();
        registerSharp700Classes();
    }
    const TClass& modelClass() const override { return GetParam().model(); }

    // The progress text of the session that ran last.
    static QString progressText()
    {
        QFile text(base::paths().commErrorFile());
        return text.open(QIODevice::ReadOnly) ? QString::fromLatin1(text.readAll()) : QString();
    }
};

const Ras1fModel kRas1fModels[] = {
    {"Sharp600", &tEcrSharp600_1F::StaticClass},
    {"Sharp700", &tEcrSharp700_1F::StaticClass},
};

} // namespace

TEST_P(DeptTypesOfTheOtherRom, AreToldAtTheReceiveAndRefusedByDepartmentAtTheSend)
{
    // The register's departments are a RAV3B's: 1 and 6 are "Gift", 2 and 4 "Gift Redeem".
    m_tables.setDepartments600(departments(true), kSessionDescriptorBytes);
    m_tables.installInto(m_reg);
    Tables::askDepartmentsAs600(m_reg);
    m_tables.takeSendsOf(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
    ASSERT_TRUE(receive("tEcrPrgSharp600Dept"));
    const QString received = progressText();
    for (const auto& [number, type] : {std::pair{1, 4}, {2, 5}, {4, 5}})
        EXPECT_TRUE(received.contains(
            s("Department: Dept Num %1 holds Dept Type %2, which this machine's ROM setting (RAS1F) does not "
              "offer: the ROM chosen in Add Machine may be wrong")
                .arg(number)
                .arg(type)))
            << received.toStdString();
    EXPECT_FALSE(received.contains(s("Dept Num 3 holds"))) << received.toStdString();
    // Kept as the register holds them.
    withTable("tEcrPrgSharp600Dept", [](db::Table& depts) {
        ASSERT_TRUE(depts.findKey({2}));
        EXPECT_EQ(depts.value(s("Dept Type")).toInt(), 5);
    });

    EXPECT_FALSE(send("tEcrPrgSharp600Dept"));
    const QString sent = progressText();
    EXPECT_TRUE(sent.contains(s("Dept Num 1: Value for Dept Type must be between 0 and 3")))
        << sent.toStdString();
    EXPECT_TRUE(m_reg.receivedTables().empty());
}

INSTANTIATE_TEST_SUITE_P(Ras1f, DeptTypesOfTheOtherRom, ::testing::ValuesIn(kRas1fModels),
                         [](const ::testing::TestParamInfo<Ras1fModel>& info) { return info.param.name; });
