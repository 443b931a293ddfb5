/*
 * Supplies the defaults the Sharp model classes share and the lookups that shared code makes on
 * any machine. One process-wide list of offered classes, kept in order of place, feeds the model
 * chooser through GetSubModels. The size getters read the virtual Transfer(), so a model that
 * overrides it changes them together. The static helpers cast a plain tEcr to tEcrSharp and fall
 * back to defaults, an empty class name or nullptr when the cast yields nothing; the Srv lookups
 * all start from ProgramClassOf.
 */
#include "core/model/sharp/tecr_sharp.h"

#include "core/model/link_registry.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/sharp/register_settings.h"
#include "core/model/tecr_prg.h"

#include <algorithm>
#include <utility>

KV_DEFINE_OBJECT(tEcrSharp)

tEcrSharp::tEcrSharp() = default;
tEcrSharp::~tEcrSharp() = default;

QString tEcrSharp::GetMfgName() const
{
    return QStringLiteral("Sharp");
}

namespace {

// The model classes offered, each with its place in the chooser.
std::vector<std::pair<int, const TClass*>>& offeredModels()
{
    // Built on the first call, so a model can be offered during static initialisation, whatever
    // order the translation units are initialised in.
    static std::vector<std::pair<int, const TClass*>> models;
    return models;
}

} // namespace

void tEcrSharp::OfferModel(const TClass& model, int place)
{
    // The model classes live in the family libraries, above this layer: each family offers its
    // own when it registers them, and a family not part of the program is simply not offered.
    auto& models = offeredModels();
    // A class is recognised by its address. Offered again with another place, it keeps the first
    // one.
    for (const auto& offered : models)
        if (offered.second == &model)
            return;
    // upper_bound lands behind equal places, so models sharing a place stay in the order they were
    // offered: with places 1, 2, 2 a further 2 goes in last.
    const auto at = std::upper_bound(models.begin(), models.end(), place,
                                     [](int p, const auto& offered) { return p < offered.first; });
    models.insert(at, {place, &model});
}

std::vector<const TClass*> tEcrSharp::GetSubModels() const
{
    std::vector<const TClass*> models;
    for (const auto& offered : offeredModels())
        models.push_back(offered.second);
    return models;
}

std::optional<ModelChooser::Level> tEcrSharp::SubModelLevel() const
{
    // A Sharp class that declares programs is a complete model and is its own choice; the maker
    // itself offers its models.
    if (!ProgramClasses().empty())
        return std::nullopt;
    return ModelChooser::Level::Model;
}

SharpTransfer tEcrSharp::Transfer() const
{
    return {};
}

qint16 tEcrSharp::GetBlkMaxBytes() const
{
    return Transfer().blkMaxBytes;
}
qint16 tEcrSharp::GetPtrnStrLen() const
{
    return Transfer().ptrnStrLen;
}
qint16 tEcrSharp::GetRamFlByteSz() const
{
    return Transfer().ramFlByteSz;
}

QObject* tEcrSharp::CreateCommDm(QObject* owner) const
{
    return createLink(QStringLiteral("TdmCommSharp"), owner);
}

QByteArray tEcrSharp::GetFileAllocPrgName() const
{
    return tEcrPrgSharpFileAlloc::StaticClass().Name();
}

qint32 tEcrSharp::RAMFileExtraBytes() const
{
    return Transfer().ramFileExtraBytes;
}
qint32 tEcrSharp::GetNumOfHeaderBytes() const
{
    return Transfer().headerBytes;
}

QByteArray tEcrSharp::GetProgramClass(SharpProgram) const
{
    return {};
}

bool tEcrSharp::BlankFractionalQuantityIsSet() const
{
    return false;
}

SharpInLineFields tEcrSharp::GetInLineFields() const
{
    return {QStringLiteral("InLine System"), QStringLiteral("Broadcast Comm")};
}

SharpLinkRules tEcrSharp::LinkRules() const
{
    return {};
}

SharpLinkRules tEcrSharp::LinkRulesOf(const tEcr* ecr)
{
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    return sharpEcr != nullptr ? sharpEcr->LinkRules() : SharpLinkRules();
}

QByteArray tEcrSharp::ProgramClassOf(const tEcr* ecr, SharpProgram role)
{
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    return sharpEcr != nullptr ? sharpEcr->GetProgramClass(role) : QByteArray();
}

tEcrPrg* tEcrSharp::SrvOf(const tEcr* ecr)
{
    const QByteArray cls = ProgramClassOf(ecr, SharpProgram::Srv);
    // An empty name means the model has no such program, so no search is made for it.
    return cls.isEmpty() ? nullptr : tEcr::FindPrgByClass(ecr, cls);
}

tEcrPrg* tEcrSharp::SrvToRead(const tEcr* ecr)
{
    tEcrPrg* srv = SrvOf(ecr);
    // A value already known for the register makes reading the program again unnecessary.
    if (srv == nullptr || RegisterSettings::Known(ecr).has_value())
        return nullptr;
    return srv;
}

bool tEcrSharp::IsSrv(const tEcrPrg& prg)
{
    const QByteArray cls = ProgramClassOf(prg.Owner(), SharpProgram::Srv);
    return !cls.isEmpty() && prg.ClassName() == cls;
}
