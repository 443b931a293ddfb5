// The editor's commands as the user gives them: mouse input through QTest, menu commands
// through their actions, dialogs answered from a script.
#include "editing/clipboard_form.h"
#include "editing/key_dialogs.h"
#include "editing/key_grid.h"
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "editing/layout_button.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using keyboard::CellRange;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// Plays the editor's dialogs from queues: a call takes the front answer of its own queue, and an
// empty optional there stands for a cancelled dialog. Tests fill the queues before the click or
// command that opens a dialog and read the recorded arguments afterwards.
class ScriptedKeyDialogs final : public KeyDialogs
{
public:
    std::optional<ButtonTypeAnswer> buttonType(const FunctionList&, const TButtonProps& key) override
    {
        // Recorded before the answer is taken, so a test can check what the dialog was given even
        // when the answer is a cancel.
        opened.push_back(key);
        return next(buttonTypes, "Button Type");
    }
    std::optional<CellRange> fillRange(const keyboard::KeyArea& grid) override
    {
        // Width holds the columns and height the rows of the area that the fill was offered on.
        fillGrids.push_back({grid.columns, grid.rows});
        return next(fills, "Fill With Key");
    }
    std::optional<MultiSelectAnswer> multiSelect(const keyboard::KeyArea&) override
    {
        return next(selections, "Multi Selelect");
    }

    // Assigning a new list replaces what was left in a queue. Only a missing answer is reported by
    // next, so a test that cares how often this dialog opened checks the size of `opened`.
    std::deque<std::optional<ButtonTypeAnswer>> buttonTypes;
    std::deque<std::optional<CellRange>> fills;
    std::deque<std::optional<MultiSelectAnswer>> selections;
    std::vector<TButtonProps> opened;
    std::vector<QSize> fillGrids;

private:
    // An unscripted dialog fails the test but still returns an empty optional, so the editor
    // carries on as after a cancel. Without the check, front() on an empty deque would be
    // undefined behaviour.
    template <class T> static std::optional<T> next(std::deque<std::optional<T>>& script, const char* dialog)
    {
        if (script.empty()) {
            ADD_FAILURE() << dialog << " opened without a scripted answer";
            return std::nullopt;
        }
        // Copied out first, because pop_front destroys the element that front() refers to.
        std::optional<T> answer = script.front();
        script.pop_front();
        return answer;
    }
};

// Six functions, F0 to F5, so the function indexes 0 to 5 used by the tests are all in range. The
// list entries hold plain pointers to objects that m_keys owns, so this object has to outlive an
// editor that uses the list.
class EditingFunctions
{
public:
    EditingFunctions()
    {
        for (int index = 0; index < 6; ++index) {
            auto key = std::make_unique<TFunctionKey>();
            key->Title = QStringLiteral("F%1").arg(index);
            // The pointer is taken before the move below, which leaves `key` null.
            list.push_back({key->Title, key.get()});
            m_keys.push_back(std::move(key));
        }
    }

    FunctionList list;

private:
    std::vector<std::unique_ptr<TFunctionKey>> m_keys;
};

// Fields not set here keep their defaults, which lets tests compare a whole key with ==. The font
// size of 9 is the base for the zoom checks: one zoom step shows it as 18.
TButtonProps face(KeyShape shape, int function, const QString& title,
                  quint32 color = base::WinColor::clYellow)
{
    TButtonProps props;
    props.BtnType = int(shape);
    props.FunctionIndex = function;
    props.Title = title;
    props.Color = base::WinColor(color);
    props.Font.size = 9;
    return props;
}

// Leaving out columns2 gives a keyboard with one area. Counts are narrowed to quint8, so they must
// stay within 255, and the gaps and margin keep the request's defaults.
KeyboardRequest request(int columns, int rows, int columns2 = 0, int rows2 = 0, bool columnMajor = true)
{
    KeyboardRequest r;
    r.HasSecondArea = columns2 > 0 ? 1 : 0;
    r.Columns = quint8(columns);
    r.Rows = quint8(rows);
    r.Columns2 = quint8(columns2);
    r.Rows2 = quint8(rows2);
    r.KeyWidth = 0.689;
    r.KeyHeight = 0.578;
    r.ColumnMajor = columnMajor;
    return r;
}

