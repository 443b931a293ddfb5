#pragma once

#include "models/sharp750/numeric_tables.h"

// "Job Location Table" of the 3301: salary and two overtime rates per job. The register keeps
// the record in one of two forms, chosen by its allocation of file 178: 30 characters with the
// second rate in hundredths when "Field 01" is 6, else 28 with the second rate a whole number
// and the text two characters earlier. The form follows the allocation header of the transfer:
// the allocation row of 178 before a send (no send without it), the register's own header on a
// receive.
class tEcrPrgSharp3301JobLocTbl : public tEcrPrgSharp750JobLocTbl
{
    KV_OBJECT(tEcrPrgSharp3301JobLocTbl, tEcrPrgSharp750JobLocTbl)
public:
    // Whether the allocation header read last states the 30-character form.
    bool HasWideRecord() const;
    // The record the next send carries, for a form to bound its editors by: the allocation row
    // of 178 is read now; without one (or without a model), the header read last decides.
    const sharp::RecordLayout& SendLayout();

    qint32 GetPrgRecSize() const override; // 30 or 28
    bool RecordSizeFollowsAllocation() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The whole-number rate of the 28-character form, rounded half-even.
    QVariant SendValue(const sharp::RecordLayout::Field& field, db::Table& Table) const override;
};
