/*
 * Holds an INI file as its lines in memory, so that values can be read and changed while untouched
 * lines keep their bytes. setContent() cuts the bytes into sections, parseLine() classifies each
 * line and decodes its name and value, and content() joins the raw text again. Reads go through
 * findKey(), writes through writeString() and sectionForWrite(), which build raw bytes and parse
 * them so that both views agree. m_sections begins with a headerless section that the erasing
 * methods leave in place. Changes reach the disk only through save() or saveAs().
 */
#include "platform/ini/ini_file.h"

#include "platform/base/codepage.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ini {

namespace {

// CR counts too, because one that does not stand right before an LF stays in the line's text.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Windows trims spaces and tabs only (no-break space is part of a value).
QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Expects a trimmed name. parseLine() ends a name at the first ']', so "a]b" would be written as
// "[a]b]" and come back as "a".
void checkSectionName(const QString& name)
{
    if (name.isEmpty() || name.contains(u']') || hasLineBreak(name))
        throw std::invalid_argument("INI section name \"" + name.toStdString() + "\" cannot be written");
}

// Expects a trimmed name, so a ';' or '[' behind leading spaces is caught too. Key "a=b" with
// value 1 would come back as key "a" with value "b=1".
void checkKeyName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u';') || name.startsWith(u'[') || name.contains(u'=') ||
        hasLineBreak(name))
        throw std::invalid_argument("INI key name \"" + name.toStdString() + "\" cannot be written");
}

// "$1F" and "0x1F" give 31, "-5" gives -5. Empty text, a bare "$", "12abc" or a number beyond the
// range of int gives nullopt.
std::optional<int> parseInteger(const QString& text)
{
    bool ok = false;
    int value = 0;
    if (text.startsWith(u'$'))
        value = QStringView(text).mid(1).toInt(&ok, 16);
    else if (text.startsWith(u"0x", Qt::CaseInsensitive))
        value = QStringView(text).mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

IniFile::IniFile()
{
    m_sections.emplace_back();
}

IniFile::IniFile(const QString& fileName) : IniFile()
{
    m_fileName = fileName;
}

IniFile::Line IniFile::parseLine(QByteArray text, QByteArray eol)
{
    Line line;
    line.text = std::move(text);
    line.eol = std::move(eol);
    const QString decoded = base::fromWin1252(line.text);
    const QString bare = trimmed(decoded);
    if (bare.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (bare.startsWith(u';')) {
        line.kind = Kind::Comment;
    } else if (bare.startsWith(u'[')) {
        // Text after the ']' stays in the raw line but not in the name: "[Main] x" is named
        // "Main". Without a ']' the line stays Kind::Other, is written back as it is and starts no
        // section.
        const qsizetype close = bare.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimmed(QStringView(bare).mid(1, close - 1));
        }
    } else if (const qsizetype equals = bare.indexOf(u'='); equals > 0) {
        // Splits at the first '=' only: "Path = a=b" gives name "Path" and value "a=b". A line
        // that starts with '=' has no name and stays Kind::Other.
        line.name = trimmed(QStringView(bare).left(equals));
        if (!line.name.isEmpty()) {
            line.kind = Kind::Key;
            line.value = trimmed(QStringView(bare).mid(equals + 1));
        }
    }
    return line;
}

// Cuts at each LF and keeps every line's own ending. In "a=1\r\nb=2" the LF is at 4 and the CR at
// 3, so the first text is bytes 0 to 2; the next line starts at 5, finds no LF and gets an empty
// eol.
void IniFile::setContent(const QByteArray& bytes)
{
    m_sections.clear();
    m_sections.emplace_back();
    m_newline = "\r\n";
    bool newlineSeen = false;
    m_modified = false;

    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        QByteArray eol;
        qsizetype textEnd = end;
        if (end < 0) {
            end = bytes.size();
            textEnd = end;
        } else if (end > start && bytes[end - 1] == '\r') {
            textEnd = end - 1;
            eol = "\r\n";
        } else {
            eol = "\n";
        }
        if (!newlineSeen && !eol.isEmpty()) {
            m_newline = eol;
            newlineSeen = true;
        }
        Line line = parseLine(bytes.mid(start, textEnd - start), eol);
        if (line.kind == Kind::Section) {
            Section section;
            section.hasHeader = true;
            section.header = std::move(line);
            m_sections.push_back(std::move(section));
        } else {
            m_sections.back().body.push_back(std::move(line));
        }
        start = end + 1;
    }
}

