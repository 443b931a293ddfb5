// The 600's PLU record form, its two sale-list forms and its two listings, offscreen on PLUs the
// simulated register served: each form stores the row it loaded back unchanged; a Type the
// number does not fit is refused; a number typed is found with its Type and added only when
// confirmed; a sale price with grouping goes to the register in cents; the listings print.
#include "models/sharp600/plu_forms.h"

#include "editing/grid_listing.h"
#include "editing/program_form.h"
#include "editing/zelkor_edit.h"
#include "models/common/sale_pricing.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp600/plu_600_fixture.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// The same pattern serves every test of the class. The blocks it yields must hold all five
// records, since the tests count five rows after the receive.
constexpr char kFormsPattern600[] = "F4000800100000000000";

// Each test starts from five PLUs that came in through the program's own receive path, so a form
// loads rows as FileToTbl leaves them, not rows set field by field. The tests open and close the
// table themselves.
class PluForms600 : public Sharp600Plu
{
protected:
    // Runs in a fixed order: the application, the machine of the base class, the allocations saved
    // by holdFile, and then the PLU file itself. The rows are numbered from kFirstItem + 1, which
    // is 10001.
    void SetUp() override
    {
        // Qt allows no widget before there is an application object, so this comes before anything
        // that could make a form.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        Sharp600Plu::SetUp();
        holdFile(sim::kPlu600Code, sim::plu600Records(5));
        const TransferResult received =
            receive("tEcrPrgSharp600PLU", m_tables.patternBlocks(sim::kPlu600Code, kFormsPattern600));
        ASSERT_TRUE(received.ok) << received.error.toStdString();
    }

    // Builds the form the way the program would, from the class name GetDetailForm gives, and
    // loads the table's current row. That name must be registered, because the result of the
    // lookup is dereferenced at once. FormActivate is called by hand, as no window is brought to
    // the front here.
    std::unique_ptr<TFrmEcrPrgMnt> form(const char* prgClass, db::Table& table)
    {
        tEcrPrg& prg = program(prgClass);
        std::unique_ptr<TFrmEcrPrgMnt> made((*findMaintenanceForm(prg.GetDetailForm()))(nullptr, &prg, table, nullptr));
        made->FormActivate();
        return made;
    }
    // Joins the blocks of a whole send, so two results are equal only if the bytes for the
    // register are equal. It uses EXPECT because gtest's ASSERT macros return without a value and
    // need a void function.
    QByteArray sentPlus()
    {
        std::vector<QByteArray> blocks;
        EXPECT_TRUE(send("tEcrPrgSharp600PLU", &blocks).ok);
        QByteArray joined;
        for (const QByteArray& block : blocks)
            joined += block;
        return joined;
    }
    // Makes the row of that number current.
    static bool goTo(db::Table& plus, qint64 number)
    {
        // Only the number is compared, so of two rows with one number and different Types the
        // first in the table's order is taken. After a failed search the table no longer stands on
        // the row it had.
        for (bool row = plus.first(); row; row = plus.next())
            if (plus.value(s("PLU Num")).toLongLong() == number)
                return true;
        return false;
    }
    // A sale list running for the hour around now, holding `items`.
    void addList(db::Table& lists, const QByteArray& items)
    {
        // The window is set from the program's own clock, an hour to each side, so the list is
        // running when PLUs are sent later in the test. The items are stored as raw bytes, which
        // lets a test put in a list that can't be read.
        const QDateTime now = base::clock().now();
        lists.append();
        lists.setValue(s("List Num"), 1);
        lists.setValue(s("List Name"), s("WEEKEND"));
        lists.setValue(s("List Begin Date"), now.addSecs(-3600));
        lists.setValue(s("List End Date"), now.addSecs(3600));
        lists.setValue(s("List Items"), items);
        lists.post();
    }
};

} // namespace

