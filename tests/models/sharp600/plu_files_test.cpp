#include "models/common/plu_files.h"

#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_root.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fields the hand-off file reads, as every PLU and dynamic UPC table has them.
class BarcodeHandOff : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using db::FieldKind;
        m_database = std::make_unique<db::Database>(m_folder.path());
        m_database->createTable(db::TableDef{s("Items"),
                                             {{s("PLU Num"), FieldKind::Number, 0, false, {}},
                                              {s("Type"), FieldKind::Alpha, 6, false, {}},
                                              {s("Price Name 1"), FieldKind::Alpha, 32, false, {}},
                                              {s("Price 1"), FieldKind::Money, 0, false, {}},
                                              {s("Sign"), FieldKind::Logical, 0, false, {}}},
                                             {db::IndexDef{{}, {s("PLU Num"), s("Type")}, true, true, false, false}}});
        m_table = std::make_unique<db::Table>(*m_database, s("Items"));
        m_table->open();
    }

    void add(qint64 number, const char* type, const char* name, double price, bool minus = false)
    {
        m_table->append();
        m_table->setValue(s("PLU Num"), number);
        m_table->setValue(s("Type"), s(type));
        m_table->setValue(s("Price Name 1"), s(name));
        m_table->setValue(s("Price 1"), price);
        m_table->setValue(s("Sign"), minus);
        m_table->post();
    }

    QByteArray handOff()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        sharp::WriteBarcodeHandOff(*m_table, out);
        return out.data();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Table> m_table;
};

TEST_F(BarcodeHandOff, ALineAnItemWithItsSymbologyDigit)
{
    // In the table's order (number, then type). UPC-E 123 is checked as 000123, whose UPC-A form
    // 00000000012 has the check digit 3; an EAN-13 of leading zeros is written without them; a
    // minus PLU keeps its price unsigned; a comma in a name would make a fifth value.
    add(7, "PLU", "Soda, large", 2.5, true);
    add(123, "UPC_E", "Gum", 0.99);
    add(4006381, "EAN_8", "Pen", 1.25);
    add(12345678905, "EAN_13", "Tea", 10);
    add(36000291452, "UPC_A", "Tissue", 3.1);
    add(36000291453, "upc_a", "Other case", 1);
    EXPECT_EQ(handOff(), QByteArray("7,Soda  large,2.5,0\r\n"
                                    "1233,Gum,0.99,4\r\n"
                                    "4006381,Pen,1.25,2\r\n"
                                    "12345678905,Tea,10,1\r\n"
                                    "36000291452,Tissue,3.1,3\r\n"
                                    "36000291453,Other case,1,0\r\n"));
}

TEST_F(BarcodeHandOff, AnEmptyTableGivesAnEmptyFile)
{
    EXPECT_TRUE(handOff().isEmpty());
}

TEST(BarcodeHandOffPath, BesideTheProgramUnderItsNameOrInTheExportsFolder)
{
    testsupport::TempDataRoot root;
    EXPECT_EQ(sharp::BarcodeHandOffPath(s("/opt/labels/Tindrel.exe")), s("/opt/labels/Tindrel.txt"));
    EXPECT_EQ(sharp::BarcodeHandOffPath(s("/opt/labels/tindrel")), s("/opt/labels/tindrel.txt"));
    EXPECT_EQ(sharp::BarcodeHandOffPath(s("tindrel")), QDir(base::paths().programExports()).filePath(s("tindrel.txt")));
}

TEST(BarcodeHandOffPath, AProgramThatIsNotThereIsNotStarted)
{
    QTemporaryDir folder;
    EXPECT_FALSE(sharp::StartBarcodeProgram(folder.filePath(s("tindrel")), folder.filePath(s("tindrel.txt"))));
}

} // namespace
