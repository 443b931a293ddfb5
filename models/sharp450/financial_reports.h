#pragma once

#include "models/common/pblu_decoder.h"
#include "models/common/program_lookup.h"
#include "models/common/report_codes.h"
#include "models/sharp450/tecr_rpt_sharp450.h"

#include <QByteArray>
#include <QString>

// The 450's financial reports: "Transaction" and "Cashier" (one record a total, named from the
// 450's financial label table and the machine's transaction texts) and "PBLU" (one record a
// check, 41 rows of it).

// The text a financial label reads as: the machine's transaction text of the label's place in
// the 450's label table, else the table's own text, cut to 16 characters; "Undefined" for a label
// the table lacks.
QString FinancialLabelText450(qint64 label, db::Table* transactionTexts);

// "Transaction" (33, job "30"): the register's financial totals, one row a label. Every poll
// opens with four rows of the current grand totals read before the report ("Label" 1 to 4);
// a machine without them has none, and the poll says so. A label that repeats within a poll is
// noted and left out.
class tEcrRptSharp450Transaction : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450Transaction, tEcrRptSharp450)
public:
    bool NeedsGrandTotals() const override { return true; }
    static constexpr int kRecordChars = 20;

    tEcrRptSharp450Transaction();
    ~tEcrRptSharp450Transaction() override;

    QString GetTableName() const override; // "tEcrRptSharp450Tran"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_texts;
};

// "Cashier" (66, job "50"): the same totals, cashier by cashier; label 1001 (hex) starts the
// next cashier, named by the row of its place in the machine's cashier table ("Undefined" before
// the first, or past the table's rows).
class tEcrRptSharp450Cashier : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450Cashier, tEcrRptSharp450)
public:
    static constexpr int kRecordChars = 20;
    static constexpr qint64 kFirstLabel = 0x1001;

    tEcrRptSharp450Cashier();
    ~tEcrRptSharp450Cashier() override;

    const db::TableDef& tableDef() const override;
    std::optional<QStringList>
    SQLGroupList() const override; // "Cashier", "Cashier Name", "Label", "Descriptor"
    std::optional<QStringList> SQLFieldsList() const override;    // ... "Amount", "Quantity"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_texts;
    sharp::HeldProgram m_cashiers;
    qint32 m_cashier = 0;
};

// "PBLU" (149, job "80", parameter "8000"): one record a check; its header row ("Number" 0:
// check, cashier, flags) and its 40 lines ("Number" 8 to 47, the quantities 44 and 45 in tenths
// when the machine counts fractional quantities).
class tEcrRptSharp450PBLU : public sharp::CodedReport<tEcrRptSharp450>
{
    KV_OBJECT(tEcrRptSharp450PBLU, tEcrRptSharp450)
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    static constexpr int kRecordChars = sharp::PbluDecoder::kRecordChars;

    tEcrRptSharp450PBLU();
    ~tEcrRptSharp450PBLU() override;

    const db::TableDef& tableDef() const override;
    // The posted rows of the record, the row of its last line left pending.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::PbluDecoder m_pblu;
};
