#pragma once

#include "editing/record_forms.h"
#include "models/sharp750/tecr_prg_sharp750.h"

#include <QByteArray>
#include <QObject>

#include <vector>

class QListWidget;
class QPushButton;
class TFunctionKey;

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
    static constexpr int kOptionsChars = 136;

    // The characters of a key's record; 0 for a number outside 1-56.
    static int RecordLength(int keyNumber);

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
    enum class SendPhase { Header, FirstRows, Rows };
    SendPhase m_sendPhase = SendPhase::Header;
    bool m_rowsLeft = false;
    int m_charInKey = 0;
    int m_keyNo = 1;
    // Data characters placed in the blocks of this send so far.
    qint64 m_sentChars = 0;
    QByteArray m_rowOptions;
    QByteArray m_received;
};

// The 54 function keys a user edits (keys 23 and 24 have no dialog), each opening the dialog of
// its kind on its row of the function-key table.
class TdmEcrPrgSharp750FuncKeys : public QObject
{
    Q_OBJECT

public:
    explicit TdmEcrPrgSharp750FuncKeys(QObject* owner = nullptr);
    ~TdmEcrPrgSharp750FuncKeys() override;

    // FunctionKey1 ... FunctionKey56 in key order.
    const std::vector<TFunctionKey*>& keys() const { return m_keys; }
    // The dialog class of a key number; empty for a number without one.
    static QString DialogClassOf(int keyNumber);
    static QString TitleOf(int keyNumber);

    // Set by the list form before a key is maintained.
    db::Table* KeyTable = nullptr;
    ui::TableModel* KeySource = nullptr;

    // Opens the key's dialog modally on its row, captioned with the key's title; "Unsupported
    // Option" for a key without one. A key whose row the table lacks opens nothing: the dialog
    // would edit another key's row. Whatever the dialog left unaccepted is dropped.
    void FunctionKey1Maintain(TFunctionKey& Sender);

private:
    std::vector<TFunctionKey*> m_keys;
};

// The list of the function keys by title; "Maintain" (or a double click) opens the chosen key's
// dialog.
class TfrmEcrPrgSharp750FuncKeys : public TFrmEcrPrgMntCtrl
{
    Q_OBJECT

public:
    TfrmEcrPrgSharp750FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table, ui::TableModel* Source = nullptr);
    ~TfrmEcrPrgSharp750FuncKeys() override;

    QListWidget* lbxFctnKeys() const { return m_list; }
    QPushButton* btnMaintain() const { return m_btnMaintain; }
    TdmEcrPrgSharp750FuncKeys& dataModule() const { return *m_dm; }

    void btnMaintainClick();

private:
    QListWidget* m_list;
    QPushButton* m_btnMaintain;
    TdmEcrPrgSharp750FuncKeys* m_dm;
};

// The table class, its list form and the key dialogs, with their registries.
void registerSharp750FuncKeys();
