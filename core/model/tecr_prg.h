#pragma once

#include "core/model/tecr_fnct.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace db {
class Database;
class Table;
} // namespace db

// The values a number editor lets a field take: low and high count steps of 10^-places of the
// field's own unit (a price of 0.01 to 9999.99 is 1 to 999999 at 2 places). A value typed with
// more places loses them as the register takes it: rounded, or cut where its send cuts.
struct tEcrFieldRange
{
    qint64 low = 0;
    qint64 high = 0;
    int places = 0;
    base::Rounding rounding = base::Rounding::HalfEven;
};

// What a program is offered for.
enum class tEcrPrgCaps : quint8 {
    EcrPrgSend = 0,      // sending to the register
    EcrPrgReceive = 1,   // receiving (saving) from the register
    EcrPrgMaint = 2,     // editing
    EcrPrgNotSendAll = 3 // left out when all programs are sent
};

// A set of tEcrPrgCaps held in one byte, bit n for value n.
class tEcrPrgCapSet
{
public:
    constexpr tEcrPrgCapSet() = default;
    constexpr tEcrPrgCapSet(std::initializer_list<tEcrPrgCaps> caps)
    {
        for (tEcrPrgCaps cap : caps)
            m_bits = quint8(m_bits | bit(cap));
    }
    static constexpr tEcrPrgCapSet fromBits(quint8 bits)
    {
        tEcrPrgCapSet set;
        set.m_bits = quint8(bits & 0x0F);
        return set;
    }

    constexpr quint8 bits() const { return m_bits; }
    constexpr bool contains(tEcrPrgCaps cap) const { return (m_bits & bit(cap)) != 0; }
    constexpr tEcrPrgCapSet with(tEcrPrgCaps cap) const { return fromBits(quint8(m_bits | bit(cap))); }
    constexpr tEcrPrgCapSet without(tEcrPrgCaps cap) const { return fromBits(quint8(m_bits & ~bit(cap))); }
    constexpr bool operator==(const tEcrPrgCapSet&) const = default;

private:
    static constexpr quint8 bit(tEcrPrgCaps cap) { return quint8(1u << quint8(cap)); }

    quint8 m_bits = 0;
};

// The outcome of a work-file transfer. A failed one changed nothing: no work file was written
// for a send, the table kept its rows for a receive.
struct [[nodiscard]] TransferResult
{
    bool ok = false;
    QString error;   // the text shown or to show when !ok
    qint32 blocks = 0; // blocks written or read

    explicit operator bool() const { return ok; }
};

// One programming table of a register model (PLUs, departments, keys...), kept as one table in
// the program database named program set + "." + table name. A program class states its codes,
// record layout, fields and forms; this base opens and checks the table, and moves it to and
// from the session's work file block by block through the class's record encoder and decoder.
class tEcrPrg : public tEcrFnct
{
    KV_OBJECT(tEcrPrg, tEcrFnct)
public:
    static constexpr const char* kDefaultPrgId = "Default";

    tEcrPrg();
    ~tEcrPrg() override;

    // Times: null means never.
    const QDateTime& LastMod() const { return m_lastMod; }
    void SetLastMod(const QDateTime& value) { m_lastMod = value; }
    // Last receive of the table from the register.
    const QDateTime& LastSvd() const { return m_lastSvd; }
    void SetLastSvd(const QDateTime& value) { m_lastSvd = value; }
    // Last send: set by the link when the register has acknowledged the whole send, never when
    // the work file is written, so a retried "changes only" send still carries its changes.
    const QDateTime& LastSnt() const { return m_lastSnt; }
    void SetLastSnt(const QDateTime& value) { m_lastSnt = value; }

    // The program set as stored; empty means "Default".
    const QString& PrgId() const { return m_prgId; }
    // Stores only a different value. A different program set closes the table held, which was
    // the other set's.
    void SetPrgId(const QString& id);

    // Shortcuts through the virtual getters.
    tEcrPrgCapSet PrgCapSet() const { return GetPrgCapSet(); }
    qint32 PrgCode() const { return GetPrgCode(); }
    QString PrgName() const { return GetPrgName(); }
    qint32 MaxRecsInBlk() const { return GetMaxRecsInBlk(); }

