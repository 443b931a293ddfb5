/*
 * Writes register models, their programs and their reports to an object stream and reads them
 * back. The values carry no field names, so each Read function must take them in the order its
 * Write counterpart puts them. ReadEcr() goes further: it compares the stored lists with a freshly
 * built model of the same class and keeps, merges or replaces them. The register functions tie
 * these pairs to a class, and registerModelClasses() does so for the three base classes.
 */
#include "core/model/model_classes.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/containers.h"
#include "core/storage/object_stream.h"
#include "core/storage/storage_classes.h"
#include "core/storage/stream_registry.h"
#include "platform/base/codepage.h"

#include <cmath>
#include <stdexcept>

namespace {

qint64 nearestWhole(const Extended& value)
{
    // Tried first because a double has 53 bits of precision: 9007199254740993 would come out of it
    // as 9007199254740992.
    if (const std::optional<qint64> exact = value.toInt64())
        return *exact;
    const double d = value.toDouble();
    // 2^63 and beyond, and NaN, have no 64-bit integer to round to.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2233720368547758e18)
        return 0;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(d);
}

// A moment travels as a number of days in a float; readTime() undoes this, so the two must change
// together.
void writeTime(TObjectWriter& writer, const QDateTime& moment)
{
    writer.WriteFloat(Extended::fromDouble(dateTimeToDays(moment)));
}

QDateTime readTime(TObjectReader& reader)
{
    return dateTimeFromDays(reader.ReadFloat().toDouble());
}

// The 64-bit options go out as floats and the others as integers. readOptions() needs that
// difference to see where the first group ends.
void writeOptions(const tEcrFnct& fnct, TObjectWriter& writer)
{
    for (qint64 value : fnct.CompOpts())
        writer.WriteFloat(Extended::fromInt64(value));
    for (qint32 value : fnct.IntOpts())
        writer.WriteInteger(value);
}

// With seven floats in the stream, options 0 to 6 are filled, 7 to 9 become 0, and the integer
// options start at the very next value.
void readOptions(tEcrFnct& fnct, TObjectReader& reader)
{
    // Older streams hold fewer 64-bit options than ten; what follows them is an integer option,
    // so a 64-bit option is read only while the next value carries the float tag.
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i)
        fnct.SetCompOpt(i, reader.NextIsFloat() ? nearestWhole(reader.ReadFloat()) : 0);
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i)
        fnct.SetIntOpt(i, reader.ReadInteger());
}

