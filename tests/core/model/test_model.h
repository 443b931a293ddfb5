#pragma once

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"

#include <vector>

// A small register family for the model framework's tests: two programs with tiny record
// layouts, two reports sharing a name, and a selection tree (maker, model with ROM versions).

// "Items": 8-byte records, three a block: "PLU Num" (2-byte packed, 0..9999), "Name" (6 bytes).
class tEcrPrgTestItem : public tEcrPrg
{
    KV_OBJECT(tEcrPrgTestItem, tEcrPrg)
public:
    static int s_initNewTableCalls;

    QString GetPrgName() const override { return QStringLiteral("Items"); }
    qint32 GetPrgCode() const override { return 10; }
    qint32 GetPrgRecSize() const override { return 8; }
    qint32 GetMaxRecsInBlk() const override { return 3; }
    QString GetFormClass() const override { return QStringLiteral("TfrmTestItems"); }
    const db::TableDef& tableDef() const override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void InitNewTable(db::Table& Table) override;
};

// "Flags": 3-byte records, two a block: "Code" (bits 0-3 of byte 0), "Active" (bit 7 of byte 0),
// "Amount" (2-byte signed packed, -999..999). Not maintained, left out of "send all".
class tEcrPrgTestFlags : public tEcrPrg
{
    KV_OBJECT(tEcrPrgTestFlags, tEcrPrg)
public:
    QString GetPrgName() const override { return QStringLiteral("Flags"); }
    qint32 GetPrgRecSize() const override { return 3; }
    qint32 GetMaxRecsInBlk() const override { return 2; }
    tEcrPrgCapSet GetPrgCapSet() const override
    {
        return {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgNotSendAll};
    }
    const db::TableDef& tableDef() const override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};

class tEcrRptTestSales : public tEcrRpt
{
    KV_OBJECT(tEcrRptTestSales, tEcrRpt)
public:
    QString GetRptName() const override { return QStringLiteral("Sales"); }
    qint32 GetRptCode() const override { return 1; }
};

// A second report class under the same name, as families have.
class tEcrRptTestSalesByHour : public tEcrRptTestSales
{
    KV_OBJECT(tEcrRptTestSalesByHour, tEcrRptTestSales)
};

// A complete model.
class tEcrTest : public tEcr
{
    KV_OBJECT(tEcrTest, tEcr)
public:
    QString GetMfgName() const override { return QStringLiteral("Testmaker"); }
    QString GetModelName() const override { return QStringLiteral("T1"); }
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

// A model whose program list a test sets, standing for a class that gained or lost programs
// since a machine was stored.
class tEcrTestChanging : public tEcrTest
{
    KV_OBJECT(tEcrTestChanging, tEcrTest)
public:
    static std::vector<const TClass*> s_programs;
    static std::vector<const TClass*> s_reports;
    std::vector<const TClass*> ProgramClasses() const override { return s_programs; }
    std::vector<const TClass*> ReportClasses() const override { return s_reports; }
};

// A model with ROM versions, and its two ROM classes.
class tEcrTestRoms : public tEcr
{
    KV_OBJECT(tEcrTestRoms, tEcr)
public:
    QString GetMfgName() const override { return QStringLiteral("Testmaker"); }
    QString GetModelName() const override { return QStringLiteral("T2"); }
    std::vector<const TClass*> GetSubModels() const override;
    std::optional<ModelChooser::Level> SubModelLevel() const override { return ModelChooser::Level::RomVersion; }
    QString GetDefaultRomId() const override { return QStringLiteral("A"); }
};

class tEcrTestRomsA : public tEcrTestRoms
{
    KV_OBJECT(tEcrTestRomsA, tEcrTestRoms)
public:
    QString GetRomName() const override { return QStringLiteral("ROM A"); }
    std::optional<ModelChooser::Level> SubModelLevel() const override { return std::nullopt; }
    std::vector<const TClass*> ProgramClasses() const override { return {&tEcrPrgTestItem::StaticClass()}; }
};

class tEcrTestRomsB : public tEcrTestRomsA
{
    KV_OBJECT(tEcrTestRomsB, tEcrTestRomsA)
public:
    QString GetRomName() const override { return QStringLiteral("ROM B"); }
};

// The maker: offers its two models.
class tEcrTestMaker : public tEcr
{
    KV_OBJECT(tEcrTestMaker, tEcr)
public:
    QString GetMfgName() const override { return QStringLiteral("Testmaker"); }
    std::vector<const TClass*> GetSubModels() const override;
    std::optional<ModelChooser::Level> SubModelLevel() const override { return ModelChooser::Level::Model; }
};

// Registers the model classes and the family above; later calls do nothing.
void registerTestModelClasses();
