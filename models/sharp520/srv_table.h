#pragma once

#include "models/common/setting_descriptors.h"
#include "models/sharp520/tecr_prg_sharp520.h"

#include <span>

// "Srv Parameters" of the 520 and 530: the register's system options in one setting record of
// 132 characters, every option in the low four bits of its byte, kept as one row of 142 fields.
// A descriptor table in the Sharp vocabulary: the tax system and rounding lists offset as the
// register numbers them, the tax method code of "Tax 1 2 Method", "Tax 3 Method" and "Tax 4
// Method", the logo control's item 4 held as 5, the baud rate held as 4 to 6 and the scale symbol
// "KG" held as 2; the digits at 38 and 71 always go out as 4 and 3, and "Waste1" to "Waste4"
// keep what the register sent. A code the fields cannot name goes back as the register sent it.
class tEcrPrgSharp520Srv : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520Srv, tEcrPrgSharp520)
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
