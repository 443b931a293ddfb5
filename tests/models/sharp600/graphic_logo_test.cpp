// The graphic logos: the file of 130 pixel rows received whole or not at all and sent whole, a
// missing line white; the bitmap editor's drawing, its bitmap files and its OK, which writes every
// line in one transaction.
#include "models/sharp600/graphic_logo_form.h"
#include "models/sharp600/graphic_logo_table.h"

#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "platform/db/table.h"
#include "tests/models/sharp600/logo_model_600.h"
#include "tests/models/sharp750/blocks_750.h"
#include "tests/sim/sharp600_tables.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using sim::Sharp600Tables;
using Logo = tEcrPrgSharp600GraphicLogo1;

// The fixture drives the two logo programs of a test model through work files in a temporary data
// root. Characters go in through FileToTbl and come back out through FileFromTbl, so a test can
// compare whole files.
class GraphicLogo600 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        registerSharp600LogoTestModel();
        m_ecr = tEcr::CreateModel<tEcrSharp600LogoTest>();
    }
    void TearDown() override
    {
        // The model goes before its database closes, and both happen while the temporary data root
        // still exists, since members are destroyed only after TearDown.
        m_ecr.reset();
        settings::CloseProgDatabase();
    }

    tEcrPrg& logo(int n = 1) const
    {
        return *m_ecr->FindPrgByClass(n == 1 ? "tEcrPrgSharp600GraphicLogo1" : "tEcrPrgSharp600GraphicLogo2");
    }
    QString path(const char* name) const { return QDir(m_root.path()).filePath(QString::fromLatin1(name)); }

    // Receives the register's blocks (header first) as the link stores them.
    TransferResult receive(const std::vector<QByteArray>& texts, int n = 1)
    {
        workfile::write(path("LOGO.ECR"), storedBlocks(texts));
        return logo(n).FileToTbl(path("LOGO.ECR"));
    }
    TransferResult receiveFile(const QByteArray& file, int n = 1)
    {
        Sharp600Tables reg;
        const int code = n == 1 ? Sharp600Tables::kGraphicLogo1Code : Sharp600Tables::kGraphicLogo2Code;
        reg.setGraphicLogo600(code, file);
        return receive(reg.tableBlocks(code), n);
    }
    // The blocks a send writes, header first.
    std::vector<QByteArray> sentBlocks(int n = 1)
    {
        const TransferResult sent = logo(n).FileFromTbl(path("SEND.ECR"), true);
        EXPECT_TRUE(sent.ok) << sent.error.toStdString();
        return workfile::read(path("SEND.ECR"));
    }
    // The characters of the sent file, behind each data block's head of 10.
    QByteArray sentFile(int n = 1)
    {
        // Block 0 is the header and is skipped. A full logo gives 11 times 990 characters plus
        // 810, 11700 in all.
        const std::vector<QByteArray> blocks = sentBlocks(n);
        QByteArray file;
        for (std::size_t b = 1; b < blocks.size(); ++b)
            file += blocks[b].mid(10);
        return file;
    }
    Logo::Lines lines(int n = 1)
    {
        const Logo::Lines held = Logo::LinesOf(logo(n).OpenTable());
        logo(n).CloseTable();
        return held;
    }
    int rows(int n = 1)
    {
        const int count = int(logo(n).OpenTable().recordCount());
        logo(n).CloseTable();
        return count;
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    std::unique_ptr<tEcr> m_ecr;
};

TEST_F(GraphicLogo600, TheTwoLogosDifferInCodeAndNameOnly)
{
    EXPECT_EQ(logo(1).GetPrgCode(), 238);
    EXPECT_EQ(logo(2).GetPrgCode(), 239);
    EXPECT_EQ(logo(1).GetPrgName(), QStringLiteral("Graphic Logo 1"));
    EXPECT_EQ(logo(2).GetPrgName(), QStringLiteral("Graphic Logo 2"));
    for (int n : {1, 2}) {
        // A record is one character and a block takes up to 990 of them, which is 495 bytes or
        // exactly 11 pixel rows of 90 characters.
        EXPECT_EQ(logo(n).GetPrgRecSize(), 1);
        EXPECT_EQ(logo(n).GetMaxRecsInBlk(), 990);
        EXPECT_EQ(logo(n).GetFormClass(), QStringLiteral("TFrmEcrPrgSharp600GraphicLogo"));
        EXPECT_TRUE(logo(n).GetDetailForm().isEmpty());
        EXPECT_TRUE(logo(n).GetGrdRptForm().isEmpty());
    }
}

