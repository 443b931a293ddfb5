#include "platform/zip/zlib_stream.h"

#include <zlib.h>

#include <limits>

namespace zip {

QByteArray deflate(QByteArrayView data, int level)
{
    if (quint64(data.size()) > quint64(std::numeric_limits<uLong>::max()))
        throw Error("Data too large to compress");
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), level);
    if (rc != Z_OK)
        throw Error("Compression failed");
    out.resize(qsizetype(size));
    return out;
}

QByteArray inflate(QByteArrayView compressed, qint64 expectedSize)
{
    constexpr qsizetype kPiece = 64 * 1024;
    if (expectedSize < 0 || compressed.size() > qsizetype(std::numeric_limits<uInt>::max()))
        throw Error("Unsupported stream size");
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw Error("Decompression could not start");
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    // The output grows with what the stream really gives, a piece at a time, never by what it
    // is said to hold; one byte beyond the expected size shows a stream that would go on.
    QByteArray out;
    int rc = Z_OK;
    while (rc == Z_OK && out.size() <= expectedSize) {
        const qsizetype piece = qsizetype(std::min<qint64>(kPiece, expectedSize + 1 - out.size()));
        const qsizetype start = out.size();
        out.resize(start + piece);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
        stream.avail_out = uInt(piece);
        rc = ::inflate(&stream, Z_NO_FLUSH);
        out.resize(start + piece - qsizetype(stream.avail_out));
        if (rc == Z_BUF_ERROR)
            break; // the input ended before the stream did
    }
    const bool complete = rc == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!complete || out.size() != expectedSize)
        throw Error("Damaged or incomplete compressed data");
    return out;
}

} // namespace zip
