// The graphic logos in whole sessions against the simulated register of a model that lists them:
// each logo is received through the real link and goes back byte for byte; a logo cut short
// fails the event and keeps the picture.
#include "models/sharp600/graphic_logo_table.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/logo_model_600.h"
#include "tests/models/sharp600/session_600.h"

#include <gtest/gtest.h>

namespace {

using sim::Sharp600Tables;

// Runs the inherited sessions on the model that lists the logos: modelClass() names it, and the
// suite setup registers it before a machine of that class is needed.
class Logo600Session : public Sharp600Session
{
protected:
    // This static function hides the base's, and GoogleTest calls just the one it finds here, so
    // the base setup has to be called by hand.
    static void SetUpTestSuite()
    {
        Sharp600Session::SetUpTestSuite();
        registerSharp600LogoTestModel();
    }
    const TClass& modelClass() const override { return tEcrSharp600LogoTest::StaticClass(); }

    // Rebuilds the register's file from the stored rows, so that it can be compared with the
    // simulated one. The 130 lines are joined in row order, and toHex() gives lower-case digits,
    // hence toUpper().
    QByteArray heldFile(const char* className)
    {
        QByteArray file;
        withTable(className, [&file](db::Table& table) {
            EXPECT_EQ(table.recordCount(), 130);
            for (const QByteArray& line : tEcrPrgSharp600GraphicLogo1::LinesOf(table))
                file += line.toHex().toUpper();
        });
        return file;
    }
};

TEST_F(Logo600Session, EachLogoComesInTwelveBlocksAndGoesBackByteForByte)
{
    const struct
    {
        const char* className;
        int code;
        int seed;
    } logos[] = {{"tEcrPrgSharp600GraphicLogo1", Sharp600Tables::kGraphicLogo1Code, 1},
                 {"tEcrPrgSharp600GraphicLogo2", Sharp600Tables::kGraphicLogo2Code, 3}};
    // Both logos are loaded with different seeds before either is received, so a picture that went
    // to the wrong table would not match its file.
    for (const auto& logo : logos) {
        m_tables.setGraphicLogo600(logo.code, Sharp600Tables::graphicLogo600(logo.seed));
    }
    m_tables.installInto(m_reg);
    m_tables.takeSendsOf(m_reg);

    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.className);
        const QByteArray file = Sharp600Tables::graphicLogo600(logo.seed);
        // The blocks must be read before the logo is overwritten with zeros below; they are the
        // reference for the send.
        const std::vector<QByteArray> served = m_tables.tableBlocks(logo.code);
        // One leading block and twelve of picture data.
        ASSERT_EQ(served.size(), 13u);
        ASSERT_TRUE(receive(logo.className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(heldFile(logo.className), file);

        // The register forgets its logo, then gets back exactly what it sent.
        m_tables.setGraphicLogo600(logo.code, QByteArray(Sharp600Tables::kGraphicLogoChars, '0'));
        m_tables.installInto(m_reg);
        ASSERT_TRUE(send(logo.className));
        EXPECT_TRUE(m_reg.badBlocks().isEmpty());
        EXPECT_EQ(m_tables.stream(logo.code), file);
        // The latest delivery is the last entry, so the second pass looks at its own logo and not
        // at the first one's.
        const std::vector<QByteArray>& blocks = m_reg.receivedTables().back();
        ASSERT_EQ(blocks.size(), 13u);
        for (std::size_t b = 1; b < blocks.size(); ++b)
            EXPECT_EQ(blocks[b], served[b]) << "block " << b + 1;
    }
}

TEST_F(Logo600Session, ALogoCutAfterElevenBlocksFailsTheEventAndKeepsThePicture)
{
    const QByteArray file = Sharp600Tables::graphicLogo600(1);
    m_tables.setGraphicLogo600(Sharp600Tables::kGraphicLogo1Code, file);
    m_tables.installInto(m_reg);
    ASSERT_TRUE(receive("tEcrPrgSharp600GraphicLogo1"));

    // The cut file has another seed than the stored logo, so any of its eleven blocks that reached
    // the table would change the picture.
    m_tables.setGraphicLogoCut600(Sharp600Tables::kGraphicLogo1Code, Sharp600Tables::graphicLogo600(9), 11);
    m_tables.installInto(m_reg);
    // Eleven data blocks and the leading one: this confirms that the register really serves a
    // short file before the failure is expected.
    ASSERT_EQ(m_tables.tableBlocks(Sharp600Tables::kGraphicLogo1Code).size(), 12u);
    EXPECT_FALSE(receive("tEcrPrgSharp600GraphicLogo1"));
    EXPECT_EQ(heldFile("tEcrPrgSharp600GraphicLogo1"), file);
}

} // namespace
