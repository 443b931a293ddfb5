/*
 * Builds a form of read-only number fields, one for each caption and field pair, in the order
 * given. Each descriptor comes from the record layout and is locked before the whole list is
 * handed to the base form.
 */
#include "models/common/counters_form.h"

#include "models/common/table_form_fields.h"

TFrmEcrPrgSharpZCounts::TFrmEcrPrgSharpZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                               ui::TableModel* Source, const sharp::RecordLayout& layout,
                                               std::span<const sharp::CounterCaption> counters)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
{
    setWindowTitle(QStringLiteral("Z Counts"));
    const sharp::FormFields f(layout, *dtsToUse());
    std::vector<ui::FieldDescriptor> fields;
    for (const sharp::CounterCaption& counter : counters) {
        ui::FieldDescriptor descriptor = f.number(QString::fromLatin1(counter.caption), QString::fromLatin1(counter.field));
        descriptor.readOnly = true;
        fields.push_back(descriptor);
    }
    setFields(std::move(fields));
}

bool TFrmEcrPrgSharpZCounts::AcceptRow()
{
    // Accepts without touching the table, since no field here can be edited.
    return true;
}