TEST_F(GraphicLogo600, AReceivedLogoIsOneRowALineAndGoesBackByteForByte)
{
    const QByteArray file = Sharp600Tables::graphicLogo600(5);
    Sharp600Tables reg;
    reg.setGraphicLogo600(Sharp600Tables::kGraphicLogo1Code, file);
    const std::vector<QByteArray> served = reg.tableBlocks(Sharp600Tables::kGraphicLogo1Code);
    // 130 lines of 90 hex characters make 11700, and 11 blocks of 990 leave 810 for the twelfth
    // data block.
    ASSERT_EQ(served.size(), 13u) << "a header, eleven blocks of 990 and one of 810";

    const TransferResult saved = receive(served);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(rows(), 130) << "no placeholder row";
    const Logo::Lines held = lines();
    EXPECT_EQ(held[0], QByteArray::fromHex(file.left(90)));
    EXPECT_EQ(held[129], QByteArray::fromHex(file.right(90)));

    const std::vector<QByteArray> sent = sentBlocks();
    ASSERT_EQ(sent.size(), 13u);
    for (std::size_t b = 1; b < sent.size(); ++b)
        EXPECT_EQ(sent[b], served[b]) << "block " << b + 1;
    // The head holds the byte offset and the byte count in hex, four digits each, then two digits
    // that are 01 in the last block. 01EF is 495; in the last head 1545 is 5445, eleven blocks of
    // 495, and 0195 is 405.
    EXPECT_EQ(sent[1].left(10), "000001EF00") << "495 bytes at byte 0";
    EXPECT_EQ(sent[12].left(10), "1545019501") << "405 bytes at byte 5445, the last block";
}

// What a receive that is not the whole file leaves: the picture the table had.
struct CutLogo
{
    const char* name;
    int blocks;     // data blocks the register sends
    int shortLast;  // characters the last of them lacks
};

class GraphicLogo600Cut : public GraphicLogo600, public ::testing::WithParamInterface<CutLogo>
{
};

TEST_P(GraphicLogo600Cut, FailsAndKeepsThePictureItHad)
{
    // The picture in the table and the one sent next are built from different numbers, so lines
    // written by the failed receive would show in sentFile.
    const QByteArray before = Sharp600Tables::graphicLogo600(1);
    ASSERT_TRUE(receiveFile(before).ok);

    const CutLogo cut = GetParam();
    const QByteArray after = Sharp600Tables::graphicLogo600(9);
    const qsizetype sent = std::min<qsizetype>(qsizetype(cut.blocks) * Sharp600Tables::kGraphicLogoBlockChars,
                                               Sharp600Tables::kGraphicLogoChars);
    const TransferResult result = receiveFile(after.left(sent - cut.shortLast));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("the table keeps the picture it had"))) << result.error.toStdString();
    EXPECT_EQ(rows(), 130);
    EXPECT_EQ(sentFile(), before);
}

