// Feeds arbitrary bytes to the object-stream reader. Any input must end in an object, nil or a
// storage exception: never a crash, an out-of-bounds read, a leak or an unbounded allocation.
#include "core/storage/object_stream.h"
#include "core/storage/storage_classes.h"
#include "core/storage/storage_error.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerStorageClasses();
        return true;
    }();
    (void)registered;

    TObjectStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        auto obj = stream.ReadObject();
        (void)obj;
    } catch (const EStorageError&) {
        // Damaged data is reported to the user; nothing more to check here.
    }
    return 0;
}
