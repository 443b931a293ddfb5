#pragma once

#include <QtGlobal>

#include <cstdint>

class QByteArray;
class QString;
class TObject;

// Result of every compare function of the store; the values are part of its contract.
enum class TCompareResult : std::uint8_t { Equal = 0, Less = 1, Greater = 2 };

// Plain functions, so that a stream can name them through the compare-function registry and
// two containers can be told to use the same one by address.
using TCompareFunc = TCompareResult (*)(const TObject* item1, const TObject* item2);

// Strings are bytes in the Windows code page; they are collated as text in the user's locale.
TCompareResult CompareStrings(const QByteArray& s1, const QByteArray& s2);
TCompareResult CompareTexts(const QByteArray& s1, const QByteArray& s2); // ignoring case
TCompareResult CompareStrings(const QString& s1, const QString& s2);
TCompareResult CompareTexts(const QString& s1, const QString& s2);
TCompareResult CompareIntegers(qint32 i1, qint32 i2);

template <class T> TCompareResult compareValues(const T& a, const T& b)
{
    // Unordered values (a NaN) count as equal: the result set has no fourth value.
    if (a < b)
        return TCompareResult::Less;
    if (b < a)
        return TCompareResult::Greater;
    return TCompareResult::Equal;
}

TCompareResult CompareEqual(const TObject* item1, const TObject* item2);
TCompareResult CompareLess(const TObject* item1, const TObject* item2);
TCompareResult CompareGreater(const TObject* item1, const TObject* item2);
