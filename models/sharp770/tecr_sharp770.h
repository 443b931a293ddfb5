#pragma once

#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 770: one model class, no ROM versions; the Sharp model list offers it as "770" and
// a machine keeps an object of this class. It states the transfer constants the program and
// report bases read from their owner (those of the 3300), the link, the field maps and the
// time-keeping answer. Its program list mixes the 770's own tables with 750 and 3300 tables.
class tEcrSharp770 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp770, tEcrSharp)
public:
    tEcrSharp770();
    ~tEcrSharp770() override;

    QString GetModelName() const override;                    // "770"
    std::vector<const TClass*> GetSubModels() const override; // itself: no ROM to choose
    QObject* CreateCommDm(QObject* owner) const override;     // a TdmCommSharp
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    SharpLinkRules LinkRules() const override;
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp770FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override; // the 3300's 142 financial codes
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    EmplPrgFields GetEmplPrgFields() const override;
    EmplRptFields GetEmplRptFields() const override;
    // The hours worked per employee and job over one poll of the 770's employee-time report,
    // as the 750 answers them (sharp750::TimeKeepingPoll).
    void GetTKPoll(QStringList& lines, const QString& pollId) const override;
};

namespace sharp770 {

// The full ordered program and report lists of the 770, by class name: the one place they are
// declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames();
const std::vector<QByteArray>& ReportClassNames();

} // namespace sharp770
