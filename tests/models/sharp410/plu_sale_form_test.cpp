// "PLU Sale List" of the 410 and 420 offscreen: the PLU table of the machine's ROM beside the list,
// searched by code and descriptor, sale prices within the register's six digits, and a list that
// ends before it begins kept from being stored.
#include "models/sharp410/plu_sale_form.h"

#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp410/machine_410.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;

// Each test calls fill() and then form(), because the form is built on the sale program and list
// table that fill() opens. The two machine programs and their tables are reached through raw
// pointers, while the form is owned here.
class SaleForm410 : public Sharp410Machine
{
protected:
    void SetUp() override
    {
        Sharp410Machine::SetUp();
        // Qt widgets can't be constructed before an application object exists.
        testsupport::ensureApplication();
    }

    // The machine's PLU program `pluClass` holding COLA (5), DIET COLA (7) and TEA (123), and one
    // empty list in its sale program `saleClass`, current.
    void fill(const char* pluClass, const char* saleClass)
    {
        // ASSERT_ macros return from the enclosing function, which is why this helper is void.
        m_plu = m_ecr->FindPrgByClass(pluClass);
        m_sale = m_ecr->FindPrgByClass(saleClass);
        ASSERT_NE(m_plu, nullptr);
        ASSERT_NE(m_sale, nullptr);
        db::Table& plus = m_plu->OpenTable();
        // COLA also occurs inside DIET COLA, so a search for it has a second match to move on to.
        for (const auto& [code, name, price] :
             {std::tuple{5, "COLA", 1.5}, std::tuple{7, "DIET COLA", 1.75}, std::tuple{123, "TEA", 1.25}}) {
            plus.append();
            plus.setValue(s("PLU Code"), code);
            // Type is set only where the table's definition has it, so the same rows can serve
            // each PLU program.
            if (plus.def().field(s("Type")) != nullptr)
                plus.setValue(s("Type"), s("PLU"));
            plus.setValue(s("Descriptor"), s(name));
            plus.setValue(s("Price 1"), price);
            plus.post();
        }
        m_lists = &m_sale->OpenTable();
        m_lists->append();
        m_lists->setValue(s("List Num"), 1);
        m_lists->post();
        // Makes the posted list the current record before the form is given the table.
        m_lists->first();
    }
    void TearDown() override
    {
        // The form was built with a reference to the list table, so it goes before the tables are
        // closed. The null checks let this run when fill() never did.
        m_form.reset();
        if (m_plu != nullptr)
            m_plu->CloseTable();
        if (m_sale != nullptr)
            m_sale->CloseTable();
        Sharp410Machine::TearDown();
    }

    // The returned reference lasts until the next form() call or TearDown(), since either destroys
    // the form. FormActivate() is called by hand because the form is never shown.
    TfrmEcrPrgSharp410PLUSale& form(bool rcc2A)
    {
        if (rcc2A)
            m_form = std::make_unique<TfrmEcrPrgSharp410PLUSale2A>(nullptr, m_sale, *m_lists);
        else
            m_form = std::make_unique<TfrmEcrPrgSharp410PLUSale>(nullptr, m_sale, *m_lists);
        m_form->FormActivate();
        return *m_form;
    }

    tEcrPrg* m_plu = nullptr;
    tEcrPrg* m_sale = nullptr;
    db::Table* m_lists = nullptr;
    std::unique_ptr<TfrmEcrPrgSharp410PLUSale> m_form;
};

} // namespace

TEST_F(SaleForm410, EachFormListsThePluTableOfItsRomOnItsModel)
{
    struct Rom
    {
        const TClass* model;
        const char* plu;
        const char* sale;
        bool rcc2A;
    };
    for (const Rom& rom : {Rom{&tEcrSharp4101A::StaticClass(), "tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUSale", false},
                           Rom{&tEcrSharp4102A::StaticClass(), "tEcrPrgSharp410PLU2A", "tEcrPrgSharp410PLUSale2A", true},
                           Rom{&tEcrSharp4201A::StaticClass(), "tEcrPrgSharp420PLU", "tEcrPrgSharp420PLUSale", false},
                           Rom{&tEcrSharp4202A::StaticClass(), "tEcrPrgSharp420PLU2A", "tEcrPrgSharp420PLUSale2A", true}}) {
        SCOPED_TRACE(rom.plu);
        // Releases the previous pass's form and tables before make() sets up the next model; on
        // the first pass the program pointers are still null.
        TearDown();
        // TearDown() leaves these pointers set, so they are cleared to keep none from the previous
        // machine.
        m_plu = m_sale = nullptr;
        make(*rom.model);
        fill(rom.plu, rom.sale);
        TfrmEcrPrgSharp410PLUSale& made = form(rom.rcc2A);
        ASSERT_NE(made.pluModel(), nullptr);
        // Matching the end of the name allows a prefix, yet still tells the ROMs apart: a name
        // ending in PLU2A doesn't end in PLU.
        EXPECT_TRUE(made.pluModel()->table().def().name.endsWith(s(rom.plu), Qt::CaseInsensitive))
            << made.pluModel()->table().def().name.toStdString();
        EXPECT_EQ(made.pluModel()->table().recordCount(), 3);
        ASSERT_EQ(made.rgpSearchBy()->buttons().size(), 2);
        EXPECT_EQ(made.rgpSearchBy()->button(0)->text(), s("PLU Code"));
        EXPECT_EQ(made.rgpSearchBy()->button(1)->text(), s("Descriptor"));
    }
}

