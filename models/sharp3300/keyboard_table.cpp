/*
 * Moves the touch screens' keys between their table and the register's ten-character records, two
 * to a row. A send calls BufFromTbl once per block, and the cursor, record count and byte offset
 * live in members between calls, so a row may start in one block and end in the next. A receive
 * has a fixed order: BeforeFileToTbl saves each key's look, BufToTbl pairs the records and writes
 * rows, EndOfFileToTbl rejects half a key, and AfterFileToTbl drops the saved looks. The parity of
 * m_records decides in both directions which half of a key is meant.
 */
#include "models/sharp3300/keyboard_table.h"

#include "core/model/sharp/row_naming.h"
#include "core/model/table_fields.h"
#include "models/common/keyboard_send_chain.h"
#include "platform/base/win_color.h"
#include "platform/db/table.h"

#include <algorithm>
#include <array>

KV_DEFINE_OBJECT(tEcrPrgSharp3300Keyboard)

namespace kb3300 {

// What the PC keeps of a key's look; the register knows none of it.
const std::array<QString, 10> kLookFields{kTitle,     kColor,      kFontName,      kFontColor,     kFontSize,
                                          kFontBold,  kFontItalic, kFontUnderline, kFontStrikeOut, kPicture};

// Both halves of a key fill this exactly: five numbers of two characters, or one of two and two of
// four.
constexpr int kRecordChars = 10;
// A data block's head: byte offset (4), data bytes (4), last-block mark (2).
constexpr int kHeadChars = 10;
constexpr int kReceivedRecordStart = 12;

} // namespace kb3300

