#include "models/sharp750/export_maps.h"

#include "core/model/export_maps.h"
#include "core/model/polls/all_polls.h"
#include "core/model/tecr_rpt.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/locale_profile.h"
#include "platform/db/ensure_table.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace sharp750 {

namespace {

std::vector<FinancialCode> buildFinancialCodes()
{
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<FinancialCode> codes;
    codes.reserve(119);
    // Labels built from a number are kept for the program's life.
    static std::vector<QByteArray> madeLabels;
    madeLabels.reserve(64);
    auto made = [](const QByteArray& label) {
        madeLabels.push_back(label);
        return madeLabels.back().constData();
    };
    for (int n = 1; n <= 9; ++n)
        codes.push_back({0x1200 + n, made(QByteArray("(-)") + kNumbers[n - 1])});
    for (int n = 1; n <= 9; ++n)
        codes.push_back({0x1000 + n, made(QByteArray(kNumbers[n - 1]) + "%")});
    codes.push_back({0x3001, "NET1"});
    for (int n = 1; n <= 4; ++n) {
        const QByteArray d(kNumbers[n - 1]);
        codes.push_back({0x2000 + n, made("TAXABLE" + d + " ST")});
        codes.push_back({0x2200 + n, made("GROSS TAX" + d)});
        codes.push_back({0x2300 + n, made("REFUND TAX" + d)});
        codes.push_back({0x2100 + n, made("NET TAX" + d)});
        codes.push_back({0x2F00 + n, made("EXEMPT TAX" + d)});
    }
    const FinancialCode fixedCodes[] = {
        {0x2500, "GROSS M-TAX"},     {0x2600, "REFUND M-TAX"},    {0x2400, "NET M-TAX"},
        {0x2900, "NON GST SUBTOTAL"}, {0x2A00, "PST TOTAL"},      {0x2B00, "GST TOTAL"},
        {0x2700, "TOTAL TAX"},       {0x3000, "NET"},             {0x3002, "NET2"},
        {0x1400, "COUPON PLU"},      {0xA101, "EAT IN 1"},        {0xA102, "EAT IN 2"},
        {0xA103, "EAT IN 3"},        {0x4100, "DIRECT VOID"},     {0x4B00, "PAST VOID"},
        {0x4400, "SBTL VOID"},       {0x4300, "MANAGER VOID"},    {0x4200, "VOID MODE"},
        {0x4000, "REFUND"},          {0x4001, "RETURN"},          {0x4600, "HASH DIRECT VOID"},
        {0x4C00, "HASH PAST VOID"},  {0x4500, "HASH REFUND"},     {0x4501, "HASH RETURN"},
        {0x5100, "NO SALE"},         {0x5900, "BILL COUNTER"},    {0x5A00, "TRAY ST COUNTER"},
        {0x5400, "DRAWER COUNTER"},  {0x6200, "TRANS OUT"},       {0x6300, "TRANS IN"},
        {0x6000, "PBAL"},            {0x6001, "PBAL2 (DRIVE THRU)"}, {0x6100, "SERVICE"},
        {0x6101, "SERVICE2 (DRIVE THRU)"}, {0x5700, "COVER COUNT"}, {0x5000, "CUSTOMER"},
        {0xE000, "GRATUITY"},        {0x3003, "NET3 (SALES)"},    {0x7001, "CASH"},
        {0x7002, "CASH2"},           {0xD001, "RA"},              {0xD002, "RA2"},
        {0xD101, "PO"},              {0xD102, "PO2"},
    };
    codes.insert(codes.end(), std::begin(fixedCodes), std::end(fixedCodes));
    for (int n = 1; n <= 4; ++n)
        codes.push_back({0x8300 + n, made("CHECK CASHING " + QByteArray(kNumbers[n - 1]))});
    codes.push_back({0x8200, "CHECK CHANGE"});
    for (int n = 1; n <= 4; ++n)
        codes.push_back({0xB000 + n, made("CONV " + QByteArray(kNumbers[n - 1]))});
    for (int n = 1; n <= 8; ++n) {
        codes.push_back({0x9100 + n, made("GROSS CHARGE" + QByteArray(kNumbers[n - 1]))});
        codes.push_back({0x9200 + n, made("REFUND CHARGE" + QByteArray(kNumbers[n - 1]))});
    }
    const FinancialCode tail[] = {
        {0x8001, "CHECK 1"},   {0x8002, "CHECK2"},       {0x8003, "CHECK 3"},      {0x8004, "CHECK 4"},
        {0xE000, "CASH+CHECK IN DRAWER"}, {0x3003, "CASH IN DRAWER"}, {0x7001, "DEPOSIT"},
        {0x7002, "DEPOSIT REFUND"}, {0xD001, "TIP PAID"}, {0xD002, "CHARGE TIP"}, {0xD101, "CASH TIP"},
    };
    codes.insert(codes.end(), std::begin(tail), std::end(tail));
    return codes;
}

} // namespace

