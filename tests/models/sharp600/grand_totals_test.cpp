// The 600's grand totals and Z counters: received and shown, never sent; a Z transactions poll
// of an in-line system counted from them and marked, then completed by the consolidated totals.
#include "models/sharp600/grand_totals.h"

#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/work_file.h"
#include "editing/program_form.h"
#include "models/sharp600/tecr_rpt_sharp600.h"
#include "models/sharp600/tecr_sharp600.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/machine_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/qt_application.h"
#include "tests/support/table_rows.h"
#include "tests/support/names.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

// A stand-in for the 600's transactions report, under its class name: 8-character records of a
// label (two digits) and an amount (six digits of cents), in the 600's "Transactions" table,
// whose rows "Label" 1 to 4 are the poll's grand totals.
namespace standin {

class tEcrRptSharp600Trans : public tEcrRptSharp600
{
    KV_OBJECT(tEcrRptSharp600Trans, tEcrRptSharp600)
public:
    QString GetRptName() const override { return QStringLiteral("Transactions"); }
    qint32 GetPrgRecSize() const override { return 8; }
    const db::TableDef& tableDef() const override
    {
        static constexpr FieldSpec kFields[] = {
            {"Poll Id", db::FieldKind::LongInt, 0, true}, {"Label", db::FieldKind::LongInt},
            {"Function", db::FieldKind::LongInt},         {"Desc", db::FieldKind::Alpha, 24},
            {"Amount", db::FieldKind::Money},             {"Quantity", db::FieldKind::Number},
        };
        // The index leads with Poll Id and then Label, so a range on the poll id alone takes in
        // that poll's rows and walks them in label order. The in-line poll test relies on that
        // order for its list of amounts.
        static constexpr IndexSpec kIndexes[] = {{"", "Poll Id;Label", true}};
        static const db::TableDef def = buildTableDef(kFields, kIndexes);
        return def;
    }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        // Both lambdas read through a reference to Pos, so Pos moves on only after both fields are
        // stored. The step of 8 equals GetPrgRecSize and puts Pos on the next record. For
        // "05001100" the label is 5 and the amount 1100 cents, stored as 11.00.
        StoreReportField(Table, QStringLiteral("Label"), [&] { return BcdNumFromBuf(Buf, Pos, 2, false); });
        StoreReportField(Table, QStringLiteral("Amount"), [&] { return BcdNumFromBuf(Buf, Pos + 2, 6, false) / 100.0; });
        Pos += 8;
    }
};

KV_DEFINE_OBJECT(tEcrRptSharp600Trans)

} // namespace standin

namespace {

using testsupport::s;

class Sharp600GrandTotals : public Sharp600Machine
{
protected:
    // Receives `record` into the program of class `cls` as the register sends it.
    TransferResult receive(const char* cls, const QByteArray& record)
    {
        // Each call starts from a new simulated register that holds just this record. The record
        // is cut into blocks under the program's own code, written to a work file and read into
        // the table by FileToTbl.
        sim::Sharp600Tables tables;
        tEcrPrg* prg = m_ecr->FindPrgByClass(cls);
        EXPECT_NE(prg, nullptr) << cls;
        tables.setRecords(prg->GetPrgCode(), {record});
        return prg->FileToTbl(workFile("PRG.ECR", tables.tableBlocks(prg->GetPrgCode())));
    }
    QString workFile(const char* name, const std::vector<QByteArray>& texts)
    {
        const QString path = QDir(m_root.path()).filePath(s(name));
        workfile::write(path, storedBlocks(texts));
        return path;
    }
    QVariant valueOf(const char* cls, const char* field)
    {
        tEcrPrg* prg = m_ecr->FindPrgByClass(cls);
        db::Table& table = prg->OpenTable();
        // Reads the first row only and takes the value before the table closes. With no row it
        // returns an invalid QVariant, which turns into 0.0 and also counts as null.
        const QVariant value = table.first() ? table.value(s(field)) : QVariant();
        prg->CloseTable();
        return value;
    }
};

} // namespace

TEST_F(Sharp600GrandTotals, FiveSignedTotalsAndElevenCountersReceivedNeverSent)
{
    // A new table: totals of 0, counters blank.
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "Balance GT").toDouble(), 0.0);
    EXPECT_TRUE(valueOf("tEcrPrgSharp600ZCounts", "Server").isNull());

    // The totals arrive in signed cents, in the order GT 1, GT 2, GT 3, Training GT, Balance GT:
    // 12345 becomes 123.45 and -1 becomes -0.01.
    ASSERT_TRUE(receive("tEcrPrgSharp600GTCurnt", sim::Sharp600Tables::grandTotals600({12345, 0, -12345, 7, -1})).ok);
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "GT 1").toDouble(), 123.45);
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "GT 2").toDouble(), 0.0);
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "GT 3").toDouble(), -123.45);
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "Training GT").toDouble(), 0.07);
    EXPECT_EQ(valueOf("tEcrPrgSharp600GTCurnt", "Balance GT").toDouble(), -0.01);

    // Ten counters equal their place in the list and the third is 12, so a 12 in Server can only
    // have come from the third place. The 11 in Department Z2 shows that the last one is read too.
    ASSERT_TRUE(receive("tEcrPrgSharp600ZCounts",
                        sim::Sharp600Tables::zCounters600({1, 2, 12, 4, 5, 6, 7, 8, 9, 10, 11})).ok);
    EXPECT_EQ(valueOf("tEcrPrgSharp600ZCounts", "Server").toInt(), 12);
    EXPECT_EQ(valueOf("tEcrPrgSharp600ZCounts", "Department Z2").toInt(), 11);

    for (const char* cls : {"tEcrPrgSharp600GTCurnt", "tEcrPrgSharp600GTCnsldt", "tEcrPrgSharp600ZCounts"}) {
        const tEcrPrgCapSet caps = m_ecr->FindPrgByClass(cls)->GetPrgCapSet();
        EXPECT_FALSE(caps.contains(tEcrPrgCaps::EcrPrgSend)) << cls;
        EXPECT_TRUE(caps.contains(tEcrPrgCaps::EcrPrgReceive)) << cls;
    }
}

