/*
 * Builds the editing forms for the register's tables, mostly from lists that pair a caption with a
 * table field. A constructor turns its list into editors with editorsFor and hands them to
 * setFields, which leaves the base class to load and store them. The GLU form lays out two groups
 * of its own instead, so it also has to move them to the current row and submit them itself. The
 * condiment form adds a step that closes gaps in its PLU list when a row is checked.
 * registerSharp750Forms ties the classes to the names under which they are looked up.
 */
#include "models/sharp750/table_forms.h"

#include "models/sharp750/date_time_form.h"
#include "models/common/record_layout.h"
#include "models/sharp750/settings_forms.h"
#include "models/sharp750/tax_table_form.h"
#include "models/sharp750/table_listings.h"
#include "models/sharp750/tecr_prg_sharp750.h"
#include "platform/db/table.h"
#include "platform/ui/delegates.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QDataWidgetMapper>
#include <QGroupBox>
#include <QVBoxLayout>

using sharp::LabelledField;

namespace {

// The caption the form carries when it is opened on no program (a program captions it itself).
void setDesignCaption(TFrmEcrPrgMnt& form, const char* caption)
{
    if (form.EcrPrg() == nullptr)
        form.setWindowTitle(QString::fromLatin1(caption));
}

// CheckRow shows this after the PLUs have been moved, so it reports a finished change and offers
// no choice.
const QString kCondimentGap = QStringLiteral(
    "You had 0 as a PLU number between 2 non-zero PLU numbers. The data will be rearranged so that this gap does "
    "not exist.");

// Gives the field name of the nth PLU, padded to two digits: 7 gives "PLU 07" and 51 gives "PLU
// 51". The set PLU form uses it too. The result must match the table's column names exactly,
// because it is used to look the columns up.
QString condimentPlu(int n)
{
    return QStringLiteral("PLU %1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// --- Z counts --------------------------------------------------------------------------------------

TFrmEcrPrgSharp750ZCounts::TFrmEcrPrgSharp750ZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Z Counts");
    std::vector<ui::FieldDescriptor> texts;
    // Each name serves twice, as the caption and as the field looked up in the model, so renaming
    // a counter here would also change the column it reads.
    for (const char* name : {"Transaction Z1", "Cons Trans Z1", "Server", "Hourly", "PLU", "GLU", "Drive Thru",
                             "Transaction Z2", "Cons Trans Z2", "Daily", "Department Z1", "Department Z2"}) {
        const QString field = QString::fromLatin1(name);
        // A plain text shows a counter not read yet as nothing, where a number would show 0.
        ui::FieldDescriptor text = ui::textField(field, dtsToUse()->column(field));
        // Together with AcceptRow, which submits nothing, this keeps the counters as they were
        // read.
        text.readOnly = true;
        texts.push_back(text);
    }
    setFields(std::move(texts));
}

// Reports success without calling the base class, so leaving the row is not held up and no editor
// text is handed to the table.
bool TFrmEcrPrgSharp750ZCounts::AcceptRow()
{
    return true;
}

// --- GLU -----------------------------------------------------------------------------------------

TFrmEcrPrgSharp750Glu::TFrmEcrPrgSharp750Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "GLU");
    // The captions repeat in both groups, and the field names alone tell the two ranges apart.
    const std::pair<const char*, std::vector<LabelledField>> groups[] = {
        {"GLU/PBLU", {{"Start Code", "GLU Start Code"}, {"End Code", "GLU End Code"}}},
        {"Drive Thru", {{"Start Code", "Drive Thru Start Code"}, {"End Code", "Drive Thru End Code"}}},
    };
    for (const auto& [title, fields] : groups) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* layout = new QVBoxLayout(box);
        // These forms do not go through setFields, so FormActivate and AcceptRow below have to do
        // for them what the base class does for its own editors.
        auto* form = new ui::Form(dtsToUse(), sharp::editorsFor<tEcrPrgSharp750>(*this, fields), box);
        layout->addWidget(form);
        body()->addWidget(box);
        // The list holds plain pointers. The group box owns the form through Qt's parent chain, so
        // nothing is deleted here.
        m_groups.push_back(form);
    }
}

// Loads both groups after the base class has activated. Without this loop the editors would not
// follow the model to its current row.
void TFrmEcrPrgSharp750Glu::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    for (ui::Form* form : m_groups) {
        // The mapper must stand on the current row before revert, which discards what the editors
        // show in favour of the model's values.
        form->mapper()->setCurrentIndex(dtsToUse()->currentRow());
        form->revert();
    }
}

// Stops at the first group that will not submit, so the base class accepts the row only after both
// groups have handed in their values.
bool TFrmEcrPrgSharp750Glu::AcceptRow()
{
    for (ui::Form* form : m_groups)
        if (!form->submit())
            return false;
    return TFrmEcrPrgMntCtrl::AcceptRow();
}

