/*
 * Checks forms built from lists of field descriptors, each of which gives a model column its
 * caption and kind of editor. The form's mapper ties the editors to a row: toFirst() loads it,
 * submit() writes the editors back and fails when a value is refused, and revert() reloads what
 * the model holds. Later tests type into number fields and look at the layout: tabs, group boxes,
 * notes, columns, wrapped captions and the order of the keys. Those that measure positions or
 * widths show the form first, so that its layout has been applied.
 */
#include "platform/ui/form_builder.h"

#include "platform/ui/delegates.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The values are the model's column numbers and also the keys for Form::editor(), so a new entry
// needs a larger column count in SetUp().
enum SettingCol { Mode, Mask, Day, At };

// One row of settings, as a descriptor-built settings form edits them.
class FormBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        m_model.setRowCount(1);
        m_model.setColumnCount(4);
        m_model.setData(m_model.index(0, Mode), 2);
        m_model.setData(m_model.index(0, Mask), QStringLiteral("0F"));
        m_model.setData(m_model.index(0, Day), QDate(1999, 1, 1));
        m_model.setData(m_model.index(0, At), QTime(1, 0));
        // The combo box takes captions and stored values as two lists matched by position, so the
        // 2 in the model shows as "Journal".
        m_form = std::make_unique<ui::Form>(
            &m_model, std::vector<ui::FieldDescriptor>{
                          ui::comboField(QStringLiteral("&Mode:"), Mode,
                                         {QStringLiteral("Off"), QStringLiteral("Receipt"), QStringLiteral("Journal")},
                                         {0, 1, 2}),
                          ui::hexField(QStringLiteral("Mas&k:"), Mask, 2), ui::dateField(QStringLiteral("&Day:"), Day),
                          ui::timeField(QStringLiteral("&At:"), At)});
        // A QDataWidgetMapper has no current row until it is given one; without this call the
        // editors would not show the model's values.
        m_form->mapper()->toFirst();
    }

    // Gives null when the column's editor is of another kind. The tests use the result unchecked,
    // so W must match the descriptor of that column.
    template <class W> W* editor(int column) { return qobject_cast<W*>(m_form->editor(column)); }

    // Declared before the form, which points to it: members are destroyed in reverse order, so the
    // form goes first.
    QStandardItemModel m_model;
    std::unique_ptr<ui::Form> m_form;
};

TEST_F(FormBuilderTest, EditorsShowTheRowInTheirKinds)
{
    EXPECT_EQ(editor<QComboBox>(Mode)->currentText(), QStringLiteral("Journal"));
    EXPECT_EQ(editor<QLineEdit>(Mask)->text(), QStringLiteral("0F"));
    // The length comes from the last argument of hexField().
    EXPECT_EQ(editor<QLineEdit>(Mask)->maxLength(), 2);
    EXPECT_EQ(editor<QDateEdit>(Day)->date(), QDate(1999, 1, 1));
    EXPECT_EQ(editor<QTimeEdit>(At)->time(), QTime(1, 0));
}

TEST_F(FormBuilderTest, SubmitStoresValuesOfTheCaptionsChosen)
{
    editor<QComboBox>(Mode)->setCurrentIndex(1);
    editor<QLineEdit>(Mask)->setText(QStringLiteral("a0"));
    editor<QDateEdit>(Day)->setDate(QDate(2024, 2, 29));
    ASSERT_TRUE(m_form->submit());
    EXPECT_EQ(m_model.index(0, Mode).data().toInt(), 1);
    // The typed "a0" is stored in upper case, as the hexadecimal delegate does in a grid.
    EXPECT_EQ(m_model.index(0, Mask).data().toString(), QStringLiteral("A0"));
    EXPECT_EQ(m_model.index(0, Day).data().toDate(), QDate(2024, 2, 29));
}

TEST_F(FormBuilderTest, RefusedValueFailsTheSubmitAndKeepsWhatWasTyped)
{
    testsupport::ScriptedPrompter script;
    // The field is called "Mask" although its caption is "Mas&k:", so messages use the caption
    // without mnemonic and colon.
    script.expect(ui::MessageKind::Error, QStringLiteral("Invalid hexadecimal value for Mask."), ui::Button::Ok);
    editor<QLineEdit>(Mask)->setText(QStringLiteral("G1"));
    editor<QComboBox>(Mode)->setCurrentIndex(0);
    EXPECT_FALSE(m_form->submit());
    EXPECT_EQ(editor<QLineEdit>(Mask)->text(), QStringLiteral("G1"));
    EXPECT_EQ(m_model.index(0, Mask).data().toString(), QStringLiteral("0F"));

    // A refused submit leaves the typed text for the user to correct; only reverting replaces it
    // with the stored one.
    m_form->revert();
    EXPECT_EQ(editor<QLineEdit>(Mask)->text(), QStringLiteral("0F"));
}

TEST(PlainLabel, DropsMnemonicAndColon)
{
    // The mnemonic mark is dropped wherever it stands in the word, not only in front.
    EXPECT_EQ(ui::plainLabel(QStringLiteral("Mas&k:")), QStringLiteral("Mask"));
    EXPECT_EQ(ui::plainLabel(QStringLiteral("&Price")), QStringLiteral("Price"));
}

} // namespace

