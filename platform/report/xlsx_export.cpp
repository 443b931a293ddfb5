#include "platform/report/exporters.h"

#include "platform/report/document.h"
#include "platform/report/errors.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// A display mask as an Excel number format: the same digit places; "%" is a literal in our masks
// but a percentage (value × 100) in Excel's, so it is escaped.
QString excelFormat(const QString& mask)
{
    QString out;
    for (QChar c : mask) {
        if (c == u'%')
            out += QStringLiteral("\\%");
        else
            out += c;
    }
    return out;
}

// Column positions: the left edges of all texts, those within a few points of each other taken
// as one column.
std::vector<qreal> columnEdges(const Document& document)
{
    std::vector<qreal> lefts;
    for (const Page& page : document.pages)
        for (const PlacedItem& item : page.items)
            if (item.kind == PlacedKind::Text)
                lefts.push_back(item.rect.left());
    std::sort(lefts.begin(), lefts.end());
    std::vector<qreal> edges;
    for (qreal left : lefts)
        if (edges.empty() || left - edges.back() > 3.0)
            edges.push_back(left);
    return edges;
}

int columnOf(const std::vector<qreal>& edges, qreal left)
{
    // The last edge at or before `left` (within the merging distance).
    const auto it = std::upper_bound(edges.begin(), edges.end(), left + 0.001);
    return it == edges.begin() ? 0 : int(it - edges.begin()) - 1;
}

class Workbook
{
public:
    explicit Workbook(const QString& path)
        : m_path(path)
        , m_book(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!m_book)
            throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }

    lxw_worksheet* addSheet() { return workbook_add_worksheet(m_book, "Report"); }

    lxw_format* format(bool bold, const QString& numberFormat)
    {
        const auto key = std::make_pair(bold, numberFormat);
        const auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format* f = nullptr;
        if (bold || !numberFormat.isEmpty()) {
            f = workbook_add_format(m_book);
            if (bold)
                format_set_bold(f);
            if (!numberFormat.isEmpty())
                format_set_num_format(f, numberFormat.toUtf8().constData());
        }
        m_formats.emplace(key, f);
        return f;
    }

    void close()
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw Error(QStringLiteral("Cannot write file \"%1\".").arg(m_path).toStdString());
    }

private:
    QString m_path;
    lxw_workbook* m_book;
    std::map<std::pair<bool, QString>, lxw_format*> m_formats;
};

} // namespace

void writeXlsx(const Document& document, const QString& path)
{
    {
        // libxlsxwriter only finds out at the end that a file cannot be made; say so first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
    }
    Workbook book(path);
    lxw_worksheet* sheet = book.addSheet();
    const std::vector<qreal> edges = columnEdges(document);

    lxw_row_t row = 0;
    for (const Page& page : document.pages) {
        for (const auto& line : textLines(page)) {
            std::map<int, QString> joined; // two texts in one column share its cell
            for (const PlacedItem* item : line) {
                const int column = columnOf(edges, item->rect.left());
                lxw_format* format = book.format(item->font.bold, item->number ? excelFormat(item->mask) : QString());
                if (item->number && !joined.count(column) && std::isfinite(*item->number)) {
                    worksheet_write_number(sheet, row, lxw_col_t(column), *item->number, format);
                    joined[column] = QString();
                    continue;
                }
                QString& text = joined[column];
                text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + item->text();
                worksheet_write_string(sheet, row, lxw_col_t(column), text.toUtf8().constData(), format);
            }
            ++row;
        }
    }
    for (size_t c = 0; c < edges.size(); ++c) {
        const qreal width = c + 1 < edges.size() ? edges[c + 1] - edges[c] : 72.0;
        // Excel widths count characters of its default font, about 5.25 points each.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(width / 5.25, 4.0, 60.0), nullptr);
    }
    book.close();
}

} // namespace report