const sharp::ProgramSpec& tEcrPrgSharp3300Keyboard::Spec() const
{
    // The record size is that of one half, so a table row takes two records.
    static constexpr sharp::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = kb3300::kRecordChars, .caps = 7, .form = "TfrmEcrPrgSharp3300Keyboard"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp3300Keyboard::tableDef() const
{
    // The fields that travel to the register. The look fields and the button type, which the code
    // below also uses, are not among them.
    static constexpr FieldSpec kFields[] = {
        {"Screen", db::FieldKind::LongInt},       {"Key Num", db::FieldKind::LongInt},
        {"Soft Key Num", db::FieldKind::LongInt}, {"X Pos", db::FieldKind::LongInt},
        {"Y Pos", db::FieldKind::LongInt},        {"Height", db::FieldKind::LongInt},
        {"Width", db::FieldKind::LongInt},        {"Disp Height", db::FieldKind::LongInt},
        {"Disp Width", db::FieldKind::LongInt},   {"Attribute Num", db::FieldKind::LongInt},
    };
    // The same pair of fields keys m_looks, so a saved look belongs to one row.
    static constexpr IndexSpec kIndexes[] = {{"", "Screen;Key Num", true, true}};
    static const db::TableDef kDef = sharp::keylook::TableDef(kFields, kIndexes);
    return kDef;
}

int tEcrPrgSharp3300Keyboard::ButtonType(qint64 height, qint64 width, qint64 dispHeight, qint64 dispWidth)
{
    // Must precede the divisions: the end row of a screen would otherwise get a shape from its
    // 255s.
    if (dispHeight == kEndOfScreen && dispWidth == kEndOfScreen)
        return NoKey;
    // A key of no size has no shape to be a multiple of.
    if (height == 0 || width == 0)
        return Single;
    // Whole division drops a remainder. A key 60 high and 80 wide shown at 60 by 160 gives h = 1
    // and w = 2, a DualHorizontal; shown at 60 by 170 it gives the same. Ratios not listed, such
    // as 3 by 1, end as Single.
    const qint64 h = dispHeight / height;
    const qint64 w = dispWidth / width;
    if (h == 1 && w == 2)
        return DualHorizontal;
    if (h == 2 && w == 1)
        return DualVertical;
    if (h == 2 && w == 2)
        return Quad;
    if (h == 1 && w == 3)
        return TripleHorizontal;
    return Single;
}

const TClass* tEcrPrgSharp3300Keyboard::NextPrgClass()
{
    return sharp::NextInSendChain(*this);
}

void tEcrPrgSharp3300Keyboard::InitNewTable(db::Table& /*Table*/) {}

void tEcrPrgSharp3300Keyboard::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    // The first call sends the header alone and prepares the state for the data blocks. With an
    // empty table m_rowsLeft is false from here on, so the next call returns a length of 0.
    if (isFirstBlockOfSend()) {
        BlkLen = WriteSendHeader(Buf);
        ++BlkNum;
        m_records = 0;
        m_bytesSent = 0;
        m_rowsLeft = Table.first();
        return;
    }
    BlkLen = 0;
    if (!m_rowsLeft)
        return;
    // The send ends here and sends nothing: the register never gets part of a keyboard.
    try {
        const qint32 most = std::min<qint32>(tEcrPrgSharp3300::kBlockChars / kb3300::kRecordChars, GetMaxRecsInBlk());
        qint32 count = 0;
        while (m_rowsLeft && count < most) {
            // Counted before the record is packed, because BufFromRec reads the parity: record 1
            // is the first row's geometry, record 2 its assignment.
            ++m_records;
            int pos = kb3300::kHeadChars + count * kb3300::kRecordChars;
            checkSpan(Buf, pos, kb3300::kRecordChars);
            sharp::EncodeNamingRow(Table, [&] { BufFromRec(Buf, Table, pos, count); });
            ++count;
            // A row's two records may fall into two blocks.
            if (m_records % 2 == 0)
                m_rowsLeft = Table.next();
        }
        // Two characters carry one byte, and the head counts bytes. A block of 20 records holds
        // 200 characters and so announces 100 bytes.
        const qint64 bytes = qint64(count) * kb3300::kRecordChars / 2;
        BinNumToBuf(Buf, 0, 4, m_bytesSent);
        BinNumToBuf(Buf, 4, 4, bytes);
        // The cursor has already moved on, so m_rowsLeft is false only when the last row's second
        // record is in this block. A block that ends after a first record keeps it true and is not
        // marked as last.
        BinNumToBuf(Buf, 8, 2, m_rowsLeft ? 0 : 1);
        // Added after the head is written, so each head holds the offset of its own first byte: 0
        // for the first block, 100 for the next if the first carried 100.
        m_bytesSent += bytes;
        ++BlkNum;
        BlkLen = kb3300::kHeadChars + count * kb3300::kRecordChars;
    } catch (const std::exception& e) {
        BlkLen = 0;
        throw EFieldLayout(Framing().conversionFailure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void tEcrPrgSharp3300Keyboard::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kb3300::kRecordChars);
    const auto put = [&](const QString& field, int at, int len) {
        inField(field, [&] { BinNumToBuf(Buf, Pos + at, len, Table.value(field).toLongLong()); });
    };
    if (m_records % 2 == 1) {
        put(kb3300::kXPos, 0, 2);
        put(kb3300::kYPos, 2, 2);
        put(kb3300::kHeight, 4, 2);
        put(kb3300::kWidth, 6, 2);
        put(kb3300::kDispHeight, 8, 2);
    } else {
        put(kb3300::kDispWidth, 0, 2);
        put(kb3300::kSoftKeyNum, 2, 4);
        put(kb3300::kAttributeNum, 6, 4);
    }
    Pos += kb3300::kRecordChars;
}

void tEcrPrgSharp3300Keyboard::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // The first block holds no keys. Screen and key numbers start at 1 here because the records do
    // not carry them; they follow from the order of arrival.
    if (BlkNum() == 1) {
        tEcrPrgSharp3300::BufToTbl(Table, Buf);
        m_records = 0;
        m_screen = 1;
        m_key = 1;
        m_geometry.clear();
        return;
    }
    if (sharp::IsHeaderBlock(Buf))
        return;
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), kb3300::kRecordChars, GetMaxRecsInBlk());
    for (qint32 i = 0; i < recs; ++i) {
        int pos = kb3300::kReceivedRecordStart + GetRecOffset() + i * kb3300::kRecordChars;
        checkSpan(Buf, pos, kb3300::kRecordChars);
        ++m_records;
        // The parity runs on across blocks, so a geometry record at the end of one block meets its
        // assignment at the start of the next. The copy made by mid() outlasts this block's
        // buffer.
        if (m_records % 2 == 1) {
            m_geometry = Buf.mid(pos, kb3300::kRecordChars);
            continue;
        }
        // The row is written once both of its records are in.
        Table.append();
        BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

void tEcrPrgSharp3300Keyboard::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, kb3300::kRecordChars);
    // Geometry goes first: decodeAssignment reads the screen, key number and sizes back from the
    // row.
    decodeGeometry(Table, m_geometry);
    decodeAssignment(Table, Buf.mid(Pos, kb3300::kRecordChars));
    // An empty m_geometry means that no key is half read, which EndOfFileToTbl checks.
    m_geometry.clear();
    Pos += kb3300::kRecordChars;
}

