/*
 * Checks the input rules of table cell editors, first as plain functions (range message, bounded
 * number parsing, hexadecimal check) and then through the delegates that apply them. The delegate
 * tests share a model with a single cell: text goes into an editor, setModelData() stores or
 * refuses it, and the test reads the cell, takeRefusal() and the messages shown. Messages go to a
 * ScriptedPrompter, which is told what to expect before the call that raises the message.
 */
#include "platform/ui/delegates.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using base::Decimal;
using ui::NumberBounds;

// The bounds are counted in units of the last place: Decimal(99999, 2) is 999.99. The closing 2 is
// the number of places the field keeps.
const NumberBounds kPrice{QStringLiteral("Price"), Decimal(0, 2), Decimal(99999, 2), 2};
// The range starts at 1, so zero, and with it an empty text, falls outside.
const NumberBounds kGroup{QStringLiteral("Group"), Decimal(1, 0), Decimal(99, 0), 0};
// A price the register takes cut to cents.
const NumberBounds kCutPrice{QStringLiteral("Price"), Decimal(0, 2), Decimal(99999, 2), 2, base::Rounding::TowardZero};

TEST(RangeMessage, NamesTheFieldAndItsBoundsAsTheFieldWritesThem)
{
    EXPECT_EQ(ui::rangeMessage(kPrice), QStringLiteral("Value for Price must be between 0.00 and 999.99."));
    EXPECT_EQ(ui::rangeMessage(kGroup), QStringLiteral("Value for Group must be between 1 and 99."));
}

struct BoundedCase
{
    const char* name;
    // Points to one of the constants above, which outlive the tests; the row holds no copy of the
    // bounds.
    const NumberBounds* bounds;
    const char* text;
    std::optional<qint64> units; // at the field's places; nothing: refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoundedCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BoundedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseBounded : public testing::TestWithParam<BoundedCase>
{
};

TEST_P(ParseBounded, AcceptsWhatFitsAtTheFieldsPlaces)
{
    const BoundedCase& c = GetParam();
    const std::optional<Decimal> value = ui::parseBounded(*c.bounds, QString::fromLatin1(c.text));
    // Ends the test when the outcome is of the wrong kind, so that *c.units below is read only
    // where it holds a value.
    ASSERT_EQ(value.has_value(), c.units.has_value());
    if (value) {
        EXPECT_EQ(value->units(), *c.units);
        EXPECT_EQ(value->places(), c.bounds->places);
    }
}

// Rounding comes before the range check: 999.995 is 99999.5 units, goes half-even to 100000 and is
// refused as above 99999, while the cutting field turns 999.999 into 99999 and takes it. Half-even
// is also why 2.675 (267.5 units) becomes 268 but 98.5 becomes 98.
INSTANTIATE_TEST_SUITE_P(Cases, ParseBounded,
                         testing::Values(BoundedCase{"Inside", &kPrice, "12.34", 1234},
                                         BoundedCase{"HighestBound", &kPrice, "999.99", 99999},
                                         BoundedCase{"AboveHigh", &kPrice, "1000", std::nullopt},
                                         BoundedCase{"BelowLow", &kPrice, "-0.01", std::nullopt},
                                         BoundedCase{"ExtraPlacesRoundHalfEven", &kPrice, "2.675", 268},
                                         BoundedCase{"RoundsOverTheBound", &kPrice, "999.995", std::nullopt},
                                         BoundedCase{"EmptyIsZeroWhenAllowed", &kPrice, " ", 0},
                                         BoundedCase{"EmptyRefusedWhenZeroIsNot", &kGroup, "", std::nullopt},
                                         BoundedCase{"NotANumber", &kGroup, "7a", std::nullopt},
                                         BoundedCase{"WholeWithSpaces", &kGroup, " 42 ", 42},
                                         BoundedCase{"FractionOfWholeRounds", &kGroup, "98.5", 98},
                                         BoundedCase{"ExtraPlacesCut", &kCutPrice, "12.349", 1234},
                                         BoundedCase{"CutBelowTheBound", &kCutPrice, "999.999", 99999}),
                         [](const testing::TestParamInfo<BoundedCase>& info) { return std::string(info.param.name); });

TEST(HexText, DigitsOnlyWithinLength)
{
    // Digits of either case pass, and so does an empty text. The second argument limits the
    // length, so five digits fail against 4.
    EXPECT_TRUE(ui::isHexText(QStringLiteral("0aF9"), 4));
    EXPECT_TRUE(ui::isHexText(QString(), 4));
    EXPECT_FALSE(ui::isHexText(QStringLiteral("0aF9B"), 4));
    EXPECT_FALSE(ui::isHexText(QStringLiteral("0G"), 0));
}

class DelegateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget, and the tests make their editors
        // after this.
        testsupport::ensureApplication();
        m_model.setRowCount(1);
        m_model.setColumnCount(1);
        m_model.setData(m_model.index(0, 0), QVariant(qint64(5)));
    }

    // Made anew on each call, since a QModelIndex is meant for immediate use and not to be kept
    // across model changes.
    QModelIndex cell() { return m_model.index(0, 0); }

    QStandardItemModel m_model;
};

