/*
 * Keeps a machine model's programs and reports, and leads the user from a maker down to a complete
 * model. The two lists start out null; CreateModel constructs the object and then has BuildLists
 * fill them from the classes the model declares. Items added or set here get this model as their
 * owner. Choosing a model is a mutual recursion of SelectModel and GetModel, which ends when a
 * class names no further level or nothing valid is chosen. Programs and reports picked by name are
 * handed out as clones, so the caller's changes do not reach the lists.
 */
#include "core/model/tecr.h"

#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_error.h"
#include "core/storage/stream_registry.h"

#include <stdexcept>

namespace {

// Creates a blank object of a class known only at run time. The inheritance check is what makes
// the static_cast below valid, and a wrong or abstract class in a model's declaration throws
// invalid_argument instead of giving a null item.
template <class T> std::unique_ptr<T> createItem(const TClass& cls)
{
    if (!cls.InheritsFrom(T::StaticClass()) || cls.IsAbstract())
        throw std::invalid_argument("a model lists a class that cannot be created: " + cls.Name().toStdString());
    return std::unique_ptr<T>(static_cast<T*>(cls.CreateBlank().release()));
}

// Only the sign of the result counts: -7 gives Less, 0 Equal and 12 Greater.
TCompareResult fromQtCompare(int result)
{
    return result < 0 ? TCompareResult::Less : result > 0 ? TCompareResult::Greater : TCompareResult::Equal;
}

// Frees the list's items last first; one that fails to go does not keep the others.
void deleteAll(TArray* list)
{
    if (list == nullptr)
        return;
    // Indexes run from 1 to Count(). Going downwards, a deletion does not shift the items still to
    // be visited, and one that fails leaves the lower indexes valid.
    for (qint32 i = list->Count(); i >= 1; --i) {
        try {
            list->Delete(i);
        } catch (const std::exception&) {
            // The model is going; an item that will not go is left to the list's destructor.
        }
    }
}

} // namespace

// Orders programs by name, case-sensitively, although ClonePrgByName finds them without regard to
// case. A null item or one of another class throws EInvalidObjectType rather than getting an
// arbitrary place.
TCompareResult ComparePrgs(const TObject* item1, const TObject* item2)
{
    const auto* a = objectCast<tEcrPrg>(item1);
    const auto* b = objectCast<tEcrPrg>(item2);
    if (a == nullptr || b == nullptr)
        throw EInvalidObjectType();
    return fromQtCompare(QString::compare(a->PrgName(), b->PrgName(), Qt::CaseSensitive));
}

TCompareResult CompareRpts(const TObject* item1, const TObject* item2)
{
    const auto* a = objectCast<tEcrRpt>(item1);
    const auto* b = objectCast<tEcrRpt>(item2);
    if (a == nullptr || b == nullptr)
        throw EInvalidObjectType();
    return fromQtCompare(QString::compare(a->RptName(), b->RptName(), Qt::CaseSensitive));
}

KV_DEFINE_OBJECT(tEcr)

tEcr::tEcr() = default;

// The items are deleted here, while the lists and the other members of their owner still exist;
// the member destructors run only afterwards.
tEcr::~tEcr()
{
    deleteAll(m_prgs.get());
    deleteAll(m_rpts.get());
}

// Building the lists is a step of its own because ProgramClasses and ReportClasses are virtual:
// called from the tEcr constructor they would resolve to the base versions, which are empty.
std::unique_ptr<tEcr> tEcr::CreateModel(const TClass& cls)
{
    std::unique_ptr<tEcr> ecr = createItem<tEcr>(cls);
    ecr->BuildLists();
    return ecr;
}

// Each list is created only when null and filled only when empty, so a second call does not double
// the items and a list set beforehand is kept as it is.
void tEcr::BuildLists()
{
    if (m_prgs == nullptr)
        m_prgs = NewPrgList();
    if (m_rpts == nullptr)
        m_rpts = NewRptList();
    if (m_prgs->Count() == 0)
        for (const TClass* cls : ProgramClasses())
            AddPrg(createItem<tEcrPrg>(*cls));
    if (m_rpts->Count() == 0)
        for (const TClass* cls : ReportClasses())
            AddRpt(createItem<tEcrRpt>(*cls));
}

std::unique_ptr<TArray> tEcr::NewPrgList()
{
    return std::make_unique<TArray>(&tEcrPrg::StaticClass(), &ComparePrgs, 1, 1);
}

