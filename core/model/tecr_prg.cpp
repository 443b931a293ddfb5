#include "core/model/tecr_prg.h"

#include "core/model/form_registry.h"
#include "core/model/program_id.h"
#include "core/model/transfer_progress.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/db/table_revision.h"
#include "platform/ui/prompter.h"

#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

// A record encoder that never reports its end would fill the disk; no register table comes
// near this many blocks.
constexpr qint32 kMaxBlocksPerSend = 100000;

// Closes the program's table when a scope is left, also through an exception.
class TableCloser
{
public:
    explicit TableCloser(tEcrPrg& prg) : m_prg(prg) {}
    ~TableCloser() { m_prg.CloseTable(); }
    TableCloser(const TableCloser&) = delete;
    TableCloser& operator=(const TableCloser&) = delete;

private:
    tEcrPrg& m_prg;
};

} // namespace

KV_DEFINE_OBJECT(tEcrPrg)

tEcrPrg::tEcrPrg() = default;

tEcrPrg::~tEcrPrg() = default;

void tEcrPrg::SetPrgId(const QString& id)
{
    if (id == m_prgId)
        return;
    m_prgId = id;
    m_table.reset();
}

qint32 tEcrPrg::GetBlkAdnlBytes() const { return 0; }
qint32 tEcrPrg::GetLastBlkNum() const { return 32767; }
qint32 tEcrPrg::GetFirstBlkNum() const { return 1; }
qint32 tEcrPrg::GetRecOffset() const { return 0; }
qint32 tEcrPrg::GetNumOfRecs() const { return 1; }
QString tEcrPrg::GetGrdRptForm() const { return {}; }
QString tEcrPrg::GetDetailForm() const { return {}; }
QString tEcrPrg::GetFormClass() const { return {}; }
bool tEcrPrg::AsksPluFileOptions() const { return false; }
int tEcrPrg::GetFieldEditLength(const QString&) const { return 0; }
std::optional<tEcrFieldRange> tEcrPrg::GetFieldRange(const QString&) const { return std::nullopt; }
qint32 tEcrPrg::GetMaxRecsInBlk() const { return 1; }
QString tEcrPrg::GetPrgOptFrmClass() const { return QString::fromLatin1(kNoOptionFormClass); }

QString tEcrPrg::GetPrgId() const
{
    return m_prgId.isEmpty() ? QString::fromLatin1(kDefaultPrgId) : m_prgId;
}

tEcrPrgCapSet tEcrPrg::GetPrgCapSet() const
{
    return {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive, tEcrPrgCaps::EcrPrgMaint};
}

qint32 tEcrPrg::GetPrgCode() const { return 0; }
QString tEcrPrg::GetPrgName() const { return QStringLiteral("Undefined"); }
QByteArray tEcrPrg::GetPrgRjeCode() const { return {}; }
const TClass* tEcrPrg::NextPrgClass() { return nullptr; }

void tEcrPrg::BufFromRec(QByteArray& /*Buf*/, db::Table& /*Table*/, int& /*Pos*/, int /*RecIndex*/) {}

void tEcrPrg::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    BlkLen = 0;
    const qint32 recSize = GetPrgRecSize();
    const qint32 maxRecs = GetMaxRecsInBlk();
    if (recSize <= 0 || maxRecs <= 0)
        return;
    if (m_firstBlockOfSend)
        m_sendRowsLeft = Table.first();
    qint32 recs = 0;
    while (m_sendRowsLeft && recs < maxRecs) {
        int pos = GetRecOffset() + recs * recSize;
        checkSpan(Buf, pos, recSize);
        BufFromRec(Buf, Table, pos, recs);
        ++recs;
        m_sendRowsLeft = Table.next();
    }
    if (recs == 0)
        return;
    BlkLen = GetRecOffset() + recs * recSize + GetBlkAdnlBytes();
    ++BlkNum;
}

