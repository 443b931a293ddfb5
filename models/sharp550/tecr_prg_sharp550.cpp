/*
 * Fits the 750 transfer to the 550: its own framing numbers, a refusal to send a table without
 * rows, and switches kept as two digits. A send enters at BufFromTbl, which notes the direction
 * and checks for rows before the 750 base builds the block; a receive enters at BufToTbl and only
 * notes the direction first. EncodeSpecial and DecodeSpecial handle the two-character flags and
 * pass other fields up to the base.
 */
#include "models/sharp550/tecr_prg_sharp550.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <algorithm>

KV_DEFINE_OBJECT(tEcrPrgSharp550)

sharp::FramingPolicy tEcrPrgSharp550::Policy()
{
    sharp::FramingPolicy policy;
    policy.sendBlockChars = kBlockChars;
    policy.allocWidths = kAllocWidths;
    policy.headerWidths = kAllocWidths;
    policy.headerChars = kHeaderChars;
    // No 550 table states a width of field 20.
    policy.field20Pos = 0;
    policy.settingCountChars = kSettingCountChars;
    policy.requiresAllocationProgram = true;
    policy.conversionFailure = QStringLiteral("Got Exception Converting Data, Aborting");
    return policy;
}

sharp::FramingPolicy tEcrPrgSharp550::Framing() const
{
    return Policy();
}

qint32 tEcrPrgSharp550::BlockChars() const
{
    return kBlockChars;
}

void tEcrPrgSharp550::InitNewTable(db::Table& /*Table*/) {}

bool tEcrPrgSharp550::SendsEmptyTable() const
{
    return false;
}

// Throws EFieldLayout on the first block of a send alone; later blocks pass without a look at the
// table.
void tEcrPrgSharp550::RefuseEmptySend(db::Table& Table) const
{
    // A header without records would clear the register's file.
    if (isFirstBlockOfSend() && !SendsEmptyTable() && Table.isEmpty())
        throw EFieldLayout(QStringLiteral("The table is empty; nothing to send"));
}

void tEcrPrgSharp550::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // Set before the base runs, since a record layout that asks Sending() is read while the block
    // is built.
    m_sending = true;
    RefuseEmptySend(Table);
    tEcrPrgSharp750::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp550::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    m_sending = false;
    tEcrPrgSharp750::BufToTbl(Table, Buf);
}

namespace {

constexpr char kFlagOn550[] = "01";
constexpr char kFlagOff550[] = "00";

bool isFlag550(const sharp::RecordLayout::Field& field)
{
    return field.spec.kind == db::FieldKind::Logical && field.spec.width == 2;
}

} // namespace

void tEcrPrgSharp550::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                    db::Table& Table)
{
    if (!isFlag550(field))
        return tEcrPrgSharp750::EncodeSpecial(field, Buf, Pos, Table);
    const int at = Pos + field.spec.offset;
    // The copy below checks no bounds itself. With Pos 8 and offset 10 it writes characters 18 and
    // 19.
    checkSpan(Buf, at, 2);
    const char* digits = Table.field(field.name).asBool() ? kFlagOn550 : kFlagOff550;
    std::copy(digits, digits + 2, Buf.begin() + at);
}

void tEcrPrgSharp550::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                    db::Table& Table)
{
    if (!isFlag550(field))
        return tEcrPrgSharp750::DecodeSpecial(field, Buf, Pos, Table);
    const int at = Pos + field.spec.offset;
    checkSpan(Buf, at, 2);
    // An exact match with "01": "00", "10" and "11" all store false.
    Table.setValue(field.name, Buf.mid(at, 2) == QByteArray(kFlagOn550));
}

void tEcrPrgSharp550RowFile::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    RefuseEmptySend(Table);
    RowFileTable::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}
