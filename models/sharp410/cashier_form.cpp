/*
 * Edits one cashier record and checks its three numbers against fixed ranges. The constructor
 * names the edits "DBEdit1" to "DBEdit4", and edit() finds them again by those names. Validate()
 * runs whenever one of the number edits is finished and once more from AcceptRow(), which passes
 * the row on only if the check succeeds. The cashier listing is declared here too and registered
 * with the form.
 */
#include "models/sharp410/cashier_form.h"

#include "models/common/listing_columns.h"
#include "models/common/table_form_fields.h"
#include "models/sharp410/cashier_table.h"
#include "models/sharp410/price_check.h"
#include "platform/ui/prompter.h"

#include <QLineEdit>

#include <optional>

namespace {

constexpr qint64 kCashier410HighestNum = 20;
constexpr qint64 kCashier410HighestCode = 9999;
constexpr qint64 kCashier410HighestDrawer = 2;

// What the form says of a number typed into one of its edits; nothing when it is within the
// range (or no number, which the field's own conversion refuses).
std::optional<QString> cashier410Refusal(const QString& text, qint64 highest, const QString& rangeText)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Text that is not a number, empty text included, passes here. Both ends of the range are
    // allowed.
    if (!ok || (value >= 0 && value <= highest))
        return std::nullopt;
    if (!rangeText.isEmpty())
        return rangeText;
    // Without a range text the message depends on the side that was missed: 21 as cashier number
    // gives "Max Amount is 20", while -1 gives the minimum text.
    return value > highest ? QStringLiteral("Max Amount is %1").arg(highest) : sharp410::MinAmountText();
}

constexpr sharp::Column kCashier410Columns[] = {{"Cashier Number", "Cashier Num", 80},
                                                {"Descriptor", "Descriptor", 100},
                                                {"Code", "Code", 60},
                                                {"Drawer Open", "Drawer Open", 70}};
constexpr sharp::Listing kCashier410Listing{"TFrmEcrPrgSharp410CashierQr", "Cashier", kCashier410Columns};

} // namespace

TfrmEcrPrgSharp410Cashier::TfrmEcrPrgSharp410Cashier(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Cashier"));
    const tEcrPrgSharp410Cashier cashier;
    const sharp::FormFields f(cashier.RecordFields(), *dtsToUse());
    setFields({
        f.number(QStringLiteral("Cashier Num"), QStringLiteral("Cashier Num")),
        f.text(QStringLiteral("Descriptor"), QStringLiteral("Descriptor"), 8),
        f.number(QStringLiteral("Code"), QStringLiteral("Code")),
        f.number(QStringLiteral("Drawer Open  (0-2)"), QStringLiteral("Drawer Open")),
    });
    // The order fixes the numbers that Validate() uses: 1 is the cashier number, 3 the code and 4
    // the drawer. Edit 2 is the descriptor, which is text and has no range.
    const char* const fields[] = {"Cashier Num", "Descriptor", "Code", "Drawer Open"};
    for (int n = 1; n <= 4; ++n)
        fieldForm()
            ->editor(f.column(QString::fromLatin1(fields[n - 1])))
            ->setObjectName(QStringLiteral("DBEdit%1").arg(n));
    // Has to follow the loop above, because edit() finds nothing until the object names are set.
    for (int n : {1, 3, 4})
        connect(edit(n), &QLineEdit::editingFinished, this, &TfrmEcrPrgSharp410Cashier::Validate);
}

QLineEdit* TfrmEcrPrgSharp410Cashier::edit(int number) const
{
    return findChild<QLineEdit*>(QStringLiteral("DBEdit%1").arg(number));
}

bool TfrmEcrPrgSharp410Cashier::Validate()
{
    const struct
    {
        int edit;
        qint64 highest;
        QString rangeText;
    } checks[] = {{1, kCashier410HighestNum, {}},
                  {3, kCashier410HighestCode, {}},
                  {4, kCashier410HighestDrawer, QStringLiteral("Drawer Open can only be from 0-2")}};
    // Stops at the first refusal, so one message appears at a time and a second bad value is
    // reported by the next check.
    for (const auto& check : checks) {
        QLineEdit* field = edit(check.edit);
        const std::optional<QString> refusal = cashier410Refusal(field->text(), check.highest, check.rangeText);
        if (refusal.has_value()) {
            ui::prompter().information(*refusal);
            // 0 lies within all three ranges, so the field passes when it is checked again.
            // QLineEdit::setText() does not emit editingFinished, so this does not call Validate()
            // again.
            field->setText(QStringLiteral("0"));
            return false;
        }
    }
    return true;
}

bool TfrmEcrPrgSharp410Cashier::AcceptRow()
{
    // Values typed and not left before OK get the same checks.
    return Validate() && TFrmEcrPrgMntCtrlDtl::AcceptRow();
}

void registerSharp410CashierForms()
{
    // The registered name has the small "f" of the class name, unlike the "TFrm" of the listing.
    registerMaintenanceForm<TfrmEcrPrgSharp410Cashier>(QStringLiteral("TfrmEcrPrgSharp410Cashier"));
    registerGridListing(QString::fromLatin1(kCashier410Listing.className), sharp::factoryOf(kCashier410Listing));
}