void tEcrPrg::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    const qint32 recSize = GetPrgRecSize();
    const qint32 recs = RecsInThisBlock(BlkLen() - GetRecOffset() - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    for (qint32 i = 0; i < recs; ++i) {
        int pos = GetRecOffset() + i * recSize;
        checkSpan(Buf, pos, recSize);
        Table.append();
        BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

void tEcrPrg::InitNewTable(db::Table& /*Table*/) {}
int tEcrPrg::GetRowsRevision() const
{
    return 0;
}
void tEcrPrg::UpgradeRows(db::Table& /*Table*/, int /*stored*/) {}
void tEcrPrg::AfterImport(db::Table& /*Table*/) {}
void tEcrPrg::AfterFileFromTbl(const QString& /*workFile*/) {}
void tEcrPrg::AfterFileToTbl(const QString& /*workFile*/) {}

QString tEcrPrg::ProgramTableName() const
{
    return GetPrgId() + QLatin1Char('.') + GetTableName();
}

db::TableDef tEcrPrg::ProgramTableDef() const
{
    db::TableDef def = tableDef();
    def.name = ProgramTableName();
    return def;
}

db::Database* tEcrPrg::ProgDatabase()
{
    return settings::OpenProgDatabase();
}

db::Table& tEcrPrg::OpenTable()
{
    if (m_table != nullptr) {
        db::Table::Hooks& hooks = m_table->hooks();
        hooks.afterPost = nullptr;
        hooks.afterDelete = nullptr;
        if (!m_table->isOpen())
            m_table->open();
        m_table->first();
        return *m_table;
    }
    db::Database* database = ProgDatabase();
    if (database == nullptr)
        throw db::TableNotFound(QStringLiteral("The program database is not available.\nTable: ") + ProgramTableName());
    if (!programid::isSafe(GetPrgId()))
        throw db::TableNotFound(QString::fromLatin1(programid::kBadProgramId) + QStringLiteral("\nTable: ") +
                                ProgramTableName());
    const db::TableDef def = ProgramTableDef();
    if (def.fields.empty())
        throw db::RestructureFailed(QStringLiteral("The program %1 declares no table.").arg(QString::fromLatin1(ClassName())));
    const bool existed = database->tableExists(def.name);
    settings::EnsureTable(*database, def);
    auto table = std::make_unique<db::Table>(*database, def.name);
    table->open();
    if (!existed)
        InitNewTable(*table);
    bringRowsUpToDate(*database, *table, existed);
    table->first();
    m_table = std::move(table);
    return *m_table;
}

namespace {

// The rows' values, their time stamps aside (a new table's rows are stamped when it is made).
std::vector<QVariantList> rowsOf(db::Table& table)
{
    QStringList fields;
    for (const db::FieldDef& field : table.def().fields)
        if (field.kind != db::FieldKind::Timestamp)
            fields << field.name;
    std::vector<QVariantList> rows;
    table.forEachRow(fields, [&rows](const std::vector<QVariant>& values) {
        rows.emplace_back(values.begin(), values.end());
    });
    return rows;
}

} // namespace

bool tEcrPrg::HoldsOnlyStartingRows()
{
    TableCloser closer(*this);
    const std::vector<QVariantList> held = rowsOf(OpenTable());
    if (held.empty())
        return true;
    // The starting rows are made in a scratch database, so that the user's table is never
    // touched to find them.
    const QTemporaryDir scratchFolder;
    if (!scratchFolder.isValid())
        throw db::Error(
            QStringLiteral("Cannot make a temporary folder to compare %1 with a new table.").arg(PrgName()));
    db::Database scratch(scratchFolder.path());
    const db::TableDef def = ProgramTableDef();
    scratch.createTable(def);
    db::Table starting(scratch, def.name);
    starting.open();
    InitNewTable(starting);
    return rowsOf(starting) == held;
}

void tEcrPrg::bringRowsUpToDate(db::Database& database, db::Table& table, bool existed)
{
    const int revision = GetRowsRevision();
    if (revision == 0)
        return;
    const int stored = db::TableRevision(database, table.name());
    if (stored >= revision)
        return;
    // The rows and their revision go together: an upgrade that fails leaves both as they were,
    // to be tried again at the next opening.
    db::Transaction transaction(database);
    if (existed)
        UpgradeRows(table, stored);
    db::SetTableRevision(database, table.name(), revision);
    transaction.commit();
}

void tEcrPrg::CloseTable()
{
    if (m_table != nullptr && m_table->isOpen())
        m_table->close();
}

TransferResult tEcrPrg::FileFromTbl(const QString& workFile, bool New)
{
    TransferResult result;
    try {
        QByteArray buf(kBlockBufferSize, SendBufferFill());
        std::vector<QByteArray> blocks;
        std::optional<QByteArray> oldLast;
        if (!New) {
            // A program added to a send already in the file: its first block takes the place of
            // the file's last block and is filled on top of that block's bytes.
            blocks = workfile::read(workFile);
            if (!blocks.empty()) {
                oldLast = blocks.back();
                blocks.pop_back();
                buf = *oldLast;
                buf.resize(kBlockBufferSize, SendBufferFill());
            }
        }
        qint32 blkNum = qint32(blocks.size());
        const std::size_t kept = blocks.size();
        {
            TableCloser closer(*this);
            db::Table& table = OpenTable();
            const qint32 perBlock = GetMaxRecsInBlk();
            ProgressScope progress(perBlock > 0 ? (table.recordCount() + perBlock - 1) / perBlock : 0);
            m_firstBlockOfSend = true;
            for (;;) {
                qint32 blkLen = 0;
                BufFromTbl(buf, blkNum, blkLen, table);
                m_firstBlockOfSend = false;
                SetBlkNum(blkNum);
                SetBlkLen(blkLen);
                if (blkLen <= 0)
                    break;
                if (blkLen > workfile::kMaxBlockLength || blkLen > buf.size())
                    throw EFieldLayout(QStringLiteral("Block %1 of %2 is %3 bytes long; a block holds at most %4 bytes")
                                           .arg(blocks.size() + 1)
                                           .arg(PrgName())
                                           .arg(blkLen)
                                           .arg(workfile::kMaxBlockLength));
                if (blocks.size() >= std::size_t(kMaxBlocksPerSend))
                    throw EFieldLayout(QStringLiteral("%1 gives more than %2 blocks").arg(PrgName()).arg(kMaxBlocksPerSend));
                blocks.push_back(buf.left(blkLen));
                buf.fill(SendBufferFill());
                progress.step(qint64(blocks.size() - kept));
            }
        }
        // No new block: the file's last block stays where it was.
        if (blocks.size() == kept && oldLast.has_value())
            blocks.push_back(*oldLast);
        workfile::write(workFile, blocks);
        result.blocks = qint32(blocks.size());
        result.ok = true;
    } catch (const std::exception& e) {
        m_firstBlockOfSend = false;
        result.error = settings::ErrorText(e);
        return result;
    }
    AfterFileFromTbl(workFile);
    return result;
}

TransferResult tEcrPrg::FileToTbl(const QString& workFile)
{
    TransferResult result = decodeFile(workFile, {});
    if (!result)
        return result;
    SetLastSvd(base::clock().now());
    AfterFileToTbl(workFile);
    return result;
}

TransferResult tEcrPrg::PeekFile(const QString& workFile, const std::function<void(db::Table&)>& visit)
{
    return decodeFile(workFile, visit);
}

TransferResult tEcrPrg::decodeFile(const QString& workFile, const std::function<void(db::Table&)>& peek)
{
    TransferResult result;
    try {
        const std::vector<QByteArray> blocks = workfile::read(workFile);
        TableCloser closer(*this);
        db::Table& table = OpenTable();
        db::Database* database = ProgDatabase();
        // The old rows go only with the commit, after every block has been decoded; a peek
        // never commits, so the rows it decoded go and the old ones stay.
        db::Transaction transaction(*database);
        BeforeFileToTbl(table);
        if (ReceiveReplacesRows())
            database->emptyTable(ProgramTableName());
        table.first();
        QByteArray buf(kBlockBufferSize, '\0');
        // Each block is decoded from the buffer holding it and zeros after it: what the block
        // before it left past its end is cleared.
        qsizetype used = 0;
        ProgressScope progress(qint64(blocks.size()));
        SetBlkNum(0);
        for (const QByteArray& block : blocks) {
            SetBlkNum(BlkNum() + 1);
            progress.step(BlkNum());
            SetBlkLen(qint32(block.size()));
            if (block.isEmpty())
                continue;
            std::copy(block.cbegin(), block.cend(), buf.begin());
            if (used > block.size())
                std::fill(buf.begin() + block.size(), buf.begin() + used, '\0');
            used = block.size();
            BufToTbl(table, buf);
        }
        EndOfFileToTbl(table);
        if (peek) {
            // What a receive would store: a row left pending is not.
            if (table.state() != db::RowState::Browse)
                table.cancel();
            table.first();
            peek(table);
            transaction.rollback();
        } else {
            transaction.commit();
        }
        result.blocks = qint32(blocks.size());
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = settings::ErrorText(e);
    }
    return result;
}

void tEcrPrg::Maintain()
{
    const FormRunner* runner = findForm(GetFormClass());
    if (runner == nullptr) {
        ui::prompter().information(QStringLiteral("Not Implemented"));
        return;
    }
    // The rows a new table starts with are there to type into: a table that held nothing of
    // anyone's (never received here, nothing typed or imported) is as empty as it was when its
    // form closes untouched, so that no send carries them over the register's own rows.
    const bool heldNothing = !LastSvd().isValid() && HoldsOnlyStartingRows();
    {
        TableCloser closer(*this);
        db::Table& table = OpenTable();
        (*runner)(FormRequest{*this, &table, PrgName()});
    }
    if (heldNothing && HoldsOnlyStartingRows())
        ProgDatabase()->emptyTable(ProgramTableName());
}

bool tEcrPrg::MntPrgOpts()
{
    return RunOptionForm(GetPrgOptFrmClass(), PrgName());
}
