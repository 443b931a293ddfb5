#pragma once

#include <QString>

#include <memory>

namespace ini {
class IniFile;
}

// The per-brand settings file: one INI file per data alias, beside aliases.ini.
namespace settings {

// The alias of all data, fixed for the program.
QString GetDataAlias();

// The settings file of an alias: "ipsh634.cgr" for the Sharp data alias (and the other brands'
// names for theirs), the program's own name + ".cgr" for any other alias. Alias names compare
// exactly, as they always did.
QString SettingsFileName(const QString& alias);

// A settings object on one file with a current section. Every write goes to disk at once, as
// the Windows profile calls did, so two windows that share a section never lose each other's
// keys.
class SettingsFile
{
public:
    // Loads `fileName` and makes `section` current (creating it when missing).
    SettingsFile(const QString& fileName, const QString& section);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QString fileName() const;
    QString section() const { return m_section; }
    void setSection(const QString& section);

    QString readString(const QString& key, const QString& defaultValue = {}) const;
    int readInteger(const QString& key, int defaultValue = 0) const;
    bool readBool(const QString& key, bool defaultValue = false) const;
    double readFloat(const QString& key, double defaultValue = 0.0) const;
    bool hasKey(const QString& key) const;

    void writeString(const QString& key, const QString& value);
    void writeInteger(const QString& key, int value);
    void writeBool(const QString& key, bool value);
    void writeFloat(const QString& key, double value);
    void eraseKey(const QString& key);

    // The whole file, for readers that walk several sections (the port and modem maps).
    const ini::IniFile& ini() const { return *m_ini; }
    ini::IniFile& ini() { return *m_ini; }
    // Writes the file; throws SettingsFileError with the file's error text when it cannot.
    void save();

private:
    std::unique_ptr<ini::IniFile> m_ini;
    QString m_section;
};

// Thrown when the settings file cannot be read or written.
class SettingsFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Opens the settings file of the data alias on `section`, which is created when missing.
std::unique_ptr<SettingsFile> OpenSettingsFile(const QString& section);

// The barcode-label program that the PLU grids start with their hand-off file
// (section "Tindrel", key "Tindrel").
QString GetBarcodeProgramPath();
// Its path when the settings name none.
QString DefaultBarcodeProgramPath();

// Section "SharpExport": the listing export's layout ("ListingIndex") and header line
// ("Headers"), and whether new items take the register's defaults ("Default"). The values a
// reader takes when a key is absent, the same for the grids and the preferences.
inline constexpr int kListingIndexDefault = 0;
inline constexpr bool kListingHeadersDefault = true;
inline constexpr bool kRegisterDefaultsForNewItems = true;
// Writes the keys of "SharpExport" that are missing with those values (the first run's set-up).
void WriteSharpExportDefaults();

} // namespace settings
