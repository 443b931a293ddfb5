/*
 * Builds the editing forms of the kitchen printer, PBLU code and PGM 2 code programs from lists of
 * field descriptors. Each constructor creates a table object of its own just to read the record's
 * fields, so a form also works without a program. FormFields joins those fields to the form's data
 * set and turns field names into controls, which setFields then puts on the form. The field names
 * used here must match those in the tables' layouts.
 */
#include "models/sharp410/kitchen_forms.h"

#include "models/common/table_form_fields.h"
#include "models/sharp410/kitchen_tables.h"

#include <QLineEdit>

namespace {

// Each letter takes two characters of the record, so twelve fill the 24 that the layout gives a
// name.
constexpr int kKp410NameLetters = 12;
constexpr int kKp410CodeDigits = 4;

// The check boxes of a printer's or the chit's prints, by the field's last words.
constexpr const char* kKp410Prints[][2] = {{"Tax Print", "Taxable Status Print"},
                                           {"Qty Print", "Quantity Print when Qty is \"1\""},
                                           {"Code Print", "Dept/PLU/UPC Code Print"},
                                           {"Price Print", "Unit Price Print"},
                                           {"Amount Print", "Amount Print"}};

// The controls of kitchen printer `n` (1 or 2) on its page " KP n ".
void addKitchenPrinter410(const sharp::FormFields& f, int n, std::vector<ui::FieldDescriptor>& fields)
{
    // The controls are grouped by this exact string, blanks included, so they all have to use the
    // same one.
    const QString page = QStringLiteral(" KP %1 ").arg(n);
    const QString kp = QStringLiteral("KP%1 ").arg(n);
    fields.push_back(f.check(QStringLiteral("Logo Text Print"), kp + QStringLiteral("Logo Text")).onPage(page));
    fields.push_back(f.check(QStringLiteral("Auto Cut"), kp + QStringLiteral("Auto Cut")).onPage(page));
    // The first string of a pair completes the field name and the second is what the user reads:
    // for printer 1, "Tax Print" edits "KP1 Tax Print" under the caption "Taxable Status Print".
    for (const auto& [field, caption] : kKp410Prints)
        fields.push_back(f.check(QString::fromLatin1(caption), kp + QString::fromLatin1(field)).onPage(page));
    fields.push_back(f.text(QStringLiteral("Name"), kp + QStringLiteral("Name"), kKp410NameLetters).onPage(page));
    // The record stores the number of the chosen item, so the order of this list is part of the
    // data: inserting or moving an item changes what stored records mean. Add new ones at the end.
    fields.push_back(f.list(QStringLiteral(" Printer "), kp + QStringLiteral("Printer"),
                            {QStringLiteral("TM-U200"), QStringLiteral("TM-U230"), QStringLiteral("TM-T88 (3)"),
                             QStringLiteral("TM-T88 (3) + Logo")})
                         .onPage(page));
    // This field carries the printer number at its end ("Second KP1"), so the common "KP1 " prefix
    // can't be used. Its items are stored by number as well.
    fields.push_back(f.list(QStringLiteral(" Second KP "), QStringLiteral("Second KP%1").arg(n),
                            {QStringLiteral("Nothing"), QStringLiteral("KP 1"), QStringLiteral("KP 2")})
                         .onPage(page));
}

// Makes number controls from pairs of label and field, in that order. The two can differ, as
// "Current Auto Code" does, which edits "Current Code".
std::vector<ui::FieldDescriptor> kp410Numbers(const sharp::FormFields& f,
                                              std::initializer_list<std::pair<const char*, const char*>> edits)
{
    std::vector<ui::FieldDescriptor> fields;
    for (const auto& [label, field] : edits)
        fields.push_back(f.number(QString::fromLatin1(label), QString::fromLatin1(field)));
    return fields;
}

} // namespace

TfrmEcrPrgSharp410KP::TfrmEcrPrgSharp410KP(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    // With a program, the title stays as the base constructor left it.
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Kitchen Printer Table"));
    // Serves only as the source of the field descriptions; the records being edited come through
    // Table.
    const tEcrPrgSharp410KP printers;
    const sharp::FormFields f(printers.RecordFields(), *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    addKitchenPrinter410(f, 1, fields);
    addKitchenPrinter410(f, 2, fields);
    const QString chit = QStringLiteral(" Chit ");
    // The chit shares the five print options of the printers under the prefix "Cht ", as in "Cht
    // Tax Print", but has no name, model, logo or cutter fields.
    for (const auto& [field, caption] : kKp410Prints)
        fields.push_back(
            f.check(QString::fromLatin1(caption), QStringLiteral("Cht ") + QString::fromLatin1(field)).onPage(chit));
    // Called once, after the controls of all three pages are gathered.
    setFields(std::move(fields));
}

TFrmEcrPrgSharp410PBLUCode::TFrmEcrPrgSharp410PBLUCode(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("PBLU Code Format"));
    const tEcrPrgSharp410PBLUCode codes;
    const sharp::FormFields f(codes.RecordFields(), *dtsToUse());
    setFields(kp410Numbers(f, {{"Start Code", "Start Code"}, {"End Code", "End Code"},
                               {"Current Auto Code", "Current Code"}}));
    // Has to follow setFields, which creates the editors looked up here. The cast needs each of
    // these fields to be edited in a QLineEdit. The limit stops typing at four digits, the width
    // of a code in the record.
    for (const char* field : {"Start Code", "End Code", "Current Code"})
        qobject_cast<QLineEdit*>(fieldForm()->editor(f.column(QString::fromLatin1(field))))
            ->setMaxLength(kKp410CodeDigits);
}

TFrmEcrPrgSharp410PGM2Code::TFrmEcrPrgSharp410PGM2Code(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("PGM 2 Secret Code"));
    const tEcrPrgSharp410PGM2Code code;
    const sharp::FormFields f(code.RecordFields(), *dtsToUse());
    setFields(kp410Numbers(f, {{"PGM 2 Secret Code", "Secret Code"}}));
    // As with the PBLU codes, the editor exists only once setFields has run.
    qobject_cast<QLineEdit*>(fieldForm()->editor(f.column(QStringLiteral("Secret Code"))))
        ->setMaxLength(kKp410CodeDigits);
}

void registerSharp410KitchenForms()
{
    // The names must equal the form names in the table specs letter for letter: this one starts
    // with "Tfrm", the other two with "TFrm". The 420 tables inherit those specs and so open the
    // same forms.
    registerMaintenanceForm<TfrmEcrPrgSharp410KP>(QStringLiteral("TfrmEcrPrgSharp410KP"));
    registerMaintenanceForm<TFrmEcrPrgSharp410PBLUCode>(QStringLiteral("TFrmEcrPrgSharp410PBLUCode"));
    registerMaintenanceForm<TFrmEcrPrgSharp410PGM2Code>(QStringLiteral("TFrmEcrPrgSharp410PGM2Code"));
}