TEST_F(Sharp600GrandTotals, AnInLineTransactionsPollIsCountedMarkedAndCompleted)
{
    // The first of the eleven counters is 41 and the rest are 0. The poll imported below must get
    // 42, one more than the counter last received, so this receive has to come before the import.
    ASSERT_TRUE(receive("tEcrPrgSharp600ZCounts",
                        sim::Sharp600Tables::zCounters600({41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})).ok);
    standin::tEcrRptSharp600Trans report;
    report.SetOwner(m_ecr.get());
    report.SetIntOpt(5, 1); // Z
    report.SetIntOpt(1, 0); // area 1
    // The choice is held as a bit, here the one below the top bit of the 64. The import turns it
    // into the "All Registers" text checked in MiscData(1).
    report.SetCompOpt(0, qint64(quint64(1) << 62)); // choice 1: all registers

    // The poll: its four grand-total rows at 0 and one register total.
    sim::Sharp600Tables tables;
    tables.setFile({0x31, 1, 5, {4, 0}});
    tables.setRecords(0x31, {"01000000", "02000000", "03000000", "04000000", "05001100"});
    const ReportImportResult polled = FileToTbl(report, workFile("RPT.ECR", tables.tableBlocks(0x31)));
    ASSERT_TRUE(polled.ok) << polled.error.toStdString();
    ASSERT_TRUE(dmAllPolls().FindPoll(polled.pollId));
    db::Table& polls = dmAllPolls().tblAllPolls();
    EXPECT_EQ(polls.value(s(allpolls::kZCounter)).toInt(), 42);
    EXPECT_EQ(polls.value(allpolls::MiscData(1)).toString(), s("All Registers"));
    // This mark shows that the grand-total rows of the poll still wait for the consolidated
    // totals. The receive below fills them and blanks the mark, so the poll is no longer waiting
    // afterwards.
    EXPECT_EQ(polls.value(allpolls::MiscInfo(2)).toInt(), -13);

    ASSERT_TRUE(receive("tEcrPrgSharp600GTCnsldt",
                        sim::Sharp600Tables::grandTotals600({1234, 2345, -3456, 4567, 5678})).ok);
    ASSERT_TRUE(dmAllPolls().FindPoll(polled.pollId));
    EXPECT_TRUE(dmAllPolls().tblAllPolls().value(allpolls::MiscInfo(2)).isNull()) << "filled once";
    db::Table rows(*OpenDataDatabase(), s("tEcrRptSharp600Trans"));
    rows.open();
    rows.setRange({polled.pollId}, {polled.pollId});
    std::vector<double> amounts;
    for (bool more = rows.first(); more; more = rows.next())
        amounts.push_back(rows.value(s("Amount")).toDouble());
    // The first four totals replace the zeros of labels 1 to 4, so 1234 gives 12.34 and -3456
    // gives -34.56. The fifth, 5678, has no row to go to: label 5 is a register total and keeps
    // its 11.00.
    EXPECT_EQ(amounts, (std::vector<double>{12.34, 23.45, -34.56, 45.67, 11.0})) << "the balance total is not copied";
}

TEST_F(Sharp600GrandTotals, TheFormsShowTheTotalsAndCountersReadOnly)
{
    ASSERT_NE(testsupport::ensureApplication(), nullptr);
    ASSERT_TRUE(receive("tEcrPrgSharp600GTCurnt", sim::Sharp600Tables::grandTotals600({1, 2, 3, 4, 5})).ok);
    ASSERT_TRUE(receive("tEcrPrgSharp600ZCounts",
                        sim::Sharp600Tables::zCounters600({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})).ok);
    const struct
    {
        const char* program;
        const char* caption;
        int fields;
    } cases[] = {{"tEcrPrgSharp600GTCurnt", "Grand Total", 5}, {"tEcrPrgSharp600ZCounts", "Z Counts", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        tEcrPrg& prg = *m_ecr->FindPrgByClass(c.program);
        // The rows are taken before the form opens and compared after OK, which shows that
        // accepting a read-only form changes nothing in the table.
        const QStringList before = testsupport::tableRows(*tEcrPrg::ProgDatabase(), prg.ProgramTableName());
        const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
        ASSERT_NE(factory, nullptr) << prg.GetFormClass().toStdString();
        {
            // The form works on the open table, so the inner block destroys it before CloseTable.
            std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
            form->show();
            EXPECT_EQ(form->windowTitle(), s(c.caption));
            const QList<QLineEdit*> editors = form->findChildren<QLineEdit*>();
            // The count matters because the read-only loop below would also pass on an empty list.
            EXPECT_EQ(editors.size(), c.fields);
            for (const QLineEdit* editor : editors)
                EXPECT_TRUE(editor->isReadOnly());
            EXPECT_TRUE(form->btnOKClick());
        }
        prg.CloseTable();
        EXPECT_EQ(testsupport::tableRows(*tEcrPrg::ProgDatabase(), prg.ProgramTableName()), before);
    }
}
