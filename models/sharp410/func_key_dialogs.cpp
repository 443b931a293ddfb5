/*
 * Defines the 410's and 420's own function key dialogs as lists of slices, each tying a named
 * control to a character position, and for flags a bit, in the key's record. Small builders put
 * the lists together, partly from slices shared with other models. Each dialog's constructor picks
 * a builder and a caption and passes them through one common base, which names the field that
 * holds the record. The registration at the end makes the dialogs available by class name, the
 * form in which the key tables refer to them.
 */
#include "models/sharp410/func_key_dialogs.h"

#include "editing/program_form.h"

#include <utility>

using namespace editing;

namespace funckeydialogs410 {
namespace {

// Equal to kOptionsChars of the function key table, but declared apart from it. The two have to
// change together, or the dialogs would work on a record of another length than the table's field.
constexpr int kOptionsChars410 = 16;

// The head is taken by value and returned, so a caller can move its list in; the tail is copied
// behind it. The head's slices keep their order and come first.
std::vector<OptionSlice> joined410(std::vector<OptionSlice> head, const std::vector<OptionSlice>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<OptionSlice> commission410()
{
    // The rate takes characters 0 to 5, which is the whole six-character record of keys 33 to 41.
    // With the factor 100, a rate of 12.5 is held as 1250, and 9999.99 is the highest that fits.
    return {sharp::RoundedBy(numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100),
                             TFrmEcrPrgSharp410FunctionKeyDialog::kRateRounding)};
}

std::vector<OptionSlice> percent410()
{
    // The shared slices bring the rate and the HALO with this model's rounding. The entry type
    // adds characters 14 and 15, the last two of the sixteen that keys 5 to 8 have.
    return joined410(
        sharp::HaloPercentSlices(TFrmEcrPrgSharp410FunctionKeyDialog::kRateRounding),
        {digitListSlice(QStringLiteral("cbxAmtEntryType"), QStringLiteral("Amt Entry Type"), 14, 2,
                        {QStringLiteral("Inhibit"), QStringLiteral("Open"), QStringLiteral("Preset"),
                         QStringLiteral("Open and Preset")})});
}

// The tender's status byte and taxable deletes, then its card print byte at 6 and CAT byte at 8;
// an RCC2A's printer byte at 10.
std::vector<OptionSlice> tender410(bool halo, bool printers)
{
    // The choices "0" to "9" are built in counting order, so that a choice's place in the list is
    // also the number of receipts it stands for.
    QStringList receipts;
    for (int n = 0; n <= 9; ++n)
        receipts << QString::number(n);
    // Positions count characters of hex text, two to a byte, so 6, 8 and 10 are neighbouring
    // bytes. The six flags take bits 2 to 7 of the byte at 6. In the byte at 8 the receipt count
    // starts at bit 2 and is four bits wide, enough for 0 to 9, and the CAT type has the two bits
    // from 6, enough for its three choices. These ranges must not overlap, or one control would
    // overwrite another's value.
    std::vector<OptionSlice> slices = joined410(
        sharp::StatusTenderSlices(halo),
        {flagSlice(QStringLiteral("cbxNoExpPrint"), QStringLiteral("Don't print Exp. date"), 6, 2),
         flagSlice(QStringLiteral("cbxNoSign"), QStringLiteral("Don't print Sign. Line"), 6, 3),
         flagSlice(QStringLiteral("cbxFull"), QStringLiteral("Full Card Number Format"), 6, 4),
         flagSlice(QStringLiteral("cbxNoNumber"), QStringLiteral("Don't print Card No."), 6, 5),
         flagSlice(QStringLiteral("cbxDial"), QStringLiteral("DIAL Cat Action"), 6, 6),
         flagSlice(QStringLiteral("cbxCompCat"), QStringLiteral("Compulsory CAT"), 6, 7),
         listSlice(QStringLiteral("cbxNumReceipts"), QStringLiteral("Number of CAT Auth. Receipt"), 8, 2, 4, receipts),
         listSlice(QStringLiteral("cbxCatType"), QStringLiteral("CAT type"), 8, 6, 2,
                   {QStringLiteral("Credit"), QStringLiteral("Debit"), QStringLiteral("Check")})});
    // An RCC1A tender ends here: keys 18 to 29 have ten characters on that ROM, so there is no
    // byte at 10 to show.
    if (!printers)
        return slices;
    // The list is moved because it is not used again. The printer flags take bits 0 to 2 of the
    // added byte.
    return joined410(std::move(slices), {flagSlice(QStringLiteral("cbxKP1"), QStringLiteral("KP1 Print"), 10, 0),
                                         flagSlice(QStringLiteral("cbxKP2"), QStringLiteral("KP2 Print"), 10, 1),
                                         flagSlice(QStringLiteral("cbxChit"), QStringLiteral("Chit Receipt"), 10, 2)});
}

} // namespace
} // namespace funckeydialogs410

