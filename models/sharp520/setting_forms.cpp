/*
 * Builds the maintenance forms for the 520's system parameters, presets, kitchen printers and Z
 * counters. Three of them only hand a list of field names and captions to a base class, which
 * makes the controls. The kitchen printer form puts its own field descriptors together, because
 * two printers and the chit repeat the same controls under different column prefixes. Forms and
 * tables meet through field names, so a name here has to be spelled as in the table's record
 * layout. registerSharp520Forms() files the forms under the names that the tables' specs ask for.
 */
#include "models/sharp520/setting_forms.h"

#include "editing/program_form.h"
#include "models/sharp520/counter_tables.h"
#include "models/sharp520/srv_table.h"
#include "platform/ui/table_model.h"

#include <QTabWidget>

namespace {

using sharp::PresetEntry;

// Entries meant for one tab share a constant so that their page text is exactly the same; the
// trailing blank is part of it.
constexpr const char* kPresetPage1to4 = "Optional Features 1 - 4 ";
constexpr const char* kPresetPage5to13 = "Option Features 5 - 13";
// presetNumber520() puts its entries on this page by itself; the one check box here, "Power
// Saving", names the page in its entry.
constexpr const char* kPresetMisc520 = "Miscellaneous";

// `field` has to match a name in tEcrPrgSharp520Preset::Layout(), odd spellings included, while
// `caption` is display text and may differ. The members left out keep their defaults.
constexpr PresetEntry presetCheck520(const char* field, const char* page, const char* caption)
{
    return {field, page, caption};
}
// The register's digits bound the number (the record's range).
constexpr PresetEntry presetNumber520(const char* field, const char* caption)
{
    // The closing true sets a number apart from a check box, and the null pointer is there to
    // reach that member: "VP Num" becomes {"VP Num", "Miscellaneous", "Number of Times of VP",
    // nullptr, true}.
    return {field, kPresetMisc520, caption, nullptr, true};
}

// In record order.
constexpr PresetEntry kPreset520[] = {
    presetCheck520("OP XZ Report", kPresetPage1to4, "OP X/Z Report"),
    presetCheck520("PO Operation In REG", kPresetPage1to4, "PO Operation in Reg Mode"),
    presetCheck520("Refund Return In REG", kPresetPage1to4, "Refund Type of Sale Function in Reg Mode"),
    presetCheck520("RFND SALES key", kPresetPage1to4, "\"RFND\" and \"RETURN\" key in Reg Mode"),
    presetCheck520("Direct Void In Reg", kPresetPage1to4, "Direct Void Function in Reg Mode"),
    presetCheck520("Indirect Void In REG", kPresetPage1to4, "Indirect Void In Reg Mode"),
    presetCheck520("Subtotal Void In REG", kPresetPage1to4, "Subtotal Void in Reg Mode"),
    presetCheck520("RFNDandRTN", kPresetPage1to4, "Refund and Return VP"),
    presetCheck520("First Last Item Void", kPresetPage1to4, "The First Last Item Void"),
    presetCheck520("PLU Shift Lvl Reset", kPresetPage1to4, "Manual PLU Shift Level Reset"),
    presetCheck520("PLU Lvl Shift", kPresetPage1to4, "Mgr Only PLU Level Shift"),
    presetCheck520("Print num Purch", kPresetPage1to4, "Print Number of Purchases"),
    presetCheck520("Time Print", kPresetPage1to4, "Time Print"),
    presetCheck520("Journal", kPresetPage1to4, "Journal"),
    presetCheck520("Item VP", kPresetPage1to4, "Item VP"),
    presetCheck520("Neg VP", kPresetPage1to4, "Compulsory (-) VP"),
    presetCheck520("Zero Skip Server", kPresetPage1to4, "Server"),
    presetCheck520("Zero Skip Trans", kPresetPage1to4, "Transaction"),
    presetCheck520("Zero Skip Dept", kPresetPage1to4, "Department"),
    presetCheck520("Zero Skip PLU", kPresetPage1to4, "PLU"),
    presetCheck520("Zero Skip Hourly", kPresetPage1to4, "Hourly"),
    presetCheck520("Zero Skip Daily", kPresetPage1to4, "Daily"),
    presetCheck520("SharePrctInDept", kPresetPage1to4, "Share% Printing in Dept Report"),
    presetCheck520("TipEntry", kPresetPage1to4, "Fix-rate Tip Entry"),
    presetCheck520("CoverCountEntry", kPresetPage1to4, "Compulsory Cover Count Entry"),
    presetCheck520("PLUShiftAutoReset", kPresetPage1to4, "PLU Shift Level Auto Reset Receipt"),
    presetCheck520("PLU Price Shift", kPresetPage5to13, "PLU Price Shift"),
    presetCheck520("PLU Price Level Reset", kPresetPage5to13, "PLU Price Level Reset"),
    presetCheck520("PLU Price Level Auto", kPresetPage5to13, "PLU Price Level Auto Reset Timing"),
    presetCheck520("Void Mode In REG", kPresetPage5to13, "Void Mode In Reg Mode"),
    presetCheck520("No Sale In REG", kPresetPage5to13, "No Sale In Reg Mode"),
    presetCheck520("Final In REG Zero Subttl", kPresetPage5to13, "Finalize in Reg Mode when ST = 0"),
    presetCheck520("Prnt GLUPBLU on Slip", kPresetPage5to13, "Print Item in GLU/PBLU on Slip"),
    presetCheck520("Tip Paid In REG", kPresetPage5to13, "Tip Paid in Reg Mode"),
    presetCheck520("Trans In Out In REG", kPresetPage5to13, "Trans In/Out In Reg Mode"),
    presetCheck520("RA Entry", kPresetPage5to13, "GLU, PBLU entry onlu for RA"),
    presetCheck520("CACHK VP", kPresetPage5to13, "Compulsory Check Cashing VP"),
    presetCheck520("RA VP", kPresetPage5to13, "Compulsory RA VP"),
    presetCheck520("PO VP", kPresetPage5to13, "Compulsory PO VP"),
    presetCheck520("Tip VP", kPresetPage5to13, "Compulsory Tip In/Tip paid VP"),
    presetCheck520("Birthday Printing", kPresetPage5to13, "Birthday Print"),
    presetCheck520("FooterLogo Print", kPresetPage5to13, "Footer Graphic Logo Print"),
    presetCheck520("UPC Learning Function", kPresetPage5to13, "Learning Function of UPC(EAN)"),
    presetCheck520("Price Change in Reg", kPresetPage5to13, "Price Change Function in Reg"),
    presetCheck520("Price Shift Prnt", kPresetPage5to13, "Print Price Shift Text on Receipt/Journal"),
    presetCheck520("Price Entry ISBN", kPresetPage5to13, "Price entry after ISBN/ISSN"),
    presetNumber520("Initial Slip Line", "Initial Slip Feed Line"),
    presetNumber520("Slip Max Line", "Slip Print Max Line Number"),
    presetNumber520("VP Num", "Number of Times of VP"),
    presetNumber520("Feed After Print", "Feed Line After Printing Difeer St"),
    presetNumber520("Drawer Alarm", "Drawer Alarm"),
    presetNumber520("Hourly Rpt", "Hourly report"),
    presetNumber520("Secret Code Pgm1", "Secret Code PGM1"),
    presetNumber520("Secret Code X1Z1", "Secret Code X1/Z1"),
    presetNumber520("Secret Code X2Z2", "Secret Code X2/Z2"),
    presetNumber520("Power Saving Time", "Power Saving Time"),
    presetCheck520("Power Saving", kPresetMisc520, "Power Saving Function When Time is Displayed"),
    presetNumber520("Doughnut Tax Ex Count", "Doughnut Tax Exempt Count"),
    presetNumber520("UPC Record Delete", "UPC (EAN) Record Delete Period"),
};

// The two strings of a pair are alike except in the last, "Daily Net Z2" and "Daily Z2", so their
// order within a pair matters.
constexpr sharp::CounterCaption kZCounts520[] = {
    {"General Z1", "General Z1"}, {"Hourly Z1", "Hourly Z1"},   {"PLU Z1", "PLU Z1"},         {"Server Z1", "Server Z1"},
    {"PBLU Z1", "PBLU Z1"},       {"General Z2", "General Z2"}, {"Daily Net Z2", "Daily Z2"},
};

// The controls of one kitchen printer (`prefix` "KP1" or "KP2") or, without the printer's own
// switches, of the chit.
void addPrinterControls(std::vector<ui::FieldDescriptor>& editors, const ui::TableModel& model, const QString& prefix,
                        const QString& page, bool printer)
{
    // Finds the column by its full field name: prefix "KP1" and suffix "Tax Prnt" give "KP1 Tax
    // Prnt". The blank is added here, so neither part carries one.
    const auto column = [&](const char* suffix) { return model.column(prefix + QLatin1Char(' ') + QLatin1String(suffix)); };
    const auto check = [&](const char* caption, const char* suffix) {
        editors.push_back(ui::checkBoxField(QString::fromLatin1(caption), column(suffix)).onPage(page));
    };
    // tEcrPrgSharp520KP::Layout() has no logo or cut field for the chit, so there would be no
    // column to look up.
    if (printer) {
        check("Logo Text Print", "Logo Txt Prnt");
        check("Auto Cut", "Auto Cut");
    }
    // These five exist under all three prefixes, in the order of bits 0 to 4 of the record's
    // printing byte.
    check("Taxable Status Print", "Tax Prnt");
    check("Quantity Print When '1'", "Qty Prnt");
    check("Dept/PLU/UPC Code Print", "DeptPlu Prnt");
    check("Unit Price Print", "Price Prnt");
    check("Amount Print", "Amount Prnt");
    if (!printer)
        return;
    // An item's place in the list is the number stored, so "TM-U220" is held as 1. A new model
    // belongs at the end; anywhere else it would change the meaning of numbers already stored.
    editors.push_back(ui::indexComboField(QStringLiteral("Kind of Printer"), column("Printer"),
                                          {QStringLiteral("TM-U200"), QStringLiteral("TM-U220"),
                                           QStringLiteral("TM-T88(3)"), QStringLiteral("TM-T88(3) + Logo")})
                          .onPage(page));
    // With "Nothing" as item 0, the numbers 1 and 2 are those of KP1 and KP2.
    editors.push_back(ui::indexComboField(QStringLiteral("Second KP"), column("Second KP"),
                                          {QStringLiteral("Nothing"), QStringLiteral("KP1"), QStringLiteral("KP2")})
                          .onPage(page));
    // Twelve characters is also the length the layout gives the name.
    editors.push_back(ui::textField(QStringLiteral("Name"), column("Name"), 12).onPage(page));
}

} // namespace

