#pragma once

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"
#include "core/model/sharp/tecr_sharp.h"

#include <vector>

// A small Sharp family for the tests of the Sharp bases. Its program and report share one
// record of 20 hex-text characters:
//   0  "Code"    hexadecimal, 4 characters (2 bytes)
//   4  "Price"   signed decimal, 6 characters (5 digits and the sign)
//   10 "Group"   bits 0-2 of one byte (2 characters); "Active" bit 7 of the same byte
//   12 "Name"    text, 8 characters (4 characters of text)
// The model carries 60 record characters a block, so three records.
namespace sharptest {

inline constexpr int kRecordSize = 20;

} // namespace sharptest

class tEcrPrgSharpTestItem : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharpTestItem, tEcrPrgSharp)
public:
    QString GetPrgName() const override { return QStringLiteral("Sharp Items"); }
    qint32 GetPrgRecSize() const override { return sharptest::kRecordSize; }
    const db::TableDef& tableDef() const override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

class tEcrRptSharpTestSales : public tEcrRptSharp
{
    KV_OBJECT(tEcrRptSharpTestSales, tEcrRptSharp)
public:
    QString GetRptName() const override { return QStringLiteral("Sharp Sales"); }
    qint32 GetPrgRecSize() const override { return sharptest::kRecordSize; }
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

class tEcrSharpTest : public tEcrSharp
{
    KV_OBJECT(tEcrSharpTest, tEcrSharp)
public:
    QString GetModelName() const override { return QStringLiteral("Sharp Test"); }
    qint16 GetBlkMaxBytes() const override { return 60; }
    QByteArray GetFileAllocPrgName() const override { return QByteArrayLiteral("tEcrPrgSharpFileAlloc"); }
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

// The model classes, the Sharp bases and the family above; later calls do nothing.
void registerSharpTestClasses();
