#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>

// One zlib stream (RFC 1950) in memory, each way.
namespace zip {

// A stream that is damaged, ends early or does not give the size it was said to hold.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Compression level 0 (stored) to 9; -1 is zlib's default.
QByteArray deflate(QByteArrayView data, int level = -1);

// Inflates `compressed`, which must hold exactly one whole stream that gives exactly
// `expectedSize` bytes. Never makes more than `expectedSize` bytes, whatever the stream
// claims; zip::Error otherwise.
QByteArray inflate(QByteArrayView compressed, qint64 expectedSize);

} // namespace zip
