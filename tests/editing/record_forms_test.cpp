/*
 * Drives the record and detail forms as a user does: typing into editors, stepping through rows,
 * saving, deleting, exporting and pressing shortcut keys. The tests compare the places a value can
 * be: the editor's text, the table's current row and, through storedNames(), what is stored. Text
 * set in an editor reaches storage only after an action such as Next, Save or OK. Two
 * parameterized suites repeat the OK keys and the empty table over both kinds of form, and the
 * last tests check that unsafe program set names are refused.
 */
#include "editing/record_forms.h"

#include "core/model/program_id.h"
#include "editing/program_exports.h"
#include "platform/base/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"
#include "tests/editing/program_table_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using ui::MessageKind;

// A detail form as a family declares one: its editors and one check (a department from 1 to 9
// is all the register takes here; the range is the editor's, the "no department 7" rule the
// form's own).
class GoodsDetail : public TFrmEcrPrgMntCtrlDtl
{
public:
    GoodsDetail(QWidget* owner, tEcrPrg* prg, db::Table& table, ui::TableModel* source = nullptr)
        : TFrmEcrPrgMntCtrlDtl(owner, prg, table, source)
    {
        // The numbers 1 and 3 are table columns, Name and Dept, and the limit of 16 characters is
        // the width of the Name field.
        setFields({ui::textField(QStringLiteral("&Name:"), 1, 16),
                   ui::numberField(QStringLiteral("&Dept:"), 3, base::Decimal(1, 0), base::Decimal(9, 0))});
    }

    // Editors are looked up by the column number given to setFields(). The cast relies on both
    // fields being line edits, so a change of field kind there must be followed here.
    QLineEdit* nameEditor() const { return static_cast<QLineEdit*>(fieldForm()->editor(1)); }
    QLineEdit* deptEditor() const { return static_cast<QLineEdit*>(fieldForm()->editor(3)); }

protected:
    bool CheckRow() override
    {
        // The check reads the table's row, not the editor, so the form has to move the typed text
        // into the row before it calls this. A 7 lies within the editor's range of 1 to 9 and is
        // stopped only here.
        if (tblToUse().value(QStringLiteral("Dept")).toInt() == 7) {
            ui::prompter().warning(QStringLiteral("No department 7"));
            return false;
        }
        return true;
    }
};

// The plain counterpart of GoodsDetail: a single editor and no check of its own, so nothing in it
// judges the department.
class GoodsRecord : public TFrmEcrPrgMntCtrl
{
public:
    GoodsRecord(QWidget* owner, tEcrPrg* prg, db::Table& table) : TFrmEcrPrgMntCtrl(owner, prg, table)
    {
        setFields({ui::textField(QStringLiteral("&Name:"), 1, 16)});
    }
    QLineEdit* nameEditor() const { return static_cast<QLineEdit*>(fieldForm()->editor(1)); }
};

class RecordForms : public edittest::ProgramTableTest
{
protected:
    // Names come in the order of the goods numbers, so a renamed row keeps its place and front()
    // is goods 1 for as long as that row exists.
    QStringList storedNames()
    {
        QStringList names;
        for (const QVariantList& row : storedRows({QStringLiteral("Name")}))
            names << row.front().toString();
        return names;
    }
    // Shows the form as the active window, so that its shortcuts answer keys.
    static void showActive(QWidget& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(RecordForms, NextStoresTheRowMovesOnAndLoadsTheNextRow)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.show();
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Apples"));
    form.nameEditor()->setText(QStringLiteral("Apricots"));
    form.NextButtonClick();
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Apricots"), QStringLiteral("Bananas"), QStringLiteral("Cherries")}));
    EXPECT_EQ(form.dtsToUse()->currentRow(), 1);
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Bananas"));
    EXPECT_TRUE(form.dtsToUse()->isEditing()) << "the new row is in edit state";
    // Next sets the result while the window is still open, so result() alone does not tell that a
    // modeless form has closed.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible()) << "a form shown without modality stays";

    // Going back loads the first row afresh, so the text that appears is the one Next stored.
    form.PrevButtonClick();
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Apricots"));
    form.btnCancelClick();
}

TEST_F(RecordForms, NextOnTheLastRowStoresItAndStaysThere)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.show();
    form.LastClick();
    ASSERT_EQ(form.dtsToUse()->currentRow(), 2);
    form.nameEditor()->setText(QStringLiteral("Cranberries"));
    // Row 2 is the last of three. Next stores it in place, neither moving past the end nor
    // appending a row.
    form.NextButtonClick();
    EXPECT_EQ(form.dtsToUse()->currentRow(), 2);
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Cranberries"));
    EXPECT_EQ(storedNames().back(), QStringLiteral("Cranberries"));
    form.btnCancelClick();
}

