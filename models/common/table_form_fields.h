#pragma once

#include "editing/grid_listing.h"
#include "models/common/record_layout.h"
#include "platform/ui/form_builder.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ui {
class TableModel;
}

namespace sharp {

// The editors of a Sharp table's form, each on its table field by name. A number editor is
// bounded as the register record holds the field (the layout's range, else its codec's), so a
// form refuses at post what a send would refuse.
class FormFields
{
public:
    // What a form naming a field its table lacks gets: a fault of the form (Refused), or, for a
    // form that serves tables of several families, the column -1 (Left), whose editor the form
    // then leaves out.
    enum class MissingFields { Refused, Left };

    FormFields(const RecordLayout& layout, const ui::TableModel& model, MissingFields missing = MissingFields::Refused);

    // The column of a field; std::invalid_argument when the table has none and missing fields
    // are refused, else -1.
    int column(const QString& field) const;

    ui::FieldDescriptor number(const QString& label, const QString& field) const;
    // With bounds of its own: a field the class codes itself, or one a form narrows.
    ui::FieldDescriptor number(const QString& label, const QString& field, qint64 low, qint64 high,
                               int places = 0, base::Rounding rounding = base::Rounding::HalfEven) const;
    ui::FieldDescriptor text(const QString& label, const QString& field, int maxLength) const;
    ui::FieldDescriptor check(const QString& label, const QString& field) const;
    // A list storing the number of the item chosen.
    ui::FieldDescriptor list(const QString& label, const QString& field, const QStringList& items) const;

private:
    const RecordLayout& m_layout;
    const ui::TableModel& m_model;
    MissingFields m_missing;
};

// Registers a listing class of the family under `name`.
template <class Listing> void registerListingClass(const char* name)
{
    registerGridListing(QString::fromLatin1(name),
                        [](db::Database& database, const QString& tableName, const QString& indexName)
                            -> std::unique_ptr<TFrmEcrPrgMntGrdQr> {
                            return std::make_unique<Listing>(database, tableName, indexName);
                        });
}

} // namespace sharp
