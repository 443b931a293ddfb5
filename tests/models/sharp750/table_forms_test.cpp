// The 750 table forms and listings, on rows the simulated register served.
#include "models/sharp750/table_forms.h"

#include "core/model/work_file.h"
#include "editing/grid_form.h"
#include "editing/grid_listing.h"
#include "models/sharp750/date_time_form.h"
#include "models/sharp750/sharp750_classes.h"
#include "models/sharp750/tax_table_form.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/models/sharp750/machine_750.h"
#include "tests/sim/sharp750_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::MessageKind;

// The text is turned to hex first, two characters a letter, and then filled up with zeros on the
// right: textHex("COOK", 16) gives 434F4F4B00000000. Longer text is not cut, so chars must be at
// least twice the length of the text, or the record grows.
QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

// Zeros go in front: digits(100, 6) gives 000100. A number with more digits than the width comes
// back whole and would shift what follows it in a record.
QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// Ties the programs to a simulated register: records go in through receive or serve, rowsOf shows
// what the table holds, and sentRecords gives what a send would carry. Both work files lie under
// m_root.
class Sharp750TableForms : public Machine750Test
{
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this check runs ahead of the base set-up. A
        // fatal failure in SetUp keeps gtest from running the test body.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Machine750Test::SetUp();
    }

    // The blocks take the road of a real transfer: they are stored in a work file, and FileToTbl
    // loads that file. The ASSERT leaves only this helper, so after a failed read the test goes on
    // with the failure recorded.
    void receive(tEcrPrg& prg, const std::vector<QByteArray>& texts)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(texts));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // The register serves `records` of the table `className`, with its allocation first (a
    // table file is allocated with `fieldBytes`), and the program reads them.
    void serve(const char* className, const std::vector<QByteArray>& records, std::vector<int> fieldBytes = {})
    {
        tEcrPrgSharp750& prg = *program(className);
        // Codes below 192 get a file entry in the simulated register, its record count taken from
        // the list; from 192 up only the records are set. Where no widths are given, the file has
        // a single field of one byte.
        const int code = prg.GetPrgCode();
        if (code < 192 && !fieldBytes.empty())
            m_register.setFile({code, code, int(records.size()), fieldBytes});
        else if (code < 192)
            m_register.setFile({code, code, int(records.size()), {1}});
        m_register.setRecords(code, records);
        // Both reads build their blocks from m_register, so setFile and setRecords must have run
        // by now.
        receive(*m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc"), m_register.fileAllocBlocks());
        receive(prg, m_register.tableBlocks(code));
    }

    // The records of the program's next send, one after the other.
    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className)->FileFromTbl(path, true);
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        const std::vector<QByteArray> sent = workfile::read(path);
        // Counting starts at 1 because the first block is left out of the result. From the later
        // blocks the first eight characters are dropped, so that only record characters are
        // joined.
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }

    // The table is read by name through the program database and not through the program's open
    // table, so the tests call this while the table is closed.
    QStringList rowsOf(const char* className)
    {
        tEcrPrg& prg = *program(className);
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), prg.ProgramTableName());
    }

    // The form `formClass` as the registry makes it, on the program's open table.
    std::unique_ptr<TFrmEcrPrgMnt> openForm(const char* className, const char* formClass)
    {
        tEcrPrg& prg = *program(className);
        // An unknown class name is recorded as a failure and gives an empty pointer, which the
        // caller can test before it uses the form.
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(formClass));
        EXPECT_NE(factory, nullptr) << formClass;
        if (factory == nullptr)
            return {};
        // The form works on the table that OpenTable returns. Tests that close this table
        // afterwards let the form go first, by the end of a block or by reset.
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        return form;
    }

    // gtest builds a new fixture object for each test, so files and records set here do not carry
    // over to the next one.
    sim::Sharp750Tables m_register;
};

// --- Every form: what the register served comes back unchanged ---------------------------------

