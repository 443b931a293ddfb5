// Drives every hex-text codec with positions, lengths and values taken from the input, on a
// block whose characters also come from the input. A codec may refuse (EFieldRange,
// EBufferBounds, EFieldWidth) but must never read or write outside the block nor overflow a
// number, and a write it accepts must read back as written.
#include "core/model/sharp/hex_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct Input
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    // Past the end it gives 0 instead of stopping, so an operation begun on the last input byte
    // still runs, with zeros for the rest.
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // Runs from -8 to kBlockBufferSize + 7, so positions just outside either end of the block are
    // tried too.
    int position() { return int((byte() << 8 | byte()) % (sharp::kBlockBufferSize + 16)) - 8; }
    qint64 value()
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = v << 8 | byte();
        return qint64(v);
    }
};

// Aborts rather than throws, so no catch clause in the loop can swallow a failed check.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    QByteArray buf(sharp::kBlockBufferSize, '0');
    for (int i = 0; i < 64 && in.at < size; ++i)
        buf[i] = char(in.byte());

    // Each pass uses up at least the operation byte, so the loop ends. Accepted writes stay in the
    // block for later passes.
    while (in.at < size) {
        const int op = in.byte() % 7;
        const int pos = in.position();
        const int len = in.byte() % 40;
        try {
            switch (op) {
            case 0: {
                const bool isSigned = in.byte() & 1;
                // The remainder keeps its sign, so negative values also reach the unsigned form.
                const qint64 value = in.value() % 1000000000000LL;
                sharp::BcdNumToBuf(buf, pos, len, isSigned, value);
                check(sharp::BcdNumFromBuf(buf, pos, len, isSigned) == value);
                break;
            }
            case 1: {
                const qint64 value = in.value() & 0x7FFFFFFF;
                sharp::BinNumToBuf(buf, pos, len, value);
                check(sharp::BinNumFromBuf(buf, pos, len) == value);
                break;
            }
            case 2: {
                // The value may need more bits than the count offers: if 9 were cut to 3 bits it
                // would read back as 1 and abort here.
                const int first = in.byte() % 9;
                const int count = in.byte() % 9;
                const int value = in.byte();
                sharp::BitsToBuf(buf, pos, first, count, value);
                check(sharp::BitsFromBuf(buf, pos, first, count) == value);
                break;
            }
            case 3: {
                // Takes up to 20 bytes without moving the read position, so the same bytes also
                // drive the following operations.
                const QByteArray text(reinterpret_cast<const char*>(data + in.at), qsizetype(std::min<size_t>(size - in.at, 20)));
                sharp::StrToBuf(buf, pos, len, text);
                (void)sharp::StrFromBuf(buf, pos, len, sharp::TextRule::Program);
                break;
            }
            case 4:
                (void)sharp::BcdNumFromBuf(buf, pos, len, in.byte() & 1);
                (void)sharp::BinNumFromBuf(buf, pos, len);
                break;
            case 5:
                (void)sharp::StrFromBuf(buf, pos, len, sharp::TextRule(in.byte() % 4));
                break;
            default: {
                // Goes from 0 to 8, one more than the bits of a byte.
                const int bit = in.byte() % 9;
                const bool value = in.byte() & 1;
                sharp::BoolToBuf(buf, pos, bit, value);
                check(sharp::BoolFromBuf(buf, pos, bit) == value);
                break;
            }
            }
        } catch (const sharp::EFieldRange&) {
        } catch (const sharp::EBufferBounds&) {
        } catch (const sharp::EFieldWidth&) {
        }
        // Checked after a refusal as well: no codec may resize the block.
        check(buf.size() == sharp::kBlockBufferSize);
    }
    return 0;
}
