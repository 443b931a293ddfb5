// The detail forms of the 3301's time-keeping and server tables, on rows the simulated register
// served: OK stores the row unchanged and the next send is what the register served.
#include "models/sharp3301/staff_forms.h"

#include "core/model/polls/all_polls.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "editing/program_form.h"
#include "editing/record_forms.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "models/sharp3301/sharp3301_classes.h"
#include "models/sharp3301/tecr_sharp3301.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp3301_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/table_rows.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns the bytes of the text into upper-case hex digits and pads on the right with '0'. chars
// counts digits, not letters, so 16 leaves room for eight letters: "COOK" becomes
// 434F4F4B00000000. A longer text is not cut, because leftJustified pads without truncating by
// default.
QByteArray textHex(const QByteArray& text, int chars)
{
    return text.toHex().toUpper().leftJustified(chars, '0');
}

struct FormCase
{
    const char* name;
    const char* program;
    const char* form;
    std::vector<QByteArray> records;
    // Sizes are in bytes while the records are written in hex digits, two to a byte: {1, 6} stands
    // for "01" followed by the twelve digits 1250 0150 0175.
    std::vector<int> fieldBytes; // the file's allocation
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of a dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries a table through the whole round trip: blocks of the simulated register go through a work
// file into the program's table, and a send goes through a second work file back into record
// digits. Both parameterized suites below build on it, so what they share is the model, the
// databases and the temporary directory.
class Sharp3301StaffRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a living QApplication, so it is ensured before a test can create a form.
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp3301Classes();
        m_ecr = tEcr::CreateModel<tEcrSharp3301_1E>();
    }
    void TearDown() override
    {
        // The model goes before the databases are closed, and m_root, being a member, outlives
        // both because TearDown runs before the fixture is destroyed.
        m_ecr.reset();
        settings::CloseProgDatabase();
        CloseDataDatabase();
    }
    tEcrPrg& program(const char* className) const
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr) << className;
        return *prg;
    }
    // A failed ASSERT here returns from this helper alone; the calling test carries on and is
    // still marked as failed.
    void receive(tEcrPrg& prg, const std::vector<QByteArray>& texts)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("RCV.ECR"));
        workfile::write(path, storedBlocks(texts));
        const TransferResult result = prg.FileToTbl(path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }
    // Joins the records of a send into one string so that it can be compared with what was served.
    // Block 0 is the header and is skipped, and the first 8 characters of the later blocks are
    // dropped. A refused send is recorded as a failure and gives an empty string.
    QByteArray sentRecords(const char* className)
    {
        const QString path = QDir(m_root.path()).filePath(QStringLiteral("SND.ECR"));
        const TransferResult result = program(className).FileFromTbl(path, true);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        QByteArray records;
        const std::vector<QByteArray> sent = result.ok ? workfile::read(path) : std::vector<QByteArray>{};
        for (std::size_t i = 1; i < sent.size(); ++i)
            records += sent[i].mid(8);
        return records;
    }
    QStringList rowsOf(const char* className)
    {
        return testsupport::tableRows(*tEcrPrg::ProgDatabase(), program(className).ProgramTableName());
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
    sim::Sharp3300Tables m_register;
};

class Sharp3301StaffForms : public Sharp3301StaffRig, public ::testing::WithParamInterface<FormCase>
{
};

// Adjacent literals join into one record, split here at the field borders. The wide job record has
// 2 + 4 + 4 + 4 + 16 = 30 digits, the narrow one 28 because its second overtime rate takes two.
// Records stand in ascending code order, and the test compares them joined, so their order counts.
const FormCase kCases[] = {
    {"JobLocationWide", "tEcrPrgSharp3301JobLocTbl", "TFrmEcrPrgSharp3301JobLocTbl",
     {"01" "1250" "0150" "0175" + textHex("COOK", 16), "02" "0999" "0125" "0200" + textHex("WAITER", 16)}, {1, 6}},
    {"JobLocationNarrow", "tEcrPrgSharp3301JobLocTbl", "TFrmEcrPrgSharp3301JobLocTbl",
     {"01" "1250" "0150" "02" + textHex("COOK", 16), "02" "0999" "0125" "03" + textHex("WAITER", 16)}, {1, 5}},
    {"Server", "tEcrPrgSharp3301Server", "TFrmEcrPrgSharp750Server",
     {"0012" "4321" "03" "40" "00001000" "00003000" "00001999" "00003999" "001250" "06" "07" "02" +
      textHex("ANNA", 16)},
     {2, 2}},
    {"Employee", "tEcrPrgSharp3301Employee", "TFrmEcrPrgSharp3301Employee",
     {sim::Sharp3301Tables::employeeRecord({.code = 2, .name = "JO"}),
      sim::Sharp3301Tables::employeeRecord({.code = 1234567890, .secret = 4321, .server = 12, .manager = 3,
                                            .dailyStd = 800, .dailyOt = 200, .weeklyStd = 4000, .weeklyOt = 1000,
                                            .locations = {1, 2, 3, 4, 5, 6, 7}, .salaryLimit = 99, .name = "MARIA"})},
     {5, 2, 2}},
};

} // namespace

