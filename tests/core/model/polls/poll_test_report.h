#pragma once

#include "core/model/polls/printout.h"
#include "core/model/tecr.h"
#include "core/model/tecr_rpt.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <vector>

// A tiny report family for the poll tests.
//
// Block 1 is the poll header: the register's date as "yyyyMMdd" (stored as "Ecr Date"; an
// impossible date is stored empty and noted). Each further block holds 18-character records:
// "Code" (4 digits), "Count" (6 digits), "Name" (8 characters, blank-padded). The table's key is
// ("Poll Id", "Code").
class tEcrRptTestPolls : public tEcrRpt
{
    KV_OBJECT(tEcrRptTestPolls, tEcrRpt)
public:
    static constexpr int kRecSize = 18;
    static constexpr int kMaxRecs = 300;

    QString GetRptName() const override { return QStringLiteral("Test Totals"); }
    qint32 GetRptCode() const override { return 7; }
    qint32 GetPrgRecSize() const override { return kRecSize; }
    QString GetRptFormClass() const override { return QStringLiteral("TQrTestPolls"); }
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

// A report with no printout class.
class tEcrRptTestNoPrintout : public tEcrRptTestPolls
{
    KV_OBJECT(tEcrRptTestNoPrintout, tEcrRptTestPolls)
public:
    QString GetRptFormClass() const override { return {}; }
};

class tEcrTestPollModel : public tEcr
{
    KV_OBJECT(tEcrTestPollModel, tEcr)
public:
    QString GetMfgName() const override { return QStringLiteral("Testmaker"); }
    QString GetModelName() const override { return QStringLiteral("P1"); }
    std::vector<const TClass*> ReportClasses() const override;
};

// Its printout: the code, name and count columns.
class TQrTestPolls : public TQrEcrRpt
{
public:
    explicit TQrTestPolls(tEcrRpt& owner);
};

// Registers the classes above with the object stream and the printout registry; later calls do
// nothing.
void registerPollTestClasses();

// Work-file blocks.
QByteArray pollHeaderBlock(const QByteArray& ecrDate = "20240314");
QByteArray pollRecord(int code, int count, const QByteArray& name);
QByteArray pollRecordBlock(const std::vector<QByteArray>& records);
