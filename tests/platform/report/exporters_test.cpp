/*
 * Lays out one sample report and sends it through the PDF, RTF, HTML, Excel and WMF exporters,
 * then reads each result back. RTF and HTML are checked as text in memory; PDF, Excel and WMF are
 * written to a temporary folder and read by outside programs, with the WMF header also decoded
 * here byte by byte. The expected texts, amounts and page breaks all follow from the sample, so
 * changing its rows, positions or band heights means changing the checks too. The last tests cover
 * targets that cannot be written and the choice of format from a file name.
 */
#include "platform/report/exporters.h"

#include "platform/report/data_source.h"
#include "platform/report/errors.h"
#include "platform/report/layout.h"
#include "platform/report/painter_renderer.h"
#include "platform/report/report.h"

#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::BandKind;

// Two pages of a listing with a title, column headers, masked amounts, a word outside ASCII,
// a character that needs escaping, lines, a frame and a picture.
report::Document sampleDocument()
{
    // Called here rather than in a fixture, so tests that build the document without the Exporters
    // class have an application object too.
    testsupport::ensureApplication();
    report::RowListSource rows({QStringLiteral("Item"), QStringLiteral("Amount")});
    // Row i has the amount i * 1.5, so row 3 holds 4.5 and the last row, 44, holds 66. Row 3 has
    // the special text in place of "Item 3", so no test can look for that name.
    for (int i = 0; i < 45; ++i)
        rows.addRow({i == 3 ? QStringLiteral("Café <crème> & {brace}") : QStringLiteral("Item %1").arg(i), i * 1.5});
    report::Report r;
    r.setTitle(QStringLiteral("Sales Listing"));
    r.setDataSource(&rows);
    r.setPrintTime(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    auto& title = r.addBand(BandKind::Title, 40);
    title.addSystemData({0, 0, 300, 20}, report::SystemDataKind::ReportTitle).setFontSize(16).setBold();
    QImage logo(16, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    logo.fill(Qt::red);
    title.addPicture({400, 0, 32, 16}, logo);
    title.addShape({0, 22, 540, 16}, report::ShapeKind::Rectangle).setFill(QColor(230, 230, 230));
    auto& columns = r.addBand(BandKind::ColumnHeader, 20);
    columns.addLabel({0, 0, 200, 14}, QStringLiteral("Description")).setBold();
    columns.addLabel({250, 0, 100, 14}, QStringLiteral("Amount")).setBold().setAlignment(Qt::AlignRight);
    columns.addShape({0, 14, 540, 4}, report::ShapeKind::HorizontalLine);
    // At 16 points a row, 45 rows take 720. With the title's 40 and 20 each for column headers,
    // summary and page footer that makes 820, more than the 792 points of a letter page, so the
    // listing needs a second page.
    auto& detail = r.addBand(BandKind::Detail, 16);
    // Field names refer to the columns named in the row source above.
    detail.addField({0, 0, 200, 14}, QStringLiteral("Item"));
    detail.addField({250, 0, 100, 14}, QStringLiteral("Amount")).setMask(QStringLiteral("$###,##0.00"))
        .setAlignment(Qt::AlignRight);
    r.addBand(BandKind::Summary, 20)
        .addExpression({250, 0, 100, 14}, QStringLiteral("SUM(Amount)"))
        .setMask(QStringLiteral("$###,##0.00"))
        .setAlignment(Qt::AlignRight);
    r.addBand(BandKind::PageFooter, 20).addSystemData({0, 0, 200, 14}, report::SystemDataKind::PageOfCount);
    // The report holds only a pointer to the local rows, so the layout has to be finished before
    // this function returns. The tests work with the resulting document alone.
    report::Document doc = report::layout(r);
    return doc;
}

// Runs a program without a shell, so arguments need no quoting, and returns its standard output as
// UTF-8 text.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // True also for a program that could not be started, ran over 30 seconds or crashed. These
    // give an empty result.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    // A non-zero exit code fails the test but still returns the output, so the checks that follow
    // show what was produced.
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class Exporters : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_doc = sampleDocument();
        // Later tests index pages and count page breaks on the strength of this, so a different
        // count stops them here.
        ASSERT_EQ(m_doc.pageCount(), 2);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    report::Document m_doc;
};

TEST_F(Exporters, PdfHoldsEveryPageAndText)
{
    report::writePdf(m_doc, path(QStringLiteral("r.pdf")));
    // The final "-" makes pdftotext write to standard output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path(QStringLiteral("r.pdf")),
                                                           QStringLiteral("-")});
    EXPECT_EQ(text.count(u'\f'), 2); // one form feed after each page
    // With a form feed after each page the split gives three parts, the last one empty.
    const QStringList pages = text.split(u'\f');
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Sales Listing")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Café <crème> & {brace}")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("$4.50")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of 2")));
    // The title band is printed on the first page only, unlike the page footer.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Sales Listing")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Item 44")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("$1,485.00"))); // 1.5 × (0 + ... + 44)
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2 of 2")));

    const QString info = run(QStringLiteral("pdfinfo"), {path(QStringLiteral("r.pdf"))});
    // US letter: 8.5 x 11 inches at 72 points to the inch.
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
}

