#pragma once

#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 700: the 600's programming tables and reports, with the two graphic logos only the
// 700 offers and a keyboard of its own. The model class is what the Sharp model list offers;
// choosing it leads to the choice of its ROM version (RAS1F, RAV3B), and a machine keeps an
// object of a ROM class. A bare 700 object is the RAS1F. The transfer constants, the link and
// the field maps are the 600's.
class tEcrSharp700 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp700, tEcrSharp)
public:
    tEcrSharp700();
    ~tEcrSharp700() override;

    QString GetModelName() const override;                    // "700"
    QString GetRomName() const override;                      // "RAS1F"
    std::vector<const TClass*> GetSubModels() const override; // RAS1F, RAV3B
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp600FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;
    // True, as on the 600 whose PLU codecs the 700 uses.
    bool BlankFractionalQuantityIsSet() const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
};

class tEcrSharp700_1F : public tEcrSharp700
{
    KV_OBJECT(tEcrSharp700_1F, tEcrSharp700)
public:
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
};

class tEcrSharp700_3B : public tEcrSharp700
{
    KV_OBJECT(tEcrSharp700_3B, tEcrSharp700)
public:
    QString GetRomName() const override;                               // "RAV3B"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    std::vector<const TClass*> ProgramClasses() const override;
    QByteArray GetProgramClass(SharpProgram role) const override; // its own system parameters
    SharpInLineFields GetInLineFields() const override;           // "InLineSystem", "BroadcastComm"
    GroupPrgFields GetGroupPrgFields() const override;            // its own departments
};

namespace sharp700 {

enum class Rom { RAS1F, RAV3B };

// The full ordered program list of each ROM, by class name: the one place they are declared. A
// class of a list joins the model's list once it is registered. The reports are the 600's
// (sharp600::ReportClassNames).
const std::vector<QByteArray>& ProgramClassNames(Rom rom);

} // namespace sharp700
