#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/export_maps.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 550. The model class is what the Sharp model list offers; choosing it leads to the
// choice of its ROM version, and a machine keeps an object of a ROM class: RAC1E or RAC1F. Both
// ROMs list the same programs and reports. The 550's tables size their blocks and header
// themselves; the model states 4-character request keys and 2-byte RAM files, names its programs
// for the roles shared code looks up, and answers the field maps.
class tEcrSharp550 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp550, tEcrSharp)
public:
    tEcrSharp550();
    ~tEcrSharp550() override;

    QString GetModelName() const override;                    // "550"
    std::vector<const TClass*> GetSubModels() const override; // RAC1E, RAC1F
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    QObject* CreateCommDm(QObject* owner) const override; // a TdmCommSharp

    SharpTransfer Transfer() const override; // sharp550::kTransfer
    SharpLinkRules LinkRules() const override;
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
};

class tEcrSharp550RAC1E : public tEcrSharp550
{
    KV_OBJECT(tEcrSharp550RAC1E, tEcrSharp550)
public:
    QString GetRomName() const override; // "RAC1E"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

class tEcrSharp550RAC1F : public tEcrSharp550
{
    KV_OBJECT(tEcrSharp550RAC1F, tEcrSharp550)
public:
    QString GetRomName() const override; // "RAC1F"
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;
};

namespace sharp550 {

// Request keys of 4 characters and 2-byte RAM files; no block size or header length of the
// model's (the 550 bases state their own), and 16 field widths an allocation entry.
inline constexpr SharpTransfer kTransfer{.ptrnStrLen = 4, .ramFlByteSz = 2, .allocWidths = 16};

enum class Rom { RAC1E, RAC1F };

// The full ordered program and report lists of each ROM, by class name: the one place they are
// declared. A class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames(Rom rom);
const std::vector<QByteArray>& ReportClassNames(Rom rom);

// The labels of the transaction codes the "Transaction Totalizer" stores, in the field map's order.
const std::vector<sharp::FinancialCode>& FinancialCodes();

} // namespace sharp550