    // --- What a program class states -----------------------------------------------------------
    virtual qint32 GetBlkAdnlBytes() const;  // bytes of a block besides its records: 0
    virtual qint32 GetLastBlkNum() const;    // highest block number the decoder accepts: 32767
    virtual qint32 GetFirstBlkNum() const;   // first data block of a transfer: 1
    virtual qint32 GetRecOffset() const;     // offset of the records inside a block: 0
    virtual qint32 GetNumOfRecs() const;     // rows InitNewTable gives a new table: 1
    virtual QString GetGrdRptForm() const;   // listing printout class; empty: none
    virtual QString GetDetailForm() const;   // single-record form class; empty: none
    virtual QString GetFormClass() const;    // editing form class; empty: none
    // Whether the grid's export and import of the table ask how, as for a PLU file ("Export":
    // overwrite or append, changes only; "Import PLU File": append and update, a partial file
    // too); false here: the export writes every row and the import asks only to go ahead.
    virtual bool AsksPluFileOptions() const;
    // Characters an editor takes for a text field: fewer than the table field holds where the
    // register keeps fewer; 0: the table field's own width.
    virtual int GetFieldEditLength(const QString& field) const;
    // The range and decimals the register keeps a number field in, so that an editor refuses
    // what a send would; nothing where the register does not bound it (the table field's own
    // kind then does).
    virtual std::optional<tEcrFieldRange> GetFieldRange(const QString& field) const;
    virtual qint32 GetMaxRecsInBlk() const;  // records per block: 1
    // What a send block is cleared to before its records are written: zero bytes here; the
    // registers that take text blocks need the digit "0", never a zero byte, on the line.
    virtual char SendBufferFill() const { return '\0'; }
    // Called on the open table inside a receive's transaction, before its old rows go: a
    // program that keeps columns the register does not hold takes them here. Nothing here.
    virtual void BeforeFileToTbl(db::Table& Table) {}
    // Whether a receive replaces the table's rows (the default). A program whose register file
    // updates the rows the PC keeps answers false: the rows stay and its BufToTbl edits them.
    virtual bool ReceiveReplacesRows() const { return true; }
    // Called inside a receive's transaction after its last block: a program that builds its rows
    // from the whole file builds them here, and throws when the file came incomplete, so the
    // old rows stay. Nothing here.
    virtual void EndOfFileToTbl(db::Table& Table) {}
    virtual QString GetPrgOptFrmClass() const; // kNoOptionFormClass
    virtual QString GetPrgId() const;        // PrgId, or "Default" when empty
    virtual tEcrPrgCapSet GetPrgCapSet() const; // send, receive, maintain
    virtual qint32 GetPrgCode() const;       // the register's code of the table: 0
    virtual QString GetPrgName() const;      // "Undefined"; key of name lookups and sorting
    virtual QByteArray GetPrgRjeCode() const; // the register's job code: empty
    // A program sent in the same session right after this one; nullptr for none. Not const: a
    // class may count its sends.
    virtual const TClass* NextPrgClass();
    // Called by the link when a run of sends ends with this program: its send failed, or it
    // named no program to follow, or one the model lacks. A program that counts its sends or
    // starts a chain of them ends it here, so the next send starts afresh. Nothing here.
    virtual void SendRunEnded() {}
    // Called by the link when the send of this program is over, whatever its outcome (a
    // program that stamps its rows with the time of a send learns that time only now). What it
    // throws is shown; the send's outcome stays. Nothing here.
    virtual void SendEnded() {}

