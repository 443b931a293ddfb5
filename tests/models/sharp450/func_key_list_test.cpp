// The 450's function-key editor: its 31 keys listed in key order, each opening its dialog on its
// own row captioned with its title; a key the table has no row for opens nothing.
#include "models/sharp450/func_key_table.h"

#include "editing/layout_keys.h"
#include "editing/program_form.h"
#include "models/sharp450/func_key_dialogs.h"
#include "platform/db/table.h"
#include "tests/editing/key_option_driver.h"
#include "tests/models/sharp450/machine_450.h"
#include "tests/support/names.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using testsupport::s;
using testsupport::ScriptedPrompter;
using ui::Button;
using ui::MessageKind;

// The modal dialog once it is up: `act` runs on it, then it is closed by its window button.
struct ModalCloser450
{
    // Copied while the dialog still exists. It stays empty if none came up.
    QString caption;
    // The dialog's actual class. The type_info outlives the dialog, so it can be compared after
    // the close; null means that no dialog opened.
    const std::type_info* type = nullptr;
    std::function<void(QWidget&)> act;

    // Call this before the code that opens the dialog: that call blocks in the dialog's own event
    // loop, and the timer fires inside it. `context` bounds the timer's life, since destroying it
    // cancels a shot that has not fired. The closer must stay in place until then, because the
    // lambda holds its address.
    void arm(QObject& context)
    {
        QTimer::singleShot(0, &context, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            caption = dialog->windowTitle();
            // QWidget is polymorphic, so typeid on the dereferenced pointer gives the derived
            // dialog class and not QWidget.
            type = &typeid(*dialog);
            if (act)
                act(*dialog);
            // `act` may have closed the dialog already, for instance by pressing OK.
            if (dialog->isVisible())
                dialog->close();
        });
    }
};

class FuncKeyList450 : public Sharp450Machine
{
protected:
    void SetUp() override
    {
        Sharp450Machine::SetUp();
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        // The keys of a cleared register, as a receive leaves them: a row a key.
        db::Table& table = prg().OpenTable();
        for (int key = 1; key <= tEcrPrgSharp450FunctionKey::kKeys; ++key) {
            table.append();
            table.setValue(s("Key Number"), key);
            table.setValue(s("Options"), QByteArray(tEcrPrgSharp450FunctionKey::kOptionsChars, '0'));
            table.post();
        }
        // Closed so that each test starts by opening the table itself, with every row posted.
        prg().CloseTable();
    }
    tEcrPrg& prg() const { return *m_ecr->FindPrgByClass("tEcrPrgSharp450FunctionKey"); }

    // Goes through the registered factory, as the dialogs do. The form keeps working on the table
    // opened here, so destroy it before reading the table for results.
    std::unique_ptr<TfrmEcrPrgSharp450FunctionKey> openList()
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(s("TfrmEcrPrgSharp450FunctionKey"));
        EXPECT_NE(factory, nullptr);
        std::unique_ptr<TfrmEcrPrgSharp450FunctionKey> form(static_cast<TfrmEcrPrgSharp450FunctionKey*>(
            (*factory)(nullptr, &prg(), prg().OpenTable(), nullptr)));
        form->show();
        return form;
    }
    // Selects the key by its title and presses Maintain, which returns only once the dialog is
    // closed; the closer then tells what was seen. A title that is not found exactly once gives a
    // closer with a null type.
    ModalCloser450 maintain(TfrmEcrPrgSharp450FunctionKey& form, const QString& title,
                            std::function<void(QWidget&)> act = {})
    {
        // The exact match keeps "Cash" from also finding "Cash 2".
        const QList<QListWidgetItem*> found = form.lbxFctnKeys()->findItems(title, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << title.toStdString();
        ModalCloser450 closer;
        if (found.size() != 1)
            return closer;
        form.lbxFctnKeys()->setCurrentItem(found.front());
        closer.act = std::move(act);
        // Destroyed on return. If no event loop ran, as when a message came up in place of a
        // dialog, the pending timer goes with it.
        QObject context;
        closer.arm(context);
        form.btnMaintainClick();
        return closer;
    }
};

