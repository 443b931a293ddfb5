// The installer's archive ("kervale.arc" beside kervinst, or a disk set) through the archive
// reader, and the zlib stream each member is kept in. An archive comes with the installer; one
// that was damaged on the way, cut short or forged must end in the installer's own error, never
// a crash, a write outside the extraction folder or an allocation its size alone asks for.
// The first input byte picks the reader: even, the archive (the rest of the input); odd, one
// zlib stream inflated to the size the next two bytes give (little-endian).
#include "installer/ysfl_compress.h"
#include "platform/zip/zlib_stream.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void readArchive(const QTemporaryDir& dir, const std::uint8_t* data, std::size_t size)
{
    const QString archive = dir.filePath(QStringLiteral("kervale.arc"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Each input extracts into an empty folder: whether a member is replaced does not hang on
    // the inputs before it.
    QDir extracted(dir.filePath(QStringLiteral("extract")));
    extracted.removeRecursively();

    installer::TYsflCompress reader;
    reader.setCompressedFile(archive);
    reader.ExtractDirectory = extracted.path();
    // A disk set's further disks never come.
    reader.OnNewDisk = [](int, QString&) { return false; };
    try {
        QStringList members;
        for (int i = 0; i < reader.GetFileCount(); ++i)
            members << reader.GetFileStats(i).fileName;
        reader.setFilesToProcess(members);
        reader.ExtractFiles();
    } catch (const installer::EYsflCompress&) {
        // What the installer shows; the install stops there.
    }
}

void inflateStream(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const qint64 expected = data[0] | (data[1] << 8);
    try {
        (void)zip::inflate(QByteArrayView(data + 2, qsizetype(size - 2)), expected);
    } catch (const zip::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Unlike a workplace it needs no application, so it can go with the process's statics when
    // the run exits, and its folder with it.
    static const QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        readArchive(dir, data + 1, size - 1);
    else
        inflateStream(data + 1, size - 1);
    return 0;
}
