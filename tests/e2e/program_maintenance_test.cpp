// A 750's "Function Text" table edited in the maintenance forms and sent back: received from the
// simulated register in a real session, opened from "Maintain Programs" in the grid editor
// (offscreen), one row changed in a grid cell and one in a detail form declared as field
// descriptors, then sent in a second session. The register must get its own records back with
// exactly those two texts changed.
#include "core/model/model_chooser.h"
#include "editing/grid_form.h"
#include "editing/record_forms.h"
#include "platform/base/paths.h"
#include "platform/ui/navigator.h"
#include "platform/ui/table_grid.h"
#include "platform/ui/table_model.h"
#include "shell/effector.h"
#include "tests/models/sharp750/session_750.h"
#include "tests/sim/wait.h"
#include "tests/support/table_text_file.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

using session750::kCom1;
using session750::kMachine;
constexpr const char* kTextClass = "tEcrPrgSharp750FunctionText";
constexpr const char* kEditedPluClass = "tEcrPrgSharp750PLU002";
constexpr const char* kEditedPluChangesClass = "tEcrPrgSharp750PluCO";
constexpr const char* kMaintenanceFileAlloc = "tEcrPrgSharp750FileAlloc";
constexpr int kTextCode = 162;
constexpr int kTexts = 40;
constexpr int kMaintenanceLimitMs = 120'000;

// A function text record as the register keeps it: the label in four hex digits, eight
// characters of text as hex.
QByteArray textRecord(int label, const QByteArray& text)
{
    return QByteArray::number(label, 16).toUpper().rightJustified(4, '0') + text.toHex().toUpper();
}

QByteArray functionText(int n)
{
    return QByteArray("FUNCT") + QByteArray::number(n).rightJustified(3, '0');
}

// Answers the program list with the names given, one a call, then none.
class ScriptedPrograms final : public ModelChooser
{
public:
    explicit ScriptedPrograms(std::deque<QString> answers)
        : m_answers(std::move(answers)), m_previous(setModelChooser(this))
    {
    }
    ~ScriptedPrograms() override { setModelChooser(m_previous); }

