/*
 * Turns program settings into the short texts a transfer puts in its commands, and judges what
 * comes back: whether a block is the last of its table, and whether a refusal only means there is
 * nothing to give. The functions share no state and do not call one another, so their order does
 * not matter.
 */
#include "comm/link/program_request.h"

#include "comm/link/sharp_frame.h"
#include "core/model/sharp/tecr_sharp.h"

namespace sharp {

QByteArray receiveStartKey(qint64 option9, QByteArrayView pattern, int patternLength)
{
    if (!pattern.isEmpty())
        return pattern.toByteArray();
    if (option9 <= 0)
        return {};
    QByteArray key;
    // 300 is 12C in hex, padded to 0000012C and cut to 000012C. The quint32 cast drops whatever
    // lies above 32 bits.
    if (option9 <= 255)
        key = QByteArray::number(option9, 16).toUpper().rightJustified(2, '0');
    else
        key = QByteArray::number(quint32(option9), 16).toUpper().rightJustified(8, '0').right(7);
    return PadPattern(key, patternLength);
}

QByteArray programCodeText(qint32 code)
{
    return QByteArray::number(quint32(code), 16).toUpper().rightJustified(2, '0');
}

QByteArray sendSubCode(bool addsRows)
{
    return addsRows ? QByteArrayLiteral("00") : QByteArrayLiteral("01");
}

bool isLastBlock(QByteArrayView block, qint32 programCode, int ramFileByteSize)
{
    // With ramFileByteSize 20 the mark is looked for at 27, so the block needs at least 31 bytes;
    // at position 9 it needs 13.
    const qsizetype pos = programCode >= kFirstRamFileProgramCode ? qsizetype(ramFileByteSize) + 7 : 9;
    // The mark must lie in the block's text, before its check and CR.
    return pos >= 2 && pos < block.size() - 3 && block[pos] == '1';
}

QByteArray broadcastJobText(QByteArrayView rjeCode, QByteArrayView jobTail)
{
    QByteArray text = QByteArrayLiteral("0/31-00/") + rjeCode.toByteArray();
    if (jobTail.isEmpty())
        text += '/';
    else
        text += "////" + jobTail.toByteArray() + '/';
    return text;
}

std::optional<InLineSource> inLineSourceFor(const tEcr& model)
{
    const auto* sharpModel = objectCast<tEcrSharp>(&model);
    const QByteArray settings = sharpModel ? sharpModel->GetProgramClass(SharpProgram::Srv) : QByteArray();
    if (settings.isEmpty())
        return std::nullopt;
    const SharpInLineFields fields = sharpModel->GetInLineFields();
    return InLineSource{settings, fields.inLine, fields.broadcast};
}

bool isSkippedFileStatus(int statusA, int statusB)
{
    return (statusA == 4 && (statusB == 2 || statusB == 1)) || (statusA == 1 && statusB == 10);
}

} // namespace sharp
