/*
 * Drives the key property dialog and the two range dialogs through their own widgets, with nobody
 * at the screen. The fixture loads one sample key, a test then edits controls or clicks buttons,
 * and the outcome is read back through chosen() and the result flags. Colour, font and file
 * choosers, and the error messages, are answered by a scripted prompter that must be given its
 * answers before the clicks that use them. The range dialogs need no fixture and are checked
 * through their spin boxes and buttons.
 */
#include "editing/key_dialogs.h"

#include "editing/layout_button.h"
#include "tests/editing/key_pictures.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// Supplies the function list a dialog is loaded with. The list holds bare pointers to keys owned
// here, so this object must outlive whatever still uses the list.
class Functions
{
public:
    Functions()
    {
        for (int index = 0; index < 4; ++index) {
            auto key = std::make_unique<TFunctionKey>();
            key->Title = QStringLiteral("F%1").arg(index);
            // The pointer has to be taken before the move below empties key. It stays valid when
            // the vector grows, because only the owning pointers move and not the keys.
            list.push_back({key->Title, key.get()});
            m_keys.push_back(std::move(key));
        }
    }

    FunctionList list;

private:
    std::vector<std::unique_ptr<TFunctionKey>> m_keys;
};

// The sample key, built afresh on each call so that a test can compare against an untouched copy.
// Index 2 matches the list entry F2, and the size of 14 differs from the 8 points the title box
// keeps.
TButtonProps tea()
{
    TButtonProps key;
    key.BtnType = int(KeyShape::DualVertical);
    key.FunctionIndex = 2;
    key.Title = QStringLiteral("Tea");
    key.Color = base::WinColor(base::WinColor::clYellow);
    key.Font.name = QStringLiteral("Arial");
    key.Font.size = 14;
    key.Font.bold = true;
    key.Font.color = base::WinColor(base::WinColor::clRed);
    return key;
}

// Matches the whole caption, including any ampersand that marks a shortcut, and gives the first
// match. The tests click the result directly, so the caption asked for must exist.
QPushButton* buttonNamed(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    // The file is closed when this object goes out of scope, so the bytes are on disk before a
    // dialog opens the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Made before the fixture's dialog, which needs the application.
struct WithApplication
{
    WithApplication() { testsupport::ensureApplication(); }
};

// Base classes are constructed before members, which is why the application comes from a private
// base: SetUp runs only after the dialog member exists.
class TButtonTypeTest : public ::testing::Test, private WithApplication
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        ASSERT_TRUE(dir.isValid());
        dialog.load(functions.list, tea());
    }

    // Declared before the dialog and so destroyed after it, which keeps the listed keys alive for
    // the dialog's whole life.
    Functions functions;
    QTemporaryDir dir;
    TButtonType dialog;
};

TEST_F(TButtonTypeTest, ShowsTheKeyAndATestKey)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Button Type"));
    EXPECT_EQ(dialog.EditTitle->text(), QStringLiteral("Tea"));
    EXPECT_EQ(dialog.FunctCB->currentText(), QStringLiteral("F2"));
    EXPECT_EQ(dialog.BtnTypeCBox->count(), 5);
    EXPECT_EQ(dialog.BtnTypeCBox->currentText(), QStringLiteral("Dual Vertical"));
    // The title box takes the key's style but stays at 8 points, while the font label shows the
    // real size of 14.
    EXPECT_EQ(dialog.EditTitle->font().pointSize(), 8);
    EXPECT_TRUE(dialog.EditTitle->font().bold());
    EXPECT_EQ(dialog.FontL->font().pointSize(), 14);
    ASSERT_NE(dialog.preview(), nullptr);
    EXPECT_EQ(dialog.preview()->geometry(), QRect(251, 72, 30, 25));
    EXPECT_EQ(dialog.preview()->Caption(), QStringLiteral("Test"));
    // Loading and reading back without an edit must give an equal key, or OK would report a change
    // nobody made.
    EXPECT_EQ(dialog.chosen(), tea());
    EXPECT_FALSE(keyboard::buttonTypeChanged(tea(), dialog.chosen()));
}