void tEcrPrgSharp3300Keyboard::decodeGeometry(db::Table& Table, const QByteArray& Record)
{
    const qint64 x = BinNumFromBuf(Record, 0, 2);
    const qint64 y = BinNumFromBuf(Record, 2, 2);
    Table.setValue(kb3300::kScreen, m_screen);
    Table.setValue(kb3300::kKeyNum, m_key);
    Table.setValue(kb3300::kXPos, x);
    Table.setValue(kb3300::kYPos, y);
    Table.setValue(kb3300::kHeight, BinNumFromBuf(Record, 4, 2));
    Table.setValue(kb3300::kWidth, BinNumFromBuf(Record, 6, 2));
    Table.setValue(kb3300::kDispHeight, BinNumFromBuf(Record, 8, 2));
    ++m_key;
    // The end record gets a row too, with 255 in place of its counted number. Two keys on screen 1
    // give rows 1/1, 1/2 and 1/255, and the next key is 2/1.
    if (x == kEndOfScreen && y == kEndOfScreen) {
        Table.setValue(kb3300::kKeyNum, kEndOfScreen);
        ++m_screen;
        m_key = 1;
    }
}

void tEcrPrgSharp3300Keyboard::decodeAssignment(db::Table& Table, const QByteArray& Record)
{
    Table.setValue(kb3300::kDispWidth, BinNumFromBuf(Record, 0, 2));
    Table.setValue(kb3300::kSoftKeyNum, BinNumFromBuf(Record, 2, 4));
    Table.setValue(kb3300::kAttributeNum, BinNumFromBuf(Record, 6, 4));
    Table.setValue(kb3300::kBtnType, ButtonType(Table.value(kb3300::kHeight).toLongLong(), Table.value(kb3300::kWidth).toLongLong(),
                                        Table.value(kb3300::kDispHeight).toLongLong(), Table.value(kb3300::kDispWidth).toLongLong()));
    // Finds the look by the numbers decodeGeometry has just given, so a look follows the key's
    // position, not its function.
    const auto kept = m_looks.find({Table.value(kb3300::kScreen).toLongLong(), Table.value(kb3300::kKeyNum).toLongLong()});
    if (kept != m_looks.end()) {
        // The saved values have no names; they match by position because BeforeFileToTbl walks
        // kLookFields in the same order.
        for (std::size_t i = 0; i < kb3300::kLookFields.size(); ++i)
            Table.setValue(kb3300::kLookFields[i], kept->second.at(qsizetype(i)));
        return;
    }
    Table.setValue(kb3300::kColor, qint32(base::WinColor::clBtnFace));
    Table.setValue(kb3300::kFontName, QString::fromLatin1(kDefaultFont));
    Table.setValue(kb3300::kFontSize, kDefaultFontSize);
}

void tEcrPrgSharp3300Keyboard::BeforeFileToTbl(db::Table& Table)
{
    // Clears what an earlier receive that broke off may have left, then reads every row while the
    // old keyboard is still in the table.
    m_looks.clear();
    m_geometry.clear();
    for (bool more = Table.first(); more; more = Table.next()) {
        QVariantList look;
        for (const QString& field : kb3300::kLookFields)
            look << Table.value(field);
        m_looks[{Table.value(kb3300::kScreen).toLongLong(), Table.value(kb3300::kKeyNum).toLongLong()}] = look;
    }
}

void tEcrPrgSharp3300Keyboard::EndOfFileToTbl(db::Table& /*Table*/)
{
    // A geometry record still waiting means an odd number of records arrived.
    if (!m_geometry.isEmpty())
        throw ERecMismatch(QStringLiteral("The keyboard ended between the two records of a key"));
}

void tEcrPrgSharp3300Keyboard::AfterFileToTbl(const QString& workFile)
{
    m_looks.clear();
    tEcrPrgSharp3300::AfterFileToTbl(workFile);
}
