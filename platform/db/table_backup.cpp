#include "platform/db/table_backup.h"

#include "platform/base/codepage.h"
#include "platform/base/locale_profile.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/report/format.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {

namespace {

const QString kFileNotFound = QStringLiteral("File not found");
const QString kImportError = QStringLiteral("There was an error importing the file.");
// Each line break is a line feed and a carriage return, as the message has always been written.
const QString kDuplicateKeys =
    QStringLiteral("Duplicate Key Violation\n\rThis file contains PLUs that already\n\r"
                   "exist in the PLU program.");
const QString kPollId = QStringLiteral("Poll Id");
const QString kDtModified = QStringLiteral("DtModified");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The key fields a replacing import looks a stored row up by.
constexpr std::size_t kMaxKeyFields = 10;

// Kinds whose values are bytes rather than a line's text: they travel in the BLOB file.
bool isBlobField(FieldKind kind)
{
    return kind == FieldKind::Memo || kind == FieldKind::Binary || kind == FieldKind::Bytes;
}

QByteArray blobBytes(const FieldDef& def, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (def.kind == FieldKind::Memo)
        return base::toWin1252(value.toString());
    return value.toByteArray();
}

QVariant blobValue(const FieldDef& def, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    if (def.kind == FieldKind::Memo)
        return base::fromWin1252(bytes);
    return bytes;
}

// A whole number written as a sign and at most 18 decimal digits, the form nearly every integer
// of a table file takes, read without the general conversion; nothing for any other text.
std::optional<qint64> plainWhole(QStringView text)
{
    qsizetype at = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++at;
    const qsizetype digits = text.size() - at;
    if (digits < 1 || digits > 18)
        return std::nullopt;
    qint64 whole = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        whole = whole * 10 + (c - u'0');
    }
    return negative ? -whole : whole;
}

} // namespace

// The text forms of values in the files, after the program's regional formats. The values of
// a line are separated by commas, so where the formats make the comma the decimal separator the
// files keep the point: "12,50" would read back as two values.
class TextForms
{
public:
    explicit TextForms(const base::LocaleProfile& locale) : m_locale(locale)
    {
        m_symbols.decimal = locale.decimalSeparator() == u',' ? QChar(u'.') : locale.decimalSeparator();
        m_symbols.thousands = locale.thousandSeparator();
        m_symbols.currency = locale.currencySymbol();
        m_numberReader.setDecimalSeparator(m_symbols.decimal);
    }

    QString general(double value) const { return report::formatGeneral(value, 15, m_symbols); }
    QString fixed(double value, int decimals) const
    {
        return report::formatFixed(value, decimals, 15, m_symbols);
    }

    QString text(const FieldDef& def, const QVariant& value) const
    {
        if (value.isNull())
            return {};
        switch (def.kind) {
        case FieldKind::Short:
        case FieldKind::LongInt:
        case FieldKind::AutoInc:
            return QString::number(value.toLongLong());
        case FieldKind::Number:
            return general(value.toDouble());
        case FieldKind::Money:
            return fixed(value.toDouble(), m_locale.currencyDecimals());
        case FieldKind::Logical:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldKind::Date:
            return m_locale.dateText(value.toDate());
        case FieldKind::Time:
            return m_locale.timeText(value.toTime());
        case FieldKind::Timestamp:
            return m_locale.dateTimeText(value.toDateTime());
        default:
            return value.toString();
        }
    }

