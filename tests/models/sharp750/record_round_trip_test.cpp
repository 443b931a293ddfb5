// Every 750 table, one register record each: the record decodes to the expected row, and the row
// encodes back to the same characters, once from the record the row keeps and once from the
// fields alone. Cases are files under tests/fixtures/sharp750/tables:
//   <class>[-<case>].record  the record: one line of hex text; lines starting with "#" are notes,
//                            "@fieldlen <k>=<characters>" sets a field width of the register
//                            file, "@block <n>" the block the record came in (2 unless said),
//                            "@set <field>=<value>" changes the row after decoding (a column the
//                            register does not hold).
//   <class>[-<case>].rows    the decoded row: "<field>=<value>" a line, in table order.
#include "tests/models/sharp750/machine_750.h"

#include "models/common/record_layout.h"
#include "platform/db/table.h"
#include "platform/db/table_def.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/models/sharp750/fixture_cases.h"

#include <gtest/gtest.h>

namespace {

// Rewrites the .rows files from what the decoders give. Never leave it on: a test below fails
// while it is.
constexpr bool kUpdateFixtures = false;

using RecordCase = FixtureCase;

std::vector<RecordCase> discover()
{
    return discoverFixtures("tables", QStringLiteral("*.record"));
}

struct RecordFile
{
    QByteArray record;
    std::vector<std::pair<int, int>> fieldLens;
    int block = 2;
    std::vector<std::pair<QString, QString>> sets;
};

RecordFile readRecordFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    RecordFile parsed;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("@fieldlen "))) {
            const QStringList parts = line.mid(10).split(QLatin1Char('='));
            parsed.fieldLens.emplace_back(parts.value(0).toInt(), parts.value(1).toInt());
        } else if (line.startsWith(QLatin1String("@block "))) {
            parsed.block = line.mid(7).toInt();
        } else if (line.startsWith(QLatin1String("@set "))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            parsed.sets.emplace_back(line.mid(5, eq - 5), line.mid(eq + 1));
        } else {
            parsed.record += raw.trimmed();
        }
    }
    return parsed;
}

