#pragma once

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_rpt_sharp.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A small Sharp report for the report read of the link, laid out as a register sends a report:
//   block 1   the report's allocation entry (its header), 120 characters;
//   data      an eight-character head whose last character (position 9 on the line) is "1" on
//             the last block, then records of 10 characters: "Code" 4 hex, "Amount" 6 decimal
//             with the sign last ("D" for minus); at most six a block.
// Its poll row takes the Z counter from the first row of the model's Z-count program, which the
// read fetches first for a resetting report: the row shows whether the nested read ran.
namespace linktest {

inline constexpr int kSaleRecordSize = 10;

struct SaleRow
{
    qint64 code = 0;
    qint64 amount = 0;
    bool operator==(const SaleRow&) const = default;
};

std::vector<QByteArray> saleBlockTexts(const std::vector<SaleRow>& rows);

} // namespace linktest

class tEcrRptSharpLinkSales : public tEcrRptSharp
{
    KV_OBJECT(tEcrRptSharpLinkSales, tEcrRptSharp)
public:
    static constexpr qint32 kCode = 0x21;

    tEcrRptSharpLinkSales() = default;
    explicit tEcrRptSharpLinkSales(QString name, QByteArray rjeCode = "17")
        : m_name(std::move(name)), m_rjeCode(std::move(rjeCode))
    {
    }

    QString GetRptName() const override { return m_name; }
    qint32 GetRptCode() const override { return kCode; }
    QByteArray GetRjeCode() const override { return m_rjeCode; }
    qint32 GetPrgRecSize() const override { return linktest::kSaleRecordSize; }
    // The ten characters of the block head and the three of its end.
    qint32 GetBlkAdnlBytes() const override { return 13; }
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    void BufToAllPoll(db::Table& Table, const QByteArray& Buf) override;

    void setName(QString name) { m_name = std::move(name); }
    // As a transactions report states it.
    bool NeedsGrandTotals() const override { return m_needsGrandTotals; }
    void setNeedsGrandTotals(bool needs) { m_needsGrandTotals = needs; }

    // The rows of one poll, in key order.
    std::vector<linktest::SaleRow> rowsOfPoll(qint32 pollId);

private:
    QString m_name = QStringLiteral("Sales");
    QByteArray m_rjeCode = "17";
    bool m_needsGrandTotals = false;
};

// An in-line preset program: its first row names the registers ("Register 1" to "Register 16").
class tEcrPrgSharpLinkPreset : public tEcrPrgSharp
{
public:
    explicit tEcrPrgSharpLinkPreset(const TClass& alias) : m_alias(alias) {}
    const TClass& ClassType() const override { return m_alias; }
    QString GetPrgName() const override { return QStringLiteral("In-line Preset"); }
    const db::TableDef& tableDef() const override;
    void setRegisters(const QStringList& registers);

private:
    const TClass& m_alias;
};
