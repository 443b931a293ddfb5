/*
 * Frames the transfer of 410 and 420 programming tables and carries the field widths a register
 * states from a receive into later sends. BufToTbl lets the 750 base take a block in and, at block
 * 1, packs the widths into two 64-bit options; BufFromTbl unpacks them before the first block of a
 * send, or falls back to InitFieldWidths, and then has the base build the block. The two
 * directions meet in FieldLen, so a send must fill it before the base runs.
 */
#include "models/sharp410/tecr_prg_sharp410.h"

#include "platform/db/table.h"

KV_DEFINE_OBJECT(tEcrPrgSharp410)

sharp::FramingPolicy tEcrPrgSharp410::Policy()
{
    sharp::FramingPolicy policy;
    policy.sendBlockChars = kBlockChars;
    policy.allocWidths = kAllocWidths;
    policy.headerWidths = kAllocWidths;
    policy.headerChars = kHeaderChars;
    policy.field20Pos = 0;
    policy.settingCountChars = 4;
    policy.headerFromProgram = true;
    policy.conversionFailure = QStringLiteral("Got Exception Converting Data, Aborting");
    return policy;
}

sharp::FramingPolicy tEcrPrgSharp410::Framing() const
{
    return Policy();
}

qint32 tEcrPrgSharp410::BlockChars() const
{
    return kBlockChars;
}

qint32 tEcrPrgSharp410::GetPrgRecSize() const
{
    if (!RecordSizeFollowsWidths())
        return tEcrPrgSharp750::GetPrgRecSize();
    return WidthsOf(0, kAllocWidths);
}

QString tEcrPrgSharp410::WidthsRefusal() const
{
    // Records of no characters cannot be counted in a block, nor told apart.
    if (RecordSizeFollowsWidths() && GetPrgRecSize() <= 0)
        return QStringLiteral("The register states no field widths for %1").arg(GetPrgName());
    return tEcrPrgSharp750::WidthsRefusal();
}

QString tEcrPrgSharp410::ShortRecordRefusal(int fieldChars) const
{
    const qint32 size = GetPrgRecSize();
    if (size > 0 && size < fieldChars)
        return QStringLiteral("The register's %1 record of %2 characters cannot hold its fields, which take %3")
            .arg(GetPrgName())
            .arg(size)
            .arg(fieldChars);
    // The call names this class outright, so a table's own WidthsRefusal can use this helper
    // without being called again from here.
    return tEcrPrgSharp410::WidthsRefusal();
}

QVariant tEcrPrgSharp410::BlankPadded(const sharp::RecordLayout::Field& field, db::Table& Table)
{
    // The layout counts two characters a letter, so a width of 32 pads to 16 letters; the last
    // argument cuts longer text to that length.
    return Table.value(field.name).toString().leftJustified(field.spec.width / 2, u' ', true);
}

void tEcrPrgSharp410::InitNewTable(db::Table& /*Table*/) {}

bool tEcrPrgSharp410::RecordSizeFollowsWidths() const
{
    return false;
}

void tEcrPrgSharp410::InitFieldWidths()
{
    for (int k = 0; k < kAllocWidths; ++k)
        SetFieldLen(k, 0);
    SetRecords(0);
}

const tEcrPrgSharp410* tEcrPrgSharp410::WidthsSource() const
{
    return this;
}

bool tEcrPrgSharp410::loadReceivedWidths(const tEcrPrgSharp410& source)
{
    const qint64 kept[] = {source.GetCompOpt(kWidthsOption), source.GetCompOpt(kWidthsOption + 1)};
    if (kept[0] == 0 && kept[1] == 0)
        return false;
    // Width k lies halved in byte k % 8 of option k / 8: for k = 9 that is bits 8 to 15 of the
    // second option, where a 5 gives a width of 10.
    for (int k = 0; k < kAllocWidths; ++k)
        SetFieldLen(k, 2 * qint32((quint64(kept[k / 8]) >> (8 * (k % 8))) & 0xFF));
    return true;
}

void tEcrPrgSharp410::keepReceivedWidths()
{
    quint64 kept[2] = {0, 0};
    // Half a width must fit one byte, so even widths from 0 to 510 come back unchanged.
    for (int k = 0; k < kAllocWidths; ++k)
        kept[k / 8] |= quint64(FieldLen(k) / 2 & 0xFF) << (8 * (k % 8));
    SetCompOpt(kWidthsOption, qint64(kept[0]));
    SetCompOpt(kWidthsOption + 1, qint64(kept[1]));
}

void tEcrPrgSharp410::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        // Table number and record count go out as 0; the widths are the register's when it
        // has stated them, else the table's defaults.
        SetTableNum(0);
        const tEcrPrgSharp410* source = WidthsSource();
        if (source == nullptr || !loadReceivedWidths(*source))
            InitFieldWidths();
        // Set again because a table's own InitFieldWidths may state a record count.
        SetRecords(0);
    }
    tEcrPrgSharp750::BufFromTbl(Buf, BlkNum, BlkLen, Table);
}

void tEcrPrgSharp410::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    tEcrPrgSharp750::BufToTbl(Table, Buf);
    if (BlkNum() == 1)
        keepReceivedWidths();
}
