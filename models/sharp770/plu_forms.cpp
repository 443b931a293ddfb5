/*
 * Fits the inherited PLU forms to the 770 mostly by supplying values: the starting values of a new
 * row, the defaults for filling blanks, the fields to verify and the listing rules. PluNewRow()
 * serves both the grid and the record form; the grid passes its caller's choice of defaults on,
 * while the record form always asks for them. Filling blanks uses a separate list, whose prices
 * differ from those of a new row.
 */
#include "models/sharp770/plu_forms.h"

#include "models/common/plu_files.h"
#include "models/sharp770/plu_table.h"
#include "platform/db/table.h"

#include <QPushButton>

namespace sharp770 {

namespace {

const QString kPluName = QStringLiteral("Price Name 1");

QString zeroPrice(int n)
{
    return QStringLiteral("Zero Price %1").arg(n);
}

} // namespace

void PluNewRow(db::Table& table, bool registerDefaults)
{
    // The general starting values go in first, so that the 770's own values below replace them
    // where both set a field.
    TFrmEcrPrgMnt::tblToUseNewRecord(table);
    // The name is made from the number, so "PLU Num" has to be in the row by now; an unset number
    // converts to 0 and gives the name of PLU 0.
    table.setValue(kPluName, sharp::RegisterPluName(table.value(QStringLiteral("PLU Num")).toLongLong()));
    table.setValue(QStringLiteral("Department"), 1);
    table.setValue(QStringLiteral("Amt Entry Type"), 2);
    for (int i = 1; i <= 5; ++i)
        table.setValue(QStringLiteral("Price %1").arg(i), 0);
    table.setValue(zeroPrice(1), true);
    if (registerDefaults)
        return;
    const db::TableDef& def = table.def();
    const int stock = table.fieldIndex(QStringLiteral("Stock"));
    // Blanks by position, from "Price Name 1" through "Stock" in the order of the table
    // definition, which also clears the values set above. A field moved out of that span would
    // keep its value, and one moved into it would be cleared. If either end is not found and its
    // index is negative, the loop does not run.
    for (int i = table.fieldIndex(kPluName); i >= 0 && i <= stock; ++i)
        table.setValue(def.fields[size_t(i)].name, QVariant());
}

std::vector<sharp::PluFillDefault> RegisterPluDefaults()
{
    std::vector<sharp::PluFillDefault> defaults;
    // The sharp:: prefix is needed: the bare name would call this same function without end.
    // "Enabled Item" entries are dropped from the list. In the price test, "Price 1" gets .01, but
    // "Price Name 1" also begins with "Price " and is therefore excluded by name.
    for (sharp::PluFillDefault& fill : sharp::RegisterPluDefaults()) {
        if (fill.field.startsWith(QLatin1String("Enabled Item")))
            continue;
        // The register's own price of a new PLU.
        if (fill.field.startsWith(QLatin1String("Price ")) && !fill.field.startsWith(QLatin1String("Price Name")))
            fill.value = QStringLiteral(".01");
        defaults.push_back(std::move(fill));
    }
    defaults.push_back({QStringLiteral("Repeat Round"), false});
    // Only "Zero Price 1" becomes true and 2 to 5 false, in step with PluNewRow(), which allows a
    // zero for the first price alone.
    for (int i = 1; i <= 5; ++i)
        defaults.push_back({zeroPrice(i), i == 1});
    defaults.push_back({QStringLiteral("Key Attrib"), 0});
    defaults.push_back({QStringLiteral("Output KP Num 3"), 0});
    return defaults;
}

} // namespace sharp770

// --- Defaults form and grid ----------------------------------------------------------------------

TfrmEcrPrgSharp770FillPLU::TfrmEcrPrgSharp770FillPLU(const tEcrPrg* prg, QWidget* parent)
    : TfrmEcrPrgSharp750FillPLU(parent, prg, PluFields::PrinterTexts)
{
    setWindowTitle(QStringLiteral("User Defined Defaults"));
}