struct RoundTrip
{
    const char* name;
    const char* program;
    const char* form;
    // Written as the characters the register serves. Joined in this order, they are also what the
    // next send is compared with.
    std::vector<QByteArray> records;
    // Widths count bytes, two record characters to a byte. PluMenu shows it: 1 byte for the 2
    // characters of the number, 90 for 30 PLUs of 6 characters, 12 for the 24 characters of text.
    std::vector<int> fieldBytes;
    // False for ZCounts and TaxTable: their stored row is still compared after OK, but no send
    // follows.
    bool sent = true;
};

class Sharp750FormRoundTrip : public Sharp750TableForms, public ::testing::WithParamInterface<RoundTrip>
{
};

// plus(3, 11) gives 000011000012000013. The numbers in a run differ, so a slot that moved or got
// lost shows up in the comparison.
QByteArray plus(int count, int first)
{
    QByteArray list;
    for (int n = 0; n < count; ++n)
        list += digits(first + n, 6);
    return list;
}

// Type 2 from a lower limit of 1.00: break points 1.05, 1.20 and 1.40, then the end of the list;
// the register's first block carries records of 196 characters.
const QByteArray kTaxRecord =
    QByteArray("02" "00000000" "0010" "00000100" "0000" "000000" "051520") + QByteArray(140, 'F') + QByteArray(18, '0');

// Must stay below kTaxRecord: objects at namespace scope are set up in the order of their
// definitions, and the tax row copies that record. A record has to fill its whole width; the
// condiment one has 2 characters, 4 + 47 = 51 slots of 6, and 2 more, which makes 310.
const RoundTrip kRoundTrips[] = {
    {"ZCounts", "tEcrPrgSharp750ZCounts", "TFrmEcrPrgSharp750ZCounts", {"000100020003000400050006000700080009001000110012"},
     {}, false},
    {"Glu", "tEcrPrgSharp750GLUCode", "TFrmEcrPrgSharp750Glu", {"00001000000019990000200000002999"}, {}},
    {"JobLocation", "tEcrPrgSharp750JobLocTbl", "TFrmEcrPrgSharp750JobLocTbl",
     {"01125001500" "0" + textHex("COOK", 16), "02099901250" "0" + textHex("WAITER", 16)}, {}},
    {"SetPlu", "tEcrPrgSharp750SetPLUtbl", "TFrmEcrPrgSharp750SetPluTbl", {"01" + plus(25, 100), "02" + plus(25, 900)}, {}},
    {"PluMenu", "tEcrPrgSharp750PLUMenu", "TFrmEcrPrgSharpPLUMenuFm", {"01" + plus(30, 1) + textHex("DESSERTS", 24)},
     {1, 90, 0, 0, 12}},
    {"Condiment", "tEcrPrgSharp750CondTbl", "TFgcEakNoqXjmgl153HbczGuc",
     {"01" + plus(4, 501) + QByteArray(47 * 6, '0') + "02"}, {}},
    {"TaxTable", "tEcrPrgSharp750TaxTbl", "TfrmEcrPrgSharp600TaxTable",
     {kTaxRecord}, {}, false},
};

TEST_P(Sharp750FormRoundTrip, OkStoresTheServedRowUnchangedAndTheNextSendIsWhatWasServed)
{
    const RoundTrip& c = GetParam();
    serve(c.program, c.records, c.fieldBytes);
    const QStringList before = rowsOf(c.program);
    // With no rows at all, the comparison of before and after would hold for two empty lists and
    // prove nothing.
    ASSERT_FALSE(before.isEmpty());
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = openForm(c.program, c.form);
        ASSERT_NE(form, nullptr);
        // OK is pressed with nothing edited, so a difference in the row could only come from the
        // form's own loading and storing.
        EXPECT_TRUE(form->btnOKClick());
    }
    program(c.program)->CloseTable();
    EXPECT_EQ(rowsOf(c.program), before);
    if (c.sent) {
        QByteArray served;
        for (const QByteArray& record : c.records)
            served += record;
        EXPECT_EQ(sentRecords(c.program), served);
    }
}