INSTANTIATE_TEST_SUITE_P(Receives, GraphicLogo600Cut,
                         ::testing::Values(CutLogo{"CutAfterElevenBlocks", 11, 0}, CutLogo{"OneBlock", 1, 0},
                                           CutLogo{"LastBlockShort", 12, 2}, CutLogo{"NoData", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicLogo600, ANewTableIsEmptyAndSendsAWhiteLogo)
{
    EXPECT_EQ(rows(), 0);
    // A 0 bit is a white pixel, so a table without a row still sends the full 11700 characters,
    // all of them 0.
    EXPECT_EQ(sentFile(), QByteArray(11700, '0'));
}

TEST_F(GraphicLogo600, ASendGoesByLineNumberAMissingLineWhite)
{
    db::Table& table = logo().OpenTable();
    // Rows out of order, a gap, a line the register has no room for and a short "Data".
    const std::pair<int, QByteArray> rowsHeld[] = {
        {130, QByteArray(45, '\x81')}, {-1, QByteArray(45, '\xFF')}, {2, QByteArray("\xF0\x0F", 2)},
        {131, QByteArray(45, '\xFF')}, {1, QByteArray(45, '\x01')},
    };
    for (const auto& [line, data] : rowsHeld) {
        table.append();
        table.setValue(QStringLiteral("Line"), line);
        table.setValue(QStringLiteral("Data"), data);
        table.post();
    }
    logo().CloseTable();

    QByteArray expected(11700, '0');
    expected.replace(0, 90, QByteArray("01").repeated(45));
    expected.replace(90, 4, "F00F");
    expected.replace(11610, 90, QByteArray("81").repeated(45));
    EXPECT_EQ(sentFile(), expected);
}

// --- The bitmap editor ------------------------------------------------------------------------

TEST(GraphicLogoPicture, OnlyExactBlackIsABlackPixel)
{
    const struct
    {
        QRgb colour;
        bool black;
    } cases[] = {{qRgb(0, 0, 0), true},       {qRgb(255, 0, 0), false}, {qRgb(128, 128, 128), false},
                 {qRgb(1, 0, 0), false},      {qRgb(255, 255, 255), false}};
    for (const auto& c : cases) {
        QImage picture(360, 130, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        // Pixel 9 of a row is the second pixel of byte 1, and with the leftmost pixel in the top
        // bit that is 0x40. The white background keeps the other bits 0.
        picture.setPixel(9, 3, c.colour);
        const Logo::Lines lines = sharp600::LogoLines(picture);
        EXPECT_EQ(quint8(lines[3].at(1)), c.black ? 0x40 : 0x00) << std::hex << c.colour;
    }
    // Past a smaller picture every pixel is white.
    QImage small(8, 2, QImage::Format_RGB32);
    small.fill(qRgb(0, 0, 0));
    const Logo::Lines lines = sharp600::LogoLines(small);
    EXPECT_EQ(lines[1], QByteArray(1, '\xFF') + QByteArray(44, '\0'));
    EXPECT_EQ(lines[2], QByteArray(45, '\0'));
    // And back: the lines' bits are the picture's pixels, the leftmost in the top bit.
    EXPECT_EQ(sharp600::LogoLines(sharp600::LogoPicture(lines)), lines);
}

class GraphicLogoForm600 : public GraphicLogo600
{
protected:
    // The form on logo n's table, shown (so it loads the table's lines).
    std::unique_ptr<TFrmEcrPrgSharp600GraphicLogo> openForm(int n)
    {
        // The form keeps working on the open table, so a test lets the form go out of scope before
        // it closes the table.
        auto form = std::make_unique<TFrmEcrPrgSharp600GraphicLogo>(nullptr, &logo(n), logo(n).OpenTable());
        form->show();
        return form;
    }
    // Drags the mouse with `button` held from `from` to `to` over the picture.
    static void drag(QWidget* picture, Qt::MouseButton button, QPoint from, QPoint to)
    {
        // The pointer is placed before the press, so the stroke begins at the first point. The
        // single move that follows has to draw the whole line between the points, not just its two
        // ends.
        QTest::mouseMove(picture, from);
        QTest::mousePress(picture, button, {}, from);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, button, {}, to);
    }
};

TEST_F(GraphicLogoForm600, ANewTableShowsWhiteAndOKWritesEveryLine)
{
    {
        const auto form = openForm(1);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Graphic Logo 1"));
        EXPECT_FALSE(form->btnExport()->isVisible());
        EXPECT_FALSE(form->btnImport()->isVisible());
        EXPECT_EQ(form->Picture().size(), QSize(360, 130));
        Logo::Lines white;
        white.fill(QByteArray(45, '\0'));
        EXPECT_EQ(sharp600::LogoLines(form->Picture()), white);
        EXPECT_TRUE(form->btnOKClick());
    }
    logo().CloseTable();
    // The new table had no rows; OK writes all 130, even though nothing was drawn.
    EXPECT_EQ(rows(), 130);
    EXPECT_EQ(sentFile(), QByteArray(11700, '0'));
}

TEST_F(GraphicLogoForm600, ADrawnLogoSavedAsABitmapAndLoadedAgainSendsTheSameFile)
{
    const QString bitmap = path("logo.bmp");
    {
        const auto form = openForm(1);
        // Left drags draw black and right drags white. The strokes are a line along the sixth row,
        // a diagonal from the top right to the bottom left, and a gap cut into the first line.
        drag(form->imgPic(), Qt::LeftButton, {10, 5}, {200, 5});
        drag(form->imgPic(), Qt::LeftButton, {359, 0}, {0, 129});
        drag(form->imgPic(), Qt::RightButton, {100, 5}, {120, 5});
        testsupport::ScriptedPrompter prompter;
        prompter.expectSaveFileName(path("logo"));
        form->btnSave()->click();
        EXPECT_TRUE(form->btnOKClick());
    }
    logo(1).CloseTable();
    ASSERT_TRUE(QFileInfo::exists(bitmap)) << "\".bmp\" added";
    EXPECT_EQ(QImage(bitmap).depth(), 1) << "a monochrome bitmap";

    const QByteArray drawn = sentFile(1);
    ASSERT_EQ(drawn.size(), 11700);
    const QByteArray line6 = drawn.mid(90 * 5, 90);
    // One hex character covers four pixels. Pixels 0 to 9 are white and 10 to 15 black, so the
    // first sixteen bits are 0000 0000 0011 1111, or 003F.
    EXPECT_EQ(line6.left(4), "003F") << "black from x = 10";
    // These are whole bytes inside the erased stretch from 100 to 120. Characters 40 and 41,
    // checked next, are pixels 160 to 167, to the right of the gap.
    EXPECT_EQ(line6.mid(26, 4), "0000") << "x = 104 to 119 white again";
    EXPECT_EQ(line6.mid(40, 2), "FF");
    EXPECT_NE(drawn.mid(90 * 100, 90), QByteArray(90, '0')) << "the diagonal crosses line 101";

    {
        // Loading into the other logo proves that the picture comes from the bitmap, since logo 2
        // has its own table, which nothing has written to yet.
        const auto form = openForm(2);
        testsupport::ScriptedPrompter prompter;
        prompter.expectOpenFileName(bitmap);
        form->btnOpen()->click();
        EXPECT_TRUE(form->btnOKClick());
    }
    logo(2).CloseTable();
    EXPECT_EQ(sentFile(2), drawn);
}

TEST_F(GraphicLogoForm600, ALoadedPictureBecomesBlackAndWhiteCroppedToTheLogo)
{
    // A picture larger than the logo: dark grey at the top left, light grey beside it, black
    // beyond the logo's 360 x 130.
    QImage picture(400, 150, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    QPainter painter(&picture);
    // LogoLines takes only exact black as black, so this grey of 40 would come out white if it
    // went there unchanged. The load has to turn the picture into black and white first, with 40
    // going to black and 220 to white.
    painter.fillRect(0, 0, 16, 130, qRgb(40, 40, 40));
    painter.fillRect(16, 0, 344, 130, qRgb(220, 220, 220));
    painter.end();
    const QString bitmap = path("big.bmp");
    ASSERT_TRUE(picture.save(bitmap, "BMP"));

    testsupport::ScriptedPrompter prompter;
    prompter.expectOpenFileName(bitmap);
    {
        const auto form = openForm(1);
        form->btnOpen()->click();
        EXPECT_TRUE(form->btnOKClick());
    }
    logo().CloseTable();
    QByteArray expected;
    // FFFF is the dark strip of 16 pixels and the 86 zeros are the other 344. Scaling 400 x 150
    // down would have brought the black border into view, so the result also shows that the
    // picture is cropped.
    for (int line = 0; line < 130; ++line)
        expected += "FFFF" + QByteArray(86, '0');
    EXPECT_EQ(sentFile(), expected);
}

TEST_F(GraphicLogoForm600, AFileThatIsNoBitmapIsRefusedAndThePictureStays)
{
    ASSERT_TRUE(receiveFile(Sharp600Tables::graphicLogo600(7)).ok);
    // The name ends in .bmp, so it is the content that makes the load fail. OK still succeeds
    // after the refusal and leaves the lines the form took from the table.
    QFile text(path("note.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    testsupport::ScriptedPrompter prompter;
    prompter.expectOpenFileName(text.fileName())
        .expect(ui::MessageKind::Error, text.fileName() + QStringLiteral(" is not a bitmap that can be read."),
                ui::Button::Ok);
    {
        const auto form = openForm(1);
        form->btnOpen()->click();
        EXPECT_TRUE(form->btnOKClick());
    }
    logo().CloseTable();
    EXPECT_EQ(sentFile(), Sharp600Tables::graphicLogo600(7));
}

} // namespace
