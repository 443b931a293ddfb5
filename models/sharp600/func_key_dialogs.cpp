/*
 * Describes the 600's function key dialogs as lists of slices, a slice tying one control to a
 * place in the key's hex record, and hands each list to the shared FuncKeyDialog. The free
 * functions build the lists and join small ones into larger ones, so a setting common to several
 * keys has one definition. Positions count hex characters from 0 and a byte takes two, so a flag
 * is given by its byte's position and a bit. The percent and discount dialogs also name the three
 * fields their record is spread over. The function at the end registers the dialogs under their
 * class names.
 */
#include "models/sharp600/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/sharp600/func_key_table.h"

using namespace editing;
using namespace sharp;

namespace {

// 20 PLUs of 14 digits make 280 characters, exactly the two lists of kPluListChars (140) each. A
// change to either number has to go with the list size and the record lengths in
// func_key_table.cpp.
constexpr int kPlus600 = 20;
constexpr int kPluDigits600 = 14;

// Appends the parts in the order given and leaves them otherwise as they are. It does not look for
// two slices on the same bits, so whoever adds a part has to check its positions against the
// others.
std::vector<OptionSlice> joined600(std::initializer_list<std::vector<OptionSlice>> parts)
{
    std::vector<OptionSlice> slices;
    for (const std::vector<OptionSlice>& part : parts)
        slices.insert(slices.end(), part.begin(), part.end());
    return slices;
}

// The bit is 4 for every key that has the setting, but the byte moves with the key's record: 14
// for percent and group discount, 10 for discount.
OptionSlice foodStamp600(int pos)
{
    return flagSlice(QStringLiteral("chkFoodStamp"), QStringLiteral("Food Stamp"), pos, 4);
}

// The three flags share one byte, and the control's number is one higher than its bit: chkGrp1 is
// bit 0 and chkGrp3 is bit 2.
std::vector<OptionSlice> groupDiscounts600(int pos)
{
    std::vector<OptionSlice> slices;
    for (int n = 1; n <= 3; ++n)
        slices.push_back(flagSlice(QStringLiteral("chkGrp%1").arg(n),
                                   QStringLiteral("Group Discount %1").arg(n), pos, n - 1));
    return slices;
}

// "PLU 1" to "PLU 20": 14 digits each, in the lists that follow the 30 characters of "Options".
std::vector<OptionSlice> plus600()
{
    // Positions start at 30, after the padded "Options", and not where the register's own record
    // has its PLUs (20 or 16). PLU 1 is at 30, PLU 10 at 30 + 9 * 14 = 156, and PLU 11 at 170, the
    // first character of "PLU2". PLU 20 ends at 310, the sum of the three fields, so no PLU is
    // split between two lists.
    std::vector<OptionSlice> slices;
    for (int n = 1; n <= kPlus600; ++n)
        slices.push_back(integerSlice(QStringLiteral("edtPLU%1").arg(n), QStringLiteral("PLU %1").arg(n),
                                      tEcrPrgSharp600FuncKeys::kOptionsChars + (n - 1) * kPluDigits600,
                                      kPluDigits600));
    return slices;
}

// The order of the shares sets the positions: "Options" covers 0 to 29, "PLU1" 30 to 169 and
// "PLU2" 170 to 309. plus600 counts on this order, and the names have to be those of the table's
// fields.
std::vector<RecordShare> recordWithPlus600()
{
    return {{QStringLiteral("Options"), tEcrPrgSharp600FuncKeys::kOptionsChars},
            {QStringLiteral("PLU1"), tEcrPrgSharp600FuncKeys::kPluListChars},
            {QStringLiteral("PLU2"), tEcrPrgSharp600FuncKeys::kPluListChars}};
}

// The food stamp, the group discounts and the job follow the shared percent slices at 14, 16 and
// 18. The job ends at 20, which is the number of characters that keys 1 to 5 keep in "Options";
// the ten after it are padding and belong to no control.
std::vector<OptionSlice> percent600()
{
    return joined600({PercentSlices(),
                      {foodStamp600(14)},
                      groupDiscounts600(16),
                      {numberSlice(QStringLiteral("edtKDE"), QStringLiteral("KDE"), 18, 2, 1, 2)},
                      plus600()});
}

// The food stamp, the group discounts and the job each stand four characters earlier than in
// percent600: 10, 12 and 14 instead of 14, 16 and 18. The job therefore ends at 16, the share of
// "Options" that keys 6 to 10 use.
std::vector<OptionSlice> discount600()
{
    return joined600(
        {DiscountSlices({QStringLiteral("Subtotal %"), QStringLiteral("Item %")}),
         {flagSlice(QStringLiteral("chkRegEntry"), QStringLiteral("Entry in Reg"), 8, 2), foodStamp600(10)},
         groupDiscounts600(12),
         {numberSlice(QStringLiteral("edtKDE"), QStringLiteral("KDE"), 14, 2)},
         plus600()});
}

// The same two-character field serves records of different layout, so the caller gives the
// position: 0 where the job is the whole record, 2 where a HALO stands before it.
OptionSlice dataEntryJob600(int pos)
{
    return numberSlice(QStringLiteral("edtKDE"), QStringLiteral("Data Entry Job#"), pos, 2, 1, 2);
}

// The job at 2 and 3 closes the four-character record of keys 17, 20 and 21.
std::vector<OptionSlice> poTax600()
{
    return joined600({RaPoSlices(), {dataEntryJob600(2)}});
}

// Starts from the paid-out layout and adds a third byte at 4, which is why keys 18 and 19 have
// records of six characters instead of four. A change to poTax600 changes these two keys as well.
std::vector<OptionSlice> ra600()
{
    return joined600({poTax600(),
                      {flagSlice(QStringLiteral("chkPos"), QStringLiteral("Positive# chk for ITC"), 4, 0),
                       flagSlice(QStringLiteral("chkNeg"), QStringLiteral("Negative# chk for ITC"), 4, 1),
                       flagSlice(QStringLiteral("chkITC"), QStringLiteral("ITC Entry Compulsory"), 4, 2)}});
}

// "Positive# Check" and "Negative# Check": bits 1 and 2 of the byte at 8.
std::vector<OptionSlice> numberChecks600()
{
    return {flagSlice(QStringLiteral("cbxPos"), QStringLiteral("Positive# Check"), 8, 1),
            flagSlice(QStringLiteral("cbxNeg"), QStringLiteral("Negative# Check"), 8, 2)};
}

// Bit 3 of the byte at 2, a byte that the tenders fill with further flags. The food-stamp tender
// puts its own at bits 1, 5, 6 and 7, and check and charge add "Change Due" at bit 4.
OptionSlice compulsoryVp600()
{
    return flagSlice(QStringLiteral("cbxVP"), QStringLiteral("Compulsory VP"), 2, 3);
}

// "KP #3" beside the chit at 22 and the data-entry job at 28, which close every tender's record.
std::vector<OptionSlice> thirdPrinterAndJob600()
{
    // "KP #3" takes only half of the byte at 22, from bit 4 up, so it must be written without
    // disturbing the chit in the other half. The job at 28 and 29 ends exactly at the 30
    // characters of a tender's record.
    return {nibbleSlice(QStringLiteral("edtKP3"), QStringLiteral("KP #3"), 22, 4),
            integerSlice(QStringLiteral("edtKDE"), QStringLiteral("Data Entry Job#"), 28, 2, 2)};
}

// The kitchen printers at 20 and 22, the chit and the data-entry job.
std::vector<OptionSlice> printersAndJob600()
{
    return joined600({PrinterAndChitSlices(20), thirdPrinterAndJob600()});
}

// CAT operation, card printing, the CAT settings, the account and the receipts (10 to 19); the
// captions of the CAT lists name the CATs the key's kind uses.
std::vector<OptionSlice> cardSettings600(const QStringList& catItems, const QString& transmit,
                                         const QString& media, const QString& authorisation)
{
    // "Account" is the high digit of the byte at 16: 0, 4 or 8.
    return {listSlice(QStringLiteral("cbxCAT"), QStringLiteral("CAT Operation"), 10, 0, 2, catItems),
            flagSlice(QStringLiteral("cbxNoExp"), QStringLiteral("No Expiration Printing"), 12, 0),
            flagSlice(QStringLiteral("cbxNoName"), QStringLiteral("No Name of Card Holder Printing"), 12, 1),
            flagSlice(QStringLiteral("cbxNoSign"), QStringLiteral("No Signature Line Printing"), 12, 2),
            flagSlice(QStringLiteral("cbxNoFull"), QStringLiteral("Full Card Number Format"), 12, 3),
            flagSlice(QStringLiteral("cbxNoCard"), QStringLiteral("No Card Number Printing"), 12, 4),
            listSlice(QStringLiteral("cbxCat2"), transmit, 12, 6, 2,
                      {QStringLiteral("Not Transmit"), QStringLiteral("Dial"), QStringLiteral("Debit")}),
            flagSlice(QStringLiteral("cbxNegITC"), QStringLiteral("Acct Negative#"), 14, 3),
            flagSlice(QStringLiteral("cbxPosITC"), QStringLiteral("Acct Positive#"), 14, 4),
            listSlice(QStringLiteral("cbxCat4"), media, 14, 0, 2,
                      {QStringLiteral("Credit"), QStringLiteral("Debit"), QStringLiteral("Check")}),
            listSlice(QStringLiteral("cbxCat3"), authorisation, 14, 6, 2,
                      {QStringLiteral("Post-Auth"), QStringLiteral("Dial"), QStringLiteral("Auth-Only")}),
            listSlice(QStringLiteral("cbxAcct"), QStringLiteral("Account"), 16, 6, 2,
                      {QStringLiteral("Online Compulsory"), QStringLiteral("Offline Compulsory"),
                       QStringLiteral("Card Read Compulsory")}),
            integerSlice(QStringLiteral("edtCATR"), QStringLiteral("No. of Receipt"), 18, 2, 3)};
}

// The order of the captions is the stored value, since the list is the two-bit number at bit 0 of
// the byte at 10: "Not Compulsory" is 0 and "Account Compulsory" is 3. With four entries the two
// bits are full, so a fifth would not fit.
QStringList cashCatItems600()
{
    return {QStringLiteral("Not Compulsory"), QStringLiteral("CAT1 Compulsory"),
            QStringLiteral("CAT2 Compulsory"), QStringLiteral("Account Compulsory")};
}

// Cash, check and charge share this layout. The callers differ in "Change Due" and in the wording
// of the CAT operation list; no position depends on either.
std::vector<OptionSlice> tender600(bool changeDue, const QStringList& catItems)
{
    std::vector<OptionSlice> head = TenderHeadSlices(false, true);
    head.push_back(compulsoryVp600());
    // Cash passes false and gets no control for bit 4 of the byte at 2. As a dialog writes only
    // what it shows, that bit of a cash key stays as it was received.
    if (changeDue)
        head.push_back(invertedFlagSlice(QStringLiteral("cbxChangeDue"), QStringLiteral("Change Due"), 2, 4));
    return joined600({head,
                      {flagSlice(QStringLiteral("cbxGasDisc"), QStringLiteral("Gas Discount"), 8, 0)},
                      numberChecks600(),
                      cardSettings600(catItems, QStringLiteral("CAT 1"), QStringLiteral("CAT 2 Media"),
                                      QStringLiteral("CAT 2")),
                      printersAndJob600()});
}

std::vector<OptionSlice> fsTender600()
{
    // This tender has no card settings, so the characters from 10 to 19 have no control and keep
    // the register's values. "GLU / PBLU" fills bits 5 and 6 of the byte at 6: "Inhibit" sets bit
    // 5 (hex 20) and "Compulsory" sets bit 6 (hex 40), beside the flags at bits 0, 2 and 3.
    return joined600(
        {{invertedFlagSlice(QStringLiteral("cbxDrawer"), QStringLiteral("Open Drawer"), 2, 1),
          compulsoryVp600(),
          flagSlice(QStringLiteral("cbxNonAdd"), QStringLiteral("Non Add Code Compulsory"), 2, 5),
          flagSlice(QStringLiteral("cbxFooter"), QStringLiteral("Footer Print Compulsory"), 2, 6),
          flagSlice(QStringLiteral("cbxBill"), QStringLiteral("Bill Print Compulsory"), 2, 7),
          flagSlice(QStringLiteral("cbxClosedGC"), QStringLiteral("Closed GC File Retained"), 6, 0),
          flagSlice(QStringLiteral("cbxFooterBill"), QStringLiteral("Footer Print On Bill Printer"), 6, 2),
          flagSlice(QStringLiteral("cbxHeaderBill"), QStringLiteral("Header Print On Bill Printer"), 6, 3),
          listSlice(QStringLiteral("cbxGLU"), QStringLiteral("GLU / PBLU"), 6, 5, 2,
                    {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")})},
         numberChecks600(),
         printersAndJob600()});
}

// Joins thirdPrinterAndJob600 and not printersAndJob600, because the latter would bring the
// printers and chit at 20 and 22 a second time. The CAT captions are one number higher than in
// tender600, but the bits behind them are the same.
std::vector<OptionSlice> finalTender600()
{
    // The bill printing of ServiceSlices, with its printers and chit at 20 and 22.
    return joined600({ServiceSlices(20),
                      cardSettings600(cashCatItems600(), QStringLiteral("CAT 2"),
                                      QStringLiteral("CAT 3 Media"), QStringLiteral("CAT 3")),
                      thirdPrinterAndJob600()});
}

// Four characters of rate and two of HALO fill the six-character record of key 71.
std::vector<OptionSlice> tip600()
{
    return {numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 4, 100),
            numberSlice(QStringLiteral("edtHalo"), QStringLiteral("Halo"), 4, 2)};
}

// Rate at 0, HALO at 6, sign at 12 and job at 16 fill the 18 characters of keys 73 to 75. The tax
// deletes and the food stamp are both placed on the byte at 14, the food stamp at bit 4, so the
// two must keep to different bits.
std::vector<OptionSlice> groupDiscount600()
{
    return joined600(
        {{numberSlice(QStringLiteral("edtRate"), QStringLiteral("Rate"), 0, 6, 100),
          numberSlice(QStringLiteral("edtHALO"), QStringLiteral("HALO"), 6, 6, 100), SignSlice(12)},
         taxDeleteSlices(14),
         {foodStamp600(14), numberSlice(QStringLiteral("edtKDE"), QStringLiteral("Data Entry Job"), 16, 2)}});
}

} // namespace

TFrmEcrPrgSharp600FuncKeyPercent::TFrmEcrPrgSharp600FuncKeyPercent(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, percent600(), QStringLiteral("Percent Key"))
{
    // The PLU slices start at position 30, past the end of "Options". Naming the three fields here
    // gives those positions their place in "PLU1" and "PLU2".
    KeepRecordIn(recordWithPlus600());
}

TFrmEcrPrgSharp600FuncKeyDiscount::TFrmEcrPrgSharp600FuncKeyDiscount(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, discount600(), QStringLiteral("Discount Key"))
{
    // Needed for the same reason as in the percent dialog: the 20 PLUs lie beyond "Options". The
    // shorter head of 16 characters makes no difference, because the padding brings both kinds of
    // key to 30.
    KeepRecordIn(recordWithPlus600());
}

TfrmEcrPrgSharp600FuncKeyPoTax::TfrmEcrPrgSharp600FuncKeyPoTax(QWidget* AOwner, tEcrPrg* Prg,
                                                               db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, poTax600(), QStringLiteral("TfrmEcrPrgSharp600FuncKeyPoTax"))
{
}

TfrmEcrPrgSharp600FuncKeyRa::TfrmEcrPrgSharp600FuncKeyRa(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, ra600(), QStringLiteral("TfrmEcrPrgSharp600FuncKeyRa"))
{
}

TfrmEcrPrgSharp600FuncKeyCashTender::TfrmEcrPrgSharp600FuncKeyCashTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table,
                                                                         ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, tender600(false, cashCatItems600()), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp600FuncKeyFSTender::TfrmEcrPrgSharp600FuncKeyFSTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, fsTender600(), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp600FuncKeyFinalTender::TfrmEcrPrgSharp600FuncKeyFinalTender(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table,
                                                                           ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, finalTender600(), QStringLiteral("Cash"))
{
}

// The list replaces cashCatItems600 only for its spelling with "#". The meanings stand in the same
// order, so a stored value of 2 is the second CAT here as it is for cash.
TfrmEcrPrgSharp600FuncKeyCheckCharge::TfrmEcrPrgSharp600FuncKeyCheckCharge(QWidget* AOwner, tEcrPrg* Prg,
                                                                           db::Table& Table,
                                                                           ui::TableModel* Source)
    : FuncKeyDialog(
          AOwner, Prg, Table, Source,
          tender600(true, {QStringLiteral("Not Compulsory"), QStringLiteral("CAT#1 Compulsory"),
                           QStringLiteral("CAT#2 Compulsory"), QStringLiteral("Account Compulsory")}),
          QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp600FuncKeyKDE::TfrmEcrPrgSharp600FuncKeyKDE(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, {dataEntryJob600(0)},
                    QStringLiteral("TfrmEcrPrgSharp600FuncKeyKDE"))
{
}

TfrmEcrPrgSharp600FuncKeyCaChkHalo::TfrmEcrPrgSharp600FuncKeyCaChkHalo(QWidget* AOwner, tEcrPrg* Prg,
                                                                       db::Table& Table,
                                                                       ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CheckCashingSlices(),
                    QStringLiteral("TfrmEcrPrgSharp600FuncKeyCaChkHalo"))
{
}

TfrmEcrPrgSharp600FuncKeyTip::TfrmEcrPrgSharp600FuncKeyTip(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, tip600(), QStringLiteral("TfrmEcrPrgSharp600FuncKeyTip"))
{
}

// The tax deletes at 4 are all this dialog shows of a 30-character record. The rest of the record
// of keys 44 to 46 has no control and is kept.
TfrmEcrPrgSharp600FuncKeyEatIn::TfrmEcrPrgSharp600FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg,
                                                               db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, taxDeleteSlices(4), QStringLiteral("Cash"))
{
}

TfrmEcrPrgSharp600FuncKeyGrpDisc::TfrmEcrPrgSharp600FuncKeyGrpDisc(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, groupDiscount600(),
                    QStringLiteral("TfrmEcrPrgSharp600FuncKeyGrpDisc"))
{
}

TfrmEcrPrgSharp600FuncKeyGratuity::TfrmEcrPrgSharp600FuncKeyGratuity(QWidget* AOwner, tEcrPrg* Prg,
                                                                     db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, GratuitySlices(0),
                    QStringLiteral("TfrmEcrPrgSharp600FuncKeyGratuity"))
{
}

TfrmEcrPrgSharp600FuncKeyCIDHalo::TfrmEcrPrgSharp600FuncKeyCIDHalo(QWidget* AOwner, tEcrPrg* Prg,
                                                                   db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, CashInDrawerSlices(),
                    QStringLiteral("TfrmEcrPrgSharp600FuncKeyCIDHalo"))
{
}

// The strings have to match both the class names and the dialog names in the key kinds of
// func_key_table.cpp, letter for letter. Percent and discount begin with "TFrm", the others with
// "Tfrm". A new dialog needs its line here as well as its row there.
void registerSharp600FuncKeyDialogs()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600FuncKeyPercent>(
        QStringLiteral("TFrmEcrPrgSharp600FuncKeyPercent"));
    registerMaintenanceForm<TFrmEcrPrgSharp600FuncKeyDiscount>(
        QStringLiteral("TFrmEcrPrgSharp600FuncKeyDiscount"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyPoTax>(QStringLiteral("TfrmEcrPrgSharp600FuncKeyPoTax"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyRa>(QStringLiteral("TfrmEcrPrgSharp600FuncKeyRa"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyCashTender>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyCashTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyFSTender>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyFSTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyFinalTender>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyFinalTender"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyCheckCharge>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyCheckCharge"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyKDE>(QStringLiteral("TfrmEcrPrgSharp600FuncKeyKDE"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyCaChkHalo>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyCaChkHalo"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyTip>(QStringLiteral("TfrmEcrPrgSharp600FuncKeyTip"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyEatIn>(QStringLiteral("TfrmEcrPrgSharp600FuncKeyEatIn"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyGrpDisc>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyGrpDisc"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyGratuity>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyGratuity"));
    registerMaintenanceForm<TfrmEcrPrgSharp600FuncKeyCIDHalo>(
        QStringLiteral("TfrmEcrPrgSharp600FuncKeyCIDHalo"));
}
