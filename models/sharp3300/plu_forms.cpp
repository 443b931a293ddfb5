/*
 * Provides the starting values of PLU rows and the windows that use them: the grid, its defaults
 * form, the record form and the sale list. The functions in sharp3300 hold the rules, and the
 * grid's overrides only pass them on to the 750 grid it derives from. The grid can also run on a
 * PLU table with fewer columns, so new rows skip absent fields, and the constructor disables the
 * commands whose fields are not all there. Column names are built as text and must match the
 * table's exactly.
 */
#include "models/sharp3300/plu_forms.h"

#include "core/model/tecr.h"
#include "models/sharp3300/key_colors.h"
#include "models/sharp3300/plu_table.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <QPushButton>

#include <algorithm>

namespace sharp3300 {

namespace {

// Besides being filled, this column marks the start of the range that PluNewRow empties.
const QString kPluName = QStringLiteral("Price Name 1");
// Yellow.
constexpr int kNewKeyColour = 14;

QString keyText(int n)
{
    // No blank before the number here, unlike "Zero Price 1": both spellings are column names.
    return QStringLiteral("Key Text%1").arg(n);
}

QString zeroPrice(int n)
{
    return QStringLiteral("Zero Price %1").arg(n);
}

} // namespace

void PluNewRow(db::Table& table, bool registerDefaults)
{
    // Comes first because the PLU number is read from the row right after it, and the key texts
    // and the name are made from that number.
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    const qint64 number = table.value(QStringLiteral("PLU Num")).toLongLong();
    // A PLU table of another family that this grid edits (the 700's) may lack some of them.
    const auto set = [&table](const QString& field, const QVariant& value) {
        if (table.fieldIndex(field) >= 0)
            table.setValue(field, value);
    };
    // All five key texts start as the same padded PLU number.
    for (int i = 1; i <= 5; ++i)
        set(keyText(i), sharp::PaddedPluNumber(number));
    set(kPluName, sharp::RegisterPluName(number));
    set(QStringLiteral("Department"), 1);
    set(QStringLiteral("Key Attrib"), kNewKeyColour);
    set(QStringLiteral("Amt Entry Type"), 2);
    set(zeroPrice(1), true);
    // Without the register's defaults the row goes on to be emptied from "Price Name 1" to
    // "Stock". Values set above in columns outside that range stay.
    if (registerDefaults)
        return;
    const db::TableDef& def = table.def();
    const int stock = table.fieldIndex(QStringLiteral("Stock"));
    // The range follows the order of the columns, both ends included, so moving a column in the
    // table definition changes what is emptied. If either end is missing its index is negative and
    // the loop does not run.
    for (int i = table.fieldIndex(kPluName); i >= 0 && i <= stock; ++i)
        table.setValue(def.fields[size_t(i)].name, QVariant());
}

std::vector<sharp::PluFillDefault> RegisterPluDefaults()
{
    std::vector<sharp::PluFillDefault> defaults;
    // The sharp:: prefix is needed: without it the call would find this function and recurse. The
    // shared list is taken over except for its "Enabled Item" fields.
    for (sharp::PluFillDefault& fill : sharp::RegisterPluDefaults())
        if (!fill.field.startsWith(QLatin1String("Enabled Item")))
            defaults.push_back(std::move(fill));
    defaults.push_back({QStringLiteral("Key Attrib"), kNewKeyColour});
    // Only "Zero Price 1" is true, as in PluNewRow; 2 to 5 get an explicit false so that a fill
    // has a value for them.
    for (int i = 1; i <= 5; ++i)
        defaults.push_back({zeroPrice(i), i == 1});
    // The key texts have no constant to fill in, since the text depends on the PLU number; the
    // entry carries the PaddedNumber kind instead.
    for (int i = 1; i <= 5; ++i)
        defaults.push_back({keyText(i), {}, sharp::PluFillDefault::Name::PaddedNumber, true});
    return defaults;
}

QStringList VerifiedPluFields()
{
    // The grid also uses this list to decide whether Verify is offered, so adding a field disables
    // the button on a table that lacks it.
    QStringList fields = {kPluName, QStringLiteral("Price 1"), QStringLiteral("Department"), QStringLiteral("Amt Entry Type")};
    for (int i = 1; i <= 4; ++i)
        fields << QStringLiteral("Taxable%1").arg(i);
    fields << QStringLiteral("Commission") << QStringLiteral("Scale") << QStringLiteral("Tare Tbl Num")
           << QStringLiteral("Sign") << QStringLiteral("Price Shift") << QStringLiteral("Coupon PLU")
           << QStringLiteral("Condiment Type") << QStringLiteral("Condiment Entry") << QStringLiteral("Condiment Tbl Num")
           << QStringLiteral("Menu Type") << QStringLiteral("Set Link Tbl Num") << QStringLiteral("Mix Match Tbl Num")
           << QStringLiteral("Base Qty");
    for (int i = 1; i <= 5; ++i)
        fields << QStringLiteral("Recipe Tbl %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Hourly Grp %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        fields << QStringLiteral("Group %1").arg(i);
    fields << QStringLiteral("Priority Grp") << QStringLiteral("Modified Output") << QStringLiteral("Key Attrib");
    for (int i = 1; i <= 5; ++i)
        fields << zeroPrice(i);
    fields << QStringLiteral("CHIT Receipt") << QStringLiteral("Output KP Num 1") << QStringLiteral("Output KP Num 2")
           << QStringLiteral("CVM CTRL CHAR");
    // Starts at 2 because "Price 1" is already at the head of the list.
    for (int i = 2; i <= 5; ++i)
        fields << QStringLiteral("Price %1").arg(i);
    fields << QStringLiteral("Minimum Stock") << QStringLiteral("Stock");
    return fields;
}

} // namespace sharp3300

namespace {

QString modelNameOf(const tEcrPrg* prg)
{
    // Falls back to "3300" when there is no program or it has no owner, so the colour functions
    // get a model name in either case.
    return prg != nullptr && prg->Owner() != nullptr ? prg->Owner()->ModelName() : QStringLiteral("3300");
}

} // namespace

// --- Defaults form and grid ----------------------------------------------------------------------------

TfrmEcrPrgSharp3300FillPLU::TfrmEcrPrgSharp3300FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, PluFields::ZeroPrices)
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