TEST_F(Exporters, RtfWritesALinePerParagraphInTheCodePage)
{
    const QByteArray rtf = report::rtfText(m_doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"));
    // Letters outside ASCII are written as hexadecimal codes of windows-1252. Braces need a
    // backslash because a bare one would open or close a group; < and & have no special meaning in
    // RTF.
    EXPECT_TRUE(rtf.contains("Caf\\'e9 <cr\\'e8me> & \\{brace\\}"));
    // RTF measures in twips, 20 to a point, so 612 x 792 points become 12240 x 15840. The tab stop
    // checked below follows the same rule: the amount column ends at 250 + 100 = 350 points, or
    // 7000 twips.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840"));
    // The break stands between pages, so two pages have one.
    EXPECT_EQ(rtf.count("\\page\n"), 1);
    // A detail line: one paragraph, the amount at a right tab stop at the column's right edge.
    EXPECT_TRUE(rtf.contains("\\tqr\\tx7000 {\\f0\\fs20\\cf1 Item 5}\\tab{\\f0\\fs20\\cf1 $7.50}\\par"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b\\cf1 Description}"));
    // Counting '{' also counts the escaped ones, so those are taken off each side. What remains
    // are the group braces, which must balance.
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
}

TEST_F(Exporters, HtmlPlacesEveryItemOnItsPage)
{
    const QString html = QString::fromUtf8(report::htmlText(m_doc));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Sales Listing</title>")));
    // The markup characters are escaped, while braces and accented letters pass through as they
    // are.
    EXPECT_TRUE(html.contains(QStringLiteral(">Café &lt;crème&gt; &amp; {brace}</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("text-align:right;")));
    EXPECT_TRUE(html.contains(QStringLiteral(">$1,485.00</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<line ")));
    EXPECT_TRUE(html.contains(QStringLiteral("<rect ")));
    // The picture is embedded in the page itself, so the HTML needs no file beside it.
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"data:image/png;base64,")));
    const qsizetype page2 = html.indexOf(QStringLiteral("id=\"page2\""));
    // The angle brackets tie the match to the whole text: without them, "Item 4" would also match
    // "Item 40" to "Item 44".
    EXPECT_GT(html.indexOf(QStringLiteral(">Item 44<")), page2);
    EXPECT_LT(html.indexOf(QStringLiteral(">Item 4<")), page2);
}

// Reads the first worksheet of an .xlsx back, one line per row: each cell as S:text or N:number.
const char* const kReadSheet = R"PY(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        strings.append(''.join(t.text or '' for t in si.iter(m + 't')))
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'row'):
    cells = []
    for c in row.iter(m + 'c'):
        v = c.find(m + 'v')
        if c.get('t') == 's':
            cells.append(c.get('r') + '=S:' + strings[int(v.text)])
        elif v is not None:
            cells.append(c.get('r') + '=N:' + v.text)
    sys.stdout.buffer.write(('\t'.join(cells) + '\n').encode('utf-8'))
sys.stdout.buffer.write(z.read('xl/styles.xml'))
)PY";