// Entries of an empty layout for `r`, in its cell order.
KeyLayout emptyLayout(const KeyboardRequest& r)
{
    // A 6 x 4 main area with a 3 x 2 second area gives 24 + 6 = 30 entries.
    return KeyLayout(std::size_t(r.Columns * r.Rows + r.Columns2 * r.Rows2));
}

// The entry of a main-area cell in the request's order.
std::size_t entryOf(const KeyboardRequest& r, int column, int row)
{
    // On a 6 x 4 grid, column 4, row 2 is entry 4 * 4 + 2 = 18 in column order and 2 * 6 + 4 = 16
    // in row order. No offset is needed because the main area's entries come first.
    return std::size_t(r.ColumnMajor ? column * r.Rows + row : row * r.Columns + column);
}

// Drives a shown editor with window-level mouse input. A test calls open() before the other
// helpers, since `form` and `dialogs` are null until then. Positions are checked through the
// model, and what the user sees through the button widgets.
class KeyboardEditingTest : public ::testing::Test
{
protected:
    // Widgets cannot be created without a QApplication. A fatal failure in SetUp keeps the test
    // body from running.
    void SetUp() override { ASSERT_NE(testsupport::ensureApplication(), nullptr); }

    // Opens the editor on `layout`, its dialogs scripted, shown offscreen.
    void open(const KeyboardRequest& r, KeyLayout& layout)
    {
        // The layout goes in by reference, and the edited entries are read back from the same
        // object after the form closes.
        form = std::make_unique<TKeyboard>(r, functions.list, layout);
        auto scripted = std::make_unique<ScriptedKeyDialogs>();
        // The form takes ownership in the next step, so this plain pointer is kept for scripting
        // and is valid only as long as the form.
        dialogs = scripted.get();
        form->setKeyDialogs(std::move(scripted));
        form->PlaceLayout();
        form->show();
        // The mouse helpers send their events to the form's window handle and map points through
        // its final geometry, so the window has to be up before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Takes the first key in keyButtons() order with this caption, or null if there is none. After
    // a fill several keys can share a caption.
    TLayoutButton* button(const QString& caption) const
    {
        for (TLayoutButton* key : form->keyButtons())
            if (key->Caption() == caption)
                return key;
        return nullptr;
    }

    // The centre of a cell of an area, scrolled into view, in the form's window.
    QPoint cellCentre(int area, int column, int row) const
    {
        // The model's rectangles are in normal-zoom units and toView scales them to the current
        // zoom, so the result is in the grid widget's own coordinates. The cell rectangle does not
        // depend on the area, because each area has its own grid widget.
        const QRect cell = form->zoom().toView(form->model().cellRect(column, row));
        return visible(form->grid(area), cell.center());
    }

    // Reads the font size actually shown, as opposed to the key's BaseFontSize, from the label
    // that carries the caption. Returns -1 when no label has that text.
    static int captionSize(TLayoutButton* key)
    {
        for (QLabel* label : key->findChildren<QLabel*>())
            if (label->text() == key->Caption())
                return label->font().pointSize();
        return -1;
    }

    QPoint centreOf(QWidget* widget) const { return visible(widget, widget->rect().center()); }

    // Takes a point in the widget's coordinates. The widget must lie inside the scroll area's
    // content, because mapTo needs an ancestor as its target.
    QPoint visible(QWidget* widget, QPoint point) const
    {
        auto* scroll = form->findChild<QScrollArea*>();
        const QPoint inAreas = widget->mapTo(scroll->widget(), point);
        scroll->ensureVisible(inAreas.x(), inAreas.y());
        // Mapped to the window only after scrolling, since the scroll shifts the content; a point
        // mapped earlier would name the old place.
        return widget->mapTo(form.get(), point);
    }

    // Press on `from`, move there in steps, let go.
    void drag(QPoint from, QPoint to)
    {
        // Events go to the window rather than to a widget, so Qt itself picks the widget under the
        // point, as it does for a real mouse.
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // The moves land at a quarter, half, three quarters and the whole way. The difference is
        // multiplied before it is divided, so step 4 ends exactly on `to`.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    }

    // The key whose top-left cell is this one.
    std::optional<TButtonProps> keyOn(int area, int column, int row) const
    {
        // Compares top-left cells only: a cell covered by the rest of a larger key gives no
        // result. Where two keys share a top-left cell, the first in the model's order is
        // returned.
        for (const keyboard::LayoutKey& key : form->model().keys())
            if (key.area == area && form->model().cellAt(key.rect.topLeft()) == QPoint(column, row))
                return key.face;
        return std::nullopt;
    }

    // The window takes its new size from the window system.
    void zoomIn()
    {
        form->ZoomInClick();
        QApplication::processEvents();
    }

    void zoomOut()
    {
        form->ZoomOutClick();
        QApplication::processEvents();
    }

    void selectKey(const QString& caption)
    {
        TLayoutButton* key = button(caption);
        // The ASSERT leaves only this helper, which keeps a null key from reaching centreOf.
        ASSERT_NE(key, nullptr) << caption.toStdString();
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centreOf(key));
    }

    // Declared before `form` so that it is destroyed after it: the editor was given this function
    // list.
    EditingFunctions functions;
    std::unique_ptr<TKeyboard> form;
    // Owned by the form; set by open().
    ScriptedKeyDialogs* dialogs = nullptr;
};

// Row 0 holds One on column 0 and Busy on column 4. Row 2 holds Wide on columns 0 and 1 and Block
// on column 3. Each drag starts from where the one before left the keys.
TEST_F(KeyboardEditingTest, DraggingMovesKeysOntoCellsWhereTheyFit)
{
    const KeyboardRequest r = request(6, 4, 3, 2);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 0, 0)] = face(KeyShape::Single, 1, QStringLiteral("One"));
    layout[entryOf(r, 4, 0)] = face(KeyShape::Single, 2, QStringLiteral("Busy"));
    layout[entryOf(r, 0, 2)] = face(KeyShape::DualHorizontal, 3, QStringLiteral("Wide"));
    layout[entryOf(r, 3, 2)] = face(KeyShape::Single, 4, QStringLiteral("Block"));
    open(r, layout);

    // A single key onto a cell that holds another key: accepted, and it lies in front.
    drag(centreOf(button(QStringLiteral("One"))), cellCentre(0, 4, 0));
    ASSERT_TRUE(keyOn(0, 4, 0));
    // Keys further back in the model's list lie in front, so the moved key is expected last. keyOn
    // alone could not tell One from Busy on the shared cell.
    EXPECT_EQ(form->model().keys().back().face.Title, QStringLiteral("One"));
    EXPECT_FALSE(keyOn(0, 0, 0));
    // At normal zoom the view and the model use the same units, so the two can be compared without
    // scaling.
    EXPECT_EQ(button(QStringLiteral("One"))->geometry().topLeft(), form->model().cellRect(4, 0).topLeft());

    // A dual key so that it would overlap another: refused, the key stays.
    drag(centreOf(button(QStringLiteral("Wide"))), cellCentre(0, 2, 2));
    // From column 2 Wide would take columns 2 and 3, and Block is on column 3.
    EXPECT_EQ(keyOn(0, 0, 2)->Title, QStringLiteral("Wide"));
    // Dropped over another key, the cell under the mouse counts: there it would cover Block.
    drag(centreOf(button(QStringLiteral("Wide"))), centreOf(button(QStringLiteral("Block"))));
    EXPECT_EQ(keyOn(0, 0, 2)->Title, QStringLiteral("Wide"));
    // Over the empty cell beside Block it fits.
    drag(centreOf(button(QStringLiteral("Wide"))), cellCentre(0, 4, 2));
    // Columns 4 and 5 are the last two of the six, so the key just fits.
    EXPECT_EQ(keyOn(0, 4, 2)->Title, QStringLiteral("Wide"));
    // Onto the second area.
    drag(centreOf(button(QStringLiteral("Wide"))), cellCentre(1, 1, 1));
    EXPECT_EQ(keyOn(1, 1, 1)->Title, QStringLiteral("Wide"));
    // A move between areas also gives the button a new parent, since each grid holds its own keys.
    EXPECT_EQ(button(QStringLiteral("Wide"))->parentWidget(), form->grid(1));
    // A press and release without moving moves nothing.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centreOf(button(QStringLiteral("Block"))));
    EXPECT_EQ(keyOn(0, 3, 2)->Title, QStringLiteral("Block"));
}

