#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <memory>
#include <optional>

// The regional formats the program writes dates, times and numbers in: into files, exports, DDE
// answers, SQL texts and the windows that show them. They are kept in the settings file, never
// taken from the environment, so a file written here reads the same on any machine. The
// defaults are the United States ones.
//
// Date and time formats are Qt format patterns ("MM/dd/yyyy", "h:mm:ss AP"), read in the C
// locale, so "AP" always gives "AM" or "PM".
namespace base {

class LocaleProfile
{
public:
    // The United States formats: MM/dd/yyyy, h:mm:ss AP, "." and ",", "$" with 2 decimals.
    LocaleProfile();
    ~LocaleProfile();
    LocaleProfile(const LocaleProfile&);
    LocaleProfile& operator=(const LocaleProfile&);

    QString shortDateFormat() const { return m_shortDate; }
    QString longTimeFormat() const { return m_longTime; }
    QChar decimalSeparator() const { return m_decimal; }
    QChar thousandSeparator() const { return m_thousands; }
    QString currencySymbol() const { return m_currency; }
    // Decimals of a money value written as plain text ("12.50").
    int currencyDecimals() const { return m_currencyDecimals; }

    void setShortDateFormat(const QString& format);
    void setLongTimeFormat(const QString& format);
    void setDecimalSeparator(QChar separator) { m_decimal = separator; }
    void setThousandSeparator(QChar separator) { m_thousands = separator; }
    void setCurrencySymbol(const QString& symbol) { m_currency = symbol; }
    // Clamped to 0..4, the places a money field holds.
    void setCurrencyDecimals(int decimals);

    QString dateText(const QDate& date) const;
    QString timeText(const QTime& time) const;
    // The date, then a blank and the time; the date alone when the time is midnight.
    QString dateTimeText(const QDateTime& moment) const;

    // The readers take what the writers above give (digits with or without their leading
    // zeros); nothing for any other text.
    std::optional<QDate> parseDate(QStringView text) const;
    // The same reading a two-digit year as the year of the hundred from `firstYear` that ends in
    // it (from 1980: 80 is 1980, 03 is 2003), where parseDate reads 19xx.
    std::optional<QDate> parseDate(QStringView text, int firstYear) const;
    std::optional<QTime> parseTime(QStringView text) const;
    // A date alone reads as its midnight.
    std::optional<QDateTime> parseDateTime(QStringView text) const;
    // A plain number with this profile's decimal separator (no thousands separators).
    std::optional<double> parseNumber(QStringView text) const;

    bool operator==(const LocaleProfile& other) const;

private:
    struct Pattern;
    void compilePatterns();

    QString m_shortDate = QStringLiteral("MM/dd/yyyy");
    QString m_longTime = QStringLiteral("h:mm:ss AP");
    QChar m_decimal = u'.';
    QChar m_thousands = u',';
    QString m_currency = QStringLiteral("$");
    int m_currencyDecimals = 2;
    // The readers of the two patterns; null where Qt's reader is needed.
    std::shared_ptr<const Pattern> m_datePattern;
    std::shared_ptr<const Pattern> m_timePattern;
};

// The profile in force: the innermost ScopedLocaleOverride's, else the one the program installed
// from its settings file, else the United States defaults.
const LocaleProfile& localeProfile();
// The program's profile, as start-up reads it from the settings file.
void setLocaleProfile(const LocaleProfile& profile);

// Makes `replacement` the current profile for this object's lifetime; nests like scopes.
class ScopedLocaleOverride
{
public:
    explicit ScopedLocaleOverride(const LocaleProfile& replacement);
    ~ScopedLocaleOverride();
    ScopedLocaleOverride(const ScopedLocaleOverride&) = delete;
    ScopedLocaleOverride& operator=(const ScopedLocaleOverride&) = delete;

private:
    LocaleProfile m_profile;
    const LocaleProfile* m_previous;
};

} // namespace base
