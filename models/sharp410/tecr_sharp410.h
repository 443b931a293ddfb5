#pragma once

#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sharp410 {

enum class Model { M410, M420 };
enum class Rom { RCC1A, RCC2A };

// Request keys of 4 characters, RAM files of 4 bytes whose blocks carry 2 extra characters; no
// block size or header length of the model's: the family's bases state their own.
inline constexpr SharpTransfer kTransfer{.ptrnStrLen = 4, .ramFlByteSz = 4, .ramFileExtraBytes = 2};

// The full ordered program and report lists of each model and ROM, by class name: the one place
// they are declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames(Model model, Rom rom);
const std::vector<QByteArray>& ReportClassNames(Model model, Rom rom);

// The program class a model and ROM name for `role` (tEcrSharp::GetProgramClass).
QByteArray ProgramClass(Model model, Rom rom, SharpProgram role);

} // namespace sharp410

// The Sharp 410. The model class is what the Sharp model list offers; choosing it leads to the
// choice of its ROM version (RCC1A, RCC2A), and a machine keeps an object of a ROM class. A bare
// 410 read back from the machine file is the RCC1A. The transfer constants, the link and the
// programs shared code looks up are stated here; the ROM classes name their lists.
class tEcrSharp410 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp410, tEcrSharp)
public:
    tEcrSharp410();
    ~tEcrSharp410() override;

    QString GetModelName() const override;                    // "410"
    std::vector<const TClass*> GetSubModels() const override; // RCC1A, RCC2A
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp
    QString GetDefaultRomId() const override;             // "1A"

    SharpTransfer Transfer() const override;         // sharp410::kTransfer
    SharpLinkRules LinkRules() const override;   // no job register list
    QByteArray GetFileAllocPrgName() const override; // none: no send header is built from one
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (the 420's name its own classes).
    PLUPrgFields GetPLUPrgFields() const override;
    PLUPrgFields GetPLU2APrgFields() const override;
    PLUPrgFields GetUPCPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    PLURptFields GetPLURpt2AFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupPrgFields GetGroupPrg2AFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    GroupRptFields GetGroupRpt2AFields() const override;

protected:
    virtual sharp410::Rom RomVersion() const; // RCC1A
};

class tEcrSharp4101A : public tEcrSharp410
{
    KV_OBJECT(tEcrSharp4101A, tEcrSharp410)
public:
    QString GetRomName() const override; // "RCC1A"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp4102A : public tEcrSharp410
{
    KV_OBJECT(tEcrSharp4102A, tEcrSharp410)
public:
    QString GetRomName() const override; // "RCC2A"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

protected:
    sharp410::Rom RomVersion() const override; // RCC2A
};

// The Sharp 420: the 410's answers under its own model name and classes. It is no 410: a 410
// class name finds nothing on a 420 machine (but for the function keys, which the 420 lists
// under their 410 names).
class tEcrSharp420 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp420, tEcrSharp)
public:
    tEcrSharp420();
    ~tEcrSharp420() override;

    QString GetModelName() const override;                    // "420"
    std::vector<const TClass*> GetSubModels() const override; // RCC1A, RCC2A
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp
    QString GetDefaultRomId() const override;             // "1A"

    SharpTransfer Transfer() const override;         // sharp410::kTransfer
    SharpLinkRules LinkRules() const override;   // no job register list
    QByteArray GetFileAllocPrgName() const override; // none: no send header is built from one
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (the 420's name its own classes).
    PLUPrgFields GetPLUPrgFields() const override;
    PLUPrgFields GetPLU2APrgFields() const override;
    PLUPrgFields GetUPCPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    PLURptFields GetPLURpt2AFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupPrgFields GetGroupPrg2AFields() const override;
    GroupRptFields GetGroupRptFields() const override;
    GroupRptFields GetGroupRpt2AFields() const override;

protected:
    virtual sharp410::Rom RomVersion() const; // RCC1A
};

class tEcrSharp4201A : public tEcrSharp420
{
    KV_OBJECT(tEcrSharp4201A, tEcrSharp420)
public:
    QString GetRomName() const override; // "RCC1A"
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp4202A : public tEcrSharp420
{
    KV_OBJECT(tEcrSharp4202A, tEcrSharp420)
public:
    QString GetRomName() const override; // "RCC2A"
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

protected:
    sharp410::Rom RomVersion() const override; // RCC2A
};
