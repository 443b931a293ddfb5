/*
 * Picks the editor for each field of a program form. The list version walks the labelled fields in
 * order and asks editorFor about each one, which looks first for the field in the register
 * record's layout. Where the record does not hold the field, or its codec has no case of its own,
 * the kind and size of the table field decide instead.
 */
#include "models/common/field_editors.h"

#include "core/model/tecr_prg.h"
#include "platform/base/decimal.h"
#include "platform/db/table.h"
#include "platform/ui/delegates.h"
#include "platform/ui/table_model.h"

#include <algorithm>

namespace {

ui::FieldDescriptor numberOf(const QString& label, int column, const tEcrFieldRange& range)
{
    // Both bounds take the range's own places, the same places the editor is given, so limits and
    // entry share one scale.
    return ui::numberField(label, column, base::Decimal(range.low, range.places), base::Decimal(range.high, range.places),
                           range.places, range.rounding);
}

} // namespace

namespace sharp {

ui::FieldDescriptor editorFor(const tEcrPrg* prg, const RecordLayout* layout, const db::TableDef& def,
                              const QString& field, const QString& label, int column)
{
    const sharp::RecordLayout::Field* record = layout != nullptr ? layout->find(field) : nullptr;
    if (record != nullptr) {
        const sharp::RecordField& f = record->spec;
        switch (f.codec) {
        case sharp::Codec::Bcd:
        case sharp::Codec::SignedBcd:
        case sharp::Codec::Hex: {
            // The codec's numbers always have a range.
            return numberOf(label, column, prg->GetFieldRange(field).value());
        }
        case sharp::Codec::Text: {
            const int index = def.fieldIndex(field);
            const int size = index >= 0 ? def.fields[std::size_t(index)].size : 0;
            // The record's width counts two characters for one of text, and the smaller limit
            // wins: a width of 32 allows 16, a table size of 12 cuts that to 12, and a size of 0
            // or a field the table lacks leaves 16.
            return ui::textField(label, column, size > 0 ? std::min(size, f.width / 2) : f.width / 2);
        }
        // Digits are not halved as text is: a width of 8 allows 8 digits.
        case sharp::Codec::DigitText:
            return ui::textField(label, column, f.width);
        case sharp::Codec::Bit:
        case sharp::Codec::InvertedBit:
            return ui::checkBoxField(label, column);
        default:
            break;
        }
    }
    // Reached with no layout, with a field the record lacks, and from the default case above.
    const int index = def.fieldIndex(field);
    const db::FieldDef* fieldDef = index >= 0 ? &def.fields[std::size_t(index)] : nullptr;
    if (fieldDef != nullptr && fieldDef->kind == db::FieldKind::Logical)
        return ui::checkBoxField(label, column);
    if (const std::optional<ui::NumberBounds> bounds =
            fieldDef != nullptr ? ui::fieldKindBounds(*fieldDef) : std::nullopt)
        return ui::numberField(label, column, bounds->low, bounds->high, bounds->places);
    // A field unknown to the table as well still gets a text editor, with size 0.
    return ui::textField(label, column, fieldDef != nullptr ? fieldDef->size : 0);
}

std::vector<ui::FieldDescriptor> editorsFor(const TFrmEcrPrgMnt& form, const RecordLayout* layout,
                                            const std::vector<LabelledField>& fields)
{
    std::vector<ui::FieldDescriptor> editors;
    const db::TableDef& def = form.tblToUse().def();
    for (const LabelledField& f : fields)
        editors.push_back(editorFor(form.EcrPrg(), layout, def, f.field, f.label, form.dtsToUse()->column(f.field)));
    return editors;
}

} // namespace sharp