// A list that cannot be read counts as unread: the model's class builds it anew.
std::unique_ptr<TArray> readList(TObjectReader& reader, const TClass& itemClass)
{
    try {
        std::unique_ptr<TArray> list = reader.ReadNestedAs<TArray>();
        if (list == nullptr)
            return nullptr;
        // ReadEcr() uses the stored items as programs without checking them again, so one null or
        // foreign item rejects the whole list.
        bool allItemsFit = true;
        list->ForEach([&](TObject* item) { allItemsFit = allItemsFit && item != nullptr && item->InheritsFrom(itemClass); });
        return allItemsFit ? std::move(list) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void WriteEcr(const tEcr& ecr, TObjectWriter& writer)
{
    writer.WriteNestedObject(ecr.Prgs());
    writer.WriteNestedObject(ecr.Rpts());
}

void ReadEcr(tEcr& ecr, TObjectReader& reader)
{
    // Both lists are read before anything is decided, in the order WriteEcr() wrote them, so the
    // early return below leaves neither unread.
    std::unique_ptr<TArray> prgs = readList(reader, tEcrPrg::StaticClass());
    std::unique_ptr<TArray> rpts = readList(reader, tEcrRpt::StaticClass());

    // The class as the program builds it now decides which lists stand.
    std::unique_ptr<tEcr> fresh = tEcr::CreateModel(ecr.ClassType());
    if (fresh->PrgCount() == 0) {
        // A model with ROM versions: the machine reader replaces it with its default ROM class.
        ecr.SetPrgs(nullptr);
        // Kept as read, without a count check, and null if the list could not be read.
        ecr.SetRpts(std::move(rpts));
        return;
    }

    // An equal count is the test for keeping the stored programs with their times and options.
    // With 5 stored and 6 in the class now, the fresh list is used instead.
    if (prgs != nullptr && prgs->Count() == fresh->PrgCount()) {
        ecr.SetPrgs(std::move(prgs));
    } else {
        if (prgs != nullptr) {
            // Programs of classes kept keep their program set; their times and options start anew.
            for (qint32 i = 1; i <= fresh->PrgCount(); ++i) {
                tEcrPrg* now = fresh->Prg(i);
                // The search does not stop at a match, so if a class is stored twice the later
                // program set stays.
                for (qint32 j = 1; j <= prgs->Count(); ++j) {
                    const auto* stored = prgs->ItemsAs<tEcrPrg>(j);
                    if (stored->ClassName() == now->ClassName())
                        now->SetPrgId(stored->PrgId());
                }
            }
        }
        // Taken last, since the program sets are copied through `fresh` while it still holds the
        // list.
        ecr.SetPrgs(fresh->TakePrgs());
    }

    // Reports have no program set to carry over, so a list that does not fit is replaced whole.
    if (rpts != nullptr && rpts->Count() == fresh->RptCount())
        ecr.SetRpts(std::move(rpts));
    else
        ecr.SetRpts(fresh->TakeRpts());
}

void WriteEcrPrg(const tEcrPrg& prg, TObjectWriter& writer)
{
    // The program set is stored as Windows-1252 bytes, and ReadEcrPrg() must decode it with the
    // same code page.
    writer.WriteString(base::toWin1252(prg.GetPrgId()));
    writeTime(writer, prg.LastMod());
    writeTime(writer, prg.LastSvd());
    writeTime(writer, prg.LastSnt());
    writeOptions(prg, writer);
}

void ReadEcrPrg(tEcrPrg& prg, TObjectReader& reader)
{
    prg.SetPrgId(base::fromWin1252(reader.ReadString()));
    // The three times look alike in the stream, so a changed order would load without an error and
    // fill the wrong fields.
    prg.SetLastMod(readTime(reader));
    prg.SetLastSvd(readTime(reader));
    prg.SetLastSnt(readTime(reader));
    readOptions(prg, reader);
}

void WriteEcrRpt(const tEcrRpt& rpt, TObjectWriter& writer)
{
    writeTime(writer, rpt.LastRead());
    writeOptions(rpt, writer);
}

void ReadEcrRpt(tEcrRpt& rpt, TObjectReader& reader)
{
    rpt.SetLastRead(readTime(reader));
    readOptions(rpt, reader);
}

namespace {

// The functions registered below cast with static_cast, which checks nothing at run time, so a
// class outside the expected base has to be refused here.
void requireClass(const TClass& cls, const TClass& base)
{
    if (!cls.InheritsFrom(base))
        throw std::invalid_argument(cls.Name().toStdString() + " is no " + base.Name().toStdString());
}

} // namespace

void registerEcrClass(const TClass& cls)
{
    requireClass(cls, tEcr::StaticClass());
    RegisterStreamable(cls, {[](TObject& obj, TObjectReader& reader) { ReadEcr(static_cast<tEcr&>(obj), reader); }},
                       {[](const TObject& obj, TObjectWriter& writer) { WriteEcr(static_cast<const tEcr&>(obj), writer); }});
}

void registerEcrPrgClass(const TClass& cls)
{
    requireClass(cls, tEcrPrg::StaticClass());
    RegisterStreamable(
        cls, {[](TObject& obj, TObjectReader& reader) { ReadEcrPrg(static_cast<tEcrPrg&>(obj), reader); }},
        {[](const TObject& obj, TObjectWriter& writer) { WriteEcrPrg(static_cast<const tEcrPrg&>(obj), writer); }});
}

void registerEcrRptClass(const TClass& cls)
{
    requireClass(cls, tEcrRpt::StaticClass());
    RegisterStreamable(
        cls, {[](TObject& obj, TObjectReader& reader) { ReadEcrRpt(static_cast<tEcrRpt&>(obj), reader); }},
        {[](const TObject& obj, TObjectWriter& writer) { WriteEcrRpt(static_cast<const tEcrRpt&>(obj), writer); }});
}

void registerModelClasses()
{
    static bool registered = false;
    // Later calls return at once, so callers need not know whether registration has already
    // happened.
    if (registered)
        return;
    registered = true;
    registerStorageClasses();
    RegisterCompareFunc(QByteArrayLiteral("ComparePrgs"), &ComparePrgs);
    RegisterCompareFunc(QByteArrayLiteral("CompareRpts"), &CompareRpts);
    registerEcrClass(tEcr::StaticClass());
    registerEcrPrgClass(tEcrPrg::StaticClass());
    registerEcrRptClass(tEcrRpt::StaticClass());
}
