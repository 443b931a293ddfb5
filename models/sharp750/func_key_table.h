#pragma once

#include "models/sharp750/func_key_editor.h"
#include "models/sharp750/func_key_stream.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <QByteArray>

// "Function Keys": the register's one file of the settings of its 56 function keys, one row a
// key holding the key's register record untouched as hex text in "Options"; the key dialogs
// decode it. The file travels as one stream of the records in key order, 632 characters cut
// into blocks of up to 392, a record running across two blocks where it falls.
class tEcrPrgSharp750FuncKeys : public tEcrPrgSharp750
{
    KV_OBJECT(tEcrPrgSharp750FuncKeys, tEcrPrgSharp750)
public:
    static constexpr int kKeys = 56;
    static constexpr int kFileChars = 632;
    // Characters of "Options"; only the key's record length of them is sent.
    static constexpr int kOptionsChars = sharp750::FuncKeyStream::kOptionsChars;

    tEcrPrgSharp750FuncKeys();

    // The characters of a key's record; 0 for a number outside 1-56.
    static int RecordLength(int keyNumber);
    static const sharp750::FuncKeyFile& File();

    const db::TableDef& tableDef() const override;

    // The header block, then the file in blocks of 392 characters; each block's head gives the
    // byte offset of its data in the file, its byte count and whether it is the last.
    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    // Copies the next character of the current key's record; a zero byte goes out as "0".
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    // Collects the data of every received block by its length; the rows are built once the whole
    // file has come (EndOfFileToTbl).
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    // The row of key RecIndex + 1: its record from Buf at Pos, zero bytes after it.
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;
    // 56 rows, every "Options" zero bytes.
    void InitNewTable(db::Table& Table) override;
    void BeforeFileToTbl(db::Table& Table) override;
    // The 56 rows from the file received; a file cut short fails the receive, and the table
    // keeps the rows it had.
    void EndOfFileToTbl(db::Table& Table) override;

protected:
    const sharp750::ProgramSpec& Spec() const override;

private:
    sharp750::FuncKeyStream m_stream;
};

// The 54 function keys a user edits (keys 23 and 24 have no dialog).
class TdmEcrPrgSharp750FuncKeys : public sharp750::FuncKeyModule
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp750FuncKeys(QObject* owner = nullptr);

    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
    static QString TitleOf(int keyNumber);

protected:
    QString DialogFor(int keyNumber) const override { return DialogClassOf(keyNumber); }
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen key's
// dialog.
class TfrmEcrPrgSharp750FuncKeys : public sharp750::FuncKeyListForm
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);

    TdmEcrPrgSharp750FuncKeys& dataModule() const { return static_cast<TdmEcrPrgSharp750FuncKeys&>(module()); }
};

// The table class, its list form and the key dialogs, with their registries.
void registerSharp750FuncKeys();
