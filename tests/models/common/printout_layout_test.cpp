// Every family's report printouts, each over a poll imported from its decoder fixture
// (tests/fixtures/<family>/reports) on every model that lists the report, laid out as they print:
// every totals value stands under a column heading, and every date the printout makes from a date
// value (the poll's dates, the print date) follows the short date form the settings give, here one
// that writes the day first.
#include "core/model/polls/all_polls.h"
#include "core/model/polls/printout.h"
#include "core/model/tecr_rpt.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "tests/models/common/registered_models.h"
#include "tests/models/report_poll_machine.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

// The fixture of `reportClass` in any family's folder: its own file, else its first case.
std::optional<QString> fixtureOf(const QByteArray& reportClass)
{
    // Two kinds of name are tried in each sharp* folder, folders taken in name order. An exact
    // "<class>.blocks" ends the search at once, even when an earlier folder already gave a
    // "<class>-*.blocks" case, so a class's own file wins wherever it lies.
    const QDir root(QStringLiteral(KERVALE_FIXTURES));
    std::optional<QString> found;
    for (const QString& family : root.entryList({QStringLiteral("sharp*")}, QDir::Dirs, QDir::Name)) {
        const QDir reports(root.filePath(family + QStringLiteral("/reports")));
        const QString name = QString::fromLatin1(reportClass);
        if (reports.exists(name + QStringLiteral(".blocks")))
            return reports.filePath(name + QStringLiteral(".blocks"));
        const QStringList cases =
            reports.entryList({name + QStringLiteral("-*.blocks")}, QDir::Files, QDir::Name);
        // Keeps the case from the first folder that has one. The loop goes on, since a later
        // folder may still hold the class's own file.
        if (!found && !cases.isEmpty())
            found = reports.filePath(cases.first());
    }
    return found;
}

// Where a placed text's ink lies across the page.
struct Span
{
    // Both edges are in the page's coordinates, as the placed item's rectangle is, so spans of
    // items from different bands can be compared directly.
    qreal left = 0;
    qreal right = 0;
};

// Measures the widest line and sets it against the edge or centre that the alignment names. Text
// 30 wide in a rectangle from 100 to 180 lies at 150-180 when right aligned, 125-155 when centred
// and 100-130 otherwise. The rectangle alone would not do: two wide boxes can overlap while the
// words in them stand apart.
Span inkOf(const report::PlacedItem& item)
{
    qreal width = 0;
    for (const QString& line : item.lines)
        width = std::max(width, report::textWidth(item.font, line));
    // Text wider than its box counts as filling the box, so a span does not reach past the
    // rectangle and overlap a neighbouring column's heading.
    width = std::min(width, item.rect.width());
    if (item.alignment & Qt::AlignRight)
        return {item.rect.right() - width, item.rect.right()};
    if (item.alignment & Qt::AlignHCenter)
        return {item.rect.center().x() - width / 2, item.rect.center().x() + width / 2};
    return {item.rect.left(), item.rect.left() + width};
}

// An item belongs to a band when its centre lies inside it, so one that sticks out a little over a
// band's edge is still counted there.
bool inBands(const report::Page& page, const report::PlacedItem& item,
             std::initializer_list<report::BandKind> kinds)
{
    for (const report::PlacedBand& band : page.bands) {
        if (std::find(kinds.begin(), kinds.end(), band.kind) != kinds.end() &&
            band.rect.contains(item.rect.center()))
            return true;
    }
    return false;
}

// A total: figures, with no word among them ("$1,172.50", "-3", "(12.00)", "8:30").
bool isFigure(const QString& text)
{
    // Signs, brackets and dollar signs may lead, then a digit must come, and one closing bracket
    // or percent sign may end it. "12.5%" matches; "12/17/2026" does not, for its slashes, nor
    // does "3 items".
    static const QRegularExpression figure(QStringLiteral("^[-($]*[0-9][0-9,.:]*[)%]?$"));
    return figure.match(text.trimmed()).hasMatch();
}

