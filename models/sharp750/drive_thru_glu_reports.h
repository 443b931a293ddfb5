#pragma once

#include "models/common/program_lookup.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>

// The drive-thru and GLU (guest look-up) reports list checks record by record: a header per car
// or guest check (kind 1: date, time, server), its check total (kind 6) and, in the closed
// drive-thru and both GLU reports, one record per item (kind 200). Records are 94 characters,
// numbered 1, 2, 3 ... across the blocks of a poll ("Rec Num").
namespace sharp750 {

// Record kinds ("Data Num").
constexpr qint64 kCheckHeader = 1;
constexpr qint64 kCheckTotal = 6;
constexpr qint64 kCheckItem = 200;

// The parts of a check record every family that keeps checks reads alike, the record starting
// at `Pos` of `Buf` and read with `report`'s decoders.
// A header's date ("12/24/2003": the two date parts as the record gives them, then the year)
// and time ("9:05").
QString CheckHeaderDate(const tEcrRptSharp& report, const QByteArray& Buf, int Pos);
QString CheckHeaderTime(const tEcrRptSharp& report, const QByteArray& Buf, int Pos);
// A check total's "Amount" and "Quantity".
void StoreCheckTotal(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos);
// An item's "PLU Num", its "PLU Desc" (the PLU's first name in `plus`, "Undefined" when the
// table lacks it or there is none), "Quantity" rounded half-even to whole units and "Amount",
// the unit price times that quantity.
void StoreCheckItem(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, db::Table* plus);

} // namespace sharp750

// "Drive Thru": the open drive-thru file, one row per record.
class tEcrRptSharp750DrvThru : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750DrvThru, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 94;

    QString GetRptName() const override;      // "Drive Thru"
    qint32 GetRptCode() const override;       // 147
    QByteArray GetRjeCode() const override;   // "85"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 94
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2NoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750DrvThru"
    const db::TableDef& tableDef() const override;
    // "Car Code" from the record's start; a header's date ("12/24/2003") and time ("9:05") as
    // the register gives them, and its server; a check total's amount and quantity.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout of GetRptFormClass titled with the report's name.
    void Present(bool Print, qint32 PollId) override;
};

// "Drive Thru Closed": the closed checks, their items named from the machine's PLU table. The
// car number and server of a header carry into the check total and items that follow it, also
// into the next block; each import starts without them (car and server 0).
class tEcrRptSharp750DrvThruClsd : public tEcrRptSharp750DrvThru
{
    KV_OBJECT(tEcrRptSharp750DrvThruClsd, tEcrRptSharp750DrvThru)
public:
    tEcrRptSharp750DrvThruClsd();
    ~tEcrRptSharp750DrvThruClsd() override;

    QString GetRptName() const override;      // "Drive Thru Closed"
    qint32 GetRptCode() const override;       // 148
    QByteArray GetRjeCode() const override;   // "87"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750DrvThruClsd"
    QString GetTableName() const override;    // "tEcrRptSharp750DrvCld"
    std::optional<QStringList> SQLGroupList() const override;     // "Server", "Data Num", "Rec Num"
    std::optional<QStringList> SQLSumFieldsList() const override; // "Amount", "Quantity"
    // "Server", "Data Num", "Amount", "Quantity", "Rec Num"
    std::optional<QStringList> SQLFieldsList() const override;
    // An item's "Quantity" is rounded to whole units and its "Amount" is the unit price times
    // that quantity; "PLU Desc" is the PLU's first name, "Undefined" when the machine's PLU
    // table lacks it.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_plus;
    qint64 m_car = 0;
    qint64 m_server = 0;
};

// "GLU": the open guest checks. Both GLU reports print with the 750's GLU printout, which
// names items and servers from the machine's tables.
class tEcrRptSharp750Glu : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750Glu, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 94;

    QString GetRptName() const override;      // "GLU"
    qint32 GetRptCode() const override;       // 145
    QByteArray GetRjeCode() const override;   // "80"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 94
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea2NoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp600GLU"
    const db::TableDef& tableDef() const override;
    // "GLU Code" (GluCodeAt), a header's date in the short date format, its time ("7:05") and
    // server; a check total's and an item's amount and quantity. A date the calendar lacks is
    // stored empty and noted.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The 750 GLU printout, titled with the report's name.
    void Present(bool Print, qint32 PollId) override;

protected:
    // Where the record holds its GLU number: 0, the closed report 54.
    virtual int GluCodeAt() const;
};

// "Glu Closed": the closed guest checks.
class tEcrRptSharp750GluClsd : public tEcrRptSharp750Glu
{
    KV_OBJECT(tEcrRptSharp750GluClsd, tEcrRptSharp750Glu)
public:
    QString GetRptName() const override;      // "Glu Closed"
    qint32 GetRptCode() const override;       // 146
    QByteArray GetRjeCode() const override;   // "82"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750GLU"

protected:
    int GluCodeAt() const override; // 54
};