// Builds its own editor without scripted dialogs, so the real Button Type dialog opens.
TEST_F(KeyboardEditingTest, ADoubleClickOnAKeysTextOpensButtonType)
{
    const KeyboardRequest r = request(4, 3);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 1, 1)] = face(KeyShape::Single, 2, QStringLiteral("Tea"));
    TKeyboard editor(r, functions.list, layout);
    editor.PlaceLayout();
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));

    QString caption;
    QString title;
    // Armed before the double click, because that call does not return while the modal dialog is
    // open; the timer fires inside the dialog's event loop. If no such dialog is active, the
    // strings stay empty and the checks below fail.
    QTimer::singleShot(0, &editor, [&] {
        auto* dialog = qobject_cast<TButtonType*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        caption = dialog->windowTitle();
        title = dialog->EditTitle->text();
        // Ends the modal loop, which lets the double click below return.
        dialog->reject();
    });
    TLayoutButton* tea = editor.keyButtons().front();
    auto* text = tea->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // Aimed at the label, a child widget of the key, so the event has to get through the text to
    // the key.
    QTest::mouseDClick(editor.windowHandle(), Qt::LeftButton, {},
                       text->mapTo(&editor, text->rect().center()));
    EXPECT_EQ(caption, QStringLiteral("Button Type"));
    EXPECT_EQ(title, QStringLiteral("Tea"));
    EXPECT_EQ(editor.model().keys().size(), 1u) << "cancelled: the key as it was";
    EXPECT_EQ(editor.model().keys()[0].rect.topLeft(), editor.model().cellRect(1, 1).topLeft())
        << "the double click dragged nothing";
}

