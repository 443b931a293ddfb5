// The editor as a family's keyboard form calls it, closed the way a user closes it.
#include "editing/keyboard_form.h"

#include "editing/keyboard_layout.h"
#include "editing/layout_button.h"
#include "tests/editing/key_pictures.h"
#include "tests/editing/recording_print_target.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using keytest::bitmapBytes;
using keytest::metafileBytes;

using testsupport::RecordingPrintTarget;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// 13 * 12 = 156 entries, the number that the refusal message for a short layout names.
constexpr int kColumns = 13;
constexpr int kRows = 12;
constexpr base::WinColor kGrey{8421504};

// Five functions, so the valid indexes are 0 to 4 and 5 is the first one outside the list. The
// list entries point to objects that m_keys owns, so this object must outlive an editor that uses
// the list.
class FormFunctions
{
public:
    FormFunctions()
    {
        for (const char* title : {"INHIBIT", "CASH", "TOTAL", "VOID", "CLERK"}) {
            auto key = std::make_unique<TFunctionKey>();
            key->Title = QString::fromLatin1(title);
            list.push_back({key->Title, key.get()});
            m_keys.push_back(std::move(key));
        }
    }

    FunctionList list;

private:
    std::vector<std::unique_ptr<TFunctionKey>> m_keys;
};

// A 13 x 12 layout in column order, as the editor hands one back: keys of every shape, a
// system colour, a bold font, a bitmap and a metafile.
class Layout750
{
public:
    Layout750() : entries(kColumns * kRows)
    {
        // Cells without a key get a title and colour too, so the round trip also checks that the
        // editor leaves such entries as they were.
        for (TButtonProps& entry : entries) {
            entry.Title = QStringLiteral("Unused");
            entry.Color = kGrey;
        }
        KeyFont bold;
        bold.name = QStringLiteral("Arial");
        bold.size = 10;
        bold.bold = true;
        bold.color = base::WinColor(base::WinColor::clNavy);
        addKey(0, 0, KeyShape::DualVertical, 1, QStringLiteral("Cash"), base::WinColor::clRed, bold);
        addKey(1, 0, KeyShape::Quad, 2, QStringLiteral("Total"), base::WinColor::clWhite, {},
               KeyPicture::fromBytes(bitmapBytes()));
        // Qt cannot draw this one, so it shows whether the editor keeps a picture's bytes apart
        // from what it can display.
        addKey(3, 5, KeyShape::TripleHorizontal, 3, QStringLiteral("Void"), base::WinColor::clAqua, {},
               KeyPicture::fromBytes(metafileBytes()));
        addKey(6, 11, KeyShape::DualHorizontal, 0, QString(), base::WinColor::clBtnFace, {});
        // The last cell of the grid, entry 12 * 12 + 11 = 155.
        addKey(12, 11, KeyShape::Single, 4, QStringLiteral("Clerk 1"), base::WinColor::clSilver, bold);
    }

    // Column 3, row 5 is entry 3 * 12 + 5 = 41.
    static std::size_t at(int column, int row) { return std::size_t(column * kRows + row); }

    KeyLayout entries;

private:
    // Fills in the key's top-left entry, then marks the other cells it covers. The key has to fit
    // in the grid: at() does no range check, so a key running past the last row would mark cells
    // of the next column.
    void addKey(int column, int row, KeyShape shape, int function, const QString& title, quint32 color,
                const KeyFont& font, const KeyPicture& picture = {})
    {
        TButtonProps& entry = entries[at(column, row)];
        entry.Title = title;
        entry.BtnType = int(shape);
        entry.FunctionIndex = function;
        entry.Color = base::WinColor(color);
        entry.Font = font;
        entry.Picture = picture;
        entry.HasPicture = !picture.isEmpty();
        // Size in cells: a Quad is 2 x 2, and shapes not named here count as one cell each way.
        const int wide = shape == KeyShape::TripleHorizontal                              ? 3
                         : (shape == KeyShape::DualHorizontal || shape == KeyShape::Quad) ? 2
                                                                                          : 1;
        const int tall = (shape == KeyShape::DualVertical || shape == KeyShape::Quad) ? 2 : 1;
        for (int c = column; c < column + wide; ++c) {
            for (int r = row; r < row + tall; ++r) {
                if (c == column && r == row)
                    continue;
                TButtonProps& covered = entries[at(c, r)];
                // Covered cells carry this title and the covering key's function, the form in
                // which the editor hands them back. The Quad on (1, 0) marks entries 13, 24 and
                // 25.
                covered.Title = QStringLiteral("second key");
                covered.FunctionIndex = function;
                covered.CoveringFunction = function;
            }
        }
    }
};