// The case name becomes the last part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, Sharp750FormRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sharp750TableForms, TheFormsAndListingsTheTablesNameAreRegistered)
{
    // These are the names the tables refer to, while the two find functions look into the
    // registries. Both sides are checked, since a name without a factory would leave a table with
    // nothing to open.
    const QStringList named = sharp750::FormClassNames();
    for (const char* form : {"TFrmEcrPrgSharp750ZCounts", "TFrmEcrPrgSharp750Glu", "TFrmEcrPrgSharp750JobLocTbl",
                             "TFrmEcrPrgSharp750SetPluTbl", "TFrmEcrPrgSharpPLUMenuFm", "TFgcEakNoqXjmgl153HbczGuc",
                             "TfrmEcrPrgSharp750DateTime", "TfrmEcrPrgSharp600TaxTable", "TfrmEcrPrgSharp750Preset",
                             "TFrmEcrPrgSharp750Srv"}) {
        EXPECT_TRUE(named.contains(QString::fromLatin1(form))) << form;
        EXPECT_NE(findMaintenanceForm(QString::fromLatin1(form)), nullptr) << form;
    }
    for (const char* listing :
         {"TfrmEcrPrgSharp750AutoKeyQr", "TfrmEcrPrgSharp750CondTblQr", "TfrmEcrPrgSharp750CurrencyTextQr",
          "TfrmEcrPrgSharp750DeptGrpQr", "TFrmEcrPrgSharp750FileAllocQr", "TfrmEcrPrgSharp750FuncTextQr",
          "TfrmEcrPrgSharp750GluCodeQr", "TfrmEcrPrgSharp750JobLocQr", "TfrmEcrPrgSharp750LnkPLUQr",
          "TfrmEcrPrgSharp750MixMatchQr", "TfrmEcrPrgSharp750PluGrpQr", "TfrmEcrPrgSharp750PluHrlyGrpQr",
          "TfrmEcrPrgSharp750ScaleQr", "TfrmEcrPrgSharp750SetPluQr", "TfrmEcrPrgSharp750SspQr",
          "TFrmEcrPrgSharp450TaxTableQr"}) {
        EXPECT_TRUE(named.contains(QString::fromLatin1(listing))) << listing;
        EXPECT_NE(findGridListing(QString::fromLatin1(listing)), nullptr) << listing;
    }
    // Only the registry is asked for this one; the test does not expect it among the names the
    // tables give.
    EXPECT_NE(findMaintenanceForm(QStringLiteral("TFrmEcrPrgSharp600TaxQuantity")), nullptr);
}

// --- System parameters ------------------------------------------------------------------------------

TEST_F(Sharp750TableForms, ARegisterValueBelowAListsOffsetIsSentBackAsItCame)
{
    // "Rounding System" holds index + 7; the register's 1 reads as index -6, outside the list.
    QByteArray record = sim::Sharp750Tables::clearedSystemParameters();
    // The rest of the record stays cleared. Reading takes 1 - 7 = -6, and sending has to come back
    // to -6 + 7 = 1; forcing the index into the list's range on the way would change the record.
    record[2] = '1';
    m_register.setSystemParameters(record);
    receive(*program("tEcrPrgSharp750Srv"), m_register.tableBlocks(sim::Sharp750Tables::kSystemParametersCode));
    db::Table& table = program("tEcrPrgSharp750Srv")->OpenTable();
    EXPECT_EQ(table.value(QStringLiteral("Rounding System")).toInt(), -6);
    program("tEcrPrgSharp750Srv")->CloseTable();
    // The whole record is compared, so the parameters that were not touched have to survive the
    // trip as well.
    EXPECT_EQ(sentRecords("tEcrPrgSharp750Srv"), record);
}

