// The 3300 keyboard screen editor between whole sessions against the simulated register: a
// received keyboard edited offscreen, and the keyboard send carrying the edited PLU key on.
#include "editing/keyboard_form.h"
#include "editing/keyboard_layout.h"
#include "models/sharp3300/keyboard_screen_form.h"
#include "models/sharp3300/keyboard_screen_functions.h"
#include "tests/models/sharp3300/session_3300.h"
#include "tests/sim/sharp3300_key_tables.h"
#include "tests/sim/sharp3300_keyed_tables.h"
#include "tests/sim/sharp3300_plus.h"

#include <QApplication>
#include <QButtonGroup>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kScreenKeyboard = "tEcrPrgSharp3300Keyboard";
// The PLU the Home screen's direct key 2 calls up at its first level.
constexpr qint64 kSoup = 100001;

using Register = sim::Sharp3300KeyTables;

// Screen 1 of 64 single keys 3 high and 10 wide, direct key 2 in cell 9, INHIBIT elsewhere.
std::vector<Register::Key> homeScreen()
{
    std::vector<Register::Key> keys;
    for (int i = 0; i < 64; ++i) {
        // Cell 9 counts from 0, so it lies in column 1 of row 1, at x 10 and y 3.
        const int code = i == 9 ? 2 : sharp3300::kInhibitCode;
        keys.push_back({.x = (i % 8) * 10,
                        .y = (i / 8) * 3,
                        .height = 3,
                        .width = 10,
                        .dispHeight = 3,
                        .dispWidth = 10,
                        .softKey = code,
                        .attribute = *sharp3300::AttributeNumOf(code)});
    }
    // The key at 255, 255 ends the screen, so the 64 cells make 65 records.
    keys.push_back({.x = 255, .y = 255});
    return keys;
}

class KeyboardScreenSession : public Sharp3300Session<Register>
{
protected:
    // A register with a department, one PLU, the keyboard tables and its direct keys.
    void fillRegister()
    {
        sim::keyed3300::setDepartments(m_tables, {{1, 100, "ONE", "K1", 1, 0}}, 12, 8);
        sim::setPlu3300File(
            m_tables, m_reg,
            {sim::plu3300Record(
                {.number = kSoup, .department = 1, .priceCents = 250, .name = "SOUP", .keyText = "SOUP"})});
        m_tables.setRecords(Register::kKeyboardCode, Register::keyRecords(homeScreen()));
        m_tables.setStream(Register::kAttributeCode, Register::attributes(55));
        m_tables.setRecords(Register::kComboCode, {Register::comboMeal(1)});
        m_tables.setRecords(Register::kKeySizeCode, {"0000"});
        m_tables.setRecords(Register::kDirectKeyCode, Register::directKeys(Register::kScreens, 65));
        m_tables.setRecords(Register::kSrvCode, {Register::systemParameters3300()});
        m_tables.installInto(m_reg);
        // What the PC sends is taken back into m_tables, which is how pluRecord can see the edited
        // PLU after the send.
        m_tables.takeSendsOf(m_reg);
        sim::keyed3300::askDepartmentsAs3300(m_reg);
    }

    // The register's record of PLU `number`.
    QByteArray pluRecord(qint64 number) const
    {
        // Records start with the PLU number as six digits, zeros in front: 42 would be looked up
        // as "000042", while kSoup already fills all six.
        const QByteArray key = QByteArray::number(number).rightJustified(6, '0');
        for (const QByteArray& record : m_tables.records(sim::kPlu3300Code))
            if (record.startsWith(key))
                return record;
        // An unknown number gives an empty array, which the test catches by its checks on
        // emptiness and size.
        return {};
    }
};

} // namespace

TEST_F(KeyboardScreenSession, AnEditedPluKeyGoesToTheRegisterWithTheKeyboardSend)
{
    fillRegister();
    // The editor draws on several of these tables at once: the keyboard gives the key its code 2,
    // the direct keys turn that into a PLU, and the PLU table holds the caption and colour.
    for (const char* className : {"tEcrPrgSharp3300FileAlloc", "tEcrPrgSharp3300Dept", "tEcrPrgSharp3300PLU",
                                  kScreenKeyboard, "tEcrPrgSharp3300AttributeTbl", "tEcrPrgSharp3300ComboMealTbl",
                                  "tEcrPrgSharp3300KeySizeTable", "tEcrPrgSharp3300DirectKey"})
        ASSERT_TRUE(receive(className)) << className;
    const QByteArray before = pluRecord(kSoup);
    ASSERT_FALSE(before.isEmpty());

    // Declared outside the block because the form and the machine are destroyed at its end, before
    // the send. Within the block the form goes first, as it was made last, so the program it
    // points to outlives it.
    QString shown;
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(kScreenKeyboard);
        ASSERT_NE(prg, nullptr);
        std::unique_ptr<TFrmEcrPrgMnt> made(
            (*findMaintenanceForm(prg->GetFormClass()))(nullptr, prg, prg->OpenTable(), nullptr));
        auto* form = qobject_cast<TfrmEcrPrgSharp3300Keyboard*>(made.get());
        ASSERT_NE(form, nullptr);
        form->show();
        QObject context;
        // btnKeyboardClick runs the editor modally and does not return until it closes, so the
        // edit is queued beforehand and runs from the editor's own event loop. If no editor opens,
        // destroying `context` drops a pending call before the variables it captures by reference
        // are gone.
        QTimer::singleShot(0, &context, [&] {
            auto* editor = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
            // Returning here leaves `shown` empty, and the comparison with "SOUP" then fails.
            if (editor == nullptr)
                return;
            keyboard::KeyboardLayout& model = editor->model();
            // Column 1, row 1 is the cell homeScreen gives direct key 2: 1 * 8 + 1 = 9.
            if (const std::optional<std::size_t> key = model.keyAt({0, 1, 1})) {
                TButtonProps face = model.keys()[*key].face;
                shown = face.Title;
                face.Title = QStringLiteral("CHIPS");
                face.Color = base::WinColor(0x000000FF);
                model.setKeyFace(*key, face);
            }
            // Closing ends the modal loop, so the OK click below comes after the edit.
            editor->close();
        });
        form->btnKeyboardClick();
        form->btnOKClick();
        prg->CloseTable();
    }
    EXPECT_EQ(shown, QStringLiteral("SOUP"));

    // The PLU table is not sent by name: it goes out at the end of the chain that a keyboard send
    // starts, after the attributes, the combo meals and the departments.
    ASSERT_TRUE(send(kScreenKeyboard));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    const QByteArray after = pluRecord(kSoup);
    // The checks below use fixed offsets in hex characters, two to a byte. The key text starts at
    // 80 + 6 + 32 + 16 = 134, and the five letters of CHIPS take 10 characters.
    ASSERT_EQ(after.size(), before.size());
    // Red is key colour 12, written as the hex pair 0C.
    EXPECT_EQ(after.mid(76, 2), "0C") << "red";
    // The key text follows the fixed part, the price, the name and the stock.
    EXPECT_EQ(after.mid(80 + 6 + 32 + 16, 10), QByteArray("CHIPS").toHex().toUpper()) << after.toStdString();
    // The fields ahead of the colour, the PLU number among them, must come through the edit
    // unchanged.
    EXPECT_EQ(after.left(76), before.left(76));
}
