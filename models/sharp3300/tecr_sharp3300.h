#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/keyboard_send_chain.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 3300. The model class is what the Sharp model list offers; choosing it leads to the
// choice of its ROM version (Ver.1.E, Ver.1.F, Ver.2.A), and a machine keeps an object of a ROM
// class. Everything the three versions share is stated here: the transfer constants the program
// and report bases read from their owner, the link, the field maps and the send-chain flag.
class tEcrSharp3300 : public tEcrSharp, public sharp::KeyboardSendChain
{
    KV_OBJECT(tEcrSharp3300, tEcrSharp)
public:
    tEcrSharp3300();
    ~tEcrSharp3300() override;

    QString GetModelName() const override; // "3300"
    std::vector<const TClass*> GetSubModels() const override; // 1E, 1F, 2A
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp
    QString GetDefaultRomId() const override;             // "2A"

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp3300FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp); the "2A" and UPC maps stay the base's empty ones.
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    EmplPrgFields GetEmplPrgFields() const override;
    EmplRptFields GetEmplRptFields() const override;
    // The hours worked per employee and job over one poll of the model's employee-time report,
    // as the 750 answers them (sharp750::TimeKeepingPoll).
    void GetTKPoll(QStringList& lines, const QString& pollId) const override;

};

class tEcrSharp33001E : public tEcrSharp3300
{
    KV_OBJECT(tEcrSharp33001E, tEcrSharp3300)
public:
    QString GetRomName() const override; // "Ver.1.E"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp33001F : public tEcrSharp33001E
{
    KV_OBJECT(tEcrSharp33001F, tEcrSharp33001E)
public:
    QString GetRomName() const override; // "Ver.1.F"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp33002A : public tEcrSharp33001F
{
    KV_OBJECT(tEcrSharp33002A, tEcrSharp33001F)
public:
    QString GetRomName() const override; // "Ver.2.A"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

namespace sharp3300 {

enum class Rom { Ver1E, Ver1F, Ver2A };

// The full ordered program and report lists of each ROM, by class name: the one place they are
// declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames(Rom rom);
const std::vector<QByteArray>& ReportClassNames(Rom rom);

} // namespace sharp3300
