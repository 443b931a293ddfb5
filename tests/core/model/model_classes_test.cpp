/*
 * Streams machine models, and single programs and reports, to bytes and reads them back, checking
 * what survives. The reading tests turn an object into bytes with streamed and restore it with
 * readBack; some change the class lists of tEcrTestChanging in between, so that stored data meets
 * a list that has since moved on. Those lists are static and shared by the tests, so the fixture
 * fills them before each test and clears them after it. One further test compares the bytes with a
 * fixed copy, and the last checks the class and owner of a clone.
 */
#include "core/model/model_classes.h"

#include "core/storage/object_stream.h"
#include "core/storage/stream_registry.h"
#include "tests/core/model/test_model.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// A report class whose stored form is the older one without 64-bit options.
class tEcrRptTestOld : public tEcrRptTestSales
{
    KV_OBJECT(tEcrRptTestOld, tEcrRptTestSales)
};
KV_DEFINE_OBJECT(tEcrRptTestOld)

void writeOldReport(const tEcrRptTestOld& rpt, TObjectWriter& writer)
{
    // The time goes out as a day count widened to an Extended, then the integer options in order.
    // Nothing is written for CompOpts, so the record simply ends there.
    writer.WriteFloat(Extended::fromDouble(dateTimeToDays(rpt.LastRead())));
    for (qint32 value : rpt.IntOpts())
        writer.WriteInteger(value);
}

void readOldReport(tEcrRptTestOld& rpt, TObjectReader& reader)
{
    // Reading goes through ReadEcrRpt, with no reader written for the short form, so the test
    // covers how that function handles a record that ends after the integer options.
    ReadEcrRpt(rpt, reader);
}

// Takes the object by its base class, so whole models and single programs or reports go through
// the same path.
QByteArray streamed(const TObject& obj)
{
    TObjectStream stream;
    stream.WriteObject(&obj);
    return stream.Data();
}

template <class T> std::unique_ptr<T> readBack(const QByteArray& bytes)
{
    // The stream lives only for this call; the object read belongs to the caller through the
    // returned unique_ptr.
    TObjectStream stream(bytes);
    return stream.ReadObjectAs<T>();
}

class ModelPersistence : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The classes must be known to the stream before the first test writes or reads one, and
        // once for the whole suite is enough.
        registerTestModelClasses();
        registerModelClasses(); // a second call does nothing
        RegisterStreamable<tEcrRptTestOld>({&readOldReport}, {&writeOldReport});
    }
    void SetUp() override
    {
        // Two programs and one report are the starting lists. A test that needs a changed list
        // assigns it after streaming its model, so the bytes still hold the old one.
        tEcrTestChanging::s_programs = {&tEcrPrgTestItem::StaticClass(), &tEcrPrgTestFlags::StaticClass()};
        tEcrTestChanging::s_reports = {&tEcrRptTestSales::StaticClass()};
    }
    void TearDown() override
    {
        tEcrTestChanging::s_programs.clear();
        tEcrTestChanging::s_reports.clear();
    }

    // The model every stored-form test uses: a program set, times and options on each object,
    // a 64-bit option beyond what a double holds exactly.
    static std::unique_ptr<tEcrTest> sampleModel()
    {
        auto ecr = tEcr::CreateModel<tEcrTest>();
        tEcrPrg* items = ecr->Prg(1);
        items->SetPrgId(QStringLiteral("Store2"));
        items->SetLastSvd(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        // The last millisecond of 1999 shows whether the time of day keeps its milliseconds.
        // LastMod is left unset, so an invalid time is stored as well.
        items->SetLastSnt(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)));
        items->SetIntOpt(9, 1234);
        items->SetCompOpt(3, -5);
        tEcrRpt* sales = ecr->Rpt(1);
        sales->SetLastRead(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        // 2^62 + 1 needs 63 significant bits and a double has 53, so a detour through a double
        // would give 2^62 and lose the final 1.
        sales->SetCompOpt(0, (qint64(1) << 62) + 1);
        sales->SetCompOpt(9, std::numeric_limits<qint64>::min());
        sales->SetIntOpt(1, 1);
        // The integer options differ in size and sign on purpose: 1 and -1 are small, 1234 needs
        // more than a byte, and 131072 (2^17) does not fit in 16 bits.
        sales->SetIntOpt(7, 131072);
        sales->SetIntOpt(5, -1);
        return ecr;
    }
};

