#pragma once

#include "models/common/setting_descriptors.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <span>

// "Srv Parameters": the register's system options (its jobs 901 to 981) in one setting record
// of 60 bytes, kept as one row. The link reads "InLine System" and "Broadcast Comm" of it, the
// PLU codecs and several report decoders "Fractional Quantity" (sharp::FractionalQuantity).
//
// The record is a settings descriptor table: each field's byte, bits, encoding and list values
// (the captions its form shows) are data, from which the codec here and the form are built.
class tEcrPrgSharp750Srv : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750Srv, tEcrPrgSharp750)
public:
    // The form's controls, one per option shown, in record order.
    using FormEntry = sharp::FormEntry;
    static std::span<const sharp::FormEntry> FormEntries();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
