#include "core/model/sharp/tecr_sharp.h"

#include "core/model/link_registry.h"

#include "core/model/sharp/file_alloc.h"
#include "core/model/tecr_prg.h"
#include "core/storage/storage_error.h"
#include "core/storage/stream_registry.h"

KV_DEFINE_OBJECT(tEcrSharp)

tEcrSharp::tEcrSharp() = default;
tEcrSharp::~tEcrSharp() = default;

QString tEcrSharp::GetMfgName() const
{
    return QStringLiteral("Sharp");
}

const std::vector<QByteArray>& tEcrSharp::SharpModelClassNames()
{
    static const std::vector<QByteArray> names{
        QByteArrayLiteral("tEcrSharp410"),  QByteArrayLiteral("tEcrSharp420"),
        QByteArrayLiteral("tEcrSharp450"),  QByteArrayLiteral("tEcrSharp520"),
        QByteArrayLiteral("tEcrSharp530"),  QByteArrayLiteral("tEcrSharp550"),
        QByteArrayLiteral("tEcrSharp570"),  QByteArrayLiteral("tEcrSharp610"),
        QByteArrayLiteral("tEcrSharp750"),  QByteArrayLiteral("tEcrSharp3300"),
        QByteArrayLiteral("tEcrSharp3301"), QByteArrayLiteral("tEcrSharp770"),
        QByteArrayLiteral("tEcrSharp600"),  QByteArrayLiteral("tEcrSharp700"),
    };
    return names;
}

std::vector<const TClass*> tEcrSharp::GetSubModels() const
{
    // The model classes live in the family libraries, above this layer, and a family registers
    // its classes at start-up; so they are looked up by name. A family not (yet) part of the
    // program is simply not offered.
    std::vector<const TClass*> models;
    for (const QByteArray& name : SharpModelClassNames()) {
        try {
            models.push_back(GetStreamableClass(name));
        } catch (const EClassNotRegistered&) {
        }
    }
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

QByteArray tEcrSharp::ProgramClassOf(const tEcr* ecr, SharpProgram role)
{
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    return sharpEcr != nullptr ? sharpEcr->GetProgramClass(role) : QByteArray();
}

bool tEcrSharp::SrvKnown(const tEcrPrg& srv)
{
    QDateTime exchanged = srv.LastSvd();
    if (!exchanged.isValid() || (srv.LastSnt().isValid() && srv.LastSnt() > exchanged))
        exchanged = srv.LastSnt();
    return exchanged.isValid() && !(srv.LastMod().isValid() && srv.LastMod() > exchanged);
}

tEcrSharp::SrvRead tEcrSharp::SrvToRead(const tEcr* ecr)
{
    const QByteArray cls = ProgramClassOf(ecr, SharpProgram::Srv);
    tEcrPrg* srv = cls.isEmpty() ? nullptr : tEcr::FindPrgByClass(ecr, cls);
    if (srv == nullptr || SrvKnown(*srv))
        return {};
    const auto* sharpEcr = objectCast<tEcrSharp>(ecr);
    if (sharpEcr->RegisterSrv().has_value())
        return {};
    // Changed here and never exchanged since: the user's settings, waiting to be sent.
    return {srv, srv->LastMod().isValid()};
}

QVariant tEcrSharp::RegisterSrvValue(const QString& field) const
{
    if (!m_registerSrv.has_value())
        return {};
    for (auto it = m_registerSrv->cbegin(); it != m_registerSrv->cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}
