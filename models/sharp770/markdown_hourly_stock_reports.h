#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp770/tecr_rpt_sharp770.h"

// Three small reports of the 770.

// "Dept. Markdown": the departments' amounts of each markdown key (nine amount keys, nine
// percent keys). The register sends each key's file as a header block and a data block, so the
// key is counted from the block number. Printed titled with the report's name, the keys named
// from the machine's function texts.
class tEcrRptSharp770DeptMrkDwn : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770DeptMrkDwn, tEcrRptSharp770)
public:
    const db::TableDef& tableDef() const override; // sharp::MarkdownTableDef
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void Present(bool Print, qint32 PollId) override;
};

// "Hourly Group": one PLU group's sales hour by hour. The group is the report header's
// first-block value, its name the 750 PLU hourly group table's text (empty when the table
// lacks the group).
class tEcrRptSharp770HourlyGrp : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770HourlyGrp, tEcrRptSharp770)
public:
    tEcrRptSharp770HourlyGrp();
    ~tEcrRptSharp770HourlyGrp() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_groups;
};

// "Ingredient Stock": each ingredient's name and stock, as the register counts it.
class tEcrRptSharp770IngrdntStck : public tEcrRptSharp770
{
    KV_OBJECT(tEcrRptSharp770IngrdntStck, tEcrRptSharp770)
public:
    bool Consolidates() const override { return false; } // stock levels, not sales
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
};