// Keeps what a printout tells: only that a poll has nothing to print.
class Told final : public ui::Prompter
{
public:
    // The messages are judged when the object goes out of scope, so one unexpected text anywhere
    // in the run fails the test that owns it.
    ~Told() override
    {
        for (const QString& text : texts)
            EXPECT_EQ(text, QStringLiteral("No Data Available"));
    }
    ui::Button message(ui::MessageKind, const QString& text, ui::Buttons, ui::Button defaultButton,
                       const QString& = {}) override
    {
        // The text is stored for the destructor, and the default button is answered so that the
        // printing code goes on without a user.
        texts << text;
        return defaultButton;
    }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return {};
    }
    std::optional<QString> directory(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }

    QStringList texts;
};

// The steps go in order: imported() stores a fixture as a poll and gives its id, then laidOut()
// prints that poll and pollValue() reads its row back for comparison.
class PrintoutLayout : public ReportPollMachine<tEcrSharp750RAC1A, &registerSharpFamilies>
{
protected:
    // The poll's printout as it is laid out for printing.
    report::Document laidOut(tEcrRpt& report, qint32 pollId)
    {
        std::optional<report::Document> document;
        // The callback writes to a local variable by reference, which is why the output is reset
        // below before this method returns. If more than one document is made, the last is kept.
        SetPrintoutOutput([&](const report::Document& made, bool) { document = made; });
        Present(report, true, pollId);
        SetPrintoutOutput({});
        // When nothing was handed over, the result is an empty document, which the test passes
        // over by its page count.
        return document.value_or(report::Document{});
    }

    // The fixture's poll imported with `report`; nothing when the fixture needs more than its own
    // program rows (its decoder's tests set that up).
    std::optional<qint32> imported(tEcrRpt& report, const QString& path)
    {
        const std::optional<sim::ReportFixture> poll = sim::readReportFixture(path);
        if (!poll)
            return std::nullopt;
        // The options and program rows are put in place before the import, so that the report
        // reads the work file under the settings the fixture states.
        for (const auto& [n, value] : poll->options)
            report.SetIntOpt(n, value);
        try {
            sim::applyProgramRows(*poll, *report.Owner());
            sim::applyFractional(*poll, *report.Owner());
        } catch (const std::exception&) {
            return std::nullopt; // rows of a program another model of the family has
        }
        const ReportImportResult result = FileToTbl(report, sim::writeFixtureWorkFile(*poll, m_root.path()));
        if (!result.ok)
            return std::nullopt;
        return result.pollId;
    }

    // The poll row's date and time fields, as the index holds them.
    QDateTime pollValue(qint32 pollId, const char* field)
    {
        TdmAllPolls& polls = dmAllPolls();
        polls.OpenAllPolls();
        // A poll that isn't found gives an invalid date, which the caller's isValid() check leaves
        // unjudged.
        if (!polls.FindPoll(pollId))
            return {};
        return polls.tblAllPolls().value(QString::fromLatin1(field)).toDateTime();
    }
};

// A poll read on the 17th of December: read day first it is 17/12/2026, never 12/17/2026.
const QDateTime kPolled(QDate(2026, 12, 17), QTime(9, 41));

