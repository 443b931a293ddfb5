#pragma once

#include "models/sharp750/tecr_prg_sharp750.h"

// "Printer Programming": a table of the register's printers kept on the PC only (journal,
// receipt, bill, report and kitchen printers with their model, cutter and paper). It is offered
// for nothing and never travels. Its table is "EcrPrgSharp750Printer" in the program's own set,
// as every program table is; a new one is empty.
class tEcrPrgSharp750Prntr : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Prntr, tEcrPrgSharp750)
public:
    static constexpr const char* kTableName = "EcrPrgSharp750Printer";
    static const QStringList& PrinterTypeItems();
    static const QStringList& PrinterNameItems();
    static const QStringList& PaperSheetItems();

    QString GetTableName() const override; // kTableName
    const db::TableDef& tableDef() const override;
    // No record travels.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
};
