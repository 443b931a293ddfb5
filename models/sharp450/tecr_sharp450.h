#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "models/common/export_maps.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The Sharp 450. It has no ROM versions: the model class is the class a machine keeps. It states
// the transfer constants the 450 program and report bases and the link read from it (4-character
// request keys, RAM files whose blocks carry 2 extra characters; the bases size their blocks and
// header themselves), its programs for the roles shared code looks up, and the field maps.
class tEcrSharp450 : public tEcrSharp
{
    KV_OBJECT(tEcrSharp450, tEcrSharp)
public:
    tEcrSharp450();
    ~tEcrSharp450() override;

    QString GetModelName() const override; // "450"
    std::optional<ModelChooser::Level> SubModelLevel() const override; // none: a complete model
    QObject* CreateCommDm(QObject* owner) const override;              // a TdmCommSharp
    std::vector<const TClass*> ProgramClasses() const override;
    std::vector<const TClass*> ReportClasses() const override;

    SharpTransfer Transfer() const override;         // sharp450::kTransfer
    SharpLinkRules LinkRules() const override;   // no job register list
    QByteArray GetFileAllocPrgName() const override; // "tEcrPrgSharp450FileAlloc"
    QByteArray GetProgramClass(SharpProgram role) const override;

    // The field maps (export_maps.cpp).
    PLUPrgFields GetPLUPrgFields() const override;
    PLUPrgFields GetUPCPrgFields() const override;
    PLURptFields GetPLURptFields() const override;
    // The PLU report's map for a poll of "PLU" or "PLU By Dept", the UPC/EAN report's (its first
    // price level) for one of "UPCEAN" or "UPC By Department"; an empty map for another poll.
    PLURptFields GetPLURptFieldsOfPoll(const QString& pollId) const override;
    QStringList GetPLURptClasses() const override; // the PLU and the UPC/EAN report
    // The PLU table's lines, then the UPC/EAN table's, line 0 counting both.
    void GetPLUList(QStringList& lines) const override;
    FnclRptFields GetFnclRptFields() const override;
    GroupPrgFields GetGroupPrgFields() const override;
    GroupRptFields GetGroupRptFields() const override;
};

namespace sharp450 {

// Request keys of 4 characters, RAM files of 4 bytes whose blocks carry 2 extra characters; no
// block size or header length of the model's: the 450 bases state their own.
inline constexpr SharpTransfer kTransfer{.ptrnStrLen = 4, .ramFlByteSz = 4, .ramFileExtraBytes = 2};

// The full ordered program and report lists, by class name: the one place they are declared. A
// class of a list joins the model's lists once it is registered.
const std::vector<QByteArray>& ProgramClassNames();
const std::vector<QByteArray>& ReportClassNames();

// The 450's financial totals: the register's label code and its default label, in the order of
// the transaction texts (entry n is text n).
const std::vector<sharp::FinancialCode>& FinancialCodes();

} // namespace sharp450