// --- Z counts ---------------------------------------------------------------------------------------

TEST_F(Sharp750TableForms, ZCountsShowTheCountersReadOnlyAndANewTableShowsNothing)
{
    {
        // Opened before any counters have been received, so the fields have nothing to show.
        std::unique_ptr<TFrmEcrPrgMnt> form = openForm("tEcrPrgSharp750ZCounts", "TFrmEcrPrgSharp750ZCounts");
        auto* zcounts = static_cast<TFrmEcrPrgSharp750ZCounts*>(form.get());
        // The editor is looked up by its column name, not by its place on the form. The casts are
        // unchecked: they rely on the registry making this form class and on the field's editor
        // being a QLineEdit.
        auto* daily = static_cast<QLineEdit*>(zcounts->fieldForm()->editor(zcounts->dtsToUse()->column("Daily")));
        EXPECT_EQ(daily->text(), QString());
        EXPECT_TRUE(daily->isReadOnly());
        form->btnCancelClick();
    }
    program("tEcrPrgSharp750ZCounts")->CloseTable();
    // Twelve different values, each equal to its place in the list, so a swapped counter shows:
    // Daily is the tenth and must read 10.
    m_register.setZCounters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    receive(*program("tEcrPrgSharp750ZCounts"), m_register.tableBlocks(sim::Sharp750Tables::kZCounterCode));
    std::unique_ptr<TFrmEcrPrgMnt> form = openForm("tEcrPrgSharp750ZCounts", "TFrmEcrPrgSharp750ZCounts");
    auto* zcounts = static_cast<TFrmEcrPrgSharp750ZCounts*>(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Z Counters"));
    auto text = [zcounts](const char* field) {
        return static_cast<QLineEdit*>(zcounts->fieldForm()->editor(zcounts->dtsToUse()->column(field)))->text();
    };
    EXPECT_EQ(text("Transaction Z1"), QStringLiteral("1"));
    EXPECT_EQ(text("Daily"), QStringLiteral("10"));
    EXPECT_EQ(text("Department Z2"), QStringLiteral("12"));
    form->btnCancelClick();
}

// --- Listings -----------------------------------------------------------------------------------------

report::Document listingOf(const char* listingClass, tEcrPrg& prg)
{
    // A listing gets the database and a table name, not an open table, so rows must be posted
    // before it is laid out.
    const GridListingFactory* factory = findGridListing(QString::fromLatin1(listingClass));
    EXPECT_NE(factory, nullptr) << listingClass;
    auto listing = (*factory)(*tEcrPrg::ProgDatabase(), prg.ProgramTableName(), QString());
    return listing->Layout();
}

struct ListingCase
{
    const char* listing;
    const char* program;
    const char* field;
    // Holds a number or a text; the test compares its toString form with what the page prints.
    QVariant value;
};

class Sharp750Listings : public Sharp750TableForms, public ::testing::WithParamInterface<ListingCase>
{
};

TEST_P(Sharp750Listings, AListingPrintsItsTablesRows)
{
    const ListingCase& c = GetParam();
    tEcrPrg& prg = *program(c.program);
    db::Table& table = emptyTable(prg);
    table.append();
    // The first column gets 1 whatever its name is in the table at hand. A case should name a
    // later column, or its value would replace this one.
    table.field(0).setValue(1);
    table.setValue(QString::fromLatin1(c.field), c.value);
    table.post();
    prg.CloseTable();
    const report::Document document = listingOf(c.listing, prg);
    ASSERT_EQ(document.pageCount(), 1);
    // On a string list, contains wants an item equal to the whole value, so 55 is not found inside
    // 1550.
    EXPECT_TRUE(document.texts(0).contains(c.value.toString())) << document.texts(0).join(u' ').toStdString();
}

// substr(18) cuts off TfrmEcrPrgSharp750, which is 18 characters long and starts the listing names
// used here, and leaves test names such as AutoKeyQr. Late columns such as PLU 51 and SKSN 25
// catch a listing that stops before the end of its row.
INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp750Listings,
    ::testing::Values(ListingCase{"TfrmEcrPrgSharp750AutoKeyQr", "tEcrPrgSharp750AutoKey", "SKSN 25", 4321},
                      ListingCase{"TfrmEcrPrgSharp750CondTblQr", "tEcrPrgSharp750CondTbl", "PLU 51", 654321},
                      ListingCase{"TfrmEcrPrgSharp750CurrencyTextQr", "tEcrPrgSharp750CurrencyTxt", "Currency Text",
                                  QStringLiteral("EURO")},
                      ListingCase{"TfrmEcrPrgSharp750DeptGrpQr", "tEcrPrgSharp750DeptGrp", "Desc", QStringLiteral("DRINKS")},
                      ListingCase{"TfrmEcrPrgSharp750FuncTextQr", "tEcrPrgSharp750FunctionText", "Text",
                                  QStringLiteral("TOTAL")},
                      ListingCase{"TfrmEcrPrgSharp750GluCodeQr", "tEcrPrgSharp750GLUCode", "GLU End Code", 2999},
                      ListingCase{"TfrmEcrPrgSharp750JobLocQr", "tEcrPrgSharp750JobLocTbl", "Text", QStringLiteral("COOK")},
                      ListingCase{"TfrmEcrPrgSharp750LnkPLUQr", "tEcrPrgSharp750LnkPLUTbl", "Linked PLU 5", 12345},
                      ListingCase{"TfrmEcrPrgSharp750MixMatchQr", "tEcrPrgSharp750MixandMtchTbl", "Base Qty", 77},
                      ListingCase{"TfrmEcrPrgSharp750PluGrpQr", "tEcrPrgSharp750PLUGrp", "Text", QStringLiteral("SIDES")},
                      ListingCase{"TfrmEcrPrgSharp750PluHrlyGrpQr", "tEcrPrgSharp750PLUHourlyGrp", "Text",
                                  QStringLiteral("LUNCH")},
                      ListingCase{"TfrmEcrPrgSharp750ScaleQr", "tEcrPrgSharp750ScaleTbl", "Table Number", 42},
                      ListingCase{"TfrmEcrPrgSharp750SetPluQr", "tEcrPrgSharp750SetPLUtbl", "PLU 25", 999999},
                      ListingCase{"TfrmEcrPrgSharp750SspQr", "tEcrPrgSharp750Ssp", "SSP", 55}),
    [](const auto& info) { return std::string(info.param.listing).substr(18); });