    // The value a text form stands for; InvalidValue naming the field when it stands for none.
    QVariant value(const FieldDef& def, QStringView text) const
    {
        if (text.isEmpty())
            return {};
        switch (def.kind) {
        case FieldKind::Short:
        case FieldKind::LongInt:
        case FieldKind::AutoInc: {
            if (const std::optional<qint64> digits = plainWhole(text))
                return *digits;
            bool ok = false;
            const qint64 whole = text.trimmed().toLongLong(&ok);
            if (ok)
                return whole;
            // The field rounds a fraction and refuses what is out of its range.
            if (const std::optional<double> number = parseNumber(text))
                return *number;
            refuse(def, text, "integer");
        }
        case FieldKind::Number:
        case FieldKind::Money:
            if (const std::optional<double> number = parseNumber(text))
                return *number;
            refuse(def, text, "floating point");
        case FieldKind::Date:
        case FieldKind::Time:
        case FieldKind::Timestamp:
            return temporal(def, text);
        case FieldKind::Logical:
            if (text == u"True")
                return true;
            if (text == u"False")
                return false;
            // Other spellings the field reads itself, or refuses.
            return text.toString();
        default:
            return text.toString();
        }
    }

private:
    std::optional<double> parseNumber(QStringView text) const { return m_numberReader.parseNumber(text); }

    // The rows of one table share few moments (a receive stamps its rows within seconds), and
    // making a local date-time costs a time-zone lookup: the last text read of each kind is kept.
    QVariant temporal(const FieldDef& def, QStringView text) const
    {
        LastMoment& last = m_lastMoment[def.kind == FieldKind::Date   ? 0
                                        : def.kind == FieldKind::Time ? 1
                                                                      : 2];
        if (!last.value.isNull() && text == last.text)
            return last.value;
        QVariant value;
        if (def.kind == FieldKind::Date) {
            if (const std::optional<QDate> date = m_locale.parseDate(text))
                value = *date;
        } else if (def.kind == FieldKind::Time) {
            if (const std::optional<QTime> time = m_locale.parseTime(text))
                value = *time;
        } else if (const std::optional<QDateTime> moment = m_locale.parseDateTime(text)) {
            value = *moment;
        }
        if (value.isNull())
            refuse(def, text,
                   def.kind == FieldKind::Date   ? "date"
                   : def.kind == FieldKind::Time ? "time"
                                                 : "timestamp");
        last.text = text.toString();
        last.value = value;
        return value;
    }

    struct LastMoment
    {
        QString text;
        QVariant value;
    };
    mutable std::array<LastMoment, 3> m_lastMoment;

    [[noreturn]] static void refuse(const FieldDef& def, QStringView text, const char* what)
    {
        throw InvalidValue(QStringLiteral("'%1' is not a valid %2 value for field '%3'.")
                               .arg(text.toString(), QLatin1String(what), def.name));
    }

    const base::LocaleProfile& m_locale;
    report::NumberSymbols m_symbols;
    base::LocaleProfile m_numberReader;
};