// Compares what would go to the register before and after each row was opened and stored
// untouched. A value that a form control rounds, trims or drops shows up as a difference in those
// bytes, even in a field the test doesn't name.
TEST_F(PluForms600, TheRecordFormStoresEveryKindOfItemBackUnchanged)
{
    const QByteArray before = sentPlus();
    db::Table& plus = program("tEcrPrgSharp600PLU").OpenTable();
    ASSERT_EQ(plus.recordCount(), 5);
    ASSERT_TRUE(plus.first());
    // Each row gets a form of its own. next() goes on from wherever OK left the table, so a form
    // that moved the current row while storing would make the loop skip or repeat rows.
    do {
        const QString type = plus.value(s("Type")).toString();
        const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PLU", plus);
        auto* detail = dynamic_cast<TFrmEcrPrgSharp600Plu*>(made.get());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->findChild<QComboBox*>(s("cbxType"))->currentText(), type);
        EXPECT_EQ(detail->edtPLUCode()->text(), QString::number(plus.value(s("PLU Num")).toLongLong()));
        // The delete box is offered for every Type but PLU. isHidden reports a control that was
        // hidden itself, whereas isVisible would also depend on the window being on screen.
        EXPECT_EQ(!detail->findChild<QWidget*>(s("chkRecordDelete"))->isHidden(), type != s("PLU")) << type.toStdString();
        ASSERT_TRUE(made->btnOKClick()) << type.toStdString();
    } while (plus.next());
    // Closed so that the second send starts as the first one did, with no table opened by the
    // test.
    program("tEcrPrgSharp600PLU").CloseTable();
    EXPECT_EQ(sentPlus(), before);
}

TEST_F(PluForms600, ATypeTheNumberDoesNotFitIsRefusedAndTheNumberKept)
{
    db::Table& plus = program("tEcrPrgSharp600PLU").OpenTable();
    // kFirstItem + 2 is 10002, the EAN-13 among the served items.
    ASSERT_TRUE(goTo(plus, sim::kFirstItem + 2));
    ASSERT_EQ(plus.value(s("Type")).toString(), s("EAN_13"));
    plus.edit();
    // The table takes this number without looking at the Type, which gives an EAN_13 row with six
    // digits. That is one digit too many for a PLU, whose largest number is 99999, but right for a
    // UPC-E, so one number serves both the refused and the accepted switch.
    plus.setValue(s("PLU Num"), 123456);
    plus.post();
    const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PLU", plus);
    auto* detail = static_cast<TFrmEcrPrgSharp600Plu*>(made.get());
    auto* types = detail->findChild<QComboBox*>(s("cbxType"));
    const QString was = types->currentText();
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Information, ui::Button::Ok);
        types->setCurrentIndex(types->findText(s("PLU")));
        detail->cbxTypeChange();
        // value(0) gives an empty string when no message was shown, so a missing message fails
        // this check and doesn't read past the end of the list.
        EXPECT_TRUE(prompter.texts().value(0).startsWith(s("The Type stays ") + was)) << prompter.texts().value(0).toStdString();
    }
    EXPECT_EQ(types->currentText(), was);
    EXPECT_EQ(detail->edtPLUCode()->text(), s("123456"));
    // Six digits fit a UPC-E: that switch stands, and the box takes no seventh.
    types->setCurrentIndex(types->findText(s("UPC_E")));
    detail->cbxTypeChange();
    EXPECT_EQ(types->currentText(), s("UPC_E"));
    EXPECT_EQ(detail->edtPLUCode()->maxLength(), 6);
    EXPECT_EQ(detail->edtPLUCode()->text(), s("123456"));
    // OK has to store the number and the new Type together, as both belong to the item's identity.
    // The two checks below read them from the row the form was opened on.
    ASSERT_TRUE(made->btnOKClick());
    EXPECT_EQ(plus.value(s("PLU Num")).toLongLong(), 123456);
    EXPECT_EQ(plus.value(s("Type")).toString(), s("UPC_E"));
    program("tEcrPrgSharp600PLU").CloseTable();
}

