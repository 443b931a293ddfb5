/*
 * Turns the attribute table into one continuous stream of fixed-size entries for a send, and cuts
 * a received stream back into rows. On a send, the first BufFromTbl call writes the header and
 * encodes the whole table into m_stream; each later call copies out the next slice until
 * m_streamSent reaches the end. On a receive, BufToTbl appends each block's characters to the same
 * m_stream and BufToRec takes out the complete entries. Both directions share that buffer, so each
 * clears it at its first block, and blocks must be handled in order.
 */
#include "models/sharp3300/attribute_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/table_fields.h"
#include "models/common/keyboard_send_chain.h"
#include "platform/db/table.h"

#include <algorithm>
#include <map>

KV_DEFINE_OBJECT(tEcrPrgSharp3300AttributeTbl)

namespace attr3300 {

const QString kNumber = QStringLiteral("Number");
const QString kKeyAttribute = QStringLiteral("Key Attribute");
const QString kText = QStringLiteral("Text");

// A data block's head: byte offset (4), "01" (2), byte count (2), last-block mark (2).
constexpr int kHeadChars = 10;
// Received data starts two characters later than the data of a block built here, so the two
// directions need their own offsets.
constexpr int kReceivedDataStart = 12;
// The register's own blocks carry up to 990 characters.
constexpr int kMostReceivedChars = 990;

} // namespace attr3300

