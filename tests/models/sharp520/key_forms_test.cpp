// The 520's record forms of its keys, servers, CAT and GLU bills on rows the simulated register
// served, driven offscreen: each stores the row it loaded back unchanged on OK, a code no list
// item names included; the direct-key form clears the codes its type has no place for; the logo
// editor changes only the dots drawn on it.
#include "models/sharp520/key_forms.h"

#include "platform/db/table.h"
#include "platform/ui/index_choice.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp520/machine_520.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::s;

namespace {

// The width counts hex digits, two to a byte: "BOB" at width 16 gives 424F42 and ten zeros. A
// longer text is not cut, so a wrong width would shift the fields after it in the record.
QByteArray hexOf(const QByteArray& text, int width)
{
    return text.toHex().toUpper().leftJustified(width, '0');
}

// One code slot of a direct key, 14 digits, with no code in it. Five slots make a key. It has to
// stand above kFormCases, because statics of one file are initialised in the order they are
// written and the table is built from it.
const QByteArray kNoSlot = "FF000000000000";

struct FormCase
{
    std::string name;
    const char* program;
    // The register's file: a record, or a stream of units.
    QByteArray file;
    // Chooses the way in serveFile: false hands the file to serve as one record, true has the
    // simulated register cut it into blocks first.
    bool stream;
    std::function<std::unique_ptr<TFrmEcrPrgMntCtrl>(tEcrPrg&, db::Table&)> open;
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns a form class into a plain factory, so that one table can hold forms of different types.
// The form gets no parent, and the returned pointer owns it.
template <class Form> std::function<std::unique_ptr<TFrmEcrPrgMntCtrl>(tEcrPrg&, db::Table&)> opener()
{
    return [](tEcrPrg& prg, db::Table& table) { return std::make_unique<Form>(nullptr, &prg, table); };
}

// An auto key of three steps, the second a code no list offers, and FFFF after them.
QByteArray autoKeyStream()
{
    // Both keys are 50 steps of four hex digits, 200 digits in all. The first is 12 digits and 47
    // times FFFF, the second 0101 and 49 times FFFF. A changed count would leave the stream ending
    // inside a unit.
    return QByteArray("011B0363FFFF").leftJustified(12, 'F') + QByteArray("FFFF").repeated(47) + "0101" +
           QByteArray("FFFF").repeated(49);
}

QByteArray closedBill()
{
    // The fixed fields take 42 digits, the two texts 52 and 40, the expiry 8 and the track 76,
    // which makes 218; zeros fill the record up to 546. The fields have no separators, so each
    // literal must keep its width.
    QByteArray record = "0012" "01" "03" "09" "07" "00" "08" "05" "000001" "0002" "03" "0004" "0005" "40" "02";
    record += hexOf("VISA", 52) + hexOf("CAT1", 40) + "0030" "0012" + hexOf(";1234", 76);
    return record.leftJustified(546, '0');
}

// Tests below take the direct-key case as kFormCases[0], so it must stay first. Its stream is two
// keys of five slots: a PLU key with codes 1234567 and 99 and three empty slots, then a department
// key, marked FE, with code 12 and four empty slots.
const FormCase kFormCases[] = {
    {"DirectKey", "tEcrPrgSharp520DirectKey",
     "00000001234567" "00000000000099" + kNoSlot + kNoSlot + kNoSlot + "FE000000000012" + kNoSlot.repeated(4), true,
     opener<TfrmEcrPrgSharp520DirectKey>()},
    {"AutoKey", "tEcrPrgSharp520AutoKey", autoKeyStream(), true, opener<TFrmEcrPrgSharp520AutoKey>()},
    {"Server", "tEcrPrgSharp520Server", "05" "05" "1234" "0100" "0199" "000250" "07" + hexOf("BOB", 16), false,
     opener<TFrmEcrPrgSharp520Server>()},
    {"Cat", "tEcrPrgSharp520CATPreset", hexOf("5551234", 50) + "00001234" "1F" "0030" "0045" "0060" "000250", false,
     opener<TFrmEcrPrgSharp520CAT>()},
    {"BarcodeReader", "tEcrPrgSharp520BarcodeReader", "01020103", false, opener<TFrmEcrPrgSharp520BarcodeReader>()},
    {"ClosedGlu", "tEcrPrgSharp520GLUClosed", closedBill(), false, opener<TFrmEcrPrgSharp520ClosedGLU>()},
    {"GraphicLogo", "tEcrPrgSharp520GraphicLogo2", sim::Sharp520Tables::logo520(), true,
     opener<TFrmEcrPrgSharp520GraphicLogo>()},
};

class Sharp520KeyForms : public Sharp520Machine, public ::testing::WithParamInterface<FormCase>
{
protected:
    void SetUp() override
    {
        // The application must exist before a widget is made. If it does not, the assertion ends
        // SetUp here and the test body is not run.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp520Machine::SetUp();
    }
    void serveFile(const FormCase& c)
    {
        // A record file needs no cutting, so it takes the short way and the steps for blocks are
        // skipped.
        if (!c.stream) {
            serve(c.program, c.file);
            return;
        }
        tEcrPrg& prg = program(c.program);
        sim::Sharp520Tables tables;
        tables.setStream(prg.GetPrgCode(), c.file);
        // The blocks are written to a work file as a receive would store them, and FileToTbl then
        // reads the rows from that file, so the rows come from the program's own parsing.
        workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
        const TransferResult result = prg.FileToTbl(workFile("RCV.ECR"));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    QStringList rowsOf(const char* className)
    {
        // Reads by table name from the program database instead of through a form, so the two
        // readings in the test show what is stored and not what an editor displays.
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }
};

} // namespace

TEST_P(Sharp520KeyForms, OkStoresTheServedRowBackUnchanged)
{
    const FormCase& c = GetParam();
    serveFile(c);
    const QStringList before = rowsOf(c.program);
    // With no rows the comparison at the end would hold for a form that stored nothing.
    ASSERT_FALSE(before.isEmpty());
    {
        // The block destroys the form before CloseTable closes the table it works on.
        tEcrPrg& prg = program(c.program);
        std::unique_ptr<TFrmEcrPrgMntCtrl> form = c.open(prg, prg.OpenTable());
        form->show();
        form->FormActivate();
        // Nothing is edited between loading and OK, so a row that differs afterwards was changed
        // by the form's own loading or storing.
        EXPECT_TRUE(form->btnOKClick());
    }
    program(c.program).CloseTable();
    EXPECT_EQ(rowsOf(c.program), before);
}

INSTANTIATE_TEST_SUITE_P(Forms, Sharp520KeyForms, ::testing::ValuesIn(kFormCases),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST_F(Sharp520Machine, ADepartmentKeyKeepsOnlyItsFirstCodeOnOk)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    const FormCase& plu = kFormCases[0];
    tEcrPrg& prg = program(plu.program);
    sim::Sharp520Tables tables;
    tables.setStream(prg.GetPrgCode(), plu.file);
    workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
    ASSERT_TRUE(prg.FileToTbl(workFile("RCV.ECR")).ok);
    {
        TfrmEcrPrgSharp520DirectKey form(nullptr, &prg, prg.OpenTable());
        form.show();
        form.FormActivate();
        // The editor is found through the column it is bound to, so the test does not depend on
        // the form's layout or widget names.
        auto* type = qobject_cast<QComboBox*>(form.fieldForm()->editor(form.dtsToUse()->column(s("Type"))));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentText(), s("PLU"));
        // Item 1 is the department type. The key was loaded as a PLU with 99 in Code2, so there is
        // a second code for OK to clear.
        type->setCurrentIndex(1);
        EXPECT_TRUE(form.btnOKClick());
    }
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.findKey({1}));
    EXPECT_EQ(table.value(s("Type")).toInt(), 1);
    // Read as 64 bits because a code slot has 14 digits, more than an int can hold.
    EXPECT_EQ(table.value(s("Code1")).toLongLong(), 1234567);
    EXPECT_EQ(table.value(s("Code2")).toLongLong(), 0) << "a department key has no second code";
    prg.CloseTable();
}

