/*
 * Builds the field editors of a form, finding each field's column in the model by name and passing
 * label, column and limits on to the ui helpers. The layout and the model are held by reference
 * and must outlive the object. With MissingFields::Left an absent field yields an editor on column
 * -1, which the form has to leave out.
 */
#include "models/common/table_form_fields.h"

#include "platform/ui/table_model.h"

#include <stdexcept>

namespace sharp {

FormFields::FormFields(const RecordLayout& layout, const ui::TableModel& model, MissingFields missing)
    : m_layout(layout), m_model(model), m_missing(missing)
{
}

int FormFields::column(const QString& field) const
{
    const int found = m_model.column(field);
    if (found < 0 && m_missing == MissingFields::Left)
        return -1;
    if (found < 0)
        throw std::invalid_argument(QStringLiteral("The table has no field %1").arg(field).toStdString());
    return found;
}

ui::FieldDescriptor FormFields::number(const QString& label, const QString& field) const
{
    const std::optional<RecordLayout::Range> range = m_layout.range(field);
    // The range is tested before the column is looked up, so a field without one throws under
    // MissingFields::Left too.
    if (!range.has_value())
        throw std::invalid_argument(QStringLiteral("%1 has no bounds in its record").arg(field).toStdString());
    return number(label, field, range->low, range->high, range->places, range->rounding);
}

ui::FieldDescriptor FormFields::number(const QString& label, const QString& field, qint64 low, qint64 high,
                                       int places, base::Rounding rounding) const
{
    // Both bounds count steps of 10^-places: a high of 9999 with 2 places allows up to 99.99.
    return ui::numberField(label, column(field), base::Decimal(low, places), base::Decimal(high, places), places,
                           rounding);
}

ui::FieldDescriptor FormFields::text(const QString& label, const QString& field, int maxLength) const
{
    return ui::textField(label, column(field), maxLength);
}

ui::FieldDescriptor FormFields::check(const QString& label, const QString& field) const
{
    return ui::checkBoxField(label, column(field));
}

ui::FieldDescriptor FormFields::list(const QString& label, const QString& field, const QStringList& items) const
{
    return ui::indexComboField(label, column(field), items);
}

} // namespace sharp
