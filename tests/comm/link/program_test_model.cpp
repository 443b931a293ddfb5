#include "tests/comm/link/program_test_model.h"

#include "tests/comm/link/link_rig.h"

#include "core/model/table_fields.h"
#include "platform/db/table.h"

#include <array>
#include <map>
#include <utility>

KV_DEFINE_OBJECT(tEcrPrgSharpLinkItem)
KV_DEFINE_OBJECT(tEcrSharpLinkTest)

namespace {

const QString kCode = QStringLiteral("Code");
const QString kPrice = QStringLiteral("Price");
const QString kName = QStringLiteral("Name");

constexpr int kFramePrefix = 2; // STX and the sequence character
constexpr int kFrameSuffix = 3; // the check and CR

// Gives the index within the header text, not on the line: position 9 becomes 7, the last
// character of a plain 8-character header. The limit of 192 must stay the same as in headerLength,
// or the mark would fall outside the header or in the wrong place.
int markIndex(qint32 code)
{
    // Position 9 on the line, or RamFlByteSz + 7 for a RAM file; the header starts at 2.
    return code >= 192 ? linktest::kRamFileByteSize + 7 - kFramePrefix : 9 - kFramePrefix;
}

QByteArray hex(qint64 value, int width)
{
    // Pads but never cuts: 300 at width 4 gives 012C, while a value too large for the width would
    // shift everything after it.
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

// For code 10, block 1, last, the text grows from 0A01 to 0A010000 and then 0A010001.
QByteArray header(qint32 code, int blockNumber, bool last)
{
    QByteArray text = hex(code, 2) + hex(blockNumber, 2);
    text = text.leftJustified(tEcrPrgSharpLinkItem::headerLength(code), '0');
    text[markIndex(code)] = last ? '1' : '0';
    return text;
}

} // namespace

namespace linktest {

std::vector<QByteArray> itemBlockTexts(int code, const std::vector<ItemRow>& rows)
{
    // The header block is number 0 and never carries the mark, so the first block with rows is
    // number 1. Four rows give three blocks: the header, three rows, then one row with the mark.
    // No rows give the header alone, whereas BufFromTbl then sends nothing.
    std::vector<QByteArray> blocks{header(code, 0, false)};
    for (std::size_t first = 0; first < rows.size(); first += 3) {
        const std::size_t end = std::min(rows.size(), first + 3);
        QByteArray text = header(code, int(blocks.size()), end == rows.size());
        for (std::size_t i = first; i < end; ++i) {
            const ItemRow& row = rows[i];
            text += hex(row.code, 4);
            // Five digits, then the sign: 250 becomes 002500 and -250 becomes 00250D.
            text += QByteArray::number(qAbs(row.price)).rightJustified(5, '0') + (row.price < 0 ? "D" : "0");
            // The register's text: two hex digits a character, its own codes for "~" and "`".
            QByteArray name = row.name.toLatin1();
            // Done before toHex, while each character is still one byte: "A~" becomes 41FD and is
            // filled up to 41FD000000.
            name.replace('~', '\xFD').replace('`', '\xFF');
            text += name.toHex().toUpper().leftJustified(10, '0');
        }
        blocks.push_back(text);
    }
    return blocks;
}

const TClass& aliasClass(const char* name)
{
    // Keeps each class until the program ends, so the returned references stay valid and a
    // repeated name gives the same object.
    static std::map<QByteArray, std::unique_ptr<TClass>> classes;
    std::unique_ptr<TClass>& cls = classes[QByteArray(name)];
    if (!cls)
        cls = std::make_unique<TClass>(name, &tEcrPrgSharp::StaticClass(), nullptr);
    return *cls;
}

} // namespace linktest

SharpLinkRules tEcrSharpLinkTest::LinkRules() const
{
    return linktest::standInRules(m_name);
}

QByteArray tEcrSharpLinkTest::GetProgramClass(SharpProgram role) const
{
    // An override wins even when it is empty, which is how a test takes a program away from the
    // model.
    if (const auto set = m_programs.find(role); set != m_programs.end())
        return set->second;
    const QByteArray family = "tEcrPrgSharp" + m_name.toLatin1();
    switch (role) {
    case SharpProgram::Srv:
        return family + "Srv";
    case SharpProgram::ZCounts:
        return family + "ZCounts";
    case SharpProgram::GrandTotal:
        return family + "GTCurnt";
    case SharpProgram::ConsolidatedGrandTotal:
        return family + "GTCnsldt";
    case SharpProgram::InlinePreset:
        return family + "InlinePreset";
    default:
        return {};
    }
}

SharpInLineFields tEcrSharpLinkTest::GetInLineFields() const
{
    return m_inLineFields ? *m_inLineFields : tEcrSharp::GetInLineFields();
}

int tEcrPrgSharpLinkItem::headerLength(qint32 code)
{
    return code >= 192 ? linktest::kRamFileByteSize + 8 : 8;
}

const db::TableDef& tEcrPrgSharpLinkItem::tableDef() const
{
    static constexpr std::array<FieldSpec, 3> kFields{{
        {"Code", db::FieldKind::LongInt, 0, true},
        {"Price", db::FieldKind::LongInt},
        {"Name", db::FieldKind::Alpha, 5},
    }};
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Code", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

// Fills one block per call and leaves BlkLen at 0 when there is nothing to send. The cursor must
// not be moved between calls, because each call goes on from the row where the last one stopped.
void tEcrPrgSharpLinkItem::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    BlkLen = 0;
    const int headerLen = headerLength(m_code);
    if (isFirstBlockOfSend()) {
        // Puts the cursor on the first row, which the next call sends; the header block itself
        // carries none.
        m_rowsLeft = Table.first();
        if (!m_rowsLeft)
            return; // an empty table sends nothing, not even its header
        Buf.replace(0, headerLen, header(m_code, 0, false));
        BlkLen = headerLen;
        ++BlkNum;
        return;
    }
    int recs = 0;
    int pos = headerLen;
    while (m_rowsLeft && recs < GetMaxRecsInBlk()) {
        BufFromRec(Buf, Table, pos, recs);
        ++recs;
        // Moves on before the header is written, so that m_rowsLeft already tells whether this
        // block is the last.
        m_rowsLeft = Table.next();
    }
    if (recs == 0)
        return;
    // Replaces exactly headerLen characters, so the records behind the header stay in place.
    // BlkNum goes up only afterwards, as the header needs this block's own number.
    Buf.replace(0, headerLen, header(m_code, BlkNum, !m_rowsLeft));
    BlkLen = pos;
    ++BlkNum;
}

void tEcrPrgSharpLinkItem::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() == 1)
        return; // the header block
    // A received line still has its frame, unlike the buffer filled for sending, so records start
    // at 10 for codes below 192.
    const int start = kFramePrefix + headerLength(m_code);
    const qint32 recs =
        RecsInThisBlock(BlkLen() - start - kFrameSuffix, linktest::kItemRecordSize, GetMaxRecsInBlk());
    for (qint32 i = 0; i < recs; ++i) {
        // Worked out anew for each record, as BufToRec moves its own copy forward.
        int pos = start + i * linktest::kItemRecordSize;
        Table.append();
        BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

// Uses the columns of itemBlockTexts: code at 0, price at 4 and name at 10, 20 characters in all.
// Pos is left at the next record, and BufFromTbl takes the block's length from it.
void tEcrPrgSharpLinkItem::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    inField(kCode, [&] { BinNumToBuf(Buf, Pos, 4, Table.field(kCode).asInteger()); });
    inField(kPrice, [&] { BcdNumToBuf(Buf, Pos + 4, 6, true, Table.field(kPrice).asInteger()); });
    TextToBuf(Buf, Pos + 10, 10, Table.field(kName).asString());
    Pos += linktest::kItemRecordSize;
}