    std::optional<int> chooseModel(Level, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseProgram(ProgramList, const QStringList& names) override
    {
        if (m_answers.empty() || !names.contains(m_answers.front()))
            return std::nullopt;
        QString answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    std::optional<QStringList> choosePrograms(ProgramList, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseReport(const QStringList&) override { return std::nullopt; }
    // The offer after a program is answered from the same script: declined once it is used up.
    void offerProgram(ProgramList list, const QStringList& names, Answer done) override
    {
        done(chooseProgram(list, names));
    }
    void offerReport(const QStringList&, Answer done) override { done(std::nullopt); }
    void editProgramIds(tEcr&, const QString&) override {}

private:
    std::deque<QString> m_answers;
    ModelChooser* m_previous;
};

// The detail form a family would declare for the table: the text only.
class FunctionTextDetail : public TFrmEcrPrgMntCtrlDtl
{
public:
    FunctionTextDetail(QWidget* owner, tEcrPrg* prg, db::Table& table, ui::TableModel* source)
        : TFrmEcrPrgMntCtrlDtl(owner, prg, table, source)
    {
        setFields({ui::textField(QStringLiteral("&Text:"), dtsToUse()->column(QStringLiteral("Text")), 8)});
    }
    QLineEdit* textEditor() const
    {
        return static_cast<QLineEdit*>(fieldForm()->editor(dtsToUse()->column(QStringLiteral("Text"))));
    }
};

class ProgramMaintenance : public session750::Session750Test
{
protected:
    static void SetUpTestSuite()
    {
        Session750Test::SetUpTestSuite();
        registerMaintenanceForms();
    }

    bool runSession(std::size_t events)
    {
        EnsureGlobalHistory().StartPort(kCom1);
        return sim::waitUntil([&] { return results.size() >= events && ctrl->SessionCount() == 0; },
                              kMaintenanceLimitMs);
    }

    // Runs `edit` on the grid form once "Maintain Programs" has opened it.
    void whenGridOpens(std::function<void(TFrmEcrPrgMntGrd&)> edit)
    {
        auto* timer = new QTimer(qApp);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, edit, tries = 0]() mutable {
            if (auto* grid = qobject_cast<TFrmEcrPrgMntGrd*>(QApplication::activeModalWidget())) {
                timer->deleteLater();
                m_gridSeen = true;
                edit(*grid);
            } else if (++tries > 2000) {
                timer->deleteLater();
            }
        });
        timer->start();
    }

    bool m_gridSeen = false;
};

TEST_F(ProgramMaintenance, TwoRowsEditedInTheFormsReachTheRegisterAndNothingElseChanges)
{
    std::vector<QByteArray> records;
    for (int n = 0; n < kTexts; ++n)
        records.push_back(textRecord(0x100 + n, functionText(n)));
    m_tables.setRecords(kTextCode, records);
    m_tables.installInto(m_reg);
    queue<tActnPrgRec>(kMaintenanceFileAlloc, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kTextClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(2));
    ASSERT_EQ(results, (std::vector<int>{2, 2}));

    whenGridOpens([](TFrmEcrPrgMntGrd& grid) {
        EXPECT_EQ(grid.windowTitle(), QStringLiteral("Function Text"));
        EXPECT_EQ(grid.lblCount()->text(), QString::number(kTexts));
        ui::TableModel& model = *grid.dtsToUse();
        const int text = model.column(QStringLiteral("Text"));

        // Row 3 in a grid cell, as the user types it.
        ui::TableGrid* cells = grid.DBGrid1();
        cells->setCurrentIndex(model.index(3, text));
        cells->edit(cells->currentIndex());
        auto* editor = cells->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("GRIDEDIT"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate hands the text over once the editor has seen the key.
        ASSERT_TRUE(QTest::qWaitFor([cells] { return !cells->isEditingCell(); }, 10000));
        ASSERT_TRUE(grid.DBNavigator()->post());

        // Row 17 in the detail form, on the grid's rows; Next stores it.
        auto* detail = new FunctionTextDetail(&grid, grid.EcrPrg(), grid.tblToUse(), grid.dtsToUse());
        model.setCurrentRow(17);
        detail->show();
        EXPECT_EQ(detail->textEditor()->text(), QString::fromLatin1(functionText(17)));
        detail->textEditor()->setText(QStringLiteral("DETAILED"));
        detail->NextButtonClick();
        EXPECT_EQ(model.currentRow(), 18);
        detail->close();
        grid.close();
    });
    ScriptedPrograms programs({QStringLiteral("Function Text")});
    TdmEffector effector;
    effector.setMachineChooser([](bool, QWidget*) { return FindMachine(kMachine); });
    effector.TestFm();
    ASSERT_TRUE(m_gridSeen);

    queue<tActnPrgSnd>(kTextClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));
    ASSERT_EQ(m_reg.receivedTables().size(), 1u);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());

    std::vector<QByteArray> expected = records;
    expected[3] = textRecord(0x103, "GRIDEDIT");
    expected[17] = textRecord(0x111, "DETAILED");
    sim::Sharp750Tables changed;
    changed.setRecords(kTextCode, expected);
    const std::vector<QByteArray> expectedBlocks = changed.tableBlocks(kTextCode);
    const std::vector<QByteArray>& sentBlocks = m_reg.receivedTables()[0];
    ASSERT_EQ(sentBlocks.size(), expectedBlocks.size());
    // The header blocks differ by their direction; every data block is the register's own but for
    // the two records edited.
    EXPECT_TRUE(std::equal(sentBlocks.begin() + 1, sentBlocks.end(), expectedBlocks.begin() + 1));
}