// --- Detail forms ----------------------------------------------------------------------------------

TFrmEcrPrgSharp750JobLocTbl::TFrmEcrPrgSharp750JobLocTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Job Location Table");
    // In each pair the first string is what the user reads and the second is the table's field.
    // The two may differ, as "Over-Time Rate" and "Overtime Rate" do, and only the second has to
    // match the table.
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, {{QStringLiteral("Job Location Table Number"), QStringLiteral("Tbl Num")},
                                           {QStringLiteral("Salary Amount"), QStringLiteral("Salary Amount")},
                                           {QStringLiteral("Over-Time Rate"), QStringLiteral("Overtime Rate")},
                                           {QStringLiteral("Text"), QStringLiteral("Text")}}));
}

TFrmEcrPrgSharp750SetPluTbl::TFrmEcrPrgSharp750SetPluTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Set PLU Table");
    std::vector<LabelledField> fields{{QStringLiteral("Set PLU Table Number"), QStringLiteral("Table Number")}};
    // The caption "Tied PLU#07" belongs to the field "PLU 07". The 25 here matches the 25 PLU
    // columns of the set PLU listing.
    for (int n = 1; n <= 25; ++n)
        fields.push_back({QStringLiteral("Tied PLU#%1").arg(n, 2, 10, QLatin1Char('0')), condimentPlu(n)});
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, fields));
}

TFrmEcrPrgSharpPLUMenuFm::TFrmEcrPrgSharpPLUMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                   ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "PLU Menu");
    std::vector<LabelledField> fields{{QStringLiteral("Menu Number"), QStringLiteral("Number")},
                                      {QStringLiteral("Menu Title"), QStringLiteral("Text")}};
    // This table numbers its fields without padding, so the seventh is "PLU 7" and condimentPlu,
    // which gives "PLU 07", cannot be used.
    for (int n = 1; n <= 30; ++n)
        fields.push_back({QStringLiteral("PLU %1").arg(n), QStringLiteral("PLU %1").arg(n)});
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, fields));
}

// --- Condiment table -------------------------------------------------------------------------------

TFrmEcrPrgSharp750CondTbl::TFrmEcrPrgSharp750CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgSharp750CondTbl(AOwner, Prg, Table, Source, {})
{
}

// The public constructor comes here with no extra fields and the default of 51 PLUs. A derived
// form passes its own, and the table must then have a PLU column for each number up to `plus`.
TFrmEcrPrgSharp750CondTbl::TFrmEcrPrgSharp750CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source, const std::vector<LabelledField>& more,
                                                     int plus)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
    , m_plus(plus)
{
    setDesignCaption(*this, "Condiment Table");
    std::vector<LabelledField> fields{{QStringLiteral("Condiment Table Number"), QStringLiteral("Cond Tbl Num")},
                                      {QStringLiteral("Next Table Number"), QStringLiteral("Next Tbl Num")}};
    // The extra fields go in before the PLUs are appended, which puts them between the next table
    // number and the list.
    fields.insert(fields.end(), more.begin(), more.end());
    for (int n = 1; n <= m_plus; ++n)
        fields.push_back({QStringLiteral("PLU # %1").arg(n, 2, 10, QLatin1Char('0')), condimentPlu(n)});
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, fields));
}

// Closes the gaps in one pass, keeping the order. With 12, 0, 34, 0, 56 the third PLU moves to
// slot 2 and the fifth to slot 3, which leaves 12, 34, 56, 0, 0. A 0 at the head of the list
// counts as a gap too.
bool TFrmEcrPrgSharp750CondTbl::CheckRow()
{
    ui::TableModel& model = *dtsToUse();
    const int row = model.currentRow();
    bool moved = false;
    int kept = 0;
    for (int n = 1; n <= m_plus; ++n) {
        const QModelIndex at = model.index(row, model.column(condimentPlu(n)));
        // An empty value converts to 0 and is therefore treated as a free slot.
        const qint64 plu = at.data(Qt::EditRole).toLongLong();
        if (plu == 0)
            continue;
        // `kept` is now the slot this PLU belongs in. It equals n as long as no gap has been met,
        // and then nothing has to move.
        ++kept;
        if (kept == n)
            continue;
        // The target lies before n and already holds 0, either from the start or because its PLU
        // was moved up, so no PLU is overwritten. The old slot is cleared next, or the PLU would
        // stand in the list twice.
        model.setData(model.index(row, model.column(condimentPlu(kept))), plu);
        model.setData(at, 0);
        moved = true;
    }
    // The moves went straight into the model, so the editors still show the old places until
    // revert refills them. One message covers all moves.
    if (moved) {
        ui::prompter().information(kCondimentGap);
        fieldForm()->revert();
    }
    // Gaps are repaired, not refused, so this check does not keep the user on the row.
    return true;
}

