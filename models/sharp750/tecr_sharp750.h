#pragma once

#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 750. The model class is what the Sharp model list offers; choosing it leads to the
// choice of its ROM version, and a machine keeps an object of a ROM class: RAC1A or RAC1B.
class tEcrSharp750 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp750, tEcrSharp)
public:
    tEcrSharp750();
    ~tEcrSharp750() override;

    QString GetModelName() const override; // "750"
    std::vector<const TClass*> GetSubModels() const override; // RAC1A, RAC1B
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp

    // 392 record characters a block on a RAC1A or RAC1B (244 on a bare 750), 12-character
    // request keys, 2-byte RAM files, a 120-character allocation header.
    SharpTransfer Transfer() const override;
    SharpLinkRules LinkRules() const override;
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp750FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;
    bool BlankFractionalQuantityIsSet() const override; // true: older tables lacked the flag

    // The field maps (export_maps.cpp); the "2A" and UPC maps stay the base's empty ones.
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    EmplPrgFields GetEmplPrgFields() const override;
    EmplRptFields GetEmplRptFields() const override;
    // The hours worked per employee and job, from the time-in and time-out entries of the
    // employee-time poll; line 1 on entry is the poll's day number, the date of an entry whose
    // own date cannot be read.
    void GetTKPoll(QStringList& lines, const QString& pollId) const override;
};

class tEcrSharp750RAC1A : public tEcrSharp750
{
    KV_OBJECT(tEcrSharp750RAC1A, tEcrSharp750)
public:
    QString GetRomName() const override; // "RAC1A"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp750RAC1B : public tEcrSharp750RAC1A
{
    KV_OBJECT(tEcrSharp750RAC1B, tEcrSharp750RAC1A)
public:
    QString GetRomName() const override; // "RAC1B"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

namespace sharp750 {

enum class Rom { RAC1A, RAC1B };

// The full ordered program and report lists of each ROM, by class name: the one place they are
// declared. A class of the list that this program does not (yet) build is left out of the
// model's lists.
const std::vector<QByteArray>& ProgramClassNames(Rom rom);
const std::vector<QByteArray>& ReportClassNames(Rom rom);

} // namespace sharp750
