/*
 * Builds a tabbed settings form from a list of entries, choosing one editor for each entry by its
 * flags and the table's field definition. The constructor resolves the column and field of each
 * entry, creates the editor, places it on its page and group, and hands the whole set to the base
 * form at the end. Activation then runs the base step before selecting the first page.
 */
#include "models/common/preset_form.h"

#include "platform/db/table.h"
#include "platform/ui/delegates.h"
#include "platform/ui/table_model.h"

#include <QTabWidget>

QStringList sharp::listItems(const char* items)
{
    // Empty parts are dropped, so "A||B" gives two items and B has index 1; this matters where the
    // index is the stored value.
    return QString::fromLatin1(items).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

TFrmEcrPrgSharpPreset::TFrmEcrPrgSharpPreset(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                                             std::span<const sharp::PresetEntry> entries, const QString& caption)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    if (Prg == nullptr)
        setWindowTitle(caption);
    const db::TableDef& def = tblToUse().def();
    std::vector<ui::FieldDescriptor> editors;
    for (const sharp::PresetEntry& entry : entries) {
        const QString field = QString::fromLatin1(entry.field);
        const QString label = QString::fromLatin1(entry.caption);
        const int column = dtsToUse()->column(field);
        const int index = def.fieldIndex(field);
        // A field the table does not define leaves this null, and a plain edit entry then becomes
        // a text field of size 0.
        const db::FieldDef* fieldDef = index >= 0 ? &def.fields[std::size_t(index)] : nullptr;
        ui::FieldDescriptor editor;
        // The order of the tests matters: items win over `edit`, and the ranges are looked at only
        // for entries with `edit` set.
        if (entry.items != nullptr && entry.index)
            editor = ui::indexComboField(label, column, sharp::listItems(entry.items));
        else if (entry.items != nullptr)
            editor = ui::comboField(label, column, sharp::listItems(entry.items), {false, true});
        else if (!entry.edit)
            editor = ui::checkBoxField(label, column);
        else if (entry.high >= entry.low)
            editor = ui::numberField(label, column, base::Decimal(entry.low, 0), base::Decimal(entry.high, 0));
        else if (const std::optional<ui::NumberBounds> bounds =
                     fieldDef != nullptr ? numberBounds(EcrPrg(), *fieldDef) : std::nullopt)
            editor = ui::numberField(label, column, bounds->low, bounds->high, bounds->places);
        else
            editor = ui::textField(label, column, fieldDef != nullptr ? fieldDef->size : 0);
        editors.push_back(editor.onPage(QString::fromLatin1(entry.page))
                              .inGroup(entry.group != nullptr ? QString::fromLatin1(entry.group) : QString()));
    }
    setFields(std::move(editors));
}

void TFrmEcrPrgSharpPreset::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (QTabWidget* pages = fieldForm()->pages())
        pages->setCurrentIndex(0);
}
