#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/keyboard_send_chain.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 3301, with two ROM versions, RBE1E and RBE2E. Its transfer constants are the
// 3300's; the model class itself declares the RBE1E lists, so a machine stored with the bare
// model class reads back as an RBE1E machine. Choosing the 3301 in the model list still asks for
// the ROM version, so that an RBE2E machine can be made.
class tEcrSharp3301 : public tEcrSharp, public sharp::KeyboardSendChain
{
    KV_OBJECT(tEcrSharp3301, tEcrSharp)
public:
    tEcrSharp3301();
    ~tEcrSharp3301() override;

    QString GetModelName() const override; // "3301"
    std::vector<const TClass*> GetSubModels() const override; // RBE1E, RBE2E
    // The bare model class is chosen at the ROM level; a ROM class is its own choice.
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp
    QString GetDefaultRomId() const override;             // "RBE1E"
    std::vector<const TClass*> ProgramClasses() const override; // the RBE1E list
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    SharpLinkRules LinkRules() const override;
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp3301FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp): the 3300's under the 3301's class names.
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override; // key field "PLU NUM"
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    EmplPrgFields GetEmplPrgFields() const override;
    EmplRptFields GetEmplRptFields() const override;
    // The hours worked per employee and job over one poll of the model's employee-time report,
    // as the 750 answers them (sharp750::TimeKeepingPoll).
    void GetTKPoll(QStringList& lines, const QString& pollId) const override;

};

class tEcrSharp3301_1E : public tEcrSharp3301
{
    KV_OBJECT(tEcrSharp3301_1E, tEcrSharp3301)
public:
    QString GetRomName() const override; // "RBE1E"
};

class tEcrSharp3301_2E : public tEcrSharp3301
{
    KV_OBJECT(tEcrSharp3301_2E, tEcrSharp3301)
public:
    QString GetRomName() const override; // "RBE2E"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
    PLUPrgFields GetPLUPrgFields() const override; // "tEcrPrgSharp3301PLU2E"
    PLURptFields GetPLURptFields() const override; // "tEcrRptSharp3301Plu2E"
};

namespace sharp3301 {

enum class Rom { RBE1E, RBE2E };

// The full ordered program and report lists of each ROM, by class name: the one place they are
// declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames(Rom rom);
const std::vector<QByteArray>& ReportClassNames(Rom rom);

} // namespace sharp3301
