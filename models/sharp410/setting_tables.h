#pragma once

#include "models/common/preset_form.h"
#include "models/common/setting_descriptors.h"
#include "models/sharp410/tecr_prg_sharp410.h"

#include <span>

// "SRV Parameters" of an RCC1A register: its system options in one setting record of 64 bytes,
// kept as one row. A descriptor table in the 750's vocabulary: inverted switches, biased list
// values (a register value at or below the bias reads as 0 or below and goes back as it came),
// the tax method code of "Tax 1 2 Method", "Tax 3 Method" and "Tax 4 Method" in byte 9, the low
// half of byte 19 always sent as 4, and "IR Baud Rate" held as its value + 4 (so 0 is 9600 baud
// and a register's 0 to 3 reads as -4 to -1). Byte 5 bits 4-5 are the two-bit "Scale Weight
// Unit"; "Tare Entry" is read from bit 5 and never written over the unit. Tax methods the code
// cannot hold, or would read back otherwise, are refused rather than sent as other methods.
class tEcrPrgSharp410SRVParameter : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410SRVParameter, tEcrPrgSharp410)
public:
    using Setting = sharp::settings::Setting;
    // The option table, in the order of the table's fields.
    static std::span<const Setting> Settings();
    // The form's controls, one per option shown, in table order.
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

class tEcrPrgSharp420SRVParameter : public tEcrPrgSharp410SRVParameter
{
    KV_OBJECT(tEcrPrgSharp420SRVParameter, tEcrPrgSharp410SRVParameter)
};

// "SRV Parameters" of an RCC2A register: the RCC1A record with twelve flags more (UPC codes,
// overlapped cashiers, the kitchen printer), "Scale Weight Unit" in bit 4 of byte 5 and "Tare
// Entry" in bit 5 on its own. "Paper Near End Check" stays a column of the PC.
class tEcrPrgSharp410SRVParameter2A : public tEcrPrgSharp410SRVParameter
{
    KV_OBJECT(tEcrPrgSharp410SRVParameter2A, tEcrPrgSharp410SRVParameter)
public:
    static std::span<const Setting> Settings();
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420SRVParameter2A : public tEcrPrgSharp410SRVParameter2A
{
    KV_OBJECT(tEcrPrgSharp420SRVParameter2A, tEcrPrgSharp410SRVParameter2A)
};

// "Preset Options": the register's operating options, report zero skips, slip settings, till
// timer, hourly report, three secret codes and power saving, in one setting record of 32 bytes
// kept as one row. A number its digits cannot hold (a negative one among them) is refused.
class tEcrPrgSharp410Preset : public tEcrPrgSharp410
{
    KV_OBJECT(tEcrPrgSharp410Preset, tEcrPrgSharp410)
public:
    using Setting = sharp::settings::Setting;
    static std::span<const Setting> Settings();
    // The form's controls.
    static std::span<const sharp::PresetEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420Preset : public tEcrPrgSharp410Preset
{
    KV_OBJECT(tEcrPrgSharp420Preset, tEcrPrgSharp410Preset)
};

// "Preset Options" of an RCC2A register: five options more and a record of 33 bytes, whose last
// byte holds nothing the PC keeps.
class tEcrPrgSharp410Preset2A : public tEcrPrgSharp410Preset
{
    KV_OBJECT(tEcrPrgSharp410Preset2A, tEcrPrgSharp410Preset)
public:
    static std::span<const Setting> Settings();
    static std::span<const sharp::PresetEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

class tEcrPrgSharp420Preset2A : public tEcrPrgSharp410Preset2A
{
    KV_OBJECT(tEcrPrgSharp420Preset2A, tEcrPrgSharp410Preset2A)
};
