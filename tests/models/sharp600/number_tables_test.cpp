// The 600's GLU, link PLU, mix-and-match, scale, customer number and SSP tables: each received
// from the simulated register in a whole session and sent back byte for byte; the columns only
// the PC keeps carried over a receive; the forms storing a received row back unchanged; the
// listings.
#include "models/sharp600/number_table_forms.h"
#include "models/sharp600/number_tables.h"

#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/models/sharp600/session_600.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/names.h"
#include "tests/support/scripted_prompter.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::s;
using T600 = sim::Sharp600Tables;

// Gives each test the same round trip. hold() loads the simulated register and receives the table,
// onForm() opens a row in its maintenance form, sentBack() empties the register's table and
// returns what a send puts there, and expectListed() looks for texts in the printed listing. The
// tests call hold() before sentBack() where the rows must come from the register.
class Sharp600NumberTables : public Sharp600Session
{
protected:
    // The register holds `records` as the table of `code` (already given its file, where it needs
    // one); the allocations (a register of setting files alone has none) and the program are
    // received.
    void hold(const char* className, int code, const std::vector<QByteArray>& records, int perBlock = 0)
    {
        // A table that already has records was set up by the test with its own file layout, as the
        // link PLUs are. Setting the records again here would replace that layout, so they are
        // left alone.
        if (!records.empty() && m_tables.records(code).empty())
            m_tables.setRecords(code, records, perBlock);
        m_tables.installInto(m_reg);
        m_tables.takeSendsOf(m_reg);
        if (code < sharp750::kFirstSettingCode) {
            ASSERT_TRUE(receive("tEcrPrgSharp600FileAlloc"));
        }
        // A fatal failure ends this helper, not the test that called it; the test goes on to its
        // own checks.
        ASSERT_TRUE(receive(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    }
    // Sends the table to a register that forgot it (and serves `perBlock` records a block); what
    // the register then holds.
    std::vector<QByteArray> sentBack(const char* className, int code, int perBlock = 0)
    {
        // Emptying the table first means that the records returned can come only from the send.
        // The block size is passed again because this call sets it anew.
        m_tables.setRecords(code, {}, perBlock);
        // EXPECT is used because GoogleTest's ASSERT macros need a function returning void, and
        // this one returns the records.
        EXPECT_TRUE(send(className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        return m_tables.records(code);
    }
    // The record counts of the data blocks of the last send.
    std::vector<int> sentBlockCounts() const
    {
        std::vector<int> counts;
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        // Block 0 carries no records, so counting starts at 1. The fifth and sixth characters of a
        // data block are its record count in hex: 0D stands for 13.
        for (std::size_t b = 1; b < blocks.size(); ++b)
            counts.push_back(blocks[b].mid(4, 2).toInt(nullptr, 16));
        return counts;
    }
    // The form `formClass` on the first row of the table, driven by `drive`, then closed.
    template <class Drive> void onForm(const char* className, const QString& formClass, Drive drive)
    {
        // The machine owns the model and its programs, so it must stay alive as long as `prg` and
        // the table are in use.
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        ASSERT_NE(prg, nullptr);
        const MaintenanceFormFactory* factory = findMaintenanceForm(formClass);
        ASSERT_NE(factory, nullptr) << formClass.toStdString();
        db::Table& table = prg->OpenTable();
        // The form works on the table's current row, so an empty table stops the helper here.
        ASSERT_TRUE(table.first());
        {
            // The inner block destroys the form before the table is closed, because the form works
            // on that table until its end.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, prg, table, nullptr));
            form->show();
            form->FormActivate();
            EXPECT_EQ(form->windowTitle(), prg->GetPrgName());
            drive(*form, table);
        }
        prg->CloseTable();
    }
    QLineEdit* edit(TFrmEcrPrgMnt& form, const char* name) const
    {
        // findChild() searches the whole tree under the form by object name. A field that is not
        // found is reported with its name, which a bare null pointer would not tell.
        auto* found = form.findChild<QLineEdit*>(s(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QStringList listingTexts(const char* className)
    {
        const std::unique_ptr<tMachine> machine = FindMachine(machineId());
        tEcrPrg* prg = machine->Ecr()->FindPrgByClass(className);
        EXPECT_NE(prg, nullptr);
        // The failed expectation above does not leave the function, so `prg` is tested again
        // before it is used. The listing's factory is looked up under the form name the program
        // itself gives.
        const GridListingFactory* factory = prg != nullptr ? findGridListing(prg->GetGrdRptForm()) : nullptr;
        EXPECT_NE(factory, nullptr) << className;
        if (factory == nullptr)
            return {};
        const report::Document document =
            (*factory)(*tEcrPrg::ProgDatabase(), prg->ProgramTableName(), QString())->Layout();
        // Just the first page is returned, so expected texts must come from the headings or the
        // early rows of a long table.
        return document.pageCount() > 0 ? document.texts(0) : QStringList();
    }
    void expectListed(const char* className, std::initializer_list<const char*> texts)
    {
        // The texts are compared whole: "100" has to stand in the listing as a text of its own,
        // and being part of a longer one does not count. On a miss the message shows the full
        // list.
        const QStringList listed = listingTexts(className);
        for (const char* text : texts)
            EXPECT_TRUE(listed.contains(s(text)))
                << className << ": " << text << " not in " << listed.join(u'|').toStdString();
    }
};

} // namespace

// --- GLU ---------------------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, GluRangeKeepsTheRegistersCharactersAndThePcsColumns)
{
    // The 16 characters after the two codes stand for data the PC has no column for. Two codes of
    // four digits and these 16 make the record size of 24.
    const QByteArray record = T600::glu600(100, 199, "1234567890ABCDEF");
    hold("tEcrPrgSharp600GLUCode", T600::kGluCode, {record});
    withTable("tEcrPrgSharp600GLUCode", [](db::Table& glu) {
        ASSERT_EQ(glu.recordCount(), 1);
        ASSERT_TRUE(glu.first());
        EXPECT_EQ(glu.value(s("GLU Start Code")).toInt(), 100);
        EXPECT_EQ(glu.value(s("GLU End Code")).toInt(), 199);
        // These four columns are not part of the register's record, so a receive that rebuilt the
        // row from the record alone would lose them.
        glu.edit();
        glu.setValue(s("GLU Time"), QTime(14, 30));
        glu.setValue(s("Drive Thru Code"), 5);
        glu.setValue(s("Drive Thru Start Code"), 500);
        glu.setValue(s("Drive Thru End Code"), 599);
        glu.post();
    });
    // A second receive keeps what only the PC holds.
    ASSERT_TRUE(receive("tEcrPrgSharp600GLUCode"));
    withTable("tEcrPrgSharp600GLUCode", [](db::Table& glu) {
        ASSERT_TRUE(glu.first());
        EXPECT_EQ(glu.value(s("GLU Time")).toTime(), QTime(14, 30));
        EXPECT_EQ(glu.value(s("Drive Thru Code")).toInt(), 5);
        EXPECT_EQ(glu.value(s("Drive Thru Start Code")).toInt(), 500);
        EXPECT_EQ(glu.value(s("Drive Thru End Code")).toInt(), 599);
    });
    onForm("tEcrPrgSharp600GLUCode", s("TFrmEcrPrgSharp600Glu"), [this](TFrmEcrPrgMnt& form, db::Table&) {
        EXPECT_EQ(edit(form, "edtStartCode")->text(), s("100"));
        EXPECT_EQ(edit(form, "edtEndCode")->text(), s("199"));
        EXPECT_TRUE(form.btnOKClick());
    });
    // OK was pressed without a change, so the record must equal the received one, including the 16
    // characters that the form does not show.
    EXPECT_EQ(sentBack("tEcrPrgSharp600GLUCode", T600::kGluCode), std::vector<QByteArray>{record});
    expectListed("tEcrPrgSharp600GLUCode", {"Start Code", "End Code", "100", "199"});

    // Edited in the form, the codes go out over the register's own characters.
    onForm("tEcrPrgSharp600GLUCode", s("TFrmEcrPrgSharp600Glu"), [this](TFrmEcrPrgMnt& form, db::Table&) {
        edit(form, "edtStartCode")->setText(s("2345"));
        EXPECT_TRUE(form.btnOKClick());
    });
    // The start code alone has changed. The end code 199 and the register's characters must be the
    // ones received, which shows that the send writes the codes into the kept record and does not
    // build a new one.
    EXPECT_EQ(sentBack("tEcrPrgSharp600GLUCode", T600::kGluCode),
              std::vector<QByteArray>{T600::glu600(2345, 199, "1234567890ABCDEF")});
}

TEST_F(Sharp600NumberTables, GluRowOfThePcSendsZerosAndRefusesAFifthDigit)
{
    // hold() is not used: nothing is received, so the row has no record of the register's to write
    // its codes into.
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);
    // A new table: one row, both codes 0, no record of the register's.
    withTable("tEcrPrgSharp600GLUCode", [](db::Table& glu) {
        ASSERT_EQ(glu.recordCount(), 1);
        ASSERT_TRUE(glu.first());
        glu.edit();
        glu.setValue(s("GLU Start Code"), 12);
        glu.setValue(s("GLU End Code"), 34);
        glu.post();
    });
    EXPECT_EQ(sentBack("tEcrPrgSharp600GLUCode", T600::kGluCode),
              std::vector<QByteArray>{T600::glu600(12, 34, "")});
    // 12345 is not sent as 2345: the send fails and the register keeps its table.
    withTable("tEcrPrgSharp600GLUCode", [](db::Table& glu) {
        ASSERT_TRUE(glu.first());
        glu.edit();
        glu.setValue(s("GLU Start Code"), 12345);
        glu.post();
    });
    // send() is called directly because sentBack() would empty the register's table first, and the
    // next check needs the earlier record to be still there.
    EXPECT_FALSE(send("tEcrPrgSharp600GLUCode"));
    EXPECT_EQ(m_tables.records(T600::kGluCode), std::vector<QByteArray>{T600::glu600(12, 34, "")});
}

// --- Link PLU ----------------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, LinkPlusComeWithTheRegistersDescriptorAndGoBackWithout)
{
    // Fourteen tables, descriptors of 16 bytes (32 characters) in field 10.
    std::vector<QByteArray> records;
    // Three PLU numbers are given for each table: the two long ones fill all 14 digits, and the
    // middle one is the table's own number, so a mixed-up row is noticed.
    for (int n = 1; n <= 14; ++n)
        records.push_back(
            T600::linkPlu600(n, {Q_INT64_C(12345678901234), n, Q_INT64_C(99999999999999)}, "LINK", 32));
    // This must come before hold(), which finds the records in place and keeps the file layout
    // with the descriptor field.
    m_tables.setLinkPlus600(records, 16);
    hold("tEcrPrgSharp600LnkPLUTbl", T600::kLinkPluCode, records);
    withTable("tEcrPrgSharp600LnkPLUTbl", [](db::Table& links) {
        EXPECT_EQ(links.recordCount(), 14);
        ASSERT_TRUE(links.findKey({3}));
        // Fourteen digits do not fit a 32-bit integer, so the numbers are read as 64-bit values.
        EXPECT_EQ(links.value(s("Linked PLU 1")).toLongLong(), Q_INT64_C(12345678901234));
        EXPECT_EQ(links.value(s("Linked PLU 2")).toLongLong(), 3);
        EXPECT_EQ(links.value(s("Linked PLU 3")).toLongLong(), Q_INT64_C(99999999999999));
        // The records name three PLUs, so the fifth place comes in as 0.
        EXPECT_EQ(links.value(s("Linked PLU 5")).toLongLong(), 0);
        // The register's descriptor is skipped.
        EXPECT_TRUE(links.value(s("Descriptor")).isNull());
        links.edit();
        links.setValue(s("Descriptor"), s("Breakfast set"));
        links.post();
    });
    ASSERT_TRUE(receive("tEcrPrgSharp600LnkPLUTbl"));
    withTable("tEcrPrgSharp600LnkPLUTbl", [](db::Table& links) {
        ASSERT_TRUE(links.findKey({3}));
        EXPECT_EQ(links.value(s("Descriptor")).toString(), s("Breakfast set"));
    });
    // The register's descriptor is not sent, so the expected records are the received ones cut to
    // their fixed part.
    std::vector<QByteArray> fixed;
    for (const QByteArray& record : records)
        fixed.push_back(record.left(tEcrPrgSharp600LnkPLUTbl::kFixedChars));
    EXPECT_EQ(sentBack("tEcrPrgSharp600LnkPLUTbl", T600::kLinkPluCode), fixed);
    // Thirteen records fit in one block, so the fourteenth travels in a second one.
    EXPECT_EQ(sentBlockCounts(), (std::vector<int>{13, 1}));
    expectListed("tEcrPrgSharp600LnkPLUTbl",
                 {"Linked PLU Table", "Table Number", "Link PLU #1", "Link PLU #5", "Descriptor",
                  "12345678901234", "Breakfast set"});
}

// --- Mix and match -----------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, MixAndMatchPricesTravelInCentsAndTheFormKeepsThem)
{
    // Prices are whole cents in the record: 1234 is 12.34 in the table, and 99999999, eight
    // digits, is 999999.99.
    const std::vector<QByteArray> records{T600::mixMatch600(1, 3, 1234), T600::mixMatch600(2, 12, 99999999)};
    hold("tEcrPrgSharp600MixandMtchTbl", T600::kMixMatchCode, records);
    withTable("tEcrPrgSharp600MixandMtchTbl", [](db::Table& mix) {
        ASSERT_EQ(mix.recordCount(), 2);
        ASSERT_TRUE(mix.findKey({1}));
        EXPECT_EQ(mix.value(s("Base Qty")).toInt(), 3);
        EXPECT_DOUBLE_EQ(mix.value(s("Price")).toDouble(), 12.34);
        // The descriptor is kept on the PC alone. It is set on number 1, the row that onForm()
        // opens after the second receive.
        mix.edit();
        mix.setValue(s("Descriptor"), s("Three for 12.34"));
        mix.post();
    });
    ASSERT_TRUE(receive("tEcrPrgSharp600MixandMtchTbl"));
    onForm("tEcrPrgSharp600MixandMtchTbl", s("TFrmEcrPrgSharp600MixandMtchTbl"),
           [this](TFrmEcrPrgMnt& form, db::Table&) {
               EXPECT_EQ(edit(form, "edtMixMatchNum")->text(), s("1"));
               EXPECT_EQ(edit(form, "edtBaseQty")->text(), s("3"));
               // The text is compared as a number, so the check does not depend on how the field
               // formats it.
               EXPECT_EQ(edit(form, "edtPrice")->text().toDouble(), 12.34);
               EXPECT_EQ(edit(form, "edtDescriptor")->text(), s("Three for 12.34"));
               EXPECT_TRUE(form.btnOKClick());
           });
    // The price has gone from cents to a fraction, through the form and back. A cent lost to
    // rounding on the way would change a record here.
    EXPECT_EQ(sentBack("tEcrPrgSharp600MixandMtchTbl", T600::kMixMatchCode), records);
    expectListed("tEcrPrgSharp600MixandMtchTbl",
                 {"Number", "Price", "Base Qty", "Descriptor", "Three for 12.34"});
}

// --- Scale -------------------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, ScaleWeightsGoOutNineABlockAndTheFormStoresAWeight)
{
    std::vector<QByteArray> records;
    // Every weight is different, so exchanged rows would show: number 1 has 150 hundredths, which
    // is 1.50, and number 10 has 1025, which is 10.25.
    for (int n = 1; n <= 10; ++n)
        records.push_back(T600::scale600(n, n == 1 ? 150 : 100 * n + 25));
    hold("tEcrPrgSharp600ScaleTbl", T600::kScaleCode, records, T600::kScalePerBlock);
    withTable("tEcrPrgSharp600ScaleTbl", [](db::Table& scales) {
        EXPECT_EQ(scales.recordCount(), 10);
        ASSERT_TRUE(scales.findKey({1}));
        EXPECT_DOUBLE_EQ(scales.value(s("Weight")).toDouble(), 1.5);
    });
    onForm("tEcrPrgSharp600ScaleTbl", s("TFrmEcrPrgSharp600ScaleTbl"),
           [this](TFrmEcrPrgMnt& form, db::Table&) {
               EXPECT_NE(edit(form, "edtScaleTblNum"), nullptr);
               EXPECT_NE(edit(form, "edtDescriptor"), nullptr);
               EXPECT_TRUE(form.btnOKClick());
           });
    EXPECT_EQ(sentBack("tEcrPrgSharp600ScaleTbl", T600::kScaleCode, T600::kScalePerBlock), records);
    // Ten scales at nine a block leave one for the second block.
    EXPECT_EQ(sentBlockCounts(), (std::vector<int>{9, 1}));

    onForm("tEcrPrgSharp600ScaleTbl", s("TFrmEcrPrgSharp600ScaleTbl"),
           [this](TFrmEcrPrgMnt& form, db::Table& table) {
               // More than the register's four digits is refused at OK, and nothing is stored.
               testsupport::ScriptedPrompter prompter;
               // The message must be announced before OK is pressed, since the press raises it.
               // The limit of 99.99 is 9999 in hundredths, the largest value of four digits.
               prompter.expect(ui::MessageKind::Error, s("Value for Weight must be between 0.00 and 99.99."),
                               ui::Button::Ok);
               edit(form, "edtWeight")->setText(s("100"));
               EXPECT_FALSE(form.btnOKClick());
               // Read while the form is still open: the refused 100 must not have reached the row.
               // The same form then accepts 12.34, so a refusal does not block a later OK.
               EXPECT_DOUBLE_EQ(table.value(s("Weight")).toDouble(), 1.5);
               edit(form, "edtWeight")->setText(s("12.34"));
               edit(form, "edtDescriptor")->setText(s("Tare box"));
               EXPECT_TRUE(form.btnOKClick());
               EXPECT_DOUBLE_EQ(table.value(s("Weight")).toDouble(), 12.34);
           });
    // Only the weight of number 1 differs from what the register had. The new descriptor is not in
    // the record, so the last receive must find it still on the PC.
    records[0] = T600::scale600(1, 1234);
    EXPECT_EQ(sentBack("tEcrPrgSharp600ScaleTbl", T600::kScaleCode, T600::kScalePerBlock), records);
    ASSERT_TRUE(receive("tEcrPrgSharp600ScaleTbl"));
    withTable("tEcrPrgSharp600ScaleTbl", [](db::Table& scales) {
        ASSERT_TRUE(scales.findKey({1}));
        EXPECT_EQ(scales.value(s("Descriptor")).toString(), s("Tare box"));
    });
    expectListed("tEcrPrgSharp600ScaleTbl", {"Number", "Weight", "Descriptor", "Tare box"});
}

// --- Customer numbers --------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, CustomerNumbersOfSixteenDigitsComeBackEqual)
{
    // The second number is 2^53 + 1, the first whole number a double cannot hold. Passed through
    // one it would come back as 9007199254740992, so the table and both conversions have to keep
    // all 16 digits.
    const std::vector<QByteArray> records{T600::customer600(42),
                                          T600::customer600(Q_INT64_C(9007199254740993))};
    hold("tEcrPrgSharp600Positive", T600::kPositiveCode, records);
    withTable("tEcrPrgSharp600Positive", [](db::Table& customers) {
        ASSERT_EQ(customers.recordCount(), 2);
        ASSERT_TRUE(customers.last());
        EXPECT_EQ(customers.value(s("Customer")).toString().toLongLong(), Q_INT64_C(9007199254740993));
    });
    EXPECT_EQ(sentBack("tEcrPrgSharp600Positive", T600::kPositiveCode), records);
    expectListed("tEcrPrgSharp600Positive", {"Positive", "Customer", "9007199254740993"});
}

TEST_F(Sharp600NumberTables, NegativeNumbersCarryTheirInhibitBitsAndRefuseAWiderCode)
{
    // The inhibit codes 2 and 3 stand behind the 16 digits of the number, which makes records of
    // 18 characters; the first one ends in 02. As a double, 9999999999999999 would turn into
    // 10000000000000000.
    const std::vector<QByteArray> records{T600::negative600(Q_INT64_C(9007199254740993), 2),
                                          T600::negative600(Q_INT64_C(9999999999999999), 3)};
    hold("tEcrPrgSharp600Negative", T600::kNegativeCode, records);
    withTable("tEcrPrgSharp600Negative", [](db::Table& customers) {
        ASSERT_EQ(customers.recordCount(), 2);
        ASSERT_TRUE(customers.first());
        EXPECT_EQ(customers.value(s("Customer")).toString(), s("9007199254740993"));
        EXPECT_EQ(customers.value(s("Inhibit")).toInt(), 2);
    });
    EXPECT_EQ(sentBack("tEcrPrgSharp600Negative", T600::kNegativeCode), records);
    EXPECT_EQ(records[0].right(2), QByteArray("02"));
    expectListed("tEcrPrgSharp600Negative", {"Negative", "Customer", "Inhibit", "9999999999999999"});

    // An inhibit code of 4 is not sent as 0.
    withTable("tEcrPrgSharp600Negative", [](db::Table& customers) {
        ASSERT_TRUE(customers.first());
        customers.edit();
        // Two bits hold 0 to 3. Cut to them, 4 would become 0 and the inhibit would be lost
        // silently, so the send has to fail instead.
        customers.setValue(s("Inhibit"), 4);
        customers.post();
    });
    // A plain send() again, without emptying the table, so that the check below can show that the
    // register still has its earlier records.
    EXPECT_FALSE(send("tEcrPrgSharp600Negative"));
    EXPECT_EQ(m_tables.records(T600::kNegativeCode), records);
}

// --- SSP ---------------------------------------------------------------------------------------------

TEST_F(Sharp600NumberTables, SspRowsAreNumberedAcrossTheBlocksAndNeverSent)
{
    std::vector<QByteArray> records;
    // 500 records are more than the 496 that fit in a block, so the last four arrive in a second
    // one.
    for (int n = 1; n <= 500; ++n)
        records.push_back(T600::ssp600(n));
    hold("tEcrPrgSharp600Ssp", T600::kSspCode, records);
    withTable("tEcrPrgSharp600Ssp", [](db::Table& ssp) {
        EXPECT_EQ(ssp.recordCount(), 500);
        // A record holds two digits and no row number, so the numbers must be counted on from
        // block to block. 496 ends the first block and 497 opens the second; if counting restarted
        // there, rows 497 to 500 would not be found. The values are the number modulo 100, so 496
        // holds 96 and 500 holds 0.
        for (int number : {1, 496, 497, 500}) {
            ASSERT_TRUE(ssp.findKey({number})) << number;
            EXPECT_EQ(ssp.value(s("SSP")).toInt(), number % 100) << number;
        }
    });
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    const tEcrPrg* prg = machine->Ecr()->FindPrgByClass("tEcrPrgSharp600Ssp");
    ASSERT_NE(prg, nullptr);
    // The program offers no send at all, which is why this test has no sentBack() step.
    EXPECT_FALSE(prg->PrgCapSet().contains(tEcrPrgCaps::EcrPrgSend));
    expectListed("tEcrPrgSharp600Ssp", {"Table Number", "SSP", "48"});
}

TEST_F(Sharp600NumberTables, StateTheirConstants)
{
    struct Row
    {
        const char* className;
        const char* name;
        int code;
        const char* rje;
        int recordSize;
        int perBlock;
    };
    // The last two columns belong together: a block takes 992 characters, and the count is 992
    // divided by the record size, rounded down. For 24 that gives 41, for 72 it gives 13 and for 2
    // it gives 496. The scale table is the exception, with 9 records where the division would give
    // 165.
    const Row rows[] = {
        {"tEcrPrgSharp600GLUCode", "GLU Table", 233, "", 24, 41},
        {"tEcrPrgSharp600LnkPLUTbl", "Link PLU Table", 18, "4220", 72, 13},
        {"tEcrPrgSharp600MixandMtchTbl", "Mix and Match Table", 21, "5225", 22, 45},
        {"tEcrPrgSharp600ScaleTbl", "Scale Table", 180, "", 6, 9},
        {"tEcrPrgSharp600Positive", "Positive #", 187, "", 16, 62},
        {"tEcrPrgSharp600Negative", "Negative #", 191, "", 18, 55},
        {"tEcrPrgSharp600Ssp", "SSP", 192, "", 2, 496},
    };
    // Kept for the whole loop, because the programs found below belong to this machine.
    const std::unique_ptr<tMachine> machine = FindMachine(machineId());
    for (const Row& row : rows) {
        const tEcrPrg* prg = machine->Ecr()->FindPrgByClass(row.className);
        ASSERT_NE(prg, nullptr) << row.className;
        EXPECT_EQ(prg->GetPrgName(), s(row.name));
        EXPECT_EQ(prg->GetPrgCode(), row.code) << row.className;
        EXPECT_EQ(prg->GetPrgRjeCode(), QByteArray(row.rje)) << row.className;
        EXPECT_EQ(prg->GetPrgRecSize(), row.recordSize) << row.className;
        EXPECT_EQ(prg->GetMaxRecsInBlk(), row.perBlock) << row.className;
    }
}