// --- 600 tax quantity ------------------------------------------------------------------------------

TFrmEcrPrgSharp600TaxQuantity::TFrmEcrPrgSharp600TaxQuantity(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                             ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Tax Quantity");
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, {{QStringLiteral("Tax Quantity"), QStringLiteral("Tax Qty")}}));
}

// --- Mix and match, scale -------------------------------------------------------------------------

namespace {

// Lays out `fields` and then `more` on `form`, naming the editors of `fields` by `names`.
void setNamedFields(TFrmEcrPrgMntCtrl& form, std::vector<LabelledField> fields, const std::vector<const char*>& names,
                    const std::vector<LabelledField>& more)
{
    // The form's own fields are copied before `more` is appended, because the names belong to
    // these fields alone.
    const std::vector<LabelledField> own = fields;
    fields.insert(fields.end(), more.begin(), more.end());
    // The editors must exist before the loop below can look them up and name them.
    form.setFields(sharp::editorsFor<tEcrPrgSharp750>(form, fields));
    // Names and fields are paired by position, and the loop ends with the shorter list.
    for (std::size_t i = 0; i < own.size() && i < names.size(); ++i)
        form.fieldForm()->editor(form.dtsToUse()->column(own[i].field))->setObjectName(QString::fromLatin1(names[i]));
}

} // namespace

TFrmEcrPrgSharp750MixandMtchTbl::TFrmEcrPrgSharp750MixandMtchTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                                 ui::TableModel* Source,
                                                                 const std::vector<LabelledField>& more)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Mix and Match Table");
    // The three names stand in the order of the three fields, so "edtPrice" names the editor of
    // "Price". Fields passed in `more` keep the object names they already have.
    setNamedFields(*this,
                   {{QStringLiteral("Table Number"), QStringLiteral("Tbl Num")},
                    {QStringLiteral("Base Qty"), QStringLiteral("Base Qty")},
                    {QStringLiteral("Price"), QStringLiteral("Price")}},
                   {"edtMixMatchNum", "edtBaseQty", "edtPrice"}, more);
}

TFrmEcrPrgSharp750ScaleTbl::TFrmEcrPrgSharp750ScaleTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source, const std::vector<LabelledField>& more)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setDesignCaption(*this, "Scale Table");
    setNamedFields(*this,
                   {{QStringLiteral("Scale Table Number"), QStringLiteral("Table Number")},
                    {QStringLiteral("Weight"), QStringLiteral("Weight")}},
                   {"edtScaleTblNum", "edtWeight"}, more);
}

// --- Registration ----------------------------------------------------------------------------------

void registerSharp750Forms()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so that a call made while they run would return at once.
    registered = true;
    // The listings are registered here as well, so one call covers both the forms and the
    // printouts.
    registerSharp750Listings();
    // The string is the key a program names its form by, so it has to match the program's text and
    // not just the class. The prefix is spelled both "TFrm" and "Tfrm" in this list.
    registerMaintenanceForm<TFrmEcrPrgSharp750ZCounts>(QStringLiteral("TFrmEcrPrgSharp750ZCounts"));
    registerMaintenanceForm<TFrmEcrPrgSharp750Glu>(QStringLiteral("TFrmEcrPrgSharp750Glu"));
    registerMaintenanceForm<TFrmEcrPrgSharp750JobLocTbl>(QStringLiteral("TFrmEcrPrgSharp750JobLocTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp750SetPluTbl>(QStringLiteral("TFrmEcrPrgSharp750SetPluTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharpPLUMenuFm>(QStringLiteral("TFrmEcrPrgSharpPLUMenuFm"));
    registerMaintenanceForm<TFrmEcrPrgSharp750CondTbl>(QStringLiteral("TFrmEcrPrgSharp750CondTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp600TaxQuantity>(QStringLiteral("TFrmEcrPrgSharp600TaxQuantity"));
    registerMaintenanceForm<TfrmEcrPrgSharp750DateTime>(QStringLiteral("TfrmEcrPrgSharp750DateTime"));
    // The tax table program gives this name as its detail form.
    registerMaintenanceForm<TfrmEcrPrgSharp600TaxTable>(QStringLiteral("TfrmEcrPrgSharp600TaxTable"));
    registerMaintenanceForm<TfrmEcrPrgSharp750Preset>(QStringLiteral("TfrmEcrPrgSharp750Preset"));
    registerMaintenanceForm<TFrmEcrPrgSharp750Srv>(QStringLiteral("TFrmEcrPrgSharp750Srv"));
    registerMaintenanceForm<TFrmEcrPrgSharp750MixandMtchTbl>(QStringLiteral("TFrmEcrPrgSharp750MixandMtchTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp750ScaleTbl>(QStringLiteral("TFrmEcrPrgSharp750ScaleTbl"));
}
