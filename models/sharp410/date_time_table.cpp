/*
 * Fits the clock of the 410 and 420 to the shared register clock code, which supplies the layout,
 * the time to send and the new table's row; this class adds its program code, its form name and
 * its way of counting years.
 */
#include "models/sharp410/date_time_table.h"

#include "core/model/model_classes.h"
#include "editing/program_form.h"
#include "models/common/register_clock.h"
#include "models/sharp750/date_time_form.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410DateTime)
KV_DEFINE_OBJECT(tEcrPrgSharp420DateTime)

const sharp::ProgramSpec& tEcrPrgSharp410DateTime::Spec() const
{
    static constexpr sharp::ProgramSpec kSpec{
        .code = 208, .name = "Date And Time", .recordSize = 12, .form = "TFrmEcrPrgSharp410DateTime"};
    return kSpec;
}

const sharp::RecordLayout& tEcrPrgSharp410DateTime::Layout() const
{
    return sharp::RegisterClockLayout();
}

QVariant tEcrPrgSharp410DateTime::SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const
{
    // The base class's value is worked out first and handed over with the row.
    return sharp::RegisterClockSendValue(field.name, tEcrPrgSharp410::SendValue(field, Table), Table);
}

void tEcrPrgSharp410DateTime::InitNewTable(db::Table& Table)
{
    // 2025 is held as 25.
    sharp::InitRegisterClockTable(Table, [](int year) { return year - 2000; });
}

void registerSharp410DateTime()
{
    registerEcrPrgClass<tEcrPrgSharp410DateTime>();
    registerEcrPrgClass<tEcrPrgSharp420DateTime>();
    // The name must match the form named in Spec().
    registerMaintenanceForm<TfrmEcrPrgSharp750DateTime>(QStringLiteral("TFrmEcrPrgSharp410DateTime"));
}