TEST_F(PrintoutLayout, TotalsStandUnderTheirHeadingsAndDatesFollowTheShortDateForm)
{
    base::LocaleProfile dayFirst;
    dayFirst.setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    const base::ScopedLocaleOverride regional(dayFirst);
    m_clock.setNow(kPolled);
    // Declared before the override, so it is destroyed after it: the prompter is no longer in use
    // when its texts are judged.
    Told told;
    const ui::ScopedPrompterOverride answers(told);

    std::set<QByteArray> printed;
    int totalsJudged = 0;
    for (const TClass* model : modeltest::completeModels()) {
        make(*model);
        // Reports are numbered from 1, so the last index is RptCount() itself.
        for (qint32 i = 1; i <= m_ecr->RptCount(); ++i) {
            tEcrRpt& report = *m_ecr->Rpt(i);
            const QByteArray reportClass = report.ClassName();
            const std::optional<QString> fixture = fixtureOf(reportClass);
            // Each class is judged once, on the first model where its fixture imports. A failed
            // import does not enter the class in the set, so a later model that lists it gets
            // another try.
            if (!fixture || printed.contains(reportClass))
                continue;
            const std::optional<qint32> pollId = imported(report, *fixture);
            if (!pollId)
                continue;
            // Entered before the page count is looked at: a class whose poll has nothing to print
            // counts as printed and isn't tried again.
            printed.insert(reportClass);
            const std::string where = model->Name().toStdString() + " " + reportClass.toStdString();
            SCOPED_TRACE(where);
            const report::Document document = laidOut(report, *pollId);
            if (document.pageCount() == 0)
                continue;

            const report::Page& first = document.pages.front();
            const QString printDate = base::localeProfile().dateText(kPolled.date());
            const report::PlacedItem* datePrinted = nullptr;
            for (const report::PlacedItem& item : first.items) {
                if (item.name == QStringLiteral("qrDatePrinted"))
                    datePrinted = &item;
                for (const auto& [name, field] : {std::pair{"qrPollDate", allpolls::kPollDate},
                                                  std::pair{"qrEcrDate", allpolls::kEcrDate}}) {
                    const QDateTime value = pollValue(*pollId, field);
                    // Only the start of the text is compared, which leaves room for a time after
                    // the date. A printout without this item passes, unlike the print date below,
                    // which must be there.
                    if (item.name == QLatin1String(name) && value.isValid()) {
                        EXPECT_TRUE(item.text().startsWith(base::localeProfile().dateText(value.date())))
                            << name << " \"" << item.text().toStdString() << "\"";
                    }
                }
            }
            EXPECT_TRUE(datePrinted != nullptr && datePrinted->text() == printDate)
                << (datePrinted ? datePrinted->text().toStdString() : "no print date");

            for (const report::Page& page : document.pages) {
                // Headings are gathered anew for each page, as a total is compared by position
                // with those on its own page. The pointers refer to items of the document, which
                // must stay unchanged meanwhile.
                std::vector<const report::PlacedItem*> headings;
                for (const report::PlacedItem& item : page.items) {
                    if (item.kind == report::PlacedKind::Text && !item.text().trimmed().isEmpty() &&
                        inBands(page, item, {report::BandKind::ColumnHeader}))
                        headings.push_back(&item);
                }
                // A page without column headings has nothing to stand under, so its totals are
                // neither judged nor counted.
                if (headings.empty())
                    continue;
                for (const report::PlacedItem& item : page.items) {
                    if (item.kind != report::PlacedKind::Text || !isFigure(item.text()) ||
                        !inBands(page, item, {report::BandKind::Summary, report::BandKind::GroupFooter}))
                        continue;
                    ++totalsJudged;
                    const Span total = inkOf(item);
                    const bool underAHeading =
                        std::any_of(headings.begin(), headings.end(), [&](const auto* heading) {
                            const Span title = inkOf(*heading);
                            // The spans must truly overlap. A total at 150-180 fails under a
                            // heading at 120-150, which only touches it, and passes under one at
                            // 120-151.
                            return total.left < title.right && title.left < total.right;
                        });
                    QStringList titles;
                    for (const report::PlacedItem* heading : headings)
                        titles << QStringLiteral("%1 (%2-%3)")
                                      .arg(heading->text())
                                      .arg(inkOf(*heading).left)
                                      .arg(inkOf(*heading).right);
                    EXPECT_TRUE(underAHeading)
                        << "the total " << item.text().toStdString() << " (" << total.left << "-"
                        << total.right << ") stands under no heading of "
                        << titles.join(QStringLiteral(", ")).toStdString();
                }
            }
        }
    }
    // The loops skip whatever has no fixture, import, pages or headings, so a broken setup could
    // pass with nothing judged. These floors make such a run fail.
    EXPECT_GT(printed.size(), 100u);
    EXPECT_GT(totalsJudged, 100);
}

} // namespace