TEST_F(Exporters, ExcelHasARowPerLineWithNumbersAsNumbers)
{
    report::writeXlsx(m_doc, path(QStringLiteral("r.xlsx")));
    // With -c the script is passed as an argument, and the path after it becomes sys.argv[1].
    const QString out = run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kReadSheet),
                                                        path(QStringLiteral("r.xlsx"))});
    const QStringList lines = out.split(u'\n');
    // Fatal, because the lines below are read by index.
    ASSERT_GT(lines.size(), 45);
    EXPECT_EQ(lines[0], QStringLiteral("A1=S:Sales Listing"));
    EXPECT_EQ(lines[1], QStringLiteral("A2=S:Description\tB2=S:Amount"));
    EXPECT_EQ(lines[2], QStringLiteral("A3=S:Item 0\tB3=N:0"));
    // The title takes row 1 and the headers row 2, so item i stands in row i + 3. Item 3 is
    // therefore in row 6, with the plain number 4.5 rather than the text "$4.50".
    EXPECT_EQ(lines[5], QStringLiteral("A6=S:Café <crème> & {brace}\tB6=N:4.5"));
    EXPECT_TRUE(lines.contains(QStringLiteral("A4=S:Item 1\tB4=N:1.5")));
    // The footer's row number is left open, as it depends on how many items fit on the first page.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("\nA\\d+=S:Page 1 of 2\n"))));
    EXPECT_TRUE(out.contains(QStringLiteral("=N:1485")));
    // The display mask became the cells' number format.
    EXPECT_TRUE(out.contains(QStringLiteral("formatCode=\"$###,##0.00\""))) << out.toStdString();
}

TEST_F(Exporters, WmfIsAPlaceableMetafilePerPage)
{
    const QStringList files = report::writeWmf(m_doc, path(QStringLiteral("r.wmf")));
    // With several pages the page number, from 1, goes between base name and extension. Fatal,
    // since files[0] is opened next.
    ASSERT_EQ(files, (QStringList{path(QStringLiteral("r1.wmf")), path(QStringLiteral("r2.wmf"))}));

    QFile file(files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Room for the 22-byte placeable header and the 18-byte metafile header, so the fixed offsets
    // below stay inside the data.
    ASSERT_GT(bytes.size(), 22 + 18);
    // Reads little-endian values: the bytes D0 2F give 0x2FD0, or 12240. The cast to quint8
    // matters because a signed char above 0x7F would be sign-extended and spoil the upper byte.
    const auto word = [&](int offset) { return quint16(quint8(bytes[offset]) | (quint8(bytes[offset + 1]) << 8)); };
    const auto dword = [&](int offset) { return quint32(word(offset)) | (quint32(word(offset + 2)) << 16); };
    EXPECT_EQ(dword(0), 0x9AC6CDD7u);
    EXPECT_EQ(word(10), 12240); // letter width in twips
    EXPECT_EQ(word(12), 15840);
    // Units per inch: 12240 / 1440 gives the letter width of 8.5 inches.
    EXPECT_EQ(word(14), 1440);
    // The checksum is the XOR of the first ten words, bytes 0 to 19, and is stored in the word
    // right after them.
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= word(i);
    EXPECT_EQ(word(20), checksum);
    EXPECT_EQ(word(22), 1);      // memory metafile
    EXPECT_EQ(word(24), 9);      // header words
    EXPECT_EQ(word(26), 0x0300); // version
    // The size field counts 16-bit words and leaves out the placeable header, hence the doubling
    // and the 22 subtracted.
    EXPECT_EQ(dword(28) * 2, quint32(bytes.size() - 22));
    // The last record is EOF: three words, function 0.
    EXPECT_EQ(dword(bytes.size() - 6), 3u);
    // The record's six bytes end the file: four for its size, two for its function number.
    EXPECT_EQ(word(bytes.size() - 2), 0);
    // Metafile text is stored as plain windows-1252 bytes, with nothing escaped.
    EXPECT_TRUE(bytes.contains(QByteArray("Caf\xE9 <cr\xE8me>")));

    const QString svgPath = path(QStringLiteral("r1.svg"));
    // A separate converter has to accept the file too. It writes to the SVG path, so the output
    // returned by run() is not needed.
    run(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), svgPath, files[0]});
    QFile svg(svgPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(svgText.contains(QStringLiteral("Sales Listing"))) << svgText.left(2000).toStdString();
    EXPECT_TRUE(svgText.contains(QStringLiteral("Item 4")));
    EXPECT_TRUE(svgText.contains(QStringLiteral("$4.50")));
    EXPECT_TRUE(svgText.contains(QStringLiteral("Page 1 of 2")));
}