TEST_F(Sharp520Machine, AClosedBillShowsItsDateTimeAndExpiry)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    serve("tEcrPrgSharp520GLUClosed", closedBill());
    tEcrPrg& prg = program("tEcrPrgSharp520GLUClosed");
    {
        TFrmEcrPrgSharp520ClosedGLU form(nullptr, &prg, prg.OpenTable());
        form.show();
        form.FormActivate();
        // The date comes from the digits 03, 09 and 07, in that order with the year widened to
        // 2007, and the time from 08 and 05. The expiry is stored year first, 0030 then 0012, and
        // shown as 12/2030.
        EXPECT_EQ(form.lblDate()->text(), s("03/09/2007"));
        EXPECT_EQ(form.lblTime()->text(), s("08:05"));
        EXPECT_EQ(form.lblExpDate()->text(), s("12/2030"));
    }
    prg.CloseTable();
}

TEST_F(Sharp520Machine, ADirectKeysTypeEnablesTheCodesItHasAPlaceFor)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    tEcrPrg& prg = program(kFormCases[0].program);
    sim::Sharp520Tables tables;
    tables.setStream(prg.GetPrgCode(), kFormCases[0].file);
    workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
    ASSERT_TRUE(prg.FileToTbl(workFile("RCV.ECR")).ok);
    {
        TfrmEcrPrgSharp520DirectKey form(nullptr, &prg, prg.OpenTable());
        form.show();
        form.FormActivate();
        // Looks the editor up anew at each call, by field name.
        const auto editor = [&form](const char* field) { return form.fieldForm()->editor(form.dtsToUse()->column(s(field))); };
        auto* type = qobject_cast<QComboBox*>(editor("Type"));
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(editor("Code5")->isEnabled()) << "a PLU key";
        // The enabled state must follow the type at once, without OK: from PLU to department Code2
        // closes, and from department to inhibited Code1 closes too.
        type->setCurrentIndex(1);
        EXPECT_TRUE(editor("Code1")->isEnabled());
        EXPECT_FALSE(editor("Code2")->isEnabled()) << "a department key";
        type->setCurrentIndex(0);
        EXPECT_FALSE(editor("Code1")->isEnabled()) << "an inhibited key";
    }
    prg.CloseTable();
}

