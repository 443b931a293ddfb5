/*
 * Writes the rows of one poll as comma-separated lines, each export function supplying only the
 * text of a line. The TTableBackup passed in runs the export through ExportPollLines and hands a
 * PollRow to the function's lambda. Four layouts share exportWithHead, which puts location, date
 * and a counter or poll number before the row's fields; two share exportFoodTrakSam, which picks
 * fields by name and ends in zeros. The other three build their lines themselves: from all fields,
 * at fixed widths, or from two fields the caller names.
 */
#include "editing/poll_export_layouts.h"

#include "platform/base/locale_profile.h"
#include "platform/db/table_backup.h"

#include <QStringList>

#include <initializer_list>

namespace editing {

namespace {

QString joined(const QStringList& values)
{
    return values.join(QLatin1Char(','));
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString dateText(const QDate& date)
{
    return base::localeProfile().dateText(date);
}

// A head of values, then the fields after the first.
void exportWithHead(db::TTableBackup& backup, const QString& tableName, qint64 pollId,
                    const QString& fileName, const QString& head)
{
    // The head is already joined and goes in as one list entry, so a row with no further fields
    // gives the head alone, without a comma after it.
    backup.ExportPollLines(tableName, pollId, fileName, [&](db::PollRow& row) {
        return joined(QStringList{head} + row.textsAfterFirst());
    });
}

// FoodTrak2's signed number: "-" made "0", zeros in front up to `width`, then the sign, cut to
// width + 1 characters.
QString signedField(const QString& text, double value, int width)
{
    // For text "-12.50", value -12.5 and width 15, the digits become "012.50", then
    // "000000000012.50", and the result is "-000000000012.50", 16 characters.
    QString digits = text;
    // The minus is overwritten because the sign moves to the front of the padding; it is taken
    // from the value, so zero gets "+".
    if (digits.startsWith(u'-'))
        digits[0] = u'0';
    digits = digits.rightJustified(width, u'0');
    return (QString(value < 0 ? u'-' : u'+') + digits).left(width + 1);
}

// The FoodTrak SAM layouts: store, machine, date and poll, then the model's own fields, then
// the zero columns the layout keeps for what the model does not have.
void exportFoodTrakSam(db::TTableBackup& backup, const QString& tableName, qint64 pollId, qint64 store,
                       qint64 machine, const QDate& date, const QString& fileName,
                       std::initializer_list<const char*> fields, const QString& zeros)
{
    // These four values are the same for the whole poll, so they are joined once, outside the row
    // lambda.
    const QString head = joined({number(store), number(machine), dateText(date), number(pollId)});
    backup.ExportPollLines(tableName, pollId, fileName, [&](db::PollRow& row) {
        // Fields are written in the order of the list, and a name listed twice gives two equal
        // columns.
        QStringList values{head};
        for (const char* name : fields)
            values << row.text(QString::fromLatin1(name));
        // The zeros are one entry that already holds its own commas; the join adds only the comma
        // before it.
        values << zeros;
        return joined(values);
    });
}

} // namespace

void ExportPollRows(db::TTableBackup& backup, const QString& TableName, qint64 PollId,
                    const QString& FileName)
{
    backup.ExportPollLines(TableName, PollId, FileName, [](db::PollRow& row) {
        QStringList values;
        // Starts at field 0, so unlike the layouts with a head this one also writes "Poll Id".
        for (int i = 0; i < row.fieldCount(); ++i)
            values << row.text(i);
        return joined(values);
    });
}

void ExportPollByLocation(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                          qint64 Machine, qint64 ZCounter, const QDate& Date, const QString& FileName)
{
    // The poll number only selects the rows here; the fourth column is the Z counter.
    exportWithHead(backup, TableName, PollId, FileName,
                   joined({number(Store), number(Machine), dateText(Date), number(ZCounter)}));
}

void ExportPollByRptType(db::TTableBackup& backup, const QString& TableName, const QString& ReportName,
                         qint64 PollId, qint64 Store, qint64 Machine, qint64 ZCounter, const QDate& Date,
                         const QString& FileName)
{
    exportWithHead(backup, TableName, PollId, FileName,
                   joined({ReportName, number(Store), number(Machine), dateText(Date), number(ZCounter)}));
}

void ExportPollByArea(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                      qint64 Machine, qint64 ZCounter, const QString& PollType, const QString& PolledArea,
                      const QDate& Date, const QString& FileName)
{
    exportWithHead(
        backup, TableName, PollId, FileName,
        joined({number(Store), number(Machine), dateText(Date), number(ZCounter), PollType, PolledArea}));
}

void ExportPollFoodTrak(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                        qint64 Machine, const QDate& Date, const QString& FileName)
{
    // Same head as the by-location layout except for the fourth column, which is the poll number
    // instead of the Z counter.
    exportWithHead(backup, TableName, PollId, FileName,
                   joined({number(Store), number(Machine), dateText(Date), number(PollId)}));
}

void ExportPollFoodTrakSam(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                           qint64 Machine, const QDate& Date, const QString& FileName)
{
    // Four head values, seven fields and three zeros make 14 columns.
    exportFoodTrakSam(backup, TableName, PollId, Store, Machine, Date, FileName,
                      {"Number", "Number", "Desc", "Amount", "Count", "Promo", "Waste"},
                      QStringLiteral("0,0,0"));
}

void ExportPollFoodTrakSam600(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 Store,
                              qint64 Machine, const QDate& Date, const QString& FileName)
{
    // Two fields fewer than the other SAM layout and two zeros more, so the line again has 14
    // columns: 4 + 5 + 5.
    exportFoodTrakSam(backup, TableName, PollId, Store, Machine, Date, FileName,
                      {"PLU Code", "PLU Code", "Description", "Total", "Count"}, QStringLiteral("0,0,0,0,0"));
}

void ExportPollFoodTrak2(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 /*Store*/,
                         qint64 /*Machine*/, const QDate& /*Date*/, const QString& FileName)
{
    backup.ExportPollLines(TableName, PollId, FileName, [](db::PollRow& row) {
        // "27" becomes "0027"; the cut holds the field at four characters when the text is longer.
        const QString plu = row.text(QStringLiteral("PLU Num")).rightJustified(4, u'0').left(4);
        // The line is fixed at 48 characters: a longer name is cut to its field.
        const QString name = row.text(QStringLiteral("Name"));
        // A name of fewer than two characters is written as 16 blanks, so the columns after it
        // keep their place.
        const QString nameField =
            name.size() >= 2 ? name.left(16).leftJustified(16, u' ') : QString(16, u' ');
        const double quantity = row.number(QStringLiteral("Quantity"));
        const double amount = row.number(QStringLiteral("Amount"));
        // Each number goes in twice, as text for the digits and as value for the sign. The widths
        // add up to 4 + 16 + 9 + 16 and three commas, 48 characters.
        return joined({plu, nameField, signedField(row.general(quantity), quantity, 8),
                       signedField(row.fixed(amount, 2), amount, 15)});
    });
}

void ExportPollDenView(db::TTableBackup& backup, const QString& TableName, qint64 PollId, qint64 /*Store*/,
                       qint64 /*Machine*/, const QDate& /*Date*/, const QString& FileName,
                       const pollexport::DenViewFields& Fields)
{
    backup.ExportPollLines(TableName, PollId, FileName, [&](db::PollRow& row) {
        return joined({row.text(Fields.key), row.text(Fields.count)});
    });
}

} // namespace editing