// Six leading values and 48 fields make the fifty-four. The numbers 901 to 905 and 100 to 147
// differ from one another and from the column heads, so a missing text points to one field.
TEST_F(Sharp750TableForms, TheFileAllocationListingPrintsFiftyFourValuesARow)
{
    tEcrPrg& alloc = *m_ecr->FindPrgByClass("tEcrPrgSharp750FileAlloc");
    db::Table& table = emptyTable(alloc);
    table.append();
    table.setValue(QStringLiteral("File Number"), 901);
    table.setValue(QStringLiteral("Table Number"), 902);
    table.setValue(QStringLiteral("Table Name"), QStringLiteral("Menus"));
    table.setValue(QStringLiteral("Records"), 903);
    table.setValue(QStringLiteral("First Block"), 904);
    table.setValue(QStringLiteral("Max Block"), 905);
    // The number is padded to two digits, so the names run from Field 00 to Field 47 and the
    // values from 100 to 147.
    for (int k = 0; k < 48; ++k)
        table.setValue(QStringLiteral("Field %1").arg(k, 2, 10, QLatin1Char('0')), 100 + k);
    table.post();
    alloc.CloseTable();

    const report::Document document = listingOf("TFrmEcrPrgSharp750FileAllocQr", alloc);
    // Fatal, because the checks below read the first page directly.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_NE(document.findText(0, QStringLiteral("File Allocation")), nullptr);
    EXPECT_NE(document.findText(0, QStringLiteral("Field Number")), nullptr);
    QStringList values{QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("Menus"), QStringLiteral("903"),
                       QStringLiteral("904"), QStringLiteral("905")};
    for (int k = 0; k < 48; ++k)
        values << QString::number(100 + k);
    const QStringList texts = document.texts(0);
    for (const QString& value : values)
        EXPECT_TRUE(texts.contains(value)) << value.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("00")) && texts.contains(QStringLiteral("47")));
    // Everything on the page lies inside it.
    for (const report::PlacedItem& item : document.pages[0].items)
        EXPECT_LE(item.rect.right(), document.pageSetup.pageSize().width());
}

