/*
 * Builds the blocks of a small sales report and decodes them again on the import side.
 * saleBlockTexts writes what the simulated register sends, BufToRec takes the records apart one by
 * one, and rowsOfPoll reads the stored rows back for comparison. The writer and BufToRec share one
 * record layout and must change together. The preset program at the end supplies the register
 * numbers for consolidations.
 */
#include "tests/comm/link/report_test_model.h"

#include "core/model/polls/all_polls.h"
#include "core/model/polls/report_import.h"
#include "core/model/table_fields.h"
#include "core/model/tecr.h"
#include "platform/db/table.h"

#include <array>

KV_DEFINE_OBJECT(tEcrRptSharpLinkSales)

namespace {

const QString kCodeField = QStringLiteral("Code");
const QString kAmountField = QStringLiteral("Amount");

// Pads to the width but does not cut a longer value, so a code above 0xFFFF would shift the rest
// of its record.
QByteArray hex(qint64 value, int width)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

} // namespace

namespace linktest {

std::vector<QByteArray> saleBlockTexts(const std::vector<SaleRow>& rows)
{
    // The allocation entry: file 0x21, table 1, the record count, widths 2 and 3 bytes.
    QByteArray header = QByteArray(6, '0') + "2101" + hex(qint64(rows.size()), 4) + QByteArray(6, '0') + "0101";
    header += "0203";
    header = header.leftJustified(120, '0');
    std::vector<QByteArray> blocks{header};
    // Runs once even without rows, so an empty report still gets a data block with the last-block
    // mark.
    for (std::size_t first = 0; first < rows.size() || first == 0; first += 6) {
        const std::size_t end = std::min(rows.size(), first + 6);
        // The header is block 0, so the list's size is the number of the next block.
        QByteArray text = "21" + hex(qint64(blocks.size()), 2) + "000";
        text += end == rows.size() ? '1' : '0';
        for (std::size_t i = first; i < end; ++i) {
            text += hex(rows[i].code, 4);
            // The sign follows the five digits: code 2 with amount -100 gives "000200100D".
            text += QByteArray::number(qAbs(rows[i].amount)).rightJustified(5, '0') + (rows[i].amount < 0 ? "D" : "0");
        }
        blocks.push_back(text);
        if (rows.empty())
            break;
    }
    return blocks;
}

} // namespace linktest

const db::TableDef& tEcrRptSharpLinkSales::tableDef() const
{
    static constexpr std::array<FieldSpec, 3> kFields{{
        {"Poll Id", db::FieldKind::LongInt, 0, true},
        {"Code", db::FieldKind::LongInt},
        {"Amount", db::FieldKind::LongInt},
    }};
    // Poll first, then code: the rows of one poll come out in code order.
    static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Poll Id;Code", true}}};
    static const db::TableDef def = buildTableDef(kFields, kIndexes);
    return def;
}

void tEcrRptSharpLinkSales::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    Table.setValue(kCodeField, BinNumFromBuf(Buf, Pos, 4));
    Table.setValue(kAmountField, BcdNumFromBuf(Buf, Pos + 4, 6, true));
    // Moves the caller's position on to the next record.
    Pos += linktest::kSaleRecordSize;
}

void tEcrRptSharpLinkSales::BufToAllPoll(db::Table& Table, const QByteArray& Buf)
{
    tEcrRptSharp::BufToAllPoll(Table, Buf);
    // Stays 0 if the model has no such program or its table is empty.
    qint64 zCounter = 0;
    if (tEcrPrg* counts = Owner() ? Owner()->FindPrgByClass("tEcrPrgSharp750ZCounts") : nullptr) {
        db::Table& table = counts->OpenTable();
        if (table.first())
            zCounter = table.field(QStringLiteral("Price")).asInteger();
        counts->CloseTable();
    }
    db::Table& polls = dmAllPolls().tblAllPolls();
    polls.edit();
    polls.setValue(QString::fromLatin1(allpolls::kZCounter), zCounter);
    polls.post();
}

std::vector<linktest::SaleRow> tEcrRptSharpLinkSales::rowsOfPoll(qint32 pollId)
{
    std::vector<linktest::SaleRow> rows;
    const std::unique_ptr<db::Table> table = OpenRptTable(*this);
    for (bool more = table->first(); more; more = table->next()) {
        if (table->field(QStringLiteral("Poll Id")).asInteger() != pollId)
            continue;
        // Block 1's row holds only the poll; the first record fills it.
        rows.push_back({table->field(kCodeField).asInteger(), table->field(kAmountField).asInteger()});
    }
    return rows;
}

const db::TableDef& tEcrPrgSharpLinkPreset::tableDef() const
{
    static const db::TableDef def = [] {
        // The field specs take bare character pointers, so the names live in static storage.
        static std::array<QByteArray, 16> names;
        std::array<FieldSpec, 17> fields{};
        fields[0] = {"Key", db::FieldKind::Short, 0, true};
        for (int n = 1; n <= 16; ++n) {
            names[std::size_t(n - 1)] = "Register " + QByteArray::number(n);
            fields[std::size_t(n)] = {names[std::size_t(n - 1)].constData(), db::FieldKind::Alpha, 20};
        }
        static constexpr std::array<IndexSpec, 1> kIndexes{{{"", "Key", true}}};
        return buildTableDef(fields, kIndexes);
    }();
    return def;
}

void tEcrPrgSharpLinkPreset::setRegisters(const QStringList& registers)
{
    db::Table& table = OpenTable();
    // Starts from the first row again after each deletion until the table is empty.
    while (table.first())
        table.deleteRecord();
    table.append();
    table.setValue(QStringLiteral("Key"), 1);
    // Entries after the sixteenth are ignored, as the table has no fields for them.
    for (int n = 1; n <= registers.size() && n <= 16; ++n)
        table.setValue(QStringLiteral("Register %1").arg(n), registers[n - 1]);
    table.post();
    CloseTable();
}
