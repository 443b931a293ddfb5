#include "models/sharp600/customer_tables.h"

#include "core/model/receive_notes.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

using sharp::ProgramSpec;
using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp600Customer)
KV_DEFINE_OBJECT(tEcrPrgSharp600CustomerSls)
KV_DEFINE_OBJECT(tEcrPrgSharp600CustomerMaintDL)

namespace customer600 {
namespace {

constexpr int kCodeDigits = 14;
constexpr int kDateDigits = 6;
// "Make Date" and "Buy Date".
const QString kDates[] = {QStringLiteral("Make Date"), QStringLiteral("Buy Date")};

// A date as the user reads it in a question, the month by its name: "5 January 2003".
QString dateInWords(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("d MMMM yyyy"));
}

} // namespace
} // namespace customer600

QString tEcrPrgSharp600Customer::GetTableName() const
{
    return QString::fromLatin1(kTableName);
}

QString tEcrPrgSharp600Customer::DateText(const QDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

std::optional<QDate> tEcrPrgSharp600Customer::DateOfText(const QString& text)
{
    static const QRegularExpression kMonthDayYear(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = kMonthDayYear.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int tEcrPrgSharp600Customer::GetRowsRevision() const
{
    return 1;
}

std::optional<QDate> tEcrPrgSharp600Customer::DateOfRegionalText(const QString& text)
{
    return base::localeProfile().parseDate(text, kFirstYear);
}

void tEcrPrgSharp600Customer::UpgradeRows(db::Table& Table, int stored)
{
    if (stored < 1)
        RewriteRegionalDates(Table);
}

void tEcrPrgSharp600Customer::AfterImport(db::Table& Table)
{
    // A file shows its form by a date that reads in one form only: the short date form (an
    // export written before the table kept month/day/year) or the table's own. Where the two
    // forms agree (the default month/day/four-digit year) every date reads alike in both. A
    // day-first short date form and a file with no day over 12 read every date both ways, to
    // different days: only the user knows which the file meant.
    bool regionalOnly = false;
    bool ownOnly = false;
    std::optional<QString> readsTwoWays;
    for (bool more = Table.first(); more; more = Table.next())
        for (const QString& field : customer600::kDates) {
            const QString text = Table.value(field).toString();
            const std::optional<QDate> own = DateOfText(text);
            const std::optional<QDate> regional = DateOfRegionalText(text);
            if (regional.has_value() && !own.has_value())
                regionalOnly = true;
            else if (own.has_value() && !regional.has_value())
                ownOnly = true;
            else if (own.has_value() && *own != *regional && !readsTwoWays.has_value())
                readsTwoWays = text.trimmed();
        }
    if (regionalOnly) {
        RewriteRegionalDates(Table);
        return;
    }
    if (ownOnly || !readsTwoWays.has_value())
        return;
    // The import runs from a maintenance form, so someone is there to answer; the question comes
    // before anything is rewritten, and a cancel throws, which rolls the whole import back.
    const QString dayFirst = customer600::dateInWords(*DateOfRegionalText(*readsTwoWays));
    const QString monthFirst = customer600::dateInWords(*DateOfText(*readsTwoWays));
    const ui::Button answer = ui::prompter().message(
        ui::MessageKind::Confirmation,
        QStringLiteral(
            "The dates in this file can be read day first or month first: \"%1\" is %2 day first, "
            "%3 month first.\n\nAre the dates written day first (%4)? Yes reads them day first, No "
            "month first; Cancel stops the import and leaves the table as it was.")
            .arg(*readsTwoWays, dayFirst, monthFirst, base::localeProfile().shortDateFormat()),
        ui::Button::Yes | ui::Button::No | ui::Button::Cancel, ui::Button::Cancel);
    if (answer == ui::Button::Yes)
        RewriteRegionalDates(Table);
    else if (answer != ui::Button::No)
        throw ui::CancelledByUser();
}

void tEcrPrgSharp600Customer::RewriteRegionalDates(db::Table& Table)
{
    for (bool more = Table.first(); more; more = Table.next()) {
        bool changed = false;
        for (const QString& field : customer600::kDates) {
            const std::optional<QDate> date = DateOfRegionalText(Table.value(field).toString());
            if (!date.has_value())
                continue;
            if (!changed)
                Table.edit();
            Table.setValue(field, DateText(*date));
            changed = true;
        }
        if (changed)
            Table.post();
    }
}

std::optional<QDate> tEcrPrgSharp600Customer::DateOfDigits(int yy, int mm, int dd)
{
    const int year = yy + (yy >= kFirstYear % 100 ? 1900 : 2000);
    const QDate date(year, mm, dd);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

const ProgramSpec& tEcrPrgSharp600Customer::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 174, .name = "Customer Preset", .recordSize = 142, .caps = 15,
                                       .form = sharp::kGridForm, .detail = "TFrmEcrPrgSharp600Customer",
                                       .listing = "TFrmEcrPrgSharp600CustomerQr"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp600Customer::Layout() const
{
    // The guest flags hold 0 or 1; they are read and written as the byte the register keeps.
    static constexpr sharp::RecordField kFields[] = {
        bcd("Code", FieldKind::Number, 0, customer600::kCodeDigits),
        hex("Guest Use", FieldKind::Short, 14, 2),
        hex("New Guest", FieldKind::Short, 16, 2),
        special("Make Date", FieldKind::Alpha, 18, customer600::kDateDigits, 10),
        special("Buy Date", FieldKind::Alpha, 24, customer600::kDateDigits, 10),
        text("Name", 16, 30, 32),
        text("Address", 40, 62, 80),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Code", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

void tEcrPrgSharp600Customer::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    const QString text = Table.value(field.name).toString().trimmed();
    // No date: the register's zeros.
    if (text.isEmpty()) {
        BcdNumToBuf(Buf, at, customer600::kDateDigits, false, 0);
        return;
    }
    const std::optional<QDate> date = DateOfText(text);
    if (!date.has_value())
        throw EConvertError(
            QStringLiteral("%1: '%2' is not a valid date (month/day/year)").arg(field.name, text));
    // A year the register's two digits cannot bring back is refused, never moved a century.
    if (date->year() < kFirstYear || date->year() > kLastYear)
        throw EValueOutOfRange(date->year(), kFirstYear, kLastYear);
    BcdNumToBuf(Buf, at, customer600::kDateDigits, false,
                qint64(date->year() % 100) * 10000 + date->month() * 100 + date->day());
}

void tEcrPrgSharp600Customer::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                            db::Table& Table)
{
    const int at = Pos + field.spec.offset;
    const int yy = int(BcdNumFromBuf(Buf, at, 2, false));
    const int mm = int(BcdNumFromBuf(Buf, at + 2, 2, false));
    const int dd = int(BcdNumFromBuf(Buf, at + 4, 2, false));
    const std::optional<QDate> date = DateOfDigits(yy, mm, dd);
    if (date.has_value()) {
        Table.setValue(field.name, DateText(*date));
        return;
    }
    Table.setValue(field.name, QString());
    // Zeros are the register's "no date"; anything else impossible is told.
    if (yy != 0 || mm != 0 || dd != 0)
        NoteReceiveProblem(QStringLiteral("%1: \"%2\" is no date; stored empty")
                               .arg(field.name, QString::fromLatin1(Buf.mid(at, customer600::kDateDigits))));
}

// --- Customer Sales ------------------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600CustomerSls::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 175, .name = "Customer Sales", .recordSize = 50, .caps = 0,
                                       .form = sharp::kGridForm, .detail = "TFrmEcrPrgSharp600Customer",
                                       .listing = "TFrmEcrPrgSharp600CustomerQr"};
    return kSpec;
}

qint32 tEcrPrgSharp600CustomerSls::SendRecordsPerRow() const
{
    return 2;
}

void tEcrPrgSharp600CustomerSls::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex)
{
    const qint32 recSize = GetPrgRecSize();
    checkSpan(Buf, Pos, recSize);
    std::fill(Buf.begin() + Pos, Buf.begin() + Pos + recSize, '0');
    inField(QStringLiteral("Code"), [&] {
        BcdNumToBuf(Buf, Pos, customer600::kCodeDigits, false, Table.value(QStringLiteral("Code")).toLongLong());
    });
    if (RecIndex % 2 == 1)
        Buf[Pos + kSecondRecordMark] = '2';
    Pos += recSize;
}

// --- Customer Preset Maint D/L ------------------------------------------------------------------

const ProgramSpec& tEcrPrgSharp600CustomerMaintDL::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 174, .name = "Customer Preset Maint D/L", .recordSize = 142, .caps = 1,
                                       .form = sharp::kGridForm, .detail = "TFrmEcrPrgSharp600Customer",
                                       .listing = "TFrmEcrPrgSharp600CustomerQr"};
    return kSpec;
}
