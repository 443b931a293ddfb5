#pragma once

#include "core/model/sharp/tecr_rpt_sharp.h"
#include "models/common/fractional_quantity.h"
#include "platform/db/table_def.h"

#include <QByteArray>

#include <optional>

namespace db {
class Table;
}

// The department record of the 750 and of the families whose record goes on after it.
namespace sharp {

// The record at Pos, its descriptor as wide as field 4 of `report`'s header: "Department",
// "Description", "Amount" and "Quantity" (thousandths when `fractional`). Answers where the
// figures after the quantity begin, for the families whose record goes on.
int DecodeDeptRecord(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, bool fractional);

// The table of a department report whose records carry the register's "OIL" counter after the
// 750's record: "Poll Id", "Department", "Description" (16), "Amount", "Quantity" and "OIL".
const db::TableDef& OilDeptTableDef();
// The record at Pos of such a report into the pending row of Table, "Poll Id" included.
void DecodeOilDeptRecord(const tEcrRptSharp& report, qint32 pollId, db::Table& Table, const QByteArray& Buf,
                         int Pos, bool fractional);

// "Department" of the families whose record goes on with "OIL" (the 600 and 700, the 520 and
// 530), on the family's report base. Quantities are thousandths on a register that counts
// fractions, read at each poll's first record.
template <class Base>
class OilDeptReport : public Base
{
public:
    bool ScalesQuantities() const override { return true; } // "Fractional Quantity"
    const db::TableDef& tableDef() const override { return OilDeptTableDef(); }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override
    {
        const int size = this->GetPrgRecSize();
        this->checkSpan(Buf, Pos, size);
        DecodeOilDeptRecord(*this, this->PollId(), Table, Buf, Pos, Fractional(RecIndex));
        Pos += size;
    }

protected:
    // Whether the machine counts fractions, read at each poll's first record.
    bool Fractional(int RecIndex)
    {
        if (!m_fractional.has_value() || this->RecordNumber(RecIndex) == 1)
            m_fractional = sharp::FractionalQuantity(this->Owner());
        return *m_fractional;
    }

private:
    std::optional<bool> m_fractional;
};

} // namespace sharp