QByteArray IniFile::content() const
{
    QByteArray bytes;
    for (const Section& section : m_sections) {
        if (section.hasHeader)
            bytes += section.header.text + section.header.eol;
        for (const Line& line : section.body)
            bytes += line.text + line.eol;
    }
    return bytes;
}

bool IniFile::load(const QString& fileName)
{
    m_fileName = fileName;
    m_error.clear();
    QFile file(fileName);
    if (!file.exists()) {
        setContent({});
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString());
        setContent({});
        return false;
    }
    setContent(file.readAll());
    return true;
}

bool IniFile::save()
{
    m_error.clear();
    // QSaveFile writes to a temporary file and replaces the target in commit(), which also fails
    // after a failed write, so write() needs no check of its own. Until then the old file stays
    // untouched.
    QSaveFile file(m_fileName);
    if (m_fileName.isEmpty() || !file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(m_fileName, file.errorString());
        return false;
    }
    file.write(content());
    if (!file.commit()) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(m_fileName, file.errorString());
        return false;
    }
    m_modified = false;
    return true;
}

bool IniFile::saveAs(const QString& fileName)
{
    m_fileName = fileName;
    return save();
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const QString wanted = trimmed(name);
    for (const Section& section : m_sections) {
        if (section.hasHeader && sameName(section.header.name, wanted))
            return &section;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

// Searches only the first section of that name: a key that stands only in a second "[Main]" counts
// as missing, and so do keys before the first header. The pointer goes into the body vector, so it
// must not be kept while lines or sections are added or removed.
const IniFile::Line* IniFile::findKey(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    const QString wanted = trimmed(key);
    for (const Line& line : found->body) {
        if (line.kind == Kind::Key && sameName(line.name, wanted))
            return &line;
    }
    return nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section& section : m_sections) {
        if (section.hasHeader && !names.contains(section.header.name, Qt::CaseInsensitive))
            names.append(section.header.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->body) {
            if (line.kind == Kind::Key && !names.contains(line.name, Qt::CaseInsensitive))
                names.append(line.name);
        }
    }
    return names;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return findKey(section, key) != nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Line* line = findKey(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const Line* line = findKey(section, key);
    if (!line)
        return defaultValue;
    return parseInteger(line->value).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    const Line* line = findKey(section, key);
    if (!line)
        return defaultValue;
    if (sameName(line->value, QStringLiteral("True")))
        return true;
    if (sameName(line->value, QStringLiteral("False")))
        return false;
    // Takes the same number forms as readInteger(): "2" gives true, "$0" gives false, while "yes"
    // or an empty value gives the default.
    if (const auto number = parseInteger(line->value))
        return *number != 0;
    return defaultValue;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const Line* line = findKey(section, key);
    if (!line)
        return defaultValue;
    bool ok = false;
    const double value = line->value.toDouble(&ok);
    return ok ? value : defaultValue;
}

// Finds the section or appends it. The reference points into m_sections, so it must be used before
// another section is added or erased. Only an append sets m_modified; ensureSection() on an
// existing section changes nothing.
IniFile::Section& IniFile::sectionForWrite(const QString& name)
{
    const QString wanted = trimmed(name);
    checkSectionName(wanted);
    if (Section* found = findSection(wanted))
        return *found;

    // A blank line between the last section and the new one, unless the file already ends
    // with one (or is empty).
    Section& last = m_sections.back();
    const Line* lastLine = !last.body.empty() ? &last.body.back() : (last.hasHeader ? &last.header : nullptr);
    if (lastLine && lastLine->kind != Kind::Blank)
        last.body.push_back(parseLine({}, m_newline));

    Section section;
    section.hasHeader = true;
    section.header = parseLine('[' + base::toWin1252(wanted) + ']', m_newline);
    m_sections.push_back(std::move(section));
    // If the old last line was "x=1" without a line end, the blank line's ending would merely
    // finish that line, and the header would follow without a gap.
    fixLineEnds();
    m_modified = true;
    return m_sections.back();
}

void IniFile::fixLineEnds()
{
    // Only the file's last line may lack a line end; after an insertion it may no longer be last.
    Line* previous = nullptr;
    for (Section& section : m_sections) {
        if (section.hasHeader) {
            if (previous && previous->eol.isEmpty())
                previous->eol = m_newline;
            previous = &section.header;
        }
        for (Line& line : section.body) {
            if (previous && previous->eol.isEmpty())
                previous->eol = m_newline;
            previous = &line;
        }
    }
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString keyName = trimmed(key);
    // Checked before sectionForWrite(), so that a refused key leaves no new, empty section behind.
    checkKeyName(keyName);
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    Section& target = sectionForWrite(section);

    for (Line& line : target.body) {
        if (line.kind != Kind::Key || !sameName(line.name, keyName))
            continue;
        // Keep everything up to the value: the key's spelling and any spaces around '='.
        qsizetype valueStart = line.text.indexOf('=') + 1;
        // In "Size = 10" the '=' is at 5, so valueStart goes from 6 to 7, and writing 12 gives
        // "Size = 12".
        while (valueStart < line.text.size() &&
               (line.text[valueStart] == ' ' || line.text[valueStart] == '\t'))
            ++valueStart;
        QByteArray text = line.text.left(valueStart) + base::toWin1252(clean);
        // Writing the same bytes leaves the line and m_modified alone. Otherwise the line is
        // parsed again, which keeps name and value in step with its text.
        if (text != line.text) {
            line = parseLine(std::move(text), line.eol);
            m_modified = true;
        }
        return;
    }

    // After the section's last key, so a comment that leads into the next section stays there;
    // in a section without keys, after its last non-blank line.
    auto insertAt = std::find_if(target.body.rbegin(), target.body.rend(), [](const Line& line) {
                        return line.kind == Kind::Key;
                    }).base();
    // base() of the reverse search points just past the last key and equals begin() only when
    // there is none. With key, comment, blank the new line goes in at index 1; with comment, blank
    // the loop steps back from 2 to 1.
    if (insertAt == target.body.begin()) {
        insertAt = target.body.end();
        while (insertAt != target.body.begin() && std::prev(insertAt)->kind == Kind::Blank)
            --insertAt;
    }
    target.body.insert(insertAt,
                       parseLine(base::toWin1252(keyName) + '=' + base::toWin1252(clean), m_newline));
    fixLineEnds();
    m_modified = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    // The shortest text that reads back as the same double: 0.1 is written "0.1".
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void IniFile::eraseKey(const QString& section, const QString& key)
{
    Section* found = findSection(section);
    if (!found)
        return;
    const QString wanted = trimmed(key);
    // Repeated lines go together: if only the first were removed, lookups would find the next one.
    const auto erased = std::erase_if(found->body, [&wanted](const Line& line) {
        return line.kind == Kind::Key && sameName(line.name, wanted);
    });
    if (erased > 0)
        m_modified = true;
}

void IniFile::eraseSection(const QString& section)
{
    const QString wanted = trimmed(section);
    // The hasHeader test keeps the lines before the first header, and with them the entry that
    // sectionForWrite() needs for back().
    const auto erased = std::erase_if(
        m_sections, [&wanted](const Section& s) { return s.hasHeader && sameName(s.header.name, wanted); });
    if (erased > 0)
        m_modified = true;
}

void IniFile::ensureSection(const QString& section)
{
    sectionForWrite(section);
}

} // namespace ini