const std::vector<FinancialCode>& FinancialCodes()
{
    static const std::vector<FinancialCode> codes = buildFinancialCodes();
    return codes;
}

QString FinancialLabel(int code)
{
    for (const FinancialCode& entry : FinancialCodes())
        if (entry.code == code)
            return QString::fromLatin1(entry.label);
    return {};
}

} // namespace sharp750

PLUPrgFields tEcrSharp750::GetPLUPrgFields() const
{
    PLUPrgFields map;
    map.prgClass = RomName() == QLatin1String("RAC1A") || RomName() == QLatin1String("RAC1B")
                       ? QStringLiteral("tEcrPrgSharp750PLU002")
                       : QStringLiteral("tEcrPrgSharp750PLU");
    map.keyField = QStringLiteral("PLU Num");
    map.descField = QStringLiteral("Price Name 1");
    map.priceFields = {"Price 1", "Price 2", "Price 3", "Price 4", "Price 5"};
    map.fieldCount = 6;
    map.modifiedField = QStringLiteral("DtModified");
    map.addedField = QStringLiteral("DtAdded");
    map.signField = QStringLiteral("Sign");
    map.deptField = QStringLiteral("Department");
    map.descriptionField = QStringLiteral("Description");
    map.scaleField = QStringLiteral("Scale");
    map.keyType = QStringLiteral("Integer");
    return map;
}

PLURptFields tEcrSharp750::GetPLURptFields() const
{
    return {"tEcrRptSharp750Plu", "PLU Num", "Level", "Quantity", "Amount", {}, {}};
}

FnclRptFields tEcrSharp750::GetFnclRptFields() const
{
    FnclRptFields map{"tEcrRptSharp750Trans", true, 0, {"Label", "Amount"}};
    for (const sharp750::FinancialCode& entry : sharp750::FinancialCodes())
        map.fields << QString::number(entry.code) << QString::fromLatin1(entry.label);
    map.pairCount = int(sharp750::FinancialCodes().size());
    return map;
}

GroupPrgFields tEcrSharp750::GetGroupPrgFields() const
{
    return {"tEcrPrgSharp750Dept", "Dept Num", "Descriptor"};
}

GroupRptFields tEcrSharp750::GetGroupRptFields() const
{
    return {"tEcrRptSharp750Dept", "Department", "Amount"};
}

EmplPrgFields tEcrSharp750::GetEmplPrgFields() const
{
    return {"tEcrPrgSharp750Employee", "Employee Code", "Name", {"Location 1", "Location 2", "Location 3", "Location 4"}};
}

EmplRptFields tEcrSharp750::GetEmplRptFields() const
{
    return {"tEcrRptSharp750EmplTim", true, "Number", {"Location"}, "Edit Time", {}, false};
}

