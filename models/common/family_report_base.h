#pragma once

#include "core/storage/tobject.h"
#include "models/common/report_family.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace sharp {

// A family's report base: the eight constants a report class states come from the row of its
// class in the family's table (FamilyTable), and a class outside the table answers as `Base`
// does. The row is kept once found, since a decoder asks for it several times a record; it is
// found again when the object's class is not the one it was found for (a constructor still
// running is its base class).
template <class Base>
class FamilyReportBase : public Base
{
public:
    // The family's row of this object's class; nullptr outside the family.
    const ReportConstants* Constants() const
    {
        if (m_constantsOf != &this->ClassType()) {
            m_constants = FindReportConstants(this->ClassName(), FamilyTable());
            m_constantsOf = &this->ClassType();
        }
        return m_constants;
    }

    QString GetRptName() const override
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? QString::fromLatin1(row->rptName) : Base::GetRptName();
    }
    qint32 GetRptCode() const override // by option 7 where the row has an in-line code
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? RptCodeOf(*row, *this) : Base::GetRptCode();
    }
    QByteArray GetRjeCode() const override // a reset-only job code is empty for a read (X)
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? RjeCodeOf(*row, *this) : Base::GetRjeCode();
    }
    QByteArray GetCode3() const override // by option 7 where the row has an in-line string
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? Code3Of(*row, *this) : Base::GetCode3();
    }
    qint32 GetPrgRecSize() const override
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? RecordSizeOf(*row, *this) : Base::GetPrgRecSize();
    }
    QString GetTableName() const override // the first name of the definition's path
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? TableNameOfPath(QString::fromLatin1(row->tablePath)) : Base::GetTableName();
    }
    QString GetOptFrmClass() const override
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? QString::fromLatin1(row->optionForm) : Base::GetOptFrmClass();
    }
    QString GetRptFormClass() const override
    {
        const ReportConstants* row = Constants();
        return row != nullptr ? QString::fromLatin1(row->printout) : Base::GetRptFormClass();
    }

protected:
    // The family's table of its report classes.
    virtual std::span<const ReportConstants> FamilyTable() const = 0;

private:
    mutable const TClass* m_constantsOf = nullptr;
    mutable const ReportConstants* m_constants = nullptr;
};

} // namespace sharp