TEST_F(TButtonTypeTest, TheChoosersChangeTheKey)
{
    // The answers are queued in the order of the clicks below: colour, font, file, then a colour
    // chooser that is cancelled.
    ScriptedPrompter prompter;
    prompter.expectColor(QColor(0, 0, 255));
    QFont italic(QStringLiteral("Courier New"), 11);
    italic.setItalic(true);
    prompter.expectFont(italic);
    prompter.expectOpenFileName(writeFile(dir, QStringLiteral("logo.emf"), keytest::metafileBytes()));
    prompter.expectColor(std::nullopt);
    buttonNamed(dialog, QStringLiteral("Color"))->click();
    buttonNamed(dialog, QStringLiteral("Font"))->click();
    buttonNamed(dialog, QStringLiteral("Icon"))->click();
    buttonNamed(dialog, QStringLiteral("Color"))->click();

    const TButtonProps chosen = dialog.chosen();
    // Still blue after the second click on Color, so a cancelled chooser leaves the earlier choice
    // alone.
    EXPECT_EQ(chosen.Color, base::WinColor(base::WinColor::clBlue));
    EXPECT_EQ(chosen.Font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(chosen.Font.size, 11);
    EXPECT_TRUE(chosen.Font.italic);
    // The chosen font replaces the style as a whole: the sample key was bold, the new font is not.
    EXPECT_FALSE(chosen.Font.bold);
    EXPECT_EQ(chosen.Font.color, base::WinColor(base::WinColor::clRed)) << "the font chooser has no colour";
    EXPECT_EQ(dialog.EditTitle->font().pointSize(), 8);
    EXPECT_TRUE(dialog.EditTitle->font().italic());
    EXPECT_EQ(chosen.Picture.bytes(), keytest::metafileBytes()) << "a metafile is kept as read";
    EXPECT_TRUE(chosen.HasPicture);

    buttonNamed(dialog, QStringLiteral("Clear"))->click();
    EXPECT_TRUE(dialog.chosen().Picture.isEmpty());
}

TEST_F(TButtonTypeTest, RefusesAFileThatIsNoPictureAndKeepsTheOldOne)
{
    ScriptedPrompter prompter;
    const QString bitmap = writeFile(dir, QStringLiteral("key.bmp"), keytest::bitmapBytes());
    // Begins with the BM signature of a bitmap but has no valid content after it, so neither the
    // extension nor the first bytes are enough to accept it.
    const QString broken = writeFile(dir, QStringLiteral("broken.bmp"), QByteArray("BM not a bitmap"));
    const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
    prompter.expectOpenFileName(bitmap);
    prompter.expectOpenFileName(broken);
    prompter.expect(MessageKind::Error, broken + QStringLiteral(" is not a picture."), Button::Ok);
    prompter.expectOpenFileName(missing);
    prompter.expect(MessageKind::Error, QStringLiteral("Cannot open ") + missing + '.', Button::Ok);
    prompter.expectOpenFileName(std::nullopt);
    // One call for each queued file answer: a good bitmap, a broken one, a missing one and a
    // cancelled chooser. Only the first may change the picture.
    for (int attempt = 0; attempt < 4; ++attempt)
        dialog.IconBtnClick();
    EXPECT_EQ(dialog.chosen().Picture.bytes(), keytest::bitmapBytes());
}

TEST_F(TButtonTypeTest, OkSaysWhetherTheKeyChanged)
{
    buttonNamed(dialog, QStringLiteral("OK"))->click();
    EXPECT_FALSE(dialog.Cancelled);
    EXPECT_FALSE(dialog.Changed);

    // The same dialog object is used again, so each round starts by loading the sample key to drop
    // the previous edits.
    dialog.load(functions.list, tea());
    dialog.EditTitle->setText(QStringLiteral("Coffee"));
    buttonNamed(dialog, QStringLiteral("OK"))->click();
    EXPECT_TRUE(dialog.Changed);

    dialog.load(functions.list, tea());
    dialog.BtnTypeCBox->setCurrentIndex(int(KeyShape::Quad));
    buttonNamed(dialog, QStringLiteral("Cancel"))->click();
    EXPECT_TRUE(dialog.Cancelled);
}

TEST_F(TButtonTypeTest, KeepsAFunctionTheListDoesNotHold)
{
    TButtonProps key = tea();
    // The list has indexes 0 to 3. An index outside it is shown as its number and must come back
    // unchanged, or merely opening the dialog would alter the key.
    key.FunctionIndex = 9;
    dialog.load(functions.list, key);
    EXPECT_EQ(dialog.FunctCB->currentText(), QStringLiteral("9"));
    EXPECT_EQ(dialog.chosen().FunctionIndex, 9);
    key.FunctionIndex = -1;
    dialog.load(functions.list, key);
    // Back to the four listed functions, so nothing stays behind from the 9 loaded before, and -1
    // adds no entry of its own.
    EXPECT_EQ(dialog.FunctCB->count(), 4);
    EXPECT_EQ(dialog.chosen().FunctionIndex, -1);
    dialog.FunctCB->setCurrentIndex(3);
    EXPECT_EQ(dialog.chosen().FunctionIndex, 3);
}

TEST(TButtonType, OffersBitmapsIconsAndMetafiles)
{
    EXPECT_EQ(TButtonType::pictureFilter(),
              QStringLiteral("All (*.bmp *.ico *.emf *.wmf);;Bitmaps (*.bmp);;Icons (*.ico);;"
                             "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
}

TEST(RangeDialogs, KeepEachToAtOrAboveItsFromAndInsideTheGrid)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    TKeyFillForm fill({13, 12});
    EXPECT_EQ(fill.windowTitle(), QStringLiteral("Fill With Key"));
    EXPECT_EQ(fill.Cells->title(), QStringLiteral("Select Grid Cells To Fill With"));
    // The boxes come in the order they were created: column from, column to, row from, row to. The
    // indexes below depend on it.
    const QList<QSpinBox*> spins = fill.Cells->findChildren<QSpinBox*>();
    ASSERT_EQ(spins.size(), 4);
    EXPECT_EQ(fill.Cells->range().columnFrom, 1);
    EXPECT_EQ(fill.Cells->range().rowTo, 1);
    spins[0]->setValue(5);
    spins[3]->setValue(40);
    EXPECT_EQ(fill.Cells->range().columnTo, 5) << "'to' follows 'from' up";
    EXPECT_EQ(fill.Cells->range().rowTo, 12) << "no further than the grid";
    // Asking for 2 while the first column is 5 leaves the last column at 5, so the range cannot
    // turn backwards.
    spins[1]->setValue(2);
    EXPECT_EQ(fill.Cells->range().columnTo, 5);

    TMultiSel select({1, 7});
    EXPECT_EQ(select.windowTitle(), QStringLiteral("Multi Selelect"));
    EXPECT_EQ(select.Keys->title(), QStringLiteral("Select Keys"));
    const QList<QSpinBox*> keys = select.Keys->findChildren<QSpinBox*>();
    EXPECT_EQ(keys[0]->maximum(), 1) << "a single column is that column";
    buttonNamed(select, QStringLiteral("&Cut"))->click();
    EXPECT_EQ(select.Action, MultiSelectAction::Cut);
    EXPECT_EQ(select.result(), QDialog::Accepted);
    // The dialog is used again after Cut accepted it; closing replaces that result with Rejected.
    buttonNamed(select, QStringLiteral("C&lose"))->click();
    EXPECT_EQ(select.result(), QDialog::Rejected);
}

} // namespace