// Closes the editor once it is up, after noting what it showed.
struct Closer
{
    QString caption;
    // Stays -1 if the editor never opened; the refusal tests rely on this.
    int keys = -1;
    QSize size;

    void arm(QObject& context)
    {
        // The context ties the timer to the caller's object: once that is destroyed, a timer that
        // has not fired is cancelled. The closer itself must live until then, since the lambda
        // writes to it.
        QTimer::singleShot(0, &context, [this] {
            // The editor runs modally inside EditKeyboard. Anything else, or nothing, in that
            // place is left alone and the fields keep their starting values.
            auto* form = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
            if (form == nullptr)
                return;
            caption = form->windowTitle();
            keys = int(form->keyButtons().size());
            // Includes the window frame, so the limits checked against it hold for the whole
            // window.
            size = form->frameGeometry().size();
            // Ends the modal run, so EditKeyboard returns to the test.
            form->close();
        });
    }
};

class KeyboardFormTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }

    // As the 750's keyboard form calls it.
    bool edit750(KeyLayout& layout, const FunctionList& functions)
    {
        QObject context;
        // Armed before the call, because EditKeyboard does not return until the editor is closed.
        closer.arm(context);
        // The zeros for the second area leave it out. The next-to-last argument asks for column
        // order, which Layout750::at counts in.
        return editor.EditKeyboard(0, kColumns, kRows, 0, 0, 0.689, 0.578, 0.042, 0.030, 0.13, false,
                                   functions, layout, true, true);
    }

    TLayoutEditor editor;
    Closer closer;
};

TEST_F(KeyboardFormTest, A750LayoutComesBackUnchanged)
{
    FormFunctions functions;
    Layout750 fixture;
    // A copy to edit; the fixture's own entries stay as the expected result.
    KeyLayout layout = fixture.entries;
    ASSERT_TRUE(edit750(layout, functions.list));

    EXPECT_EQ(closer.caption, QStringLiteral("Keyboard"));
    // Covered cells do not become keys of their own: only the five placed keys count.
    EXPECT_EQ(closer.keys, 5);
    EXPECT_LE(closer.size.width(), 1024);
    EXPECT_LE(closer.size.height(), 768);
    ASSERT_EQ(layout.size(), fixture.entries.size());
    for (std::size_t index = 0; index < layout.size(); ++index)
        EXPECT_EQ(layout[index], fixture.entries[index])
            << "entry " << index << " " << layout[index].Title.toStdString();
    // Compared with freshly made bytes, so the picture data must come back exactly, drawable or
    // not.
    EXPECT_EQ(layout[Layout750::at(3, 5)].Picture.bytes(), metafileBytes());
    EXPECT_EQ(layout[Layout750::at(1, 0)].Picture.bytes(), bitmapBytes());
}

