/*
 * Turns one poll into a laid-out document and hands it to the printer, the preview or an installed
 * replacement. The constructor builds the bands once; Run then opens the poll, lays out the report
 * and outputs it, in that order. The band callbacks run later than the code that sets them and
 * read the poll's index record through m_sources, which OpenPoll fills. A registered printout
 * class can be reached in two ways: as a form request that runs it, or through MakePrintout, which
 * hands back the object.
 */
#include "core/model/polls/printout.h"

#include "core/model/form_registry.h"
#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/tecr_rpt.h"
#include "platform/base/latin1.h"
#include "platform/base/locale_profile.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"
#include "platform/report/layout.h"
#include "platform/report/painter_renderer.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"
#include "platform/report/table_source.h"
#include "platform/ui/prompter.h"

#include <QPrinter>

#include <array>
#include <map>

namespace {

using base::str;

// Tests false until SetPrintoutOutput stores a function, and OutputPrintout then falls back to
// defaultOutput.
PrintoutOutput& outputOverride()
{
    static PrintoutOutput output;
    return output;
}

void defaultOutput(const report::Document& document, bool print)
{
    if (print) {
        QPrinter printer;
        // The printer must take over the document's page setup before printing, because the item
        // positions were laid out for that page.
        report::setUpPrinter(printer, document.pageSetup);
        report::printDocument(document, printer);
    } else {
        report::showPreview(document);
    }
}

// The title band's layout, in points from the band's top-left corner.
constexpr qreal kRow = 13;
// The title above is 20 points high, so the first row starts 4 points below it.
constexpr qreal kFirstRow = 24;
constexpr qreal kLabelWidth = 90;
constexpr qreal kColumnA = 0;
constexpr qreal kColumnB = 190;
constexpr qreal kColumnC = 400;
constexpr qreal kValueOffsetA = 90;
constexpr qreal kValueOffsetB = 75;
constexpr qreal kValueOffsetC = 55;
// A consolidated poll's captions are longer ("Last Machine:"): its first and last dates and
// its last machine move right to make room.
constexpr qreal kConsolidatedValueX = 370 * 72.0 / 96.0;

struct Caption
{
    const char* name;
    const char* normal;
    const char* consolidated; // nullptr: the same on every poll
};

// buildTitleBand picks these by position and beforeTitle by name, so a changed order puts captions
// beside the wrong values.
constexpr std::array<Caption, 11> kCaptions{{
    {"lblMachineId", "Machine ID:", "First Store:"},
    {"lblStoreNumber", "Store Number:", "Last Store:"},
    {"lblMachineNumber", "Machine Number:", "First Machine:"},
    {"lblPolledDate", "Polled Date:", "First Date:"},
    {"lblEcrDate", "ECR Date:", "Last Date:"},
    {"lblZCounter", "Z Counter:", "Last Machine:"},
    {"lblTotalizer", "Totalizer:", nullptr},
    {"lblType", "Type:", nullptr},
    {"lblArea", "Area:", nullptr},
    {"lblDatePrinted", "Date Printed:", nullptr},
    {"lblPage", "Page:", nullptr},
}};

// The poll fields that move on a consolidated poll.
constexpr std::array<const char*, 3> kMovedFields{{"qrPollDate", "qrEcrDate", "qrZCounter"}};

} // namespace

// The report is given plain pointers to detail and poll, so they are kept here for as long as it
// may read them. movedRects holds the places the moved fields have on an ordinary poll.
struct TQrEcrRpt::Sources
{
    std::unique_ptr<report::DataSource> detail;
    std::unique_ptr<report::TableSource> poll;
    std::array<QRectF, kMovedFields.size()> movedRects;
};

TQrEcrRpt::TQrEcrRpt(tEcrRpt& owner)
    : m_owner(owner), m_report(std::make_unique<report::Report>()), m_sources(std::make_unique<Sources>())
{
    report::PageSetup& page = m_report->pageSetup();
    page.paper = report::PaperSize::Letter;
    page.orientation = report::Orientation::Portrait;
    page.font.size = 9;
    m_report->setPageHeaderOnFirstPage(true);
    m_report->setTitle(owner.RptName());
    buildTitleBand();
    buildCaveatBand();
    m_columnHeaderBand = &m_report->addBand(report::BandKind::ColumnHeader, 16);
    m_detailBand = &m_report->addBand(report::BandKind::Detail, 13);
}

