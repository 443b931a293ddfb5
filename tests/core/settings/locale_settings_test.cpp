/*
 * Checks that locale formats read from INI text end up in a locale profile, and that unusable
 * values leave the defaults in place. The first tests feed INI text straight to the reader. The
 * last one goes through a settings file on disk and the program-wide profile, which it has to put
 * back afterwards.
 */
#include "core/settings/locale_settings.h"

#include "core/settings/settings_file.h"
#include "platform/base/locale_profile.h"
#include "platform/ini/ini_file.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_data_root.h"

#include <gtest/gtest.h>

namespace {

ini::IniFile iniOf(const char* text)
{
    ini::IniFile ini;
    ini.setContent(QByteArray(text));
    return ini;
}

TEST(ReadLocaleProfile, TakesTheLocaleSectionsKeys)
{
    const base::LocaleProfile p = settings::ReadLocaleProfile(
        iniOf("[Locale]\r\nShortDateFormat=dd.MM.yyyy\r\nLongTimeFormat=HH:mm:ss\r\nDecimalSeparator=,\r\n"
              "ThousandSeparator=.\r\nCurrencyString=EUR\r\nCurrencyDecimals=3\r\n"));
    EXPECT_EQ(p.shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(p.longTimeFormat(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(p.decimalSeparator(), QChar(u','));
    EXPECT_EQ(p.thousandSeparator(), QChar(u'.'));
    EXPECT_EQ(p.currencySymbol(), QStringLiteral("EUR"));
    EXPECT_EQ(p.currencyDecimals(), 3);
}

TEST(ReadLocaleProfile, MissingOrUnusableKeysKeepTheUnitedStatesDefaults)
{
    // Empty text has no [Locale] section at all, and the result is still a complete profile.
    EXPECT_EQ(settings::ReadLocaleProfile(iniOf("")), base::LocaleProfile());
    // A separator of more than one character, a digit for a separator, a thousands separator equal
    // to the decimal one, and a pattern that writes nothing.
    const base::LocaleProfile p =
        settings::ReadLocaleProfile(iniOf("[Locale]\r\nShortDateFormat=\r\nLongTimeFormat='x'"
                                          "\r\nDecimalSeparator=..\r\nThousandSeparator=.\r\n"));
    // The thousands separator "." clashes only because ".." was refused and the decimal separator
    // stayed at its default ".".
    EXPECT_EQ(p, base::LocaleProfile());
    EXPECT_EQ(settings::ReadLocaleProfile(iniOf("[Locale]\r\nDecimalSeparator=5\r\n")).decimalSeparator(),
              QChar(u'.'));
}

TEST(LoadLocaleProfile, InstallsTheSettingsFilesFormatsForTheProgram)
{
    testsupport::TempDataRoot root;
    settings::OpenSettingsFile(QStringLiteral("Locale"))
        ->writeString(QStringLiteral("DecimalSeparator"), QStringLiteral(","));
    settings::LoadLocaleProfile();
    EXPECT_EQ(base::localeProfile().decimalSeparator(), QChar(u','));
    // The installed profile is shared by the whole test process, so a comma left in place would
    // leak into later tests.
    base::setLocaleProfile(base::LocaleProfile());
    EXPECT_EQ(base::localeProfile(), base::LocaleProfile());
}

} // namespace