// A place in the list is not a key number: "Charge 1" stands at index 20, the 21st place, yet its
// row is key 23. The three slices pin the start, the tender keys and the last six titles.
TEST_F(FuncKeyList450, ListsThirtyOneKeysInKeyOrder)
{
    auto form = openList();
    EXPECT_EQ(form->windowTitle(), s("Function Keys"));
    QStringList titles;
    for (int row = 0; row < form->lbxFctnKeys()->count(); ++row)
        titles << form->lbxFctnKeys()->item(row)->text();
    EXPECT_EQ(titles.size(), 31);
    EXPECT_EQ(titles.mid(0, 5), (QStringList{s("%1"), s("%2"), s("%3"), s("%4"), s("(-)1")}));
    EXPECT_EQ(titles.mid(16, 6),
              (QStringList{s("Cash"), s("Cash 2"), s("Check"), s("Check 2"), s("Charge 1"), s("Charge 2")}));
    EXPECT_EQ(titles.mid(25), (QStringList{s("FS Tend"), s("Service"), s("Final"), s("CID Halo"),
                                           s("CA/CHK Halo"), s("CHK/CHANGE Halo")}));
}

// One title for each of the eight dialog classes. The loop closes every dialog by its window
// button; only the last call stores something.
TEST_F(FuncKeyList450, EachKeyOpensTheDialogOfItsKindOnItsOwnRow)
{
    auto form = openList();
    const std::pair<const char*, const std::type_info*> cases[] = {
        {"%3", &typeid(TFrmEcrPrgSharp450FunctionKeyPercent)},
        {"(-)2", &typeid(TFrmEcrPrgSharp450FunctionKeyDiscount)},
        {"Conversion Rate 3", &typeid(TfrmEcrPrgSharp450FunctionKeyConversion)},
        {"Manual Tax", &typeid(TfrmEcrPrgSharp450FunctionKeyRaPo)},
        {"Charge 1", &typeid(TfrmEcrPrgSharp450FunctionKeyTender)},
        {"Final", &typeid(TfrmEcrPrgSharp450FunctionKeyTenderNoHalo)},
        {"CID Halo", &typeid(TfrmEcrPrgSharp450FunctionKeyCID)},
        {"CHK/CHANGE Halo", &typeid(TfrmEcrPrgSharp450FunctionKeyCaChk)},
    };
    for (const auto& [title, type] : cases) {
        const ModalCloser450 closer = maintain(*form, s(title));
        EXPECT_EQ(closer.caption, s(title));
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(closer.type, nullptr) << title;
        EXPECT_EQ(*closer.type, *type) << title;
    }
    // "Charge 1" edits key 23: OK stores there and nowhere else.
    maintain(*form, s("Charge 1"), [](QWidget& dialog) {
        auto& keyDialog = static_cast<editing::TFrmEcrPrgKeyOptions&>(dialog);
        keytest::setBy(keyDialog.control(s("edtHalo")), s("42"));
        keyDialog.btnOKClick();
    });
    // The list form goes first, so the rows are read after it has let go of the table.
    form.reset();
    db::Table& table = prg().OpenTable();
    ASSERT_TRUE(table.findKey({23}));
    // The halo 42 fills the first two characters and the other twelve stay zeros. The row of key
    // 22 must still be all zeros, which shows that the dialog wrote to its own key.
    EXPECT_EQ(table.value(s("Options")).toByteArray(), "42" + QByteArray(12, '0'));
    ASSERT_TRUE(table.findKey({22}));
    EXPECT_EQ(table.value(s("Options")).toByteArray(), QByteArray(14, '0'));
}

TEST_F(FuncKeyList450, AKeyWithoutARowAsksForTheKeysFromTheRegister)
{
    {
        db::Table& table = prg().OpenTable();
        // Only key 23 goes; the other rows stay, so a lookup that settled for a neighbouring row
        // would open a dialog and fail the test.
        ASSERT_TRUE(table.findKey({23}));
        table.deleteRecord();
    }
    auto form = openList();
    ScriptedPrompter prompter;
    prompter.expect(MessageKind::Error, s("Save Function Keys from the register first"), Button::Ok);
    // The title is still found in the list although its row is gone, so the list does not depend
    // on the table's rows. The prompter answers the error message.
    const ModalCloser450 closer = maintain(*form, s("Charge 1"));
    EXPECT_EQ(closer.type, nullptr) << "no dialog opens on another key's row";
}

} // namespace