TEST_F(RecordForms, ARowTheFormRefusesKeepsNextFromMoving)
{
    testsupport::ScriptedPrompter prompter;
    // The answer must be queued before the click, because the warning comes up inside
    // NextButtonClick().
    prompter.expect(MessageKind::Warning, QStringLiteral("No department 7"), ui::Button::Ok);
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.show();
    form.deptEditor()->setText(QStringLiteral("7"));
    form.NextButtonClick();
    EXPECT_EQ(form.dtsToUse()->currentRow(), 0);
    EXPECT_EQ(form.deptEditor()->text(), QStringLiteral("7")) << "what was typed stays";
    // Still the value a dialog starts with: a refused Next must not leave Accepted behind as a
    // successful one does.
    EXPECT_EQ(form.result(), 0);
    form.btnCancelClick();
    // Goods 1 starts in department 3, so finding 3 shows that the typed 7 was not stored.
    EXPECT_EQ(storedRows({QStringLiteral("Dept")}).front().front().toInt(), 3);
}

TEST_F(RecordForms, AModalRecordFormClosesWithOkAfterASuccessfulNext)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    // execModal() blocks until the form closes, so the typing and the click are queued first and
    // run inside the dialog's event loop. Were Next to leave a modal form open, the call would not
    // return and the test would hang.
    QTimer::singleShot(0, &form, [&form] {
        form.nameEditor()->setText(QStringLiteral("Apricots"));
        form.NextButtonClick();
    });
    EXPECT_EQ(form.execModal(), QDialog::Accepted);
    EXPECT_EQ(storedNames().front(), QStringLiteral("Apricots"));
    // Closing does not undo the move: the table stands on the row after the one just stored.
    EXPECT_EQ(form.dtsToUse()->currentRow(), 1);
}

TEST_F(RecordForms, DeleteOnANewRowDropsOnlyIt)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.show();
    form.dtsToUse()->appendRow();
    // The appended row was never posted, so there is nothing stored to remove and the three goods
    // must remain.
    form.DeleteClick();
    EXPECT_EQ(storedNames().size(), 3);
    // The form may well be editing a stored row again by now; what must not remain is a row still
    // being inserted.
    EXPECT_FALSE(form.dtsToUse()->isEditing() && m_table->state() == db::RowState::Insert);

    // Back on a stored row, the same click now removes goods 1 from the table.
    form.FirstClick();
    form.DeleteClick();
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Bananas"), QStringLiteral("Cherries")}));
    form.btnCancelClick();
}

TEST_F(RecordForms, CancelShowsTheRowAsStored)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.show();
    form.nameEditor()->setText(QStringLiteral("Apricots"));
    form.SaveClick();
    form.nameEditor()->setText(QStringLiteral("Avocados"));
    // CancelClick() reloads the row and keeps the form open, unlike btnCancelClick(), which closes
    // it. The text goes back to the last save, Apricots, and not to the Apples the form opened
    // with.
    form.CancelClick();
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Apricots"));
    EXPECT_EQ(storedNames().front(), QStringLiteral("Apricots"));
    form.btnCancelClick();
}

TEST_F(RecordForms, ClosingADetailFormHidesIt)
{
    auto* form = new GoodsDetail(nullptr, &m_prg, *m_table);
    QPointer<GoodsDetail> alive(form);
    form->show();
    form->close();
    // A deleteLater() called on closing would stay pending without an event loop and go unnoticed.
    // Sending the deferred deletes by hand carries it out, and the QPointer would then be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(form->isVisible());
    // The form has no parent, so the test has to delete it.
    delete form;
}

TEST_F(RecordForms, PrevSitsLeftOfNextAtTheTopRight)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    form.resize(400, 300);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_LT(form.btnPrev()->x(), form.btnNext()->x());
    EXPECT_GT(form.btnNext()->x(), form.width() / 2);
    // y() counts from a widget's own parent, which need not be the form, so the OK button's corner
    // is mapped to the form before the two are compared.
    EXPECT_LT(form.btnNext()->y(), form.btnOK()->mapTo(&form, QPoint(0, 0)).y());
    EXPECT_FALSE(form.btnExport()->isVisible());
    // Hiding the export button is not enough: its shortcut has to be off too, or the key would
    // still start an export.
    EXPECT_FALSE(form.shortcut(QStringLiteral("Export1"))->isEnabled());
    // A real mouse click also covers the connection from the button to its handler, which tests
    // calling NextButtonClick() pass by.
    QTest::mouseClick(form.btnNext(), Qt::LeftButton);
    EXPECT_EQ(form.dtsToUse()->currentRow(), 1);
    form.btnCancelClick();
}

