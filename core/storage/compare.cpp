/*
 * Turns text collation and integer comparison into the store's three-way result. Byte strings are
 * decoded from Windows-1252 and passed to the QString overloads, which do the collating; three
 * further functions return a fixed result without looking at their items.
 */
#include "core/storage/compare.h"

#include "platform/base/codepage.h"

#include <QByteArray>
#include <QString>

namespace {

// localeAwareCompare promises only a sign, so its number cannot be cast to TCompareResult, where
// Less is 1.
TCompareResult fromSign(int c)
{
    return c < 0 ? TCompareResult::Less : (c > 0 ? TCompareResult::Greater : TCompareResult::Equal);
}

} // namespace

TCompareResult CompareStrings(const QString& s1, const QString& s2)
{
    return fromSign(QString::localeAwareCompare(s1, s2));
}

TCompareResult CompareTexts(const QString& s1, const QString& s2)
{
    // Both sides are case-folded first, so "ABC" and "abc" reach the collation as the same text.
    return fromSign(QString::localeAwareCompare(s1.toCaseFolded(), s2.toCaseFolded()));
}

TCompareResult CompareStrings(const QByteArray& s1, const QByteArray& s2)
{
    // Identical bytes are equal whatever the collation says about them; most lookups hit this.
    if (s1 == s2)
        return TCompareResult::Equal;
    return CompareStrings(base::fromWin1252(s1), base::fromWin1252(s2));
}

TCompareResult CompareTexts(const QByteArray& s1, const QByteArray& s2)
{
    if (s1 == s2)
        return TCompareResult::Equal;
    return CompareTexts(base::fromWin1252(s1), base::fromWin1252(s2));
}

TCompareResult CompareIntegers(qint32 i1, qint32 i2)
{
    return compareValues(i1, i2);
}

TCompareResult CompareEqual(const TObject*, const TObject*)
{
    return TCompareResult::Equal;
}

TCompareResult CompareLess(const TObject*, const TObject*)
{
    return TCompareResult::Less;
}

TCompareResult CompareGreater(const TObject*, const TObject*)
{
    return TCompareResult::Greater;
}