// One form stays open through three lookups: a number that exists under another Type, the same
// number with its own Type, and a number that is nowhere in the table. The record count tells a
// row found from a row added.
TEST_F(PluForms600, ANumberIsFoundWithItsTypeAndAddedOnlyWhenConfirmed)
{
    db::Table& plus = program("tEcrPrgSharp600PLU").OpenTable();
    ASSERT_TRUE(plus.first()); // 10001, a PLU
    const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PLU", plus);
    auto* detail = static_cast<TFrmEcrPrgSharp600Plu*>(made.get());
    auto* types = detail->findChild<QComboBox*>(s("cbxType"));
    // 10002 is an EAN-13: with "PLU" shown it is not there, and the user declines to add it.
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Confirmation, s("There is no PLU numbered 10002. Add it?"), ui::Button::No);
        // setText moves no focus, so the handler for leaving the box is called by hand each time.
        detail->edtPLUCode()->setText(s("10002"));
        detail->edtPLUCodeExit();
    }
    EXPECT_EQ(plus.recordCount(), 5);
    // With its Type shown it is found.
    types->setCurrentIndex(types->findText(s("EAN_13")));
    detail->cbxTypeChange();
    detail->edtPLUCode()->setText(s("10002"));
    // No question is scripted for this lookup: the row is found, the count stays at 5 and the
    // table moves to it.
    detail->edtPLUCodeExit();
    EXPECT_EQ(plus.recordCount(), 5);
    EXPECT_EQ(plus.value(s("PLU Num")).toLongLong(), 10002);
    EXPECT_EQ(plus.value(s("Type")).toString(), s("EAN_13"));
    // A new one, confirmed, comes with the new-row values and the Type shown.
    {
        testsupport::ScriptedPrompter prompter;
        prompter.expect(ui::MessageKind::Confirmation, ui::Button::Yes);
        // 777 is short enough to be a PLU, yet the row gets EAN_13. The Type comes from the box,
        // not from the size of the number.
        detail->edtPLUCode()->setText(s("777"));
        detail->edtPLUCodeExit();
    }
    ASSERT_TRUE(made->btnOKClick());
    EXPECT_EQ(plus.recordCount(), 6);
    ASSERT_TRUE(goTo(plus, 777));
    EXPECT_EQ(plus.value(s("Type")).toString(), s("EAN_13"));
    // These are the values that a row appended in the grid also gets when defaults are switched
    // on.
    EXPECT_EQ(plus.value(s("Department")).toInt(), 1);
    EXPECT_EQ(plus.value(s("Amt Entry Type")).toInt(), 2);
    EXPECT_EQ(plus.value(s("KP Text 1")).toString(), s("PL00000"));
    program("tEcrPrgSharp600PLU").CloseTable();
}

TEST_F(PluForms600, ARowWithoutAKnownTypeKeepsItAndABlankOneIsRefused)
{
    db::Table& plus = program("tEcrPrgSharp600PLU").OpenTable();
    ASSERT_TRUE(plus.first());
    plus.edit();
    // The table itself accepts a row with a null Type. The refusal comes from the form's OK.
    plus.setValue(s("Type"), QVariant());
    plus.post();
    const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PLU", plus);
    // Made after the form, so the scripted message belongs to OK and not to the loading of the
    // row.
    testsupport::ScriptedPrompter prompter;
    prompter.expect(ui::MessageKind::Information, s("You must have a Type"), ui::Button::Ok);
    EXPECT_FALSE(made->btnOKClick());
    program("tEcrPrgSharp600PLU").CloseTable();
}