std::unique_ptr<TArray> tEcr::NewRptList()
{
    return std::make_unique<TArray>(&tEcrRpt::StaticClass(), &CompareRpts, 1, 1);
}

// Points every tEcrFnct in a list at this model; items of other classes are passed over.
void tEcr::adopt(TArray* list)
{
    if (list == nullptr)
        return;
    list->ForEach([this](TObject* item) {
        if (auto* fnct = objectCast<tEcrFnct>(item))
            fnct->SetOwner(this);
    });
}

// Takes ownership of the new list after deleting the old items, so pointers obtained earlier from
// Prg or FindPrgByClass are no longer valid. A null list is accepted and then counts as zero
// programs.
void tEcr::SetPrgs(std::unique_ptr<TArray> prgs)
{
    deleteAll(m_prgs.get());
    m_prgs = std::move(prgs);
    adopt(m_prgs.get());
}

void tEcr::SetRpts(std::unique_ptr<TArray> rpts)
{
    deleteAll(m_rpts.get());
    m_rpts = std::move(rpts);
    adopt(m_rpts.get());
}

// Leaves this model without a list: PrgCount gives 0 and Prg throws until a list is set, built or
// added to. The items still name this model as owner until someone calls SetOwner; SetPrgs on the
// receiving model does so.
std::unique_ptr<TArray> tEcr::TakePrgs()
{
    return std::move(m_prgs);
}

std::unique_ptr<TArray> tEcr::TakeRpts()
{
    return std::move(m_rpts);
}

// The program must not be null, as it is dereferenced at once. Its owner is set before it enters
// the list, and the returned pointer is borrowed from that list.
tEcrPrg* tEcr::AddPrg(std::unique_ptr<tEcrPrg> prg)
{
    if (m_prgs == nullptr)
        m_prgs = NewPrgList();
    prg->SetOwner(this);
    return m_prgs->AddOwned(std::move(prg));
}

tEcrRpt* tEcr::AddRpt(std::unique_ptr<tEcrRpt> rpt)
{
    if (m_rpts == nullptr)
        m_rpts = NewRptList();
    rpt->SetOwner(this);
    return m_rpts->AddOwned(std::move(rpt));
}

qint32 tEcr::PrgCount() const
{
    return m_prgs == nullptr ? 0 : m_prgs->Count();
}

qint32 tEcr::RptCount() const
{
    return m_rpts == nullptr ? 0 : m_rpts->Count();
}

// A model without a list answers with the same exception type as a bad index, so callers need no
// separate check for it.
tEcrPrg* tEcr::Prg(qint32 index) const
{
    if (m_prgs == nullptr)
        throw EInvalidIndex();
    return m_prgs->ItemsAs<tEcrPrg>(index);
}

tEcrRpt* tEcr::Rpt(qint32 index) const
{
    if (m_rpts == nullptr)
        throw EInvalidIndex();
    return m_rpts->ItemsAs<tEcrRpt>(index);
}

QString tEcr::GetMfgName() const { return QStringLiteral("Manufacturer Undefined"); }
QString tEcr::GetModelName() const { return QStringLiteral("Model Undefined"); }
serial::Parity tEcr::LineParity() const { return serial::Parity::None; }
QString tEcr::GetRomName() const { return QStringLiteral("ROM UNDEFINED"); }

std::vector<const TClass*> tEcr::GetSubModels() const
{
    // The makers are found by their stored names: their classes live in layers this one does
    // not see, and a maker that is not registered is simply not offered.
    std::vector<const TClass*> makers;
    try {
        makers.push_back(GetStreamableClass(QByteArrayLiteral("tEcrSharp")));
    } catch (const EClassNotRegistered&) {
    }
    return makers;
}

std::optional<ModelChooser::Level> tEcr::SubModelLevel() const
{
    // A class that declares programs is a complete model; one that declares none offers the
    // level below it. Makers and models with ROM versions say which level that is.
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::Manufacturer;
}

QObject* tEcr::CreateCommDm(QObject* /*owner*/) const
{
    return nullptr;
}

QString tEcr::GetDefaultRomId() const
{
    return {};
}

std::vector<const TClass*> tEcr::ProgramClasses() const
{
    return {};
}

std::vector<const TClass*> tEcr::ReportClasses() const
{
    return {};
}