// The entries come from the same settings list that lays out the record, so form and record follow
// one source.
TFrmEcrPrg520SrvFm::TFrmEcrPrg520SrvFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Srv(AOwner, Prg, Table, Source, tEcrPrgSharp520Srv::FormEntries(),
                            QStringLiteral("SRV Parameters"))
{
}

TfrmEcrPrgSharp520Preset::TfrmEcrPrgSharp520Preset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgSharpPreset(AOwner, Prg, Table, Source, kPreset520, QStringLiteral("Preset"))
{
}

// The controls are composed after the base constructor has run, since their columns are looked up
// in the model that dtsToUse() gives. All three pages are gathered first and handed over in one
// setFields() call.
TFrmEcrPrgSharp520KP::TFrmEcrPrgSharp520KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    // Without a program object the class name serves as the title; with one, the title is left
    // alone here.
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("FrmEcrPrgSharp520KP"));
    std::vector<ui::FieldDescriptor> editors;
    addPrinterControls(editors, *dtsToUse(), QStringLiteral("KP1"), QStringLiteral(" KP 1 "), true);
    addPrinterControls(editors, *dtsToUse(), QStringLiteral("KP2"), QStringLiteral(" KP 2 "), true);
    // Passing false gives the chit five check boxes, where each printer gets seven and three
    // further fields.
    addPrinterControls(editors, *dtsToUse(), QStringLiteral("Chit"), QStringLiteral(" Chit "), false);
    setFields(std::move(editors));
}

