#pragma once

#include "models/common/trans_decoder.h"
#include "models/common/program_lookup.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// "Transactions": the register's financial report (sharp::TransDecoder) with six quantity
// digits; every poll starts with three grand-total rows ("Function" 996 to 998, "Label" 1 to 3),
// chosen by the 750's "InLine System". A consolidated poll's rows get the totals again when the
// consolidated grand totals next come in.
class tEcrRptSharp750Trans : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Trans, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 20;
    // "Function" of the first grand-total row; the others follow.
    static constexpr qint32 kFirstGrandTotalFunction = sharp::kFirstGrandTotalFunction;

    tEcrRptSharp750Trans();
    ~tEcrRptSharp750Trans() override;

    QString GetRptName() const override;      // "Transactions"
    qint32 GetRptCode() const override;       // 49
    QByteArray GetRjeCode() const override;   // "30"
    qint32 GetPrgRecSize() const override;    // 20
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Trans"
    const db::TableDef& tableDef() const override;
    // A register label that repeats a grand-total row's label is noted and left out.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::TransDecoder m_decoder;
};