TEST_F(Exporters, OnePageWmfGoesToTheNameGiven)
{
    // A copy cut to its first page; a single page keeps the file name without a number.
    report::Document onePage = m_doc;
    onePage.pages.resize(1);
    EXPECT_EQ(report::writeWmf(onePage, path(QStringLiteral("one.wmf"))), QStringList{path(QStringLiteral("one.wmf"))});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("one.wmf"))));
}

struct UnwritableRow
{
    const char* name;
    report::ExportFormat format;
    // Each name starts with "r", because the test looks for "missing/r" in the message, which also
    // fits r1.wmf.
    const char* file;
};

class ExportersUnwritable : public testing::TestWithParam<UnwritableRow>
{
};

TEST_P(ExportersUnwritable, SayWhichFileCannotBeWritten)
{
    const report::Document doc = sampleDocument();
    QTemporaryDir dir;
    // The folder "missing" is never created, so opening the target fails for each format.
    const QString target = dir.filePath(QStringLiteral("missing/") + QString::fromUtf8(GetParam().file));
    try {
        report::exportDocument(doc, GetParam().format, target);
        // Reached only if the export did not throw. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "wrote " << target.toStdString();
    } catch (const report::Error& e) {
        // A metafile export of several pages names the first page's file.
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(dir.filePath(QStringLiteral("missing/r")))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ExportersUnwritable,
                         testing::Values(UnwritableRow{"Pdf", report::ExportFormat::Pdf, "r.pdf"},
                                         UnwritableRow{"Rtf", report::ExportFormat::Rtf, "r.rtf"},
                                         UnwritableRow{"Excel", report::ExportFormat::Excel, "r.xlsx"},
                                         UnwritableRow{"Html", report::ExportFormat::Html, "r.htm"},
                                         UnwritableRow{"Wmf", report::ExportFormat::Wmf, "r.wmf"}),
                         [](const testing::TestParamInfo<UnwritableRow>& info) { return info.param.name; });

TEST(ExportFormat, ComesFromTheExtension)
{
    // The extension is compared without regard to case, and folders in front of the name do not
    // matter.
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("a/b.PDF")), report::ExportFormat::Pdf);
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("b.htm")), report::ExportFormat::Html);
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("b.html")), report::ExportFormat::Html);
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("b.xlsx")), report::ExportFormat::Excel);
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("b.wmf")), report::ExportFormat::Wmf);
    EXPECT_EQ(report::exportFormatForPath(QStringLiteral("b.rtf")), report::ExportFormat::Rtf);
    // An unknown extension, or none, gives a result that tests as false instead of a default
    // format.
    EXPECT_FALSE(report::exportFormatForPath(QStringLiteral("b.doc")));
    EXPECT_FALSE(report::exportFormatForPath(QStringLiteral("b")));
}

} // namespace