struct OkKeyCase
{
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    bool detail;
    Qt::KeyboardModifiers modifiers;
};

class RecordFormOkKey : public RecordForms, public ::testing::WithParamInterface<OkKeyCase>
{
};

TEST_P(RecordFormOkKey, StoresTheRowAndCloses)
{
    const OkKeyCase& c = GetParam();
    std::unique_ptr<TFrmEcrPrgMntCtrl> form;
    QLineEdit* name = nullptr;
    if (c.detail) {
        auto detail = std::make_unique<GoodsDetail>(nullptr, &m_prg, *m_table);
        // Taken before the move, since the base type held in `form` has no nameEditor(). The
        // pointer stays good because the move hands over the same form object.
        name = detail->nameEditor();
        form = std::move(detail);
    } else {
        auto record = std::make_unique<GoodsRecord>(nullptr, &m_prg, *m_table);
        name = record->nameEditor();
        form = std::move(record);
    }
    showActive(*form);
    name->setFocus();
    name->setText(QStringLiteral("Apricots"));
    // The key goes to the editor holding the focus, not to the button, so the form has to pick it
    // up while the user is typing.
    QTest::keyClick(name, Qt::Key_O, c.modifiers);
    // A mnemonic presses its button and lets go a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 10000));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(storedNames().front(), QStringLiteral("Apricots"));
}

INSTANTIATE_TEST_SUITE_P(Keys, RecordFormOkKey,
                         ::testing::Values(OkKeyCase{"RecordCtrlO", false, Qt::ControlModifier},
                                           OkKeyCase{"RecordAltO", false, Qt::AltModifier},
                                           OkKeyCase{"DetailAltO", true, Qt::AltModifier}),
                         [](const ::testing::TestParamInfo<OkKeyCase>& info) { return std::string(info.param.name); });

// A record or detail form opened on a table without rows (a register's table never received,
// or one whose rows were deleted) gives what is typed a new row: OK stores it with the new-row
// defaults for the rest and the form opened again shows it; Cancel leaves the table empty.
struct EmptyTableCase
{
    const char* name;
    bool detail;
    bool ok;
};

class RecordFormOnEmptyTable : public RecordForms, public ::testing::WithParamInterface<EmptyTableCase>
{
protected:
    // Makes the form the case asks for and gives it to the caller. The editor returned through
    // `name` belongs to that form and goes with it.
    std::unique_ptr<TFrmEcrPrgMntCtrl> open(QLineEdit** name)
    {
        if (GetParam().detail) {
            auto detail = std::make_unique<GoodsDetail>(nullptr, &m_prg, *m_table);
            *name = detail->nameEditor();
            return detail;
        }
        auto record = std::make_unique<GoodsRecord>(nullptr, &m_prg, *m_table);
        *name = record->nameEditor();
        return record;
    }
};

