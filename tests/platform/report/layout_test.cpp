/*
 * Lays out small reports in memory and checks which items land on which page, at what position and
 * with what text. Most cases are table rows: a shared test body builds the sales data and the
 * report, lets the case declare its bands, runs the layout and compares the page count before the
 * case's own checks. Later tests use a plain fixture for stretching memos, print handlers, lookup
 * sources, the clock and a long run. Reports hold plain pointers to their data sources, so a
 * source has to outlive the layout call.
 */
#include "platform/report/layout.h"

#include "platform/base/clock.h"
#include "platform/report/data_source.h"
#include "platform/report/report.h"

#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using report::BandKind;

// Rows of a small sales table: department i / perDept, every third row without sales.
std::unique_ptr<report::RowListSource> salesRows(int count, int perDept = 5)
{
    // The column order must match the values given to addRow below.
    auto rows = std::make_unique<report::RowListSource>(
        QStringList{QStringLiteral("Dept"), QStringLiteral("Item"), QStringLiteral("Quantity"),
                    QStringLiteral("Amount"), QStringLiteral("Kind")});
    for (int i = 0; i < count; ++i) {
        // Rows 0, 3, 6 and so on are the ones without sales: quantity 0 and a null amount.
        const bool empty = i % 3 == 0;
        // Integer division keeps each department's rows together, as grouping needs: with perDept
        // 5, rows 0 to 4 are department 0 and row 5 starts department 1. Row 4 has amount 4 * 1.5
        // = 6, and Kind runs 0, 1, 2, 3 and starts over.
        rows->addRow({i / perDept, QStringLiteral("Item %1").arg(i), empty ? 0 : i,
                      empty ? QVariant(QMetaType::fromType<double>()) : QVariant(i * 1.5), i % 4});
    }
    // The caller keeps ownership and hands the report only the raw pointer.
    return rows;
}

// Counts whole texts equal to the given one over all pages; a text that merely contains it does
// not count.
int countTexts(const report::Document& doc, const QString& text)
{
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        n += int(doc.texts(p).count(text));
    return n;
}

// Returns the page's items with this name in the order they were placed. The pointers lead into
// the document, so they are valid only while it lives unchanged, and the page index is not checked
// here.
std::vector<const report::PlacedItem*> named(const report::Document& doc, int page, const QString& name)
{
    std::vector<const report::PlacedItem*> out;
    for (const report::PlacedItem& item : doc.pages[size_t(page)].items)
        if (item.name == name)
            out.push_back(&item);
    return out;
}

int bandsOf(const report::Document& doc, int page, BandKind kind)
{
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const report::PlacedBand& b : doc.pages[size_t(page)].bands)
        n += b.kind == kind;
    return n;
}

// A listing: page header 20, column header 20, detail 20 on letter paper with half-inch margins,
// so that 34 detail rows fill a page (720 points of body).
void declareListing(report::Report& r)
{
    r.setTitle(QStringLiteral("Sales Listing"));
    // Rectangles are x, y, width and height in points, measured from the band's own top left
    // corner.
    r.addBand(BandKind::PageHeader, 20).addSystemData({0, 0, 200, 14}, report::SystemDataKind::ReportTitle);
    auto& columns = r.addBand(BandKind::ColumnHeader, 20);
    columns.addLabel({0, 0, 100, 14}, QStringLiteral("Item"));
    columns.addLabel({200, 0, 80, 14}, QStringLiteral("Qty")).setAlignment(Qt::AlignRight);
    auto& detail = r.addBand(BandKind::Detail, 20);
    // The name is what lets a check collect this item from every row, whatever text it prints.
    detail.addField({0, 0, 100, 14}, QStringLiteral("Item")).setName(QStringLiteral("item"));
    detail.addField({200, 0, 80, 14}, QStringLiteral("Quantity")).setName(QStringLiteral("qty"))
        .setAlignment(Qt::AlignRight);
    // The qualifier matches the name under which the tests using this listing register their data
    // source.
    detail.addField({300, 0, 80, 14}, QStringLiteral("Amount"), QStringLiteral("TheTable"))
        .setName(QStringLiteral("amt")).setMask(QStringLiteral("$###,##0.00")).setAlignment(Qt::AlignRight);
}

struct LayoutCase
{
    const char* name;
    int rows;
    // Called once the data source and print time are set, so it only has to add bands and options.
    std::function<void(report::Report&)> declare;
    int pages;
    // May be empty when the page count says everything.
    std::function<void(const report::Document&)> check;
};