TEST_P(Sharp3301StaffForms, OkStoresTheServedRowUnchangedAndTheNextSendIsWhatWasServed)
{
    const FormCase& c = GetParam();
    tEcrPrg& prg = program(c.program);
    const int code = prg.GetPrgCode();
    m_register.setFile({code, 3, int(c.records.size()), c.fieldBytes});
    m_register.setRecords(code, c.records);
    // The allocation is received before the table itself, since the job locations take their
    // record form from it.
    receive(program("tEcrPrgSharp3301FileAlloc"), m_register.fileAllocBlocks());
    receive(prg, m_register.tableBlocks(code));
    const QStringList before = rowsOf(c.program);
    // Guards the comparison after OK: two empty lists would also be equal.
    ASSERT_EQ(before.size(), qsizetype(c.records.size()));
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QString::fromLatin1(c.form));
        ASSERT_NE(factory, nullptr) << c.form;
        // The form lives in this inner block so that it is destroyed before CloseTable takes the
        // table away.
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        // Nothing is typed between show and OK, so a changed row could come only from the form's
        // own loading and storing.
        EXPECT_TRUE(form->btnOKClick());
    }
    prg.CloseTable();
    EXPECT_EQ(rowsOf(c.program), before);
    QByteArray served;
    for (const QByteArray& record : c.records)
        served += record;
    EXPECT_EQ(sentRecords(c.program), served);
}

INSTANTIATE_TEST_SUITE_P(Forms, Sharp3301StaffForms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });


namespace {

// The second overtime rate as the register's record holds it: in hundredths when the allocation
// gives it six bytes of "Field 01", else as a whole number of two digits. The form refuses at OK
// what the next send could not carry.
struct RateCase
{
    const char* name;
    std::vector<int> fieldBytes;
    const char* typed;
    const char* refusal; // the range message, or none when the rate is taken
    // For a refused rate this is the rate the record was served with, 02 or 0175, which shows that
    // the row kept its old value.
    QByteArray sentRate;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp3301JobLocationRate : public Sharp3301StaffRig, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(Sharp3301JobLocationRate, IsRefusedAtOkWhenTheRecordCannotHoldIt)
{
    const RateCase& c = GetParam();
    tEcrPrg& prg = program("tEcrPrgSharp3301JobLocTbl");
    // Six bytes make twelve digits, three amounts of four; with five the second rate keeps two
    // digits.
    const bool wide = c.fieldBytes.size() > 1 && c.fieldBytes[1] == 6;
    const QByteArray record = wide ? "01" "1250" "0150" "0175" + textHex("COOK", 16)
                                   : "01" "1250" "0150" "02" + textHex("COOK", 16);
    m_register.setFile({178, 3, 1, c.fieldBytes});
    m_register.setRecords(178, {record});
    receive(program("tEcrPrgSharp3301FileAlloc"), m_register.fileAllocBlocks());
    receive(prg, m_register.tableBlocks(178));
    testsupport::ScriptedPrompter script;
    if (c.refusal != nullptr)
        script.expect(ui::MessageKind::Error, QString::fromLatin1(c.refusal), ui::Button::Ok);
    {
        const MaintenanceFormFactory* factory = findMaintenanceForm(QStringLiteral("TFrmEcrPrgSharp3301JobLocTbl"));
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
        form->show();
        auto* detail = static_cast<TFrmEcrPrgMntCtrlDtl*>(form.get());
        // The editor is looked up through its table column, and qobject_cast gives null when it is
        // not a QLineEdit, which the next check catches.
        auto* rate = qobject_cast<QLineEdit*>(
            detail->fieldForm()->editor(detail->dtsToUse()->column(QStringLiteral("Overtime Rate 2"))));
        ASSERT_NE(rate, nullptr);
        rate->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form->btnOKClick(), c.refusal == nullptr);
        // After a refusal the typed text is still in the editor, so the form is left by Cancel and
        // the send below shows the stored rate.
        if (c.refusal != nullptr)
            form->btnCancelClick();
    }
    prg.CloseTable();
    // Proves that the expected range message really appeared; without this a silent refusal would
    // pass.
    EXPECT_TRUE(script.isDone());
    const QByteArray sent = sentRecords("tEcrPrgSharp3301JobLocTbl");
    // The second rate starts at digit 10, after the number (2), the salary (4) and the first rate
    // (4). The length follows the expected value: two digits in the narrow form, four in the wide
    // one.
    EXPECT_EQ(sent.mid(10, c.sentRate.size()), c.sentRate);
}

// The cases sit on both sides of each limit. 99.99 in hundredths is 9999 and just fills four
// digits, while 100 would be 10000; in the narrow form 100 itself is one digit too long.
const RateCase kRateCases[] = {
    {"NarrowTakesAWholeNumber", {1, 5}, "99", nullptr, "99"},
    {"NarrowRefusesThreeDigits", {1, 5}, "100", "Value for Over-Time Rate 2 must be between 0 and 99.", "02"},
    {"WideTakesHundredths", {1, 6}, "99.99", nullptr, "9999"},
    {"WideRefusesAHundred", {1, 6}, "100", "Value for Over-Time Rate 2 must be between 0.00 and 99.99.", "0175"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Rates, Sharp3301JobLocationRate, ::testing::ValuesIn(kRateCases),
                         [](const auto& info) { return std::string(info.param.name); });
