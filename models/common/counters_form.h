#pragma once

#include "editing/record_forms.h"

#include <span>

namespace sharp {
class RecordLayout;

// A counter of the form: its caption and the table field it shows.
struct CounterCaption
{
    const char* caption;
    const char* field;
};

} // namespace sharp

// "Z Counts": the register's reset counters of a family, each read-only beside its caption. A
// family's form names its counters; the register's counters are only read, so OK closes
// without a post.
class TFrmEcrPrgSharpZCounts : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

protected:
    TFrmEcrPrgSharpZCounts(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source,
                           const sharp::RecordLayout& layout, std::span<const sharp::CounterCaption> counters);

    bool AcceptRow() override;
};
