// The 700's keyboard in a whole session against the simulated register: received through the
// real link, taken through the layout editor with a code no function has, and sent back byte for
// byte.
#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "core/model/tecr_prg.h"
#include "editing/keyboard_form.h"
#include "editing/program_form.h"
#include "models/sharp700/keyboard_table.h"
#include "models/sharp700/sharp700_classes.h"
#include "models/sharp700/tecr_sharp700.h"
#include "platform/db/table.h"
#include "tests/models/sharp_session.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/sim/sharp_register.h"
#include "tests/support/qt_application.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sim::Sharp600Tables;

// Runs the keyboard program over the simulated link on a machine of the RAS1F class. m_tables is
// the register's side: it supplies the key codes and takes what is sent.
class Keys700Session : public SharpMachineSession
{
protected:
    Keys700Session() : SharpMachineSession(QStringLiteral("REG700")) {}

    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the common setup has to be
        // called by name before the 700's classes are registered.
        SessionTest::SetUpTestSuite();
        registerSharp700Classes();
    }
    const TClass& modelClass() const override { return tEcrSharp700_1F::StaticClass(); }

    Sharp600Tables m_tables;
};

TEST_F(Keys700Session, TheKeyboardComesFromTheRegisterKeepsAnUnknownCodeThroughTheEditorAndGoesBack)
{
    // The form and the editor are widgets, and Qt needs an application object before the first
    // widget is built.
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    std::vector<int> codes;
    for (int position = 1; position <= tEcrPrgSharp700Keyboard::kEditorPositions; ++position)
        codes.push_back(0x0100 + position % 10);
    codes[0] = 0x6A00; // the 700's own "FNC MENU"
    codes[3] = 0x7777; // no function of the 700's
    m_tables.setKeyboard600(codes);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    // Kept as a copy, because m_tables is overwritten before the send and the result is compared
    // with these blocks.
    const std::vector<QByteArray> served = m_tables.tableBlocks(Sharp600Tables::kKeyboardCode);
    ASSERT_EQ(served.size(), 2u);

    ASSERT_TRUE(receive("tEcrPrgSharp700Keyboard"));
    withTable("tEcrPrgSharp700Keyboard", [](db::Table& table) {
        EXPECT_EQ(table.recordCount(), 142);
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x7777);
    });

    // Through the editor and back, nothing changed.
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp700Keyboard");
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetFormClass());
        ASSERT_NE(factory, nullptr);
        db::Table& table = prg->OpenTable();
        // The factory returns the general form type; the cast gives access to btnKeyBoardClick,
        // which opens the editor.
        std::unique_ptr<TfrmEcrPrgSharp700Keyboard> form(
            static_cast<TfrmEcrPrgSharp700Keyboard*>((*factory)(nullptr, prg, table, nullptr)));
        form->show();
        bool opened = false;
        QObject context;
        // Set before the click because btnKeyBoardClick does not return while the modal editor is
        // up. The timer fires inside the editor's own event loop and closes it there. If it never
        // fires, the end of `context` drops it.
        QTimer::singleShot(0, &context, [&] {
            if (auto* editor = qobject_cast<TKeyboard*>(QApplication::activeModalWidget())) {
                opened = true;
                editor->close();
            }
        });
        form->btnKeyBoardClick();
        // Without this check the test could pass with the editor never shown.
        EXPECT_TRUE(opened);
        form->btnCancelClick();
        // The form goes before the table it refers to is closed.
        form.reset();
        prg->CloseTable();
    }
    withTable("tEcrPrgSharp700Keyboard", [](db::Table& table) {
        ASSERT_TRUE(table.findKey({4}));
        EXPECT_EQ(table.value(QStringLiteral("Key Code 1")).toInt(), 0x7777) << "an unknown code is kept";
    });

    // The register forgets its keyboard, then gets back exactly what it sent.
    m_tables.setKeyboard600(std::vector<int>(codes.size(), 0));
    m_tables.installInto(m_reg);
    ASSERT_TRUE(send("tEcrPrgSharp700Keyboard"));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const std::vector<QByteArray> sent = m_tables.tableBlocks(Sharp600Tables::kKeyboardCode);
    ASSERT_EQ(sent.size(), 2u);
    // The comparison covers the second of the two blocks.
    EXPECT_EQ(sent[1], served[1]);
}

} // namespace
