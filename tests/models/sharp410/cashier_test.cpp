// The cashiers of a 410 and a 420: the record as the register reads it, numbers and codes it
// cannot hold refused rather than cut, the record form's range checks and the listing.
#include "models/sharp410/cashier_form.h"

#include "editing/grid_listing.h"
#include "platform/report/document.h"
#include "tests/models/program_listing.h"
#include "tests/models/sharp410/tables_410.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;
using Sim410 = sim::Sharp410Tables;

constexpr const char* kCashier410Class = "tEcrPrgSharp410Cashier";

// One row to send and the hex text expected for it. Number, code and drawer are QVariants so that
// they go to the table just as the case gives them.
struct CashierRecordCase
{
    std::string name;
    QVariant number;
    QVariant code;
    QVariant drawer;
    QString descriptor;
    QByteArray record; // empty: the send is refused
};

// gtest finds this by argument lookup and shows the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const CashierRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class CashierRecord410 : public SmallTables410, public ::testing::WithParamInterface<CashierRecordCase>
{
};

} // namespace

// Ann shows the layout: number 07, code 1234, drawer 02, a byte 00, then the name as eight ASCII
// bytes, ANN filled up with five spaces (20). The refused cases expect an empty result, so nothing
// of a row that does not fit may go out.
TEST_P(CashierRecord410, SendsTheFieldsInTheirPlacesAndRefusesWhatTheRecordCannotHold)
{
    const CashierRecordCase& c = GetParam();
    add(kCashier410Class, [&](db::Table& cashiers) {
        cashiers.setValue(s("Cashier Num"), c.number);
        cashiers.setValue(s("Code"), c.code);
        cashiers.setValue(s("Drawer Open"), c.drawer);
        cashiers.setValue(s("Descriptor"), c.descriptor);
    });
    EXPECT_EQ(sentRecords(kCashier410Class), c.record);
}

// The limits sit on either side of the digits available: number 99 and code 9999 go out, 100 and
// 10000 do not. The record accepts a number of 99 although the form further down stops at 20.
INSTANTIATE_TEST_SUITE_P(
    Cashiers, CashierRecord410,
    ::testing::Values(
        CashierRecordCase{"Ann", 7, 1234, 2, s("ANN"), "07" "1234" "02" "00" "414E4E2020202020"},
        CashierRecordCase{"HighestCode", 99, 9999, 0, s("BOB"), "99" "9999" "00" "00" "424F422020202020"},
        CashierRecordCase{"NumberOfThreeDigits", 100, 1, 0, s("X"), {}},
        CashierRecordCase{"CodeOfFiveDigits", 1, 10000, 0, s("X"), {}},
        CashierRecordCase{"NegativeCode", 1, -1, 0, s("X"), {}},
        CashierRecordCase{"DrawerBeyondItsBits", 1, 1, 4, s("X"), {}}),
    [](const ::testing::TestParamInfo<CashierRecordCase>& info) { return info.param.name; });

// Names are treated differently from numbers: a long one is shortened to its first eight letters
// and still sent.
TEST_F(SmallTables410, ACashierNameOfTwelveLettersSendsItsFirstEight)
{
    add(kCashier410Class, [](db::Table& cashiers) {
        cashiers.setValue(s("Cashier Num"), 1);
        cashiers.setValue(s("Descriptor"), s("ABCDEFGHIJKL"));
    });
    // The first ten hex digits are number (2), code (4), drawer (2) and the zero byte (2); what
    // follows is the name.
    EXPECT_EQ(sentRecords(kCashier410Class).mid(10), QByteArray("ABCDEFGH").toHex().toUpper());
}

TEST_F(SmallTables410, AReceivedCashierReadsItsFields)
{
    serve(kCashier410Class, Sim410::kCashierCode, {Sim410::cashier410(12, 4321, 0x01, "MARY")},
          Sim410::cashierWidths410());
    db::Table& cashiers = program(kCashier410Class).OpenTable();
    ASSERT_TRUE(cashiers.findKey({12}));
    EXPECT_EQ(cashiers.value(s("Code")).toInt(), 4321);
    EXPECT_EQ(cashiers.value(s("Drawer Open")).toInt(), 1);
    // Trimmed because the register's name field has a fixed width of eight and may come back with
    // trailing spaces.
    EXPECT_EQ(cashiers.value(s("Descriptor")).toString().trimmed(), s("MARY"));
    program(kCashier410Class).CloseTable();
}

namespace {

// What the form's edits hold when one of them is left, and what it says.
struct CashierEditCase
{
    std::string name;
    const char* number;
    const char* code;
    const char* drawer;
    const char* message; // nullptr: all accepted
    int cleared;         // the edit set to 0 after the message
};

void PrintTo(const CashierEditCase& c, std::ostream* os)
{
    *os << c.name;
}

class CashierForm410 : public SmallTables410, public ::testing::WithParamInterface<CashierEditCase>
{
};

} // namespace