// The stored form is data in every machine table; a change of it must be deliberate.
TEST_F(ModelPersistence, KeepsItsStoredFormByteForByte)
{
    // Model tEcrTest: its program array (items tEcrPrgTestItem, tEcrPrgTestFlags), then its
    // report array (tEcrRptTestSales, tEcrRptTestSalesByHour), each item a nested record.
    static const QByteArray kGolden = QByteArray::fromHex(
        "54504630060874456372546573740100"
        "5450463006065441727261790100060774456372507267060b436f6d706172655072677302020202020108"
        "54504630060f74456372507267546573744974656d0100060653746f7265320500000000000000000000050058555555"
        "6536b10e40050048ceffffffad8e0e400500000000000000000000050000000000000000000005000000000000000000"
        "000500000000000000a001c0050000000000000000000005000000000000000000000500000000000000000000050000"
        "000000000000000005000000000000000000000500000000000000000000020002000200020002000200020002000200"
        "03d204"
        "5450463006107445637250726754657374466c6167730100060744656661756c74050000000000000000000005000000"
        "000000000000000500000000000000000000050000000000000000000005000000000000000000000500000000000000"
        "000000050000000000000000000005000000000000000000000500000000000000000000050000000000000000000005"
        "000000000000000000000500000000000000000000050000000000000000000002000200020002000200020002000200"
        "02000200"
        "5450463006065441727261790100060774456372527074060b436f6d706172655270747302020202020109"
        "545046300610744563725270745465737453616c65730100050030f9c5922b3d900e400502000000000000803d400500"
        "000000000000000000050000000000000000000005000000000000000000000500000000000000000000050000000000"
        "00000000000500000000000000000000050000000000000000000005000000000000000000000500000000000000803e"
        "c00200020102000200020002ff0200040000020002000200"
        "545046300616744563725270745465737453616c65734279486f75720100050000000000000000000005000000000000"
        "000000000500000000000000000000050000000000000000000005000000000000000000000500000000000000000000"
        "050000000000000000000005000000000000000000000500000000000000000000050000000000000000000005000000"
        "000000000000000200020002000200020002000200020002000200");
    // Both sides are compared as hex, so a failure prints readable text in which the first
    // differing byte can be found.
    const QByteArray bytes = streamed(*sampleModel());
    EXPECT_EQ(bytes.toHex(), kGolden.toHex());
}

TEST_F(ModelPersistence, RoundTripsAModelWithItsProgramsAndOptions)
{
    const auto original = sampleModel();
    const QByteArray bytes = streamed(*original);
    const auto copy = readBack<tEcrTest>(bytes);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->PrgCount(), 2);
    ASSERT_EQ(copy->RptCount(), 2);
    const tEcrPrg* items = copy->Prg(1);
    // The owner has to be the copy just read; the original is still alive here, so a pointer to it
    // would go unnoticed without this check.
    EXPECT_EQ(items->Owner(), copy.get());
    EXPECT_EQ(items->PrgId(), QStringLiteral("Store2"));
    EXPECT_EQ(items->LastSvd(), original->Prg(1)->LastSvd());
    EXPECT_EQ(items->LastSnt(), original->Prg(1)->LastSnt());
    EXPECT_FALSE(items->LastMod().isValid());
    EXPECT_EQ(items->IntOpts(), original->Prg(1)->IntOpts());
    EXPECT_EQ(items->CompOpts(), original->Prg(1)->CompOpts());
    const tEcrRpt* sales = copy->Rpt(1);
    EXPECT_EQ(sales->GetCompOpt(0), (qint64(1) << 62) + 1) << "a 64-bit option lost precision";
    EXPECT_EQ(sales->GetCompOpt(9), std::numeric_limits<qint64>::min());
    EXPECT_EQ(sales->IntOpts(), original->Rpt(1)->IntOpts());
    EXPECT_EQ(sales->LastRead(), original->Rpt(1)->LastRead());
    // Writing the copy again catches a loss that the field checks above do not look at, such as a
    // change in the second program or report.
    EXPECT_EQ(streamed(*copy), bytes) << "a read and written model changed its bytes";
}

TEST_F(ModelPersistence, AnEmptyProgramSetIsStoredAsDefault)
{
    tEcrPrgTestItem prg;
    // The id has to be empty in memory first, or the value read back would prove nothing about the
    // replacement.
    ASSERT_TRUE(prg.PrgId().isEmpty());
    const auto copy = readBack<tEcrPrgTestItem>(streamed(prg));
    EXPECT_EQ(copy->PrgId(), QStringLiteral("Default"));
}

TEST_F(ModelPersistence, AnOlderReportWithoutNumericOptionsLoads)
{
    tEcrRptTestOld old;
    old.SetIntOpt(0, 7);
    old.SetIntOpt(9, -3);
    old.SetCompOpt(2, 99); // not in the older form
    const auto copy = readBack<tEcrRptTestOld>(streamed(old));
    EXPECT_EQ(copy->GetIntOpt(0), 7);
    EXPECT_EQ(copy->GetIntOpt(9), -3);
    // The empty braces give ten zeros, so the 99 set above must be gone and the absent options
    // must read as zero.
    EXPECT_EQ(copy->CompOpts(), (std::array<qint64, 10>{}));
}

