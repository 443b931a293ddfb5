#pragma once

#include "models/common/stack_report_form.h"
#include "models/sharp520/tecr_prg_sharp520.h"

#include <QString>
#include <QStringList>

// The 520's (and 530's) tables of plain records: each states its codes and its record, the 520
// base frames the transfer.

// "Condiment Table": per table its fifteen PLUs, the table that follows and the repeat count.
class tEcrPrgSharp520CondTbl : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520CondTbl, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Barcode Reader": the reader's serial settings, each stored as its item of the form's lists.
class tEcrPrgSharp520BarcodeReader : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520BarcodeReader, tEcrPrgSharp520)
public:
    static const QStringList& DataBitItems();
    static const QStringList& ParityBitItems();
    static const QStringList& StopBitItems();
    static const QStringList& BaudRateItems();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "CAT Preset": how the card terminal dials out for authorisation: its telephone number and
// password, the PIN pad's key type, the dialling flags, three time-outs and the authorisation
// rate.
class tEcrPrgSharp520CATPreset : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520CATPreset, tEcrPrgSharp520)
public:
    // "Static", "Dukpt", "Index".
    static const QStringList& KeyTypeItems();

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Logo Text": the lines of the printed logo, numbered from their places across the blocks.
class tEcrPrgSharp520LogoText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520LogoText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Domestic Currency Symbol": the domestic and four foreign currency symbols.
class tEcrPrgSharp520CurrencyText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520CurrencyText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Training Mode Text".
class tEcrPrgSharp520TrainingText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520TrainingText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Training Server": the server number of training mode.
class tEcrPrgSharp520TrainingServer : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520TrainingServer, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Slip Text": three validation-print and three slip lines.
class tEcrPrgSharp520SlipText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520SlipText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Misc Text": numbered texts that carry their number in the record.
class tEcrPrgSharp520MiscText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520MiscText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Mix and Match Table": per table number a base quantity and its price.
class tEcrPrgSharp520MixandMtchTbl : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520MixandMtchTbl, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "PBLU": the PBLU codes. No model lists it; a stored machine that holds it still reads.
class tEcrPrgSharp520PBLU : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520PBLU, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "PGM2 Secret": the access code of programming mode 2, data like any other (no default).
class tEcrPrgSharp520PGM2 : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520PGM2, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Server": the servers, their codes, name, drawer, GLU range, rate and flags.
class tEcrPrgSharp520Server : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520Server, tEcrPrgSharp520)
public:
    static constexpr const char* kTableName = "tEcrPrgSharp520Server";
    QString GetTableName() const override; // kTableName

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "Server Append": the same table sent for the register to add to (or change in) its file.
class tEcrPrgSharp520ServerAppend : public tEcrPrgSharp520Server
{
    KV_OBJECT(tEcrPrgSharp520ServerAppend, tEcrPrgSharp520Server)
public:
    bool SendAddsRows() const override { return true; } // adds to the register's table
protected:
    const sharp::ProgramSpec& Spec() const override;
};

// "Tax Table": the tax tables (models/common/tax_breaks.h), five records a block. The register
// numbers them by their places, so a send requires the rows numbered 1 to n.
class tEcrPrgSharp520TaxTbl : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520TaxTbl, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    // The break points are one list: the codec of "Break Point 1" reads and writes them all.
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "GLU Table": the range of GLU codes and the code the register is at.
class tEcrPrgSharp520GLUCode : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520GLUCode, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};

// "GLU Closed": the closed GLU bills, only received and looked at. The card's track 2 is kept
// as its account number's last four digits alone, the others masked: neither the table nor the
// kept record nor the work file of the receive holds the card in the clear.
class tEcrPrgSharp520GLUClosed : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520GLUClosed, tEcrPrgSharp520)
public:
    static constexpr int kTrack2At = 142;
    static constexpr int kTrack2Chars = 76;
    // "Cash", "Cash 2" ... "RA 2": the media by "Media Type".
    static const QStringList& MediaItems();
    // Track 2 data as kept: the account number's digits but the last four as "*"; the expiry
    // and the rest after the account number dropped.
    static QString MaskedTrack2(const QString& track2);

    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // The work file keeps the blocks as they came: their tracks are blanked, whatever became of
    // the receive; a file that cannot be read is removed.
    void ScrubWorkFile(const QString& workFile) override;
    void AfterFileToTbl(const QString& workFile) override; // scrubs it at once

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "Stack Report": the register's stacked report list, kept whole as its 142 characters in
// "Data"; a blank "Data" goes as "0" characters. The 410's stack list form edits it with the
// 520's report names.
class tEcrPrgSharp520StackReport : public tEcrPrgSharp520, public sharp::StackListProgram
{
    KV_OBJECT(tEcrPrgSharp520StackReport, tEcrPrgSharp520)
public:
    static constexpr int kRecordChars = 142;

    // 70 bytes of memory; the 520's sixteen reports, "PLU/UPC", "PLU/UPC Stock", "PLU/UPC Price
    // Category", "Full Server/Cashier" and "Dynamic UPC" with ranges of six digits.
    const sharp::StackListSpec& StackList() const override;

protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
    void EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos, db::Table& Table) override;
    void DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                       db::Table& Table) override;
};

// "VP Text": numbered validation-print texts. No model lists it; a stored machine that holds it
// still reads.
class tEcrPrgSharp520VPText : public tEcrPrgSharp520
{
    KV_OBJECT(tEcrPrgSharp520VPText, tEcrPrgSharp520)
protected:
    const sharp::ProgramSpec& Spec() const override;
    const sharp::RecordLayout& Layout() const override;
};
