// The 410's and 420's graphic logos through whole sessions on both ROMs: 140 lines of 96
// characters come in as 140 rows and go back byte for byte; a table missing lines sends them
// white, so no later line takes another's place.
#include "platform/db/table.h"
#include "tests/models/sharp410/session_410.h"
#include "tests/sim/sharp410_tables.h"
#include "tests/support/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::s;

// Takes a generated logo from the simulated register into a program's table and sends it back,
// once whole and once with a row deleted. m_tables stands for the register's memory: its stream is
// set, installed into m_reg and then fed by the register's sends, so the same stream that served a
// receive shows what a send delivered. Each case pairs a model class with the program and the
// stream code that the test uses for it.
struct Logo410Case
{
    std::string name;
    const TClass* (*model)();
    const char* program;
    int code;
};

void PrintTo(const Logo410Case& c, std::ostream* os)
{
    *os << c.name;
}

const Logo410Case kLogoCases410[] = {
    {"Sharp4101ALogo1", [] { return &tEcrSharp4101A::StaticClass(); }, "tEcrPrgSharp410GraphicLogo1", 224},
    {"Sharp4102ALogo2", [] { return &tEcrSharp4102A::StaticClass(); }, "tEcrPrgSharp410GraphicLogo2", 239},
    {"Sharp4201ALogo2", [] { return &tEcrSharp4201A::StaticClass(); }, "tEcrPrgSharp420GraphicLogo2", 239},
    {"Sharp4202ALogo1", [] { return &tEcrSharp4202A::StaticClass(); }, "tEcrPrgSharp420GraphicLogo1", 224},
};

// 140 lines, each 22 "0", 36 bytes of dots of its own and "00".
QByteArray logoStream410()
{
    QByteArray text;
    for (int line = 1; line <= 140; ++line) {
        QByteArray dots;
        for (int b = 0; b < 36; ++b)
            dots += QByteArray::number((line * 7 + b * 13) % 256, 16).toUpper().rightJustified(2, '0');
        text += QByteArray(22, '0') + dots + "00";
    }
    return text;
}

class LogoSession410 : public Sharp410Session, public ::testing::WithParamInterface<Logo410Case>
{
protected:
    const TClass& modelClass() const override { return *GetParam().model(); }
};

} // namespace

TEST_P(LogoSession410, ALogoGoesBackByteForByteAndAMissingLineGoesWhite)
{
    const Logo410Case& c = GetParam();
    const QByteArray served = logoStream410();
    ASSERT_EQ(served.size(), 13440);
    m_tables.setStream(c.code, served);
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    ASSERT_TRUE(receive(c.program));
    withTable(c.program, [](db::Table& table) { EXPECT_EQ(table.recordCount(), 140); });
    // Emptied first, so the comparison below can match only what the send wrote and not the bytes
    // served for the receive.
    m_tables.setStream(c.code, {});
    ASSERT_TRUE(send(c.program));
    EXPECT_TRUE(m_reg.badBlocks().isEmpty());
    EXPECT_EQ(m_tables.stream(c.code), served);

    withTable(c.program, [](db::Table& table) {
        // A failed assertion leaves the lambda here, before the delete could take some other row.
        ASSERT_TRUE(table.findKey({2}));
        table.deleteRecord();
    });
    m_tables.setStream(c.code, {});
    ASSERT_TRUE(send(c.program));
    QByteArray white = served;
    white.replace(96, 96, QByteArray(96, '0'));
    EXPECT_EQ(m_tables.stream(c.code), white);
}

INSTANTIATE_TEST_SUITE_P(Roms, LogoSession410, ::testing::ValuesIn(kLogoCases410),
                         [](const ::testing::TestParamInfo<Logo410Case>& info) { return info.param.name; });
