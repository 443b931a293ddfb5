/*
 * Supplies the texts and constructors of the storage exceptions. The classes without extra data
 * get both from one macro, while EReadError picks its text by kind.
 */
#include "core/storage/storage_error.h"

// kText is initialized from a string literal, which happens before any dynamic initialization, so
// the text is already in place if an error is raised while other statics are being constructed.
#define KV_DEFINE_STORAGE_ERROR(Name, Text)                                                                  \
    const char* const Name::kText = Text;                                                                    \
    Name::Name() : EStorageError(kText) {}

KV_DEFINE_STORAGE_ERROR(EInvalidObjectType, "Invalid object type in TContainer")
KV_DEFINE_STORAGE_ERROR(EContainerIsEmpty, "TContainer is empty")
KV_DEFINE_STORAGE_ERROR(EContainerIsFull, "TContainer is full")
KV_DEFINE_STORAGE_ERROR(EInvalidIndex, "Invalid index in TContainer")
KV_DEFINE_STORAGE_ERROR(ENewArraySizeTooSmall, "TArray new size is too small")
KV_DEFINE_STORAGE_ERROR(EArrayNotSorted, "TArray is not sorted")
KV_DEFINE_STORAGE_ERROR(EInvalidOccurrenceSought, "Invalid occurrence sought in TContainer")
KV_DEFINE_STORAGE_ERROR(EInvalidArrayCapacity, "Invalid array capacity in TArray")
KV_DEFINE_STORAGE_ERROR(EClassNotRegistered, "Class not registered")
KV_DEFINE_STORAGE_ERROR(ECompareFuncNotRegistered, "Compare function not registered")
KV_DEFINE_STORAGE_ERROR(EClassVersionNotRegistered, "Class version not registered")
KV_DEFINE_STORAGE_ERROR(EDuplicateCompareFunc, "Duplicate compare function")
KV_DEFINE_STORAGE_ERROR(EDuplicateRegisteredClass, "Duplicate registered class")

EReadError::EReadError(Kind kind) : EStorageError(text(kind)), m_kind(kind) {}

// Static, so the constructor can call it for the base class before m_kind is set.
const char* EReadError::text(Kind kind)
{
    switch (kind) {
    case Kind::InvalidStreamFormat:
        return "Invalid stream format";
    case Kind::InvalidPropertyValue:
        return "Invalid property value";
    // Leaves the switch for the final return, which also covers a value outside the enumerators.
    // Without a default label, compilers can warn when a new kind is not handled.
    case Kind::StreamReadError:
        break;
    }
    return "Stream read error";
}
