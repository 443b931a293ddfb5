/*
 * Builds the detail forms and the listings for the 600's key tables, and registers both under the
 * names the table specs look them up by. The form constructors read a table's record fields from a
 * temporary program object, bind them to the form's table model and hand the finished descriptors
 * to the base form. The listings come in two shapes: plain column lists for direct keys and
 * capture keys, and blocks of placed cells for auto keys, capture jobs and PLU menus. Labels and
 * field names are paired by hand, so a field renamed in a record layout has to be renamed here
 * too. registerSharp600KeyTableForms must run before a form or listing can be opened by name.
 */
#include "models/sharp600/key_table_forms.h"

#include "editing/program_form.h"
#include "models/common/block_listing.h"
#include "models/common/listing_columns.h"
#include "models/common/table_form_fields.h"
#include "models/sharp600/capture_tables.h"
#include "models/sharp600/key_tables.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

namespace {

// Pads with a zero to two digits, so 7 gives "07" and 12 stays "12". The auto key listing uses it
// inside the field name ("SKSN 07"), but for PLU menus it is for labels alone: their field names
// carry the bare number ("PLU 7") and come from PluField.
QString twoDigitNumber(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// --- Listings --------------------------------------------------------------------------------------

using sharp::BlockCell;
using sharp::Column;

// A column is its heading, the table field it shows and its width. The second text must match the
// record layout's field name exactly: "Key Pos", not the heading "Key Position", and "Level1"
// without a space.
constexpr Column kDirectKey600[] = {{"Number", "Number", 50},  {"Key Position", "Key Pos", 60},
                                    {"Key Type", "Key Type", 50}, {"Level 1", "Level1", 75},
                                    {"Level 2", "Level2", 75},  {"Level 3", "Level3", 75},
                                    {"Level 4", "Level4", 75},  {"Level 5", "Level5", 75}};
constexpr Column kCaptureKey600[] = {{"Capture Number", "Capture No", 75},
                                     {"Text", "Text", 100},
                                     {"Print Capture Key Text", "Print Capture", 115},
                                     {"Enforcing Data Capture", "Data Capture", 115},
                                     {"Job Number", "Job No", 60}};
// The first text is the name the listing is registered under, and for direct keys it repeats the
// .listing entry of the table's spec. A new one-line listing needs no more than a row here, as the
// registration loops over this array.
constexpr sharp::Listing kLineListings600[] = {
    {"TFrmEcrPrgSharp600DirectKeyQr", "Direct Key", kDirectKey600},
    {"TFrmEcrPrgSharp600CaptureKeyQr", "Capture Key Preset", kCaptureKey600},
};

// "Auto Key Number", then the fifty steps under "SKSN #", six to a column.
sharp::BlockListing autoKeyListing()
{
    sharp::BlockListing listing{QStringLiteral("Auto Key"),
                                {{0, 0, QStringLiteral("Auto Key Number"), 90, QStringLiteral("Auto Num"), 50},
                                 {1, 0, QStringLiteral("SKSN #"), 60, {}}}};
    for (int step = 1; step <= tEcrPrgSharp600AutoKey::kSteps; ++step)
        listing.cells.push_back({2 + (step - 1) % 6, 60.0 * ((step - 1) / 6), QString::number(step), 18,
                                 QStringLiteral("SKSN ") + twoDigitNumber(step), 42});
    return listing;
}

// "Capture Number", then a column a prompt.
sharp::BlockListing captureJobListing()
{
    sharp::BlockListing listing{QStringLiteral("Capture Job Preset"),
                                {{0, 0, QStringLiteral("Capture Number"), 90, QStringLiteral("Capture No"), 40}},
                                true};
    for (int n = 1; n <= tEcrPrgSharp600CaptureJob::kPrompts; ++n) {
        // A prompt's label and value take 118 + 60 = 178, which leaves a gap of 2 within the pitch
        // of 180. Prompt 3 starts at x = 360.
        const qreal x = 180.0 * (n - 1);
        const QString number = QString::number(n);
        // These pairs are stems to which the prompt number is appended: first the label, then the
        // field name. The trailing space belongs to the name, so "Min " and 2 give the field "Min
        // 2".
        const std::pair<QString, QString> lines[] = {
            {QStringLiteral("Text "), QStringLiteral("Text ")},
            {QStringLiteral("Data Entry Type "), QStringLiteral("Data Entry ")},
            {QStringLiteral("Minimum Length "), QStringLiteral("Min ")},
            {QStringLiteral("Maximum Length "), QStringLiteral("Max ")},
            {QStringLiteral("Print Capture Key Text "), QStringLiteral("Print Capture ")},
        };
        int line = 1;
        for (const auto& [head, field] : lines)
            listing.cells.push_back({line++, x, head + number, 118, field + number, 60});
    }
    return listing;
}

// "Menu Number" and "Menu Text", and to their right the fifteen PLUs, three to a column.
sharp::BlockListing pluMenuListing()
{
    // The two texts on the left take 65 + 30 and 65 + 105 in width, so they end by 170 and stay
    // clear of the PLU columns, which begin at 175.
    sharp::BlockListing listing{QStringLiteral("PLU Menu"),
                                {{0, 0, QStringLiteral("Menu Number"), 65, QStringLiteral("Number"), 30},
                                 {1, 0, QStringLiteral("Menu Text"), 65, QStringLiteral("Text"), 105}}};
    for (int n = 1; n <= tEcrPrgSharp600PLUMenu::kEntries; ++n)
        listing.cells.push_back({(n - 1) % 3, 175.0 + 72.0 * ((n - 1) / 3), QStringLiteral("PLU ") + twoDigitNumber(n),
                                 34, tEcrPrgSharp600PLUMenu::PluField(n), 38});
    return listing;
}

// Built at the first call and then shared by the data entry lists of all prompts.
const QStringList& dataEntryItems()
{
    static const QStringList kItems = {QStringLiteral("Inhibit"), QStringLiteral("Character"), QStringLiteral("Numeric")};
    return kItems;
}

} // namespace

// --- Direct key ------------------------------------------------------------------------------------

TFrmEcrPrgSharp600DirectKey::TFrmEcrPrgSharp600DirectKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgSharp750DirectKey(AOwner, Prg, Table, Source,
                                  Spec{.layout = tEcrPrgSharp600DirectKey().RecordFields(),
                                       .keyPosField = QStringLiteral("Key Pos"),
                                       .types = sharp::directkey::KeyTypeItems(),
                                       .levels = tEcrPrgSharp600DirectKey::kLevels,
                                       .lowestDepartment = tEcrPrgSharp600DirectKey::Rules().lowestDepartment,
                                       .highestDepartment = tEcrPrgSharp600DirectKey::kHighestDepartment,
                                       .highestPlu = tEcrPrgSharp600DirectKey::Rules().highestPlu(),
                                       .unusedHint = QStringLiteral("You can not edit this key.")})
{
}

// --- Capture presets -------------------------------------------------------------------------------

TFrmEcrPrgSharp600CaptureJob::TFrmEcrPrgSharp600CaptureJob(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Capture Job Preset"));
    const sharp::FormFields f(tEcrPrgSharp600CaptureJob().RecordFields(), *dtsToUse());
    // The capture number is given no page, while the five fields of prompt n go together on the
    // page "Prompt n".
    std::vector<ui::FieldDescriptor> fields{f.number(QStringLiteral("Capture Number"), QStringLiteral("Capture No"))};
    for (int n = 1; n <= tEcrPrgSharp600CaptureJob::kPrompts; ++n) {
        const QString number = QString::number(n);
        const QString prompt = QStringLiteral("Prompt ") + number;
        fields.push_back(f.text(QStringLiteral("Text ") + number, QStringLiteral("Text ") + number, 12).onPage(prompt));
        fields.push_back(f.list(QStringLiteral("Data Entry Type ") + number, QStringLiteral("Data Entry ") + number,
                                dataEntryItems())
                             .onPage(prompt));
        fields.push_back(f.number(QStringLiteral("Minimum Length ") + number, QStringLiteral("Min ") + number).onPage(prompt));
        fields.push_back(f.number(QStringLiteral("Maximum Length ") + number, QStringLiteral("Max ") + number).onPage(prompt));
        fields.push_back(
            f.check(QStringLiteral("Print Capture Key Text ") + number, QStringLiteral("Print Capture ") + number).onPage(prompt));
    }
    setFields(std::move(fields));
}

TFrmEcrPrgSharp600CaptureKey::TFrmEcrPrgSharp600CaptureKey(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Capture Key Preset"));
    // The layout comes from a new program object of the table's own class and not from Prg, so the
    // constructor does not depend on Prg's actual type.
    const sharp::FormFields f(tEcrPrgSharp600CaptureKey().RecordFields(), *dtsToUse());
    setFields({
        f.number(QStringLiteral("Capture Number"), QStringLiteral("Capture No")),
        f.list(QStringLiteral("Enforcing Data Capture"), QStringLiteral("Data Capture"),
               {QStringLiteral("No"), QStringLiteral("End"), QStringLiteral("Begin")}),
        f.number(QStringLiteral("Job No"), QStringLiteral("Job No")),
        f.text(QStringLiteral("Text"), QStringLiteral("Text"), 12),
        f.check(QStringLiteral("Print Capture Key Text"), QStringLiteral("Print Capture")),
    });
}

// --- PLU menu --------------------------------------------------------------------------------------

TFrmEcrPrgSharp600PLUMenuFm::TFrmEcrPrgSharp600PLUMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("PLU Menu"));
    const sharp::FormFields f(tEcrPrgSharp600PLUMenu().RecordFields(), *dtsToUse());
    // The label reads "Menu Title" but the field is "Text"; its 16 is the length the record layout
    // gives that field.
    std::vector<ui::FieldDescriptor> fields{f.number(QStringLiteral("Menu Number"), QStringLiteral("Number")),
                                            f.text(QStringLiteral("Menu Title"), QStringLiteral("Text"), 16)};
    // The order follows the enum MenuType: Inhibit 0, Menu 1, Plu 2. CheckRow and the record
    // coding compare the stored value with that enum, so the two orders have to change together.
    const QStringList kinds = {QStringLiteral("INHIBIT"), QStringLiteral("MENU"), QStringLiteral("PLU")};
    // A PLU code takes the register's twelve digits, as the record bounds it.
    for (int n = 1; n <= tEcrPrgSharp600PLUMenu::kEntries; ++n) {
        // Five entries share a page, so entry 7 goes to "Entries 06-10". The kind and the number
        // of an entry must get the same page, as they are filled in together.
        const QString page = QStringLiteral("Entries %1").arg(n <= 5 ? "01-05" : n <= 10 ? "06-10" : "11-15");
        fields.push_back(f.list(twoDigitNumber(n), tEcrPrgSharp600PLUMenu::MenuTypeField(n), kinds).onPage(page));
        fields.push_back(
            f.number(QStringLiteral("PLU ") + twoDigitNumber(n), tEcrPrgSharp600PLUMenu::PluField(n)).onPage(page));
    }
    setFields(std::move(fields));
    // The editors are fetched by column, so this has to wait until setFields has received the
    // fields. The object names use the bare number, as in "cbMenu7" and "edtPLU7".
    for (int n = 1; n <= tEcrPrgSharp600PLUMenu::kEntries; ++n) {
        fieldForm()->editor(f.column(tEcrPrgSharp600PLUMenu::MenuTypeField(n)))->setObjectName(QStringLiteral("cbMenu%1").arg(n));
        fieldForm()->editor(f.column(tEcrPrgSharp600PLUMenu::PluField(n)))->setObjectName(QStringLiteral("edtPLU%1").arg(n));
    }
}

