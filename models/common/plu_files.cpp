/*
 * Writes PLU tables out as comma-separated text and hands articles to an external barcode label
 * program. The listing comes in six layouts, from a few chosen columns to every field of the
 * table, and small helpers turn each value into text that cannot break its line. The barcode part
 * writes one line per article with a digit for its symbology, works out where that file goes, and
 * starts the program with the file's path. Both writers walk the table with its own cursor and
 * leave it on the first row, so a caller's position is lost. Lines are Windows-1252 and end in CR
 * LF.
 */
#include "models/common/plu_files.h"

#include "core/settings/upc.h"
#include "models/common/record_layout.h"
#include "platform/base/codepage.h"
#include "platform/base/decimal.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>

#include <algorithm>
#include <optional>

namespace {

// A number with only the decimals it needs: 2.5, 10, -1.25. Always with a decimal point, whatever
// the regional formats: the listing's values are separated by commas, and "2,5" would read back
// as two values.
QString plainNumber(const QVariant& value)
{
    // A missing value stays an empty field and does not turn into 0.
    if (value.isNull())
        return QString();
    // Four decimals are the most that are written; a value Decimal cannot hold falls back to Qt's
    // own number text.
    const std::optional<base::Decimal> d = base::Decimal::fromDouble(value.toDouble(), 4);
    if (!d.has_value())
        return QString::number(value.toDouble());
    QString text = d->toString();
    // Zeros go only after a decimal point, or 10 would shrink to 1. "2.5000" becomes "2.5", and
    // "10.0000" becomes "10." and then "10".
    if (d->places() > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A negative zero would otherwise be listed with its sign.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString quoted(const QString& text)
{
    // Inner quotes are doubled, as is usual in CSV: 5" pipe becomes "5"" pipe". The copy is needed
    // because replace changes the string it is called on.
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Layout 5 leaves a text bare unless it would break its line into more fields or lines.
QString bareText(const QString& text)
{
    // Separators, quotes and both line-end characters are the cases that force quoting.
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    return needsQuotes ? quoted(text) : text;
}

// A number of the listing as `columns` writes it: with the regional separator when it asks for
// it, quoted when that is a comma.
QString listedNumber(const QString& plain, const sharp::ListingFields& columns)
{
    if (!columns.regionalDecimals)
        return plain;
    // The plain text always has a point, so swapping that one character is enough: 2.5 becomes
    // "2,5" in quotes under a comma locale.
    QString text = plain;
    text.replace(QLatin1Char('.'), base::localeProfile().decimalSeparator());
    return text.contains(QLatin1Char(',')) ? quoted(text) : text;
}

// Only layout 5 uses this. A null is empty for every kind, so an unset logical differs from
// "False".
QString fieldText(db::Table& table, const db::FieldDef& def, const sharp::ListingFields& columns)
{
    const QVariant value = table.value(def.name);
    if (value.isNull())
        return QString();
    switch (def.kind) {
    case db::FieldKind::Logical:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case db::FieldKind::Timestamp:
        return base::localeProfile().dateTimeText(value.toDateTime());
    case db::FieldKind::Date:
        return base::localeProfile().dateText(value.toDate());
    case db::FieldKind::Time:
        return base::localeProfile().timeText(value.toTime());
    case db::FieldKind::Short:
    case db::FieldKind::LongInt:
    case db::FieldKind::AutoInc:
    case db::FieldKind::Number:
    case db::FieldKind::Money:
        return listedNumber(plainNumber(value), columns);
    default:
        return bareText(value.toString());
    }
}

// SignedPlain writes only the decimals needed; the other forms always write two. With the sign
// field set, 2.5 gives "-2.5" as SignedPlain and "-2.50" as SignedCents, while a form that is
// neither ignores the sign field.
QString listingPrice(db::Table& table, sharp::ListingPrice form, const QString& field, const QString& signField)
{
    const QVariant value = table.value(field);
    const bool minus = table.value(signField).toBool();
    if (form != sharp::ListingPrice::SignedPlain) {
        if (value.isNull())
            return QString();
        std::optional<base::Decimal> cents = base::Decimal::fromDouble(value.toDouble(), 2);
        if (cents.has_value() && form == sharp::ListingPrice::SignedCents && minus)
            cents = base::Decimal(-cents->units(), 2);
        if (!cents.has_value())
            return QString::number(value.toDouble(), 'f', 2);
        const QString text = cents->toString();
        return text == QStringLiteral("-0.00") ? QStringLiteral("0.00") : text;
    }
    // A null price counts as zero in this form and is listed as "0", where the two-decimal forms
    // leave it empty.
    double price = value.toDouble();
    if (minus)
        price = -price;
    return plainNumber(price);
}


// The digit the hand-off line ends with. It is not the table's "Type" number: type 3 is EAN_13,
// whose digit is 1. An unknown name gives 0.
char symbologyDigit(const QString& type)
{
    if (type == QStringLiteral("UPC_E"))
        return '4';
    if (type == QStringLiteral("EAN_13"))
        return '1';
    if (type == QStringLiteral("EAN_8"))
        return '2';
    if (type == QStringLiteral("UPC_A"))
        return '3';
    return '0';
}

// The symbology name of a numbered "Type" (0 UPC-E, 1 UPC-A, 2 EAN-8, 3 EAN-13); empty for
// another number.
QString symbologyOfIndex(const QVariant& type)
{
    static const char* const kNames[] = {"UPC_E", "UPC_A", "EAN_8", "EAN_13"};
    // A null type counts as 0 and so as UPC-E. The range check guards the array against other
    // numbers.
    const int index = type.isNull() ? 0 : type.toInt();
    return index >= 0 && index < 4 ? QString::fromLatin1(kNames[index]) : QString();
}

} // namespace

namespace sharp {

QStringList PluListingFields(const db::Table& table)
{
    QStringList names;
    // The field holding the register's own record is left out of layout 5, both from the titles
    // and from the values.
    for (const db::FieldDef& def : table.def().fields)
        if (def.name.compare(QLatin1String(sharp::RecordLayout::kRegisterRecord), Qt::CaseInsensitive) != 0)
            names << def.name;
    return names;
}

void WritePluListing(db::Table& table, int layout, bool headers, QIODevice& out, ListingPrice price,
                     const ListingFields& columns)
{
    // An unknown layout becomes 0. Layout 1 is number, name and price; 0 puts a running number in
    // front, 2 adds the department, 3 the stock, 4 both, and 5 lists every field.
    if (layout < 0 || layout > 5)
        layout = 0;
    const bool hasStock = table.fieldIndex(columns.stock) >= 0;
    // Without a stock column, 3 falls back to 1 and 4 to 2, so the department stays. This must
    // come before the two flags below are worked out.
    if (!hasStock && (layout == 3 || layout == 4))
        layout -= 2;
    const bool withDepartment = layout == 2 || layout == 4;
    const bool withStock = layout == 3 || layout == 4;
    const QStringList fields = PluListingFields(table);
    auto writeLine = [&out](const QString& line) { out.write(base::toWin1252(line) + "\r\n"); };
    // Layout 5 always has its title line, whatever `headers` says.
    if (layout == 5) {
        QStringList names;
        for (const QString& name : fields)
            names << quoted(name);
        writeLine(names.join(QLatin1Char(',')));
    } else if (headers) {
        QStringList titles;
        if (layout == 0)
            titles << QStringLiteral("AutoNum");
        // The titles must keep the order in which the values are added further down.
        titles << columns.numberTitle << columns.nameTitle << columns.priceTitle;
        if (withDepartment)
            titles << QStringLiteral("Dept Num");
        if (withStock)
            titles << QStringLiteral("Stock");
        for (QString& title : titles)
            title = quoted(title);
        writeLine(titles.join(QLatin1Char(',')));
    }
    int autoNum = 0;
    for (bool more = table.first(); more; more = table.next()) {
        QStringList values;
        if (layout == 5) {
            // The names come from this same table, so fieldIndex finds each one and the cast never
            // sees a negative index.
            for (const QString& name : fields)
                values << fieldText(table, table.def().fields[size_t(table.fieldIndex(name))], columns);
        } else {
            if (layout == 0)
                values << QString::number(++autoNum);
            // The name is quoted even when empty. The article number keeps its plain form; only
            // price and stock follow the regional separator.
            values << plainNumber(table.value(columns.number)) << quoted(table.value(columns.name).toString())
                   << listedNumber(listingPrice(table, price, columns.price, columns.sign), columns);
            if (withDepartment)
                values << plainNumber(table.value(columns.department));
            if (withStock)
                values << listedNumber(plainNumber(table.value(columns.stock)), columns);
        }
        writeLine(values.join(QLatin1Char(',')));
    }
    table.first();
}


// Four values without quotes: code, name, price, symbology digit. Code 500, "Tea, green", 2.5 and
// type EAN_8 give "500,Tea  green,2.5,2".
QByteArray BarcodeLine(const db::Table& table, const BarcodeFields& fields)
{
    const QVariant typeValue = table.value(QStringLiteral("Type"));
    const QString type = fields.typeIndex ? symbologyOfIndex(typeValue) : typeValue.toString();
    QString code = plainNumber(table.value(fields.code));
    // A code that is no UPC-E number (blank, negative, with decimals) has no check digit.
    const bool digitsOnly = !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isDigit(); });
    // The check digit is computed from the code padded to six digits, but is appended to the
    // unpadded code: 12345 is computed as 012345 and written as 12345 plus the digit.
    if (type == QStringLiteral("UPC_E") && digitsOnly)
        code += settings::UpcECheckDigit(code.rightJustified(6, QLatin1Char('0')));
    // Nothing is quoted on this line, so a comma in the name would shift the price into the wrong
    // place.
    const QString name = table.value(fields.name).toString().replace(QLatin1Char(','), QLatin1Char(' '));
    QString line = code + QLatin1Char(',') + name + QLatin1Char(',') + plainNumber(table.value(fields.price)) +
                   QLatin1Char(',');
    // A numbered symbology the label program does not know gets no digit.
    if (!fields.typeIndex || !type.isEmpty())
        line += QLatin1Char(symbologyDigit(type));
    return base::toWin1252(line) + "\r\n";
}

void WriteBarcodeHandOff(db::Table& table, QIODevice& out, const BarcodeFields& fields)
{
    for (bool more = table.first(); more; more = table.next())
        out.write(BarcodeLine(table, fields));
    table.first();
}

QString BarcodeHandOffDataPath(const QString& programPath)
{
    // Always in the export folder, even when the program path names another one. Only the last
    // extension is dropped: "label.v2.exe" gives "label.v2.txt".
    return QDir(base::paths().programExports()).filePath(QFileInfo(programPath).completeBaseName() + QStringLiteral(".txt"));
}

QString BarcodeHandOffPath(const QString& programPath)
{
    const QFileInfo program(programPath);
    const QString name = program.completeBaseName() + QStringLiteral(".txt");
    // A bare program name has no folder to write beside, so the file goes to the export folder; a
    // path with a slash puts it next to the program.
    if (!programPath.contains(QLatin1Char('/')))
        return QDir(base::paths().programExports()).filePath(name);
    return program.dir().filePath(name);
}

bool StartBarcodeProgram(const QString& programPath, const QString& handOffPath)
{
    // The path is made absolute so that it does not depend on the folder the program works in. The
    // answer only tells whether the program started, and it runs on by itself, so the file must be
    // complete before this call.
    return QProcess::startDetached(programPath, {QFileInfo(handOffPath).absoluteFilePath()});
}

} // namespace sharp
