/*
 * Makes the 750 known to the rest of the program. One run-once function registers the models,
 * programming tables and reports with the object stream, adds the PLU report's export data, and
 * then calls the functions that register option forms, printouts and editors. FormClassNames()
 * works the other way round: it creates a blank object of each program that one ROM lists and
 * collects the form names those objects give. It therefore depends on the registration having run
 * first.
 */
#include "models/sharp750/sharp750_classes.h"

#include "core/model/model_classes.h"
#include "core/model/polls/export_traits.h"
#include "core/model/sharp/sharp_classes.h"
#include "models/common/poll_exports.h"
#include "models/common/program_classes.h"
#include "models/common/report_option_forms.h"
#include "models/sharp750/daily_dept_reports.h"
#include "models/sharp750/dept_forms.h"
#include "models/sharp750/dept_table.h"
#include "models/sharp750/direct_key_form.h"
#include "models/sharp750/direct_key_table.h"
#include "models/sharp750/drive_thru_glu_reports.h"
#include "models/sharp750/employee_reports.h"
#include "models/sharp750/employee_table.h"
#include "models/sharp750/file_alloc_table.h"
#include "models/sharp750/func_key_table.h"
#include "models/sharp750/grand_total_form.h"
#include "models/sharp750/grand_totals.h"
#include "models/sharp750/hourly_reports.h"
#include "models/sharp750/keyboard_table.h"
#include "models/sharp750/numeric_tables.h"
#include "models/sharp750/plu_detail_form.h"
#include "models/sharp750/plu_grid_form.h"
#include "models/sharp750/plu_list_tables.h"
#include "models/sharp750/plu_printouts.h"
#include "models/sharp750/plu_reports.h"
#include "models/sharp750/plu_sale_form.h"
#include "models/sharp750/plu_table.h"
#include "models/sharp750/printer_form.h"
#include "models/sharp750/printer_table.h"
#include "models/sharp750/recipe_forms.h"
#include "models/sharp750/recipe_tables.h"
#include "models/sharp750/report_option_forms.h"
#include "models/sharp750/report_printouts.h"
#include "models/sharp750/server_report.h"
#include "models/sharp750/server_table.h"
#include "models/sharp750/setting_tables.h"
#include "models/sharp750/srv_table.h"
#include "models/sharp750/staff_forms.h"
#include "models/sharp750/stock_hourly_printouts.h"
#include "models/sharp750/stock_reports.h"
#include "models/sharp750/table_forms.h"
#include "models/sharp750/tax_table.h"
#include "models/sharp750/tecr_sharp750.h"
#include "models/sharp750/text_tables.h"
#include "models/sharp750/tlog_printout.h"
#include "models/sharp750/tlog_report.h"
#include "models/sharp750/trans_report.h"
#include "models/sharp750/trans_server_printouts.h"

#include <QSet>

