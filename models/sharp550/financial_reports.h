#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp550/tecr_rpt_sharp550.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The 550's financial reports: "Transaction Totalizer" and "Cashier", one record a transaction
// code (its code, a signed amount in hundredths, a signed count), named from the machine's
// "Transaction Text" by the code's place in the 550's transaction code table.

// The place (1 to 83) of a transaction code in the table the "Transaction Text" rows are keyed
// by; none for a code outside it.
std::optional<qint64> TransCodePlace550(qint64 code);

// "Transaction Totalizer" (33, job "30"): every poll opens with four grand-total rows ("Trans
// Label" 1 to 4) of the totals the link read before the report: the consolidated ones when the
// register is in line (S-mode record 902, "Param 1" 1, as the link decides), else the current
// ones. A poll over several registers waits, marked in the poll index, for the consolidated
// totals the link reads after it, which rewrite those four rows.
class tEcrRptSharp550TranactnTotal : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550TranactnTotal, tEcrRptSharp550)
public:
    bool NeedsGrandTotals() const override { return true; }
    tEcrRptSharp550TranactnTotal();
    ~tEcrRptSharp550TranactnTotal() override;

    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // True: the consolidated totals come right after the report, so a poll that ends the
    // session is not left waiting.
    bool ReadsConsolidatedTotalsAfter() const override;

private:
    sharp::HeldProgram m_transText;
};

// "Cashier" (66, job "50"): the same totals, cashier by cashier; code 1201 (hex) opens the next
// cashier's records, named from the machine's "Cashier" row of its number (cashier 0, unnamed,
// before the first). Every poll keeps one row of its "Poll Id" alone. Records are 20 characters
// read of the header's width 15 + 20.
class tEcrRptSharp550CashrTotal : public tEcrRptSharp550
{
    KV_OBJECT(tEcrRptSharp550CashrTotal, tEcrRptSharp550)
public:
    static constexpr qint64 kFirstCode = 0x1201;

    tEcrRptSharp550CashrTotal();
    ~tEcrRptSharp550CashrTotal() override;

    // From option 7: none for the stand-alone register, "0101" for register 1 alone, "0008"
    // for all registers (and, as the register knows no other, for any other choice).
    QByteArray GetCode3() const override;
    // The register answers a cashier request for one in-line register only for the first: for
    // any other alone, "0008" would bring the cashiers of all and store them as that register's.
    // Such a choice is refused, with the register's number from the machine's in-line preset; a
    // choice of several registers asks for all of them.
    QString OptionsRefusal() const override;
    // The words of that refusal, for register `registerText` and the first one `firstText`.
    static QString LoneRegisterRefusal(const QString& registerText, const QString& firstText);
    const db::TableDef& tableDef() const override;
    std::optional<QStringList> SQLGroupList() const override; // "Cashier", "Cashier Name", ...
    std::optional<QStringList> SQLFieldsList() const override;
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    // Block 1 also stores the poll's own row.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_transText;
    sharp::HeldProgram m_cashiers;
    qint32 m_cashierNum = 0;
};