TEST_F(ProgramMaintenance, ARecordFormThatStoresARowUnchangedLeavesTheSendAsReceived)
{
    std::vector<QByteArray> records;
    for (int n = 0; n < kTexts; ++n)
        records.push_back(textRecord(0x200 + n, functionText(n)));
    m_tables.setRecords(kTextCode, records);
    m_tables.installInto(m_reg);
    queue<tActnPrgRec>(kMaintenanceFileAlloc, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kTextClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(2));

    {
        const std::unique_ptr<tMachine> machine = FindMachine(kMachine);
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(kTextClass);
        db::Table& table = prg->OpenTable();
        FunctionTextDetail form(nullptr, prg, table, nullptr);
        form.show();
        for (int n = 0; n < 5; ++n)
            form.NextButtonClick();
        EXPECT_TRUE(form.btnOKClick());
        prg->CloseTable();
    }

    queue<tActnPrgSnd>(kTextClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(m_reg.receivedTables().size(), 1u);
    const std::vector<QByteArray> registerBlocks = m_tables.tableBlocks(kTextCode);
    const std::vector<QByteArray>& sentBlocks = m_reg.receivedTables()[0];
    ASSERT_EQ(sentBlocks.size(), registerBlocks.size());
    EXPECT_TRUE(std::equal(sentBlocks.begin() + 1, sentBlocks.end(), registerBlocks.begin() + 1));
}

// Through the windows: the 750's PLU table received, exported from its grid, the export edited
// as a user edits a text file (CAPPUCCINO from 3.25 to 3.45, PLU 1100 added) and imported
// "Append/Update", then "PLU Changes Only" sent: the register gets exactly those two PLUs, and the
// session says it sent them.
TEST_F(ProgramMaintenance, AnImportedEditOfTheExportGoesWithChangesOnly)
{
    std::vector<sim::Sharp750Tables::Plu> plus;
    for (int n = 1; n <= 20; ++n)
        plus.push_back({n, 1, 100 + n, n == 7 ? QByteArray("CAPPUCCINO") : "ITEM " + QByteArray::number(n)});
    plus[6].priceCents = 325;
    m_tables.setPlus(plus);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    queue<tActnPrgRec>(kMaintenanceFileAlloc, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kEditedPluClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(2));
    ASSERT_EQ(results, (std::vector<int>{2, 2}));

    // Later that morning, in the PLU grid.
    time.advance(30 * 60 * 1000);
    TdlgExport::setRunner([](TdlgExport& dialog) {
        // Export writes the file anew; Import takes its lines over the rows it names.
        if (dialog.rbAppendUpdate()->isVisible())
            dialog.rbAppendUpdate()->setChecked(true);
        else
            dialog.rbOverwrite()->setChecked(true);
        return true;
    });
    whenGridOpens([](TFrmEcrPrgMntGrd& grid) {
        grid.btnExportClick();
        const QString file = QDir(base::paths().programExports()).filePath(grid.tblToUse().name() + QStringLiteral(".txt"));
        testsupport::TableTextFile text(file, grid.tblToUse().def());
        ASSERT_EQ(text.rows(), 20);
        ASSERT_EQ(text.value(6, QStringLiteral("Price Name 1")), "CAPPUCCINO");
        text.setValue(6, QStringLiteral("Price 1"), "3.45");
        text.addCopy(19, QStringLiteral("PLU Num"), "1100");
        text.save();
        grid.btnImportClick();
        EXPECT_EQ(grid.lblCount()->text(), QStringLiteral("21"));
        grid.close();
    });
    ScriptedPrograms programs({QStringLiteral("PLU")});
    TdmEffector effector;
    effector.setMachineChooser([](bool, QWidget*) { return FindMachine(kMachine); });
    effector.TestFm();
    TdlgExport::setRunner({});
    ASSERT_TRUE(m_gridSeen);

    time.advance(60 * 1000);
    queue<tActnPrgSnd>(kEditedPluChangesClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));
    ASSERT_EQ(m_reg.receivedTables().size(), 1u);
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(lastSentCount(), 2);
    const std::vector<sim::Sharp750Tables::Plu> held = m_tables.plus();
    ASSERT_EQ(held.size(), 21u);
    EXPECT_EQ(held[6].priceCents, 345);
    EXPECT_EQ(held.back().number, 1100);
    EXPECT_EQ(held.back().name, QByteArray("ITEM 20"));
}