// Only the maintenance list clears the items first; the send and save lists append to what is
// already there. Callers that want one list alone pass an empty one.
void tEcr::PrgsForList(ModelChooser::ProgramList list, QStringList& items) const
{
    switch (list) {
    case ModelChooser::ProgramList::ToSend: PrgsToSend(items); break;
    case ModelChooser::ProgramList::ToSave: PrgsToSave(items); break;
    case ModelChooser::ProgramList::ToMaintain: PrgsToMaint(items); break;
    }
}

namespace {

// Appends the names in list order, for the programs whose capability set passes the test. A null
// list adds nothing.
template <class Pred> void addPrgNames(const TArray* prgs, QStringList& items, Pred pred)
{
    if (prgs == nullptr)
        return;
    for (qint32 i = 1; i <= prgs->Count(); ++i) {
        const auto* prg = prgs->ItemsAs<tEcrPrg>(i);
        if (pred(prg->PrgCapSet()))
            items.append(prg->PrgName());
    }
}

} // namespace

void tEcr::PrgsToSend(QStringList& items) const
{
    addPrgNames(m_prgs.get(), items, [](tEcrPrgCapSet caps) { return caps.contains(tEcrPrgCaps::EcrPrgSend); });
}

void tEcr::PrgsToSendAll(QStringList& items) const
{
    // A program with both EcrPrgSend and EcrPrgNotSendAll can still be picked in PrgsToSend but is
    // left out here.
    addPrgNames(m_prgs.get(), items, [](tEcrPrgCapSet caps) {
        return caps.contains(tEcrPrgCaps::EcrPrgSend) && !caps.contains(tEcrPrgCaps::EcrPrgNotSendAll);
    });
}

void tEcr::PrgsToSave(QStringList& items) const
{
    addPrgNames(m_prgs.get(), items, [](tEcrPrgCapSet caps) { return caps.contains(tEcrPrgCaps::EcrPrgReceive); });
}

void tEcr::PrgsToMaint(QStringList& items) const
{
    items.clear();
    addPrgNames(m_prgs.get(), items, [](tEcrPrgCapSet caps) { return caps.contains(tEcrPrgCaps::EcrPrgMaint); });
}

void tEcr::MakeRptLstBx(QStringList& items) const
{
    items.clear();
    // Names differing only in case are listed once, under the first spelling. CloneRptByName also
    // ignores case and takes the first match, so the listed name leads back to that same report.
    for (qint32 i = 1; i <= RptCount(); ++i) {
        const QString name = Rpt(i)->RptName();
        if (!items.contains(name, Qt::CaseInsensitive))
            items.append(name);
    }
}

// The class name must match exactly, case included, unlike in FindRptByClass. The result still
// belongs to the list.
tEcrPrg* tEcr::FindPrgByClass(QByteArrayView className) const
{
    for (qint32 i = 1; i <= PrgCount(); ++i) {
        tEcrPrg* prg = Prg(i);
        if (prg->ClassName() == className)
            return prg;
    }
    return nullptr;
}

tEcrPrg* tEcr::FindPrgByClass(const tEcr* ecr, QByteArrayView className)
{
    return ecr == nullptr ? nullptr : ecr->FindPrgByClass(className);
}