QString valueText(const db::FieldDef& def, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (def.kind) {
    case db::FieldKind::Logical:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case db::FieldKind::Money:
        return QString::number(value.toDouble(), 'f', 2);
    case db::FieldKind::Number:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString dumpRow(db::Table& table)
{
    QString text;
    for (const db::FieldDef& def : table.def().fields) {
        if (db::sameName(def.name, QString::fromLatin1(sharp::RecordLayout::kRegisterRecord)))
            continue;
        text += def.name + QLatin1Char('=') + valueText(def, table.value(def.name)) + QLatin1Char('\n');
    }
    return text;
}

QString rowsPath(const QString& recordPath)
{
    QString path = recordPath;
    path.chop(QStringLiteral("record").size());
    return path + QStringLiteral("rows");
}

QString className(const QString& recordPath)
{
    return QFileInfo(recordPath).completeBaseName().section(QLatin1Char('-'), 0, 0);
}

} // namespace

TEST(Sharp750RecordFixtures, UpdateSwitchIsOff)
{
    EXPECT_FALSE(kUpdateFixtures) << "the fixture update switch must not stay on";
}

class Sharp750RecordRoundTrip : public Machine750Test, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(Sharp750RecordRoundTrip, DecodesAndEncodesTheSameRecord)
{
    const RecordFile input = readRecordFile(GetParam().path);
    tEcrPrgSharp750* prg = program(className(GetParam().path).toLatin1().constData());
    ASSERT_NE(prg, nullptr);
    for (const auto& [k, width] : input.fieldLens)
        prg->SetFieldLen(k, width);
    prg->SetBlkNum(input.block);
    const int recSize = prg->GetPrgRecSize();
    ASSERT_EQ(input.record.size(), recSize) << "record length";

    // Received: records start at character 10 of the block.
    QByteArray received(tEcrFnct::kBlockBufferSize, '0');
    std::copy(input.record.begin(), input.record.end(), received.begin() + 10);
    db::Table& table = emptyTable(*prg);
    table.append();
    int pos = 10;
    prg->BufToRec(table, received, pos, 0);
    table.post();
    EXPECT_EQ(pos, 10 + recSize);

    const QString rows = dumpRow(table);
    QFile expectedFile(rowsPath(GetParam().path));
    if (kUpdateFixtures) {
        ASSERT_TRUE(expectedFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expectedFile.write(rows.toLatin1());
    } else {
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << expectedFile.fileName().toStdString();
        EXPECT_EQ(rows, QString::fromLatin1(expectedFile.readAll()));
    }

    if (!input.sets.empty()) {
        table.edit();
        for (const auto& [field, value] : input.sets)
            table.setValue(field, value);
        table.post();
    }
    auto encode = [&] {
        QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
        int at = 8;
        prg->BufFromRec(sent, table, at, 0);
        EXPECT_EQ(at, 8 + recSize);
        return sent.mid(8, recSize);
    };
    EXPECT_EQ(encode(), input.record) << "from the record the row keeps";
    table.edit();
    table.setValue(QString::fromLatin1(sharp::RecordLayout::kRegisterRecord), QVariant());
    table.post();
    EXPECT_EQ(encode(), input.record) << "from the fields alone";
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(Tables, Sharp750RecordRoundTrip, ::testing::ValuesIn(discover()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// --- What the register holds beyond the modelled fields -----------------------------------------

struct KeptBitsCase
{
    std::string name;
    const char* className;
    QByteArray record;
    int keptAt;   // characters no field models
    int keptLen;
    const char* editField; // changed before the send
    QVariant editValue;
};

void PrintTo(const KeptBitsCase& c, std::ostream* os)
{
    *os << c.name;
}

class Sharp750KeptBits : public Machine750Test, public ::testing::WithParamInterface<KeptBitsCase>
{
};

TEST_P(Sharp750KeptBits, SurviveAnEditedSend)
{
    const KeptBitsCase& c = GetParam();
    tEcrPrgSharp750* prg = program(c.className);
    ASSERT_NE(prg, nullptr);
    ASSERT_EQ(c.record.size(), prg->GetPrgRecSize());
    prg->SetBlkNum(2);
    QByteArray received(tEcrFnct::kBlockBufferSize, '0');
    std::copy(c.record.begin(), c.record.end(), received.begin() + 10);
    db::Table& table = emptyTable(*prg);
    table.append();
    int pos = 10;
    prg->BufToRec(table, received, pos, 0);
    table.post();
    table.edit();
    table.setValue(QString::fromLatin1(c.editField), c.editValue);
    table.post();

    QByteArray sent(tEcrFnct::kBlockBufferSize, '0');
    int at = 8;
    prg->BufFromRec(sent, table, at, 0);
    const QByteArray record = sent.mid(8, c.record.size());
    EXPECT_EQ(record.mid(c.keptAt, c.keptLen), c.record.mid(c.keptAt, c.keptLen));
    EXPECT_NE(record, c.record) << "the edit reached the record";
    prg->CloseTable();
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Sharp750KeptBits,
    ::testing::Values(
        // Bits 5 to 7 of the preset's first byte are the register's own.
        KeptBitsCase{"PresetFirstByte", "tEcrPrgSharp750Preset", "E0" + QByteArray(62, '0'), 0, 1, "Reg Code", 1234},
        // The grand-total record's characters 42 to 69 carry nothing the PC shows.
        KeptBitsCase{"GrandTotalTail", "tEcrPrgSharp750GTCurnt", QByteArray(42, '0') + QByteArray(28, '7'), 42, 28,
                     "GT 2", 12.5},
        // Bits 1 to 7 of the in-line "Retry" byte.
        KeptBitsCase{"InlineRetryByte", "tEcrPrgSharp750InlinePreset",
                     QByteArray(8, '0') + "FE" + QByteArray(134, '0'), 8, 1, "Retry", true},
        // The system parameters' unused first byte and the unused bits 5-7 of byte 46.
        KeptBitsCase{"SrvUnusedByte", "tEcrPrgSharp750Srv", "C3" + QByteArray(118, '0'), 0, 2, "InLine System", true}),
    [](const ::testing::TestParamInfo<KeptBitsCase>& info) { return info.param.name; });