TEST_P(RecordFormOnEmptyTable, StoresWhatIsTypedOnOkAndNothingOnCancel)
{
    const EmptyTableCase& c = GetParam();
    // Removes the three goods before the form is made, so showing it finds no row to edit and has
    // to begin a new one.
    tEcrPrg::ProgDatabase()->emptyTable(m_prg.ProgramTableName());
    QLineEdit* name = nullptr;
    {
        // The inner block destroys this form before the table is read back. From its end until the
        // next open(), `name` points to an editor that is gone.
        std::unique_ptr<TFrmEcrPrgMntCtrl> form = open(&name);
        form->show();
        EXPECT_EQ(m_table->state(), db::RowState::Insert);
        name->setText(QStringLiteral("Apricots"));
        // Only the detail form has a department editor. Its range starts at 1, so a row left at 0
        // would be refused by OK.
        if (auto* detail = dynamic_cast<GoodsDetail*>(form.get()))
            detail->deptEditor()->setText(QStringLiteral("2")); // the register takes no department 0
        if (c.ok) {
            EXPECT_TRUE(form->btnOKClick());
        } else {
            form->btnCancelClick();
        }
        EXPECT_EQ(form->result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
    }
    if (!c.ok) {
        EXPECT_TRUE(storedNames().isEmpty());
        return;
    }
    const std::vector<QVariantList> rows = storedRows({QStringLiteral("Num"), QStringLiteral("Name"), QStringLiteral("Added")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QVariantList{0, QStringLiteral("Apricots"), QDate(1999, 1, 1)}));

    std::unique_ptr<TFrmEcrPrgMntCtrl> again = open(&name);
    again->show();
    EXPECT_EQ(name->text(), QStringLiteral("Apricots"));
    EXPECT_EQ(m_table->state(), db::RowState::Edit) << "the stored row, not another new one";
    again->btnCancelClick();
    // This Cancel ends the edit of a stored row, so unlike Cancel on a new row it takes nothing
    // away.
    EXPECT_EQ(storedNames().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, RecordFormOnEmptyTable,
                         ::testing::Values(EmptyTableCase{"RecordOk", false, true},
                                           EmptyTableCase{"RecordCancel", false, false},
                                           EmptyTableCase{"DetailOk", true, true},
                                           EmptyTableCase{"DetailCancel", true, false}),
                         [](const ::testing::TestParamInfo<EmptyTableCase>& info) { return std::string(info.param.name); });

TEST_F(RecordForms, CtrlCInAnEditorCopiesAndKeepsWhatWasTyped)
{
    GoodsDetail form(nullptr, &m_prg, *m_table);
    showActive(form);
    form.nameEditor()->setFocus();
    form.nameEditor()->setText(QStringLiteral("Apricots"));
    form.nameEditor()->selectAll();
    // The key has to stay with the line edit. A form that took it for a command of its own would
    // be caught below: reloading the row would show Apples, and storing it would put Apricots in
    // the table.
    QTest::keyClick(form.nameEditor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Apricots"));
    EXPECT_EQ(storedNames().front(), QStringLiteral("Apples"));
    form.btnCancelClick();
}

TEST_F(RecordForms, ExportAndImportGoThroughTheTablesTextFile)
{
    testsupport::ScriptedPrompter prompter;
    const QString file = QDir(m_root.paths().programExports()).filePath(m_prg.ProgramTableName() + QStringLiteral(".txt"));
    prompter.expect(MessageKind::Information, QStringLiteral("Data exported to ") + QDir(m_root.paths().programExports()).filePath(m_prg.ProgramTableName()) + QStringLiteral(".txt"), ui::Button::Ok);
    GoodsRecord form(nullptr, &m_prg, *m_table);
    form.show();
    form.btnExportClick();
    ASSERT_TRUE(QFile::exists(file));

    form.nameEditor()->setText(QStringLiteral("Apricots"));
    // submit() moves the editor's text into the row and PostRow() stores the row. In the other
    // order the old name would be posted.
    ASSERT_TRUE(form.fieldForm()->submit());
    form.PostRow();
    ASSERT_EQ(storedNames().front(), QStringLiteral("Apricots"));
    // The file still holds Apples, Bananas and Cherries, and only goods 1 now differs, hence one
    // row changed and two left. No row is added, because the renamed goods is matched by its
    // number and not by its name.
    prompter.expect(MessageKind::Information,
                    file + QStringLiteral(" imported: 0 rows added, 1 row changed, 2 rows left as they were."),
                    ui::Button::Ok);
    form.btnImportClick();
    EXPECT_EQ(storedNames().front(), QStringLiteral("Apples"));
    // The open form has to reload after an import; an editor still showing Apricots could write
    // the old text back on OK.
    EXPECT_EQ(form.nameEditor()->text(), QStringLiteral("Apples"));
    form.btnCancelClick();
}

TEST(ProgramSetNames, AnUnsafeProgramSetNamesNoTableAndNoFile)
{
    for (const char* id : {"../x", "a/b", "a\\b", "..", "a\tb"}) {
        EXPECT_FALSE(programid::isSafe(QString::fromLatin1(id))) << id;
        // A fresh prompter for each id, so that each refusal has to bring up its own message.
        testsupport::ScriptedPrompter prompter;
        prompter.expect(MessageKind::Error, QString::fromLatin1(programid::kBadProgramId), ui::Button::Ok);
        // isSafe() only answers, while checkTableName() also shows the error. The id is the part
        // of the table name before the table's class, as in "a/b.tEcrPrgEditTest".
        EXPECT_FALSE(editing::checkTableName(QString::fromLatin1(id) + QStringLiteral(".tEcrPrgEditTest")));
    }
    // A blank or a single dot inside an id is allowed; it is ".." that is refused above.
    for (const char* id : {"Default", "Store 7", "A.B"})
        EXPECT_TRUE(programid::isSafe(QString::fromLatin1(id))) << id;
}

TEST_F(RecordForms, AProgramOfAnUnsafeSetOpensNoTable)
{
    tEcrPrgEditTest other;
    // Setting the id raises nothing; the refusal comes when the table is opened, as an exception
    // and not as a message.
    other.SetPrgId(QStringLiteral("../Default"));
    EXPECT_THROW(other.OpenTable(), db::Error);
}

} // namespace
