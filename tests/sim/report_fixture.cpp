#include "tests/sim/report_fixture.h"

#include <QFile>
#include <QList>

namespace sim {

namespace {

// Fields in a file-allocation header.
constexpr int kAllocFields = 48;

QByteArray hex2(int value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}

bool fail(QString* error, const QString& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

} // namespace

std::optional<ReportFixture> readReportFixture(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    ReportFixture fixture;
    std::vector<QList<QByteArray>> data;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "@header") {
            std::vector<int> widths(kAllocFields, 0);
            for (qsizetype i = 1; i < words.size(); ++i) {
                const QList<QByteArray> kv = words[i].split('=');
                const int field = kv.value(0).toInt();
                if (kv.size() != 2 || field < 0 || field >= kAllocFields) {
                    fail(error,
                         QStringLiteral("%1: bad field width %2").arg(path, QString::fromLatin1(words[i])));
                    return std::nullopt;
                }
                widths[std::size_t(field)] = kv.value(1).toInt();
            }
            QByteArray text = "/HDR1/"
                              "01"
                              "01"
                              "0000"
                              "000000"
                              "01"
                              "01";
            for (int width : widths)
                text += hex2(width);
            fixture.blockTexts.insert(fixture.blockTexts.begin(), text);
        } else if (words[0] == "@data") {
            data.push_back(words.mid(1));
        } else if (words[0] == "@option") {
            const QList<QByteArray> kv = words.value(1).split('=');
            fixture.options.emplace_back(kv.value(0).toInt(), kv.value(1).toInt());
        } else if (words[0] == "@fractional") {
            fixture.fractional = words.value(1) == "true";
        } else {
            fail(error, QStringLiteral("%1: unknown line %2").arg(path, QString::fromLatin1(line)));
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        QByteArray text = "0000" + hex2(int(data[i].size())) + (i + 1 == data.size() ? "01" : "00");
        for (const QByteArray& record : data[i])
            text += record;
        fixture.records += int(data[i].size());
        fixture.blockTexts.push_back(text);
    }
    return fixture;
}

} // namespace sim
