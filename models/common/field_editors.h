#pragma once

#include "core/storage/tobject.h"
#include "editing/program_form.h"
#include "models/common/record_layout.h"
#include "platform/db/table_def.h"
#include "platform/ui/form_builder.h"

#include <vector>

class tEcrPrg;

// The editors of a form's fields as the program's register record bounds them.
namespace sharp {

// The editor of a table field as its register record bounds it: a number as wide as its digits
// (or the range the layout states), a text as long as the register keeps it, a bit as a check
// box. A field the record does not hold (or a program of another family) is bounded by its
// table field alone. `column` is the field's column in the form's model; `layout` is the record
// of `prg` (nullptr: a program whose record is no layout).
ui::FieldDescriptor editorFor(const tEcrPrg* prg, const RecordLayout* layout, const db::TableDef& def,
                              const QString& field, const QString& label, int column);

// The editors of the fields named, in order, each under its label: {label, field} pairs.
struct LabelledField
{
    QString label;
    QString field;
};
std::vector<ui::FieldDescriptor> editorsFor(const TFrmEcrPrgMnt& form, const RecordLayout* layout,
                                            const std::vector<LabelledField>& fields);

// The record of `prg` when it is a `Program`: a program base that states its record as a layout
// (RecordFields()).
template <class Program> const RecordLayout* RecordLayoutOf(const tEcrPrg* prg)
{
    const auto* program = objectCast<Program>(prg);
    return program != nullptr ? &program->RecordFields() : nullptr;
}

// The editors above, bounded by the record of the form's program when it is a `Program`.
template <class Program>
ui::FieldDescriptor editorFor(const tEcrPrg* prg, const db::TableDef& def, const QString& field,
                              const QString& label, int column)
{
    return editorFor(prg, RecordLayoutOf<Program>(prg), def, field, label, column);
}
template <class Program>
std::vector<ui::FieldDescriptor> editorsFor(const TFrmEcrPrgMnt& form, const std::vector<LabelledField>& fields)
{
    return editorsFor(form, RecordLayoutOf<Program>(form.EcrPrg()), fields);
}

} // namespace sharp
