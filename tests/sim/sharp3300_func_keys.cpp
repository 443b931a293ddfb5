/*
 * Cuts a function-key stream into framed block texts, rebuilds the stream from them, and ties the
 * held blocks to a simulated register. Construction puts a header before the data blocks, and
 * file() strips the framing again. The length tables feed numbered(), whose text can go to a
 * constructor. installInto() hands the held blocks to the register, while takeSendsOf() hooks
 * incoming tables so that a matching send replaces those blocks and is installed at once.
 */
#include "tests/sim/sharp3300_func_keys.h"

#include "tests/sim/sharp750_tables.h"
#include "tests/sim/sharp_register.h"

#include <algorithm>

namespace sim {

namespace {

QByteArray hex(qint64 value, int chars)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(chars, '0');
}

// The allocation header of the setting file: no file, the program code as its table.
QByteArray headerBlock()
{
    return ("/HDR1/" + hex(0, 2) + hex(Sharp3300FuncKeyFile::kCode, 2) + hex(1, 4) + "000000" + "01" + "01")
        .leftJustified(184, '0');
}

} // namespace

Sharp3300FuncKeyFile::Sharp3300FuncKeyFile(const QByteArray& file)
{
    // The header must stay at index 0, because file() starts at block 1. An empty file leaves the
    // header alone, with no block marked last.
    m_blocks.push_back(headerBlock());
    for (qsizetype at = 0; at < file.size(); at += kDataChars) {
        const QByteArray data = file.mid(at, kDataChars);
        const bool last = at + kDataChars >= file.size();
        // Two characters make one byte, so offset and count are halved. In a 3054-character file
        // the fourth block starts at character 2970 and holds 84, giving the head "05CD002A01".
        m_blocks.push_back(hex(at / 2, 4) + hex(data.size() / 2, 4) + (last ? "01" : "00") + data);
    }
}

// Padding only lengthens: a file longer than servedChars keeps its full size.
Sharp3300FuncKeyFile::Sharp3300FuncKeyFile(const QByteArray& file, int servedChars)
    : Sharp3300FuncKeyFile(file.leftJustified(servedChars, '0'))
{
}

QByteArray Sharp3300FuncKeyFile::file() const
{
    QByteArray text;
    for (std::size_t b = 1; b < m_blocks.size(); ++b)
        text += m_blocks[b].mid(10);
    // The ten characters dropped from each block are its offset, count and last-block mark.
    return text;
}

QByteArray Sharp3300FuncKeyFile::numbered(const std::vector<int>& lengths)
{
    QByteArray text;
    // An odd length would lose a character, since each repeat is two digits wide.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        text += hex(qint64(i) + 1, 2).repeated(lengths[i] / 2);
    return text;
}

std::vector<int> Sharp3300FuncKeyFile::lengths3300()
{
    std::vector<int> lengths;
    for (int key = 1; key <= 61; ++key)
        lengths.push_back(key <= 9    ? 136
                          : key <= 18 ? 132
                          : key <= 22 ? 8
                          : key <= 29 ? 2
                          : key <= 49 ? 26
                          : key == 50 ? 10
                          : key <= 54 ? 8
                          : key <= 58 ? 2
                          : key <= 60 ? 8
                                      : 10);
    return lengths;
}

std::vector<int> Sharp3300FuncKeyFile::lengths3301()
{
    std::vector<int> lengths;
    for (int key = 1; key <= 67; ++key)
        lengths.push_back(key <= 9    ? 136
                          : key <= 18 ? 132
                          : key <= 22 ? 8
                          : key <= 29 ? 2
                          : key <= 49 ? 30
                          : key == 50 ? 10
                          : key <= 54 ? 8
                          : key <= 62 ? 2
                          : key <= 64 ? 8
                          : key == 65 ? 6
                          : key == 66 ? 2
                                      : 10);
    return lengths;
}

std::vector<int> Sharp3300FuncKeyFile::lengths770()
{
    std::vector<int> lengths;
    // Keys 63 to 69 take 4*2 + 2*8 + 10 = 34 characters, as keys 63 to 67 do on the 3301, so both
    // total 3150.
    for (int key = 1; key <= 69; ++key)
        lengths.push_back(key <= 9    ? 136
                          : key <= 18 ? 132
                          : key <= 22 ? 8
                          : key <= 29 ? 2
                          : key <= 49 ? 30
                          : key == 50 ? 10
                          : key <= 54 ? 8
                          : key <= 66 ? 2
                          : key <= 68 ? 8
                                      : 10);
    return lengths;
}

void Sharp3300FuncKeyFile::installInto(SharpRegisterResponder& reg) const
{
    reg.setTable(kCode, m_blocks);
}

void Sharp3300FuncKeyFile::takeSendsOf(SharpRegisterResponder& reg, Sharp750Tables& tables)
{
    // The hook captures this object's address, so the object must neither move nor die while the
    // hook can run.
    reg.setTableSentHook([this, &reg, &tables](const std::vector<QByteArray>& blockTexts, bool replace) {
        const bool funcKeys = !blockTexts.empty() && blockTexts[0].startsWith("/HDR1/00" + hex(kCode, 2));
        if (funcKeys) {
            m_blocks = blockTexts;
            installInto(reg);
        } else if (tables.takeSend(blockTexts, replace)) {
            tables.installInto(reg);
        }
    });
}

} // namespace sim
