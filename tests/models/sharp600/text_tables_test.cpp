// The 600's KP messages, logo texts and VP texts: received from the simulated register in whole
// sessions and sent back byte for byte (the KP messages through their form unchanged); edits as
// long as the register's fields; the KP form's print location; the two listings.
#include "models/sharp600/text_forms.h"
#include "models/sharp600/text_tables.h"

#include "core/model/work_file.h"
#include "editing/grid_listing.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using Tables = sim::Sharp600Tables;

// Ties a program class to the code under which the simulated register keeps its table and to the
// records that table starts with. With the three together, one loop can load, receive, send back
// and compare a table.
struct TextFile
{
    const char* className;
    int code;
    // Serves both as what the register is loaded with and as what a send must give back, so a byte
    // changed on the way shows as a difference.
    std::vector<QByteArray> records;
};

// Builds the list anew on each call, so a test that compares against it gets the starting records
// and not something a session has altered.
std::vector<TextFile> textFiles()
{
    // The arguments of kpMessage600 are the message number, the KP number, the location and the
    // text: message 2 is read back below as KP No. 3 at Location 1. Two texts fill their fields to
    // the end, 16 characters for the KP message and 30 for the logo, so a field cut by one
    // character would show.
    return {{"tEcrPrgSharp600KPMessage",
             Tables::kKPMessageCode,
             {Tables::kpMessage600(1, 2, 0, "KITCHEN"), Tables::kpMessage600(2, 3, 1, "SIXTEEN LETTERS!")}},
            {"tEcrPrgSharp600LogoText",
             Tables::kLogoTextCode,
             {Tables::text600(1, "THANK YOU"), Tables::text600(2, "THIRTY LETTERS OF LOGO TEXT --")}},
            {"tEcrPrgSharp600VPText", Tables::kVPTextCode, {Tables::text600(1, "SIGN HERE")}}};
}

class Sharp600TextSession : public Sharp600Session
{
protected:
    // Loads the register's tables and receives them into the PC's tables; the tests of this
    // fixture start with it. It returns void because the ASSERT macros need a function without a
    // result.
    void holdAll()
    {
        for (const TextFile& file : textFiles())
            m_tables.setTexts600(file.code, file.records);
        // The texts are set before the tables go into the register, so the receives below find
        // them there.
        m_tables.installInto(m_reg);
        // From here on what the PC sends ends up in m_tables, which is where the first test reads
        // the records after its sends.
        m_tables.takeSendsOf(m_reg);
        // The file allocations are received ahead of the text tables, and a failure here ends the
        // setup at once.
        ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
        for (const TextFile& file : textFiles())
            ASSERT_TRUE(receive(file.className)) << file.className;
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }
    // The KP message form on message `number`, driven by `drive`, then closed.
    template <class Drive> void onKPForm(int number, Drive drive)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600KPMessage");
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg->GetDetailForm());
        ASSERT_NE(factory, nullptr);
        db::Table& table = prg->OpenTable();
        // The form is handed the table and no message number: the row the table stands on is the
        // one it edits.
        ASSERT_TRUE(table.findKey({number}));
        {
            // The inner block destroys the form before CloseTable below, because the form holds a
            // reference to the open table.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            drive(*form, table);
        }
        prg->CloseTable();
    }
    // Returns the texts of the listing's first page, or an empty list when the listing is not
    // registered or has no page. It checks with EXPECT and an explicit return because ASSERT
    // cannot be used in a function that returns a value.
    QStringList listingTexts(const char* className)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        const GridListingFactory* factory = findGridListing(prg->GetGrdRptForm());
        EXPECT_NE(factory, nullptr) << className;
        if (factory == nullptr)
            return {};
        const report::Document document = (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
        return document.pageCount() > 0 ? document.texts(0) : QStringList();
    }
};

} // namespace

// The KP messages take a detour through their form between receive and send; the logo and VP texts
// go straight back.
TEST_F(Sharp600TextSession, TheThreeTablesComeFromTheRegisterAndGoBackByteForByte)
{
    holdAll();
    withTable("tEcrPrgSharp600KPMessage", [](db::Table& messages) {
        ASSERT_EQ(messages.recordCount(), 2);
        ASSERT_TRUE(messages.findKey({2}));
        EXPECT_EQ(messages.value(s("KP No.")).toInt(), 3);
        EXPECT_EQ(messages.value(s("Location")).toInt(), 1);
        EXPECT_EQ(messages.value(s("Message Text")).toString(), s("SIXTEEN LETTERS!"));
    });
    withTable("tEcrPrgSharp600LogoText", [](db::Table& logo) {
        ASSERT_TRUE(logo.findKey({2}));
        EXPECT_EQ(logo.value(s("Logo Text")).toString(), s("THIRTY LETTERS OF LOGO TEXT --"));
    });
    withTable("tEcrPrgSharp600VPText", [](db::Table& vp) {
        ASSERT_TRUE(vp.findKey({1}));
        EXPECT_EQ(vp.value(s("VP Text")).toString(), s("SIGN HERE"));
    });
    // OK is pressed with nothing edited, so the form writes back what it shows. A text padded,
    // trimmed or cut by the form would make the comparison after the send fail.
    for (int number : {1, 2})
        onKPForm(number, [](TFrmEcrPrgMnt& form, db::Table&) { EXPECT_TRUE(form.btnOKClick()); });
    for (const TextFile& file : textFiles()) {
        // The records are emptied first, so a match afterwards must come from the send and not
        // from what holdAll loaded.
        m_tables.setRecords(file.code, {});
        ASSERT_TRUE(send(file.className)) << file.className;
        EXPECT_EQ(m_tables.records(file.code), file.records) << file.className;
    }
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
}

