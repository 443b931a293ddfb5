#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/export_maps.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 520. It has no ROM versions: the model class is the class a machine keeps. It frames
// its transfers as the 3300's generation does (992 characters of records a block, 20-character
// request keys, a 184-character header, RAM files whose blocks carry 2 extra characters), names
// its programs for the roles shared code looks up, and answers the field maps.
class tEcrSharp520 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp520, tEcrSharp)
public:
    tEcrSharp520();
    ~tEcrSharp520() override;

    QString GetModelName() const override; // "520"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    QObject* CreateCommDm(QObject* owner) const override;              // a TdmCommSharp
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp520FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
};

// The Sharp 530: the 520 with a keyboard program of its own. Every other program and every
// report is the 520's class, the file allocations, grand totals and Z counters among them.
class tEcrSharp530 : public tEcrSharp520
{
    KV_OBJECT(tEcrSharp530, tEcrSharp520)
public:
    QString GetModelName() const override; // "530"
    std::vector<const TClass*> ProgramClasses() const override;
};

namespace sharp520 {

// The full ordered program lists of the two models and their report list, by class name: the
// one place they are declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames520();
const std::vector<QByteArray>& ProgramClassNames530();
const std::vector<QByteArray>& ReportClassNames();

// The totals of the "Transactions" report: the register's code and its label, in the order the
// field map hands them out. The code 0xE000 stands twice; a look-up by code takes the first.
const std::vector<sharp::FinancialCode>& FinancialCodes();

} // namespace sharp520
