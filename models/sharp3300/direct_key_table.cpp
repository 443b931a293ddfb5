/*
 * Transfers the keys of the register's screens and keeps count of the screen itself, because a
 * record carries only the key number. In a send, BufFromTbl first steps m_sendScreen on and writes
 * a header, then gives that screen's rows block by block; NextPrgClass asks for the program again
 * until the last screen. In a receive, DecodeSpecial counts m_receiveScreen up from the key
 * numbers. The two counters are separate and each has its own reset.
 */
#include "models/sharp3300/direct_key_table.h"

#include "core/model/sharp/block_framing.h"
#include "core/model/sharp/row_naming.h"
#include "models/common/direct_key_slots.h"
#include "platform/db/table.h"

#include <array>

using namespace sharp;
using db::FieldKind;

KV_DEFINE_OBJECT(tEcrPrgSharp3300DirectKey)

namespace dk3300 {

const QString kScreenNum = QStringLiteral("Screen Num");
const QString kKeyNum = QStringLiteral("Key Num");
const QString kScreen = QStringLiteral("Screen");
// Two characters of key number and ten levels of six: 2 + 10 * 6 = 62.
constexpr int kRecordChars = 62;
constexpr int kPerBlock = 16;

// Listed in screen order from index 0, so ScreenName(7) reads index 6, "Cond/Menu". The length
// must stay equal to kScreens, the bound that ScreenName checks.
constexpr std::array<const char*, 18> kScreenNames{
    "Home",        "Main 2",      "Main 3",      "Sub",         "Sub 2",       "Sub 3",
    "Cond/Menu",   "Cond/Menu 2", "Cond/Menu 3", "Func Menu 1", "Func Menu 2", "Func Menu 3",
    "Func Menu 4", "Func Menu 5", "Func Menu 6", "Func Menu 7", "Payment",     "Drive Thru"};


constexpr directkey::SlotRules kSharp3300SlotRules{};

} // namespace dk3300

QString tEcrPrgSharp3300DirectKey::ScreenName(int number)
{
    if (number < 1 || number > kScreens)
        return {};
    return QString::fromLatin1(dk3300::kScreenNames[std::size_t(number - 1)]);
}

const ProgramSpec& tEcrPrgSharp3300DirectKey::Spec() const
{
    static constexpr ProgramSpec kSpec{.code = 179, .name = "Direct Key", .rje = "4219", .recordSize = dk3300::kRecordChars,
                                       .form = kGridForm, .detail = "TFrmEcrPrgSharp3300DirectKey",
                                       .listing = "TfrmEcrPrgSharp3300DirectKeyQr"};
    return kSpec;
}