namespace {

// An entry's moment: its "Date" text (else the poll's day number) at its "Edit Time". The
// report writes its dates without leading zeros (12/3/2004), which the profile's reader takes.
QDateTime timeKeepingMoment(const db::Query& rows, const QString& fallbackDay)
{
    const QString dateText = rows.value(QStringLiteral("Date")).toString().trimmed();
    std::optional<QDate> date = base::localeProfile().parseDate(dateText);
    if (!date || !date->isValid()) {
        bool ok = false;
        const qint64 day = fallbackDay.trimmed().toLongLong(&ok);
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' is not a valid date").arg(dateText).toStdString());
        date = QDate(1899, 12, 30).addDays(day);
    }
    const QString timeText = rows.value(QStringLiteral("Edit Time")).toString().trimmed();
    std::optional<QTime> time = base::localeProfile().parseTime(timeText);
    for (const QString& format : {QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"), QStringLiteral("H:mm:ss"),
                                  QStringLiteral("H:mm")}) {
        if (time && time->isValid())
            break;
        time = QTime::fromString(timeText, format);
    }
    if (!time || !time->isValid())
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid time").arg(timeText).toStdString());
    return QDateTime(*date, *time, Qt::UTC);
}

// An entry whose edited time the import stored empty (no time of day on the register) marks
// no moment: it neither starts nor ends a shift.
bool hasEditTime(const db::Query& rows)
{
    return !rows.value(QStringLiteral("Edit Time")).toString().trimmed().isEmpty();
}

bool isTimeKeepingStart(const QString& type)
{
    return type == QLatin1String("Time-In") || type == QLatin1String("Brk-Out");
}

bool isTimeKeepingEnd(const QString& type)
{
    return type == QLatin1String("Time-Out") || type == QLatin1String("Brk-In");
}

QString timeKeepingKeyText(const QVariant& value)
{
    return exportmaps::NumberText(value.toDouble());
}

} // namespace

void sharp750::TimeKeepingPoll(const tEcr& model, QStringList& lines, const QString& pollId)
{
    const QString fallbackDay = lines.value(0);
    lines.clear();
    const qint32 id = exportmaps::PollIdFromText(pollId);
    const EmplRptFields map = model.GetEmplRptFields();
    const tEcrRpt* rpt = model.FindRptByClass(map.rptClass.toLatin1());
    db::Database* database = OpenDataDatabase();
    if (rpt == nullptr || database == nullptr) {
        lines << QStringLiteral("0");
        return;
    }
    // A machine that has never read the report answers from an empty table.
    if (!db::ensureTable(*database, rpt->ReportTableDef()).isEmpty()) {
        lines << QStringLiteral("0");
        return;
    }
    const QString location = map.locationFields.value(0);
    const QString table = db::Query::quoteIdentifier(rpt->GetTableName());
    const QString pollField = table + QLatin1Char('.') + db::Query::quoteIdentifier(QString::fromLatin1(allpolls::kPollId));
    db::Query rows(*database);
    rows.prepare(QStringLiteral("select * from %1 where %2 = ?").arg(table, pollField));
    rows.bind(0, id);
    rows.exec();
    db::Query entries(*database);
    entries.prepare(QStringLiteral("select * from %1 where (%2 = ?) and (%1.%3 = ?) and (%1.%4 = ?)")
                        .arg(table, pollField, db::Query::quoteIdentifier(map.employeeField),
                             db::Query::quoteIdentifier(location)));
    while (rows.next()) {
        const QVariant number = rows.value(map.employeeField);
        // The row the poll's header block left names no employee.
        if (number.isNull())
            continue;
        const QVariant job = rows.value(location);
        const QString key = timeKeepingKeyText(number) + QStringLiteral(", Job ") + timeKeepingKeyText(job);
        if (lines.contains(key))
            continue;
        entries.bind(0, id);
        entries.bind(1, number);
        entries.bind(2, job);
        entries.exec();
        qint64 seconds = 0;
        std::optional<QDateTime> start;
        while (entries.next()) {
            const QString type = entries.value(QStringLiteral("DataType")).toString().trimmed();
            if (!hasEditTime(entries))
                continue;
            if (!start) {
                if (isTimeKeepingStart(type))
                    start = timeKeepingMoment(entries, fallbackDay);
            } else if (isTimeKeepingEnd(type)) {
                const qint64 worked = start->secsTo(timeKeepingMoment(entries, fallbackDay));
                if (worked >= 0)
                    seconds += worked;
                start.reset();
            }
        }
        for (const QString& time : exportmaps::TimeLines(seconds / 3600, seconds % 3600 / 60))
            lines << key << time;
    }
    lines.prepend(QString::number(lines.size() / 2));
}

void tEcrSharp750::GetTKPoll(QStringList& lines, const QString& pollId) const
{
    sharp750::TimeKeepingPoll(*this, lines, pollId);
}
