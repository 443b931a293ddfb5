#pragma once

#include "models/sharp600/tecr_sharp600.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 700: a 600 in all but its program lists, with the two graphic logos only the 700
// offers and a keyboard of its own. The model class is what the Sharp model list offers; choosing
// it leads to the choice of its ROM version (RAS1F, RAV3B), and a machine keeps an object of a ROM
// class. A bare 700 object is the RAS1F. The transfer constants, the link, the program roles and
// the field maps are the 600's; its jobs name the system by its own code.
class tEcrSharp700 : public tEcrSharp600
{
    KV_OBJECT(tEcrSharp700, tEcrSharp600)
public:
    QString GetModelName() const override;                    // "700"
    std::vector<const TClass*> GetSubModels() const override; // RAS1F, RAV3B
    std::vector<const TClass*> ProgramClasses() const override;
    SharpLinkRules LinkRules() const override; // the 600's, with the 700's system code
};

class tEcrSharp700_1F : public tEcrSharp700
{
    KV_OBJECT(tEcrSharp700_1F, tEcrSharp700)
public:
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
};

// As the 600's RAV3B: its own system parameters and departments.
class tEcrSharp700_3B : public tEcrSharp700
{
    KV_OBJECT(tEcrSharp700_3B, tEcrSharp700)
public:
    QString GetRomName() const override;                               // "RAV3B"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    std::vector<const TClass*> ProgramClasses() const override;
    QByteArray GetProgramClass(SharpProgram role) const override;
    SharpInLineFields GetInLineFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
};

namespace sharp700 {

enum class Rom { RAS1F, RAV3B };

// The full ordered program list of each ROM, by class name: the one place they are declared. A
// class of a list joins the model's list once it is registered. The reports are the 600's
// (sharp600::ReportClassNames).
const std::vector<QByteArray>& ProgramClassNames(Rom rom);

} // namespace sharp700
