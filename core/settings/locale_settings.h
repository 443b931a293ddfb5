#pragma once

namespace ini {
class IniFile;
}
namespace base {
class LocaleProfile;
}

// The regional formats of the settings file: section "Locale". A key that is missing or holds
// nothing usable keeps the United States default.
//   ShortDateFormat    Qt date pattern, "MM/dd/yyyy"
//   LongTimeFormat     Qt time pattern, "h:mm:ss AP"
//   DecimalSeparator   one character, "."
//   ThousandSeparator  one character, ","
//   CurrencyString     "$"
//   CurrencyDecimals   0 to 4, 2
namespace settings {

inline constexpr const char* kLocaleSection = "Locale";

base::LocaleProfile ReadLocaleProfile(const ini::IniFile& ini);
// Reads the data alias's settings file and makes its formats the program's (base::localeProfile).
void LoadLocaleProfile();

} // namespace settings