namespace {

// The BLOB file read front to back, one field's bytes at a time.
class BlobStream
{
public:
    explicit BlobStream(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // The next `count` bytes of field `def`, `count` being a line's value. A count that is no
    // number, is negative or runs past the end is refused before anything is taken: the file is
    // damaged.
    QByteArray take(const FieldDef& def, QStringView countText)
    {
        const QStringView trimmed = countText.trimmed();
        if (trimmed.isEmpty())
            return {};
        bool ok = false;
        const qint64 count = trimmed.toLongLong(&ok);
        if (!ok || count < 0 || count > m_bytes.size() - m_pos)
            throw InvalidValue(QStringLiteral("'%1' is not a valid byte count for field '%2'.")
                                   .arg(trimmed.toString(), def.name));
        const QByteArray bytes = m_bytes.mid(m_pos, count);
        m_pos += count;
        return bytes;
    }

    qsizetype position() const { return m_pos; }
    // Back to an earlier position, to read a line's bytes again.
    void rewind(qsizetype position) { m_pos = position; }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// A line's values: each up to the next comma, the last one to the end of the line.
void splitValues(QStringView line, std::vector<QStringView>& values)
{
    values.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u',') {
            values.push_back(line.mid(start, i - start));
            start = i + 1;
        }
    }
    values.push_back(line.mid(start));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A text file's lines (CR LF, LF or CR ends a line) as windows-1252 bytes. The file is mapped
// rather than copied, and each line is decoded when its turn comes: a large import never holds
// the whole file as text.
class TextFile
{
public:
    // False when the file cannot be read.
    [[nodiscard]] bool open(const QString& path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        QByteArrayView bytes;
        if (m_file.size() > 0) {
            if (const uchar* mapped = m_file.map(0, m_file.size()))
                bytes = QByteArrayView(mapped, m_file.size());
            else
                bytes = m_copy = m_file.readAll();
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (c != '\r' && c != '\n')
                continue;
            m_lines.push_back(bytes.sliced(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
        if (start < bytes.size())
            m_lines.push_back(bytes.sliced(start));
        return true;
    }

    std::size_t lineCount() const { return m_lines.size(); }
    QString line(std::size_t n) const { return base::fromWin1252(m_lines[n]); }

    QStringList lineList() const
    {
        QStringList list;
        for (std::size_t n = 0; n < m_lines.size(); ++n)
            list << line(n);
        return list;
    }

private:
    QFile m_file;
    QByteArray m_copy;
    std::vector<QByteArrayView> m_lines;
};

QByteArray linesBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += base::toWin1252(line) + kLineEnd;
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write file.\nFile: %1\n%2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void appendFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw Error(QStringLiteral("Cannot write file.\nFile: %1\n%2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// The text of field `index` of the current row; a BLOB field's bytes go to `blob` and its byte
// count is the text.
QString fieldText(Table& table, int index, QByteArray& blob, const TextForms& forms)
{
    const Field field = table.field(index);
    const FieldDef& def = field.def();
    if (isBlobField(def.kind)) {
        const QByteArray bytes = blobBytes(def, field.value());
        blob += bytes;
        return QString::number(bytes.size());
    }
    return forms.text(def, field.value());
}

QString fieldText(Table& table, const QString& name, QByteArray& blob, const TextForms& forms)
{
    const int index = table.fieldIndex(name);
    if (index < 0)
        (void)table.field(name); // raises FieldNotFound in the engine's words
    return fieldText(table, index, blob, forms);
}

// The fields after "Poll Id" (field 0).
QStringList fieldsAfterFirst(Table& table, QByteArray& blob, const TextForms& forms)
{
    QStringList values;
    for (int i = 1; i < table.fieldCount(); ++i)
        values << fieldText(table, i, blob, forms);
    return values;
}

// The import error with the line of the file (from 1) that stopped it and why; the reason
// names the field.
QString importFault(std::size_t line, const Error& error)
{
    return kImportError + QStringLiteral("\nLine %1: %2").arg(line).arg(error.text());
}

// Posts the pending row; false, with the row given up, when the table refuses it (a key stored
// already, a required field left blank).
bool tryPost(Table& table)
{
    try {
        table.post();
        return true;
    } catch (const DuplicateKey&) {
    } catch (const FieldRequired&) {
    } catch (const InvalidValue&) {
    }
    table.cancel();
    return false;
}

// Fills the pending row from a line's values (`texts`), field by field in table order: a missing
// value is empty, a BLOB field takes its bytes from the stream.
void fillRow(Table& table, const std::vector<QStringView>& texts, BlobStream& blobs, const TextForms& forms)
{
    const std::vector<FieldDef>& fields = table.def().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& def = fields[i];
        const QStringView text = i < texts.size() ? texts[i] : QStringView();
        table.field(int(i)).setValue(isBlobField(def.kind) ? blobValue(def, blobs.take(def, text))
                                                           : forms.value(def, text));
    }
}

std::vector<int> keyFields(const TableDef& def)
{
    std::vector<int> fields;
    const int primary = def.primaryIndex();
    if (primary < 0)
        return fields;
    for (const QString& name : def.indexes[std::size_t(primary)].fields) {
        if (fields.size() == kMaxKeyFields)
            break;
        fields.push_back(def.fieldIndex(name));
    }
    return fields;
}

// The field name of each item of a partial import's first line: the characters before the
// item's closing quote, quotes left out; an item without a closing quote names nothing.
QStringList headerNames(QStringView line)
{
    QStringList names;
    std::vector<QStringView> items;
    splitValues(line, items);
    for (QStringView item : items) {
        QString name;
        int quotes = 0;
        bool closed = false;
        for (QChar c : item) {
            if (c == u'"') {
                if (++quotes == 2) {
                    closed = true;
                    break;
                }
                continue;
            }
            name += c;
        }
        names << (closed ? name : QString());
    }
    return names;
}

QString tableLine(Table& table, bool layout1595, QByteArray& blob, const TextForms& forms)
{
    QString line;
    const int count = table.fieldCount();
    for (int i = 0; i < count; ++i) {
        if (layout1595 && i == 2)
            continue;
        line += fieldText(table, i, blob, forms);
        line += layout1595 && i == 30 ? QStringLiteral(",0,0,") : QStringLiteral(",");
    }
    if (layout1595) {
        line += QStringLiteral(",,,,False, ");
        line.chop(1);
    } else if (count > 0) {
        line.chop(1);
    }
    return line;
}

// The poll's rows, one line each, built first and then added to the file in one write.
void exportPoll(Database& database, const QString& workDir, const QString& tableName, qint64 pollId,
                const QString& fileName, const TTableBackup::PollLine& lineOf)
{
    QDir().mkpath(workDir);
    const TextForms forms(base::localeProfile());
    Table table(database, tableName);
    table.open();
    const int pollField = table.fieldIndex(kPollId);
    if (pollField < 0)
        throw FieldNotFound(QStringLiteral("Field '%1' not found.\nTable: %2").arg(kPollId, table.name()));
    const int primary = table.def().primaryIndex();
    if (primary >= 0 && !table.def().indexes[std::size_t(primary)].fields.isEmpty() &&
        sameName(table.def().indexes[std::size_t(primary)].fields.first(), kPollId))
        table.setRange({pollId}, {pollId});

    QByteArray lines;
    QByteArray blob;
    for (bool more = table.first(); more; more = table.next()) {
        if (table.field(pollField).isNull() || table.field(pollField).asInteger() != pollId)
            continue;
        PollRow row(table, blob, forms);
        lines += base::toWin1252(lineOf(row)) + kLineEnd;
    }
    table.close();
    appendFile(fileName, lines);
    if (!blob.isEmpty())
        writeFile(QDir(workDir).filePath(tableName + QStringLiteral(".mem")), blob);
}

} // namespace

TTableBackup::TTableBackup(Database& database) : m_database(&database), m_workDir(base::paths().textBackup())
{
}

TTableBackup::~TTableBackup() = default;

QString TTableBackup::inWorkDir(const QString& name) const
{
    return QDir::isAbsolutePath(name) ? name : QDir(m_workDir).filePath(name);
}

void TTableBackup::ExportTable(const QString& TableName, const QString& FileBase)
{
    // An existing folder is no error.
    QDir().mkpath(m_workDir);
    const QString textPath = inWorkDir(FileBase + QStringLiteral(".txt"));
    const QString blobPath = inWorkDir(FileBase + QStringLiteral(".mem"));
    const TextForms forms(base::localeProfile());

    Table table(*m_database, TableName);
    table.open();
    QStringList lines;
    bool addingToEarlier = false;
    if (!m_emptyTables) {
        if (TextFile earlier; earlier.open(textPath)) {
            lines = earlier.lineList();
            addingToEarlier = true;
        }
    }
    const bool layout1595 = m_pluExport && m_layout1595Files && m_layout1595Files(FileBase);
    int modifiedField = -1;
    if (m_exportChanges) {
        modifiedField = table.fieldIndex(kDtModified);
        if (modifiedField < 0)
            throw FieldNotFound(
                QStringLiteral("Field '%1' not found.\nTable: %2").arg(kDtModified, table.name()));
    }

    QByteArray blob;
    for (bool more = table.first(); more; more = table.next()) {
        if (m_exportChanges && m_dateLastSent.isValid()) {
            const QDateTime modified = table.field(modifiedField).asDateTime();
            if (!modified.isValid() || modified <= m_dateLastSent)
                continue;
        }
        lines << tableLine(table, layout1595, blob, forms);
    }
    table.close();

    // The BLOB file first: until the text file is written, the earlier text still reads the
    // bytes it always did.
    if (!blob.isEmpty()) {
        if (addingToEarlier)
            blob.prepend(readBytes(blobPath));
        writeFile(blobPath, blob);
    }
    writeFile(textPath, linesBytes(lines));
}

void TTableBackup::ImportTable(const QString& TableName, const QString& FileBase)
{
    const QString textPath = inWorkDir(FileBase + QStringLiteral(".txt"));
    if (!QFileInfo::exists(textPath)) {
        ui::prompter().information(kFileNotFound);
        return;
    }
    TextFile file;
    if (!file.open(textPath))
        throw Error(QStringLiteral("Cannot open file.\nFile: ") + QDir::toNativeSeparators(textPath));
    BlobStream blobs(readBytes(inWorkDir(FileBase + QStringLiteral(".mem"))));
    const TextForms forms(base::localeProfile());

    bool duplicates = false;
    std::optional<QString> fault;
    {
        // The table goes before the transaction ends, so nothing reads it while it rolls back.
        Transaction transaction(*m_database);
        Table table(*m_database, TableName);
        if (m_emptyTables)
            m_database->emptyTable(TableName);
        table.open();
        const std::vector<int> keys = keyFields(table.def());
        std::vector<QStringView> texts;
        for (std::size_t n = 0; n < file.lineCount() && !fault; ++n) {
            try {
                const QString line = file.line(n);
                splitValues(line, texts);
                const qsizetype lineBytes = blobs.position();
                table.append();
                fillRow(table, texts, blobs, forms);
                if (tryPost(table))
                    continue;
                if (!m_update) {
                    duplicates = true;
                    continue;
                }
                // The new row's key: every field took the line's value.
                QVariantList key;
                for (int field : keys) {
                    const FieldDef& def = table.def().fields[std::size_t(field)];
                    const QStringView text =
                        std::size_t(field) < texts.size() ? texts[std::size_t(field)] : QStringView();
                    key << (isBlobField(def.kind) ? QVariant() : forms.value(def, text));
                }
                if (!keys.empty() && table.findKey(key)) {
                    // The stored row takes the same line, its own BLOB bytes read again.
                    blobs.rewind(lineBytes);
                    table.edit();
                    fillRow(table, texts, blobs, forms);
                    (void)tryPost(table);
                }
            } catch (const Error& e) {
                // Nothing of the file stays: the table is left as it was.
                table.cancel();
                fault = importFault(n + 1, e);
            }
        }
        if (!fault)
            transaction.commit();
    }
    // Shown once the table is free again, so no other window waits on it behind a message.
    if (fault) {
        ui::prompter().information(*fault);
        return;
    }
    if (duplicates)
        ui::prompter().information(kDuplicateKeys);
}

void TTableBackup::ImportPartial(const QString& TableName, const QString& FileName)
{
    const QString path = inWorkDir(FileName);
    TextFile file;
    if (!file.open(path))
        throw Error(QStringLiteral("Cannot open file.\nFile: ") + QDir::toNativeSeparators(path));
    BlobStream blobs(readBytes(path + QStringLiteral(".mem")));
    const TextForms forms(base::localeProfile());

    bool duplicates = false;
    std::optional<QString> fault;
    {
        Transaction transaction(*m_database);
        Table table(*m_database, TableName);
        if (m_emptyTables)
            m_database->emptyTable(TableName);
        table.open();
        std::vector<int> targets;
        if (file.lineCount() > 0) {
            for (const QString& name : headerNames(file.line(0)))
                targets.push_back(name.isEmpty() ? -1 : table.fieldIndex(name));
        }
        std::vector<QStringView> texts;
        for (std::size_t n = 1; n < file.lineCount() && !fault; ++n) {
            try {
                const QString line = file.line(n);
                splitValues(line, texts);
                table.append();
                bool stored = false;
                for (std::size_t k = 0; k < targets.size(); ++k) {
                    if (targets[k] < 0)
                        continue;
                    Field field = table.field(targets[k]);
                    const QStringView text = k < texts.size() ? texts[k] : QStringView();
                    field.setValue(isBlobField(field.def().kind) ? blobValue(field.def(), blobs.take(field.def(), text))
                                                                 : forms.value(field.def(), text));
                    stored = true;
                }
                if (!stored)
                    table.cancel();
                else if (!tryPost(table))
                    duplicates = true;
            } catch (const Error& e) {
                table.cancel();
                fault = importFault(n + 1, e);
            }
        }
        if (!fault)
            transaction.commit();
    }
    // The caller shows the error; the table is as it was.
    if (fault)
        throw InvalidValue(*fault);
    if (duplicates)
        ui::prompter().information(kDuplicateKeys);
}

void TTableBackup::ImportCsv(const QString& TableName, const QString& FileName, bool StripFields,
                             const QString& IndexName, const std::function<void(Table&)>& NewRecord)
{
    const QString path = inWorkDir(FileName);
    TextFile file;
    if (!file.open(path))
        throw Error(QStringLiteral("Cannot open file.\nFile: ") + QDir::toNativeSeparators(path));
    const TextForms forms(base::localeProfile());

    std::optional<QString> fault;
    {
        Transaction transaction(*m_database);
        Table table(*m_database, TableName);
        if (m_emptyTables)
            m_database->emptyTable(TableName);
        table.open();
        table.setIndexName(IndexName);
        table.hooks().onNewRecord = NewRecord;
        const TableDef& def = table.def();
        // The first value is sought in the first field of the index.
        const int index = def.indexIndex(table.indexName());
        const int keyField = index >= 0 && !def.indexes[std::size_t(index)].fields.isEmpty()
                                 ? def.fieldIndex(def.indexes[std::size_t(index)].fields.first())
                                 : 0;
        std::vector<QStringView> texts;
        for (std::size_t n = 0; n < file.lineCount() && !fault; ++n) {
            try {
                const QString line = file.line(n);
                if (line.isEmpty())
                    continue;
                splitValues(line, texts);
                if (StripFields) {
                    for (QStringView& text : texts)
                        text = text.size() >= 2 ? text.sliced(1, text.size() - 2) : QStringView();
                }
                if (m_emptyTables) {
                    table.append();
                } else {
                    const FieldDef& keyDef = def.fields[std::size_t(keyField)];
                    if (!table.locate({keyDef.name}, {forms.value(keyDef, texts.front())}))
                        table.append();
                    else if (m_update)
                        table.edit();
                    else
                        continue; // the stored row stays as it is
                }
                for (std::size_t i = 0; i < texts.size() && i < def.fields.size(); ++i)
                    table.field(int(i)).setValue(forms.value(def.fields[i], texts[i]));
                table.post();
            } catch (const Error& e) {
                table.cancel();
                fault = importFault(n + 1, e);
            }
        }
        if (!fault)
            transaction.commit();
    }
    if (fault)
        throw InvalidValue(*fault);
}

int PollRow::fieldCount() const
{
    return m_table.fieldCount();
}

QString PollRow::text(int index)
{
    return fieldText(m_table, index, m_blob, m_forms);
}

QString PollRow::text(const QString& name)
{
    return fieldText(m_table, name, m_blob, m_forms);
}

QStringList PollRow::textsAfterFirst()
{
    return fieldsAfterFirst(m_table, m_blob, m_forms);
}

double PollRow::number(const QString& name)
{
    return m_table.field(name).asFloat();
}

QString PollRow::general(double value) const
{
    return m_forms.general(value);
}

QString PollRow::fixed(double value, int decimals) const
{
    return m_forms.fixed(value, decimals);
}

void TTableBackup::ExportPollLines(const QString& TableName, qint64 PollId, const QString& FileName,
                                   const PollLine& lineOf)
{
    exportPoll(*m_database, m_workDir, TableName, PollId, inWorkDir(FileName), lineOf);
}

} // namespace db
