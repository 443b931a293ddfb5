/*
 * Builds the program's regional formats from the settings file and installs them program-wide. The
 * profile starts with its defaults and a setter runs only when its key passes a check, so one
 * unusable key does not disturb the others. The decimal separator is settled before the thousand
 * separator, which is compared with it.
 */
#include "core/settings/locale_settings.h"

#include "core/settings/settings_file.h"
#include "platform/base/locale_profile.h"
#include "platform/ini/ini_file.h"

#include <QDate>
#include <QTime>

namespace settings {

namespace {

// A pattern whose text does not tell two dates (or times) apart would write files that cannot be
// read back; such a pattern is not taken.
bool tellsApart(const QString& format, bool isDate)
{
    // The samples differ in year, month and day, so one of these parts is enough: "yyyy" gives
    // 2007 and 2011. A pattern of quoted text alone gives the same text twice and is refused.
    if (isDate)
        return QDate(2007, 3, 5).toString(format) != QDate(2011, 12, 28).toString(format);
    // The samples also fall in different halves of the day: "h AP" gives "2 PM" and "3 AM".
    return QTime(14, 7, 9).toString(format) != QTime(3, 45, 31).toString(format);
}

} // namespace

base::LocaleProfile ReadLocaleProfile(const ini::IniFile& ini)
{
    base::LocaleProfile profile;
    const QString section = QString::fromLatin1(kLocaleSection);
    auto text = [&](const char* key) { return ini.readString(section, QString::fromLatin1(key)); };

    if (const QString date = text("ShortDateFormat"); tellsApart(date, true))
        profile.setShortDateFormat(date);
    if (const QString time = text("LongTimeFormat"); tellsApart(time, false))
        profile.setLongTimeFormat(time);
    const QString decimal = text("DecimalSeparator");
    // A digit or a minus sign would be mistaken for part of the number itself.
    if (decimal.size() == 1 && !decimal.at(0).isDigit() && decimal.at(0) != u'-')
        profile.setDecimalSeparator(decimal.at(0));
    const QString thousands = text("ThousandSeparator");
    if (thousands.size() == 1 && !thousands.at(0).isDigit() && thousands.at(0) != profile.decimalSeparator())
        profile.setThousandSeparator(thousands.at(0));
    // Tested by presence, not content, so a key present with no text can set an empty symbol.
    if (ini.hasKey(section, QStringLiteral("CurrencyString")))
        profile.setCurrencySymbol(text("CurrencyString"));
    if (ini.hasKey(section, QStringLiteral("CurrencyDecimals")))
        profile.setCurrencyDecimals(ini.readInteger(section, QStringLiteral("CurrencyDecimals"), 2));
    return profile;
}

void LoadLocaleProfile()
{
    // Opening adds a missing section and saves it, so even this read can write to disk and can
    // throw SettingsFileError.
    const std::unique_ptr<SettingsFile> file = OpenSettingsFile(QString::fromLatin1(kLocaleSection));
    base::setLocaleProfile(ReadLocaleProfile(file->ini()));
}

} // namespace settings