class Layout : public testing::TestWithParam<LayoutCase>
{
protected:
    // Qt's font classes need an application object, so one must exist before any layout measures
    // text.
    void SetUp() override { testsupport::ensureApplication(); }
};

TEST_P(Layout, LaysOutThePages)
{
    const LayoutCase& c = GetParam();
    // Declared ahead of the report, so it is destroyed after it and the raw pointer below stays
    // valid throughout.
    auto rows = salesRows(c.rows);
    report::Report r;
    r.setDataSource(rows.get(), QStringLiteral("TheTable"));
    // A fixed time keeps the printed date and time the same on every run.
    r.setPrintTime(QDateTime(QDate(2024, 5, 6), QTime(9, 30)));
    c.declare(r);
    const report::Document doc = report::layout(r);
    // Stops the test on a mismatch, because the checks index pages directly and would read past
    // the end of a shorter document.
    ASSERT_EQ(doc.pageCount(), c.pages);
    // Calling an empty std::function throws, so a case given nullptr must be skipped here.
    if (c.check)
        c.check(doc);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Layout,
    testing::Values(
        LayoutCase{"DetailRowsBreakPagesAndRepeatHeaders", 100, declareListing, 3,
                   [](const report::Document& doc) {
                       for (int p = 0; p < 3; ++p) {
                           EXPECT_EQ(doc.texts(p).count(QStringLiteral("Qty")), 1) << "page " << p;
                           EXPECT_EQ(doc.texts(p).first(), QStringLiteral("Sales Listing"));
                       }
                       // The two headers leave 720 - 40 = 680 points, or 34 rows of 20, so 100
                       // rows split into 34, 34 and 32.
                       EXPECT_EQ(named(doc, 0, QStringLiteral("item")).size(), 34u);
                       // Items are numbered from 0, so the first 34 rows end with Item 33.
                       EXPECT_EQ(named(doc, 1, QStringLiteral("item")).front()->text(), QStringLiteral("Item 34"));
                       EXPECT_EQ(named(doc, 2, QStringLiteral("item")).size(), 32u);
                       // The first detail row sits under the two headers; rows follow 20 points apart.
                       const auto items = named(doc, 1, QStringLiteral("item"));
                       // The top margin of 36 plus 20 for each of the two headers.
                       EXPECT_DOUBLE_EQ(items[0]->rect.top(), 36 + 40);
                       EXPECT_DOUBLE_EQ(items[1]->rect.top(), 36 + 60);
                       EXPECT_DOUBLE_EQ(items[0]->rect.left(), 36);
                   }},
        LayoutCase{"AmountsUseTheirMaskAndNullPrintsEmpty", 3, declareListing, 1,
                   [](const report::Document& doc) {
                       const auto amounts = named(doc, 0, QStringLiteral("amt"));
                       ASSERT_EQ(amounts.size(), 3u);
                       // A null amount still places an item, with empty text, so the index here
                       // equals the row number.
                       EXPECT_EQ(amounts[0]->text(), QString());
                       EXPECT_EQ(amounts[1]->text(), QStringLiteral("$1.50"));
                       // The placed item keeps the unformatted value next to its masked text.
                       EXPECT_EQ(amounts[1]->number, 1.5);
                       // The mask drops the vertical flags, so only the horizontal alignment is
                       // compared.
                       EXPECT_EQ(amounts[1]->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
                   }},
        LayoutCase{"TitleOnlyOnTheFirstPage", 100,
                   [](report::Report& r) {
                       declareListing(r);
                       // Added last, yet expected between the two headers: bands print by kind,
                       // not in the order they were added.
                       r.addBand(BandKind::Title, 40).addLabel({0, 0, 300, 20}, QStringLiteral("Big Title"));
                   },
                   3,
                   [](const report::Document& doc) {
                       EXPECT_EQ(countTexts(doc, QStringLiteral("Big Title")), 1);
                       EXPECT_TRUE(doc.findText(0, QStringLiteral("Big Title")));
                       // The title takes the room of two rows: (720 - 80) / 20 = 32. The other
                       // pages hold 34 each, which makes exactly 100.
                       EXPECT_EQ(named(doc, 0, QStringLiteral("item")).size(), 32u);
                       // Page header first, then the title, then the column header.
                       EXPECT_LT(doc.findText(0, QStringLiteral("Sales Listing"))->rect.top(),
                                 doc.findText(0, QStringLiteral("Big Title"))->rect.top());
                       EXPECT_LT(doc.findText(0, QStringLiteral("Big Title"))->rect.top(),
                                 doc.findText(0, QStringLiteral("Qty"))->rect.top());
                   }},
        LayoutCase{"PageFooterReservesItsRoomAndCountsPages", 100,
                   [](report::Report& r) {
                       declareListing(r);
                       // With 30 points reserved, 650 remain under the headers. That is 32 whole
                       // rows with 10 points over, so 100 rows need three full pages and a fourth
                       // with 4 rows.
                       r.addBand(BandKind::PageFooter, 30)
                           .addSystemData({0, 10, 200, 14}, report::SystemDataKind::PageOfCount)
                           .setName(QStringLiteral("pages"));
                   },
                   4,
                   [](const report::Document& doc) {
                       for (int p = 0; p < 4; ++p) {
                           const auto footer = named(doc, p, QStringLiteral("pages"));
                           ASSERT_EQ(footer.size(), 1u);
                           // Even page 1 shows the total, so this text depends on a count that is
                           // known only when every row has been placed.
                           EXPECT_EQ(footer[0]->text(), QStringLiteral("Page %1 of 4").arg(p + 1));
                           // The footer stands at the foot of the page, above the bottom margin,
                           // even on the last page with its few rows. The final 10 is the item's
                           // offset in the band.
                           EXPECT_DOUBLE_EQ(footer[0]->rect.top(), 792 - 36 - 30 + 10);
                       }
                       EXPECT_EQ(named(doc, 0, QStringLiteral("item")).size(), 32u);
                   }},
        LayoutCase{"LastPageFooterCanBeLeftOut", 10,
                   [](report::Report& r) {
                       declareListing(r);
                       r.addBand(BandKind::PageFooter, 30).addLabel({0, 0, 100, 14}, QStringLiteral("Continued"));
                       // With 10 rows the only page is both the first and the last, so this switch
                       // and the next one act on the same page.
                       r.setPageFooterOnLastPage(false);
                       r.setPageHeaderOnFirstPage(false);
                   },
                   1,
                   [](const report::Document& doc) {
                       EXPECT_EQ(countTexts(doc, QStringLiteral("Continued")), 0);
                       EXPECT_EQ(countTexts(doc, QStringLiteral("Sales Listing")), 0);
                   }},
        LayoutCase{"GroupFootersShowTheirGroupsSums", 15,
                   [](report::Report& r) {
                       declareListing(r);
                       auto& group = r.addGroupHeader(QStringLiteral("TheTable.Dept"), 20);
                       // STR turns the number into text so that + joins instead of adding.
                       group.addExpression({0, 0, 200, 14}, QStringLiteral("'Dept: ' + STR(Dept)"));
                       // The footer is tied to its header, which decides where the group ends.
                       auto& footer = r.addGroupFooter(group, 20);
                       footer.addExpression({0, 0, 200, 14}, QStringLiteral("'Total of dept ' + STR(Dept)"))
                           .setName(QStringLiteral("footerLabel"));
                       // The band decides the span of an aggregate: in a group footer it starts
                       // again with each group, while the same sum in the summary runs over the
                       // whole report.
                       footer.addExpression({300, 0, 80, 14}, QStringLiteral("SUM(TheTable.Amount)"))
                           .setMask(QStringLiteral("0.00")).setName(QStringLiteral("groupSum"));
                       footer.addExpression({400, 0, 80, 14}, QStringLiteral("COUNT()"))
                           .setName(QStringLiteral("groupCount"));
                       auto& summary = r.addBand(BandKind::Summary, 20);
                       summary.addExpression({300, 0, 80, 14}, QStringLiteral("SUM(Amount)"))
                           .setMask(QStringLiteral("0.00")).setName(QStringLiteral("total"));
                       summary.addExpression({400, 0, 80, 14}, QStringLiteral("AVERAGE(Amount)"))
                           .setMask(QStringLiteral("0.00")).setName(QStringLiteral("average"));
                   },
                   1,
                   [](const report::Document& doc) {
                       QStringList sums;
                       for (const auto* item : named(doc, 0, QStringLiteral("groupSum")))
                           sums << item->text();
                       // Department 0 has amounts in rows 1, 2 and 4, so 7 * 1.5 = 10.5.
                       // Department 1 has rows 5, 7 and 8, giving 20 * 1.5 = 30, and department 2
                       // has rows 10, 11, 13 and 14, giving 48 * 1.5 = 72.
                       EXPECT_EQ(sums, (QStringList{"10.50", "30.00", "72.00"}));
                       QStringList labels;
                       for (const auto* item : named(doc, 0, QStringLiteral("footerLabel")))
                           labels << item->text();
                       // A footer reads the last row of its own group, not the next group's first.
                       EXPECT_EQ(labels, (QStringList{"Total of dept 0", "Total of dept 1", "Total of dept 2"}));
                       // COUNT() takes in the rows without an amount, so each group shows 5.
                       for (const auto* item : named(doc, 0, QStringLiteral("groupCount")))
                           EXPECT_EQ(item->text(), QStringLiteral("5"));
                       EXPECT_EQ(named(doc, 0, QStringLiteral("total")).front()->text(), QStringLiteral("112.50"));
                       // Average over the rows that have an amount (10 of 15).
                       EXPECT_EQ(named(doc, 0, QStringLiteral("average")).front()->text(), QStringLiteral("11.25"));
                       // Texts come in printing order, so comparing positions in the list checks
                       // the order of the bands.
                       const QStringList texts = doc.texts(0);
                       EXPECT_LT(texts.indexOf(QStringLiteral("Dept: 1")), texts.indexOf(QStringLiteral("Item 5")));
                       EXPECT_LT(texts.indexOf(QStringLiteral("Total of dept 0")), texts.indexOf(QStringLiteral("Dept: 1")));
                   }},
        LayoutCase{"ZeroSkipLeavesOutRowsWithoutValues", 9,
                   [](report::Report& r) {
                       declareListing(r);
                       // Rows 0, 3 and 6 have neither a quantity nor an amount, which leaves six
                       // of the nine.
                       r.setZeroSkip({QStringLiteral("Quantity"), QStringLiteral("Amount")});
                       r.addBand(BandKind::Summary, 20)
                           .addExpression({0, 0, 80, 14}, QStringLiteral("COUNT()"))
                           .setName(QStringLiteral("count"));
                   },
                   1,
                   [](const report::Document& doc) {
                       QStringList items;
                       for (const auto* item : named(doc, 0, QStringLiteral("item")))
                           items << item->text();
                       EXPECT_EQ(items, (QStringList{"Item 1", "Item 2", "Item 4", "Item 5", "Item 7", "Item 8"}));
                       // A skipped row does not reach the aggregates either: COUNT() gives 6, not
                       // 9.
                       EXPECT_EQ(named(doc, 0, QStringLiteral("count")).front()->text(), QStringLiteral("6"));
                   }},
        LayoutCase{"BandAndItemPrintIf", 6,
                   [](report::Report& r) {
                       declareListing(r);
                       // Works on the band that declareListing has just added, so the listing must
                       // be declared first.
                       r.band(BandKind::Detail)->setPrintIf(QStringLiteral("TheTable.Quantity <> 0"));
                       r.band(BandKind::Detail)->item(QStringLiteral("amt"))->setPrintIf(QStringLiteral("Amount > 5"));
                   },
                   1,
                   [](const report::Document& doc) {
                       QStringList items;
                       for (const auto* item : named(doc, 0, QStringLiteral("item")))
                           items << item->text();
                       EXPECT_EQ(items, (QStringList{"Item 1", "Item 2", "Item 4", "Item 5"}));
                       QStringList amounts;
                       for (const auto* item : named(doc, 0, QStringLiteral("amt")))
                           amounts << item->text();
                       // Rows 1 and 2 have 1.50 and 3.00, which fail the item's condition while
                       // the rest of the row prints. Such an item is not placed at all, unlike a
                       // null amount, which is placed with empty text.
                       EXPECT_EQ(amounts, (QStringList{"$6.00", "$7.50"}));
                       // Rows left out take no room.
                       const auto rows = named(doc, 0, QStringLiteral("item"));
                       EXPECT_DOUBLE_EQ(rows[1]->rect.top() - rows[0]->rect.top(), 20);
                   }},
        LayoutCase{"ChildBandsPrintByKindOfRow", 8,
                   [](report::Report& r) {
                       declareListing(r);
                       auto& detail = *r.band(BandKind::Detail);
                       // The condition covers only the detail band itself: rows 0 and 4 print it,
                       // and the children still get their turn on the other rows.
                       detail.setPrintIf(QStringLiteral("Kind = 0"));
                       detail.addChild(12).setPrintIf(QStringLiteral("Kind = 1 or Kind = 2"))
                           .addExpression({20, 0, 200, 12}, QStringLiteral("'line ' + Item"));
                       detail.addChild(12)
                           .setBeforePrint([](const report::PrintContext& row) { return row.number("Kind") == 3; })
                           .addExpression({20, 0, 200, 12}, QStringLiteral("'tender ' + Item"));
                   },
                   1,
                   [](const report::Document& doc) {
                       // The first three texts are the report title and the two column labels. Row
                       // 0 then gives its item, quantity 0 and an empty amount.
                       EXPECT_EQ(doc.texts(0).mid(3),
                                 (QStringList{"Item 0", "0", "", "line Item 1", "line Item 2", "tender Item 3",
                                              "Item 4", "4", "$6.00", "line Item 5", "line Item 6", "tender Item 7"}));
                   }},
        LayoutCase{"GroupHeaderCanStartEachGroupOnANewPage", 12,
                   [](report::Report& r) {
                       declareListing(r);
                       // Twelve rows make three departments. The first group must not push out an
                       // empty page before itself, or there would be four pages.
                       r.addGroupHeader(QStringLiteral("Dept"), 20).setForceNewPage(true)
                           .addExpression({0, 0, 100, 14}, QStringLiteral("'Dept ' + STR(Dept)"));
                   },
                   3,
                   [](const report::Document& doc) {
                       for (int p = 0; p < 3; ++p)
                           EXPECT_TRUE(doc.findText(p, QStringLiteral("Dept %1").arg(p))) << p;
                   }},
        LayoutCase{"GroupHeaderRepeatsOnTheNextPage", 50,
                   [](report::Report& r) {
                       // Three headers of 20 leave 660 points on page 1, which is 33 rows; the
                       // other 17 go to page 2.
                       declareListing(r);
                       // One group over every row.
                       r.addGroupHeader(QStringLiteral("Dept div 100"), 20).setRepeatOnNewPage(true)
                           .addExpression({0, 0, 100, 14}, QStringLiteral("'Dept ' + STR(Dept div 100)"));
                   },
                   2,
                   [](const report::Document& doc) {
                       // 34 rows fit under the group header on page 1; the group goes on, and its
                       // header comes again under the column header.
                       EXPECT_EQ(named(doc, 0, QStringLiteral("item")).size(), 33u);
                       // The repeated group header comes after the page and column headers and
                       // before the first row.
                       EXPECT_EQ(doc.texts(1).mid(0, 4),
                                 (QStringList{"Sales Listing", "Item", "Qty", "Dept 0"}));
                   }},
        LayoutCase{"GroupHeaderIsNotLeftAloneAtThePageFoot", 34,
                   [](report::Report& r) {
                       // Headers and group 0 use 40 + 20 + 32 * 20 = 700 of the 720 points. The 20
                       // left would hold group 1's header but not its first row as well.
                       declareListing(r);
                       // Group 0 (32 rows under its header) leaves room for one band on page 1:
                       // group 1's header and its first row go over together.
                       r.addGroupHeader([](const report::PrintContext& row) { return row.rowNumber() > 32; }, 20)
                           .addComputed({0, 0, 100, 14}, [](const report::PrintContext& row) {
                               // The callback's result is the item's text, worked out from the
                               // current row when the band prints.
                               return QStringLiteral("Group %1").arg(row.rowNumber() > 32 ? 1 : 0);
                           });
                   },
                   2,
                   [](const report::Document& doc) {
                       // Page 1 holds only group 0's header. If group 1's had stayed at its foot,
                       // this count would be 2.
                       EXPECT_EQ(bandsOf(doc, 0, BandKind::GroupHeader), 1);
                       EXPECT_TRUE(doc.findText(1, QStringLiteral("Group 1")));
                       EXPECT_EQ(bandsOf(doc, 1, BandKind::GroupHeader), 1);
                   }},
        LayoutCase{"EmptyTablePrintsHeadersAndSummary", 0,
                   [](report::Report& r) {
                       declareListing(r);
                       r.addBand(BandKind::Summary, 20)
                           .addExpression({0, 0, 80, 14}, QStringLiteral("SUM(Amount)"))
                           .setName(QStringLiteral("total"));
                   },
                   1,
                   [](const report::Document& doc) {
                       // With no rows to add up, the sum prints as 0 and not as empty text.
                       EXPECT_EQ(named(doc, 0, QStringLiteral("total")).front()->text(), QStringLiteral("0"));
                       EXPECT_TRUE(doc.findText(0, QStringLiteral("Qty")));
                   }},
        LayoutCase{"EmptyTableCanPrintNothing", 0,
                   [](report::Report& r) {
                       declareListing(r);
                       // Without this, an empty table still yields one page, as the case before
                       // shows.
                       r.setPrintIfEmpty(false);
                   },
                   0, nullptr},
        LayoutCase{"LandscapeHoldsFewerRows", 40,
                   [](report::Report& r) {
                       declareListing(r);
                       // Changes the report's own page setup through the returned reference.
                       r.pageSetup().orientation = report::Orientation::Landscape;
                   },
                   2,
                   [](const report::Document& doc) {
                       // Letter paper turned on its side: the width and height change places, so
                       // the body is 612 - 72 = 540 points high.
                       EXPECT_EQ(doc.pageSetup.pageSize(), QSizeF(792, 612));
                       EXPECT_EQ(named(doc, 0, QStringLiteral("item")).size(), 25u); // (540 - 40) / 20
                   }},
        LayoutCase{"SystemDataShowsPrintTimeAndPage", 1,
                   [](report::Report& r) {
                       declareListing(r);
                       auto& header = *r.band(BandKind::PageHeader);
                       // The last argument is put in front of the generated text.
                       header.addSystemData({250, 0, 100, 14}, report::SystemDataKind::Date, QStringLiteral("Date: "));
                       header.addSystemData({350, 0, 100, 14}, report::SystemDataKind::Time);
                       header.addSystemData({450, 0, 60, 14}, report::SystemDataKind::PageNumber, QStringLiteral("Page: "));
                   },
                   1,
                   [](const report::Document& doc) {
                       // Comes from the print time that the shared test body sets, not from the
                       // current date.
                       EXPECT_TRUE(doc.findText(0, QStringLiteral("Date: 05/06/2024")));
                       EXPECT_TRUE(doc.findText(0, QStringLiteral("9:30:00 AM")));
                       EXPECT_TRUE(doc.findText(0, QStringLiteral("Page: 1")));
                   }}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A fixture for tests that build their own report. Aliases of it give each set of tests its own
// suite name without another class.
class LayoutFixture : public testing::Test
{
protected:
    void SetUp() override { testsupport::ensureApplication(); }
};

using LayoutMemo = LayoutFixture;

TEST_F(LayoutMemo, StretchingMemoMakesItsBandTaller)
{
    report::RowListSource rows({QStringLiteral("Id"), QStringLiteral("Actions")});
    rows.addRow({QStringLiteral("short"), QStringLiteral("one")});
    // The two line breaks make three paragraphs, and the third is too long for a memo 120 points
    // wide.
    rows.addRow({QStringLiteral("long"), QStringLiteral("first action\nsecond action\nthird action, which is "
                                                        "long enough to wrap within the memo's width")});
    rows.addRow({QStringLiteral("after"), QStringLiteral("x")});
    report::Report r;
    r.setDataSource(&rows);
    auto& detail = r.addBand(BandKind::Detail, 20);
    detail.addField({0, 0, 80, 14}, QStringLiteral("Id")).setName(QStringLiteral("id"));
    // The memo spans 2 to 16 in a band 20 high, so 4 points stay free under it; the height check
    // below relies on these numbers.
    detail.addMemoField({100, 2, 120, 14}, QStringLiteral("Actions")).setName(QStringLiteral("memo"));
    const report::Document doc = report::layout(r);

    ASSERT_EQ(doc.pageCount(), 1);
    const auto memos = named(doc, 0, QStringLiteral("memo"));
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(memos[0]->lines.size(), 1);
    // The exact number of wrapped lines depends on the font, so only a minimum is checked. It has
    // to be an assertion because lines are read by index below.
    ASSERT_GE(memos[1]->lines.size(), 4); // three paragraphs, the last wrapped
    EXPECT_EQ(memos[1]->lines.at(0), QStringLiteral("first action"));
    EXPECT_TRUE(memos[1]->lines.at(2).startsWith(QStringLiteral("third action")));
    // A last line that differs from the third shows that the third paragraph was really wrapped.
    EXPECT_NE(memos[1]->lines.last(), memos[1]->lines.at(2));
    EXPECT_DOUBLE_EQ(memos[1]->rect.height(), memos[1]->lineHeight * memos[1]->lines.size());

    // The band grew by what the memo grew, keeping the room under it; the next row follows.
    const auto ids = named(doc, 0, QStringLiteral("id"));
    // Detail bands follow without a gap, so the distance between two neighbouring ids is the
    // height of the band between them.
    const qreal bandHeight = ids[2]->rect.top() - ids[1]->rect.top();
    // That is 2 above the memo, the memo's stretched height, and the 4 that were free under it.
    EXPECT_DOUBLE_EQ(bandHeight, 2 + memos[1]->rect.height() + (20 - 16));
    // The row before keeps its declared height, so the stretch does not carry over to other rows.
    EXPECT_DOUBLE_EQ(ids[1]->rect.top() - ids[0]->rect.top(), 20);
    EXPECT_GE(ids[2]->rect.top(), memos[1]->rect.bottom());
    // A loose bound on characters, not a measured width; it would catch a paragraph left on one
    // line.
    for (const QString& line : memos[1]->lines)
        EXPECT_LE(line.size(), 40) << line.toStdString();
}

TEST_F(LayoutMemo, MemoTallerThanAPageIsCutAtThePageFoot)
{
    report::RowListSource rows({QStringLiteral("Text")});
    QStringList lines;
    // The 720 points of body would have to hold 200 lines at 3.6 points each, so the text cannot
    // fit on one page.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    rows.addRow({lines.join(u'\n')});
    rows.addRow({QStringLiteral("next")});
    report::Report r;
    r.setDataSource(&rows);
    r.addBand(BandKind::Detail, 14).addMemoField({0, 0, 200, 14}, QStringLiteral("Text")).setName(QStringLiteral("m"));
    const report::Document doc = report::layout(r);

    ASSERT_EQ(doc.pageCount(), 2);
    const auto memo = named(doc, 0, QStringLiteral("m"));
    ASSERT_EQ(memo.size(), 1u);
    // The lines that do not fit are dropped, not continued: page 2 begins with the next row, and
    // there are only two pages.
    EXPECT_LT(memo[0]->lines.size(), 200);
    // The limit is the page height less the bottom margin, with a little slack for floating-point
    // rounding.
    EXPECT_LE(memo[0]->rect.bottom(), 792 - 36 + 0.01);
    EXPECT_TRUE(doc.findText(1, QStringLiteral("next")));
}

using LayoutHandlers = LayoutFixture;

TEST_F(LayoutHandlers, BeforePrintHandlersSetTextsAndKeepRunningTotals)
{
    auto rows = salesRows(10, 5);
    report::Report r;
    r.setDataSource(rows.get(), QStringLiteral("TheTable"));
    // The handlers capture this and the items by reference, so these locals must stay alive for
    // both layout calls.
    double runningTotal = 0;
    // Were this to run after the title's handler, the total would end at -1000 + 40.5 = -959.50.
    r.setBeforePrint([&] { runningTotal = -1000; }); // proves the report start runs first
    auto& title = r.addBand(BandKind::Title, 20);
    // Starts disabled, and the title's handler enables it. It prints only if the handler runs
    // before the band's items are placed.
    report::Item& consolidation = title.addLabel({0, 0, 100, 14}, QStringLiteral("CONSOLIDATION")).setEnabled(false);
    title.setBeforePrint([&](const report::PrintContext&) {
        runningTotal = 0;
        consolidation.setEnabled(true);
        return true;
    });
    auto& detail = r.addBand(BandKind::Detail, 20);
    report::Item& label = detail.addLabel({0, 0, 100, 14}, QString()).setName(QStringLiteral("label"));
    detail.setBeforePrint([&](const report::PrintContext& row) {
        // Returning false leaves the row out, and returning this early also keeps the null amount
        // away from the total.
        if (row.isNull("Amount"))
            return false;
        runningTotal += row.number("Amount");
        // One label object serves every row, so its text has to be set anew before each print.
        label.setText(row.value("Item").toString() + u'!');
        return true;
    });
    auto& summary = r.addBand(BandKind::Summary, 20);
    // Evaluated when the summary prints, after the last detail row, so it sees the finished total.
    summary.addComputed({0, 0, 100, 14}, [&](const report::PrintContext&) { return runningTotal; })
        .setMask(QStringLiteral("0.00"))
        .setName(QStringLiteral("total"));

    const report::Document doc = report::layout(r);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.findText(0, QStringLiteral("CONSOLIDATION")));
    QStringList labels;
    for (const auto* item : named(doc, 0, QStringLiteral("label")))
        labels << item->text();
    EXPECT_EQ(labels, (QStringList{"Item 1!", "Item 2!", "Item 4!", "Item 5!", "Item 7!", "Item 8!"}));
    // The printed rows give (1 + 2 + 4 + 5 + 7 + 8) * 1.5 = 40.5.
    EXPECT_EQ(named(doc, 0, QStringLiteral("total")).front()->text(), QStringLiteral("40.50"));

    // Laid out again, the report starts from the beginning: same pages.
    const report::Document again = report::layout(r);
    // The texts include the total, so the title's handler must have run again and cleared it; a
    // total carried over would read 81.00.
    EXPECT_EQ(again.texts(0), doc.texts(0));
}

TEST_F(LayoutHandlers, LookupSourceFillsTheHeader)
{
    report::RowListSource poll({QStringLiteral("Machine Id"), QStringLiteral("Misc Info 3")});
    poll.addRow({QStringLiteral("Store 12"), -1});
    // The report steps through its main source only, so the lookup source is placed on its row
    // beforehand.
    poll.first();
    auto rows = salesRows(3);
    report::Report r;
    r.setDataSource(rows.get(), QStringLiteral("TheTable"));
    // This name is the qualifier by which fields and conditions reach the lookup row.
    r.addLookupSource(QStringLiteral("tblAllPolls"), &poll);
    auto& title = r.addBand(BandKind::Title, 20);
    title.addLabel({0, 0, 80, 14}, QStringLiteral("Machine ID:"));
    title.addField({80, 0, 80, 14}, QStringLiteral("Machine Id"), QStringLiteral("tblAllPolls"));
    // The field name contains blanks and ends in a digit, so the expression has to read "Misc Info
    // 3" as one name.
    title.addLabel({200, 0, 100, 14}, QStringLiteral("CONSOLIDATION"))
        .setPrintIf(QStringLiteral("tblAllPolls.Misc Info 3 = -1"));
    r.addBand(BandKind::Detail, 20).addField({0, 0, 80, 14}, QStringLiteral("Item"));

    const report::Document doc = report::layout(r);
    EXPECT_TRUE(doc.findText(0, QStringLiteral("Store 12")));
    EXPECT_TRUE(doc.findText(0, QStringLiteral("CONSOLIDATION")));
    // The main source still runs through its own rows while the title reads the lookup.
    EXPECT_TRUE(doc.findText(0, QStringLiteral("Item 2")));
}

TEST_F(LayoutHandlers, PrintTimeComesFromTheClock)
{
    // Nothing hands this clock to the report, so it has to be in place before the report is built
    // and laid out.
    testsupport::FakeClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    report::Report r;
    // There is no data source here; a title band prints without one.
    r.addBand(BandKind::Title, 20).addSystemData({0, 0, 200, 14}, report::SystemDataKind::DateTime);
    const report::Document doc = report::layout(r);
    EXPECT_EQ(doc.texts(0), QStringList{QStringLiteral("12/31/2023 11:59:58 PM")});
}

TEST_F(LayoutHandlers, TenThousandRowsWithGroupsAndTotals)
{
    // With 100 rows to a department this gives 100 groups, each with its own header and footer.
    auto rows = salesRows(10000, 100);
    report::Report r;
    r.setDataSource(rows.get(), QStringLiteral("TheTable"));
    declareListing(r);
    auto& group = r.addGroupHeader(QStringLiteral("Dept"), 20);
    group.addField({0, 0, 80, 14}, QStringLiteral("Dept"));
    r.addGroupFooter(group, 20).addExpression({300, 0, 80, 14}, QStringLiteral("SUM(Amount)"));
    r.addBand(BandKind::Summary, 20)
        .addExpression({300, 0, 80, 14}, QStringLiteral("SUM(Amount)"))
        .setMask(QStringLiteral("0.00"))
        .setName(QStringLiteral("total"));
    r.addBand(BandKind::PageFooter, 20).addSystemData({0, 0, 100, 14}, report::SystemDataKind::PageOfCount);

    const report::Document doc = report::layout(r);
    // Follows the rule by which salesRows fills in amounts. Multiples of 1.5 of this size are
    // exact as doubles, so the order of adding cannot change the result.
    double expected = 0;
    for (int i = 0; i < 10000; ++i)
        expected += i % 3 == 0 ? 0 : i * 1.5;
    // The headers and footer leave 660 points, or 33 bands a page. The 10000 rows, 200 group bands
    // and the summary need at least 310 pages.
    ASSERT_GT(doc.pageCount(), 300);
    EXPECT_EQ(named(doc, doc.pageCount() - 1, QStringLiteral("total")).front()->text(),
              report::formatMask(expected, u"0.00"));
    // One arg call replaces both %1 markers, so the last page must carry the full page count
    // twice.
    EXPECT_TRUE(doc.findText(doc.pageCount() - 1,
                             QStringLiteral("Page %1 of %1").arg(doc.pageCount())));
}

} // namespace
