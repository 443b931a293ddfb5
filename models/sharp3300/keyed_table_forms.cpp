/*
 * Builds the entry forms of four tables by pairing captions with table columns. The employee,
 * condiment and GLU forms only name their fields and leave the rest to their base classes. The PLU
 * menu form also ties each entry's kind list to its number editor: a choice in any list runs
 * onChange, which sets the length limits and shortens a number too long for a menu. The widgets
 * are found again by object name, so the names given in the constructor and those looked up must
 * agree.
 */
#include "models/sharp3300/keyed_table_forms.h"

#include "models/sharp3300/plu_menu_table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QComboBox>
#include <QLineEdit>

using sharp::LabelledField;

namespace {

QString keyedFormText(const char* text)
{
    return QString::fromLatin1(text);
}

// The text states the value of kMenuDigits; a change of one needs a change of the other.
const QString kMenuDigitsOnly = QStringLiteral("Menu Name can only be 2 digits");

} // namespace

// --- Employee --------------------------------------------------------------------------------------

TFrmEcrPrgSharp3300Employee::TFrmEcrPrgSharp3300Employee(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                         ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(keyedFormText("Employee"));
    // In each pair the caption comes first and the column name second. They can differ, as with
    // "STD. Hours" over the column "STD Hours".
    std::vector<LabelledField> fields = {{keyedFormText("Employee Code"), keyedFormText("Employee Code")},
                                         {keyedFormText("Secret Code"), keyedFormText("Secret Code")},
                                         {keyedFormText("Name"), keyedFormText("Name")},
                                         {keyedFormText("Server Code"), keyedFormText("Server Code")},
                                         {keyedFormText("Manager Code"), keyedFormText("Manager Code")},
                                         {keyedFormText("STD. Hours"), keyedFormText("STD Hours")}};
    // The captions read "Location#1" to "Location#7", the columns "Location 1" to "Location 7".
    for (int n = 1; n <= 7; ++n)
        fields.push_back({QStringLiteral("Location#%1").arg(n), QStringLiteral("Location %1").arg(n)});
    fields.push_back({keyedFormText("Emp. Salary Limit"), keyedFormText("Empl Sal Limit")});
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, fields));
}

// --- Condiment table --------------------------------------------------------------------------------

TFrmEcrPrgSharp3300CondTbl::TFrmEcrPrgSharp3300CondTbl(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgSharp750CondTbl(AOwner, Prg, Table, Source, {{keyedFormText("Repeat"), keyedFormText("Repeat")}})
{
}

// --- GLU ---------------------------------------------------------------------------------------------

TFrmEcrPrgSharp3300Glu::TFrmEcrPrgSharp3300Glu(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source)
    : TFrmEcrPrgSharp750Glu(AOwner, Prg, Table, Source)
{
    // The caption "Time" stands over the column "Drive Thru Code".
    setFields(sharp::editorsFor<tEcrPrgSharp750>(*this, {{keyedFormText("Time"), keyedFormText("Drive Thru Code")}}));
}

// --- PLU menu ----------------------------------------------------------------------------------------

TFrmEcrPrgSharp3300PluMenuFm::TFrmEcrPrgSharp3300PluMenuFm(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                           ui::TableModel* Source)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Prg, Table, Source)
{
    setWindowTitle(keyedFormText("PLU Menu"));
    std::vector<ui::FieldDescriptor> fields =
        sharp::editorsFor<tEcrPrgSharp750>(*this, {{keyedFormText("Menu Number"), keyedFormText("Number")}, {keyedFormText("Menu Title"), keyedFormText("Text")}});
    for (int n = 1; n <= kEntries; ++n) {
        // The register's own captions of entries 3, 4 and 6 carry a blank.
        const QString plu = n == 3 || n == 4 || n == 6 ? keyedFormText("PLU ") : keyedFormText("PLU");
        // List position 0 stores false and position 1 true in the entry's flag. onChange relies on
        // this order when it tests for index 1.
        fields.push_back(ui::comboField(QString(), dtsToUse()->column(tEcrPrgSharp3300PLUMenu::IsMenuField(n)),
                                        {plu, keyedFormText("Menu")}, {false, true}));
        // The number is padded to two digits, so entry 3 is captioned "# 03". One field is passed
        // in, so the front of the returned list is its editor.
        fields.push_back(sharp::editorsFor<tEcrPrgSharp750>(
            *this, {{QStringLiteral("# %1").arg(n, 2, 10, QLatin1Char('0')), tEcrPrgSharp3300PLUMenu::PluField(n)}})
                             .front());
    }
    // The editors can be looked up by column only after this, so naming and connecting them needs
    // a second loop.
    setFields(std::move(fields));
    for (int n = 1; n <= kEntries; ++n) {
        QWidget* kind = fieldForm()->editor(dtsToUse()->column(tEcrPrgSharp3300PLUMenu::IsMenuField(n)));
        // This name and the next are what cbxMenu and edtPLU search for; onChange uses their
        // results without a null check.
        kind->setObjectName(QStringLiteral("cbxMenu%1").arg(n));
        fieldForm()->editor(dtsToUse()->column(tEcrPrgSharp3300PLUMenu::PluField(n)))
            ->setObjectName(QStringLiteral("edtPLU%1").arg(n));
        // Qt emits activated only when the user picks an item, so filling the list from a row does
        // not start the check.
        connect(static_cast<QComboBox*>(kind), &QComboBox::activated, this, &TFrmEcrPrgSharp3300PluMenuFm::onChange);
    }
}

