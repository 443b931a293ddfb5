/*
 * Edits one customer on a form and lists all of them in a grid. The base form's editors handle the
 * code, flags, name and address, while the two dates sit on pickers of their own that are not
 * among its fields. FormActivate therefore loads them from the current row, and CheckRow writes
 * them back. Between the two, each DatePicker remembers the date it first showed, which is how
 * store tells a change by the user from an untouched date.
 */
#include "models/sharp600/customer_form.h"

#include "models/common/listing_columns.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/customer_tables.h"
#include "platform/base/locale_profile.h"
#include "platform/ui/table_model.h"

#include <QDateEdit>
#include <QFormLayout>

namespace customerform600 {
namespace {

using sharp::Column;

// Each entry gives the heading first, then the table's field: "New Buy Date" is the heading over
// "Buy Date".
constexpr Column kCustomerColumns[] = {{"Code", "Code", 100},
                                       {"Name", "Name", 110},
                                       {"Address", "Address", 230},
                                       {"Guest Code Make Date", "Make Date", 80},
                                       {"New Buy Date", "Buy Date", 80},
                                       {"Guest Use", "Guest Use", 45},
                                       {"New Guest", "New Guest", 45}};
constexpr sharp::Listing kCustomerListing{"TFrmEcrPrgSharp600CustomerQr", "Customer Preset", kCustomerColumns};

// Fourteen nines, the largest code that fits the 14 digits of the record.
constexpr qint64 kHighestCode = 99'999'999'999'999;

// The picker's lowest date stands for "no date" and shows as an empty box.
QDate noDate()
{
    // This is 31 December 1979, the day before the first year the register can hold, so no date
    // that can be sent is lost to the mark.
    return QDate(tEcrPrgSharp600Customer::kFirstYear, 1, 1).addDays(-1);
}

} // namespace
} // namespace customerform600

TFrmEcrPrgSharp600Customer::TFrmEcrPrgSharp600Customer(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Customer Preset"));
    const sharp::FormFields f(tEcrPrgSharp600Customer().RecordFields(), *dtsToUse());
    const QStringList noYes{QStringLiteral("No"), QStringLiteral("Yes")};
    // The text limits follow the record, which has room for 16 characters of name and 40 of
    // address; the dates are left out because they get pickers below.
    setFields({
        f.number(QStringLiteral("Code"), QStringLiteral("Code"), 0, customerform600::kHighestCode),
        f.list(QStringLiteral("Guest Use"), QStringLiteral("Guest Use"), noYes),
        f.list(QStringLiteral("New Guest"), QStringLiteral("New Guest"), noYes),
        f.text(QStringLiteral("Name"), QStringLiteral("Name"), 16),
        f.text(QStringLiteral("Address"), QStringLiteral("Address"), 40),
    });
    const std::pair<const char*, const char*> names[] = {{"Code", "edtCode"},           {"Guest Use", "cbxGuestUse"},
                                                         {"New Guest", "cbxNewGuest"}, {"Name", "edtName"},
                                                         {"Address", "edtAddress"}};
    for (const auto& [field, objectName] : names)
        fieldForm()->editor(f.column(QString::fromLatin1(field)))->setObjectName(QString::fromLatin1(objectName));

    m_makeDate = makePicker(QStringLiteral("Make Date"), "edtMakeDate2");
    m_buyDate = makePicker(QStringLiteral("Buy Date"), "edtBuyDate2");
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Guest Code Make Date"), m_makeDate.picker);
    dates->addRow(QStringLiteral("New Buy Date"), m_buyDate.picker);
    body()->addLayout(dates);
}

TFrmEcrPrgSharp600Customer::DatePicker TFrmEcrPrgSharp600Customer::makePicker(const QString& field,
                                                                              const char* objectName)
{
    auto* picker = new QDateEdit(this);
    picker->setObjectName(QString::fromLatin1(objectName));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(base::localeProfile().shortDateFormat());
    // Only the dates the register's two-digit year brings back; below them, "no date".
    picker->setDateRange(customerform600::noDate(), QDate(tEcrPrgSharp600Customer::kLastYear, 12, 31));
    // One space, not an empty text: Qt takes an empty special value text as none and would show
    // the lowest date itself.
    picker->setSpecialValueText(QStringLiteral(" "));
    return {field, picker, {}};
}

void TFrmEcrPrgSharp600Customer::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    load(m_makeDate);
    load(m_buyDate);
}

void TFrmEcrPrgSharp600Customer::load(DatePicker& date)
{
    // A row without a date (a new one) or with a text that is no date shows an empty picker.
    const QString text = tblToUse().value(date.field).toString().trimmed();
    // The row holds month/day/year whatever the regional format, so the text is parsed by the
    // table's own rule and not by the picker's display format.
    const std::optional<QDate> stored = tEcrPrgSharp600Customer::DateOfText(text);
    date.picker->setDate(stored.value_or(customerform600::noDate()));
    // Read back from the picker, not taken from the row: a stored date outside the picker's range,
    // such as 1/5/1975, cannot be shown as it is, and comparing with the stored one would make an
    // untouched row look changed.
    date.shown = date.picker->date();
}

bool TFrmEcrPrgSharp600Customer::CheckRow()
{
    // Refuses nothing, as the pickers' range already limits the dates; the check serves as the
    // moment to put them into the row.
    store(m_makeDate);
    store(m_buyDate);
    return true;
}

void TFrmEcrPrgSharp600Customer::store(const DatePicker& date)
{
    // A date the user left alone stays as stored.
    const QDate chosen = date.picker->date();
    // This also keeps a stored text that is no date: it shows as empty, still equals the shown
    // date, and is not replaced by an empty text.
    if (chosen == date.shown)
        return;
    ui::TableModel& model = *dtsToUse();
    // The lowest date goes back as an empty text, which the table sends as zeros; 5 January 2003
    // goes back as "1/5/2003".
    const QString text =
        chosen == customerform600::noDate() ? QString() : tEcrPrgSharp600Customer::DateText(chosen);
    model.setData(model.index(model.currentRow(), model.column(date.field)), text);
}

void registerSharp600CustomerForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600Customer>(QStringLiteral("TFrmEcrPrgSharp600Customer"));
    registerGridListing(QString::fromLatin1(customerform600::kCustomerListing.className),
                        sharp::factoryOf(customerform600::kCustomerListing));
}
