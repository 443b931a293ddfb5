#pragma once

#include "models/common/file_gathering.h"
#include "models/sharp600/tecr_prg_sharp600.h"

#include <QByteArray>

#include <array>

// "Graphic Logo 1": one of the register's two printed logos, 360 x 130 black-and-white pixels.
// The register keeps a logo as one setting file of 11700 hex characters, the pixel rows from the
// top, 90 characters (45 bytes) a row; within a byte the most significant bit is the leftmost
// pixel, a set bit black. The table keeps one row a pixel row: "Line" 1 to 130 and its 45 bytes
// in "Data".
//
// A receive gathers the whole file (990 characters a block) and writes the 130 rows only then: a
// file cut short fails the receive, and the table keeps the picture it had. A send always sends
// the whole file, rows 1 to 130 by their line number; a line without a row goes out white. A new
// table is empty: the register's logo is never sent over by a picture nobody drew.
class tEcrPrgSharp600GraphicLogo1 : public tEcrPrgSharp600
{
    KV_OBJECT(tEcrPrgSharp600GraphicLogo1, tEcrPrgSharp600)
public:
    static constexpr int kLines = 130;
    static constexpr int kWidth = 360;
    static constexpr int kLineBytes = kWidth / 8;
    static constexpr int kLineChars = 2 * kLineBytes;
    static constexpr int kFileChars = kLines * kLineChars;
    static constexpr int kBlockChars = 990;

    // The pixel rows, "Line" 1 first: 45 bytes each.
    using Lines = std::array<QByteArray, kLines>;

    tEcrPrgSharp600GraphicLogo1();
    ~tEcrPrgSharp600GraphicLogo1() override;

    const db::TableDef& tableDef() const override;

    // The header block, then the file in blocks of 990 characters behind the setting-file head.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // The header block as the base takes it; the characters of every data block gathered.
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BeforeFileToTbl(db::Table& Table) override;
    // The 130 rows from the file received; ERecMismatch, and no row written, when it is cut short.
    void EndOfFileToTbl(db::Table& Table) override;
    // Nothing: a new logo table is empty.
    void InitNewTable(db::Table& Table) override;

    // The rows of lines 1 to 130 as Table holds them; a line without a row is white (zero bytes),
    // a shorter "Data" is white after its bytes.
    static Lines LinesOf(db::Table& Table);
    // Writes lines 1 to 130: a row of that line is edited, a missing one appended. The caller
    // holds the transaction.
    static void StoreLines(db::Table& Table, const Lines& lines);

protected:
    const sharp::ProgramSpec& Spec() const override;

private:
    // The register's file of these lines.
    QByteArray fileOf(const Lines& lines) const;

    sharp::FileGathering m_received;
    QByteArray m_sending;  // the file of the send under way
    qint64 m_sentChars = 0; // its characters placed in blocks so far
};

// "Graphic Logo 2": the register's second logo, the same file under its own code.
class tEcrPrgSharp600GraphicLogo2 : public tEcrPrgSharp600GraphicLogo1
{
    KV_OBJECT(tEcrPrgSharp600GraphicLogo2, tEcrPrgSharp600GraphicLogo1)

protected:
    const sharp::ProgramSpec& Spec() const override;
};
