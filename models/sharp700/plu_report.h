#pragma once

#include "models/common/report_fields.h"
#include "models/sharp700/tecr_rpt_sharp700.h"

#include <optional>

// "PLU/UPC" of a stored 700 machine that holds it (the 700's lists name the 600's report): the
// amount and quantity of each PLU, one price level. A record is the names field's width (field
// 4 of the report's header) and 32 characters. A register whose PLU file has names wider than
// 16 bytes (file 17 of the machine's file allocations) is asked for its records without them
// ("010000000000"); that flag goes with the work file, so a read imported later is decoded as it
// was asked for. Quantities are in thousandths on a register that counts fractions. A PLU the
// poll names twice is noted and kept once. Asked for as the stand-alone register's, whatever
// registers are chosen.
class tEcrRptSharp700Plu : public tEcrRptSharp700
{
    KV_OBJECT(tEcrRptSharp700Plu, tEcrRptSharp700)
public:
    bool ConsolidatesPluRange() const override { return true; } // the model's PLU range
    bool ScalesQuantities() const override { return true; }     // "Fractional Quantity"
    bool AlwaysStandAlone() const override { return true; }
    // Option 8 is 1, as for every PLU report.
    tEcrRptSharp700Plu();

    qint32 GetRptCode() const override;       // 17
    QString GetRptName() const override;      // "PLU/UPC"
    QByteArray GetRjeCode() const override;   // "20"
    QByteArray GetCode3() const override;     // "010000000000" without descriptions, else empty
    qint32 GetPrgRecSize() const override;    // the names' width (none without descriptions) + 32
    QString GetTableName() const override;    // the class name
    QString GetRptFormClass() const override; // "TQrEcrRptSharp600PLU"
    // "No Descriptions" (1 or 0).
    QStringList RequestNotes() const override;
    void UseRequestNotes(const QStringList& lines) override;
    const db::TableDef& tableDef() const override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The 600's PLU printout of the poll, with the descriptions the poll stored; a poll read
    // without them names its items by the machine's 700 PLU table, where it has one.
    void Present(bool Print, qint32 PollId) override;

    bool WithoutDescriptions() const { return m_withoutDescriptions; }

private:
    mutable bool m_withoutDescriptions = false;
    std::optional<bool> m_fractional;
    sharp::ReportFields m_fields;
};

void registerSharp700PluReport();
