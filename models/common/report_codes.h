#pragma once

#include <QByteArray>
#include <QString>

namespace sharp {

// What a report class states about itself: its name and code, the texts it is asked for with,
// its record size and its forms. A value left out (nullptr, 0) is the family base's; a class
// whose value follows the poll's options or the register's header answers that one itself.
struct ReportCodes
{
    const char* name;                 // GetRptName
    qint32 code;                      // GetRptCode
    const char* rjeCode = nullptr;    // GetRjeCode
    const char* code3 = nullptr;      // GetCode3
    qint32 recordChars = 0;           // GetPrgRecSize
    const char* optionForm = nullptr; // GetOptFrmClass
    const char* formClass = nullptr;  // GetRptFormClass
};

// A report class layer that answers from its ReportCodes, so that a class states its constants
// once, in one line. It is no class of the object stream: a class on it names `Base` as its
// parent in KV_OBJECT.
template <class Base> class CodedReport : public Base
{
public:
    QString GetRptName() const override { return QString::fromLatin1(m_codes->name); }
    qint32 GetRptCode() const override { return m_codes->code; }
    QByteArray GetRjeCode() const override
    {
        return m_codes->rjeCode != nullptr ? QByteArray(m_codes->rjeCode) : Base::GetRjeCode();
    }
    QByteArray GetCode3() const override
    {
        return m_codes->code3 != nullptr ? QByteArray(m_codes->code3) : Base::GetCode3();
    }
    qint32 GetPrgRecSize() const override
    {
        return m_codes->recordChars != 0 ? m_codes->recordChars : Base::GetPrgRecSize();
    }
    QString GetOptFrmClass() const override
    {
        return m_codes->optionForm != nullptr ? QString::fromLatin1(m_codes->optionForm)
                                              : Base::GetOptFrmClass();
    }
    QString GetRptFormClass() const override
    {
        return m_codes->formClass != nullptr ? QString::fromLatin1(m_codes->formClass)
                                             : Base::GetRptFormClass();
    }

protected:
    // `codes` lives as long as the program (a constant of the class's file).
    explicit CodedReport(const ReportCodes& codes) : m_codes(&codes) {}

private:
    const ReportCodes* m_codes;
};

} // namespace sharp