// The edits are numbered 1 number, 2 descriptor, 3 code, 4 drawer, and the descriptor has no range
// to check. Validate has to return false exactly when a message is shown, and has to stop at the
// first fault.
TEST_P(CashierForm410, LeavingAnEditChecksTheNumberCodeAndDrawerInTurn)
{
    const CashierEditCase& c = GetParam();
    serve(kCashier410Class, Sim410::kCashierCode, {Sim410::cashier410(3, 55, 0, "JO")}, Sim410::cashierWidths410());
    tEcrPrg& prg = program(kCashier410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    TfrmEcrPrgSharp410Cashier form(nullptr, &prg, table);
    form.show();
    form.FormActivate();
    form.edit(1)->setText(s(c.number));
    form.edit(3)->setText(s(c.code));
    form.edit(4)->setText(s(c.drawer));
    testsupport::ScriptedPrompter script;
    // The expected message is queued before Validate runs, since the prompt is answered during
    // that call. With no message the script stays empty and isDone holds at once.
    if (c.message != nullptr)
        script.expect(ui::MessageKind::Information, s(c.message), ui::Button::Ok);
    EXPECT_EQ(form.Validate(), c.message == nullptr);
    EXPECT_TRUE(script.isDone());
    // Indexed by edit number less one; the null entry stands for the descriptor, which the loop
    // skips.
    const char* typed[] = {c.number, nullptr, c.code, c.drawer};
    // Only the faulty edit is set to 0, and the others keep the typed text. A case with cleared 0
    // matches no edit, so all three must be unchanged.
    for (int n : {1, 3, 4})
        EXPECT_EQ(form.edit(n)->text(), n == c.cleared ? s("0") : s(typed[n - 1])) << n;
    form.btnCancelClick();
}

// In the last case both the number 25 and the drawer 5 are out of range: the number's message
// comes alone, edit 1 turns to 0 and edit 4 still reads 5.
INSTANTIATE_TEST_SUITE_P(
    Edits, CashierForm410,
    ::testing::Values(CashierEditCase{"HighestOfEach", "20", "9999", "2", nullptr, 0},
                      CashierEditCase{"NumberAbove20", "21", "1", "0", "Max Amount is 20", 1},
                      CashierEditCase{"NegativeNumber", "-1", "1", "0", "Min Amount is 0", 1},
                      CashierEditCase{"CodeAbove9999", "5", "10000", "0", "Max Amount is 9999", 3},
                      CashierEditCase{"NegativeCode", "5", "-3", "0", "Min Amount is 0", 3},
                      CashierEditCase{"DrawerOf3", "5", "1", "3", "Drawer Open can only be from 0-2", 4},
                      CashierEditCase{"NegativeDrawer", "5", "1", "-1", "Drawer Open can only be from 0-2", 4},
                      CashierEditCase{"OnlyTheFirstFaultIsTold", "25", "1", "5", "Max Amount is 20", 1}),
    [](const ::testing::TestParamInfo<CashierEditCase>& info) { return info.param.name; });

// A refused OK leaves the form usable: the same form then takes good values and stores them. The
// number is not touched, so the row keeps its key 3.
TEST_F(SmallTables410, TheCashierFormRefusesOkWithAValueOutOfRangeAndStoresAGoodOne)
{
    serve(kCashier410Class, Sim410::kCashierCode, {Sim410::cashier410(3, 55, 0, "JO")}, Sim410::cashierWidths410());
    tEcrPrg& prg = program(kCashier410Class);
    db::Table& table = prg.OpenTable();
    ASSERT_TRUE(table.first());
    {
        // The form lives in its own block so that it is gone before the row is read back and the
        // table closed.
        TfrmEcrPrgSharp410Cashier form(nullptr, &prg, table);
        form.show();
        form.FormActivate();
        {
            testsupport::ScriptedPrompter script;
            script.expect(ui::MessageKind::Information, s("Drawer Open can only be from 0-2"), ui::Button::Ok);
            form.edit(4)->setText(s("3"));
            EXPECT_FALSE(form.btnOKClick());
            EXPECT_TRUE(script.isDone());
        }
        form.edit(2)->setText(s("JOANNE"));
        form.edit(3)->setText(s("777"));
        form.edit(4)->setText(s("2"));
        ASSERT_TRUE(form.btnOKClick());
    }
    // Positions on the row again, so that the checks read what the table holds rather than what
    // the edits showed.
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.value(s("Descriptor")).toString(), s("JOANNE"));
    EXPECT_EQ(table.value(s("Code")).toInt(), 777);
    EXPECT_EQ(table.value(s("Drawer Open")).toInt(), 2);
    prg.CloseTable();
}

// Three cashiers have to fit on one page.
TEST_F(SmallTables410, TheCashierListingPrintsEveryCashier)
{
    serve(kCashier410Class, Sim410::kCashierCode, Sim410::cashierRecords410(3), Sim410::cashierWidths410());
    tEcrPrg& cashiers = program(kCashier410Class);
    const report::Document document = programListing(cashiers);
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    // contains compares whole texts, so each of these has to be printed as a text of its own.
    for (const char* text : {"Cashier", "Cashier Number", "Descriptor", "Code", "Drawer Open", "758"})
        EXPECT_TRUE(texts.contains(s(text))) << text;
    // The name as the register sent it, in its eight letters.
    EXPECT_EQ(texts.filter(s("CASH 2")).size(), 1);
}