using namespace funckeydialogs410;

TFrmEcrPrgSharp410FunctionKeyDialog::TFrmEcrPrgSharp410FunctionKeyDialog(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table, ui::TableModel* Source,
                                                                         std::vector<sharp::OptionSlice> slices,
                                                                         const QString& caption)
    : FuncKeyDialog(AOwner, Prg, Table, Source, std::move(slices), caption)
{
    // Done once here for all six dialogs: the record they edit lies in "Options", 16 characters
    // long. Slice positions count from the start of that field.
    KeepRecordIn({{QStringLiteral("Options"), kOptionsChars410}});
}

TfrmEcrPrgSharp410FuncKeyCommission::TfrmEcrPrgSharp410FuncKeyCommission(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, commission410(), QStringLiteral("Commission"))
{
}

TFrmEcrPrgSharp410FunctionKeyPercent::TFrmEcrPrgSharp410FunctionKeyPercent(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, percent410(), QStringLiteral("Percent Key"))
{
}

// The two arguments of tender410 tell the four tender dialogs apart: the first asks for the HALO,
// the second for the printer byte. This one has the HALO and no printer flags.
TfrmEcrPrgSharp410FunctionKeyTender1A::TfrmEcrPrgSharp410FunctionKeyTender1A(QWidget* AOwner, tEcrPrg* Prg,
                                                                             db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, tender410(true, false), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A::TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A(QWidget* AOwner,
                                                                                         tEcrPrg* Prg,
                                                                                         db::Table& Table,
                                                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, tender410(false, false), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp410FunctionKeyTender::TfrmEcrPrgSharp410FunctionKeyTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, tender410(true, true), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp410FunctionKeyTenderNoHalo::TfrmEcrPrgSharp410FunctionKeyTenderNoHalo(QWidget* AOwner, tEcrPrg* Prg,
                                                                                     db::Table& Table,
                                                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharp410FunctionKeyDialog(AOwner, Prg, Table, Source, tender410(false, true), QStringLiteral("Cash"))
{
}

// Each string has to match the dialog name in the key table's kind lists letter for letter. The
// compiler does not check this, so a renamed class needs both places changed.
void registerSharp410FunctionKeyDialogs()
{
    registerMaintenanceForm<TfrmEcrPrgSharp410FuncKeyCommission>(
        QStringLiteral("TfrmEcrPrgSharp410FuncKeyCommission"));
    registerMaintenanceForm<TFrmEcrPrgSharp410FunctionKeyPercent>(
        QStringLiteral("TFrmEcrPrgSharp410FunctionKeyPercent"));
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKeyTender1A>(
        QStringLiteral("TfrmEcrPrgSharp410FunctionKeyTender1A"));
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A>(
        QStringLiteral("TfrmEcrPrgSharp410FunctionKeyTenderNoHalo1A"));
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKeyTender>(
        QStringLiteral("TfrmEcrPrgSharp410FunctionKeyTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp410FunctionKeyTenderNoHalo>(
        QStringLiteral("TfrmEcrPrgSharp410FunctionKeyTenderNoHalo"));
}