TEST_F(KeyboardFormTest, AnOverlappingKeyIsRefusedWithOneMessage)
{
    FormFunctions functions;
    Layout750 fixture;
    KeyLayout layout = fixture.entries;
    // A Dual Vertical key on the Quad's second column.
    TButtonProps& overlapping = layout[Layout750::at(2, 1)];
    // The Quad covers columns 1 and 2 of rows 0 and 1, so this cell already belongs to it. With a
    // type of its own the entry claims to be a separate key reaching down to row 2.
    overlapping.BtnType = int(KeyShape::DualVertical);
    overlapping.Title = QStringLiteral("Overlap");
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("No room for this button here"), Button::Ok);
    ASSERT_TRUE(edit750(layout, functions.list));

    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown().front().caption, QStringLiteral("ERROR!"));
    // The same count as without the extra key: the Quad stays and the overlapping key is dropped.
    EXPECT_EQ(closer.keys, 5);
    // The refused key's cell goes back as the Quad's.
    EXPECT_EQ(layout[Layout750::at(2, 1)], fixture.entries[Layout750::at(2, 1)]);
}

// One fault put into a good layout, with the message it must cause.
struct RefusedCase
{
    const char* name;
    bool shorten;
    // -1 leaves the functions as they are.
    int badFunction;
    bool columnMajor;
    QString message;
};

class KeyboardFormRefusalTest : public KeyboardFormTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(KeyboardFormRefusalTest, RefusesALayoutItCannotShowBeforeShowingIt)
{
    const RefusedCase& c = GetParam();
    FormFunctions functions;
    Layout750 fixture;
    KeyLayout layout = fixture.entries;
    if (c.shorten)
        layout.pop_back();
    // The last cell is entry 155 in either order, 12 * 12 + 11 or 11 * 13 + 12, so the message
    // names key 156 in row order too.
    if (c.badFunction != -1)
        layout[Layout750::at(12, 11)].FunctionIndex = c.badFunction;
    // Taken after the fault is put in, so the last check shows that a refusal leaves the layout as
    // it was given.
    const KeyLayout before = layout;
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, c.message, Button::Ok);
    {
        // Lives only for this block. A refused call never runs the editor, so the closer's timer
        // may still be waiting; destroying the context cancels it before events are processed
        // below.
        QObject context;
        closer.arm(context);
        EXPECT_FALSE(editor.EditKeyboard(0, kColumns, kRows, 0, 0, 0.689, 0.578, 0.042, 0.030, 0.13, false,
                                         functions.list, layout, c.columnMajor, true));
    }
    QApplication::processEvents();
    EXPECT_EQ(closer.keys, -1) << "the editor never opened";
    EXPECT_EQ(layout, before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KeyboardFormRefusalTest,
    ::testing::Values(
        RefusedCase{"TooFewEntries", true, -1, true,
                    QStringLiteral("The keyboard layout holds 155 keys; the keyboard has 156.")},
        RefusedCase{"FunctionOutsideTheListInRowOrder", false, 5, false,
                    QStringLiteral(
                        "Key 156 of the keyboard layout has a function that is not in the function list.")}),
    [](const auto& info) { return std::string(info.param.name); });

// Hands the form's print job to a recording the test keeps.
class ForwardingTarget final : public keyboard::KeyboardPrintTarget
{
public:
    explicit ForwardingTarget(RecordingPrintTarget& target) : m_target(target) {}
    QPaintDevice* beginJob(QPageLayout::Orientation orientation) override
    {
        return m_target.beginJob(orientation);
    }
    bool newPage() override { return m_target.newPage(); }
    void endJob() override { m_target.endJob(); }
    void abortJob() override { m_target.abortJob(); }

private:
    // Refers to the test's recording without owning it, so the recorded job is still there when
    // the form is done with this target.
    RecordingPrintTarget& m_target;
};