void registerSharp750Classes()
{
    // A plain flag without a lock, so calls are expected from one thread.
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once instead of registering twice.
    registered = true;
    // Called here too, so that the bases come before their 750 descendants even for a caller that
    // has not registered them.
    registerSharpClasses();
    sharp::registerReportOptionForms();
    registerEcrClass<tEcrSharp750>();
    // Only the general 750 class is put on offer here; the two ROM classes below are registered
    // without being offered.
    tEcrSharp::OfferModel(tEcrSharp750::StaticClass(), 9);
    registerEcrClass<tEcrSharp750RAC1A>();
    registerEcrClass<tEcrSharp750RAC1B>();

    // The programming tables (the grand-total parent is in no list and is not stored).
    registerEcrPrgClass<tEcrPrgSharp750AutoKey>();
    // A new programming table needs a line in this block, as the stream can only recreate classes
    // it has been told of. The class name is what stored machines refer to, so renaming a class
    // affects data already saved.
    registerEcrPrgClass<tEcrPrgSharp750CondTbl>();
    registerEcrPrgClass<tEcrPrgSharp750CurrencyTxt>();
    registerEcrPrgClass<tEcrPrgSharp750DateTime>();
    registerEcrPrgClass<tEcrPrgSharp750DeptGrp>();
    registerEcrPrgClass<tEcrPrgSharp750FileAlloc>();
    registerEcrPrgClass<tEcrPrgSharp750FunctionText>();
    registerEcrPrgClass<tEcrPrgSharp750GLUCode>();
    registerEcrPrgClass<tEcrPrgSharp750GTCurnt>();
    registerEcrPrgClass<tEcrPrgSharp750GTCnsldt>();
    registerEcrPrgClass<tEcrPrgSharp750InlinePreset>();
    registerEcrPrgClass<tEcrPrgSharp750JobLocTbl>();
    registerEcrPrgClass<tEcrPrgSharp750LnkPLUTbl>();
    registerEcrPrgClass<tEcrPrgSharp750LogoText>();
    registerEcrPrgClass<tEcrPrgSharp750MixandMtchTbl>();
    registerEcrPrgClass<tEcrPrgSharp750Mngr>();
    registerEcrPrgClass<tEcrPrgSharp750PLUGrp>();
    registerEcrPrgClass<tEcrPrgSharp750PLUHourlyGrp>();
    registerEcrPrgClass<tEcrPrgSharp750PLUMenu>();
    registerEcrPrgClass<tEcrPrgSharp750Preset>();
    registerEcrPrgClass<tEcrPrgSharp750ScaleTbl>();
    registerEcrPrgClass<tEcrPrgSharp750SetPLUtbl>();
    registerEcrPrgClass<tEcrPrgSharp750Ssp>();
    registerEcrPrgClass<tEcrPrgSharp750TaxTbl>();
    registerEcrPrgClass<tEcrPrgSharp750ZCounts>();
    registerEcrPrgClass<tEcrPrgSharp750Srv>();
    registerEcrPrgClass<tEcrPrgSharp750Server>();
    // Registered for the whole program although only the RAC1A lists it: registration makes a
    // class known, and a model's own list decides whether it is shown.
    registerEcrPrgClass<tEcrPrgSharp750ServerAppend>();
    registerEcrPrgClass<tEcrPrgSharp750DirectKey>();
    registerEcrPrgClass<tEcrPrgSharp750Employee>();
    registerEcrPrgClass<tEcrPrgSharp750Prntr>();
    registerEcrPrgClass<tEcrPrgSharp750RecipeTbl>();
    registerEcrPrgClass<tEcrPrgSharp750Ingrdnt>();
    // The PLU table's parent is stored too (older program sets hold it), then its programs.
    registerEcrPrgClass<tEcrPrgSharp750PLU>();
    registerEcrPrgClass<tEcrPrgSharp750PluAppend>();
    registerEcrPrgClass<tEcrPrgSharp750PluCO>();
    registerEcrPrgClass<tEcrPrgSharp750PLU002>();
    registerEcrPrgClass<tEcrPrgSharp750PLUSale>();
    registerEcrPrgClass<tEcrPrgSharp750Dept>();
    registerEcrPrgClass<tEcrPrgSharp750DeptAppend>();
    registerEcrPrgClass<tEcrPrgSharp750DeptCO>();

    // The reports, in the stream's order. The ingredient and server-transaction classes are
    // read back from stored machines only: no model lists them.
    registerEcrRptClass<tEcrRptSharp750Daily>();
    // A new report also needs its line in this block, placed with the stream's order in mind.
    registerEcrRptClass<tEcrRptSharp750Dept>();
    registerEcrRptClass<tEcrRptSharp750DeptMrkDwn>();
    registerEcrRptClass<tEcrRptSharp750DrvThru>();
    registerEcrRptClass<tEcrRptSharp750DrvThruClsd>();
    registerEcrRptClass<tEcrRptSharp750EmplSls>();
    registerEcrRptClass<tEcrRptSharp750EmplTim>();
    registerEcrRptClass<tEcrRptSharp750Glu>();
    registerEcrRptClass<tEcrRptSharp750GluClsd>();
    registerEcrRptClass<tEcrRptSharp750Hourly>();
    registerEcrRptClass<tEcrRptSharp750HourlyGrp>();
    registerEcrRptClass<tEcrRptSharp750Ingrdnt>();
    registerEcrRptClass<tEcrRptSharp750IngrdntStck>();
    registerEcrRptClass<tEcrRptSharp750Plu>();
    // The export layout and the inventory source are tied to the PLU report alone. The other PLU
    // reports, by department and for stock, get neither here.
    pollexport::registerLayoutTraits<tEcrRptSharp750Plu>(sharp::PluNumExport({QStringLiteral("PLU")}));
    // The class and its quantity, amount and number columns are given as text, so a rename in the
    // PLU report has to be repeated here or the names no longer agree.
    pollexport::registerInventorySource<tEcrRptSharp750Plu>(
        {QStringLiteral("tEcrRptSharp750Plu"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
         QStringLiteral("PLU NUM")});
    registerEcrRptClass<tEcrRptSharp750PluByDept>();
    registerEcrRptClass<tEcrRptSharp750PluStck>();
    registerEcrRptClass<tEcrRptSharp750Srvr>();
    registerEcrRptClass<tEcrRptSharp750SrvrTrans>();
    registerEcrRptClass<tEcrRptSharp750TLog>();
    registerEcrRptClass<tEcrRptSharp750Trans>();

    // Programs and reports name their forms by text, as the preset's spec does with
    // "TfrmEcrPrgSharp750Preset", so a form's registered name must match the text in the spec
    // exactly.
    registerSharp750OptionForms();
    registerSharp750Printouts();
    registerSharp750DirectKeyForms();
    registerSharp750StaffForms();
    registerSharp750PrinterForm();
    registerSharp750RecipeForms();
    registerSharp750Forms();
    registerSharp750StockHourlyPrintouts();
    registerSharp750TransPrintouts();
    registerSharp750PluPrintouts();
    registerSharp750GrandTotalForm();
    registerSharp750TLogPrintout();
    registerSharp750DeptForms();
    registerSharp750PluForms();
    registerSharp750PluDetailForm();
    registerSharp750PluSaleForm();
    // No function-key or keyboard class stands in the table list above; this call and the next are
    // all that is done for them here.
    registerSharp750FuncKeys();
    registerSharp750Keyboard();
}

namespace sharp750 {

// Gives each form name once, in the order the programs first mention it.
QStringList FormClassNames()
{
    QStringList names;
    // The set answers whether a name was met before, while the list keeps the order, which a QSet
    // does not.
    QSet<QString> seen;
    // Only programs on the RAC1A's list are asked, so a form named solely by a program of another
    // ROM does not appear.
    for (const TClass* cls : sharp::RegisteredClasses(ProgramClassNames(Rom::RAC1A))) {
        // The names are virtual methods of an object, not of its class, so a temporary one is
        // made; it is freed at the end of each turn, while the collected strings live on.
        std::unique_ptr<TObject> object = cls->CreateBlank();
        const auto* prg = objectCast<tEcrPrg>(object.get());
        // Passes over a class that cannot be created as a program.
        if (prg == nullptr)
            continue;
        // Empty names are dropped, as a program need not have all three forms. "Server" and
        // "Server Append" carry the same three names in their specs, so the second of them adds
        // nothing.
        for (const QString& name : {prg->GetFormClass(), prg->GetDetailForm(), prg->GetGrdRptForm()})
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
    }
    return names;
}

} // namespace sharp750