TEST_F(KeyboardEditingTest, TheButtonTypeDialogLivesAndDiesWithItsEditor)
{
    // Counts the live Button Type dialogs of the whole application, shown or not. Inside this test
    // the name hides the fixture's scripted `dialogs`.
    const auto dialogs = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            count += qobject_cast<TButtonType*>(widget) != nullptr ? 1 : 0;
        return count;
    };
    const int before = dialogs();
    // The second round expects one dialog more than at the start, not two, so the first editor
    // must already have taken its dialog with it.
    for (int round = 0; round < 2; ++round) {
        const KeyboardRequest r = request(2, 2);
        KeyLayout layout = emptyLayout(r);
        TKeyboard editor(r, functions.list, layout);
        EXPECT_EQ(dialogs(), before + 1);
    }
    // Deferred deletions wait for an event loop to handle them; sending them here makes the last
    // count final.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs(), before);
}

// Three clicks use up the three answers in turn: a key that fits, a cancel, and a key with no
// room.
TEST_F(KeyboardEditingTest, ALeftClickOnAnEmptyCellCreatesAKeyThroughTheDialog)
{
    const KeyboardRequest r = request(4, 3);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 3, 0)] = face(KeyShape::Single, 2, QStringLiteral("Edge"));
    open(r, layout);

    TButtonProps chosen = face(KeyShape::DualVertical, 4, QStringLiteral("Made"));
    // The last answer is for column 2 of row 0: a Dual Horizontal key there needs columns 2 and 3,
    // and Edge sits on 3.
    dialogs->buttonTypes = {
        ButtonTypeAnswer{chosen, true}, std::nullopt,
        ButtonTypeAnswer{face(KeyShape::DualHorizontal, 1, QStringLiteral("Wide")), true}};
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("No room for this button here"), Button::Ok);

    // Creating the key while zoomed in shows that the zoom does not get into the stored font size:
    // the model keeps 9 while the caption is drawn at 18.
    zoomIn();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, cellCentre(0, 1, 1));
    ASSERT_EQ(dialogs->opened.size(), 1u);
    // A new key reaches the dialog as a Single with no title, no function (-1) and the button face
    // colour.
    EXPECT_EQ(dialogs->opened[0].BtnType, int(KeyShape::Single));
    EXPECT_EQ(dialogs->opened[0].Title, QString());
    EXPECT_EQ(dialogs->opened[0].FunctionIndex, -1);
    EXPECT_EQ(dialogs->opened[0].Color, base::WinColor(base::WinColor::clBtnFace));
    ASSERT_TRUE(keyOn(0, 1, 1));
    EXPECT_EQ(*keyOn(0, 1, 1), chosen);
    EXPECT_EQ(button(QStringLiteral("Made"))->BaseFontSize, 9) << "the base size is the normal zoom's";
    EXPECT_EQ(captionSize(button(QStringLiteral("Made"))), 18);

    // Cancelled: nothing. No room beside the edge key: refused with the message.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, cellCentre(0, 0, 0));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, cellCentre(0, 2, 0));
    // Edge and Made; neither the cancel nor the refusal left a key behind.
    EXPECT_EQ(form->model().keys().size(), 2u);
    EXPECT_EQ(prompter.shown().size(), 1u);
}

