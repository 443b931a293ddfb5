/*
 * Describes the records of the 3301's own function keys as lists of slices, each tying a named
 * control to a place in the key's record. Each dialog class passes its list to
 * sharp::FuncKeyDialog, which does the rest of the work. Positions count characters, and two
 * characters make a byte, so 2, 4 and 6 are successive bytes. The registration function at the end
 * makes the dialogs available by name, which is how the function-key map refers to them.
 */
#include "models/sharp3301/func_key_dialogs.h"

#include "editing/program_form.h"
#include "models/common/func_key_dialogs.h"

#include <QWidget>


using namespace editing;
using namespace sharp;

namespace {

// No codes are passed beside the names, so a name's place in its list stands for the value in the
// record: Credit is 0, Debit 1 and Check 2. Reordering a list would change the meaning of stored
// records. A list must also fit the bits of its slice: two bits have room for four names, one bit
// for two.
const QStringList kCat2Types{QStringLiteral("Credit"), QStringLiteral("Debit"), QStringLiteral("Check")};
const QStringList kCat2Actions{QStringLiteral("Post-Authorization"), QStringLiteral("Dial"),
                               QStringLiteral("Authorization Only")};
const QStringList kCat1Actions{QStringLiteral("Not Transmit"), QStringLiteral("Dial"), QStringLiteral("Debit")};
// Eight names use up the values 0 to 7 of the three-bit CAT 3 slices, so a ninth would not fit.
const QStringList kCat3Actions{QStringLiteral("Chg-Sale"),     QStringLiteral("Debit-Sale"),
                               QStringLiteral("Post-Authorization"), QStringLiteral("Check"),
                               QStringLiteral("Credit-Force"), QStringLiteral("Debit-Force"),
                               QStringLiteral("Tip Entry"),    QStringLiteral("Company Check")};
const QStringList kCardFormats{QStringLiteral("Partial"), QStringLiteral("Full")};

// Appends, so the order of the calls is the order of the slices. The two vectors must be different
// objects, because a vector cannot insert a range of its own elements.
void add(std::vector<OptionSlice>& slices, const std::vector<OptionSlice>& more)
{
    slices.insert(slices.end(), more.begin(), more.end());
}

// The cash/tender and service dialogs use different control names for this setting, so the shared
// slice is copied and renamed; its position 8 and its choices stay as CatOperationSlice() sets
// them.
OptionSlice catOperation(const QString& control)
{
    OptionSlice slice = CatOperationSlice(8);
    slice.control = control;
    return slice;
}

// The card printing of the byte at `pos` and the CAT 1 action code in its top bits.
std::vector<OptionSlice> cardSlices(int pos, const QString& holderCaption, const QString& cat1Control)
{
    // Inverted slices show the opposite of their bit. A byte of 52 hex has bits 1, 4 and 6 set:
    // card holder and card number are unticked, expiration date and signature line are ticked, the
    // format is Partial and the CAT 1 code is 1, Dial.
    return {invertedFlagSlice(QStringLiteral("cbxPrtExpDate"), QStringLiteral("Print Expriation Date"), pos, 0),
            invertedFlagSlice(QStringLiteral("cbxPrtCardHolder"), holderCaption, pos, 1),
            invertedFlagSlice(QStringLiteral("cbxPrtSignatureLn"), QStringLiteral("Print Signature Line"), pos, 2),
            listSlice(QStringLiteral("cbCardFormat"), QStringLiteral("Card Number Format"), pos, 3, 1, kCardFormats),
            invertedFlagSlice(QStringLiteral("cbxPrtCardNumber"), QStringLiteral("Print Card Number"), pos, 4),
            listSlice(cat1Control, QStringLiteral("CAT 1 Action Code"), pos, 6, 2, kCat1Actions)};
}

// Builds the slices for the 30-character records of keys 30 to 44. Bits 2 and 3 of the byte at 2,
// and bits 1 and 7 of the byte at 6, get no slice here. Flags and inverted flags are mixed within
// a byte: with the byte at 2 all zero, Open Drawer is ticked while Amount Entry Compulsory is not.
std::vector<OptionSlice> cashTender3301()
{
    std::vector<OptionSlice> slices{
        integerSlice(QStringLiteral("edtHalo"), QStringLiteral("HALO"), 0, 2, 2),
        flagSlice(QStringLiteral("cbxAmount"), QStringLiteral("Amount Entry Compulsory"), 2, 0),
        invertedFlagSlice(QStringLiteral("cbxDrawer"), QStringLiteral("Open Drawer"), 2, 1),
        invertedFlagSlice(QStringLiteral("cbxChange"), QStringLiteral("Change Due Enabled"), 2, 4),
        flagSlice(QStringLiteral("cbxNonAdd"), QStringLiteral("Non Add Number Entry Compulsory"), 2, 5),
        flagSlice(QStringLiteral("cbxPrtRcptFooter"), QStringLiteral("Print Footer On Receipt"), 2, 6),
        flagSlice(QStringLiteral("cbxPrtBill"), QStringLiteral("Bill Print Compulsory"), 2, 7)};
    add(slices, taxDeleteSlices(4));
    // GLU / PBLU takes bits 5 and 6 of the byte at 6, so Inhibit is 20 hex and Compulsory 40 hex.
    // The byte at 8 is shared with the CAT operation: the CAT 2 type has bits 2 and 3, the action
    // code bits 4 and 5, so Debit with Dial adds 04 and 10 hex. Slices must not overlap, or one
    // control would overwrite another's bits.
    add(slices,
        {flagSlice(QStringLiteral("cbxClosedGC"), QStringLiteral("Closed GC File Retained"), 6, 0),
         flagSlice(QStringLiteral("cbxPrtBillFooter"), QStringLiteral("Print Footer On Bill Printer"), 6, 2),
         flagSlice(QStringLiteral("cbxPrtBillHeader"), QStringLiteral("Header Print On Bill Printer"), 6, 3),
         invertedFlagSlice(QStringLiteral("cbxShortAmount"), QStringLiteral("Short Amount Tender Enabled"), 6, 4),
         listSlice(QStringLiteral("cbGLU"), QStringLiteral("GLU / PBLU"), 6, 5, 2,
                   {QStringLiteral("Enable"), QStringLiteral("Inhibit"), QStringLiteral("Compulsory")}),
         catOperation(QStringLiteral("cbCAT")),
         listSlice(QStringLiteral("cbCat2Type"), QStringLiteral("CAT 2 Type"), 8, 2, 2, kCat2Types),
         listSlice(QStringLiteral("cbCat2ActionCode"), QStringLiteral("CAT 2 Action Code"), 8, 4, 2, kCat2Actions)});
    add(slices, cardSlices(10, QStringLiteral("Print Card Holder Name"), QStringLiteral("cbCat1ActionCode")));
    // The CAT 3 code sits in the top three bits of the byte at 14, so Check, value 3, is 60 hex.
    // The transaction type fills characters 20 to 25 and ends just where the printer and chit
    // slices start.
    add(slices,
        {nibbleSlice(QStringLiteral("edtAuthRcptNumber"), QStringLiteral("Number Of Authorization Receipt"), 12, 0),
         listSlice(QStringLiteral("cbCat3ActionCode"), QStringLiteral("CAT 3 Action Code"), 14, 5, 3, kCat3Actions),
         textSlice(QStringLiteral("edtCat3TransType"), QStringLiteral("CAT 3 Trans Type"), 20, 6, 3)});
    add(slices, PrinterAndChitSlices(26));
    return slices;
}

// Keys 45 and 46 keep the fields they share with the tender keys at the same positions, but
// several control names differ, such as cbxCat2ActionCode for cbCat2ActionCode. A lookup by name
// has to use the names of this dialog.
std::vector<OptionSlice> service3301()
{
    std::vector<OptionSlice> slices{
        flagSlice(QStringLiteral("cbxBillPrtComp"), QStringLiteral("Bill Print Compulsory"), 2, 7),
        flagSlice(QStringLiteral("cbxPrtBillFooter"), QStringLiteral("Footer Print On Bill Printer"), 6, 2),
        flagSlice(QStringLiteral("cbxPrtBillHeader"), QStringLiteral("Header Print On Bill Printer"), 6, 3),
        catOperation(QStringLiteral("cbxCAT")),
        listSlice(QStringLiteral("cbxCat2ActionType"), QStringLiteral("CAT 2 Action Type"), 8, 2, 2, kCat2Types),
        listSlice(QStringLiteral("cbxCat2ActionCode"), QStringLiteral("CAT 2 Action Code"), 8, 4, 2, kCat2Actions)};
    add(slices, cardSlices(10, QStringLiteral("Print Card Holder"), QStringLiteral("cbxCat1ActionCode")));
    add(slices, {nibbleSlice(QStringLiteral("edtAuthRcptNumber"), QStringLiteral("Number Of Receipt"), 12, 0),
                 listSlice(QStringLiteral("cbxCat3ActionCode"), QStringLiteral("CAT 3 Action Code"), 14, 5, 3,
                           kCat3Actions),
                 textSlice(QStringLiteral("edtCat3TransType"), QStringLiteral("CAT 3 Trans Type"), 20, 6, 2)});
    add(slices, PrinterAndChitSlices(26));
    return slices;
}

// The bits are those of cardSlices(), at position 0 because the records of keys 59 to 62 are only
// 2 characters long. The list is separate since its control names and captions differ, so a change
// to the bits belongs in both.
std::vector<OptionSlice> cat2Slices()
{
    return {invertedFlagSlice(QStringLiteral("cbxPrtExpDate"), QStringLiteral("Print Expiration Date"), 0, 0),
            invertedFlagSlice(QStringLiteral("cbxPrtHolderName"), QStringLiteral("Print Card Holder Name"), 0, 1),
            invertedFlagSlice(QStringLiteral("cbxPrtSignatureLn"), QStringLiteral("Print Siganture Line"), 0, 2),
            listSlice(QStringLiteral("cbCardFormat"), QStringLiteral("Card Number Format"), 0, 3, 1, kCardFormats),
            invertedFlagSlice(QStringLiteral("cbxPrtCardNumber"), QStringLiteral("Print Card Number"), 0, 4),
            listSlice(QStringLiteral("cbCAT1"), QStringLiteral("CAT1 Setting"), 0, 6, 2, kCat1Actions)};
}

} // namespace

