/*
 * Checks the printed machine list by laying it out into a document and reading back the placed
 * texts, without a printer. The listing is given machine IDs and takes the details from the
 * machine file, so the tests store the machines first. textLines groups the items of a page into
 * lines, which are then compared whole, column by column. The same document is finally written as
 * a PDF.
 */
#include "core/machines/machine_listing.h"

#include "core/machines/machine.h"
#include "core/machines/machine_file.h"
#include "platform/report/document.h"
#include "platform/report/painter_renderer.h"
#include "platform/report/report.h"
#include "tests/core/machines/machine_fixture.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using machinetest::makeMachine;

class TQrMachineTest : public machinetest::MachineFileTest
{
protected:
    static void SetUpTestSuite()
    {
        MachineFileTest::SetUpTestSuite();
        testsupport::ensureApplication();
    }
};

TEST_F(TQrMachineTest, OneLinePerMachineInListOrder)
{
    std::unique_ptr<tMachine> b = makeMachine(QStringLiteral("Back"), 12);
    b->SetCommPort(QStringLiteral("Hayes"));
    b->SetBaudRate(2400);
    store(*b);
    store(*makeMachine(QStringLiteral("Front"), 3));

    // The given order reverses both the order of storing and the alphabet, so only the list itself
    // can explain Front before Back. "Gone" is an ID that was not stored.
    TQrMachine listing({QStringLiteral("Front"), QStringLiteral("Gone"), QStringLiteral("Back")});
    EXPECT_EQ(listing.report().pageSetup().orientation, report::Orientation::Landscape);
    EXPECT_EQ(listing.report().pageSetup().paper, report::PaperSize::Letter);
    const report::Document document = listing.layout();
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    for (const char* caption : {"Machine Listing", "Id", "Store", "Machine", "ROM ", "Prog Id", "Mfg.", "Model", "Port",
                                "Baud", "Switch", "Switch Type"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(caption))) << caption;

    // Lines follow the list; a machine that is not stored has none.
    const std::vector<std::vector<const report::PlacedItem*>> lines = report::textLines(document.pages[0]);
    QList<QStringList> lineTexts;
    for (const auto& line : lines) {
        QStringList words;
        for (const report::PlacedItem* item : line)
            words.append(item->text());
        lineTexts.append(words);
    }
    const QStringList front{QStringLiteral("Front"), QStringLiteral("3"), QStringLiteral("7"),
                            QStringLiteral("ROM UNDEFINED"), QStringLiteral("STORE"), QStringLiteral("Testmaker"),
                            QStringLiteral("T1"), QStringLiteral("Direct to COM1"), QStringLiteral("9600"),
                            QStringLiteral("2"), QStringLiteral("4 Port")};
    const QStringList back{QStringLiteral("Back"), QStringLiteral("12"), QStringLiteral("7"),
                           QStringLiteral("ROM UNDEFINED"), QStringLiteral("STORE"), QStringLiteral("Testmaker"),
                           QStringLiteral("T1"), QStringLiteral("Hayes"), QStringLiteral("2400"),
                           QStringLiteral("2"), QStringLiteral("4 Port")};
    // A line matches only if all eleven texts agree in order, and indexOf gives -1 otherwise.
    // Neighbouring places show that "Gone" leaves no empty line between the two.
    const qsizetype frontAt = lineTexts.indexOf(front);
    const qsizetype backAt = lineTexts.indexOf(back);
    ASSERT_GE(frontAt, 0);
    ASSERT_GE(backAt, 0);
    EXPECT_EQ(backAt, frontAt + 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Gone")));

    const QString pdf = QDir(root.path()).filePath(QStringLiteral("machines.pdf"));
    report::writePdf(document, pdf);
    QFile written(pdf);
    // The result of writePdf is judged from the file itself: its first five bytes must be the PDF
    // signature.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
}

TEST_F(TQrMachineTest, EmptyListPrintsNothing)
{
    TQrMachine listing({});
    // Nothing to list gives a document of zero pages, not a page with headings alone.
    EXPECT_EQ(listing.layout().pageCount(), 0);
}

} // namespace
