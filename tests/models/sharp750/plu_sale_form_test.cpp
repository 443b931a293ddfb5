// The 750 sale-list form driven offscreen, the prices of a list's items text, and a sale price
// entered in the form reaching the register with the next PLU send.
#include "tests/models/sharp750/machine_750.h"

#include "models/sharp750/plu_grid_form.h"
#include "models/sharp750/plu_sale_form.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp750/link_750.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::s;

// The parse result is dereferenced unchecked, so the text has to be a plain valid decimal such as
// "1.99". Currency signs and grouping are left to the functions under test.
base::Decimal money(const char* text)
{
    return *base::Decimal::parse(s(text));
}

// Gives each test a PLU table of two rows, 5 COFFEE at 1.50 and 7 TEA at 1.25, and an empty
// sale-list table. A test adds one list with addList, opens the form on it with form(), drives the
// form's handlers directly and reads the result back from m_lists.
class SaleForm750 : public Machine750Test
{
protected:
    void SetUp() override
    {
        Machine750Test::SetUp();
        // Qt needs an application object before the first widget is constructed, and form() makes
        // widgets.
        testsupport::ensureApplication();
        db::Table& plus = emptyTable(*program("tEcrPrgSharp750PLU002"));
        for (const auto& [number, name, price] : {std::tuple{5, "COFFEE", 1.5}, std::tuple{7, "TEA", 1.25}}) {
            plus.append();
            // Called straight after the append and before the named values are set, so nothing it
            // writes can replace the number, name and price below.
            sharp750::PluGridNewRow(plus, true);
            plus.setValue(s("PLU Num"), number);
            plus.setValue(s("Price Name 1"), s(name));
            plus.setValue(s("Price 1"), price);
            // An old change time, so that a test can tell when adding a PLU to a sale stamps the
            // row with the clock's time.
            plus.setValue(s("DtModified"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
            plus.post();
        }
        m_sale = program("tEcrPrgSharp750PLUSale");
        m_lists = &emptyTable(*m_sale);
    }
    void TearDown() override
    {
        // Both tables are closed while the machine that owns their programs still exists; the base
        // TearDown comes last.
        program("tEcrPrgSharp750PLU002")->CloseTable();
        m_sale->CloseTable();
        Machine750Test::TearDown();
    }

    // A null items value stands for a list that has never been edited. The dates are fixed, 1
    // March 08:00 to 3 March 18:00, and AStoredListGoesBackUnchanged checks parts of them in the
    // form.
    void addList(qint64 number, const QVariant& items)
    {
        m_lists->append();
        m_lists->setValue(s("List Num"), number);
        m_lists->setValue(s("List Name"), s("SPRING"));
        m_lists->setValue(s("List Begin Date"), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        m_lists->setValue(s("List End Date"), QDateTime(QDate(2024, 3, 3), QTime(18, 0)));
        m_lists->setValue(s("List Items"), items);
        m_lists->post();
        // The form is handed the table and no list number, so the cursor has to stand on the list
        // to be edited.
        m_lists->first();
    }

    // FormActivate is called by hand because the form is never shown. The form works on m_lists
    // itself, so what btnOKClick saves can be read there afterwards.
    std::unique_ptr<TfrmEcrPrgSharp750PLUSale> form()
    {
        auto made = std::make_unique<TfrmEcrPrgSharp750PLUSale>(nullptr, m_sale, *m_lists);
        made->FormActivate();
        return made;
    }

    tEcrPrgSharp750* m_sale = nullptr;
    // Borrowed from m_sale and valid only until TearDown closes that program's table.
    db::Table* m_lists = nullptr;
};

} // namespace

TEST(SaleListPrice, ReadsAPriceWithOrWithoutItsSignAndGrouping)
{
    struct Case
    {
        const char* text;
        // No value means that the text must be refused.
        std::optional<const char*> price;
    };
    // The sign and the grouping are each optional, but a group must be complete: "$1,234.50" is
    // read as 1234.50 while "$12,34" is refused. A negative price and a lone "$" are no prices
    // either.
    for (const Case& c : {Case{"$1.99", "1.99"}, Case{"1.99", "1.99"}, Case{"$1,234.50", "1234.50"},
                          Case{"1234.5", "1234.5"}, Case{"-$0.50", std::nullopt}, Case{"$", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"$12,34", std::nullopt}}) {
        const std::optional<base::Decimal> price = sharp::SaleListPrice(s(c.text));
        if (c.price.has_value()) {
            ASSERT_TRUE(price.has_value()) << c.text;
            EXPECT_EQ(*price, money(*c.price)) << c.text;
        } else {
            EXPECT_FALSE(price.has_value()) << c.text;
        }
    }
    // The items text is one format whatever the locale.
    const QByteArray text = sharp::SaleListText({{5, s("COFFEE"), money("1234.5"), money("1000")}});
    // The first line is the number of items; each item then takes four lines: PLU number, name,
    // regular price and sale price.
    EXPECT_EQ(text, "1\r\n5\r\nCOFFEE\r\n$1,234.50\r\n$1,000.00");
    // The answer is the item's last line, the sale price 1000, and not the regular price 1234.50
    // above it.
    EXPECT_EQ(sharp::SalePriceInList(text, 5), money("1000"));
    EXPECT_EQ(sharp::SalePriceInList("1\r\n5\r\nCOFFEE\r\n1.50\r\n0.99", 5), money("0.99"));
}

TEST_F(SaleForm750, ANewListOpensWithOneEmptyRowThatTheFirstItemFills)
{
    // Differs from the rows' change time of 1 January, so the DtModified check below can only pass
    // if the add stamped the row.
    m_clock.setNow(QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
    addList(1, QVariant());
    // The two messages come in this order: the first from adding PLU 5 twice, the second from the
    // price "cheap".
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Information, s("This PLU is already in the sale list."), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("You have not entered a valid sale price."), ui::Button::Ok);
    const auto made = form();
    EXPECT_EQ(made->windowTitle(), s("PLU Sale List"));
    // The grid shows one row although the list has no items; the first add fills that row, so the
    // count is still 1 afterwards.
    EXPECT_EQ(made->grdItems()->rowCount(), 1);
    EXPECT_EQ(made->grdItems()->horizontalHeaderItem(3)->text(), s("Sale Price"));
    ASSERT_NE(made->pluModel(), nullptr);
    EXPECT_EQ(made->edtRegPrice()->text(), s("$1.50"));

    // A third decimal is rounded to cents, so 1.999 enters the list as 2.00.
    made->edtSalePrice()->setText(s("1.999"));
    made->btnAddClick();
    EXPECT_EQ(made->grdItems()->rowCount(), 1);
    EXPECT_EQ(made->grdItems()->item(0, 0)->text(), s("5"));
    EXPECT_EQ(made->grdItems()->item(0, 2)->text(), s("$1.50"));
    EXPECT_EQ(made->grdItems()->item(0, 3)->text(), s("$2.00"));
    EXPECT_TRUE(made->edtSalePrice()->text().isEmpty());
    db::Table& plus = made->pluModel()->table();
    EXPECT_EQ(plus.value(s("DtModified")).toDateTime(), m_clock.now()) << "the PLU goes with the next changes";

    // The same PLU again: refused, nothing changes.
    made->edtSalePrice()->setText(s("1.00"));
    made->btnAddClick();
    ASSERT_EQ(made->items().size(), 1u);
    // The refused 1.00 has not replaced the price entered first.
    EXPECT_EQ(made->items()[0].salePrice, money("2.00"));

    // Moves from COFFEE to TEA, because btnAddClick takes the PLU from the model's current row.
    made->pluModel()->setCurrentRow(1);
    made->edtSalePrice()->setText(s("cheap"));
    made->btnAddClick();
    EXPECT_EQ(made->items().size(), 1u);
    made->edtSalePrice()->setText(s("0.99"));
    made->btnAddClick();
    EXPECT_EQ(made->grdItems()->rowCount(), 2);
    ASSERT_TRUE(made->btnOKClick());
    m_lists->first();
    // Items are stored in the order they were added, and the failed attempts have left no trace in
    // the count or the lines.
    EXPECT_EQ(m_lists->value(s("List Items")).toByteArray(),
              "2\r\n5\r\nCOFFEE\r\n$1.50\r\n$2.00\r\n7\r\nTEA\r\n$1.25\r\n$0.99");
    EXPECT_TRUE(script.isDone());
}

TEST_F(SaleForm750, PricesShowInTheProfilesCurrencyAndAreStoredInOneFormat)
{
    base::LocaleProfile euro;
    euro.setDecimalSeparator(u',');
    euro.setThousandSeparator(u'.');
    euro.setCurrencySymbol(s("EUR "));
    // The override holds until the end of the test, so the form is built, edited and saved under
    // the euro profile.
    const base::ScopedLocaleOverride scope(euro);
    addList(1, sharp::SaleListText({{7, s("TEA"), money("1234.5"), money("1.10")}}));
    const auto made = form();
    EXPECT_EQ(made->grdItems()->item(0, 2)->text(), s("EUR 1.234,50"));
    made->grdItems()->selectRow(0);
    // Typed in the profile's own notation, with its symbol and decimal comma; it is saved below as
    // "$0.95".
    made->edtSalePrice()->setText(s("EUR 0,95"));
    made->btnPriceChangeClick();
    EXPECT_EQ(made->grdItems()->item(0, 3)->text(), s("EUR 0,95"));
    ASSERT_TRUE(made->btnOKClick());
    m_lists->first();
    EXPECT_EQ(m_lists->value(s("List Items")).toByteArray(), "1\r\n7\r\nTEA\r\n$1,234.50\r\n$0.95");
}

TEST_F(SaleForm750, RemovingTheOnlyItemLeavesAnEmptyListOfOneLine)
{
    addList(1, sharp::SaleListText({{7, s("TEA"), money("1.25"), money("0.99")}}));
    testsupport::ScriptedPrompter script;
    // Comes from btnPriceChangeClick, which finds no item left to change.
    script.expect(ui::MessageKind::Information, s("There are no PLUs in your sale to edit"), ui::Button::Ok);
    const auto made = form();
    made->grdItems()->selectRow(0);
    made->btnDeleteClick();
    EXPECT_EQ(made->grdItems()->rowCount(), 1);
    // The remaining row is a placeholder without cells, so code reading the grid must expect a
    // null item here.
    EXPECT_EQ(made->grdItems()->item(0, 0), nullptr);
    made->edtSalePrice()->setText(s("2"));
    made->btnPriceChangeClick();
    // The typed "2" has been formatted to two decimals, and the refused change leaves it in the
    // edit field.
    EXPECT_EQ(made->edtSalePrice()->text(), s("2.00"));
    ASSERT_TRUE(made->btnOKClick());
    m_lists->first();
    // An emptied list is saved as its count line alone, which differs from the null of a list
    // never edited.
    EXPECT_EQ(m_lists->value(s("List Items")).toByteArray(), "0");
    EXPECT_TRUE(script.isDone());
}

TEST_F(SaleForm750, AStoredListGoesBackUnchanged)
{
    for (const QVariant& items :
         {QVariant(sharp::SaleListText({{7, s("TEA"), money("1.25"), money("0.99")}})), QVariant()}) {
        // Removes the list of the previous pass, so that first() can only land on the one added
        // next.
        emptyTable(*m_sale);
        addList(1, items);
        QVariantList before;
        for (const db::FieldDef& def : m_lists->def().fields)
            before << m_lists->value(def.name);
        {
            // The form lives in a scope of its own and is gone before the row is compared.
            const auto made = form();
            EXPECT_EQ(made->dtpBeginTime()->time(), QTime(8, 0));
            EXPECT_EQ(made->dtpEnd()->date(), QDate(2024, 3, 3));
            ASSERT_TRUE(made->btnOKClick());
        }
        m_lists->first();
        QVariantList after;
        for (const db::FieldDef& def : m_lists->def().fields)
            after << m_lists->value(def.name);
        // Covers each field of the row, so in the second pass the null items must still be null
        // and not have become "0".
        EXPECT_EQ(after, before);
    }
}

TEST_F(SaleForm750, SearchesThePluTable)
{
    addList(1, QVariant());
    testsupport::ScriptedPrompter script;
    // In order: the blank search, the search for 8, and the second search-next, whose message is
    // spelled with a small "f".
    script.expect(ui::MessageKind::Information, s("Searching value is blank"), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("Item Not Found"), ui::Button::Ok);
    script.expect(ui::MessageKind::Information, s("Item not found"), ui::Button::Ok);
    const auto made = form();
    made->btnSearchClick();
    made->edtSearchValue()->setText(s("7"));
    made->btnSearchClick();
    EXPECT_EQ(made->pluModel()->table().value(s("PLU Num")).toInt(), 7);
    EXPECT_EQ(made->edtRegPrice()->text(), s("$1.25"));
    made->edtSearchValue()->setText(s("8"));
    made->btnSearchClick();
    // With the second button checked the search looks in the names: "ea" finds TEA, so part of the
    // name is enough and case does not count.
    made->rgpSearchBy()->button(1)->setChecked(true);
    made->pluModel()->setCurrentRow(0);
    made->edtSearchValue()->setText(s("ea"));
    made->btnSearchNextClick();
    EXPECT_EQ(made->pluModel()->table().value(s("PLU Num")).toInt(), 7);
    // TEA is the last row, so searching on from it finds nothing.
    made->btnSearchNextClick();
    EXPECT_TRUE(script.isDone());
}

// A sale price entered in the form goes out as the PLU's first price with the next PLU send.
TEST(SaleTransfer750, ASalePriceEnteredInTheFormReachesTheRegister)
{
    testsupport::FakeClock clock;
    clock.setNow(QDateTime(QDate(2024, 3, 2), QTime(12, 0)));
    testsupport::ensureApplication();
    Link750Rig r;
    r.tables.takeSendsOf(r.rig.reg);
    r.tables.setPlus({{5, 1, 150, "COFFEE"}, {7, 1, 125, "TEA"}});
    r.install();
    // The allocation is received before the PLU table, as the PLU send takes its field widths from
    // it.
    ASSERT_TRUE(r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) << r.memo();
    tEcrPrg& plu = *r.program("tEcrPrgSharp750PLU002");
    ASSERT_TRUE(r.receive(plu)) << r.memo();
    // The sale list is made after the receive.
    clock.advance(std::chrono::minutes(1));

    tEcrPrg& sale = *r.program("tEcrPrgSharp750PLUSale");
    db::Table& lists = sale.OpenTable();
    lists.append();
    // Only the number is set here; the dates and the items come from the form.
    lists.setValue(s("List Num"), 1);
    lists.post();
    lists.first();
    {
        TfrmEcrPrgSharp750PLUSale made(nullptr, &sale, lists);
        made.FormActivate();
        // The period encloses the clock's 2 March, so the sale is running when the PLUs are sent.
        made.dtpBegin()->setDate(QDate(2024, 3, 1));
        made.dtpBeginTime()->setTime(QTime(8, 0));
        made.dtpEnd()->setDate(QDate(2024, 3, 3));
        made.dtpEndTime()->setTime(QTime(18, 0));
        made.pluModel()->setCurrentRow(1);
        made.edtSalePrice()->setText(s("0.89"));
        // Stamps PLU 7 with a time later than the receive, which is what makes the changes-only
        // send pick it up.
        made.btnAddClick();
        ASSERT_TRUE(made.btnOKClick());
    }
    sale.CloseTable();
    plu.CloseTable();

    clock.advance(std::chrono::minutes(1));
    ASSERT_TRUE(r.send(*r.program("tEcrPrgSharp750PluCO"))) << r.memo();
    const std::vector<sim::Sharp750Tables::Plu> held = r.tables.plus();
    ASSERT_EQ(held.size(), 2u);
    // PLU 5 was not put on sale and keeps its 150 cents; PLU 7 now has the 89 entered in the form.
    EXPECT_EQ(held[0].priceCents, 150);
    EXPECT_EQ(held[1].priceCents, 89);
}