void tEcrPrgSharpLinkItem::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    Table.setValue(kCode, BinNumFromBuf(Buf, Pos, 4));
    Table.setValue(kPrice, BcdNumFromBuf(Buf, Pos + 4, 6, true));
    Table.setValue(kName, TextFromBuf(Buf, Pos + 10, 10));
    Pos += linktest::kItemRecordSize;
}

std::vector<linktest::ItemRow> tEcrPrgSharpLinkItem::rows()
{
    std::vector<linktest::ItemRow> result;
    db::Table& table = OpenTable();
    for (bool more = table.first(); more; more = table.next())
        result.push_back(
            {table.field(kCode).asInteger(), table.field(kPrice).asInteger(), table.field(kName).asString()});
    CloseTable();
    return result;
}

void tEcrPrgSharpLinkItem::setRows(const std::vector<linktest::ItemRow>& rows)
{
    db::Table& table = OpenTable();
    // Goes back to the first row after each deletion until none is left, so an empty list of rows
    // just clears the table.
    while (table.first())
        table.deleteRecord();
    for (const linktest::ItemRow& row : rows) {
        table.append();
        table.setValue(kCode, row.code);
        table.setValue(kPrice, row.price);
        table.setValue(kName, row.name);
        table.post();
    }
    CloseTable();
}

const db::TableDef& tEcrPrgSharpLinkSettings::tableDef() const
{
    static constexpr std::array<FieldSpec, 3> kFields{{
        {"Key", db::FieldKind::Short, 0, true},
        {"InLine System", db::FieldKind::Logical},
        {"Broadcast Comm", db::FieldKind::Short},
    }};
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Key", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrPrgSharpLinkSettings::setInLine(bool inLine, int broadcastComm)
{
    // Leaves exactly one row, with Key 1, whatever the table held before.
    db::Table& table = OpenTable();
    while (table.first())
        table.deleteRecord();
    table.append();
    table.setValue(QStringLiteral("Key"), 1);
    table.setValue(QStringLiteral("InLine System"), inLine);
    table.setValue(QStringLiteral("Broadcast Comm"), broadcastComm);
    table.post();
    CloseTable();
}