TEST_F(SaleForm410, ItemsAreFoundByCodeAndDescriptorAndTheirListIsStoredOnOk)
{
    fill("tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUSale");
    testsupport::ScriptedPrompter script;
    TfrmEcrPrgSharp410PLUSale& made = form(false);
    made.edtSearchValue()->setText(s("123"));
    made.btnSearchClick();
    EXPECT_EQ(made.pluModel()->table().value(s("Descriptor")).toString(), s("TEA"));
    made.edtSalePrice()->setText(s("0.99"));
    made.btnAddClick();

    made.rgpSearchBy()->button(1)->setChecked(true);
    // The lower-case text has to match inside a descriptor: one step past the first hit must reach
    // DIET COLA, code 7.
    made.edtSearchValue()->setText(s("cola"));
    made.btnSearchClick();
    made.btnSearchNextClick();
    EXPECT_EQ(made.pluModel()->table().value(s("PLU Code")).toInt(), 7);
    // The highest price accepted, six digits in all.
    made.edtSalePrice()->setText(s("9999.99"));
    made.btnAddClick();
    ASSERT_TRUE(made.btnOKClick());
    m_lists->first();
    // The item count comes first, then four lines per item: code, descriptor, the PLU's own Price
    // 1 and the sale price. For TEA that is 123, TEA, $1.25 and the typed $0.99. CRLF separates
    // the lines, with none after the last.
    EXPECT_EQ(m_lists->value(s("List Items")).toByteArray(),
              "2\r\n123\r\nTEA\r\n$1.25\r\n$0.99\r\n7\r\nDIET COLA\r\n$1.75\r\n$9,999.99");
}

TEST_F(SaleForm410, ASalePriceTheRegisterCannotHoldIsRefusedWithItsRange)
{
    fill("tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUSale");
    testsupport::ScriptedPrompter script;
    const QString range = s("Value for Sales Price must be between 0.00 and 9999.99.");
    // One message is expected per refused price, 10000 above the range and -1 below it.
    script.expect(ui::MessageKind::Information, range, ui::Button::Ok);
    script.expect(ui::MessageKind::Information, range, ui::Button::Ok);
    TfrmEcrPrgSharp410PLUSale& made = form(false);
    for (const char* price : {"10000", "-1"}) {
        made.edtSalePrice()->setText(s(price));
        made.btnAddClick();
        EXPECT_TRUE(made.items().empty()) << price;
    }
    EXPECT_EQ(script.shown().size(), 2u);
}

TEST_F(SaleForm410, AListThatEndsBeforeItBeginsIsNotStored)
{
    fill("tEcrPrgSharp410PLU", "tEcrPrgSharp410PLUSale");
    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Warning, ui::Button::Ok);
    TfrmEcrPrgSharp410PLUSale& made = form(false);
    // The end is a day earlier but at a later hour, 18:00 against 08:00, so comparing times alone
    // would not catch it.
    made.dtpBegin()->setDate(QDate(2026, 12, 20));
    made.dtpBeginTime()->setTime(QTime(8, 0));
    made.dtpEnd()->setDate(QDate(2026, 12, 19));
    made.dtpEndTime()->setTime(QTime(18, 0));
    EXPECT_FALSE(made.btnOKClick());
    ASSERT_EQ(script.shown().size(), 1u);

    // Only the date changes; the end time stays 18:00, which makes the list valid and shows that
    // date and time are stored as one value.
    made.dtpEnd()->setDate(QDate(2026, 12, 20));
    ASSERT_TRUE(made.btnOKClick());
    m_lists->first();
    EXPECT_EQ(m_lists->value(s("List End Date")).toDateTime(), QDateTime(QDate(2026, 12, 20), QTime(18, 0)));
}
