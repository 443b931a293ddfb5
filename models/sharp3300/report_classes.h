#pragma once

#include "models/sharp3300/tecr_rpt_sharp3300.h"
#include "models/common/program_lookup.h"
#include "models/common/trans_decoder.h"
#include "models/sharp750/trans_report.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The 3300's department, drive-thru, employee-sales and transactions reports (the PLU reports
// and the employee-time report have files of their own). The 3301 derives its reports of the
// same names from them, and the 770 lists the department report itself.

// "Department": each department's descriptor, amount and quantity. The descriptor is as wide as
// field 4 of the report's own file, so the record size follows the header.
class tEcrRptSharp3300Dept : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3300Dept, tEcrRptSharp3300)
public:
    QString GetRptName() const override;      // "Department"
    qint32 GetRptCode() const override;       // 1
    QByteArray GetRjeCode() const override;   // "10"
    qint32 GetPrgRecSize() const override;    // FieldLen(4) + 20
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3300Dept"
    const db::TableDef& tableDef() const override;
    // Quantities are thousandths on a register that counts fractions, as the model's own system
    // parameters say (read once a poll).
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

private:
    std::optional<bool> m_fractional;
};

// "Drive Thru": the drive-thru file record by record: a car's header (date, time, server), its
// items named from the 3300's PLU table, and its check total.
class tEcrRptSharp3300DrvThru : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3300DrvThru, tEcrRptSharp3300)
public:
    static constexpr int kRecordChars = 94;

    tEcrRptSharp3300DrvThru();
    ~tEcrRptSharp3300DrvThru() override;

    QString GetRptName() const override;      // "Drive Thru"
    qint32 GetRptCode() const override;       // 147
    QByteArray GetRjeCode() const override;   // "85"
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 94
    QString GetOptFrmClass() const override;  // the 3300 base's
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3300DrvThru"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name ("Report Undefined!  Call for assistance."
    // when it cannot be made).
    void Present(bool Print, qint32 PollId) override;

protected:
    // Items named from the first of `pluClasses` the machine has.
    explicit tEcrRptSharp3300DrvThru(std::vector<QByteArray> pluClasses);

private:
    sharp::HeldProgram m_plus;
};

// "Employee Sales": each employee's quantity and amount. The register sends two records an
// employee; only the second (every even record of the poll) is kept. The names come from the
// 3300's employee table when the poll prints.
class tEcrRptSharp3300EmplSls : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3300EmplSls, tEcrRptSharp3300)
public:
    static constexpr int kRecordChars = 40;

    QString GetRptName() const override;      // "Employee Sales"
    qint32 GetRptCode() const override;       // 92
    QByteArray GetCode3() const override;     // "800000000000"
    qint32 GetPrgRecSize() const override;    // 40
    QString GetOptFrmClass() const override;  // "TfmEcrRptOptSharp3300EmpSales"
    QString GetRptFormClass() const override; // "TQrEcrRptSharp3300EmplSls"
    const db::TableDef& tableDef() const override;
    // Odd records of the poll give no row.
    bool RecordGivesRow(int RecIndex) const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The printout titled with the report's name, its names from the employee table.
    void Present(bool Print, qint32 PollId) override;

protected:
    // The employee program that names the printout's rows: "tEcrPrgSharp3300Employee".
    virtual QByteArray EmployeePrgClass() const;
};

// "Transactions": the 3300's financial report (sharp::TransDecoder) with six quantity digits, the
// poll opened by the 750's three grand-total rows (chosen by the 3300's "InLine System").
class tEcrRptSharp3300Trans : public tEcrRptSharp3300
{
    KV_OBJECT(tEcrRptSharp3300Trans, tEcrRptSharp3300)
public:
    static constexpr int kRecordChars = 20;

    tEcrRptSharp3300Trans();
    ~tEcrRptSharp3300Trans() override;

    QString GetRptName() const override;      // "Transactions"
    qint32 GetRptCode() const override;       // 49
    QByteArray GetRjeCode() const override;   // "30"
    qint32 GetPrgRecSize() const override;    // 20
    QString GetRptFormClass() const override; // "TQrEcrRptSharp750Trans"
    const db::TableDef& tableDef() const override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

protected:
    // The programs a model names its functions and chooses its grand totals with.
    tEcrRptSharp3300Trans(QByteArray functionTextClass, const sharp::GrandTotalRows& totals);

private:
    sharp::TransDecoder m_decoder;
};
