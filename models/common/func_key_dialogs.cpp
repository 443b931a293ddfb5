/*
 * Describes the option controls of the function-key dialogs as slices, each tying a named control
 * and its label to a place in the key's options. Small builders give pieces at a position the
 * caller states, and larger ones join them into the layout of a whole key. Positions count
 * characters, and a group of eight bits takes two of them, so slices at one position must keep to
 * different bits. FuncKeyDialog passes the finished slices to its base form.
 */
#include "models/common/func_key_dialogs.h"

#include <utility>

namespace sharp {

using editing::flagSlice;
using editing::integerSlice;
using editing::invertedFlagSlice;
using editing::listSlice;
using editing::nibbleSlice;
using editing::numberSlice;
using editing::taxDeleteSlices;
using editing::textSlice;

namespace {

// Keeps the parts in the order given. The slices are copied, since the elements of an initializer
// list are const and cannot be moved from.
std::vector<OptionSlice> joinedSlices(std::initializer_list<std::vector<OptionSlice>> parts)
{
    std::vector<OptionSlice> slices;
    for (const std::vector<OptionSlice>& part : parts)
        slices.insert(slices.end(), part.begin(), part.end());
    return slices;
}

// One bit has room for two items, so a caller's list should hold no more. It takes bit 0 and can
// share its position with SignSlice, which takes bit 7.
OptionSlice entryTypeSlice(int pos, const QStringList& items)
{
    return listSlice(QStringLiteral("cbxEntryType"), QStringLiteral("Entry Type"), pos, 0, 1, items);
}

} // namespace

OptionSlice SignSlice(int pos)
{
    return listSlice(QStringLiteral("cbxSign"), QStringLiteral("Sign"), pos, 7, 1, {QStringLiteral("+"), QStringLiteral("-")});
}

// Four items fill bits 0 and 1, which leaves bits 4 to 7 of the same position free for the two
// transmit lists of CatTenderSlices.
OptionSlice CatOperationSlice(int pos)
{
    return listSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT Operation"), pos, 0, 2,
                     {QStringLiteral("Non Compulsory"), QStringLiteral("CAT 1 Compulsory"),
                      QStringLiteral("CAT 2 Compulsory"), QStringLiteral("CAT 3 Compulsory")});
}

// The two nibbles fill the eight bits at pos, so whatever follows starts at pos + 2.
std::vector<OptionSlice> KitchenPrinterSlices(int pos)
{
    return {nibbleSlice(QStringLiteral("edtKP2"), QStringLiteral("KP #2"), pos, 0),
            nibbleSlice(QStringLiteral("edtKP1"), QStringLiteral("KP #1"), pos, 4)};
}

// The rate takes characters 0 to 5 and the HALO 6 to 11; entry type and sign share position 12,
// and the tax deletes start at 14.
std::vector<OptionSlice> PercentSlices()
{
    return joinedSlices({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate %"), 0, 6, 100, 6),
                    numberSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO %"), 6, 6, 100, 6),
                    entryTypeSlice(12, {QStringLiteral("Subtotal %"), QStringLiteral("Item %")}), SignSlice(12)},
                   taxDeleteSlices(14)});
}

// Differs from PercentSlices in a HALO of two characters instead of six, which moves all that
// follows down by four: entry type and sign from 12 to 8, the tax deletes from 14 to 10.
std::vector<OptionSlice> DiscountSlices(const QStringList& entryItems)
{
    return joinedSlices({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Amount"), 0, 6, 100, 6),
                    numberSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 6, 2, 1, 6),
                    entryTypeSlice(8, entryItems), SignSlice(8)},
                   taxDeleteSlices(10)});
}

