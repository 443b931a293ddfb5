#pragma once

#include <stdexcept>
#include <string>

// Every failure of the object store is one exception class per kind; what() is the exact text
// the user reads, nothing appended.
class EStorageError : public std::runtime_error
{
public:
    explicit EStorageError(const std::string& text) : std::runtime_error(text) {}
};

#define KV_STORAGE_ERROR(Name)                                                                               \
    class Name : public EStorageError                                                                        \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        static const char* const kText;                                                                      \
    };

// Containers
KV_STORAGE_ERROR(EInvalidObjectType)
KV_STORAGE_ERROR(EContainerIsEmpty)
KV_STORAGE_ERROR(EContainerIsFull)
KV_STORAGE_ERROR(EInvalidIndex)
KV_STORAGE_ERROR(ENewArraySizeTooSmall)
KV_STORAGE_ERROR(EArrayNotSorted)
KV_STORAGE_ERROR(EInvalidOccurrenceSought)
KV_STORAGE_ERROR(EInvalidArrayCapacity)
// Registries of the object stream
KV_STORAGE_ERROR(EClassNotRegistered)
KV_STORAGE_ERROR(ECompareFuncNotRegistered)
KV_STORAGE_ERROR(EClassVersionNotRegistered)
KV_STORAGE_ERROR(EDuplicateCompareFunc)
KV_STORAGE_ERROR(EDuplicateRegisteredClass)

#undef KV_STORAGE_ERROR

// A stream whose bytes cannot be an object record: damaged, cut short or forged.
class EReadError : public EStorageError
{
public:
    enum class Kind { InvalidStreamFormat, InvalidPropertyValue, StreamReadError };

    explicit EReadError(Kind kind);
    Kind kind() const { return m_kind; }
    static const char* text(Kind kind);

private:
    Kind m_kind;
};
