#pragma once

#include "models/common/file_gathering.h"
#include "models/sharp600/tecr_prg_sharp600.h"

// "Inline Preset" of the 600: the registers of its in-line system, received only. The register
// sends one file of 2970 characters in three blocks of 990; the table keeps one row of it: the
// terminal numbers and flags, and the 254 register entries (six digits each) and terminal
// entries as the texts "Register 1" to "Register 26" (ten entries a text) and "Terminal 1" to
// "Terminal 26" (three digits an entry), from which the link names the registers of a report
// request. A file cut short is refused and the table keeps the registers it had.
class tEcrPrgSharp600InlinePreset : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600InlinePreset, tEcrPrgSharp600)
public:
    static constexpr int kFileChars = 2970;
    static constexpr int kEntries = 254;
    static constexpr int kEntriesAText = 10;

    tEcrPrgSharp600InlinePreset();
    ~tEcrPrgSharp600InlinePreset() override;

    void BeforeFileToTbl(db::Table& Table) override;
    // Gathers the data characters of each block; the row is written once the file is whole.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void EndOfFileToTbl(db::Table& Table) override;
    // One row of zeros: terminal numbers 0, every register and terminal entry "0" digits, so a
    // request built from it names no register.
    void InitNewTable(db::Table& Table) override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;

private:
    void writeRow(db::Table& Table, const QByteArray& File);

    sharp::FileGathering m_file;
};