TQrEcrRpt::~TQrEcrRpt() = default;

void TQrEcrRpt::buildTitleBand()
{
    // 24 + 4 * 13 + 8 gives 84 points: the four rows end at 76 and the line at 80 still fits.
    report::Band& band = m_report->addBand(report::BandKind::PageHeader, kFirstRow + 4 * kRow + 8);
    band.setName(QStringLiteral("TitleBand1"));
    m_titleBand = &band;
    band.addSystemData({0, 0, 540, 20}, report::SystemDataKind::ReportTitle)
        .setName(QStringLiteral("qrTitle"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setBold()
        .setFontSize(14);

    const QString poll = str(kPollSource);
    // Row 0 starts at 24 and row 3 at 63.
    auto row = [](int n) { return kFirstRow + n * kRow; };
    auto label = [&](const Caption& caption, qreal x, int rowIndex) {
        band.addLabel({x, row(rowIndex), kLabelWidth, kRow}, str(caption.normal)).setName(str(caption.name));
    };
    // Hands back a pointer because a lambda with a deduced return type would return a copy of the
    // field, and the date formats chained on below would then miss the one in the band.
    auto value = [&](const char* name, const char* field, qreal x, int rowIndex, qreal width) {
        return &band.addField({x, row(rowIndex), width, kRow}, str(field), poll).setName(str(name));
    };

    // Column A: the machine.
    label(kCaptions[0], kColumnA, 0);
    value("qrMachineId", allpolls::kMachineId, kColumnA + kValueOffsetA, 0, 100);
    label(kCaptions[1], kColumnA, 1);
    value("qrStoreNumber", allpolls::kStoreNumber, kColumnA + kValueOffsetA, 1, 100);
    label(kCaptions[2], kColumnA, 2);
    value("qrMachineNumber", allpolls::kMachineNumber, kColumnA + kValueOffsetA, 2, 100);
    // Column B: the dates and the Z counter.
    label(kCaptions[3], kColumnB, 0);
    // The date part follows the locale profile as it stands when the printout is constructed; the
    // time part is fixed.
    value("qrPollDate", allpolls::kPollDate, kColumnB + kValueOffsetB, 0, 120)
        ->setDateFormat(base::localeProfile().shortDateFormat())
        .setTimeFormat(QStringLiteral("h:mm AP"));
    label(kCaptions[4], kColumnB, 1);
    value("qrEcrDate", allpolls::kEcrDate, kColumnB + kValueOffsetB, 1, 120)
        ->setDateFormat(base::localeProfile().shortDateFormat())
        .setTimeFormat(QStringLiteral("h:mm AP"));
    label(kCaptions[5], kColumnB, 2);
    value("qrZCounter", allpolls::kZCounter, kColumnB + kValueOffsetB, 2, 120);
    // Column C: what was read.
    label(kCaptions[6], kColumnC, 0);
    value("qrDataType", allpolls::kDataType, kColumnC + kValueOffsetC, 0, 85);
    label(kCaptions[7], kColumnC, 1);
    value("qrPollType", allpolls::kPollType, kColumnC + kValueOffsetC, 1, 85);
    label(kCaptions[8], kColumnC, 2);
    value("qrPolledArea", allpolls::kPolledArea, kColumnC + kValueOffsetC, 2, 85);
    // The print date and the page.
    label(kCaptions[9], kColumnA, 3);
    band.addSystemData({kColumnA + kValueOffsetA, row(3), 100, kRow}, report::SystemDataKind::Date)
        .setName(QStringLiteral("qrDatePrinted"));
    label(kCaptions[10], kColumnC, 3);
    band.addSystemData({kColumnC + kValueOffsetC, row(3), 60, kRow}, report::SystemDataKind::PageNumber)
        .setName(QStringLiteral("qrPage"));
    band.addShape({0, row(4) + 4, 540, 1}, report::ShapeKind::HorizontalLine);

    // This has to follow the value calls above: the items are found by name and used unchecked, so
    // each name in kMovedFields must already be in the band.
    for (std::size_t i = 0; i < kMovedFields.size(); ++i)
        m_sources->movedRects[i] = band.item(str(kMovedFields[i]))->rect();
    band.setBeforePrint([this](const report::PrintContext&) { return beforeTitle(); });
}

void TQrEcrRpt::buildCaveatBand()
{
    const QString field = allpolls::MiscData(allpolls::kCaveatMiscData);
    report::Band& band = m_report->addBand(report::BandKind::Title, kRow + 6);
    band.setName(QStringLiteral("CaveatBand"));
    band.addField({0, 2, 540, kRow}, field, str(kPollSource)).setName(QStringLiteral("qrCaveat")).setBold();
    // The field name is captured by value because the callback runs long after this function has
    // returned. Returning false leaves the band out, so a poll without a caveat prints no empty
    // line.
    band.setBeforePrint([this, field](const report::PrintContext&) {
        if (m_sources->poll == nullptr)
            return false;
        const QVariant caveat = m_sources->poll->value(field);
        // A caveat of blanks counts as none.
        return !caveat.isNull() && !caveat.toString().trimmed().isEmpty();
    });
}

bool TQrEcrRpt::beforeTitle()
{
    // The captions and places stay as last set, so every poll sets all of them.
    bool consolidated = false;
    // Without an opened poll the band gets its ordinary captions.
    if (m_sources->poll != nullptr) {
        const QVariant mark = m_sources->poll->value(allpolls::MiscInfo(3));
        // Null is ruled out separately because toLongLong would turn it into 0, a number like any
        // other.
        consolidated = !mark.isNull() && mark.toLongLong() == allpolls::kConsolidatedMark;
    }
    for (const Caption& caption : kCaptions) {
        // On a consolidated poll "lblZCounter" reads "Last Machine:", while "lblTotalizer" has no
        // second caption and stays "Totalizer:". A caption not found in the band is passed over;
        // the moved fields below have no such check and must stay in it.
        if (report::Item* item = m_titleBand->item(str(caption.name)))
            item->setText(
                str(consolidated && caption.consolidated != nullptr ? caption.consolidated : caption.normal));
    }
    for (std::size_t i = 0; i < kMovedFields.size(); ++i) {
        report::Item* item = m_titleBand->item(str(kMovedFields[i]));
        // Starting from the saved place, not the current one, brings the field back when an
        // ordinary poll follows a consolidated one.
        QRectF rect = m_sources->movedRects[i];
        // The left edge goes from 190 + 75 = 265 to 277.5. The fields are 120 wide, so they end at
        // 397.5, just short of column C at 400.
        if (consolidated)
            rect.moveLeft(kConsolidatedValueX);
        item->setRect(rect);
    }
    // Comes last, so what it changes in the captions or places is not overwritten for this title.
    TitleBand1BeforePrint(consolidated);
    return true;
}

void TQrEcrRpt::TitleBand1BeforePrint(bool) {}

// Collects the numeric fields that say whether a row holds any figures. Key fields and the poll id
// identify a row and count nothing, so they are left out: a table keyed on the poll id and a
// number A, with a money field B, gives just B.
QStringList TQrEcrRpt::ZeroSkipFields() const
{
    QStringList fields;
    if (m_theTable == nullptr)
        return fields;
    const db::TableDef& def = m_theTable->def();
    QStringList keyFields;
    // A negative index means the table has no primary key; then the poll id is the one numeric
    // field left out.
    if (const int primary = def.primaryIndex(); primary >= 0)
        keyFields = def.indexes[std::size_t(primary)].fields;
    for (const db::FieldDef& field : def.fields) {
        const bool numeric = field.kind == db::FieldKind::Number || field.kind == db::FieldKind::Money ||
                             field.kind == db::FieldKind::Short || field.kind == db::FieldKind::LongInt;
        if (numeric && !keyFields.contains(field.name, Qt::CaseInsensitive) &&
            !db::sameName(field.name, str(allpolls::kPollId)))
            fields.append(field.name);
    }
    return fields;
}

// Finds the poll's index record, then its report rows, and connects both to the report. On NoPoll
// neither source is set by this call; on NoData the poll source is set but the detail source is
// not.
TQrEcrRpt::PollState TQrEcrRpt::OpenPoll(qint32 pollId)
{
    TdmAllPolls& polls = dmAllPolls();
    polls.OpenAllPolls();
    if (!polls.FindPoll(pollId))
        return PollState::NoPoll;
    // Made after FindPoll has succeeded, since the title and caveat bands read the poll's record
    // through this source. Its name must be the one those bands gave their fields.
    m_sources->poll = std::make_unique<report::TableSource>(polls.tblAllPolls());
    m_report->addLookupSource(str(kPollSource), m_sources->poll.get());

    m_theTable = OpenRptTable(m_owner);
    // The index is chosen before the range, because the range bounds apply to the fields of the
    // current index.
    m_theTable->setIndexName(QString());
    // The same bound at both ends keeps the rows of one poll: for poll 12, those whose first index
    // field is 12.
    m_theTable->setRange({pollId}, {pollId});
    if (!m_theTable->first())
        return PollState::NoData;
    m_sources->detail = DetailRows(*m_theTable);
    m_report->setDataSource(m_sources->detail.get(), str(kDetailSource));
    return PollState::Ready;
}

// The source reads the given table directly, so the range set in OpenPoll decides which rows are
// printed, and the table must stay open until the layout is done.
std::unique_ptr<report::DataSource> TQrEcrRpt::DetailRows(db::Table& rows)
{
    return std::make_unique<report::TableSource>(rows);
}

// Needs OpenPoll to have returned Ready, as the layout reads the sources connected there.
report::Document TQrEcrRpt::Layout()
{
    const QStringList zeroSkip = RptZeroSkip ? ZeroSkipFields() : QStringList();
    // The filter is cleared explicitly because the report object keeps its settings from one
    // layout to the next.
    if (zeroSkip.isEmpty())
        m_report->setRowFilter({});
    else
        m_report->setZeroSkip(zeroSkip);
    return report::layout(*m_report);
}

// False means nothing was output. The user is told when the poll has no rows, but a poll missing
// from the index is left to the caller to report.
bool TQrEcrRpt::Run(qint32 pollId, bool print)
{
    switch (OpenPoll(pollId)) {
    case PollState::NoPoll:
        return false;
    case PollState::NoData:
        ui::prompter().information(QStringLiteral("No Data Available"));
        return false;
    case PollState::Ready:
        break;
    }
    // The document is a temporary that ends with this statement, so an output function that needs
    // it later must keep its own copy.
    OutputPrintout(Layout(), print);
    return true;
}

// Passing an empty function brings the default output back.
void SetPrintoutOutput(PrintoutOutput output)
{
    outputOverride() = std::move(output);
}

void OutputPrintout(const report::Document& document, bool print)
{
    if (const PrintoutOutput& output = outputOverride())
        output(document, print);
    else
        defaultOutput(document, print);
}

namespace {

using PrintoutMaker = std::function<std::unique_ptr<TQrEcrRpt>(tEcrRpt&)>;

// Kept beside the form registry because a registered form runs the printout at once, while
// MakePrintout has to return it unrun.
std::map<QString, PrintoutMaker>& printoutMakers()
{
    static std::map<QString, PrintoutMaker> makers;
    return makers;
}

} // namespace

// The caller owns the result, or gets nullptr for an unregistered name. The printout keeps a
// reference to owner, which must therefore outlive it.
std::unique_ptr<TQrEcrRpt> MakePrintout(const QString& className, tEcrRpt& owner)
{
    const auto found = printoutMakers().find(className);
    return found == printoutMakers().end() ? nullptr : found->second(owner);
}

bool registerPrintoutClass(const QString& className, std::function<std::unique_ptr<TQrEcrRpt>(tEcrRpt&)> make)
{
    // The callback takes its own copy of make, so moving the original into the map below does not
    // empty it.
    const bool registered = registerForm(className, [make](const FormRequest& request) {
        // A request whose owner is not a tEcrRpt is refused before a printout is made.
        auto* owner = objectCast<tEcrRpt>(&request.owner);
        if (owner == nullptr)
            return false;
        std::unique_ptr<TQrEcrRpt> printout = make(*owner);
        return printout->Run(request.pollId, request.print);
    });
    // The maker is stored after registerForm accepts the name, so a refused registration leaves
    // the map as it was.
    if (registered)
        printoutMakers().emplace(className, std::move(make));
    return registered;
}

bool unregisterPrintoutClass(const QString& className)
{
    // The maker is dropped whether or not the form was registered; the result speaks for the form
    // alone.
    printoutMakers().erase(className);
    return unregisterForm(className);
}
