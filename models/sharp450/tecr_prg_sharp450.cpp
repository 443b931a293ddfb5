/*
 * Builds the framing policy shared by the 450 tables; Framing() returns a fresh copy of it, so a
 * table can adjust its own without touching the others.
 */
#include "models/sharp450/tecr_prg_sharp450.h"

KV_DEFINE_OBJECT(tEcrPrgSharp450)

sharp::FramingPolicy tEcrPrgSharp450::Policy()
{
    sharp::FramingPolicy policy;
    policy.sendBlockChars = kBlockChars;
    policy.allocWidths = kAllocWidths;
    policy.headerWidths = kAllocWidths;
    policy.headerChars = kHeaderChars;
    // No 450 table states a width of field 20.
    policy.field20Pos = 0;
    policy.settingCountChars = 4;
    policy.requiresAllocationProgram = true;
    policy.conversionFailure = QStringLiteral("Got Exception Converting Data, Aborting");
    return policy;
}

sharp::FramingPolicy tEcrPrgSharp450::Framing() const
{
    return Policy();
}

// Five tax table records of 178 characters make 890; a sixth would pass this limit.
qint32 tEcrPrgSharp450::BlockChars() const
{
    return kBlockChars;
}

void tEcrPrgSharp450::InitNewTable(db::Table& /*Table*/) {}

