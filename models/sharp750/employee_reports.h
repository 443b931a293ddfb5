#pragma once

#include "models/common/clock_record_decoder.h"
#include "models/common/program_lookup.h"
#include "models/sharp750/tecr_rpt_sharp750.h"

#include <QByteArray>
#include <QString>
#include <QTime>

#include <optional>

// "Employee Sales": each employee's quantity, sales amount and charge amount, named from the
// machine's employee table. The register sends two records an employee; only the second
// (every even record of the poll) is kept.
class tEcrRptSharp750EmplSls : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750EmplSls, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 40;

    tEcrRptSharp750EmplSls();
    ~tEcrRptSharp750EmplSls() override;

    QString GetRptName() const override;      // "Employee Sales"
    qint32 GetRptCode() const override;       // 92
    QByteArray GetRjeCode() const override;   // "58" for a read (X), "59" for a reset (Z)
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 40
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750NoArea1NoZNoZero"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750EmplSls"
    const db::TableDef& tableDef() const override;
    // Odd records of the poll give no row.
    bool RecordGivesRow(int RecIndex) const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    sharp::HeldProgram m_employees;
};

// "Employee Time": the time clock. Per employee a first record that only opens the employee's
// entries, then its clock-in, clock-out and break entries with the clocked and the edited times,
// the location worked and its job name.
class tEcrRptSharp750EmplTim : public tEcrRptSharp750
{
    KV_OBJECT(tEcrRptSharp750EmplTim, tEcrRptSharp750)
public:
    static constexpr int kRecordChars = 38;

    tEcrRptSharp750EmplTim();
    ~tEcrRptSharp750EmplTim() override;

    QString GetRptName() const override;      // "Employee Time"
    qint32 GetRptCode() const override;       // 93
    QByteArray GetRjeCode() const override;   // "55"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 38
    QString GetOptFrmClass() const override;  // "TfrmEcrRptOptSharp750EmplTime"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750EmplTim"
    const db::TableDef& tableDef() const override;
    // The time-clock record (sharp::ClockRecordDecoder); an employee's first record only opens
    // its entries, its "DataType", "Date" and "Time" left null.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // False: the row of the poll's header block stays, holding the poll's number only, and the
    // first employee's record takes a row of its own.
    bool FirstRecordFillsHeaderRow() const override;

    // "Time-Out", "Time-In", "Brk-In", "Brk-Out" for the register's types 0 to 3; empty for another.
    static QString DataTypeText(qint64 type);
    // The time of day of hours and minutes; std::nullopt for hours above 23 or minutes above 59.
    static std::optional<QTime> ClockTime(qint64 hours, qint64 minutes);

private:
    sharp::ClockRecordDecoder m_decoder;
};