    // Encodes the current row of Table at Pos. Nothing in the base.
    virtual void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex);
    // Fills the next block to send and adds 1 to BlkNum; leaves BlkLen 0 when no rows are left.
    // The base packs GetMaxRecsInBlk() records of GetPrgRecSize() bytes a block, from
    // GetRecOffset(), through BufFromRec.
    virtual void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table);
    // Stores one received block of BlkLen() bytes into Table. The base counts the records with
    // RecsInThisBlock and appends one row per record through BufToRec.
    virtual void BufToTbl(db::Table& Table, const QByteArray& Buf);
    // Fills a newly created table with its starting rows. Nothing in the base.
    virtual void InitNewTable(db::Table& Table);
    // The form the class writes its table's values in, as a number it raises when that form
    // changes (0, the base's: never changed). A table kept in an older form is brought to this one
    // by UpgradeRows, once, when the table is first opened; a new table starts at it.
    virtual int GetRowsRevision() const;
    // Rewrites the rows of a table kept in form `stored` in the class's present form, in one
    // transaction with the table's new revision. Nothing in the base.
    virtual void UpgradeRows(db::Table& Table, int stored);
    // Called, inside a transaction, when a maintenance form's text import has put rows into the
    // table: a program that keeps its rows in a form of its own (UpgradeRows) brings rows a file
    // gave in an older form to it. Nothing in the base.
    virtual void AfterImport(db::Table& Table);
    virtual void AfterFileFromTbl(const QString& workFile);
    virtual void AfterFileToTbl(const QString& workFile);
    // The receive's work file once the receive has ended, however it ended (the link calls it,
    // a failed or broken-off receive too): a program whose records carry what must not stay on
    // disk (a card's track) blanks it there. Nothing in the base.
    virtual void ScrubWorkFile(const QString& workFile) {}

    // --- The table -------------------------------------------------------------------------------
    // GetPrgId() + "." + GetTableName().
    QString ProgramTableName() const;
    // tableDef() named ProgramTableName().
    db::TableDef ProgramTableDef() const;
    // The one way to open the program's table: the table held is reused (its after-post and
    // after-delete hooks removed) and put on its first row; otherwise the table is checked
    // (created or restructured keeping its rows), opened, given its starting rows when it is new,
    // and kept. db::RestructureFailed with the check's text when the check fails.
    db::Table& OpenTable();
    void CloseTable();
    // Whether the table holds nothing that a user or a receive put there: no row, or only the
    // rows a new table starts with (InitNewTable), time stamps aside. The table is closed after.
    bool HoldsOnlyStartingRows();
    // The database of program tables; nullptr when it cannot be opened (the user was told).
    static db::Database* ProgDatabase();

    // --- Transfers -------------------------------------------------------------------------------
    // Writes the table into the work file for a send. New: the file is written anew. Not new: the
    // program is added to a send already in the file; its first block takes the place of the
    // file's last block and starts from that block's bytes. When any record cannot be encoded (a
    // value out of range, a faulty layout) no work file is written or changed and the result
    // carries the reason. LastSnt is not touched.
    TransferResult FileFromTbl(const QString& workFile, bool New);
    // Reads a received work file into the table. The table's rows are replaced only when the
    // whole file was read and decoded; otherwise the old rows stay, the result carries the reason
    // for the caller to show (a session writes it into its progress) and LastSvd keeps its value.
    // On success LastSvd is set to now. Opens no dialog: a receive may run unattended.
    TransferResult FileToTbl(const QString& workFile);
    // Decodes a received work file as FileToTbl does, lets `visit` read the decoded rows (on the
    // first), then puts the table back as it was: nothing is stored, LastSvd keeps its value.
    TransferResult PeekFile(const QString& workFile, const std::function<void(db::Table&)>& visit);

    // Opens the editing form (GetFormClass) on the table and closes the table when the form has
    // closed. "Not Implemented" when the class names no form or its form is not registered. A
    // table that held nothing of anyone's is left empty when the form leaves only the rows a new
    // table starts with (HoldsOnlyStartingRows).
    void Maintain();
    // True at once when the option form is kNoOptionFormClass; otherwise shows it and answers
    // whether it ended with OK.
    bool MntPrgOpts();

protected:
    // For BufFromTbl: true before the first block of a send is filled.
    bool isFirstBlockOfSend() const { return m_firstBlockOfSend; }

private:
    // Reads a received work file into the table in one transaction: committed without `peek`;
    // with it, shown to `peek` and rolled back.
    TransferResult decodeFile(const QString& workFile, const std::function<void(db::Table&)>& peek);
    // Brings the rows of the table just opened to GetRowsRevision (UpgradeRows).
    void bringRowsUpToDate(db::Database& database, db::Table& table, bool existed);

    QDateTime m_lastMod;
    QDateTime m_lastSvd;
    QDateTime m_lastSnt;
    QString m_prgId;
    std::unique_ptr<db::Table> m_table;
    bool m_firstBlockOfSend = false;
    bool m_sendRowsLeft = false;
};
