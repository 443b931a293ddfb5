#pragma once

#include "models/common/decoded_report.h"
#include "models/common/program_lookup.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <optional>

class tEcrRptSharp;

// The daily net, hourly and server records the 750 and 770 read, which the 520 and 600 (and
// with it the 700) read alike: each record's table and decoder, and the report layers a family
// states its own report classes on.
namespace sharp {

// --- Daily net: date as year, month, day (2 digits each), amount (10), quantity (6) ------------

inline constexpr int kDailySalesRecordChars = 22;

// "Poll Id", "Date", "Amount", "Quantity"; unique by poll and date.
const db::TableDef& DailySalesTableDef();
// Fills the pending row from the record at Pos (the caller checked it lies in Buf): "Date"
// month/day/year, month and day with two digits when `twoDigitDate` (03/07/2005), else none
// (3/7/2005); a day the calendar lacks is stored empty and noted. "Amount", "Quantity".
void DecodeDailySales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                      bool twoDigitDate);

// A later family's "Daily Net": the poll's rows, the date with two-digit month and day.
template <class Base> class DailySalesReport : public Base
{
public:
    const db::TableDef& tableDef() const override { return DailySalesTableDef(); }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/) override
    {
        Base::checkSpan(Buf, Pos, kDailySalesRecordChars);
        Table.setValue(QStringLiteral("Poll Id"), this->PollId());
        DecodeDailySales(*this, Table, Buf, Pos, true);
        Pos += kDailySalesRecordChars;
    }
};

// --- Hourly: period (2 digits), amount (10), quantity (6), guest count (6) ----------------------

inline constexpr int kHourlySalesRecordChars = 24;

// "Poll Id", "Period", "Hour", "Amount", "Quantity", "Guest Count"; unique by poll, period and
// hour.
const db::TableDef& HourlySalesTableDef();
// The start of period 1, 2, ... of `stepMinutes` each (period 1 is midnight); std::nullopt for a
// period that starts outside the day.
std::optional<QTime> HourlyPeriodStart(qint64 period, int stepMinutes = 30);
// Fills the pending row from the record at Pos, its periods `stepMinutes` long (the caller
// checked it lies in Buf): "Period", "Hour" (the period's start; a period outside the day
// names no time and is stored empty and noted), "Amount", "Quantity", "Guest Count".
void DecodeHourlySales(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos,
                       int stepMinutes);

// Where a family's periods are set: the preset whose first row's field chooses them (a quarter
// of an hour at 1, an hour at 2, else half an hour). No preset class: always half an hour.
struct HourlySalesSpec
{
    const char* presetClass = nullptr;
    const char* periodField = nullptr;
};

// The decoder of one family's hourly records. The period is read at each poll's first record,
// so a poll reads one period throughout; a machine without the preset reads half hours.
class HourlySalesDecoder
{
public:
    using Spec = HourlySalesSpec;

    explicit HourlySalesDecoder(const HourlySalesSpec& spec);
    ~HourlySalesDecoder();
    HourlySalesDecoder(const HourlySalesDecoder&) = delete;
    HourlySalesDecoder& operator=(const HourlySalesDecoder&) = delete;

    // The minutes of a period for the preset's value.
    static int PeriodMinutes(qint64 periodType);
    // Fills the pending row: "Poll Id", then the record as DecodeHourlySales does.
    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

private:
    std::optional<HeldProgram> m_preset;
    QString m_periodField;
    int m_periodMinutes = 30;
};

// A later family's "Hourly" report class layer (see DecodedReport).
template <class Base> class HourlySalesReport : public DecodedReport<Base, HourlySalesDecoder>
{
public:
    const db::TableDef& tableDef() const override { return HourlySalesTableDef(); }

protected:
    using DecodedReport<Base, HourlySalesDecoder>::DecodedReport;
};

// --- Server: function code (4 bytes), amount (10), quantity (8), in runs a server -----------

// The function code that opens a server's run.
inline constexpr qint64 kServerRunStart = 0x1001;

// "Poll Id", "Rec Num", "Clerk", "Func No", "Desc", "Amount", "Quantity"; unique by poll and
// record.
const db::TableDef& ServerRunTableDef();
// Fills the pending row from the record at Pos, of server run `run`: "Clerk" the "Server Code"
// of the row of `servers` numbered as the run (the run itself when there is no such row or no
// table), "Func No", "Desc" the field `textField` of the function's row of `texts`
// ("Undefined" without), "Amount", "Quantity" of `quantityDigits`.
void DecodeServerRun(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 run,
                     db::Table* servers, db::Table* texts, const QString& textField, int quantityDigits);

// The programs a family's server runs are named from, and the width of its quantity.
struct ServerRunSpec
{
    const char* serverClass;
    const char* textClass;
    const char* textIndex = ""; // empty: the texts' primary index
    const char* textField = "Text";
    // Six digits in the 750's records (the 3300's and 3301's are the 750's), eight in the others'.
    int quantityDigits = 8;
};

// The decoder of one family's server records: the runs are counted from each poll's first
// record.
class ServerRunDecoder
{
public:
    using Spec = ServerRunSpec;

    explicit ServerRunDecoder(const ServerRunSpec& spec);
    ~ServerRunDecoder();
    ServerRunDecoder(const ServerRunDecoder&) = delete;
    ServerRunDecoder& operator=(const ServerRunDecoder&) = delete;

    void decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint32 recNum);

private:
    HeldProgram m_servers;
    HeldProgram m_texts;
    QString m_textField;
    int m_quantityDigits;
    qint32 m_run = 0;
};

// A family's "Server" report class layer (see DecodedReport).
template <class Base> class ServerRunReport : public DecodedReport<Base, ServerRunDecoder>
{
public:
    const db::TableDef& tableDef() const override { return ServerRunTableDef(); }

protected:
    using DecodedReport<Base, ServerRunDecoder>::DecodedReport;
};

} // namespace sharp
