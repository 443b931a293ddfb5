#pragma once

#include "core/model/tecr_rpt.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompter.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace report {
struct Document;
}

// A department report for the browser's tests: "Department" (key with "Poll Id"), a
// "Description", an "Amount" and a "Quantity". Its work-file blocks are text: one
// "department,description,amount,quantity" record a line.
class tEcrRptTestDept : public tEcrRpt
{
    KV_OBJECT(tEcrRptTestDept, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Department"); }
    QString GetRptFormClass() const override { return QStringLiteral("TQrEcrRptTestDept"); }
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
};

// A department-transaction reset, which is never previewed or consolidated.
class tEcrRptTestDeptTransZ : public tEcrRptTestDept
{
    KV_OBJECT(tEcrRptTestDeptTransZ, tEcrRptTestDept)
public:
    bool Consolidates() const override { return false; }
    bool Previewable() const override { return false; }
};

// The first part of a six-part financial report, which takes its five further parts along.
class tEcrRptCrs3000Fncl : public tEcrRptTestDept
{
    KV_OBJECT(tEcrRptCrs3000Fncl, tEcrRptTestDept)
public:
    // Its rows share the department table, as the fixture writes them.
    QString GetTableName() const override { return QStringLiteral("tEcrRptTestDept"); }
};

namespace polltest {

struct DeptRow
{
    qint32 department;
    QString description;
    double amount;
    double quantity;
};

struct PollSpec
{
    QString machineId = QStringLiteral("REG1");
    qint32 store = 1;
    qint32 machine = 1;
    QDateTime pollDate = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
    QString pollType = QStringLiteral("Z");
    QString area = QStringLiteral("AREA 1");
    qint32 zCounter = 1;
    QString rptClass = QStringLiteral("tEcrRptTestDept");
    QString ecrClass = QStringLiteral("tEcrTest");
    QString reportName = QStringLiteral("Department");
};

// Registers the department reports above and the department report's printout, once.
void registerTestReports();
// Writes a department poll's index row and its report rows; answers its "Poll Id".
qint32 addDeptPoll(const PollSpec& spec, const std::vector<DeptRow>& rows);

// The shell's data folder with the department report registered, the prompter scripted and the
// printouts laid out into `documents` instead of a window.
class PollTest : public shelltest::ShellTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes a poll's index row and its report rows; answers its "Poll Id".
    qint32 addPoll(const PollSpec& spec, const std::vector<DeptRow>& rows);
    // A six-part financial report (its first part and the five named parts, one row each) and
    // a poll after it; answers the first part's "Poll Id".
    qint32 addFinancialReport();
    // Every row of a table, fields joined by "|", in key order.
    QStringList tableRows(const QString& table) const;

    testsupport::ScriptedPrompter prompter;
    std::unique_ptr<ui::ScopedPrompterOverride> prompterScope;
    std::vector<QStringList> documents; // the texts of each printout's pages, joined
    std::vector<bool> printed;
};

} // namespace polltest
