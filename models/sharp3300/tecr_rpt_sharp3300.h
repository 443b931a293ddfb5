#pragma once

#include "models/sharp750/tecr_rpt_sharp750.h"

// The base of the 3300 report classes and, through them, of most 3301 reports. Blocks become
// rows and the poll's "AllPolls.DB" row is written as the 750 report base does (X or Z, area,
// Z counter, registers, the -13 mark of a transactions poll over several registers); what is the
// 3300's: its option form, text that maps code 255 to the grave accent too, the FirstRecord flag
// the PLU reports keep, and a Z-counter table that cannot be read fails the poll instead of
// giving counter 0, so no Z poll is stored without its counter.
class tEcrRptSharp3300 : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp3300, tEcrRptSharp750)
public:
    static constexpr const char* kOptionFormClass = "TfmEcrRptOptSharp3300";

    QString GetOptFrmClass() const override; // kOptionFormClass
    QByteArray StrFromBuf(const QByteArray& Buf, int Pos, int MaxLen) const override;

    // Set by the PLU reports when a poll's header block arrives and cleared after each record;
    // the base never reads it.
    bool FirstRecord() const { return m_firstRecord; }
    void SetFirstRecord(bool value) { m_firstRecord = value; }

protected:
    bool ZCounterFailureFailsPoll() const override; // true

private:
    bool m_firstRecord = false;
};
