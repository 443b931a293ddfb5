// The text files the program reads from its data and configuration folders, which a user or
// another program may have written: the settings file (an INI file, with the port and modem
// sections the line is opened from), the alias list "aliases.ini", and the calendar's
// "calendar.txt" and "autosets.txt". The first input byte picks the file; the rest is its
// content. Every read must end in values, defaults or the reader's own error, never a crash.
#include "fuzz/fuzz_support.h"
#include "platform/db/alias_list.h"
#include "platform/db/errors.h"
#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "shell/calendar_routines.h"

#include <QDate>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

enum class SettingsFile : std::uint8_t { Settings, Aliases, Calendar, AutoSets, Count };

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

// Every value of every key, as each kind of reader takes it, then the file written back.
void readSettings(const QByteArray& content)
{
    ini::IniFile settings;
    settings.setContent(content);
    for (const QString& section : settings.sections()) {
        for (const QString& key : settings.keys(section)) {
            (void)settings.readString(section, key);
            (void)settings.readInteger(section, key);
            (void)settings.readBool(section, key);
            (void)settings.readFloat(section, key);
        }
    }
    const serial::PortMap ports(settings);
    for (const int com : ports.configuredComNumbers())
        (void)ports.deviceFor(serial::PortMap::directName(com));
    for (const serial::ModemEntry& modem : ports.modems())
        (void)ports.deviceFor(modem.name);
    settings.writeString(QStringLiteral("Ports"), QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"));
    (void)settings.content();
}

void readAliases(const QString& path)
{
    const db::AliasList aliases(path);
    for (const QString& name : aliases.names()) {
        (void)aliases.find(name);
        try {
            (void)aliases.directory(name);
        } catch (const db::Error&) {
            // An alias without a folder is reported to the user.
        }
    }
}

// The days the daily run and the editor read: a few around a fixed date, so an input's outcome
// does not depend on the day it runs.
void readCalendar(const QString& path, bool autoSets)
{
    QStringList lines;
    try {
        lines = CalendarRoutines::ReadCalendarFile(path);
    } catch (const std::runtime_error&) {
        return;
    }
    const QStringList scheduleIds{QStringLiteral("Nightly"), QStringLiteral("Z Reports"), QStringLiteral("PLU")};
    const QDate base(2024, 3, 15);
    CalendarRoutines::Notes notes;
    for (const int offset : {-1, 0, 1, 31, 366}) {
        QStringList dayList;
        QString text;
        if (autoSets)
            CalendarRoutines::AutoSetsForDay(lines, scheduleIds, dayList, base, offset, text, &notes);
        else
            CalendarRoutines::CalendarForDay(lines, dayList, base.addDays(offset), text, &notes);
    }
    if (autoSets) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            (void)CalendarRoutines::AutoSetMembers(lines, i, scheduleIds, &notes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = new fuzz::Workplace;
    if (size == 0)
        return 0;
    const auto file = SettingsFile(data[0] % std::uint8_t(SettingsFile::Count));
    const std::uint8_t* content = data + 1;
    const std::size_t length = size - 1;
    switch (file) {
    case SettingsFile::Settings:
        readSettings(QByteArray(reinterpret_cast<const char*>(content), qsizetype(length)));
        break;
    case SettingsFile::Aliases: {
        const QString path = workplace->scratchFile(QStringLiteral("aliases.ini"));
        writeFile(path, content, length);
        readAliases(path);
        break;
    }
    case SettingsFile::Calendar:
    case SettingsFile::AutoSets: {
        const bool autoSets = file == SettingsFile::AutoSets;
        const QString path = workplace->scratchFile(QString::fromLatin1(
            autoSets ? CalendarRoutines::kAutoSetsFile : CalendarRoutines::kCalendarFile));
        writeFile(path, content, length);
        readCalendar(path, autoSets);
        break;
    }
    case SettingsFile::Count:
        break;
    }
    return 0;
}