TEST_F(KeyboardFormTest, PrintsWithTheFormsGridsAndOrientation)
{
    FormFunctions functions;
    KeyboardRequest request;
    request.HasSecondArea = 1;
    request.Columns = 2;
    request.Rows = 2;
    request.Columns2 = 1;
    request.Rows2 = 2;
    request.KeyWidth = 0.689;
    request.KeyHeight = 0.578;
    request.GapX = 0.042;
    request.GapY = 0.030;
    request.Margin = 0.13;
    request.ColumnMajor = true;
    request.Landscape = true;
    // 2 * 2 + 1 * 2 = 6 entries: entry 0 is the main area's first cell and entry 5 the second
    // area's last, in its lower row.
    KeyLayout layout(6);
    layout[0].BtnType = int(KeyShape::Single);
    layout[0].Title = QStringLiteral("Main");
    layout[5].BtnType = int(KeyShape::Single);
    layout[5].Title = QStringLiteral("Second");

    TKeyboard form(request, functions.list, layout);
    RecordingPrintTarget recording(600);
    form.setPrintTargetFactory(
        [&recording](QWidget*) { return std::make_unique<ForwardingTarget>(recording); });
    form.PlaceLayout();
    ASSERT_EQ(form.keyButtons().size(), 2);
    EXPECT_EQ(form.orientation(), QPageLayout::Landscape);
    // Grids start switched on, so the trigger turns them off. Both this and the orientation are
    // changed on the form before printing, to show that the job follows the form and not the
    // request.
    ASSERT_TRUE(form.gridsAction()->isChecked());
    form.gridsAction()->trigger();
    form.setOrientation(QPageLayout::Portrait);
    form.PrintClick();

    EXPECT_EQ(recording.orientation, QPageLayout::Portrait);
    // One page for each area.
    EXPECT_EQ(recording.pages, 2);
    // Without grids: the key reaches one screen unit further (to 501), and no cell frames.
    EXPECT_EQ(recording.fills(0), (std::vector<QRect>{QRect(QPoint(78, 78), QPoint(500, 437))}));
    // The single outline is the key's own.
    EXPECT_EQ(recording.outlines(0).size(), 1u);
    // The same size as on the first page but 378 units lower, one row down.
    EXPECT_EQ(recording.fills(1), (std::vector<QRect>{QRect(QPoint(78, 456), QPoint(500, 815))}));
}

TEST_F(KeyboardFormTest, KeysSitOnTheirCellsAndTakeThePressOnTheirText)
{
    FormFunctions functions;
    Layout750 fixture;
    KeyboardRequest request;
    request.Columns = kColumns;
    request.Rows = kRows;
    request.KeyWidth = 0.689;
    request.KeyHeight = 0.578;
    request.ColumnMajor = true;
    // The form is built directly rather than through EditKeyboard, so it does not run modally and
    // the test can click on it.
    TKeyboard form(request, functions.list, fixture.entries);
    form.PlaceLayout();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    TLayoutButton* cash = nullptr;
    for (TLayoutButton* key : form.keyButtons())
        if (key->Caption() == QStringLiteral("Cash"))
            cash = key;
    ASSERT_NE(cash, nullptr);
    // One cell wide and two high: rows are 40 pixels apart, so two of them less the gap give 79.
    EXPECT_EQ(cash->geometry(), QRect(0, 0, 46, 79));
    EXPECT_EQ(cash->BtnType, int(KeyShape::DualVertical));
    EXPECT_EQ(cash->FunctionIndex, 1);
    EXPECT_EQ(cash->BaseFontSize, 10);

    auto* text = cash->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // The middle of the 46 x 79 key, where its text lies.
    const QPoint onText = cash->mapTo(&form, QPoint(23, 40));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, onText);
    // The key must take the focus although the press landed on its label.
    EXPECT_TRUE(cash->hasFocus());
    form.close();
}

TEST_F(KeyboardFormTest, PageSetupIsAcceptedOnlyByOk)
{
    TPageSetup dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Orientation"));
    // Set by hand so that the next check can tell clearing on show from a flag that was never set.
    dialog.Accepted = true;
    dialog.show();
    EXPECT_FALSE(dialog.Accepted) << "showing clears the flag";
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(dialog.Accepted);
    // Shown again after an OK, so the flag has to go back to false and Cancel must leave it there.
    dialog.show();
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(dialog.Accepted);
}

} // namespace
