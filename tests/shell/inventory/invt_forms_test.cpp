/*
 * Plays the part of the user in the inventory export dialogs. Button handlers are called directly,
 * message boxes are answered by a ScriptedPrompter, and each modal dialog goes to a
 * ScopedModalRunner callback whose return value stands for the way the user left it. Both must be
 * in place before the call that opens the box or dialog, because that call does not return until
 * it has its answer. The poll test fills the data database first and puts a file name on record,
 * so that the export window has something to offer and somewhere to write.
 */
#include "shell/inventory/invt_forms.h"

#include "core/model/polls/all_polls.h"
#include "models/families.h"
#include "platform/db/database.h"
#include "platform/db/ensure_table.h"
#include "platform/db/table.h"
#include "shell/inventory/dta_file.h"
#include "shell/inventory/invt_update.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

class InvtFormsTest : public shelltest::ShellTest
{
protected:
    // The report classes state where the inventory update reads their PLU sales.
    static void SetUpTestSuite() { registerSharpFamilies(); }

    void TearDown() override
    {
        // Closed before the base teardown, so that the database opened by addPluPoll() does not
        // outlive the fixture state it was opened under.
        CloseDataDatabase();
        ShellTest::TearDown();
    }

    QString outFile() const { return root.path() + QStringLiteral("/INVT.DTA"); }

    // One resetting PLU poll of the 750 with one sold item.
    void addPluPoll()
    {
        db::Database& database = *OpenDataDatabase();
        db::TableDef report;
        report.name = QStringLiteral("tEcrRptSharp750Plu");
        report.fields = {{QStringLiteral("Poll Id"), db::FieldKind::LongInt, 0, true, {}},
                         {QStringLiteral("PLU NUM"), db::FieldKind::Number, 0, false, {}},
                         {QStringLiteral("Quantity"), db::FieldKind::Number, 0, false, {}},
                         {QStringLiteral("Amount"), db::FieldKind::Money, 0, false, {}}};
        db::IndexDef primary;
        // The key pairs the poll with the PLU number, so one poll can hold many items but each
        // item once.
        primary.fields = QStringList{QStringLiteral("Poll Id"), QStringLiteral("PLU NUM")};
        primary.primary = true;
        report.indexes = {primary};
        // An empty string from ensureTable() means success. ASSERT needs a function returning
        // void, and on failure it ends this helper, not the test that called it.
        ASSERT_EQ(db::ensureTable(database, report), QString());
        ASSERT_EQ(db::ensureTable(database, AllPollsTableDef()), QString());
        db::Table polls(database, QStringLiteral("AllPolls"));
        polls.open();
        polls.append();
        polls.setValue(QStringLiteral("EcrRptClass"), QStringLiteral("tEcrRptSharp750Plu"));
        // Name, type and area together decide whether a poll is offered: a fresh export setup
        // selects "PLU", "Z" and "AREA 1".
        polls.setValue(QStringLiteral("Report Name"), QStringLiteral("PLU"));
        polls.setValue(QStringLiteral("Poll Type"), QStringLiteral("Z"));
        polls.setValue(QStringLiteral("Polled Area"), QStringLiteral("AREA 1"));
        polls.setValue(QStringLiteral("Machine Id"), QStringLiteral("FRONT"));
        polls.setValue(QStringLiteral("Poll Date"), QDateTime(QDate(2026, 3, 15), QTime(17, 42)));
        polls.post();
        db::Table rows(database, report.name);
        rows.open();
        rows.append();
        // The ID was never set above; the table gives it to the new record, so it can be read only
        // after post().
        rows.setValue(QStringLiteral("Poll Id"), polls.value(QStringLiteral("Poll Id")));
        rows.setValue(QStringLiteral("PLU NUM"), 7);
        rows.setValue(QStringLiteral("Quantity"), 2);
        rows.setValue(QStringLiteral("Amount"), 3.5);
        rows.post();
    }
};

