/*
 * Fills the poll index row of a 750 report poll. BufToAllPoll has the row added, gathers the Z
 * counter and the register text, then writes everything in one edit and post. The counter comes
 * from another table of the same machine: the report's name and area pick the field, and
 * NextZCounter reads it and adds 1. Three virtual methods, for the field, the register text and
 * the handling of a failed read, let a derived report change one of these steps and keep the rest.
 */
#include "models/sharp750/tecr_rpt_sharp750.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrRptSharp750)

namespace {

// Option 1: the area (0 area 1, 1 area 2); option 5: 1 for a resetting (Z) read; option 7: the
// registers polled.
constexpr int kOptArea = 1;
constexpr int kOptMode = 5;
constexpr int kOptRegisters = 7;
// "Misc Data 1" to "Misc Data 3" hold 32 characters each.
constexpr int kMiscDataChars = 32;

} // namespace

tEcrRptSharp750::tEcrRptSharp750() = default;
tEcrRptSharp750::~tEcrRptSharp750() = default;

QString tEcrRptSharp750::GetOptFrmClass() const
{
    return QString::fromLatin1(kOptionFormClass);
}

// The framing's extra characters come off before the base counts, so that they are not taken for
// part of a record.
qint32 tEcrRptSharp750::RecsInThisBlock(qint32 Len, qint32 RecSize, qint32 MaxRecs) const
{
    return tEcrRptSharp::RecsInThisBlock(Len - Framing().receivedBlockExtra, RecSize, MaxRecs);
}

// The class is asked of the owning machine by role, so a report used by another model reaches that
// model's own counter table.
QByteArray tEcrRptSharp750::ZCounterPrgClass() const
{
    return tEcrSharp::ProgramClassOf(Owner(), SharpProgram::ZCounts);
}

// Names match exactly, case included. Area matters only to the first two: "Department" with area 1
// gives "Department Z2", with area 2 an empty string.
QString tEcrRptSharp750::ZCounterField(const QString& reportName, qint32 area)
{
    if (reportName == QLatin1String("Department"))
        return area == 0 ? QStringLiteral("Department Z1") : area == 1 ? QStringLiteral("Department Z2") : QString();
    if (reportName == QLatin1String("Transactions"))
        return area == 0 ? QStringLiteral("Transaction Z1") : area == 1 ? QStringLiteral("Transaction Z2") : QString();
    if (reportName == QLatin1String("Drive Thru"))
        return QStringLiteral("Drive Thru");
    if (reportName == QLatin1String("Daily Net"))
        return QStringLiteral("Daily");
    if (reportName == QLatin1String("GLU"))
        return QStringLiteral("GLU");
    if (reportName == QLatin1String("PLU") || reportName == QLatin1String("PLU By Dept"))
        return QStringLiteral("PLU");
    if (reportName == QLatin1String("Hourly"))
        return QStringLiteral("Hourly");
    if (reportName == QLatin1String("Server"))
        return QStringLiteral("Server");
    return {};
}

qint32 tEcrRptSharp750::NextZCounter() const
{
    if (GetIntOpt(kOptMode) != 1)
        return 0;
    const QString field = PollZCounterField();
    if (field.isEmpty())
        return 0;
    tEcrPrg* counters = tEcr::FindPrgByClass(Owner(), ZCounterPrgClass());
    if (counters == nullptr)
        return 0;
    // A counter table that cannot be read gives no counter here; the poll is written all the
    // same.
    try {
        db::Table& table = counters->OpenTable();
        // An empty table counts as 0, so the first Z poll gets 1; a stored 41 gives 42. The value
        // is copied out before the table closes.
        const qint64 value = table.isEmpty() ? 0 : table.field(field).asInteger();
        counters->CloseTable();
        return qint32(value + 1);
    } catch (const std::exception&) {
        counters->CloseTable();
        // The table is already closed here, so a rethrow leaves it as a normal return does.
        if (ZCounterFailureFailsPoll())
            throw;
        return 0;
    }
}

bool tEcrRptSharp750::ZCounterFailureFailsPoll() const
{
    return false;
}

QString tEcrRptSharp750::PollZCounterField() const
{
    return ZCounterField(RptName(), GetIntOpt(kOptArea));
}

// With 20 records a block, index 4 of block 3 is 20 x 1 + 4 + 1 = 25. This holds only while each
// earlier data block is full.
qint32 tEcrRptSharp750::RecordNumber(int RecIndex) const
{
    return MaxRecsInBlk() * (BlkNum() - 2) + RecIndex + 1;
}

QString tEcrRptSharp750::PollRegisterText() const
{
    return RegisterText(GetIntOpt(kOptRegisters));
}

// Bit 0 wins over all others, then bit 1; a selection of 0 counts as bit 0.
QString tEcrRptSharp750::RegisterText(qint32 selection)
{
    if (selection == 0 || (selection & 0x1) != 0)
        return QStringLiteral("Stand Alone Register");
    if ((selection & 0x2) != 0)
        return QStringLiteral("All Registers");
    QString text;
    // Bits 2 to 17 stand for registers 1 to 16: 0x14 has bits 2 and 4 set and gives "1" and "3",
    // each followed by three spaces.
    for (int bitNo = 2; bitNo <= 17; ++bitNo)
        if ((selection & (1 << bitNo)) != 0)
            text += QString::number(bitNo - 1) + QStringLiteral("   ");
    return text;
}

void tEcrRptSharp750::BufToAllPoll(db::Table& /*Table*/, const QByteArray& /*Buf*/)
{
    AddAllPoll(*this);
    // Read before the edit begins, so an exception let through by NextZCounter does not leave the
    // row in edit state.
    const qint32 zCounter = NextZCounter();
    const QString registers = PollRegisterText();
    db::Table& polls = dmAllPolls().tblAllPolls();
    polls.edit();
    // When it was read: a poll imported again from "Failed" keeps its day.
    const QDateTime now = PollReadTime();
    polls.setValue(QString::fromLatin1(allpolls::kPollDate), now);
    polls.setValue(QString::fromLatin1(allpolls::kEcrDate), now);
    polls.setValue(QString::fromLatin1(allpolls::kPollType),
                   GetIntOpt(kOptMode) != 0 ? QStringLiteral("Z") : QStringLiteral("X"));
    polls.setValue(QString::fromLatin1(allpolls::kPolledArea),
                   GetIntOpt(kOptArea) != 0 ? QStringLiteral("AREA 2") : QStringLiteral("AREA 1"));
    polls.setValue(QString::fromLatin1(allpolls::kZCounter), zCounter);
    // All sixteen numbers take 71 characters, within the 96 of the three fields. A shorter text
    // leaves the later fields empty, since mid past the end gives an empty string.
    for (int n = 1; n <= 3; ++n)
        polls.setValue(allpolls::MiscData(n), registers.mid((n - 1) * kMiscDataChars, kMiscDataChars));
    // A transaction poll over several registers waits for its consolidated grand totals. The
    // report's own name: the index keeps only the first 24 characters of a longer one.
    if (!registers.contains(QLatin1String("Stand Alone Register")) && RptName().contains(QLatin1String("Transaction")))
        polls.setValue(allpolls::MiscInfo(2), kAwaitingGrandTotals);
    polls.post();
}
