#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"
#include "models/common/setting_descriptors.h"

#include <span>

// "Srv Parameters" of the 3300: the register's system options in one setting record of 62
// bytes, kept as one row. A descriptor table in the 750's vocabulary, with the combined codes the
// Sharp records share (sharp::SrvCodes, the tax method code at position 18 among them) and
// "Record Num TLog" kept in hundreds. A code the fields cannot name (a tax method code outside
// the table, a line code the lists lack) keeps the register's bits of the row's kept record.
class tEcrPrgSharp3300Srv : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300Srv, tEcrPrgSharp3300)
public:
    using Setting = sharp::settings::Setting;
    // The option table, in record order (sharp::settings::Srv62Settings); the 3301's is a delta on it.
    static std::span<const Setting> Settings();
    // The form's controls, one per option shown, in record order.
    static std::span<const sharp::FormEntry> FormEntries();

    // The largest "Record Num TLog" the register's two digits of hundreds hold.
    static constexpr qint64 kMaxRecordNumTLog = 9949;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};
