#pragma once

#include "core/model/export_maps.h"
#include "core/model/model_chooser.h"
#include "core/storage/compare.h"
#include "core/storage/tobject.h"
#include "platform/serial/line_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QObject;
class TArray;
class tEcrPrg;
class tEcrRpt;

// One register model: a maker, a model and a ROM version. It owns one program object per
// programming table and one report object per report of the model, looks them up by class and by
// name, builds the lists the selection dialogs show and lets the user choose a model.
//
// Classes form a selection tree: tEcr is the maker level, a maker lists its models, a model its
// ROM versions. A ROM class (or a model without ROM versions) is a complete model: it declares
// its programs and reports with ProgramClasses/ReportClasses, and CreateModel builds them. A
// constructor cannot ask a virtual which ROM it is, so construction is two steps: the bare
// object (what the object store makes before reading one back), then BuildLists.
class tEcr : public TObject
{
    KV_OBJECT(tEcr, TObject)
public:
    // A bare model: no program or report list (Prgs() and Rpts() are nullptr).
    tEcr();
    ~tEcr() override;

    // A complete (or selection-level) model of class `cls`: the bare object, then BuildLists.
    // std::invalid_argument when `cls` is no tEcr or has no factory.
    static std::unique_ptr<tEcr> CreateModel(const TClass& cls);
    template <class T> static std::unique_ptr<T> CreateModel()
    {
        return std::unique_ptr<T>(static_cast<T*>(CreateModel(T::StaticClass()).release()));
    }
    // Creates the program and report lists when absent and, when they are empty, adds one object
    // of every class ProgramClasses and ReportClasses declare, in their order, owned by this one.
    void BuildLists();

    // The programs in declaration order, each owned; nullptr on a bare model.
    TArray* Prgs() const { return m_prgs.get(); }
    TArray* Rpts() const { return m_rpts.get(); }
    // Replace a list (the one held is freed); its items get this model as owner.
    void SetPrgs(std::unique_ptr<TArray> prgs);
    void SetRpts(std::unique_ptr<TArray> rpts);
    std::unique_ptr<TArray> TakePrgs();
    std::unique_ptr<TArray> TakeRpts();
    // An empty owning list for programs ("ComparePrgs") or reports ("CompareRpts").
    static std::unique_ptr<TArray> NewPrgList();
    static std::unique_ptr<TArray> NewRptList();
    // Adds an object to the list (created when absent) and makes this model its owner.
    tEcrPrg* AddPrg(std::unique_ptr<tEcrPrg> prg);
    tEcrRpt* AddRpt(std::unique_ptr<tEcrRpt> rpt);
    qint32 PrgCount() const;
    qint32 RptCount() const;
    tEcrPrg* Prg(qint32 index) const; // 1-based
    tEcrRpt* Rpt(qint32 index) const;

    QString MfgName() const { return GetMfgName(); }
    QString ModelName() const { return GetModelName(); }
    QString RomName() const { return GetRomName(); }

    // --- What a model class states ---------------------------------------------------------------
    virtual QString GetMfgName() const;   // "Manufacturer Undefined"
    virtual QString GetModelName() const; // "Model Undefined"
    virtual QString GetRomName() const;   // "ROM UNDEFINED"
    // The classes offered at the next selection level. The base offers the makers: the class
    // registered as "tEcrSharp", when it is.
    virtual std::vector<const TClass*> GetSubModels() const;
    // The level this class's sub-models are chosen at; none for a complete model, which is
    // its own choice. Makers answer Model, models with ROM versions RomVersion.
    virtual std::optional<ModelChooser::Level> SubModelLevel() const;
    // The parity of the model's serial line; none here (eight data bits either way).
    virtual serial::Parity LineParity() const;
    // The model's link object, owned by `owner` (a Qt parent); none in the base.
    virtual QObject* CreateCommDm(QObject* owner) const;
    // The ROM suffix a machine reader appends to a stored model class name when the stored
    // object has no program list. Empty in the base.
    virtual QString GetDefaultRomId() const;
    // The program and report classes of a complete model, in list order. Empty in the base.
    virtual std::vector<const TClass*> ProgramClasses() const;
    virtual std::vector<const TClass*> ReportClasses() const;

    // --- Lists for the dialogs ---------------------------------------------------------------
    // Each adds the PrgName of matching programs in list order. Only PrgsToMaint clears first.
    void PrgsToSend(QStringList& items) const;    // EcrPrgSend
    void PrgsToSendAll(QStringList& items) const; // EcrPrgSend and not EcrPrgNotSendAll
    void PrgsToSave(QStringList& items) const;    // EcrPrgReceive
    void PrgsToMaint(QStringList& items) const;   // EcrPrgMaint
    void PrgsForList(ModelChooser::ProgramList list, QStringList& items) const;
    // Clears items and adds each RptName once, in list order.
    void MakeRptLstBx(QStringList& items) const;

    // --- Lookups ---------------------------------------------------------------------------------
    // The owned program whose class name is exactly className (case counts); nullptr when none,
    // also on no model (the static form).
    tEcrPrg* FindPrgByClass(QByteArrayView className) const;
    static tEcrPrg* FindPrgByClass(const tEcr* ecr, QByteArrayView className);
    // The owned report whose class name is className, ignoring case; nullptr when none.
    tEcrRpt* FindRptByClass(QByteArrayView className) const;
    static tEcrRpt* FindRptByClass(const tEcr* ecr, QByteArrayView className);
    // A copy of the first program whose PrgName is name, ignoring case; nullptr when none. The
    // copy is not in the list but keeps this model as its owner, so it finds its siblings; it
    // must not outlive the model.
    std::unique_ptr<tEcrPrg> ClonePrgByName(const QString& name) const;
    std::unique_ptr<tEcrRpt> CloneRptByName(const QString& name) const;

