#pragma once

#include "editing/key_option_form.h"
#include "platform/base/decimal.h"

#include <vector>

// The pieces the Sharp families build their function-key dialogs from: the option records'
// fields as the 750 lays them out, the 26-character tender of the 3300 and 770, and the base of
// a dialog that writes onto the key's record.
namespace sharp {


using editing::OptionSlice;

// Characters 0-15 of a percent key: "Rate %", "HALO %" (six digits, x100), entry type and sign
// (bits 0 and 7 of 12-13), the four taxable bits of 14-15.
std::vector<OptionSlice> PercentSlices();
// Characters 0-11 of a discount key: "Amount" (x100), "HALO" (two digits), entry type (items
// `entryItems`) and sign (8-9), the taxable bits of 10-11.
std::vector<OptionSlice> DiscountSlices(const QStringList& entryItems);
// The tender's characters 0-7: "HALO", the flag byte 2-3 ("Change Due" when `changeDue`), the
// taxable bits of 4-5, and the byte 6-7 ("Closed GC File Retained" and "GLU / PBLU" when
// `closedGcAndGlu`).
std::vector<OptionSlice> TenderHeadSlices(bool changeDue, bool closedGcAndGlu);
// "KP #2" and "KP #1": the low and high four bits of the byte at pos.
std::vector<OptionSlice> KitchenPrinterSlices(int pos);
OptionSlice CatOperationSlice(int pos);
// "Sign": bit 7 of the byte at pos.
OptionSlice SignSlice(int pos);

std::vector<OptionSlice> ConversionSlices();
std::vector<OptionSlice> RaPoSlices();
std::vector<OptionSlice> CashInDrawerSlices();
std::vector<OptionSlice> CheckCashingSlices();
// "Halo" of the check/change key, its box taking at most `maxLength` characters (0: any).
std::vector<OptionSlice> CheckChangeSlices(int maxLength);
std::vector<OptionSlice> TipSlices();
// "Rate" of the gratuity key, its box taking at most `rateLength` characters (0: any).
std::vector<OptionSlice> GratuitySlices(int rateLength);


// The tender's 26 characters of the 3300 and 770; the employee-charge key has neither "Closed GC
// File Retained" nor "GLU / PBLU", the cash keys no "Change Due".
std::vector<OptionSlice> CatTenderSlices(bool closedGcAndGlu, bool changeDue = true);
// The kitchen printers of the byte at pos and "Chit Receipt" (bit 0 of the byte after it).
std::vector<OptionSlice> PrinterAndChitSlices(int pos);
// What a service key keeps of the tender: the bill printing, then the kitchen printers and the
// chit at printersAt (10 on the 750, 22 on the 3300 and 770).
std::vector<OptionSlice> ServiceSlices(int printersAt);

// The flag byte at pos of the 450's, 410's and 420's percent and discount keys: the taxable
// deletes (bits 0-3), "Food Stampable" (4), "Entry Type" (6: `subtotal`, `item`) and "Sign" (7).
std::vector<OptionSlice> RateKeyFlagSlices(int pos, const QString& subtotal, const QString& item);
// `slice` with the decimals typed past its field's steps going by `rounding`: half-even, or cut
// toward zero (12.355 at x100 is 1236 or 1235), both on the exact decimal typed.
OptionSlice RoundedBy(OptionSlice slice, base::Rounding rounding);
// Their percent key's characters 0-13: "Rate %" and "HALO %" (six digits, x100) brought to the
// field's steps by `rounding`, and the flag byte at 12. Rounding half-even is the 450's own rule,
// which is why it is the default its percent key takes; the 410 and 420 cut toward zero and say
// so (12.355 is 1235 there, 1236 on the 450).
std::vector<OptionSlice> HaloPercentSlices(base::Rounding rounding = base::Rounding::HalfEven);
// Their tender's characters 0-5: a whole "HALO" (when `halo`), the status byte at 2 ("Open
// Drawer" and "Change Due" set when not checked) and the taxable deletes at 4.
std::vector<OptionSlice> StatusTenderSlices(bool halo);

// A dialog captioned `caption` that writes its controls onto the record the row holds, so the
// characters it does not show keep the register's values (a cleared character going back as
// "0"), and stays on its own key (no Next or Prev).
class FuncKeyDialog : public editing::TFrmEcrPrgKeyOptions
{
public:
    FuncKeyDialog(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                  std::vector<OptionSlice> slices, const QString& caption);
};

} // namespace sharp
