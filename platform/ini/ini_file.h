#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Settings files. Our own reader and writer rather than QSettings, because a file the user or
// the installer wrote must come back as it was: sections, keys, their order and case, blank and
// comment lines, line ends. Lines we did not change are written back byte for byte.
namespace ini {

class IniFile
{
public:
    IniFile();
    // Remembers the file name for save(); reads nothing.
    explicit IniFile(const QString& fileName);

    // Reads `fileName` (windows-1252). A missing file is an empty INI; false only when an
    // existing file cannot be read (errorString() says why, the content is then empty).
    [[nodiscard]] bool load(const QString& fileName);
    void setContent(const QByteArray& bytes);
    QByteArray content() const;

    // Writes atomically to fileName(); false with errorString() when it could not.
    [[nodiscard]] bool save();
    [[nodiscard]] bool saveAs(const QString& fileName);

    QString fileName() const { return m_fileName; }
    QString errorString() const { return m_error; }
    bool isModified() const { return m_modified; }

    // Lookups ignore the case of section and key names; where a name repeats, the first wins.
    // Names come back spelled as in the file.
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Decimal, or hex written "$1F" / "0x1F"; the default when missing or not a whole number.
    int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    // A number (non-zero is true) or "True"/"False" in any case; else the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue = false) const;
    double readFloat(const QString& section, const QString& key, double defaultValue = 0.0) const;

    // An existing key keeps its place, spelling and the spacing before its value. A new key goes
    // after the last key of its section (after its last non-blank line when it has no key yet);
    // a new section at the end of the file, after a blank line.
    // Line breaks in a value become spaces. A section name that is empty or holds ']' or a line
    // break, or a key name that is empty, starts with ';' or '[', or holds '=' or a line break,
    // throws std::invalid_argument: such a name could not be read back.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Written "1" / "0".
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);

    // Removes every line of the key in its section.
    void eraseKey(const QString& section, const QString& key);
    // Removes every section of that name with all its lines.
    void eraseSection(const QString& section);
    void ensureSection(const QString& section);

private:
    enum class Kind { Blank, Comment, Section, Key, Other };

    struct Line
    {
        QByteArray text; // without its line end
        QByteArray eol;  // "\r\n", "\n", or empty on a last line that has none
        Kind kind = Kind::Other;
        QString name;  // section or key, trimmed
        QString value; // key's value, trimmed
    };

    struct Section
    {
        bool hasHeader = false; // false only for the lines before the first section
        Line header;
        std::vector<Line> body;
    };

    static Line parseLine(QByteArray text, QByteArray eol);
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    const Line* findKey(const QString& section, const QString& key) const;
    Section& sectionForWrite(const QString& name);
    void fixLineEnds();

    QString m_fileName;
    QString m_error;
    QByteArray m_newline = "\r\n";
    std::vector<Section> m_sections;
    bool m_modified = false;
};

} // namespace ini