TEST_F(KeyboardEditingTest, ShowModifyRecordsAChangedKeyInTheUsedKeysWindow)
{
    const KeyboardRequest r = request(4, 3);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 0, 0)] = face(KeyShape::Single, 2, QStringLiteral("Tea"));
    layout[entryOf(r, 1, 0)] = face(KeyShape::Single, 3, QStringLiteral("Next"));
    open(r, layout);
    // Two steps in, so a font size scaled by the zoom would show up in what the dialog is given.
    zoomIn();
    zoomIn();

    TButtonProps retitled = face(KeyShape::Single, 2, QStringLiteral("Coffee"));
    // In order: OK with nothing changed, a new title, and a Quad that cannot fit.
    dialogs->buttonTypes = {ButtonTypeAnswer{face(KeyShape::Single, 2, QStringLiteral("Tea")), false},
                            ButtonTypeAnswer{retitled, true},
                            ButtonTypeAnswer{face(KeyShape::Quad, 2, QStringLiteral("Big")), true}};
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, QStringLiteral("No room for this button here"), Button::Ok);
    selectKey(QStringLiteral("Tea"));
    form->ShowModifyClick();
    ASSERT_EQ(dialogs->opened.size(), 1u);
    EXPECT_EQ(dialogs->opened[0].Font.size, 9) << "the dialog sees the font at the normal zoom";
    EXPECT_TRUE(form->clipboard().usedKeys().empty()) << "OK without a change records nothing";

    // The key stays selected after the first command, so it is not clicked again.
    form->ShowModifyClick();
    EXPECT_EQ(keyOn(0, 0, 0)->Title, QStringLiteral("Coffee"));
    ASSERT_EQ(form->clipboard().usedKeys().size(), 1u);
    // The window records the key as it was before the change, hence Tea and not Coffee.
    EXPECT_EQ(form->clipboard().usedKeys()[0].key.Title, QStringLiteral("Tea"));
    ASSERT_EQ(form->usedKeysWindow()->keyButtons().size(), 1u);
    EXPECT_EQ(form->usedKeysWindow()->keyButtons()[0]->Caption(), QStringLiteral("Tea"));

    // A Quad on the first cell needs columns 0 and 1 of rows 0 and 1, and Next holds column 1 of
    // row 0. A refused change adds no used key either.
    form->ShowModifyClick();
    EXPECT_EQ(keyOn(0, 0, 0)->Title, QStringLiteral("Coffee")) << "a Quad has no room beside Next";
    EXPECT_EQ(form->clipboard().usedKeys().size(), 1u);
}

// Follows one key round: deleting it in the editor puts it among the used keys, copying it there
// enables the editor's paste commands, and pasting brings it back whole.
TEST_F(KeyboardEditingTest, ACopyInTheUsedKeysWindowIsTheEditorsPaste)
{
    const KeyboardRequest r = request(4, 3);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 0, 0)] =
        face(KeyShape::DualHorizontal, 2, QStringLiteral("Gone"), base::WinColor::clRed);
    open(r, layout);
    // Nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(form->GridPaste->isEnabled());
    EXPECT_FALSE(form->KeyPaste->isEnabled());

    selectKey(QStringLiteral("Gone"));
    form->DeleteClick();
    form->ViewUsedKeysClick();
    TClipboardfrm* window = form->usedKeysWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Clipboard For Recently Used Keys"));
    ASSERT_EQ(window->keyButtons().size(), 1u);
    TLayoutButton* used = window->keyButtons()[0];
    // Sent to the button itself, because it lives in a window of its own and not in the form's.
    QTest::mouseClick(used, Qt::LeftButton, {}, used->rect().center());
    window->CopyClick();

    EXPECT_TRUE(form->GridPaste->isEnabled());
    EXPECT_TRUE(form->GridSpecialPaste->isEnabled());
    EXPECT_TRUE(form->KeyPaste->isEnabled());
    // The right click chooses the cell for the paste. The menu it opens is hidden again so that it
    // does not take later input, and the command is then called directly.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, cellCentre(0, 2, 2));
    form->PopupMenu2->hide();
    form->GridPasteClick(keyboard::PasteKind::Plain);
    ASSERT_TRUE(keyOn(0, 2, 2));
    EXPECT_EQ(*keyOn(0, 2, 2),
              face(KeyShape::DualHorizontal, 2, QStringLiteral("Gone"), base::WinColor::clRed));
}

