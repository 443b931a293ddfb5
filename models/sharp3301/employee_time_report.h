#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/sharp3301/tecr_rpt_sharp3301.h"

#include <QByteArray>
#include <QString>

// "Employee Time" of the 3301: the 3300's time clock in a 56-character record on the 3301's own
// report base, named from the 3301's employee and job-location tables, in a table of its own.
class tEcrRptSharp3301EmplTim : public tEcrRptSharp3301
{
    KV_OBJECT(tEcrRptSharp3301EmplTim, tEcrRptSharp3301)
public:
    static constexpr int kRecordChars = 56;

    tEcrRptSharp3301EmplTim();
    ~tEcrRptSharp3301EmplTim() override;

    QString GetRptName() const override;      // "Employee Time"
    qint32 GetRptCode() const override;       // 93
    QByteArray GetRjeCode() const override;   // "55"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 56
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp3301EmplTime"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3301EmplTim"
    qint32 GetBlkAdnlBytes() const override;  // 13
    qint32 GetRecOffset() const override;     // 0
    const db::TableDef& tableDef() const override;
    // The time-clock record (sharp::ClockRecordDecoder), its header's count in "Data Count";
    // "Total Hrs" is never written.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::ClockRecordDecoder m_decoder;
};