// Compares class names without regard to case, so "TECRRPT" would find a class named "tEcrRpt".
tEcrRpt* tEcr::FindRptByClass(QByteArrayView className) const
{
    for (qint32 i = 1; i <= RptCount(); ++i) {
        tEcrRpt* rpt = Rpt(i);
        if (rpt->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return rpt;
    }
    return nullptr;
}

tEcrRpt* tEcr::FindRptByClass(const tEcr* ecr, QByteArrayView className)
{
    return ecr == nullptr ? nullptr : ecr->FindRptByClass(className);
}

std::unique_ptr<tEcrPrg> tEcr::ClonePrgByName(const QString& name) const
{
    for (qint32 i = 1; i <= PrgCount(); ++i) {
        const tEcrPrg* prg = Prg(i);
        if (prg->PrgName().compare(name, Qt::CaseInsensitive) == 0) {
            std::unique_ptr<tEcrPrg> copy = CloneAs<tEcrPrg>(prg);
            // The copy refers to this model as its owner but is not in its list: the caller holds
            // it and must not keep using it after the model is gone. The cast is needed because
            // SetOwner takes a non-const model.
            copy->SetOwner(const_cast<tEcr*>(this));
            return copy;
        }
    }
    return nullptr;
}

std::unique_ptr<tEcrRpt> tEcr::CloneRptByName(const QString& name) const
{
    for (qint32 i = 1; i <= RptCount(); ++i) {
        const tEcrRpt* rpt = Rpt(i);
        if (rpt->RptName().compare(name, Qt::CaseInsensitive) == 0) {
            std::unique_ptr<tEcrRpt> copy = CloneAs<tEcrRpt>(rpt);
            copy->SetOwner(const_cast<tEcr*>(this));
            return copy;
        }
    }
    return nullptr;
}

// Offers one level of the choice and follows it down. The mode is the integer value of a
// ModelChooser::Level; values outside 0 to 2 throw.
std::unique_ptr<tEcr> tEcr::SelectModel(int mode) const
{
    if (mode < 0 || mode > 2)
        throw std::logic_error("Unknown Mode in SelectModel");
    const auto level = ModelChooser::Level(mode);
    std::vector<std::unique_ptr<tEcr>> offered;
    QStringList names;
    for (const TClass* cls : GetSubModels()) {
        if (cls == nullptr)
            continue;
        // A full instance is needed for each entry, since the names come from virtual methods and
        // the chosen object itself is passed on.
        std::unique_ptr<tEcr> instance = CreateModel(*cls);
        names.append(level == ModelChooser::Level::Manufacturer ? instance->MfgName()
                     : level == ModelChooser::Level::Model      ? instance->ModelName()
                                                                 : instance->RomName());
        // Names and instances grow in step, so the chosen index fits both. With classes A, null, B
        // the names are A and B, and choice 1 yields B.
        offered.push_back(std::move(instance));
    }
    const std::optional<int> chosen = modelChooser().chooseModel(level, names);
    // A cancelled choice and an index out of range end alike in nullptr; the instances not chosen
    // are freed on return.
    if (!chosen.has_value() || *chosen < 0 || std::size_t(*chosen) >= offered.size())
        return nullptr;
    return GetModel(std::move(offered[std::size_t(*chosen)]));
}

// Decides whether a choice is final. A class without a further level is returned itself; otherwise
// it serves only to offer its sub-models and is freed once SelectModel returns. Cancelling at a
// lower level therefore gives nullptr for the whole selection, not a step back.
std::unique_ptr<tEcr> tEcr::GetModel(std::unique_ptr<tEcr> chosen)
{
    if (chosen == nullptr)
        return nullptr;
    const std::optional<ModelChooser::Level> level = chosen->SubModelLevel();
    if (!level.has_value())
        return chosen;
    return chosen->SelectModel(int(*level));
}

std::unique_ptr<tEcr> tEcr::CreateSelect()
{
    // A plain tEcr serves as the root, as its GetSubModels offers the makers; it needs no lists
    // for that.
    const tEcr top;
    return top.SelectModel(int(ModelChooser::Level::Manufacturer));
}

std::unique_ptr<tEcrPrg> tEcr::SelectAPrg(ModelChooser::ProgramList list) const
{
    QStringList names;
    PrgsForList(list, names);
    const std::optional<QString> chosen = modelChooser().chooseProgram(list, names);
    return chosen.has_value() ? ClonePrgByName(*chosen) : nullptr;
}

// Returns nullopt when the chooser is cancelled and an empty vector when it is confirmed with
// nothing selected. An entry's program is null if its name matches none in the list.
std::optional<std::vector<tEcr::SelectedPrg>> tEcr::SelectPrgs(ModelChooser::ProgramList list) const
{
    QStringList names;
    PrgsForList(list, names);
    const std::optional<QStringList> chosen = modelChooser().choosePrograms(list, names);
    if (!chosen.has_value())
        return std::nullopt;
    std::vector<SelectedPrg> result;
    for (const QString& name : *chosen)
        result.push_back(SelectedPrg{name, ClonePrgByName(name)});
    return result;
}

std::unique_ptr<tEcrRpt> tEcr::SelectARpt() const
{
    QStringList names;
    MakeRptLstBx(names);
    const std::optional<QString> chosen = modelChooser().chooseReport(names);
    return chosen.has_value() ? CloneRptByName(*chosen) : nullptr;
}

void tEcr::EditPrgIds(const QString& defaultId)
{
    modelChooser().editProgramIds(*this, defaultId);
}
