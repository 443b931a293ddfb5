/*
 * Gives the 570 and the 610 just enough answers to be listed: a model name, one PLU program and
 * one report each. The rest is left empty on purpose, with no communication module, no
 * capabilities and no form class, so callers must cope with a null module and an empty form name.
 * The two models differ in their names and in the report class they offer.
 */
#include "models/sharp550/placeholder_models.h"

KV_DEFINE_OBJECT(tEcrSharp570)
KV_DEFINE_OBJECT(tEcrPrgSharp570)
KV_DEFINE_OBJECT(tEcrPrgSharp570PLU)
KV_DEFINE_OBJECT(tEcrSharp610)
KV_DEFINE_OBJECT(tEcrPrgSharp610)
KV_DEFINE_OBJECT(tEcrPrgSharp610PLU)
KV_DEFINE_OBJECT(tEcrRptSharp610)

QString tEcrSharp570::GetModelName() const
{
    return QStringLiteral("570");
}

QObject* tEcrSharp570::CreateCommDm(QObject* /*owner*/) const
{
    // A null result means there is no link, so the caller has to test it before use.
    return nullptr;
}

std::vector<const TClass*> tEcrSharp570::ProgramClasses() const
{
    return {&tEcrPrgSharp570PLU::StaticClass()};
}

std::vector<const TClass*> tEcrSharp570::ReportClasses() const
{
    // The 570 lists the common Sharp report class itself, while the 610 lists a subclass of its
    // own.
    return {&tEcrRptSharp::StaticClass()};
}

qint32 tEcrPrgSharp570PLU::GetPrgCode() const
{
    return 0;
}

QString tEcrPrgSharp570PLU::GetPrgName() const
{
    return QStringLiteral("PLU");
}

tEcrPrgCapSet tEcrPrgSharp570PLU::GetPrgCapSet() const
{
    // No record and no link: nothing could be sent, saved or edited.
    return {};
}

QString tEcrPrgSharp570PLU::GetFormClass() const
{
    return {};
}

QString tEcrPrgSharp570PLU::GetTableName() const
{
    // The table has a name although no form or capability goes with it.
    return QStringLiteral("EcrPrgSharp570PLU");
}

QString tEcrSharp610::GetModelName() const
{
    return QStringLiteral("610");
}

QObject* tEcrSharp610::CreateCommDm(QObject* /*owner*/) const
{
    return nullptr;
}

std::vector<const TClass*> tEcrSharp610::ProgramClasses() const
{
    return {&tEcrPrgSharp610PLU::StaticClass()};
}

std::vector<const TClass*> tEcrSharp610::ReportClasses() const
{
    return {&tEcrRptSharp610::StaticClass()};
}

qint32 tEcrPrgSharp610PLU::GetPrgCode() const
{
    return 0;
}

QString tEcrPrgSharp610PLU::GetPrgName() const
{
    return QStringLiteral("PLU");
}

tEcrPrgCapSet tEcrPrgSharp610PLU::GetPrgCapSet() const
{
    // As for the 570, an empty set keeps the program out of whatever asks for a capability.
    return {};
}

QString tEcrPrgSharp610PLU::GetFormClass() const
{
    return {};
}

QString tEcrPrgSharp610PLU::GetTableName() const
{
    return QStringLiteral("EcrPrgSharp610PLU");
}