// Every activation returns the form to its first page, whichever tab was open before. The base
// runs first so that the page is chosen last.
void TFrmEcrPrgSharp520KP::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // pages() can be null, and then there is no tab to select.
    if (QTabWidget* pages = fieldForm()->pages())
        pages->setCurrentIndex(0);
}

// The temporary table object serves only to supply its record fields; it lives until the base
// constructor call is complete.
TFrmEcrPrgSharp520ZCounts::TFrmEcrPrgSharp520ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharpZCounts(AOwner, Prg, Table, Source, tEcrPrgSharp520ZCounts().RecordFields(), kZCounts520)
{
}

void registerSharp520Forms()
{
    registerMaintenanceForm<TFrmEcrPrg520SrvFm>(QStringLiteral("TFrmEcrPrg520SrvFm"));
    // The text has to equal the form name in the table's ProgramSpec, here with a small f after
    // the T.
    registerMaintenanceForm<TfrmEcrPrgSharp520Preset>(QStringLiteral("TfrmEcrPrgSharp520Preset"));
    registerMaintenanceForm<TFrmEcrPrgSharp520KP>(QStringLiteral("TFrmEcrPrgSharp520KP"));
    registerMaintenanceForm<TFrmEcrPrgSharp520ZCounts>(QStringLiteral("TFrmEcrPrgSharp520ZCounts"));
}