TEST_F(Sharp750TableForms, TheTaxListingPrintsTheBreakPointsOfTheTable)
{
    // The row comes from the register's record, so the break points on the page go back to its
    // packed digits and are not typed in by the test.
    serve("tEcrPrgSharp750TaxTbl", {kTaxRecord});
    const report::Document document = listingOf("TFrmEcrPrgSharp450TaxTableQr", *program("tEcrPrgSharp750TaxTbl"));
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Tax Table")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pitch #")));
    EXPECT_TRUE(texts.contains(QStringLiteral("73")));
    // Unlike contains, filter also finds a part of an item, so the point 1.2 is met by 1.20 as
    // well.
    for (const char* point : {"1.05", "1.2", "1.4"})
        EXPECT_TRUE(texts.filter(QString::fromLatin1(point)).size() > 0) << point << texts.join(u' ').toStdString();
}

TEST_F(Sharp750TableForms, TheDepartmentGroupGridTakesTheEightCharactersTheRegisterKeeps)
{
    tEcrPrg& groups = *program("tEcrPrgSharp750DeptGrp");
    // Built directly from the general grid class, without going through the registry.
    TFrmEcrPrgMntGrd grid(nullptr, &groups, groups.OpenTable());
    grid.show();
    const int column = grid.dtsToUse()->column(QStringLiteral("Desc"));
    QAbstractItemDelegate* delegate = grid.DBGrid1()->itemDelegateForColumn(column);
    ASSERT_NE(delegate, nullptr);
    // The column's delegate is asked for its editor directly, without starting an edit in the
    // grid. The viewport is the editor's parent, but the unique_ptr owns it; declared after the
    // grid, it is destroyed first, otherwise the parent would delete the editor too.
    std::unique_ptr<QWidget> editor(delegate->createEditor(grid.DBGrid1()->viewport(), QStyleOptionViewItem(),
                                                           grid.dtsToUse()->index(0, column)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxLength(), 8);
    grid.btnCancelClick();
}

// --- Condiment table ---------------------------------------------------------------------------------

TEST_F(Sharp750TableForms, CondimentGapsCloseBeforeTheOnePostOnNextAndOnOk)
{
    // Fifty-one slots of six digits. Slots 1, 3 and 7 get 11, 33 and 77, which leaves gaps at slot
    // 2 and at slots 4 to 6. Six characters replace six, so the length stays 306.
    QByteArray list(51 * 6, '0');
    list.replace(0, 6, "000011");
    list.replace(2 * 6, 6, "000033");
    list.replace(6 * 6, 6, "000077");
    serve("tEcrPrgSharp750CondTbl", {"01" + list + "00", "02" + list + "00"});

    const QString gap = QStringLiteral("You had 0 as a PLU number between 2 non-zero PLU numbers. The data will be "
                                       "rearranged so that this gap does not exist.");
    testsupport::ScriptedPrompter prompter;
    // One message for each of the two records, although a record has two gaps: Next leaves the
    // first record and OK stores the second.
    prompter.expect(MessageKind::Information, gap, ui::Button::Ok).expect(MessageKind::Information, gap, ui::Button::Ok);
    tEcrPrg& prg = *program("tEcrPrgSharp750CondTbl");
    auto form = openForm("tEcrPrgSharp750CondTbl", "TFgcEakNoqXjmgl153HbczGuc");
    db::Table& table = form->tblToUse();
    int posts = 0;
    // Counts the posts that reach the table. If closing the gaps took a post of its own, the count
    // after Next would be 2 and not 1.
    table.hooks().afterPost = [&posts](db::Table&) { ++posts; };
    auto* condiments = static_cast<TFrmEcrPrgSharp750CondTbl*>(form.get());
    condiments->NextButtonClick();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(condiments->dtsToUse()->currentRow(), 1);
    EXPECT_TRUE(form->btnOKClick());
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(prompter.shown().size(), 2u);
    // The hook refers to the local counter, so it is taken off before the form goes and the table
    // closes.
    table.hooks().afterPost = {};
    form.reset();
    prg.CloseTable();

    const QStringList rows = rowsOf("tEcrPrgSharp750CondTbl");
    // Both records were served with the same list, so both rows must show the three numbers moved
    // together with zeros behind them.
    ASSERT_EQ(rows.size(), 2);
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(QStringLiteral("|11|33|77|0|0|"))) << row.toStdString();
}

