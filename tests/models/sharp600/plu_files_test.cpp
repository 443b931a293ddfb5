#include "models/common/plu_files.h"

#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "tests/support/names.h"
#include "tests/support/qt_printers.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/support/temp_data_root.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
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

// --- The 600's PLU table in every listing layout and the hand-off file -----------------------------

namespace {

// The files written from a 600 PLU table equal the golden files under tests/fixtures/sharp600.
// KERVALE_WRITE_GOLDEN names a folder to write the files to instead, to review a change by eye.
class Sharp600PluFiles : public Sharp600Machine
{
protected:
    void SetUp() override
    {
        Sharp600Machine::SetUp();
        m_plu = m_ecr->FindPrgByClass("tEcrPrgSharp600PLU");
        ASSERT_NE(m_plu, nullptr);
        db::Table& table = m_plu->OpenTable();
        while (table.first())
            table.deleteRecord();
        struct Item
        {
            qint64 number;
            const char* type;
            const char* name;
            double price;
            bool minus;
            int department;
            double stock;
        };
        // A minus PLU whose name holds a comma and a quote; a UPC-E checked as 000123; an EAN-13
        // whose leading zeros are not written.
        const Item items[] = {{7, "PLU", "Soda, \"large\"", 2.5, true, 3, 12.5},
                              {123, "UPC_E", "Gum", 0.99, false, 1, 0},
                              {12345678905, "EAN_13", "Tea", 10, false, 2, 100}};
        for (const Item& item : items) {
            table.append();
            table.setValue(s("PLU Num"), item.number);
            table.setValue(s("Type"), s(item.type));
            table.setValue(s("Price Name 1"), s(item.name));
            table.setValue(s("Price 1"), item.price);
            table.setValue(s("Sign"), item.minus);
            table.setValue(s("Department"), item.department);
            table.setValue(s("Stock"), item.stock);
            table.setValue(s("DtModified"), QDateTime(QDate(2026, 12, 1), QTime(14, 30)));
            table.post();
        }
    }
    void TearDown() override
    {
        m_plu->CloseTable();
        Sharp600Machine::TearDown();
    }

    void expectGolden(const QByteArray& written, const char* name)
    {
        const QString folder = qEnvironmentVariable("KERVALE_WRITE_GOLDEN");
        if (!folder.isEmpty()) {
            QFile out(QDir(folder).filePath(s(name)));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(written);
            return;
        }
        QFile golden(QDir(s(KERVALE_SHARP600_FIXTURES)).filePath(s(name)));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(written, golden.readAll()) << name;
    }

    tEcrPrg* m_plu = nullptr;
};

TEST_F(Sharp600PluFiles, EveryListingLayoutAndTheHandOffFileEqualTheirGoldenFiles)
{
    db::Table& table = m_plu->OpenTable();
    for (int layout = 0; layout <= 5; ++layout) {
        // Layout 3 without its header line; layout 5 writes its field names all the same.
        const bool headers = layout != 3 && layout != 5;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        sharp::WritePluListing(table, layout, headers, out);
        expectGolden(out.data(), QStringLiteral("plu_listing_%1.txt").arg(layout).toLatin1().constData());
    }
    QBuffer handOff;
    handOff.open(QIODevice::WriteOnly);
    sharp::WriteBarcodeHandOff(table, handOff);
    expectGolden(handOff.data(), "barcode_handoff.txt");
}

} // namespace