TEST_F(DelegateTest, BoundedNumberRefusesOutOfRangeThroughThePrompter)
{
    ui::BoundedNumberDelegate delegate(kGroup);
    QLineEdit editor;
    delegate.setEditorData(&editor, cell());
    EXPECT_EQ(editor.text(), QStringLiteral("5"));

    testsupport::ScriptedPrompter script;
    // The refusal happens inside setModelData(), so its message is scripted first. The cell then
    // keeps its 5, and takeRefusal() is how a caller learns that nothing was stored.
    script.expect(ui::MessageKind::Error, QStringLiteral("Value for Group must be between 1 and 99."), ui::Button::Ok);
    editor.setText(QStringLiteral("100"));
    delegate.setModelData(&editor, &m_model, cell());
    EXPECT_TRUE(delegate.takeRefusal());
    EXPECT_EQ(cell().data(), QVariant(qint64(5)));

    editor.setText(QStringLiteral("99"));
    delegate.setModelData(&editor, &m_model, cell());
    // A good value after a refused one reports no refusal, so the earlier one does not linger.
    EXPECT_FALSE(delegate.takeRefusal());
    EXPECT_EQ(cell().data(), QVariant(qint64(99)));
}

TEST_F(DelegateTest, DecimalFieldShowsAndStoresItsPlaces)
{
    ui::BoundedNumberDelegate delegate(kPrice);
    // The model may hold a plain double; the editor still writes it with the field's two places.
    m_model.setData(cell(), 1.5);
    QLineEdit editor;
    delegate.setEditorData(&editor, cell());
    EXPECT_EQ(editor.text(), QStringLiteral("1.50"));
    editor.setText(QStringLiteral("12.34"));
    delegate.setModelData(&editor, &m_model, cell());
    EXPECT_EQ(cell().data().toDouble(), 12.34);
}

// A number the user empties is stored as 0, and the user is told so; one that was never given
// (null) and stays empty is stored as 0 without a word, as is one typed as 0.
TEST_F(DelegateTest, AnEmptiedNumberSaysItIsStoredAsZero)
{
    ui::BoundedNumberDelegate delegate(kPrice);
    QLineEdit editor;
    {
        testsupport::ScriptedPrompter script;
        script.expect(ui::MessageKind::Information, QStringLiteral("Field Price is blank: 0.00 is stored."),
                      ui::Button::Ok);
        // The editor was never filled, so its text is empty while the cell still holds the 5 from
        // SetUp(). That difference is what counts as emptied.
        delegate.setModelData(&editor, &m_model, cell());
        EXPECT_TRUE(script.isDone());
        EXPECT_FALSE(delegate.takeRefusal());
        EXPECT_EQ(cell().data().toDouble(), 0.0);
    }
    // The first round has a null cell and an empty editor, the second 2.5 in the cell and a typed
    // "0". Nothing is scripted in either, and shown() must stay empty.
    for (const QVariant& before : {QVariant(), QVariant(2.5)}) {
        testsupport::ScriptedPrompter script;
        m_model.setData(cell(), before);
        editor.setText(before.isNull() ? QString() : QStringLiteral("0"));
        delegate.setModelData(&editor, &m_model, cell());
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(cell().data().toDouble(), 0.0);
    }
}

TEST_F(DelegateTest, HexTextIsStoredUpperCase)
{
    ui::HexTextDelegate delegate(QStringLiteral("Mask"), 4);
    QLineEdit editor;
    editor.setText(QStringLiteral("0a1f"));
    delegate.setModelData(&editor, &m_model, cell());
    EXPECT_EQ(cell().data().toString(), QStringLiteral("0A1F"));

    testsupport::ScriptedPrompter script;
    script.expect(ui::MessageKind::Error, QStringLiteral("Invalid hexadecimal value for Mask."), ui::Button::Ok);
    editor.setText(QStringLiteral("XY"));
    delegate.setModelData(&editor, &m_model, cell());
    EXPECT_TRUE(delegate.takeRefusal());
    // A refused text leaves the value stored before, not an empty cell.
    EXPECT_EQ(cell().data().toString(), QStringLiteral("0A1F"));
}

TEST_F(DelegateTest, ChoiceStoresTheValueOfTheCaption)
{
    // Captions and values pair up by position: the model holds 0 or 1 where the user sees Off or
    // On.
    ui::ChoiceDelegate delegate({QStringLiteral("Off"), QStringLiteral("On")}, {0, 1});
    // Without a parent widget nothing else would delete the editor, so the unique_ptr owns it.
    std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, {}, cell()));
    m_model.setData(cell(), 1);
    delegate.setEditorData(editor.get(), cell());
    EXPECT_EQ(delegate.displayText(cell().data(), QLocale()), QStringLiteral("On"));
    // The cast relies on the delegate making a QComboBox. Index 0 is the caption Off, hence the 0
    // expected in the cell.
    static_cast<QComboBox*>(editor.get())->setCurrentIndex(0);
    delegate.setModelData(editor.get(), &m_model, cell());
    EXPECT_EQ(cell().data().toInt(), 0);
}

} // namespace
