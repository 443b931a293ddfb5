#pragma once

#include "models/common/framing_policies.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// The base of the 520's programming tables (and of the 530's, which are the 520's but for its
// keyboard). A table states its constants and record as every Sharp table of this generation
// does; the transfer is framed as the 770's (the 3300's framing with 4-character byte counts in
// a setting file's blocks), with the 520's allocation: 80 field widths a file, and a send header
// whose widths the table chooses (the fields its pattern names, else fields 0 to 7, the others
// cleared so the record is sized as the register expects). A block after the first that is a
// header again ("/" third) is no block of records: the receive fails and the table keeps its rows.
class tEcrPrgSharp520 : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp520, tEcrPrgSharp750)
public:
    static constexpr int kAllocWidths = sharp::kEightyAllocWidths;
    static constexpr int kHeaderWidths = sharp::kEightyHeaderWidths;
    // The widths of the 520's PLU files its request names: field 0 and fields 1-4, 6, 21 and 36.
    static constexpr const char* kPluPattern = "F4000800100000000000";

    sharp::FramingPolicy Framing() const override; // Policy()
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;

    // sharp::EightyWidthPolicy().
    static sharp::FramingPolicy Policy();
    // ERecMismatch for a block after the first that is a header again: the 520's tables that
    // stand on another family's codec refuse it as this base does.
    static void RefuseRepeatedHeader(const tEcrPrgSharp& prg, const QByteArray& Buf);
};

// The base of the 530's own tables: the 520's in every operation.
class tEcrPrgSharp530 : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp530, tEcrPrgSharp520)
};