TEST_F(InvtFormsTest, ChangeFileWantsANameAndKeepsIt)
{
    TfrmChangeFile form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Change File Name"));
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Warning, QStringLiteral("Please enter a File Name"), Button::Ok);
    form.btnOKClick();
    // A QDialog's result is Rejected from the start, so this shows that the click did not accept
    // the dialog.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(invt::ReadFileOnRecord(), QStringLiteral("NO FILE ON RECORD"));

    prompter.expectSaveFileName(root.path() + QStringLiteral("/STORE1"));
    form.btnBrowseClick();
    // The name chosen was "/STORE1" without an extension; browsing adds ".DTA".
    EXPECT_EQ(form.edtOutFile()->text(), root.path() + QStringLiteral("/STORE1.DTA"));
    form.btnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(invt::ReadFileOnRecord(), root.path() + QStringLiteral("/STORE1.DTA"));
}

TEST_F(InvtFormsTest, ExportsWindowAsksForTheFileFirst)
{
    {
        // Left without a file: no window.
        queue::ScopedModalRunner runner([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change File Name"));
            return int(QDialog::Rejected);
        });
        // Rejecting the name dialog ends the call with a null pointer. The inner scope removes
        // this runner before the next one is set.
        EXPECT_EQ(ShowInvtUpdt(), nullptr);
    }
    const QString name = outFile();
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        // A cast to a reference throws if some other dialog was opened, so the wrong window cannot
        // pass unnoticed.
        auto& change = dynamic_cast<TfrmChangeFile&>(dialog);
        change.edtOutFile()->setText(name);
        change.btnOKClick();
        return dialog.result();
    });
    // QPointer turns null when the window is destroyed, which suits a window that deletes itself
    // on closing.
    QPointer<TfrmInvtUpdt> window = ShowInvtUpdt();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane Interface To Pellan Inventory"));
    EXPECT_EQ(window->edtOutFile()->text(), name);
    EXPECT_TRUE(window->edtOutFile()->isReadOnly());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(window->isWindow());
    delete window.data();
}

TEST_F(InvtFormsTest, SelectPollExportsTheChosenPoll)
{
    addPluPoll();
    invt::WriteFileOnRecord(outFile());
    TfrmInvtUpdt window;
    int shown = 0;
    queue::ScopedModalRunner runner([&](QDialog& dialog) {
        ++shown;
        auto& select = dynamic_cast<TfrmSelectPoll&>(dialog);
        EXPECT_EQ(select.windowTitle(), QStringLiteral("Select Poll"));
        EXPECT_EQ(select.grdPolls()->rowCount(), 1);
        EXPECT_EQ(select.grdPolls()->item(0, TfrmSelectPoll::ColMachineId)->text(), QStringLiteral("FRONT"));
        select.btnOkClick();
        // The export happens within the click, so the only poll has left the grid while the dialog
        // is still open.
        EXPECT_EQ(select.grdPolls()->rowCount(), 0);
        return int(QDialog::Accepted);
    });
    window.btnOutputClick();
    EXPECT_EQ(shown, 1);
    QFile file(outFile());
    // One sold item makes three records: the item itself and two that every export here carries
    // around its items.
    EXPECT_EQ(file.size(), 3 * invt::kDtaRecordSize);

    // Nothing left to export.
    queue::ScopedModalRunner again([&](QDialog& dialog) {
        // Set while the first runner is still alive, this one receives the next dialog.
        auto& select = dynamic_cast<TfrmSelectPoll&>(dialog);
        ScriptedPrompter prompter;
        prompter.expect(MessageKind::Information, QStringLiteral("No more non-updated polls."), Button::Ok);
        select.Button1Click();
        return int(QDialog::Rejected);
    });
    window.btnOutputClick();
    // An empty list adds nothing: the file keeps its three records.
    EXPECT_EQ(file.size(), 3 * invt::kDtaRecordSize);
}

} // namespace