namespace {

// The logo's rows, "Line" from 1: the line's bytes in "Data".
std::vector<QByteArray> logoLines(db::Table& table)
{
    std::vector<QByteArray> lines;
    for (bool more = table.first(); more; more = table.next()) {
        EXPECT_EQ(table.value(s("Line")).toInt(), int(lines.size()) + 1);
        lines.push_back(table.value(s("Data")).toByteArray());
    }
    return lines;
}

void setLogoDots(std::vector<QByteArray>& lines, int line, int fromX, int toX, bool black)
{
    // The line counts from 0 and both ends of the stroke are included. The leftmost dot is the
    // high bit of its byte: x = 10 is bit 0x20 of byte 1. A set bit is black.
    QByteArray& bytes = lines[std::size_t(line)];
    for (int x = fromX; x <= toX; ++x) {
        const char bit = char(0x80 >> (x % 8));
        bytes[x / 8] = char(black ? bytes.at(x / 8) | bit : bytes.at(x / 8) & ~bit);
    }
}

void dragOver(QWidget* picture, Qt::MouseButton button, QPoint from, QPoint to)
{
    // The points are widget coordinates, and the test passes dot numbers for them, so it relies on
    // the picture being shown one pixel to a dot.
    QTest::mouseMove(picture, from);
    QTest::mousePress(picture, button, {}, from);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, button, {}, to);
}

} // namespace

// A line of the register's logo is a row: the picture is 400 dots by the 60 lines received.
TEST_F(Sharp520Machine, ALogoDrawnOnStoresBackOnlyTheDotsDrawn)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    tEcrPrg& prg = program("tEcrPrgSharp520GraphicLogo1");
    sim::Sharp520Tables tables;
    tables.setStream(prg.GetPrgCode(), sim::Sharp520Tables::logo520());
    workfile::write(workFile("RCV.ECR"), storedBlocks(tables.tableBlocks(prg.GetPrgCode())));
    ASSERT_TRUE(prg.FileToTbl(workFile("RCV.ECR")).ok);
    // The rows are read before the form opens, so the expected picture starts from what was
    // received.
    std::vector<QByteArray> expected = logoLines(prg.OpenTable());
    ASSERT_EQ(expected.size(), 60u);
    prg.CloseTable();
    {
        TFrmEcrPrgSharp520GraphicLogo form(nullptr, &prg, prg.OpenTable());
        form.show();
        form.FormActivate();
        ASSERT_EQ(form.Picture().size(), QSize(400, 60));
        // Black on line 6 from x = 8 to 23, white on line 21 from x = 300 to 399, the last dot.
        dragOver(form.imgPic(), Qt::LeftButton, {8, 5}, {23, 5});
        dragOver(form.imgPic(), Qt::RightButton, {300, 20}, {399, 20});
        EXPECT_TRUE(form.btnOKClick());
    }
    prg.CloseTable();
    const std::vector<QByteArray> received = expected;
    // Dots 8 to 23 are the whole of bytes 1 and 2. Dots 300 to 399 are the low four bits of byte
    // 37 and all of bytes 38 to 49.
    setLogoDots(expected, 5, 8, 23, true);
    setLogoDots(expected, 20, 300, 399, false);
    // If the logo already had these dots, the last comparison would pass even with the strokes
    // lost.
    ASSERT_NE(expected, received) << "the strokes change dots the register had otherwise";
    EXPECT_EQ(logoLines(prg.OpenTable()), expected);
    prg.CloseTable();
}