TEST_F(KeyboardEditingTest, ClearAllAsksFirst)
{
    const KeyboardRequest r = request(4, 3);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 0, 0)] = face(KeyShape::Single, 2, QStringLiteral("A"));
    layout[entryOf(r, 2, 1)] = face(KeyShape::Quad, 3, QStringLiteral("B"));
    open(r, layout);
    ScriptedPrompter prompter;
    const QString question = QStringLiteral("Are you sure you want to clear the entire keyboard?");
    // The answers are given in order: the first No must leave both keys in place, the second Yes
    // removes them.
    prompter.expect(MessageKind::Confirmation, question, Button::No);
    prompter.expect(MessageKind::Confirmation, question, Button::Yes);
    form->ClearAllClick();
    EXPECT_EQ(form->keyButtons().size(), 2);
    form->ClearAllClick();
    EXPECT_EQ(form->keyButtons().size(), 0);
    // Cleared keys go to the used keys, just as a deleted one does.
    EXPECT_EQ(form->clipboard().usedKeys().size(), 2u);
}

TEST_F(KeyboardEditingTest, ZoomingInTwiceAndOutTwiceGivesBackEverySize)
{
    const KeyboardRequest r = request(6, 4, 3, 2);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 1, 1)] = face(KeyShape::Quad, 2, QStringLiteral("Big"));
    layout[entryOf(r, 5, 0)] = face(KeyShape::DualVertical, 3, QStringLiteral("Tall"));
    open(r, layout);
    // Packs every size into one list of rectangles so that a single == compares them all; a
    // caption's point size travels as a width. The comparison relies on keyButtons() keeping its
    // order through the zooms.
    const auto sizes = [this] {
        std::vector<QRect> rects{QRect(QPoint(), form->grid(0)->size()),
                                 QRect(QPoint(), form->grid(1)->size())};
        for (TLayoutButton* key : form->keyButtons()) {
            rects.push_back(key->geometry());
            rects.push_back(QRect(0, 0, captionSize(key), 0));
        }
        return rects;
    };
    const std::vector<QRect> start = sizes();
    EXPECT_FALSE(form->ZoomOut->isEnabled());
    zoomIn();
    EXPECT_EQ(form->grid(0)->size(), start[0].size() * 2);
    // Half of this is the normal size: a Quad on cell (1, 1) at (47, 40), 93 wide and 79 high.
    // That is two cells of 46 x 39 each way with one pixel between them.
    EXPECT_EQ(button(QStringLiteral("Big"))->geometry(), QRect(94, 80, 186, 158));
    EXPECT_EQ(captionSize(button(QStringLiteral("Big"))), 18);
    zoomIn();
    // Two steps in is the limit, as normal zoom is the limit outwards.
    EXPECT_FALSE(form->ZoomIn->isEnabled());
    EXPECT_EQ(button(QStringLiteral("Big"))->geometry(), QRect(188, 160, 372, 316));
    zoomOut();
    zoomOut();
    // Exact equality: no rounding may be left over from the steps.
    EXPECT_EQ(sizes(), start);
    EXPECT_FALSE(form->ZoomOut->isEnabled());
    EXPECT_TRUE(form->ZoomIn->isEnabled());
}

// One line per entry of the layout handed back.
QString describe(const KeyLayout& layout)
{
    QString text;
    QTextStream out(&text);
    for (std::size_t index = 0; index < layout.size(); ++index) {
        const TButtonProps& entry = layout[index];
        // The title is quoted so that an empty one still shows. Font and picture are not written,
        // so the fixtures do not cover them.
        out << index << ' ' << entry.BtnType << ' ' << entry.FunctionIndex << " \"" << entry.Title << "\" "
            << entry.Color.toString() << ' ' << entry.KeyPosition << ' ' << entry.CoveringFunction << '\n';
    }
    return text;
}