namespace {

// Editors given a page sit on tabs; a check box over a text field stores the text of its state.
TEST(FormBuilderPages, EditorsOnTabsAndCheckBoxTexts)
{
    testsupport::ensureApplication();
    QStandardItemModel model(1, 3);
    model.setData(model.index(0, 0), QStringLiteral("False"));
    model.setData(model.index(0, 1), 5);
    model.setData(model.index(0, 2), 6);
    // The check box is given no page and therefore stays outside the tabs. The two numbers name a
    // page each, and the tabs follow the order in which the pages are named.
    ui::Form form(&model, {ui::checkBoxField(QStringLiteral("Auto Cutter"), 0, QStringLiteral("False"),
                                             QStringLiteral("True")),
                           ui::numberField(QStringLiteral("A"), 1, base::Decimal(0, 0), base::Decimal(9, 0))
                               .onPage(QStringLiteral("First")),
                           ui::numberField(QStringLiteral("B"), 2, base::Decimal(0, 0), base::Decimal(9, 0))
                               .onPage(QStringLiteral("Second"))});
    form.mapper()->toFirst();
    // The pointer is used right below, so a form without tabs must end the test here.
    ASSERT_NE(form.pages(), nullptr);
    ASSERT_EQ(form.pages()->count(), 2);
    EXPECT_EQ(form.pages()->tabText(1), QStringLiteral("Second"));
    EXPECT_TRUE(form.pages()->widget(1)->isAncestorOf(form.editor(2)));
    EXPECT_FALSE(form.pages()->isAncestorOf(form.editor(0)));

    auto* box = qobject_cast<QCheckBox*>(form.editor(0));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    ASSERT_TRUE(form.submit());
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("True"));
    // Submitting one changed editor must not disturb the others: this number was never touched and
    // is still 6.
    EXPECT_EQ(model.index(0, 2).data().toInt(), 6);
}

// A number editor, of a detail form as of a grid, takes only what a number of its field can
// hold as it is typed; the range is judged when the value is handed on.
struct TypedNumberCase
{
    const char* name;
    // Lowest value in whole numbers. It decides whether a minus can be typed at all.
    qint64 low;
    int places;
    const char* typed;
    // What is left in the editor once the refused characters have been dropped.
    const char* shown;
};

class TypedNumber : public testing::TestWithParam<TypedNumberCase>
{
protected:
    void SetUp() override { testsupport::ensureApplication(); }

    // Returns void because ASSERT_NE can only be used in a function that does. Being static, it
    // gets the expected text from GetParam(), which is static as well.
    static void typeInto(QWidget* editor, const char* typed)
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        line->clear();
        // Keys are sent one at a time because QLineEdit::setText() bypasses the validator, and it
        // is the refusal of single keys that is tested.
        QTest::keyClicks(line, QString::fromLatin1(typed));
        EXPECT_EQ(line->text(), QString::fromLatin1(GetParam().shown));
    }
};

TEST_P(TypedNumber, RefusesWhatNoNumberHoldsInFormAndGrid)
{
    const TypedNumberCase& row = GetParam();
    // Scales the whole number to two places: -5 becomes -500 units, which is -5.00.
    const base::Decimal low(row.low * 100, 2);
    const base::Decimal high(99999, 0);
    QStandardItemModel model(1, 1);
    ui::Form form(&model, {ui::numberField(QStringLiteral("Price"), 0, low, high, row.places)});
    typeInto(form.editor(0), row.typed);

    // The same bounds and places go to a grid delegate, so that form and grid are held to the same
    // typing rules.
    ui::BoundedNumberDelegate grid({QStringLiteral("Price"), low, high, row.places});
    // Declared before the editor it is parent to, so the editor is deleted first. The other way
    // round the parent would delete it and the unique_ptr would do so again.
    QWidget parent;
    std::unique_ptr<QWidget> cell(grid.createEditor(&parent, {}, model.index(0, 0)));
    typeInto(cell.get(), row.typed);
}