TfrmEcrPrgSharp3301FuncKeyCashTender::TfrmEcrPrgSharp3301FuncKeyCashTender(QWidget* AOwner, int Mode, tEcrPrg* Prg,
                                                                           db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, cashTender3301(), QStringLiteral("Cash"))
    , m_mode(Mode)
{
    // A cash key has no change due to enable; the box still writes back what it loaded.
    QWidget* change = control(QStringLiteral("cbxChange"));
    // The lookup above relies on the base constructor having built the controls already, and on
    // the name matching its slice in cashTender3301(). Modes other than 1 show the box.
    change->setVisible(m_mode != 1);
    change->setEnabled(m_mode != 1);
}

TfrmEcrPrgSharp3301FuncKeyService::TfrmEcrPrgSharp3301FuncKeyService(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                     ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, service3301(), QStringLiteral("Service"))
{
}

// Shows just the tax delete settings at position 4, although keys 47 to 49 have full 30-character
// records.
TfrmEcrPrgSharp3301FuncKeyEatIn::TfrmEcrPrgSharp3301FuncKeyEatIn(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, taxDeleteSlices(4), QStringLiteral("Eat In"))
{
}

TfrmEcrPrgSharp3301FuncKeyCaChkCAT2::TfrmEcrPrgSharp3301FuncKeyCaChkCAT2(QWidget* AOwner, tEcrPrg* Prg,
                                                                         db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, cat2Slices(), QStringLiteral("Cash"))
{
}