    // --- Selection ---------------------------------------------------------------------------
    // The model chooser at `mode` (0 maker, 1 model, 2 ROM version) over GetSubModels, drilling
    // down until a complete model is chosen; nullptr when any level is cancelled.
    // std::logic_error "Unknown Mode in SelectModel" for another mode, before anything is shown.
    std::unique_ptr<tEcr> SelectModel(int mode) const;
    // What choosing this object gives: itself for a complete model, else the choice at its
    // sub-model level (nullptr when cancelled).
    static std::unique_ptr<tEcr> GetModel(std::unique_ptr<tEcr> chosen);
    // From the top of the tree: maker, model, ROM version.
    static std::unique_ptr<tEcr> CreateSelect();

    // The program selector for one program of the list for `list`: a copy of it, or nullptr.
    std::unique_ptr<tEcrPrg> SelectAPrg(ModelChooser::ProgramList list) const;
    struct SelectedPrg
    {
        QString name;
        std::unique_ptr<tEcrPrg> program;
    };
    // The selector for several programs: the chosen names each with a copy of its program, or
    // none after Cancel.
    std::optional<std::vector<SelectedPrg>> SelectPrgs(ModelChooser::ProgramList list) const;
    // The report selector: a copy of the chosen report, or nullptr.
    std::unique_ptr<tEcrRpt> SelectARpt() const;
    // The program-ID form on this model's programs; defaultId is the machine's program set.
    void EditPrgIds(const QString& defaultId);

    // --- Field maps and the answers built from them -------------------------------------------
    // The model's maps; the base gives the empty maps (export_maps.h). "2A" maps serve a
    // model's second ROM generation.
    virtual PLUPrgFields GetPLUPrgFields() const;
    virtual PLUPrgFields GetPLU2APrgFields() const;
    virtual PLUPrgFields GetUPCPrgFields() const;
    virtual PLURptFields GetPLURptFields() const;
    // The map of the PLU report a poll was read with, for a model whose items are polled by
    // several reports; GetPLURptFields here.
    virtual PLURptFields GetPLURptFieldsOfPoll(const QString& pollId) const;
    // The report classes whose polls the PLU poll list shows: that of GetPLURptFields here.
    virtual QStringList GetPLURptClasses() const;
    virtual PLURptFields GetPLURpt2AFields() const;
    virtual FnclRptFields GetFnclRptFields() const;
    virtual GroupPrgFields GetGroupPrgFields() const;
    virtual GroupPrgFields GetGroupPrg2AFields() const;
    virtual GroupRptFields GetGroupRptFields() const;
    virtual GroupRptFields GetGroupRpt2AFields() const;
    virtual EmplPrgFields GetEmplPrgFields() const;
    virtual EmplRptFields GetEmplRptFields() const;
    // Lists: each clears `lines` and fills it. A map naming a program the model does not hold
    // answers the one line "0". The program's table is opened (made when new) on the way.
    virtual void GetFnclList(QStringList& lines) const;
    virtual void GetPLUList(QStringList& lines) const;
    virtual void GetPLU2AList(QStringList& lines) const;
    virtual void GetUPCList(QStringList& lines) const;
    virtual void GetGroupList(QStringList& lines) const;
    virtual void GetGroup2AList(QStringList& lines) const;
    virtual void GetEmplList(QStringList& lines) const;
    // Polls: the rows of one poll of the map's report, its "Poll Id" given as text (a whole
    // number, else std::invalid_argument and no query runs). A map naming a report the model
    // does not hold answers "0". Database errors pass on to the caller.
    virtual void GetPLUPoll(QStringList& lines, const QString& pollId) const;
    virtual void GetPLU2APoll(QStringList& lines, const QString& pollId) const;
    virtual void GetFnclPoll(QStringList& lines, const QString& pollId) const;
    virtual void GetGroupPoll(QStringList& lines, const QString& pollId) const;
    virtual void GetGroup2APoll(QStringList& lines, const QString& pollId) const;
    // On entry a Sharp model finds the poll's date as a day number in line 1 (the caller puts it
    // there); the base does not read it.
    virtual void GetTKPoll(QStringList& lines, const QString& pollId) const;
    // The data alias, the table's file name, its key and descriptor fields, six price lines and
    // the rest of the map. A map naming a program the model does not hold leaves line 2 empty.
    virtual void GetPLUPrgInfo(QStringList& lines) const;
    virtual void GetUPCPrgInfo(QStringList& lines) const;

    // The object that owns this model (a machine), not owned; nullptr for a model on its own.
    // A poll writes its owner's ID and numbers into the poll index.
    TObject* Owner() const { return m_owner; }
    void SetOwner(TObject* owner) { m_owner = owner; }

private:
    void adopt(TArray* list);

    std::unique_ptr<TArray> m_prgs;
    std::unique_ptr<TArray> m_rpts;
    TObject* m_owner = nullptr;
};

// The compare functions registered as "ComparePrgs" and "CompareRpts": by PrgName / RptName,
// ordinal and case-sensitive.
TCompareResult ComparePrgs(const TObject* item1, const TObject* item2);
TCompareResult CompareRpts(const TObject* item1, const TObject* item2);
