// Feeds arbitrary bytes to the object-stream reader with every streamable class registered (the
// storage classes, models with their programs and reports, machines, actions, scripts, history
// events, schedules), so each class's reader meets damaged and forged records: numbers of every
// width, extended floats, dates, nested objects. Any input must end in an object, nil or one of
// the errors the loaders of stored objects report (a storage exception, or a machine's value out
// of its field's range): never another exception, a crash, an out-of-bounds read, a leak or an
// unbounded allocation.
#include "core/machines/machine.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_error.h"
#include "fuzz/fuzz_support.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        fuzz::registerEveryClass();
        return true;
    }();
    (void)registered;

    TObjectStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        auto obj = stream.ReadObject();
        (void)obj;
    } catch (const EStorageError&) {
        // Damaged data is reported to the user; nothing more to check here.
    } catch (const ERangeError&) {
    }
    return 0;
}