const sharp::ProgramSpec& tEcrPrgSharp3300AttributeTbl::Spec() const
{
    // With a record size of 1 a "record" is a single character, so the record counts of a receive
    // are character counts and a block need not end where an entry does.
    static constexpr sharp::ProgramSpec kSpec{.code = 206, .name = "SKSN Attribute Table", .recordSize = 1,
                                                 .perBlock = attr3300::kMostReceivedChars, .caps = 7, .form = sharp::kGridForm,
                                                 .listing = "TFrmEcrPrgSharp3300AttributeTblQr"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp3300AttributeTbl::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Number", db::FieldKind::LongInt},
        {"Key Attribute", db::FieldKind::LongInt},
        {"Text", db::FieldKind::Alpha, kTextChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

const TClass* tEcrPrgSharp3300AttributeTbl::NextPrgClass()
{
    return sharp::NextInSendChain(*this);
}

void tEcrPrgSharp3300AttributeTbl::InitNewTable(db::Table& Table)
{
    Table.append();
    Table.post();
}

// Writes two characters of attribute and 34 of text, which is 17 characters at two each. "Number"
// is not part of the entry: only its place in the stream tells it, so the caller has to put the
// entry there.
void tEcrPrgSharp3300AttributeTbl::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kEntryChars);
    inField(attr3300::kKeyAttribute, [&] { BinNumToBuf(Buf, Pos, 2, Table.value(attr3300::kKeyAttribute).toLongLong()); });
    TextToBuf(Buf, Pos + 2, kEntryChars - 2, Table.value(attr3300::kText).toString());
    Pos += kEntryChars;
}

void tEcrPrgSharp3300AttributeTbl::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        BlkLen = WriteSendHeader(Buf);
        ++BlkNum;
        m_stream.clear();
        m_streamSent = 0;
        // The whole file, entry by entry: a number no row holds goes as a zero entry, so that
        // every entry lands at its own place.
        try {
            // Keyed by number, so the rows may come in whatever order the table gives them, the
            // last key is the highest number, and a repeated number would keep the later row.
            std::map<qint64, QByteArray> entries;
            for (bool more = Table.first(); more; more = Table.next()) {
                const qint64 number = Table.value(attr3300::kNumber).toLongLong();
                // A negative number has no place in the stream, so its row is left out without an
                // error.
                if (number < 0)
                    continue;
                sharp::EncodeNamingRow(Table, [&] {
                    // Checked before the stream is sized by it.
                    if (number > kHighestNumber)
                        throw EValueOutOfRange(number, 0, kHighestNumber, attr3300::kNumber);
                    QByteArray entry(kEntryChars, '0');
                    int pos = 0;
                    BufFromRec(entry, Table, pos, 0);
                    entries[number] = entry;
                });
            }
            // Rows 0 and 2 alone give a count of 3 and 108 characters, of which 36 to 71 stay "0"
            // for the absent entry 1. An empty table gives an empty stream, and the next call then
            // builds no data block.
            const qint64 count = entries.empty() ? 0 : entries.rbegin()->first + 1;
            m_stream.fill('0', count * kEntryChars);
            for (const auto& [number, entry] : entries)
                std::copy(entry.begin(), entry.end(), m_stream.begin() + number * kEntryChars);
        } catch (const std::exception& e) {
            // The header has already set a length, so it is taken back before the error goes on as
            // EFieldLayout with the framing's failure text in front.
            BlkLen = 0;
            throw EFieldLayout(Framing().conversionFailure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
        return;
    }
    // Once the stream is used up the length stays 0 and the block number is not raised.
    BlkLen = 0;
    if (m_streamSent >= m_stream.size())
        return;
    const qint64 chars = std::min<qint64>(kBlockChars, m_stream.size() - m_streamSent);
    checkSpan(Buf, attr3300::kHeadChars, int(chars));
    std::copy_n(m_stream.constBegin() + m_streamSent, chars, Buf.begin() + attr3300::kHeadChars);
    // Two characters make one byte, so offset and count are halved. The offset must be written
    // before m_streamSent moves on and the last-block mark after it. Fifteen entries are 540
    // characters: the first block has offset 0, count 255, mark 0; the second has offset 255,
    // count 15, mark 1.
    BinNumToBuf(Buf, 0, 4, m_streamSent / 2);
    BinNumToBuf(Buf, 4, 2, 1);
    BinNumToBuf(Buf, 6, 2, chars / 2);
    m_streamSent += chars;
    BinNumToBuf(Buf, 8, 2, m_streamSent >= m_stream.size() ? 1 : 0);
    ++BlkNum;
    BlkLen = attr3300::kHeadChars + int(chars);
}

void tEcrPrgSharp3300AttributeTbl::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // The first block goes to the base class and holds no entries for this table; the stream and
    // the entry count start afresh here, or a second receive would go on numbering from the first.
    if (BlkNum() == 1) {
        tEcrPrgSharp3300::BufToTbl(Table, Buf);
        m_stream.clear();
        m_entries = 0;
        return;
    }
    if (sharp::IsHeaderBlock(Buf))
        return;
    const qint32 chars = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), 1, GetMaxRecsInBlk());
    checkSpan(Buf, attr3300::kReceivedDataStart, chars);
    m_stream += Buf.mid(attr3300::kReceivedDataStart, chars);
    // Entries run on across blocks: what is complete becomes rows, the rest waits.
    qsizetype used = 0;
    // A block of 990 characters holds 27 entries (972 characters) and leaves 18; with the next 990
    // these make 1008, exactly 28 entries. The used part is removed once, after the loop, so the
    // positions stay valid while it runs.
    while (m_stream.size() - used >= kEntryChars) {
        int pos = int(used);
        Table.append();
        BufToRec(Table, m_stream, pos, 0);
        Table.post();
        used = pos;
    }
    m_stream.remove(0, used);
}

void tEcrPrgSharp3300AttributeTbl::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kEntryChars);
    // The number is the count of entries read so far, so entries must be read in stream order,
    // each exactly once.
    Table.setValue(attr3300::kNumber, m_entries);
    Table.setValue(attr3300::kKeyAttribute, BinNumFromBuf(Buf, Pos, 2));
    Table.setValue(attr3300::kText, TextFromBuf(Buf, Pos + 2, kEntryChars - 2));
    ++m_entries;
    Pos += kEntryChars;
}