TEST_F(Sharp750TableForms, CondimentsWithoutGapsCloseWithoutTheMessage)
{
    // Three PLUs and 48 zeros fill the 51 slots. Zeros after the last PLU are no gap, because no
    // other number follows them.
    serve("tEcrPrgSharp750CondTbl", {"01" + plus(3, 11) + QByteArray(48 * 6, '0') + "00"});
    testsupport::ScriptedPrompter prompter;
    auto form = openForm("tEcrPrgSharp750CondTbl", "TFgcEakNoqXjmgl153HbczGuc");
    // Fifty-three editors scroll inside a form that fits a 1024x768 screen.
    EXPECT_LE(form->frameGeometry().height(), 768);
    EXPECT_LE(form->frameGeometry().width(), 1024);
    EXPECT_TRUE(form->btnOKClick());
    EXPECT_TRUE(prompter.shown().empty());
}

// --- Date and time ---------------------------------------------------------------------------------

TEST_F(Sharp750TableForms, DateTimeSendsTheChosenClock)
{
    // Two digits each for year, month, day, weekday, hour and minute: 14 March 2024, weekday 04,
    // 08:00. Weekdays count from Sunday as 0, so 4 is Thursday.
    serve("tEcrPrgSharp750DateTime", {"240314040800"});
    {
        auto form = openForm("tEcrPrgSharp750DateTime", "TfrmEcrPrgSharp750DateTime");
        auto* clock = static_cast<TfrmEcrPrgSharp750DateTime*>(form.get());
        EXPECT_EQ(clock->dtpRegisterDate()->date(), QDate(2024, 3, 14));
        EXPECT_EQ(clock->dtpRegisterTime()->time(), QTime(8, 0));
        EXPECT_EQ(clock->cbxRegisterDay()->currentIndex(), 4);
        // The computer's side of the form reads the test's own clock, so the result does not hang
        // on the day the test runs.
        EXPECT_EQ(clock->dtpComputerDate()->date(), m_clock.now().date());
        EXPECT_TRUE(clock->rgSendItem(0)->isChecked()) << "a clock read from the register is not sent back";
        // Item 1 sends the clock entered on the form, item 0 the computer's.
        clock->rgSendItem(1)->setChecked(true);
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp750DateTime")->CloseTable();
    EXPECT_EQ(sentRecords("tEcrPrgSharp750DateTime"), "240314040800");

    {
        auto form = openForm("tEcrPrgSharp750DateTime", "TfrmEcrPrgSharp750DateTime");
        auto* clock = static_cast<TfrmEcrPrgSharp750DateTime*>(form.get());
        // A newly made form shows the earlier choice, so the choice must have been stored in the
        // row.
        EXPECT_TRUE(clock->rgSendItem(1)->isChecked());
        clock->rgSendItem(0)->setChecked(true);
        EXPECT_TRUE(form->btnOKClick());
    }
    program("tEcrPrgSharp750DateTime")->CloseTable();
    // The PC's clock of the moment of sending, not of the OK.
    m_clock.setNow(QDateTime(QDate(2025, 12, 31), QTime(23, 58)));
    // 31 December 2025 is a Wednesday, hence weekday 03: the weekday too is worked out at the
    // moment of sending.
    EXPECT_EQ(sentRecords("tEcrPrgSharp750DateTime"), "251231032358");
}

// The clock's form runs no base activation: its OK edits the row, and with the row deleted that
// edit gives it a new one, so the chosen clock is stored and sent rather than dropped.
TEST_F(Sharp750TableForms, DateTimeChosenAfterItsRowWasDeletedIsStoredAndSent)
{
    tEcrPrg& prg = *program("tEcrPrgSharp750DateTime");
    prg.OpenTable();
    prg.CloseTable();
    // The program has opened and closed its table before this, so it is an existing table that
    // loses its rows here.
    tEcrPrg::ProgDatabase()->emptyTable(prg.ProgramTableName());
    {
        auto form = openForm("tEcrPrgSharp750DateTime", "TfrmEcrPrgSharp750DateTime");
        auto* clock = static_cast<TfrmEcrPrgSharp750DateTime*>(form.get());
        // The test sets no weekday: 1 March 2026 is a Sunday, and the date change alone has to
        // bring the 00 in the sent record.
        clock->dtpRegisterDate()->setDate(QDate(2026, 3, 1));
        clock->dtpRegisterTime()->setTime(QTime(14, 5));
        clock->rgSendItem(1)->setChecked(true);
        EXPECT_TRUE(form->btnOKClick());
    }
    prg.CloseTable();
    EXPECT_EQ(prg.OpenTable().recordCount(), 1);
    prg.CloseTable();
    EXPECT_EQ(sentRecords("tEcrPrgSharp750DateTime"), "260301001405");
}

TEST_F(Sharp750TableForms, DateTimeShowsNowForAStoredDateThatIsNoDate)
{
    tEcrPrg& prg = *program("tEcrPrgSharp750DateTime");
    db::Table& table = prg.OpenTable();
    table.edit();
    // Month 13 makes the stored date invalid. The Computer value of 1 goes with item 1, so the
    // form must still take the choice from the row while it replaces the date.
    table.setValue(QStringLiteral("Month"), 13);
    table.setValue(QStringLiteral("Computer"), 1);
    table.post();
    auto form = openForm("tEcrPrgSharp750DateTime", "TfrmEcrPrgSharp750DateTime");
    auto* clock = static_cast<TfrmEcrPrgSharp750DateTime*>(form.get());
    EXPECT_EQ(clock->dtpRegisterDate()->date(), m_clock.now().date());
    // Qt counts from Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves the
    // other days as they are.
    EXPECT_EQ(clock->cbxRegisterDay()->currentIndex(), m_clock.now().date().dayOfWeek() % 7);
    EXPECT_TRUE(clock->rgSendItem(1)->isChecked());
    // A weekday chosen against the date is kept as chosen.
    clock->dtpRegisterDate()->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(clock->cbxRegisterDay()->currentIndex(), 0);
    // Has to come after the date is set, since a new date sets the weekday again. Wednesday is
    // then stored although the date is a Sunday.
    clock->cbxRegisterDay()->setCurrentIndex(3);
    EXPECT_TRUE(form->btnOKClick());
    EXPECT_EQ(table.value(QStringLiteral("Month")).toInt(), 3);
    EXPECT_EQ(table.value(QStringLiteral("Day of Week")).toInt(), 3);
}

} // namespace