// The switches only leave controls out; every other slice keeps its position and bit. The head
// ends with the bits at position 6, so a caller's own slices can begin at 8.
std::vector<OptionSlice> TenderHeadSlices(bool changeDue, bool closedGcAndGlu)
{
    std::vector<OptionSlice> slices{
        integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 0, 2, 2),
        flagSlice(QStringLiteral("cbxAmount"), QStringLiteral("Amount Entry Compulsory"), 2, 0),
        invertedFlagSlice(QStringLiteral("cbxDrawer"), QStringLiteral("Open Drawer"), 2, 1)};
    if (changeDue)
        slices.push_back(flagSlice(QStringLiteral("cbxChangeDue"), QStringLiteral("Change Due"), 2, 4));
    slices.push_back(flagSlice(QStringLiteral("cbxNonAdd"), QStringLiteral("Non Add Code Compulsory"), 2, 5));
    slices.push_back(flagSlice(QStringLiteral("cbxFooter"), QStringLiteral("Footer Print Compulsory"), 2, 6));
    slices.push_back(flagSlice(QStringLiteral("cbxBill"), QStringLiteral("Bill Print Compulsory"), 2, 7));
    for (const OptionSlice& tax : taxDeleteSlices(4))
        slices.push_back(tax);
    if (closedGcAndGlu)
        slices.push_back(flagSlice(QStringLiteral("cbxClosedGC"), QStringLiteral("Closed GC File Retained"), 6, 0));
    slices.push_back(flagSlice(QStringLiteral("cbxFooterBill"), QStringLiteral("Footer Print On Bill Printer"), 6, 2));
    slices.push_back(flagSlice(QStringLiteral("cbxHeaderBill"), QStringLiteral("Header Print On Bill Printer"), 6, 3));
    slices.push_back(
        invertedFlagSlice(QStringLiteral("cbxShortAmount"), QStringLiteral("Short Amount Tender Enabled"), 6, 4));
    // Three items in two bits, 5 and 6, just above the short-amount flag at bit 4; the fourth
    // value the bits can hold has no item.
    if (closedGcAndGlu)
        slices.push_back(listSlice(QStringLiteral("cbxGLU"), QStringLiteral("GLU / PBLU"), 6, 5, 2,
                                   {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}));
    return slices;
}

std::vector<OptionSlice> ConversionSlices()
{
    return {numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 8, 10000)};
}

std::vector<OptionSlice> RaPoSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 2, 1, 2)};
}

std::vector<OptionSlice> CashInDrawerSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 10, 100)};
}

std::vector<OptionSlice> CheckCashingSlices()
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 8, 100)};
}

// The field is 8 characters wide whatever maxLength is, so a caller can change the entry limit
// without moving anything.
std::vector<OptionSlice> CheckChangeSlices(int maxLength)
{
    return {numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 0, 8, 100, maxLength)};
}

std::vector<OptionSlice> TipSlices()
{
    return {numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100),
            numberSlice(QStringLiteral("edtHALO"), QStringLiteral("HALO"), 6, 2, 1, 2)};
}

// The sign has position 6 to itself here, so the tax deletes start at 8. As in CheckChangeSlices,
// the length passed in leaves the rate's width of 6 as it is.
std::vector<OptionSlice> GratuitySlices(int rateLength)
{
    return joinedSlices({{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100, rateLength), SignSlice(6)},
                   taxDeleteSlices(8)});
}

std::vector<OptionSlice> CatTenderSlices(bool closedGcAndGlu, bool changeDue)
{
    const QStringList transmit{QStringLiteral("Not Transmit"), QStringLiteral("Dial"), QStringLiteral("Pre-Approval")};
    // The two flags go over in the opposite order to this function's own parameters. Both are
    // bool, so the compiler would not notice a swap.
    std::vector<OptionSlice> slices = TenderHeadSlices(changeDue, closedGcAndGlu);
    slices.push_back(CatOperationSlice(8));
    slices.push_back(listSlice(QStringLiteral("cbxCat2"), QStringLiteral("CAT 2"), 8, 4, 2, transmit));
    slices.push_back(listSlice(QStringLiteral("cbxCat3"), QStringLiteral("CAT 3"), 8, 6, 2, transmit));
    // Each type takes six characters, 10 to 15 and 16 to 21, which is why the printers follow at
    // 22 and the chit flag lands at 24.
    slices.push_back(textSlice(QStringLiteral("edtCAT2Type"), QStringLiteral("CAT 2 Trans Type"), 10, 6, 3));
    slices.push_back(textSlice(QStringLiteral("edtCAT3Type"), QStringLiteral("CAT 3 Trans Type"), 16, 6, 3));
    return joinedSlices({slices, PrinterAndChitSlices(22)});
}

std::vector<OptionSlice> PrinterAndChitSlices(int pos)
{
    return joinedSlices(
        {KitchenPrinterSlices(pos), {flagSlice(QStringLiteral("cbxChit"), QStringLiteral("Chit Receipt"), pos + 2, 0)}});
}

