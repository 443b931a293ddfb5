#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the 750 answers when exports and the local server ask a model which table holds its PLUs,
// departments and employees and which report its PLU sales, financial totals, department totals
// and employee times. Kept as data here for the export layer to read through the model.
namespace sharp750 {

struct PluProgramMap
{
    QString programClass; // "tEcrPrgSharp750PLU002" on RAC1A and RAC1B, else "tEcrPrgSharp750PLU"
    QString keyField;
    QString descriptorField;
    QStringList priceFields;
    QString spare;      // an empty text
    int extraCount = 0; // the fields that follow
    QStringList extraFields;
    QString keyType;
};

struct PluReportMap
{
    QString reportClass;
    QString keyField;
    QString levelField;
    QString quantityField;
    QString amountField;
    QString optional1;
    QString optional2;
};

struct FinancialCode
{
    int code; // the register's code of a financial total
    const char* label;
};

struct FinancialReportMap
{
    QString reportClass;
    bool coded = true;
    QStringList fields; // "Label", "Amount"
    std::vector<FinancialCode> codes;
};

struct GroupProgramMap
{
    QString programClass;
    QString numberField;
    QString descriptorField;
};

struct GroupReportMap
{
    QString reportClass;
    QString groupField;
    QString amountField;
};

struct EmployeeProgramMap
{
    QString programClass;
    QString numberField;
    QString nameField;
    QStringList locationFields;
};

struct EmployeeReportMap
{
    QString reportClass;
    bool byLocation = true;
    QString employeeField;
    QStringList locationFields;
    QString timeField;
    QString overtimeField;
    bool decimalHours = false;
};

PluProgramMap PluProgramFields(const QString& romName);
PluReportMap PluReportFields();
FinancialReportMap FinancialReportFields();
GroupProgramMap GroupProgramFields();
GroupReportMap GroupReportFields();
EmployeeProgramMap EmployeeProgramFields();
EmployeeReportMap EmployeeReportFields();

// The 119 financial totals in their order. Codes 113 to 119 repeat those of 76 to 82: a code
// is labelled by its first entry.
const std::vector<FinancialCode>& FinancialCodes();
// The label of a register code by its first entry; empty when the code is not listed.
QString FinancialLabel(int code);

} // namespace sharp750