TfrmEcrPrgSharp770PluGrd::TfrmEcrPrgSharp770PluGrd(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TfrmEcrPrgSharp3300PluGrd(AOwner, Prg, Table, Source)
{
}

void TfrmEcrPrgSharp770PluGrd::NewPluRow(db::Table& table, bool registerDefaults) const
{
    sharp770::PluNewRow(table, registerDefaults);
}

QStringList TfrmEcrPrgSharp770PluGrd::VerifiedFields() const
{
    QStringList fields = TfrmEcrPrgSharp3300PluGrd::VerifiedFields();
    // Each new name goes directly behind its neighbour, and the second position is looked up after
    // the first insertion, so the shift is counted. Were a neighbour missing, indexOf() would give
    // -1 and the name would land at the front of the list.
    fields.insert(fields.indexOf(QStringLiteral("Amt Entry Type")) + 1, QStringLiteral("Repeat Round"));
    fields.insert(fields.indexOf(QStringLiteral("CHIT Receipt")) + 1, QStringLiteral("Output KP Num 3"));
    return fields;
}

std::vector<sharp::PluFillDefault> TfrmEcrPrgSharp770PluGrd::RegisterFillDefaults() const
{
    return sharp770::RegisterPluDefaults();
}

std::optional<std::vector<sharp::PluFillDefault>> TfrmEcrPrgSharp770PluGrd::UserFillDefaults()
{
    TfrmEcrPrgSharp770FillPLU form(EcrPrg(), this);
    // A dialog that was not accepted gives nullopt, which stays distinct from an accepted form
    // with an empty list.
    if (!form.run())
        return std::nullopt;
    return form.Defaults();
}

void TfrmEcrPrgSharp770PluGrd::WriteListing(db::Table& table, int layout, bool headers, QIODevice& out) const
{
    sharp::WritePluListing(table, layout, headers, out, sharp::ListingPrice::FixedCents);
}

std::optional<QString> TfrmEcrPrgSharp770PluGrd::RefusedListingLayout(int layout) const
{
    // Layouts count from 0 here but from 1 in the message: 0 is "Item Listing 1" and 5 is "Item
    // Listing 6", so -1 and 6 are refused. nullopt means the layout is accepted; a text is the
    // reason for refusing it.
    if (layout >= 0 && layout <= 5)
        return std::nullopt;
    return QStringLiteral("The listing layout %1 is unknown: choose one of Item Listing 1 to 6 in the preferences")
        .arg(layout);
}

// --- Record form ---------------------------------------------------------------------------------

TFrmEcrPrgSharp770Plu::TFrmEcrPrgSharp770Plu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgSharp750Plu(AOwner, Prg, Table, Source,
                            KeyFields{&tEcrPrgSharp770PLU().RecordFields(), {},
                                      [](db::Table& table) { sharp770::PluNewRow(table, true); }, true})
{
}

// --- Sale lists ----------------------------------------------------------------------------------

TfrmEcrPrgSharp770PLUSale::TfrmEcrPrgSharp770PLUSale(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TfrmEcrPrgSharp750PLUSale(AOwner, Prg, Table, Source, "tEcrPrgSharp770PLU", false)
{
}

void registerSharp770PluForms()
{
    // The texts repeat the class names letter for letter. Mind the record form, which begins with
    // "TFrm" where the other two begin with "Tfrm".
    registerMaintenanceForm<TfrmEcrPrgSharp770PluGrd>(QStringLiteral("TfrmEcrPrgSharp770PluGrd"));
    registerMaintenanceForm<TFrmEcrPrgSharp770Plu>(QStringLiteral("TFrmEcrPrgSharp770Plu"));
    registerMaintenanceForm<TfrmEcrPrgSharp770PLUSale>(QStringLiteral("TfrmEcrPrgSharp770PLUSale"));
}