// A file that cannot be opened gives a text naming it, so the comparison fails with the reason in
// view. Text mode turns CRLF line ends into LF, as describe writes them.
QString fixture(const QString& name)
{
    QFile file(QStringLiteral(KERVALE_EDITING_FIXTURES "/keyboard/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("missing fixture ") + name;
    return QString::fromUtf8(file.readAll());
}

// The parameter is true for column order and false for row order. The same edits run for both, but
// the entries are numbered differently, so each has its own fixture.
class EditingSequenceTest : public KeyboardEditingTest, public ::testing::WithParamInterface<bool>
{
};

// Fills, pastes, multi-select cuts and zooms, each given as the user gives it.
TEST_P(EditingSequenceTest, HandsBackTheEditedLayout)
{
    const bool columnMajor = GetParam();
    const KeyboardRequest r = request(6, 4, 3, 2, columnMajor);
    KeyLayout layout = emptyLayout(r);
    layout[entryOf(r, 0, 0)] = face(KeyShape::Single, 1, QStringLiteral("A"), base::WinColor::clAqua);
    layout[entryOf(r, 2, 0)] = face(KeyShape::DualHorizontal, 2, QStringLiteral("B"), base::WinColor::clLime);
    layout[entryOf(r, 4, 0)] = face(KeyShape::Quad, 3, QStringLiteral("C"), base::WinColor::clRed);
    layout[entryOf(r, 1, 1)] = face(KeyShape::DualVertical, 4, QStringLiteral("D"), base::WinColor::clWhite);
    open(r, layout);
    ScriptedPrompter prompter;
    // Two refusals are expected: the fill's first copy over D, and the first entry of the paste on
    // row 2.
    prompter.expect(MessageKind::Error, QStringLiteral("No room for this button here"), Button::Ok);
    prompter.expect(MessageKind::Error, QStringLiteral("No room for this button here"), Button::Ok);

    // Cut A and the empty cell beside it; paste them on the second area at zoom 2.
    dialogs->selections = {MultiSelectAnswer{{1, 2, 1, 1}, MultiSelectAction::Cut}};
    form->MultiSelectClick();
    zoomIn();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, cellCentre(1, 0, 0));
    form->PopupMenu2->hide();
    form->GridPasteClick(keyboard::PasteKind::Plain);

    // Fill rows 3 and 4 with B: the first copy would overlap D and is refused, the rest go down.
    selectKey(QStringLiteral("B"));
    // Ranges count from 1: first and last column, then first and last row. A copy of B is two
    // cells wide, so this range has room for six, and the refusal leaves five.
    dialogs->fills = {CellRange{1, 6, 3, 4}};
    form->FillClick(keyboard::FillKind::Plain);
    // One more level of zoom; B special-pasted over C, which keeps its title and function.
    zoomIn();
    // The fill's copies carry the same caption, so button() takes the first B it meets.
    selectKey(QStringLiteral("B"));
    form->CopyClick();
    selectKey(QStringLiteral("C"));
    form->PasteClick(keyboard::PasteKind::Special);
    // Back to normal zoom for the steps that follow.
    zoomOut();
    zoomOut();

    // Cut the fill's last key and paste it on row 2: its first entry would overlap D, its
    // second lands on D and reshapes it.
    dialogs->selections = {MultiSelectAnswer{{5, 6, 4, 4}, MultiSelectAction::Cut}};
    form->MultiSelectClick();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, cellCentre(0, 0, 1));
    form->PopupMenu2->hide();
    form->GridPasteClick(keyboard::PasteKind::Plain);
    // A special fill of the second area with A: the new keys have no title and no function.
    selectKey(QStringLiteral("A"));
    dialogs->fills = {CellRange{1, 3, 1, 2}};
    form->FillClick(keyboard::FillKind::Special);
    EXPECT_EQ(dialogs->fillGrids.back(), QSize(3, 2)) << "the fill range is on A's own area";

    // The edited keys are written to the layout on closing, so it is read only after this.
    form->close();
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(describe(layout), fixture(columnMajor ? QStringLiteral("sequence_columns.txt")
                                                    : QStringLiteral("sequence_rows.txt")));
}

INSTANTIATE_TEST_SUITE_P(Orders, EditingSequenceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ColumnOrder" : "RowOrder"; });

} // namespace
