// The sessions of compressed items appended to a program file, through the extraction the About
// box runs on its own program file ("PreReleaseData"). The file is outside input: a copied,
// patched or damaged program file must end in "no such session" or an extraction error, never a
// crash, a read outside the file or an allocation its headers alone ask for.
//
// The first input byte says whether the harness mends the check values first (odd: yes). Each
// trailer and item header carries a check value of its bytes, which a mutation almost always
// breaks; mended, the mutations reach what lies behind the checks: the walk back over sessions,
// the item headers and the zlib streams. The rest of the input is the program file.
#include "fuzz/fuzz_support.h"
#include "shell/about_box.h"
#include "shell/exe_attachment.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using shell::TExeAttachment;

// Where a trailer and an item header keep what the mending needs (the reader's layout).
constexpr int kTrailerFirstItem = 62;
constexpr int kTrailerItemCount = 70;
constexpr int kTrailerCheck = 270;
constexpr int kItemCompressedSize = 520;
constexpr int kItemCheck = 536;
// A mended walk stops after as many items as a session could hold in a small input.
constexpr int kMendedItems = 16;

quint32 u32At(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Gives the block at `at` (`size` bytes, its check value at `checkAt`, its second magic value
// right after) both magic values and the check value of its bytes.
void mendBlock(QByteArray& bytes, qint64 at, int size, int checkAt)
{
    char* block = bytes.data() + at;
    qToLittleEndian(TExeAttachment::kMagic1, block);
    qToLittleEndian(TExeAttachment::kMagic2, block + size - 4);
    qToLittleEndian(TExeAttachment::CheckValue(QByteArrayView(block, checkAt)), block + checkAt);
}

// The last session's trailer and the item headers it leads to, mended as the reader would find
// them.
void mendChecks(QByteArray& bytes)
{
    const qint64 trailerAt = bytes.size() - TExeAttachment::kTrailerSize;
    if (trailerAt < 0)
        return;
    mendBlock(bytes, trailerAt, TExeAttachment::kTrailerSize, kTrailerCheck);
    qint64 position = u32At(bytes, trailerAt + kTrailerFirstItem);
    const quint32 items = u32At(bytes, trailerAt + kTrailerItemCount);
    for (quint32 i = 0; i < items && i < kMendedItems; ++i) {
        if (position < 0 || trailerAt - position < TExeAttachment::kItemHeaderSize)
            return;
        mendBlock(bytes, position, TExeAttachment::kItemHeaderSize, kItemCheck);
        position += TExeAttachment::kItemHeaderSize + qint64(u32At(bytes, position + kItemCompressedSize));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::Workplace* const workplace = new fuzz::Workplace;
    if (size == 0)
        return 0;
    QByteArray program(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 1)
        mendChecks(program);
    const QString path = workplace->scratchFile(QStringLiteral("kervale"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(program);
    }
    (void)TAboutBox::IsPreRelease(path);
    return 0;
}
