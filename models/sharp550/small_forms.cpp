/*
 * Builds the maintenance forms for the 550's small programming tables. Each constructor passes the
 * program, table and source to its base, takes the record fields from a fresh object of the
 * table's program class, and hands setFields the list of controls. Columns are found by name, so
 * the strings here must match those in the tables' layouts. The last function enters the forms
 * under the names by which the programs ask for them.
 */
#include "models/sharp550/small_forms.h"

#include "editing/program_form.h"
#include "models/common/table_form_fields.h"
#include "models/sharp550/small_tables.h"
#include "models/sharp750/date_time_form.h"

namespace {

// The caption of a form is its program's name, else the form's own.
QString caption550(const tEcrPrg* Prg, const char* fallback)
{
    // Prg may be null, and then the fallback serves. The logo form uses this; the other forms have
    // fixed titles.
    return Prg != nullptr ? Prg->PrgName() : QString::fromLatin1(fallback);
}

} // namespace

TfrmEcrPrgSharp550KP::TfrmEcrPrgSharp550KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("KP Preset"));
    // The fields come from a temporary program object, so they do not depend on Prg. dtsToUse() is
    // dereferenced, so the base constructor must have set it.
    const sharp::FormFields f(tEcrPrgSharp550KPPreset().RecordFields(), *dtsToUse());
    // The two lists pair by position: choosing "2400", the third, stores 3. The table's layout
    // limits the column to 1 to 5, so a further speed has to be added in both lists and there.
    ui::FieldDescriptor baud =
        ui::comboField(QStringLiteral("Baud Rate"), f.column(QStringLiteral("Baud Rate")),
                       {QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("2400"),
                        QStringLiteral("4800"), QStringLiteral("9600")},
                       {1, 2, 3, 4, 5});
    // The label comes first, then the column: "Skip PLU/Dept Code" edits "Skip Code".
    setFields({baud, f.check(QStringLiteral("Exists"), QStringLiteral("Exists")),
               f.check(QStringLiteral("Skip Amount"), QStringLiteral("Skip Amount")),
               f.check(QStringLiteral("Skip PLU/Dept Code"), QStringLiteral("Skip Code")),
               f.check(QStringLiteral("Skip Price"), QStringLiteral("Skip Price"))});
}

TfrmEcrPrgSharp550Logo::TfrmEcrPrgSharp550Logo(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(caption550(Prg, "Logo Message"));
    const sharp::FormFields f(tEcrPrgSharp550Logo().RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    // Counts from 1 because the layout's repeated "Logo #" field gives columns "Logo 1" to "Logo
    // 6"; 21 is the width of a line there too.
    for (int n = 1; n <= tEcrPrgSharp550Logo::kLines; ++n) {
        const QString line = QStringLiteral("Logo %1").arg(n);
        fields.push_back(f.text(line, line, 21));
    }
    setFields(std::move(fields));
}

TfrmEcrPrgSharp550Preset1::TfrmEcrPrgSharp550Preset1(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                     ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Preset 1"));
    const sharp::FormFields f(tEcrPrgSharp550Preset1().RecordFields(), *dtsToUse());
    // Label first, column second; the order here is the order in which the controls are handed on.
    static constexpr std::pair<const char*, const char*> kEdits[] = {
        {"Times Of VP Print", "VP Print"},
        {"Feed Lines After Tray", "Feed Line"},
        {"PGM1 Secret Code", "PGM1 Code"},
        {"X1/Z1 Secret Code", "X1Z1 Code"},
        {"X2/Z2 Secret Code", "X2Z2 Code"},
        {"Till Timer", "Till Timer"},
        {"Hourly Start Memory Type", "Hourly Start Type"},
        {"Hourly Start Hour", "Hourly Start Hour"},
    };
    std::vector<ui::FieldDescriptor> fields;
    for (const auto& [label, field] : kEdits)
        fields.push_back(f.number(QString::fromLatin1(label), QString::fromLatin1(field)));
    setFields(std::move(fields));
}

TfrmEcrPrgSharp550Pgm2Code::TfrmEcrPrgSharp550Pgm2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("PGM2 Secret Code"));
    const sharp::FormFields f(tEcrPrgSharp550PGM2Code().RecordFields(), *dtsToUse());
    setFields({f.number(QStringLiteral("Secret Code"), QStringLiteral("Code"))});
}

TFrmEcrPrgSharp550AutoKeyFm::TFrmEcrPrgSharp550AutoKeyFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Auto Key"));
    const sharp::FormFields f(tEcrPrgSharp550AutoKey().RecordFields(), *dtsToUse());
    // Number gets the range 1 to 9999; the keys below get none.
    std::vector<ui::FieldDescriptor> fields{
        f.number(QStringLiteral("Number"), QStringLiteral("Number"), 1, 9999)};
    // kKeys also sizes the repeated key field in the table's layout, so form and table keep the
    // same count.
    for (int n = 1; n <= tEcrPrgSharp550AutoKey::kKeys; ++n) {
        const QString key = QStringLiteral("Key %1").arg(n);
        fields.push_back(f.number(key, key));
    }
    setFields(std::move(fields));
}

void registerSharp550SmallForms()
{
    registerMaintenanceForm<TfrmEcrPrgSharp550KP>(QStringLiteral("TfrmEcrPrgSharp550KP"));
    registerMaintenanceForm<TfrmEcrPrgSharp550Logo>(QStringLiteral("TfrmEcrPrgSharp550Logo"));
    registerMaintenanceForm<TfrmEcrPrgSharp550Preset1>(QStringLiteral("TfrmEcrPrgSharp550Preset1"));
    // Spelt Pgm2Code, as the program's spec has it, though the program class says PGM2Code.
    registerMaintenanceForm<TfrmEcrPrgSharp550Pgm2Code>(QStringLiteral("TfrmEcrPrgSharp550Pgm2Code"));
    registerMaintenanceForm<TFrmEcrPrgSharp550AutoKeyFm>(QStringLiteral("TFrmEcrPrgSharp550AutoKeyFm"));
    // The one entry whose name is not its class's: the 550's Date And Time spec asks for this
    // string.
    registerMaintenanceForm<TfrmEcrPrgSharp750DateTime>(QStringLiteral("TfrmEcrPrgSharp550DateTime"));
}
