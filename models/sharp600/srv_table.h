#pragma once

#include "models/common/setting_descriptors.h"
#include "models/sharp600/tecr_prg_sharp600.h"

#include <span>

// "Srv Parameters" of the 600: the 3300's record (same places, pages, combined codes and
// constants) with the 600's differences, stated as a delta on the 3300's descriptors: the
// display format, the gas, food-stamp, UPC and slip options, the tax presentation code of
// "Method Of Presenting Tax" and "Tax Status of PLU/UPC", and "Record Num TLog" as its last two
// digits (a larger count is refused). "Item Print Disp Recap", "Broadcast Comm" and "SRN
// Carrier Off Wait" are the PC's alone: a receive keeps them. "Trans With Open GLU" is bit 0 at
// 112, which the record's constant there always sends set.
class tEcrPrgSharp600Srv : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600Srv, tEcrPrgSharp600)
public:
    using Setting = sharp::settings::Setting;
    // The option table in the table's order; the RAV3B's is a renaming of it.
    static std::span<const Setting> Settings();
    // The form's controls, one per option shown.
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    // The names this table gives the fields of the combined codes (none: the 3300's names).
    virtual std::span<const sharp::settings::Renamed> CodeNames() const;
};

// "Srv Parameters" of a RAV3B: the same register record in a table of its own, its fields named
// without blanks ("Fractional Quantity" keeps its name). It adds "GiftReloadCmnd" and
// "RefNumAPCodeEntry" (bits 2 and 1 at 4), "GiftCardCommand" (bit 4 at 6) and "PrintGiftCard"
// (bit 0 at 8), and drops "Server On Off Of CAT Term", "Item Print Disp Recap" and "SRN Carrier
// Off Wait" (bit 0 at 100 goes back as the kept record holds it). "LCDFormat" holds all of bits
// 4 to 7 at 6 as they are, bit 4 being "GiftCardCommand": it is written first, then the gift
// card command over its lowest bit. "ScaleEntrySymbol" is left bit 1 at 8 alone, where its
// codes 2 and 3 differ from 0 ("PrintGiftCard" owns bit 0).
class tEcrPrgSharp600Srv3B : public tEcrPrgSharp600Srv
{
    KV_OBJECT(tEcrPrgSharp600Srv3B, tEcrPrgSharp600Srv)
public:
    static std::span<const Setting> Settings();
    // Each field of the table by the name of the RAS1F's field it takes over (nullptr: its own).
    static std::span<const sharp::settings::Renamed> Names();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
    std::span<const sharp::settings::Renamed> CodeNames() const override; // Names()
};
