#pragma once

#include "core/model/tecr.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The maker Sharp: the base of every Sharp model class. It offers the Sharp models when a
// machine's model is chosen and states the per-model constants the link and the model program
// bases need; each model class overrides the ones that differ from these.
// The programs that code several families share (the link, the 750 report and table bases)
// looks up on a machine by what they are for.
enum class SharpProgram : quint8 {
    Srv,                    // system parameters: "Fractional Quantity", the in-line settings
    ZCounts,                // the Z counters a Z poll is numbered from
    GrandTotal,             // current grand totals
    ConsolidatedGrandTotal, // grand totals of an in-line system
    InlinePreset,           // the registers of an in-line system
    Plu,                    // the PLUs reports name items from
    Dept,
    Employee,
    Server,
    FunctionText,
};

// The fields of a model's system parameters (its `Srv` program) that say whether the register is
// part of an in-line system and whether it broadcasts a program it was sent on itself.
struct SharpInLineFields
{
    QString inLine;
    QString broadcast;
};

// The transfer constants of a Sharp model, which its program and report bases and the link read
// from it (the getters of tEcrSharp): a model states them in one declaration.
struct SharpTransfer
{
    qint16 blkMaxBytes = 0;
    qint16 ptrnStrLen = 0;
    qint16 ramFlByteSz = 0;
    qint32 ramFileExtraBytes = 0;
    qint32 headerBytes = 0;
    // Field widths an entry of the model's "File Allocations" states; 0: sharp::kAllocFieldCount.
    qint32 allocWidths = 0;
};

// Where a model keeps its in-line settings in programs of their own instead of its `Srv`: the
// register is in line when the row `inLineKey` of `inLineClass` holds 1 in `inLineField`, and it
// broadcasts a program sent to it itself when the first row of `broadcastClass` has
// `broadcastField` set.
struct SharpInLineTables
{
    QByteArray inLineClass;
    qint64 inLineKey = 0;
    QString inLineField;
    QByteArray broadcastClass;
    QString broadcastField;

    bool operator==(const SharpInLineTables&) const = default;
};

// How the link runs a model's exchanges where the models differ: each model class states its own
// (tEcrSharp::LinkRules), so the link asks the model and never tests its name. The defaults fit a
// register that stands alone or gathers up to 16 registers chosen by option 7.
struct SharpLinkRules
{
    // Up to 256 registers in line: the four numeric report options choose them and 31 are
    // labelled from the preset; a consolidation and a report job name the system ("07", a PLU or
    // GLU job "08"), and the status check of a report read asks with sub-command "01".
    bool largeInLineSystem = false;
    // Whether a report job names the registers the consolidation gathered; false where the
    // registers keep no such list.
    bool jobNamesRegisters = true;
    // In-line jobs are numbered from the report's job code plus 5, and the consolidation and the
    // report job run in mode "0".
    bool inLineJobCodePlusFive = false;
    // The system code the jobs the link runs itself end with (the broadcast after a send, the
    // T-LOG job); empty: none.
    QByteArray jobTail;
    // The items a consolidation of a PLU report (tEcrRptSharp::ConsolidatesPluRange) asks for;
    // empty: none named.
    QByteArray pluConsolidationRange;
    // Reports whose request names the registers in the PLU report's own codes ("001", "0010",
    // "01", "008").
    QStringList pluRegisterCodeReports;
    // The report whose job reads option 7 the other way round and sets it to 1 after it.
    QString serverJobReport;
    // Reports read from the master alone, never consolidated.
    QStringList masterOnlyReports;
    // The program a send of rows that refer to customer sales (the customer presets,
    // tEcrPrgSharp::RefersToCustomerSales) sends in full before it; empty: none.
    QByteArray customerPresetPrerequisite;
    // The in-line settings, where the model keeps them outside its `Srv` (GetInLineFields).
    std::optional<SharpInLineTables> inLineTables;

    bool operator==(const SharpLinkRules&) const = default;
};

class tEcrSharp : public tEcr
{
    KV_OBJECT(tEcrSharp, tEcr)
public:
    tEcrSharp();
    ~tEcrSharp() override;

    QString GetMfgName() const override; // "Sharp"
    // The Sharp model classes offered (OfferModel), in the order the model chooser receives them.
    std::vector<const TClass*> GetSubModels() const override;
    // Offers a model class in the model chooser at `place` (the chooser lists the classes offered
    // by place): a family offers its models when it registers them. Offering again does nothing.
    static void OfferModel(const TClass& model, int place);
    // The maker's sub-models are chosen at the model level; a class that declares programs is a
    // complete model. Model classes with ROM versions answer RomVersion, placeholder models none.
    std::optional<ModelChooser::Level> SubModelLevel() const override;
    // Every Sharp model with a register link talks through TdmCommSharp (the placeholder models
    // override this with none).
    QObject* CreateCommDm(QObject* owner) const override;

    // --- Per-model constants -----------------------------------------------------------------
    // The model's transfer constants, which the getters below answer from; all 0 here.
    virtual SharpTransfer Transfer() const;
    // Record characters one transfer block carries; records per block derive from it.
    virtual qint16 GetBlkMaxBytes() const;
    // Length the link pads its request keys to.
    virtual qint16 GetPtrnStrLen() const;
    // RAM-file byte size: the last-block mark of a received RAM-file block (program code 192 or
    // above) sits at RamFlByteSz + 7.
    virtual qint16 GetRamFlByteSz() const;
    // Class name of the model's file-allocation program (found with FindPrgByClass).
    virtual QByteArray GetFileAllocPrgName() const;
    // Extra characters a RAM-file block carries besides its records.
    virtual qint32 RAMFileExtraBytes() const;
    // Length in characters of the model's file-allocation header block.
    virtual qint32 GetNumOfHeaderBytes() const;
    // Class name of the model's program for `role` (found with FindPrgByClass); empty where the
    // model has none. Each model names its own, so shared code never tests the model's name.
    virtual QByteArray GetProgramClass(SharpProgram role) const;
    // Whether a blank "Fractional Quantity" counts as set: on a model whose system parameters
    // were restructured from an older table that lacked the flag.
    virtual bool BlankFractionalQuantityIsSet() const;
    // The in-line fields of the model's `Srv` program: "InLine System" and "Broadcast Comm"
    // unless the model (or its ROM) spells them otherwise.
    virtual SharpInLineFields GetInLineFields() const;
    // How the link runs the model's exchanges; the defaults of SharpLinkRules here.
    virtual SharpLinkRules LinkRules() const;
    // The rules of `ecr`'s model; the defaults for none or for a machine that is no Sharp.
    static SharpLinkRules LinkRulesOf(const tEcr* ecr);
    // The class `ecr`'s model names for `role`; empty for none or for a machine that is no Sharp.
    static QByteArray ProgramClassOf(const tEcr* ecr, SharpProgram role);
    // The model's system parameters (its `Srv` program); nullptr for a model without them.
    static tEcrPrg* SrvOf(const tEcr* ecr);
    // The model's system parameters (its `Srv` program), when what its register holds of them
    // is unknown (RegisterSettings): a job whose figures they scale reads them first. nullptr
    // when it is known, and for a model without system parameters.
    static tEcrPrg* SrvToRead(const tEcr* ecr);
    // Whether `prg` is its model's system parameters.
    static bool IsSrv(const tEcrPrg& prg);

    qint16 BlkMaxBytes() const { return GetBlkMaxBytes(); }
    qint16 PtrnStrLen() const { return GetPtrnStrLen(); }
    qint16 RamFlByteSz() const { return GetRamFlByteSz(); }
};
