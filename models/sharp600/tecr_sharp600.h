#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/export_maps.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 600. The model class is what the Sharp model list offers; choosing it leads to the
// choice of its ROM version (RAS1F, RAV3B), and a machine keeps an object of a ROM class. A bare
// 600 object is the RAS1F. Everything the two versions share is stated here: the transfer
// constants the program and report bases read from their owner, the link and the field maps.
// The versions differ only in their department and system-parameter tables.
class tEcrSharp600 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp600, tEcrSharp)
public:
    tEcrSharp600();
    ~tEcrSharp600() override;

    QString GetModelName() const override;                    // "600"
    QString GetRomName() const override;                      // "RAS1F"
    std::vector<const TClass*> GetSubModels() const override; // RAS1F, RAV3B
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override;     // a TdmCommSharp
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp::kTransfer3300
    SharpLinkRules LinkRules() const override;
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp600FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;
    // True: the PLU codecs of both ROMs count stock in thousandths unless "Fractional Quantity"
    // says no, reading and writing alike.
    bool BlankFractionalQuantityIsSet() const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;

protected:
    // What a RAV3B ROM names apart from the RAS1F, on the 600 and on the 700 that runs its tables:
    // its own system parameters and departments, and the in-line fields of its system parameters.
    // Rav3bProgramClass answers `otherwise` for the roles it does not change.
    static QByteArray Rav3bProgramClass(SharpProgram role, const QByteArray& otherwise);
    static SharpInLineFields Rav3bInLineFields();
    static GroupPrgFields Rav3bGroupPrgFields();
};

class tEcrSharp600_1F : public tEcrSharp600
{
    KV_OBJECT(tEcrSharp600_1F, tEcrSharp600)
public:
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
};

class tEcrSharp600_3B : public tEcrSharp600
{
    KV_OBJECT(tEcrSharp600_3B, tEcrSharp600)
public:
    QString GetRomName() const override; // "RAV3B"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    std::vector<const TClass*> ProgramClasses() const override;
    QByteArray GetProgramClass(SharpProgram role) const override; // its own system parameters
    SharpInLineFields GetInLineFields() const override; // "InLineSystem", "BroadcastComm"
    GroupPrgFields GetGroupPrgFields() const override;            // its own departments
};

namespace sharp600 {

enum class Rom { RAS1F, RAV3B };

// The full ordered program and report lists of each ROM, by class name: the one place they are
// declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames(Rom rom);
const std::vector<QByteArray>& ReportClassNames();

// The 600's financial totals as its field map names them: the register code and its label, in
// the map's order. 0xE000 stands twice ("GRATUITY", then "CASH+CHECK IN DRAWER"): a look-up by
// code takes the first.
const std::vector<sharp::FinancialCode>& FinancialCodes();

} // namespace sharp600
