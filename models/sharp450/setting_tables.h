#pragma once

#include "models/common/setting_descriptors.h"
#include "models/sharp450/tecr_prg_sharp450.h"

#include <span>

// "SRV Parameters" of the 450: the register's system options in one setting record of 60 bytes,
// kept as one row. A descriptor table in the 750's vocabulary: inverted switches, biased list
// values (a register value at or below the bias reads as 0 or below and goes back as it came),
// the tax method code of "Tax 1 2 Method", "Tax 3 Method" and "Tax 4 Method" at 18 and the byte
// at 38 always sent as hex 44. Tax methods the code cannot hold, or would read back otherwise,
// are refused rather than sent as other methods.
class tEcrPrgSharp450SRVParameter : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450SRVParameter, tEcrPrgSharp450)
public:
    using Setting = sharp::settings::Setting;
    // The option table, in record order.
    static std::span<const Setting> Settings();
    // The form's controls, one per option shown, in record order.
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Preset Options" of the 450: its operating options, report zero skips, slip settings, three
// secret codes, the till timer and the hourly report settings, in one setting record of 29 bytes
// kept as one row. A number its digits cannot hold (a negative one among them) is refused.
class tEcrPrgSharp450Preset : public tEcrPrgSharp450
{
    KV_OBJECT(tEcrPrgSharp450Preset, tEcrPrgSharp450)
public:
    using Setting = sharp::settings::Setting;
    static std::span<const Setting> Settings();
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
