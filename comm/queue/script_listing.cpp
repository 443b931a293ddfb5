/*
 * Lays out a report in the constructor and fills a row source with one row per script that can be
 * read: its ID and its action titles joined by line breaks. Fields and rows meet by column name,
 * so the names given to the row source and to the detail fields must stay the same. ActionLines
 * does the page arithmetic and cuts a long script so that its band still fits on the page.
 */
#include "comm/queue/script_listing.h"

#include "comm/queue/scripts.h"
#include "platform/report/data_source.h"
#include "platform/report/report.h"

TQrScript::TQrScript(const QStringList& scrptIds)
    : m_rows(std::make_unique<report::RowListSource>(QStringList{QStringLiteral("ScriptId"), QStringLiteral("Actions")}))
    , m_report(std::make_unique<report::Report>())
{
    report::Report& r = *m_report;
    r.setTitle(QStringLiteral("Script Listing"));
    r.pageSetup().paper = report::PaperSize::Letter;
    r.pageSetup().orientation = report::Orientation::Portrait;
    r.setPrintIfEmpty(false);
    const qreal pageHeight = r.pageSetup().pageSize().height();
    const qreal width = r.pageSetup().pageSize().width() - r.pageSetup().margins.left()
                        - r.pageSetup().margins.right();

    report::Band& header = r.addBand(report::BandKind::PageHeader, 24);
    header.addSystemData(QRectF(0, 0, 200, 14), report::SystemDataKind::DateTime);
    header.addSystemData(QRectF(width - 100, 0, 100, 14), report::SystemDataKind::PageNumber, QStringLiteral("Page "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& columns = r.addBand(report::BandKind::ColumnHeader, 20);
    columns.addLabel(QRectF(0, 2, 150, 14), QStringLiteral("Script Id")).setBold();
    columns.addLabel(QRectF(160, 2, 300, 14), QStringLiteral("Actions")).setBold();

    report::Band& detail = r.addBand(report::BandKind::Detail, kBandHeight);
    detail.addField(QRectF(0, 4, 150, 14), QStringLiteral("ScriptId")).setName(QStringLiteral("ScriptId"));
    detail.addMemoField(QRectF(160, 4, width - 160, kLineHeight), QStringLiteral("Actions"))
        .setName(QStringLiteral("Actions"));

    for (const QString& id : scrptIds) {
        const std::unique_ptr<tScrpt> script = FindScript(id);
        if (script == nullptr)
            continue;
        m_rows->addRow({id, ActionLines(*script, pageHeight).join(u'\n')});
    }
    // The report gets a bare pointer while m_rows keeps ownership. m_rows is declared before
    // m_report, so the report is destroyed first and does not outlive its source.
    r.setDataSource(m_rows.get());
}

TQrScript::~TQrScript() = default;

QStringList TQrScript::ActionLines(const tScrpt& script, qreal pageHeight)
{
    QStringList lines;
    qreal band = kBandHeight;
    const qreal limit = pageHeight - kPageBottomReserve - kBandBottomReserve;
    for (qint32 i = 1; i <= script.ActionCount(); ++i) {
        // From the second line on, each line makes the band one line higher; a band that would
        // come too near the page's foot takes one last line saying the rest is left out.
        if (i > 1) {
            band += kLineHeight;
            if (band >= limit) {
                lines.append(QStringLiteral("More Events Not Listed."));
                break;
            }
        }
        lines.append(script.Action(i)->DispTitle());
    }
    return lines;
}