// The screen comes from the order of the keys, the key type from the levels' type bytes: all
// of them are coded below.
const sharp::RecordLayout& tEcrPrgSharp3300DirectKey::Layout() const
{
    // Screen Num stands ahead of Screen because decoding the number can move m_receiveScreen on,
    // and the name is then looked up from it.
    static constexpr sharp::RecordField kFields[] = {
        special("Screen Num", FieldKind::LongInt, 0, 0),
        hex("Key Num", FieldKind::LongInt, 0, 2),
        special("Screen", FieldKind::Alpha, 0, 0, 15),
        special("Key Type", FieldKind::Short, directkey::kSlotsAt, 2),
        special("Level#", FieldKind::LongInt, directkey::kSlotsAt, directkey::kSlotChars)
            .within(0, directkey::kHighestPlu)
            .times(kLevels, directkey::kSlotChars),
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Screen Num;Key Num", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

QString tEcrPrgSharp3300DirectKey::GetPrgName() const
{
    const QString name = tEcrPrgSharp3300::GetPrgName();
    return m_sendScreen < 1 ? name : name + QLatin1Char(' ') + QString::number(m_sendScreen);
}

const TClass* tEcrPrgSharp3300DirectKey::NextPrgClass()
{
    return m_sendScreen < kScreens ? &StaticClass() : nullptr;
}

void tEcrPrgSharp3300DirectKey::SendRunEnded()
{
    // Without this, a run broken off at screen 5 would go on with screen 6 next time.
    m_sendScreen = 0;
    tEcrPrgSharp3300::SendRunEnded();
}

void tEcrPrgSharp3300DirectKey::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend()) {
        // A send after the last screen starts again with the first.
        m_sendScreen = m_sendScreen >= kScreens ? 1 : m_sendScreen + 1;
        BlkLen = WriteSendHeader(Buf);
        SetFirstBlk(m_sendScreen);
        // Has to come after WriteSendHeader, which fills the same buffer.
        BinNumToBuf(Buf, 20, 2, m_sendScreen);
        ++BlkNum;
        // Looks for the screen's first row by the leading field of the index. If the screen has no
        // rows this is false, and the next call returns with BlkLen 0.
        m_rowsLeft = Table.findKey({m_sendScreen});
        return;
    }
    BlkLen = 0;
    // m_rowsLeft is tested first, so no row is read once the table has run out.
    const auto inScreen = [&] { return m_rowsLeft && Table.value(dk3300::kScreenNum).toInt() == m_sendScreen; };
    if (!inScreen())
        return;
    // The send ends here and sends nothing: the register never gets part of a screen.
    try {
        // Key 65 is kept alone from two sides: a block that starts with it takes one record, and
        // the loop below stops before it. With keys 1 to 20 and 65, the blocks hold 1 to 16, 17 to
        // 20, then 65.
        const int most = Table.value(dk3300::kKeyNum).toInt() == kLoneKey ? 1 : dk3300::kPerBlock;
        const int start = sharp::kSendRecordStart + GetRecOffset();
        int count = 0;
        do {
            int pos = start + count * dk3300::kRecordChars;
            checkSpan(Buf, pos, dk3300::kRecordChars);
            sharp::EncodeNamingRow(Table, [&] { BufFromRec(Buf, Table, pos, count); });
            ++count;
            m_rowsLeft = Table.next();
            // A block ends with its screen, and key 65 goes alone.
        } while (count < most && inScreen() && Table.value(dk3300::kKeyNum).toInt() != kLoneKey);
        ++BlkNum;
        BlkLen = start + count * dk3300::kRecordChars;
        BinNumToBuf(Buf, 0, 4, 0);
        BinNumToBuf(Buf, 4, 2, count);
        BinNumToBuf(Buf, 6, 2, m_rowsLeft ? 0 : 1);
    } catch (const std::exception& e) {
        // Drops the rows already coded into this block; the error goes on as EFieldLayout with its
        // text kept.
        BlkLen = 0;
        throw EFieldLayout(Framing().conversionFailure + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void tEcrPrgSharp3300DirectKey::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    // Only headers after block 1 are dropped; the first block goes to the base class whatever it
    // is.
    if (BlkNum() != 1 && sharp::IsHeaderBlock(Buf))
        return;
    tEcrPrgSharp3300::BufToTbl(Table, Buf);
}

void tEcrPrgSharp3300DirectKey::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    // Must happen before the record is decoded, as its key 1 then makes the screen 1. A second
    // receive would otherwise count on from the last screen.
    if (BlkNum() == GetFirstBlkNum() && RecIndex == 0)
        m_receiveScreen = 0;
    tEcrPrgSharp3300::BufToRec(Table, Buf, Pos, RecIndex);
}

void tEcrPrgSharp3300DirectKey::EncodeSpecial(const sharp::RecordLayout::Field& field, QByteArray& Buf, int Pos,
                                              db::Table& Table)
{
    // The screen is the send's, and the levels carry the key type.
    if (field.name == dk3300::kScreenNum || field.name == dk3300::kScreen)
        return;
    directkey::PutKeyField(*this, dk3300::kSharp3300SlotRules, field.name, Buf, Pos, Table);
}

void tEcrPrgSharp3300DirectKey::DecodeSpecial(const sharp::RecordLayout::Field& field, const QByteArray& Buf, int Pos,
                                              db::Table& Table)
{
    // The field has offset 0, so the two characters read here are the key number. Keys 1, 2, 65, 1
    // give screens 1, 1, 1, 2.
    if (field.name == dk3300::kScreenNum) {
        // Each key 1 starts the next screen.
        if (BinNumFromBuf(Buf, Pos, 2) == 1)
            ++m_receiveScreen;
        Table.setValue(dk3300::kScreenNum, m_receiveScreen);
        return;
    }
    if (field.name == dk3300::kScreen) {
        // Beyond screen 18 the name is empty and the column is left as it is.
        if (const QString name = ScreenName(m_receiveScreen); !name.isEmpty())
            Table.setValue(dk3300::kScreen, name);
        return;
    }
    directkey::TakeKeyField(dk3300::kSharp3300SlotRules, field.name, Buf, Pos, Table);
}