TEST_F(ModelPersistence, AClassWithMoreProgramsGetsItsListAndKeepsProgramSets)
{
    auto stored = tEcr::CreateModel<tEcrTestChanging>();
    stored->Prg(1)->SetPrgId(QStringLiteral("S1"));
    stored->Prg(1)->SetLastSvd(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    stored->Prg(1)->SetIntOpt(9, 5);
    stored->Prg(2)->SetPrgId(QStringLiteral("S2"));
    const QByteArray bytes = streamed(*stored);

    // The bytes hold two programs while the class now lists three, with the new one in the middle.
    // tEcrPrgTestFlags therefore moves from place 2 to place 3, and its program set must follow
    // the class and not the place.
    tEcrTestChanging::s_programs = {&tEcrPrgTestItem::StaticClass(), &tEcrPrg::StaticClass(),
                                    &tEcrPrgTestFlags::StaticClass()};
    const auto copy = readBack<tEcrTestChanging>(bytes);
    ASSERT_EQ(copy->PrgCount(), 3);
    EXPECT_EQ(copy->Prg(1)->PrgId(), QStringLiteral("S1"));
    // The added program has no stored set. It is asked through GetPrgId, which answers "Default"
    // for it.
    EXPECT_EQ(copy->Prg(2)->GetPrgId(), QStringLiteral("Default"));
    EXPECT_EQ(copy->Prg(3)->PrgId(), QStringLiteral("S2"));
    EXPECT_FALSE(copy->Prg(1)->LastSvd().isValid()) << "times start again";
    EXPECT_EQ(copy->Prg(1)->GetIntOpt(9), 0) << "options start again";
    EXPECT_EQ(copy->Prg(3)->Owner(), copy.get());
}

TEST_F(ModelPersistence, ASameSizedListOfOtherClassesStaysAsStored)
{
    auto stored = tEcr::CreateModel<tEcrTestChanging>();
    stored->Prg(2)->SetIntOpt(4, 44);
    const QByteArray bytes = streamed(*stored);

    // Only the second class differs and the count is still two. The length is what triggers a
    // rebuild, so the stored tEcrPrgTestFlags and its option 44 stay although the list now names
    // tEcrPrg.
    tEcrTestChanging::s_programs = {&tEcrPrgTestItem::StaticClass(), &tEcrPrg::StaticClass()};
    const auto copy = readBack<tEcrTestChanging>(bytes);
    ASSERT_EQ(copy->PrgCount(), 2);
    EXPECT_EQ(copy->Prg(2)->ClassName(), "tEcrPrgTestFlags");
    EXPECT_EQ(copy->Prg(2)->GetIntOpt(4), 44);
}

TEST_F(ModelPersistence, AReportListOfAnotherLengthLosesItsOptions)
{
    auto stored = tEcr::CreateModel<tEcrTestChanging>();
    stored->Rpt(1)->SetIntOpt(5, 1);
    stored->Rpt(1)->SetLastRead(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    const QByteArray bytes = streamed(*stored);

    // One report was stored and two are listed now, so the report list is made anew. Even the
    // report whose class and place are unchanged loses its option and its time.
    tEcrTestChanging::s_reports = {&tEcrRptTestSales::StaticClass(), &tEcrRptTestSalesByHour::StaticClass()};
    const auto copy = readBack<tEcrTestChanging>(bytes);
    ASSERT_EQ(copy->RptCount(), 2);
    EXPECT_EQ(copy->Rpt(1)->GetIntOpt(5), 0);
    EXPECT_FALSE(copy->Rpt(1)->LastRead().isValid());
}

TEST_F(ModelPersistence, AModelWithRomVersionsReadsWithoutAProgramList)
{
    auto stored = tEcr::CreateModel<tEcrTestRoms>();
    const auto copy = readBack<tEcrTestRoms>(streamed(*stored));
    ASSERT_NE(copy, nullptr);
    // This model has no program array at all, so Prgs gives null after reading; the default ROM id
    // must still be there.
    EXPECT_EQ(copy->Prgs(), nullptr);
    EXPECT_EQ(copy->GetDefaultRomId(), QStringLiteral("A"));
}

TEST_F(ModelPersistence, ACopyOfAProgramIsOfItsOwnClass)
{
    const auto ecr = sampleModel();
    // The clone is requested as the base class tEcrPrg, yet must come out as the class of the
    // object copied. It has no owner, because it belongs to no model's list.
    const auto copy = CloneAs<tEcrPrg>(ecr->Prg(2));
    EXPECT_EQ(copy->ClassName(), "tEcrPrgTestFlags");
    EXPECT_EQ(copy->Owner(), nullptr);
}

} // namespace