// Checks the fifteen entries of the current row in order, working on the model's values and not on
// the editors. It stops at the first menu or PLU entry without a number, shows the message and
// returns false. Inhibited entries before that one have had their number set to 0 by then, and
// they keep it.
bool TFrmEcrPrgSharp600PLUMenuFm::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    const int row = model.currentRow();
    for (int n = 1; n <= tEcrPrgSharp600PLUMenu::kEntries; ++n) {
        const QModelIndex type = model.index(row, model.column(tEcrPrgSharp600PLUMenu::MenuTypeField(n)));
        const QModelIndex number = model.index(row, model.column(tEcrPrgSharp600PLUMenu::PluField(n)));
        // An empty value converts to 0, so an entry with no kind counts as inhibited, and an entry
        // with a kind but an empty number is refused like one that holds 0.
        if (type.data(Qt::EditRole).toLongLong() == tEcrPrgSharp600PLUMenu::Inhibit) {
            model.setData(number, 0);
        } else if (number.data(Qt::EditRole).toLongLong() == 0) {
            ui::prompter().information(QStringLiteral("You cannot have a Menu or PLU that is 0!"));
            return false;
        }
    }
    // The zeros above went into the model directly, past the editors, so the form is brought back
    // to the model's values. A refused row returns earlier and does not get here, which leaves
    // what the user typed in place to be corrected.
    fieldForm()->revert();
    return true;
}

