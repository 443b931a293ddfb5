#pragma once

#include "models/sharp3300/tecr_prg_sharp3300.h"

#include <span>

// "Preset" of the 3300 (and, unchanged, of the 3301): one record of REG-mode prohibitions,
// print selections, report zero-skips and a few timers. "Hourly Report Start Time" reaches the
// register as its hour only: the minute digits are sent as "00".
class tEcrPrgSharp3300Preset : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300Preset, tEcrPrgSharp3300)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Secret Code": the register's four-digit code of each job area, one record a job area, the
// job given by the record's place in the file (the first record job 1). The rows are numbered
// on through every block of a receive; a file of more records than the model has job areas is
// refused whole, so the table keeps what it held. A send requires the rows numbered 1 to n, so
// that no code reaches another job area.
class tEcrPrgSharp3300SecretCode : public tEcrPrgSharp3300
{
    KV_OBJECT(tEcrPrgSharp3300SecretCode, tEcrPrgSharp3300)
public:
    // The name of job area Index (from 1); EValueOutOfRange outside the model's job areas.
    QString GetJobAreaItem(int Index) const;
    virtual std::span<const char* const> JobAreas() const;

    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    std::optional<PlaceNumbering> PlaceNumbered() const override; // "Number" from 1
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;

private:
    qint64 m_records = 0; // records decoded in this receive
};
