#pragma once

#include <QString>
#include <QStringList>

// The field maps through which a model names the tables and fields that hold its PLU, group and
// employee lists and the reports that hold its PLU, financial, group and time-keeping totals.
// The local server and the exports ask a model for them (tEcr::GetPLUPrgFields and the others);
// the base answers every list and poll from them. A default-made map is the base's empty answer:
// names empty, lists empty, flags false and numbers 0, but for the PLU map's two exceptions.

struct PLUPrgFields
{
    QString prgClass;
    QString keyField;
    QString descField;
    QStringList priceFields;
    QString spare; // a name that every model leaves empty
    int fieldCount = 13;
    QString modifiedField;
    QString addedField;
    QString signField;
    QString deptField;
    QString descriptionField;
    QString scaleField;
    QString keyType = QStringLiteral("Integer");
};

struct PLURptFields
{
    QString rptClass;
    QString keyField;
    QString levelField;
    QString qtyField;
    QString amountField;
    QString optField1;
    QString optField2;
};

// Coded: `fields` holds the code field and the amount field, then the pairs code, label;
// otherwise the names of the amount fields.
struct FnclRptFields
{
    QString rptClass;
    bool coded = false;
    int pairCount = 0;
    QStringList fields;
};

struct GroupPrgFields
{
    QString prgClass;
    QString numberField;
    QString descField;
};

struct GroupRptFields
{
    QString rptClass;
    QString groupField;
    QString amountField;
};

struct EmplPrgFields
{
    QString prgClass;
    QString numberField;
    QString nameField;
    QStringList locationFields;
};

struct EmplRptFields
{
    QString rptClass;
    bool byLocation = false;
    QString employeeField;
    QStringList locationFields;
    QString hoursField;
    QString overtimeField;
    bool decimalHours = false;
};

namespace exportmaps {

// The time lines of one hours value: "hh:mm" pairs of at most 23 hours each, as the
// time-keeping answers write them. The minutes come from the exact decimal the value stands for
// (1.15 decimal hours are 01:15), times 60, or times 100 when the hours are decimal, cut.
QStringList TimeLines(double hours, bool decimalHours);
// The same from whole hours and minutes.
QStringList TimeLines(qint64 hours, qint64 minutes);

// A number as the answers write it: the shortest general form, "." always.
QString NumberText(double value);

// A poll ID given as text: a whole number, or std::invalid_argument naming the text.
qint32 PollIdFromText(const QString& pollId);

} // namespace exportmaps