// Auto keys get a listing but no detail form, in line with their spec, which names none.
void registerSharp600KeyTableForms()
{
    registerMaintenanceForm<TFrmEcrPrgSharp600DirectKey>(QStringLiteral("TFrmEcrPrgSharp600DirectKey"));
    registerMaintenanceForm<TFrmEcrPrgSharp600CaptureJob>(QStringLiteral("TFrmEcrPrgSharp600CaptureJob"));
    registerMaintenanceForm<TFrmEcrPrgSharp600CaptureKey>(QStringLiteral("TFrmEcrPrgSharp600CaptureKey"));
    registerMaintenanceForm<TFrmEcrPrgSharp600PLUMenuFm>(QStringLiteral("TFrmEcrPrgSharp600PLUMenuFm"));
    for (const sharp::Listing& listing : kLineListings600)
        registerGridListing(QString::fromLatin1(listing.className), sharp::factoryOf(listing));
    // These listings hold strings put together at run time, so they cannot be constexpr like the
    // line listings. As statics they are built once and last until the program ends, however long
    // the registered factories are in use.
    static const sharp::BlockListing kAutoKey = autoKeyListing();
    static const sharp::BlockListing kCaptureJob = captureJobListing();
    static const sharp::BlockListing kPluMenu = pluMenuListing();
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600AutoKeyQr"), sharp::factoryOf(kAutoKey));
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600CaptureJobQr"), sharp::factoryOf(kCaptureJob));
    registerGridListing(QStringLiteral("TFrmEcrPrgSharp600PLUMenuQr"), sharp::factoryOf(kPluMenu));
}