// The field covers characters 0 to 7, which is the whole record of key 63.
TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt::TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt(QWidget* AOwner, tEcrPrg* Prg,
                                                                               db::Table& Table, ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source,
                {textSlice(QStringLiteral("edtRecptNumber"), QStringLiteral("Receipt Number"), 0, 8, 4)},
                QStringLiteral("Cash Check CAT Receipt Number"))
{
}

// Takes the first of the shared tip slices alone, so it depends on the rate staying at the front
// of TipSlices().
TfrmEcrPrgSharp3301FuncKeyTipRate::TfrmEcrPrgSharp3301FuncKeyTipRate(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                     ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, {TipSlices().front()}, QStringLiteral("Tip rate"))
{
}

// The HALO has a key to itself here, so its slice starts at position 0 and needs its own
// definition.
TfrmEcrPrgSharp3301FuncKeyTipHalo::TfrmEcrPrgSharp3301FuncKeyTipHalo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                     ui::TableModel* Source)
    : FuncKeyDialog(AOwner, Prg, Table, Source, {numberSlice(QStringLiteral("edtHALO"), QStringLiteral("HALO"), 0, 2, 1, 2)},
                QStringLiteral("Tip halo"))
{
}

void registerSharp3301FuncKeyDialogs()
{
    // This constructor takes a mode that the registry's factory call does not carry, so a lambda
    // supplies it. A dialog opened through the registry is therefore in mode 2; the cash keys get
    // mode 1 from TdmEcrPrgSharp3301FuncKeys::CreateDialog().
    registerMaintenanceForm(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyCashTender"),
                            [](QWidget* owner, tEcrPrg* prg, db::Table& table, ui::TableModel* source) -> TFrmEcrPrgMnt* {
                                return new TfrmEcrPrgSharp3301FuncKeyCashTender(owner, 2, prg, table, source);
                            });
    // Each string must equal the dialog name in kFuncKeyKinds3301, which the compiler cannot
    // check.
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyService>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyService"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyEatIn>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyEatIn"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyCaChkCAT2>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyCaChkCAT2"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt>(
        QStringLiteral("TfrmEcrPrgSharp3301FuncKeyCaChkCATRcpt"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyTipRate>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyTipRate"));
    registerMaintenanceForm<TfrmEcrPrgSharp3301FuncKeyTipHalo>(QStringLiteral("TfrmEcrPrgSharp3301FuncKeyTipHalo"));
}