// The PLU grid opened from "Maintain Programs" takes the keys in its first row's first cell: two
// Downs reach the third PLU, two Rights its "Price 1", and what is typed there is that price. The
// register then gets that one price changed and nothing else.
TEST_F(ProgramMaintenance, TheKeysOfTheOpenedPluGridReachTheCellTheUserMeans)
{
    m_tables.setPlus(
        {{1, 1, 250, "ESPRESSO"}, {2, 1, 195, "CROISSANT"}, {3, 2, 120, "BAGUETTE"}, {4, 2, 310, "TART"}});
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    queue<tActnPrgRec>(kMaintenanceFileAlloc, QStringLiteral("Save a Prog"));
    queue<tActnPrgRec>(kEditedPluClass, QStringLiteral("Save a Prog"));
    ASSERT_TRUE(runSession(2));
    ASSERT_EQ(results, (std::vector<int>{2, 2}));

    time.advance(10 * 60 * 1000);
    whenGridOpens([](TFrmEcrPrgMntGrd& grid) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        ui::TableModel& model = *grid.dtsToUse();
        const auto title = [&model](const QModelIndex& cell) {
            return model.headerData(cell.column(), Qt::Horizontal).toString();
        };
        const auto keyTo = [](int key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyClick(keys, Qt::Key(key), modifiers);
        };
        ASSERT_EQ(QApplication::focusWidget(), grid.DBGrid1());
        EXPECT_EQ(grid.DBGrid1()->currentIndex().row(), 0);
        EXPECT_EQ(title(grid.DBGrid1()->currentIndex()), QStringLiteral("PLU Num"));
        std::vector<QVariantList> before;
        for (int row = 0; row < model.rowCount(); ++row) {
            QVariantList values;
            for (int column = 0; column < model.columnCount(); ++column)
                values << model.index(row, column).data(Qt::EditRole);
            before.push_back(values);
        }

        keyTo(Qt::Key_Down);
        keyTo(Qt::Key_Down);
        keyTo(Qt::Key_Right);
        keyTo(Qt::Key_Right);
        const QModelIndex cell = grid.DBGrid1()->currentIndex();
        EXPECT_EQ(cell.row(), 2);
        EXPECT_EQ(title(cell), QStringLiteral("Price 1"));
        // Each key to whatever has the keys then: the first opens the cell's editor.
        for (const char typed : QByteArray("1.75"))
            QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(typed)));
        keyTo(Qt::Key_Return);
        // The delegate hands the text over once the editor has seen the key.
        ASSERT_TRUE(QTest::qWaitFor([&grid] { return !grid.DBGrid1()->isEditingCell(); }, 10000));
        keyTo(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(model.isEditing());

        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QString field = model.headerData(column, Qt::Horizontal).toString();
                if (field.startsWith(QStringLiteral("Dt")))
                    continue; // the row's edit stamps
                const QVariant now = model.index(row, column).data(Qt::EditRole);
                if (row == 2 && field == QStringLiteral("Price 1"))
                    EXPECT_EQ(now.toString(), QStringLiteral("1.75"));
                else
                    EXPECT_EQ(now, before[size_t(row)][column]) << row << " " << field.toStdString();
            }
        }
        grid.close();
    });
    ScriptedPrograms programs({QStringLiteral("PLU")});
    TdmEffector effector;
    effector.setMachineChooser([](bool, QWidget*) { return FindMachine(kMachine); });
    effector.TestFm();
    ASSERT_TRUE(m_gridSeen);

    time.advance(60 * 1000);
    queue<tActnPrgSnd>(kEditedPluChangesClass, QStringLiteral("Send a Prog"));
    ASSERT_TRUE(runSession(3));
    ASSERT_EQ(results, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(lastSentCount(), 1);
    EXPECT_EQ(m_tables.plus(), (std::vector<sim::Sharp750Tables::Plu>{{1, 1, 250, "ESPRESSO"},
                                                                      {2, 1, 195, "CROISSANT"},
                                                                      {3, 2, 175, "BAGUETTE"},
                                                                      {4, 2, 310, "TART"}}));
}

} // namespace