TfrmEcrPrgSharp3300PluGrd::TfrmEcrPrgSharp3300PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PluGrd(AOwner, Prg, Table, Source, sharp::DateStamps::Deleted::Never)
{
    // The ampersand makes the next letter the button's shortcut key.
    btnInvtExp()->setText(QStringLiteral("&Listing Export"));
    btnVerify()->setText(QStringLiteral("&Verify"));
    btnFillBlanks()->setText(QStringLiteral("&Fill Blanks"));
    // On a PLU table that lacks fields these commands name (the 700's), they are not offered.
    const auto hasAll = [&Table](const QStringList& fields) {
        return std::all_of(fields.begin(), fields.end(), [&Table](const QString& f) { return Table.fieldIndex(f) >= 0; });
    };
    QStringList filled;
    // Collects the names from the same function that RegisterFillDefaults returns, so the test
    // below covers the fields the register's defaults would fill.
    for (const sharp::PluFillDefault& fill : sharp3300::RegisterPluDefaults())
        filled << fill.field;
    // One missing field is enough to disable a button. The test runs once, when the grid is built.
    btnVerify()->setEnabled(hasAll(sharp3300::VerifiedPluFields()));
    btnFillBlanks()->setEnabled(hasAll(filled));
}

void TfrmEcrPrgSharp3300PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp3300::PluNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp3300PluGrd::VerifiedFields() const
{
    return sharp3300::VerifiedPluFields();
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp3300PluGrd::RegisterFillDefaults() const
{
    return sharp3300::RegisterPluDefaults();
}

std::optional<std::vector<sharp::PluFillDefault>> TfrmEcrPrgSharp3300PluGrd::UserFillDefaults()
{
    // The form lives only for this call, so its defaults are taken before it goes out of scope.
    TfrmEcrPrgSharp3300FillPLU form(EcrPrg(), this);
    // Leaving the form without accepting gives no list at all, which a caller can tell from an
    // accepted but empty one.
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

// --- Record form -----------------------------------------------------------------------------------------

TFrmEcrPrgSharp3300Plu::TFrmEcrPrgSharp3300Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source,
                            KeyFields{&tEcrPrgSharp3300PLU().RecordFields(), sharp3300::KeyColorNames(modelNameOf(Prg)),
                                      [](db::Table& table) { sharp3300::PluNewRow(table, true); }})
{
    // Uses the same model name as the colour names given to the base class, so panel and names
    // belong to one model. It needs the field form, which the base constructor has to set up
    // first.
    m_colorPanel = sharp3300::addKeyColorPanel(*fieldForm(), dtsToUse()->column(QStringLiteral("Key Attrib")),
                                               modelNameOf(Prg));
}

// --- Sale lists ------------------------------------------------------------------------------------------

TfrmEcrPrgSharp3300PLUSale::TfrmEcrPrgSharp3300PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp3300PLU", false)
{
}

void registerSharp3300PluForms()
{
    // TfrmEcrPrgSharp3300FillPLU is not registered here, as UserFillDefaults creates it directly.
    registerMaintenanceForm<TfrmEcrPrgSharp3300PluGrd>(QStringLiteral("TfrmEcrPrgSharp3300PluGrd"));
    registerMaintenanceForm<TFrmEcrPrgSharp3300Plu>(QStringLiteral("TFrmEcrPrgSharp3300Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp3300PLUSale>(QStringLiteral("TfrmEcrPrgSharp3300PLUSale"));
}
