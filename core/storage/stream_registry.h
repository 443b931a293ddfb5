#pragma once

#include "core/storage/compare.h"
#include "core/storage/tobject.h"

#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TObjectReader;
class TObjectWriter;

// Reads the fields of one layout version into a blank object / writes the newest layout.
using TObjectReadProc = std::function<void(TObject& obj, TObjectReader& reader)>;
using TObjectWriteProc = std::function<void(const TObject& obj, TObjectWriter& writer)>;

struct TStreamableInterface
{
    QByteArray ClassName; // the name written to streams
    const TClass* Class = nullptr;
    std::vector<TObjectReadProc> Readers;  // version 1 first
    std::vector<TObjectWriteProc> Writers; // version 1 first
    quint16 Version() const { return quint16(Writers.size()); }
};

// A class whose layout changes appends a reader and a writer and keeps the old readers, so
// that stored data stays readable. EDuplicateRegisteredClass when the name is taken (the first
// registration stays).
void RegisterStreamable(const TClass& cls, std::vector<TObjectReadProc> readers,
                        std::vector<TObjectWriteProc> writers);

// Typed form: RegisterStreamable<tMachine>({&readMachineV1}, {&writeMachineV1}).
template <class T>
void RegisterStreamable(std::initializer_list<void (*)(T&, TObjectReader&)> readers,
                        std::initializer_list<void (*)(const T&, TObjectWriter&)> writers)
{
    std::vector<TObjectReadProc> r;
    for (auto* proc : readers)
        r.emplace_back([proc](TObject& obj, TObjectReader& reader) { proc(static_cast<T&>(obj), reader); });
    std::vector<TObjectWriteProc> w;
    for (auto* proc : writers)
        w.emplace_back(
            [proc](const TObject& obj, TObjectWriter& writer) { proc(static_cast<const T&>(obj), writer); });
    // The stream hands these procedures only objects whose class is exactly T's.
    RegisterStreamable(T::StaticClass(), std::move(r), std::move(w));
}

// EClassNotRegistered when absent. Names match case-sensitively.
const TStreamableInterface& FindStreamable(const QByteArray& className);
const TClass* GetStreamableClass(const QByteArray& className);
// nullptr when absent: for lists of classes of which only some are registered yet, looked up
// whenever a model is made.
const TClass* FindStreamableClass(const QByteArray& className);

// EDuplicateCompareFunc when the name is taken.
void RegisterCompareFunc(const QByteArray& name, TCompareFunc func);
// ECompareFuncNotRegistered when absent.
TCompareFunc GetCompareFunc(const QByteArray& name);
// The first name the function was registered under; ECompareFuncNotRegistered when none.
QByteArray GetCompareFuncName(TCompareFunc func);
