/*
 * Builds the edit form for a KP message and registers it together with two grid listings. The form
 * takes its columns and text length from the table class, so the layout is stated in one place.
 * Registration ties form and listings to the class names by which the table specs refer to them.
 */
#include "models/sharp600/text_forms.h"

#include "editing/program_form.h"
#include "models/common/listing_columns.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/text_tables.h"
#include "platform/ui/table_model.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

using sharp::Column;

// The KP message listing prints "Location" as its number.
constexpr Column kKPMessage600[] = {{"Message Num", "Message Num", 70},
                                    {"KP No.", "KP No.", 50},
                                    {"Location", "Location", 50},
                                    {"Message Text", "Message Text", 160}};
constexpr Column kVPText600[] = {{"VP Num", "VP Num", 60}, {"VP Text", "VP Text", 220}};
constexpr sharp::Listing kTextListings600[] = {
    {"TFrmEcrPrgSharp600KPMessageQr", "Message Text", kKPMessage600},
    {"TFrmEcrPrgSharp600VPTextQr", "VP Text", kVPText600},
};

// A remote printer is one digit on the form.
constexpr qint64 kHighestRemotePrinter = 9;

} // namespace

TFrmEcrPrgSharp600KPMessageFM::TFrmEcrPrgSharp600KPMessageFM(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("KP Message"));
    // This local table object supplies just the field definitions and the edit length, so the form
    // can be built even when Prg is null.
    const tEcrPrgSharp600KPMessage table;
    const sharp::FormFields f(table.RecordFields(), *dtsToUse());
    const QString message = QStringLiteral("Message Text");
    // The editors are fetched by column below, so the fields have to be set first. "Top" and
    // "Bottom" stand in the order of the stored numbers 0 and 1.
    setFields({
        f.text(QStringLiteral("Message"), message, table.GetFieldEditLength(message)),
        f.number(QStringLiteral("Reomote Printer"), QStringLiteral("KP No."), 0, kHighestRemotePrinter),
        f.list(QStringLiteral("Print Location"), QStringLiteral("Location"), {QStringLiteral("Top"), QStringLiteral("Bottom")}),
    });
    fieldForm()->editor(f.column(message))->setObjectName(QStringLiteral("edtMessage1"));
    fieldForm()->editor(f.column(QStringLiteral("KP No.")))->setObjectName(QStringLiteral("edtPrinter1"));
    fieldForm()->editor(f.column(QStringLiteral("Location")))->setObjectName(QStringLiteral("cbxLocation"));
    // The editors sit in the group "Message Text".
    auto* group = new QGroupBox(message, this);
    auto* groupLayout = new QVBoxLayout(group);
    // The field form leaves the body's layout before it enters the group's, as a widget belongs in
    // one layout at a time; adding it there also makes the group its parent.
    body()->removeWidget(fieldForm());
    groupLayout->addWidget(fieldForm());
    body()->addWidget(group);
}

void registerSharp600TextForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600KPMessageFM>(QStringLiteral("TFrmEcrPrgSharp600KPMessageFM"));
    for (const sharp::Listing& listing : kTextListings600)
        registerGridListing(QString::fromLatin1(listing.className), sharp::factoryOf(listing));
}