TEST_F(PluForms600, BothSaleListFormsStoreAReceivedListBackUnchanged)
{
    struct Case
    {
        const char* table;
        QByteArray items;
        int columns;
        bool priceChange;
    };
    // The first line of a list is its item count. Each item follows with number, name, regular
    // price and sale price, and the PLU sale adds a base quantity as a fifth line. In the first
    // case "2" is followed by ten lines, the fifth being quantity 3 for item 10001. The last value
    // has no line end, and the form must write the list back without one.
    const Case cases[] = {
        {"tEcrPrgSharp600PluSale", "2\r\n10001\r\nITEM 1\r\n$1.01\r\n$0.99\r\n3\r\n10003\r\nITEM 3\r\n$1.03\r\n$0.50\r\n1",
         5, true},
        {"tEcrPrgSharp600DynUPCSale", "1\r\n10001\r\nITEM 1\r\n$1.01\r\n$0.99", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db::Table& lists = program(c.table).OpenTable();
        addList(lists, c.items);
        ASSERT_TRUE(lists.first());
        // Read back from the table instead of kept from addList, so any precision lost in storing
        // is missing on both sides of the later comparison.
        const QDateTime begin = lists.value(s("List Begin Date")).toDateTime();
        {
            const std::unique_ptr<TFrmEcrPrgMnt> made = form(c.table, lists);
            // One cast serves both programs, because both forms are of this class.
            auto* list = dynamic_cast<TfrmEcrPrgSharp750PLUSale*>(made.get());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->grdItems()->columnCount(), c.columns);
            // Column 3 holds the sale price in both layouts. The base quantity comes after it, in
            // column 4, so leaving it out moves nothing else.
            EXPECT_EQ(list->grdItems()->item(0, 3)->text(), s("$0.99"));
            EXPECT_EQ(list->findChild<QPushButton*>(s("btnPriceChange"))->isHidden(), !c.priceChange);
            // "Search By": the picker's indexes but its key, each found by its own field.
            QStringList searchBy;
            for (QAbstractButton* entry : list->rgpSearchBy()->buttons())
                searchBy.append(entry->text());
            EXPECT_EQ(searchBy, (QStringList{s("PLU Num"), s("Type"), s("Index"), s("Price Name 1")}));
            ui::TableModel* picker = list->pluModel();
            // The row count below must cover the whole table, not just the rows the model has
            // fetched so far.
            picker->fetchAll();
            // The values to look for are taken from the last row, and row 0 is made current again
            // before the search starts.
            picker->setCurrentRow(picker->rowCount() - 1);
            const QString wanted = picker->table().value(s("Type")).toString();
            const qint64 number = picker->table().value(s("PLU Num")).toLongLong();
            picker->setCurrentRow(0);
            // Button ids follow the entries checked above: 0 is PLU Num and 1 is Type.
            list->rgpSearchBy()->button(1)->setChecked(true);
            list->edtSearchValue()->setText(wanted.left(2));
            testsupport::ScriptedPrompter script;
            script.expect(ui::MessageKind::Information, s("Item Not Found"), ui::Button::Ok);
            list->btnSearchClick(); // Find First wants the whole text
            EXPECT_TRUE(script.isDone());
            list->edtSearchValue()->setText(wanted);
            list->btnSearchClick();
            EXPECT_EQ(picker->table().value(s("Type")).toString(), wanted);
            list->rgpSearchBy()->button(0)->setChecked(true);
            list->edtSearchValue()->setText(QString::number(number));
            list->btnSearchClick();
            EXPECT_EQ(picker->table().value(s("PLU Num")).toLongLong(), number);
            ASSERT_TRUE(made->btnOKClick());
        }
        ASSERT_TRUE(lists.first());
        EXPECT_EQ(lists.value(s("List Items")).toByteArray(), c.items);
        EXPECT_EQ(lists.value(s("List Begin Date")).toDateTime(), begin);
        program(c.table).CloseTable();
    }
}

TEST_F(PluForms600, ASalePriceWithGroupingGoesToTheRegisterInCents)
{
    db::Table& lists = program("tEcrPrgSharp600PluSale").OpenTable();
    // A count of zero is a complete list without items, so it opens with no warning.
    addList(lists, "0");
    ASSERT_TRUE(lists.first());
    {
        const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PluSale", lists);
        auto* list = static_cast<TfrmEcrPrgSharp600PLUSale*>(made.get());
        ASSERT_NE(list->pluModel(), nullptr);
        // The text has a currency sign and a grouping comma, and both must go before the price is
        // read. $1,234.50 is then stored as 123450 with two decimals and sent as the six digits
        // 123450.
        list->edtSalePrice()->setText(s("$1,234.50"));
        list->btnAddClick(); // the first PLU, at its own base quantity
        ASSERT_EQ(list->items().size(), 1u);
        EXPECT_EQ(list->grdItems()->item(0, 4)->text(), s("1"));
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(lists.first());
    const std::vector<sharp::SaleItem> items =
        sharp::SaleListItems(lists.value(s("List Items")).toByteArray(), sharp::kSaleItemLinesWithQuantity);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pluNumber, sim::kFirstItem + 1);
    EXPECT_EQ(items[0].salePrice, base::Decimal(123450, 2));
    EXPECT_EQ(items[0].baseQuantity, 1);
    program("tEcrPrgSharp600PluSale").CloseTable();

    std::vector<QByteArray> sent;
    // What is sent here is the PLU file, not the list: while the list is running, its price takes
    // the place of the item's own in the PLU record.
    ASSERT_TRUE(send("tEcrPrgSharp600PLU", &sent).ok);
    ASSERT_GE(sent.size(), 2u);
    // The record starts 8 bytes into the block. Its number comes first, padded with zeros to 14
    // digits, so 10001 reads 00000000010001. The price offset counts from the start of the record,
    // hence the 8 added below.
    EXPECT_EQ(sent[1].mid(8, 14), "00000000010001");
    EXPECT_EQ(sent[1].mid(8 + sim::kPlu600PriceAt, 6), "123450");
}

