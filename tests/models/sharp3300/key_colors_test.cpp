// The key-colour list and its panel, as the PLU, department and combo-meal forms show a key
// attribute.
#include "models/sharp3300/key_colors.h"

#include "tests/support/qt_application.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// One colour index as one model shows it.
struct ColorCase
{
    std::string name;
    const char* model;
    int index;
    const char* caption;
    const char* color;
};

void PrintTo(const ColorCase& c, std::ostream* os)
{
    *os << c.name;
}

// The data is a single cell, the key attribute; formOf() builds a form with the list and the panel
// on it.
class KeyColorList : public ::testing::TestWithParam<ColorCase>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_rows.setColumnCount(1);
        m_rows.appendRow(new QStandardItem);
    }
    // A form of the one list over a row whose key attribute is `index`, with its panel.
    std::unique_ptr<ui::Form> formOf(const char* model, int index)
    {
        // Set before the form is built, so the first load already shows this index.
        m_rows.setData(m_rows.index(0, 0), index);
        auto form = std::make_unique<ui::Form>(&m_rows, std::vector{sharp3300::keyColorField(QStringLiteral("Key Color"), 0,
                                                                                             QString::fromLatin1(model))});
        m_panel = sharp3300::addKeyColorPanel(*form, 0, QString::fromLatin1(model));
        // Loads the row into the editors, so it comes last, once the panel is attached.
        form->mapper()->setCurrentIndex(0);
        return form;
    }
    // Null when the editor of field 0 is no combo box.
    QComboBox* list(ui::Form& form) const { return qobject_cast<QComboBox*>(form.editor(0)); }

    QStandardItemModel m_rows;
    sharp3300::KeyColorPanel* m_panel = nullptr;
};

} // namespace

TEST_P(KeyColorList, ShowsTheModelsNameAndShade)
{
    const ColorCase& c = GetParam();
    auto form = formOf(c.model, c.index);
    ASSERT_NE(m_panel, nullptr);
    EXPECT_EQ(list(*form)->count(), sharp3300::kKeyColorCount);
    EXPECT_EQ(list(*form)->currentText(), QString::fromLatin1(c.caption));
    EXPECT_EQ(m_panel->color(), QColor(QString::fromLatin1(c.color)));
    EXPECT_EQ(m_panel->objectName(), QStringLiteral("ColorPanel"));
}

// Index 3 is Light Blue on the 3300 but Cyan on the 3301, and 6 is Brown or Orange, so name and
// shade depend on the model too.
INSTANTIATE_TEST_SUITE_P(Models, KeyColorList,
                         ::testing::Values(ColorCase{"LightBlueOn3300", "3300", 3, "Light Blue", "#01B9C2"},
                                           ColorCase{"CyanOn3301", "3301", 3, "Cyan", "#1C59FD"},
                                           ColorCase{"BrownOn3300", "3300", 6, "Brown", "#800040"},
                                           ColorCase{"OrangeOn3301", "3301", 6, "Orange", "#FA9619"},
                                           ColorCase{"YellowOfANewRow", "3300", 14, "Yellow", "#FFFF00"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(KeyColorList, AChoiceColoursThePanelAndStoresItsIndex)
{
    auto form = formOf("3300", 0);
    // findText gives -1 for a missing name, which would clear the list and fail the checks below.
    list(*form)->setCurrentIndex(list(*form)->findText(QStringLiteral("White")));
    // The panel follows the choice at once, before submit() writes the index to the row.
    EXPECT_EQ(m_panel->color(), QColor(Qt::white));
    ASSERT_TRUE(form->submit());
    EXPECT_EQ(m_rows.data(m_rows.index(0, 0)).toInt(), 15);
}

TEST_F(KeyColorList, AnIndexOutsideTheColoursLeavesPanelAndValue)
{
    auto form = formOf("3300", 2);
    const QColor green = m_panel->color();
    // The mapper reloads its editors when data of the current row changes, so the open form sees
    // the 20.
    m_rows.setData(m_rows.index(0, 0), 20);
    EXPECT_EQ(list(*form)->currentText(), QStringLiteral("20"));
    EXPECT_EQ(m_panel->color(), green);
    // -1 is also the index of a combo box with no selection.
    m_panel->ConvertToColor(-1);
    EXPECT_EQ(m_panel->color(), green);
    ASSERT_TRUE(form->submit());
    // Submitting keeps the 20 rather than replacing it with an index from the list.
    EXPECT_EQ(m_rows.data(m_rows.index(0, 0)).toInt(), 20);
}