// A refused key does not stop the ones after it: in "1.2.3" the second point is dropped and the 3
// still fits as the second place, giving "1.23". With a low bound of -5 the text "-7" stays
// although it is out of range, because only a minus as such is judged while typing.
const TypedNumberCase kTypedNumbers[] = {
    {"Letters", 0, 2, "1a2b.5x", "12.5"},
    {"OnePoint", 0, 2, "1.2.3", "1.23"},
    {"MinusWhereNegativesFit", -5, 0, "-7", "-7"},
    {"NoMinusWhereNoneFit", 0, 0, "-7", "7"},
    {"MinusOnlyInFront", -5, 0, "7-", "7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumber, testing::ValuesIn(kTypedNumbers),
                         [](const testing::TestParamInfo<TypedNumberCase>& info) { return info.param.name; });

// Editors in groups sit in boxes laid out in columns; a group noted with its own name shows the
// note once, without a frame; the keys go through the editors in the order given.
TEST(FormBuilderGroups, BoxesColumnsNotesAndTabOrder)
{
    testsupport::ensureApplication();
    constexpr int kRows = 60;
    QStandardItemModel model(1, kRows);
    std::vector<ui::FieldDescriptor> fields;
    for (int column = 0; column < kRows; ++column) {
        // All sixty fields share one page, so the height and column checks below concern a single
        // crowded tab.
        ui::FieldDescriptor field =
            ui::checkBoxField(QStringLiteral("Option %1").arg(column), column).onPage(QStringLiteral("901-912"));
        // Columns 0 to 2 form a titled group. Columns 3 and 4 carry a note equal to their group's
        // name, the case where the frame is left out; the rest stand alone.
        if (column < 3)
            field = field.inGroup(QStringLiteral("Print:"));
        else if (column < 5)
            field = field.withNote(QStringLiteral("902-A")).inGroup(QStringLiteral("902-A"));
        fields.push_back(field);
    }
    ui::Form form(&model, fields);
    form.show();
    // Exactly one box means that "902-A" got no frame of its own.
    const QList<QGroupBox*> boxes = form.findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->title(), QStringLiteral("Print:"));
    EXPECT_TRUE(boxes[0]->isAncestorOf(form.editor(2)));
    // Two fields carry the note, so a count of 2 would mean it is repeated for each field, and 0
    // that it was lost along with the frame.
    int notes = 0;
    for (const QLabel* label : form.findChildren<QLabel*>())
        notes += label->text() == QStringLiteral("902-A") ? 1 : 0;
    EXPECT_EQ(notes, 1);
    // Sixty rows do not fit one column of a 1024x768 screen.
    EXPECT_LE(form.sizeHint().height(), 600);
    // The last editor lies further right than the first, which shows that the page really went on
    // in another column.
    EXPECT_GT(form.editor(kRows - 1)->mapTo(&form, QPoint()).x(), form.editor(0)->mapTo(&form, QPoint()).x());
    // The focus chain holds widgets of every kind, so each editor must follow the one before it
    // directly, also across the edge of a box or a column.
    for (int column = 0; column + 1 < kRows; ++column)
        EXPECT_EQ(form.editor(column)->nextInFocusChain(), form.editor(column + 1)) << column;
}

// A page of many lists in columns: each list as wide as its longest item, and where the columns
// would be too wide for a 1024x768 screen side by side, the longest captions go on in a second
// line (their words kept) until the page fits; short captions stay on one line.
TEST(FormBuilderGroups, ListsShowEveryItemAndLongCaptionsWrapToFitASmallScreen)
{
    testsupport::ensureApplication();
    constexpr int kRows = 66;
    const QString longItem = QStringLiteral("Allowed unconditionally");
    const QString longCaption = QStringLiteral("Split pricing counting method");
    QStandardItemModel model(1, kRows);
    std::vector<ui::FieldDescriptor> fields;
    for (int column = 0; column < kRows; ++column) {
        // Every eleventh caption is long, which makes six of them (columns 0, 11, 22, 33, 44 and
        // 55) spread over the page, among sixty short ones.
        const QString caption = column % 11 == 0 ? longCaption : QStringLiteral("Rounding");
        fields.push_back(ui::indexComboField(caption, column,
                                             {QStringLiteral("No"), longItem, QStringLiteral("Inhibited")})
                             .onPage(QStringLiteral("901-912")));
    }
    ui::Form form(&model, fields);
    form.show();

    // Stays a little under 1024 pixels, leaving some room at the sides of the form.
    EXPECT_LE(form.sizeHint().width(), 1000);
    EXPECT_GE(form.width(), form.sizeHint().width());
    const QFontMetrics metrics(form.font());
    for (int column = 0; column < kRows; ++column) {
        const auto* list = qobject_cast<const QComboBox*>(form.editor(column));
        ASSERT_NE(list, nullptr);
        // The part of the list that shows the item chosen.
        QStyleOptionComboBox option;
        // QComboBox::initStyleOption() is protected, so the option is filled by hand with what the
        // style needs to work out the parts of the list.
        option.initFrom(list);
        option.frame = list->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect shown =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        // Measured on the text part alone, since the width of the whole list also includes its
        // arrow and frame and would hide an item that is cut off.
        EXPECT_GE(shown.width(), metrics.horizontalAdvance(longItem)) << column;
    }
    int wrapped = 0;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        QString words = label->text();
        // A wrapped caption has a line break where a blank was. Turning it back must give the
        // original words, so nothing may be shortened or hyphenated.
        words.replace(u'\n', u' ');
        EXPECT_TRUE(words == longCaption || words == QStringLiteral("Rounding"))
            << label->text().toStdString();
        // Only the long caption may be broken; a wrapped "Rounding" fails here.
        if (label->text().contains(u'\n')) {
            ++wrapped;
            EXPECT_EQ(words, longCaption);
        }
        // A label narrower than its hint would cut off its text, so wrapping must not be replaced
        // by squeezing.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    // Without at least one wrapped caption the page would have fitted anyway, and the checks above
    // would say nothing about wrapping.
    EXPECT_GT(wrapped, 0) << "three columns of long captions and lists are wider than the screen";
}

} // namespace