QComboBox* TFrmEcrPrgSharp3300PluMenuFm::cbxMenu(int n) const
{
    // Gives nullptr for an n outside 1 to kEntries, as no list has such a name.
    return findChild<QComboBox*>(QStringLiteral("cbxMenu%1").arg(n));
}

QLineEdit* TFrmEcrPrgSharp3300PluMenuFm::edtPLU(int n) const
{
    return findChild<QLineEdit*>(QStringLiteral("edtPLU%1").arg(n));
}

void TFrmEcrPrgSharp3300PluMenuFm::onChange()
{
    for (int n = 1; n <= kEntries; ++n) {
        QLineEdit* edit = edtPLU(n);
        // Index 1 is "Menu". A list with nothing chosen has index -1 and is handled as a PLU, with
        // six digits.
        if (cbxMenu(n)->currentIndex() != 1) {
            edit->setMaxLength(kPluDigits);
            continue;
        }
        // A longer text is cut by the length itself: what it held is read first.
        const qint64 value = edit->text().trimmed().toLongLong();
        // An empty or non-numeric text has given the value 0, which passes the test below without
        // a message.
        edit->setMaxLength(kMenuDigits);
        if (value <= 99)
            continue;
        // Written from the number, not from the cut text: "001234" would be cut to "00", while its
        // value 1234 gives "12".
        edit->setText(QString::number(value).left(kMenuDigits));
        ui::prompter().information(kMenuDigitsOnly);
        // Only one entry is shortened per run, so the user sees one message per choice. The
        // entries after it keep the length limits they had.
        return;
    }
}

void registerSharp3300KeyedTableForms()
{
    // The constructors do not register their forms; these calls do.
    registerMaintenanceForm<TFrmEcrPrgSharp3300Employee>(QStringLiteral("TFrmEcrPrgSharp3300Employee"));
    registerMaintenanceForm<TFrmEcrPrgSharp3300CondTbl>(QStringLiteral("TFrmEcrPrgSharp3300CondTbl"));
    registerMaintenanceForm<TFrmEcrPrgSharp3300Glu>(QStringLiteral("TFrmEcrPrgSharp3300Glu"));
    registerMaintenanceForm<TFrmEcrPrgSharp3300PluMenuFm>(QStringLiteral("TFrmEcrPrgSharp3300PluMenuFm"));
}