TEST_F(PluForms600, AnUnreadableListOpensEmptyWithAWarningAndIsKept)
{
    db::Table& lists = program("tEcrPrgSharp600PluSale").OpenTable();
    // "ONE" stands where the item count belongs, so the list can't be split into items.
    addList(lists, "ONE\r\n10001");
    ASSERT_TRUE(lists.first());
    {
        testsupport::ScriptedPrompter prompter;
        // The warning comes while the form is made and activated, so the script has to be in place
        // before form() is called.
        prompter.expect(ui::MessageKind::Warning, ui::Button::Ok);
        const std::unique_ptr<TFrmEcrPrgMnt> made = form("tEcrPrgSharp600PluSale", lists);
        auto* list = static_cast<TfrmEcrPrgSharp600PLUSale*>(made.get());
        EXPECT_TRUE(list->items().empty());
        // OK is pressed on an empty grid. Had the form stored what it shows, the bytes it couldn't
        // read would be lost.
        ASSERT_TRUE(made->btnOKClick());
    }
    ASSERT_TRUE(lists.first());
    EXPECT_EQ(lists.value(s("List Items")).toByteArray(), QByteArray("ONE\r\n10001"));
    program("tEcrPrgSharp600PluSale").CloseTable();
}

TEST_F(PluForms600, ThePluAndSaleItemsListingsPrintToPdf)
{
    tEcrPrg& prg = program("tEcrPrgSharp600PLU");
    db::Table& plus = prg.OpenTable();
    const GridListingFactory* factory = findGridListing(prg.GetGrdRptForm());
    ASSERT_NE(factory, nullptr);
    // The listing gets the database and the table's name and not the table object opened above.
    const std::unique_ptr<TFrmEcrPrgMntGrdQr> listing = (*factory)(*tEcrPrg::ProgDatabase(), plus.name(), {});
    const report::Document plu = listing->Layout();
    ASSERT_GE(plu.pageCount(), 1);
    const QStringList texts = plu.texts(0);
    // The first four texts are headings. EAN_13 is a value from a row, so it shows that data was
    // printed as well.
    for (const char* text : {"PLU/UPC", "Menu Type", "KP Text #", "Output KP #", "EAN_13"})
        EXPECT_TRUE(texts.contains(s(text))) << text;
    const QString pdf = path("plu.pdf");
    report::writePdf(plu, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    prg.CloseTable();

    std::vector<sharp::SaleItem> items = {
        {10001, s("ITEM 1"), base::Decimal(101, 2), base::Decimal(123450, 2), 3},
        {10003, s("ITEM 3"), base::Decimal(103, 2), base::Decimal(50, 2), 1},
    };
    // Two listings at once, each on its own items.
    TFrmEcrPrgSharp600PLUSaleItemsQr first(items);
    // Built before the first listing is laid out. If the two shared their items, the first would
    // print only ITEM 3, or ITEM 1 would turn up in the second.
    TFrmEcrPrgSharp600PLUSaleItemsQr second({items[1]});
    const report::Document sale = first.Layout();
    ASSERT_EQ(sale.pageCount(), 1);
    const QStringList saleTexts = sale.texts(0);
    for (const char* text : {"PLU Sale Items", "PLU Number", "Reg. Price", "Base Qty", "ITEM 1", "ITEM 3"})
        EXPECT_TRUE(saleTexts.contains(s(text))) << text;
    EXPECT_FALSE(second.Layout().texts(0).contains(s("ITEM 1")));
    report::writePdf(sale, path("sale.pdf"));
    EXPECT_GT(QFileInfo(path("sale.pdf")).size(), 0);
}