TEST_F(Sharp600TextSession, TheKPFormShowsTheLocationAndStoresTheItemChosen)
{
    holdAll();
    onKPForm(2, [](TFrmEcrPrgMnt& form, db::Table& table) {
        auto* location = form.findChild<QComboBox*>(s("cbxLocation"));
        auto* message = form.findChild<QLineEdit*>(s("edtMessage1"));
        ASSERT_NE(location, nullptr);
        ASSERT_NE(message, nullptr);
        ASSERT_NE(form.findChild<QLineEdit*>(s("edtPrinter1")), nullptr);
        const auto* group = form.findChild<QGroupBox*>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), s("Message Text"));
        // Message 2 was received with Location 1, which the box shows as "Bottom". Choosing index
        // 0 below must then store 0: the number in the table is the index of the item.
        EXPECT_EQ(location->currentText(), s("Bottom"));
        EXPECT_EQ(message->maxLength(), 16);
        location->setCurrentIndex(0);
        ASSERT_TRUE(form.btnOKClick());
        // Read while the form is still open, from the same table the form was given.
        EXPECT_EQ(table.value(s("Location")).toInt(), 0);
    });
}

TEST_F(Sharp600TextSession, TheListingsPrintTheirColumns)
{
    holdAll();
    const QStringList kp = listingTexts("tEcrPrgSharp600KPMessage");
    // QStringList::contains looks for a whole entry, so "1" is not met by a longer text that has a
    // 1 in it. "3" is the KP number of message 2.
    for (const char* text : {"Message Text", "Message Num", "KP No.", "Location", "SIXTEEN LETTERS!", "1", "3"})
        EXPECT_TRUE(kp.contains(s(text))) << text << ": " << kp.join(u'|').toStdString();
    const QStringList vp = listingTexts("tEcrPrgSharp600VPText");
    for (const char* text : {"VP Text", "VP Num", "SIGN HERE"})
        EXPECT_TRUE(vp.contains(s(text))) << text << ": " << vp.join(u'|').toStdString();
}

namespace {

// Gives the test below a machine without a session: blocks pass through work files instead of a
// link.
class Sharp600TextTables : public Sharp600Machine
{
};

} // namespace

TEST_F(Sharp600TextTables, EditsAreAsLongAsTheRegistersFieldsAndNumbersAreNotCut)
{
    const struct
    {
        const char* className;
        const char* field;
        // The expected result of GetFieldEditLength; 0 stands for a field without an edit length
        // of its own.
        int length;
    } edits[] = {{"tEcrPrgSharp600KPMessage", "Message Text", 16},
                 {"tEcrPrgSharp600VPText", "VP Text", 30},
                 // The table field is as long as the register's: no narrower edit.
                 {"tEcrPrgSharp600LogoText", "Logo Text", 0}};
    for (const auto& edit : edits) {
        const tEcrPrg* prg = m_ecr->FindPrgByClass(edit.className);
        ASSERT_NE(prg, nullptr) << edit.className;
        EXPECT_EQ(prg->GetFieldEditLength(s(edit.field)), edit.length) << edit.className;
    }
    // Message number 123 does not fit the register's two digits: refused, not sent as 23.
    Tables tables;
    // One KP message is put in before the allocation blocks are made from these tables.
    tables.setTexts600(Tables::kKPMessageCode, {Tables::kpMessage600(1, 1, 0, "A")});
    const QString allocations = QDir(m_root.path()).filePath(s("ALLOC.ECR"));
    workfile::write(allocations, storedBlocks(tables.fileAllocBlocks()));
    ASSERT_TRUE(m_ecr->FindPrgByClass("tEcrPrgSharp600FileAlloc")->FileToTbl(allocations).ok);
    tEcrPrg& kp = *m_ecr->FindPrgByClass("tEcrPrgSharp600KPMessage");
    db::Table& table = kp.OpenTable();
    table.append();
    // 123 needs three digits where the field holds two, so the value lies outside 0 to 99.
    table.setValue(s("Message Num"), 123);
    table.post();
    kp.CloseTable();
    const TransferResult sent = kp.FileFromTbl(QDir(m_root.path()).filePath(s("SEND.ECR")), true);
    // The refusal comes back in the result, with a message that names the field and its range.
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(s("Value for Message Num must be between 0 and 99."))) << sent.error.toStdString();
}