// The three flags repeat the names, positions and bits they have in TenderHeadSlices, so a change
// to one place belongs in both. Only the printers move with the caller.
std::vector<OptionSlice> ServiceSlices(int printersAt)
{
    return joinedSlices({{flagSlice(QStringLiteral("cbxBill"), QStringLiteral("Bill Print Compulsory"), 2, 7),
                          flagSlice(QStringLiteral("cbxFooterBill"), QStringLiteral("Footer Print On Bill Printer"), 6, 2),
                          flagSlice(QStringLiteral("cbxHeaderBill"), QStringLiteral("Header Print On Bill Printer"), 6, 3)},
                         PrinterAndChitSlices(printersAt)});
}

// Packs everything into the one position: food stamp at bit 4, entry type at bit 6 and sign at bit
// 7, beside the tax deletes. PercentSlices spreads the same choices over two positions and has its
// entry type at bit 0, so entryTypeSlice does not fit here.
std::vector<OptionSlice> RateKeyFlagSlices(int pos, const QString& subtotal, const QString& item)
{
    std::vector<OptionSlice> slices = taxDeleteSlices(pos);
    slices.push_back(flagSlice(QStringLiteral("chkFoodStamp"), QStringLiteral("Food Stampable"), pos, 4));
    slices.push_back(
        listSlice(QStringLiteral("cbxEntryType"), QStringLiteral("Entry Type"), pos, 6, 1, {subtotal, item}));
    slices.push_back(SignSlice(pos));
    return slices;
}

// Works on its own copy of the slice, so it can wrap a builder's result in place. Any rounding
// other than HalfEven clears the flag.
OptionSlice RoundedBy(OptionSlice slice, base::Rounding rounding)
{
    slice.roundHalfEven = rounding == base::Rounding::HalfEven;
    return slice;
}

// Rate and HALO take characters 0 to 5 and 6 to 11, both rounded the same way, and the flags share
// position 12.
std::vector<OptionSlice> HaloPercentSlices(base::Rounding rounding)
{
    return joinedSlices(
        {{RoundedBy(numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate %"), 0, 6, 100), rounding),
          RoundedBy(numberSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO %"), 6, 6, 100), rounding)},
         RateKeyFlagSlices(12, QStringLiteral("Subtotal %"), QStringLiteral("Item %"))});
}

// Without the HALO, characters 0 and 1 simply have no control and the flags stay at 2.
std::vector<OptionSlice> StatusTenderSlices(bool halo)
{
    std::vector<OptionSlice> slices;
    if (halo)
        slices.push_back(integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 0, 2));
    slices.push_back(invertedFlagSlice(QStringLiteral("cbxDrawer"), QStringLiteral("Open Drawer"), 2, 1));
    slices.push_back(flagSlice(QStringLiteral("cbxAmount"), QStringLiteral("Amount Entry Compulsory"), 2, 0));
    slices.push_back(flagSlice(QStringLiteral("cbxNonAdd"), QStringLiteral("Non Add Code Compulsory"), 2, 5));
    slices.push_back(flagSlice(QStringLiteral("cbxFooter"), QStringLiteral("Footer Print Compulsory"), 2, 6));
    slices.push_back(flagSlice(QStringLiteral("cbxSlip"), QStringLiteral("Slip Print Compulsory"), 2, 7));
    // The returned vector lives until the loop ends, so its slices can be moved out.
    for (OptionSlice& tax : taxDeleteSlices(4))
        slices.push_back(std::move(tax));
    // Bit 4 of position 2 is read inverted here, whereas TenderHeadSlices has its "Change Due"
    // there as a plain flag; the two are not interchangeable.
    slices.push_back(invertedFlagSlice(QStringLiteral("cbxChangeDue"), QStringLiteral("Change Due"), 2, 4));
    slices.push_back(flagSlice(QStringLiteral("cbxVP"), QStringLiteral("VP Compulsory"), 2, 3));
    return slices;
}

FuncKeyDialog::FuncKeyDialog(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                             std::vector<OptionSlice> slices, const QString& caption)
    : TFrmEcrPrgKeyOptions(AOwner, Prg, Table, Source, std::move(slices))
{
    setWindowTitle(caption);
    // These calls belong in the body, where the base form has already been built with the slices.
    EncodeOntoRow();
    StayOnOneKey();
}

} // namespace sharp
