#include "models/common/setting_descriptors.h"

#include "core/model/sharp/hex_text.h"
#include "platform/db/table.h"

#include <algorithm>
#include <cstring>

namespace sharp {

namespace settings {

std::vector<RecordField> recordsOf(std::span<const Setting> table)
{
    std::vector<RecordField> records;
    records.reserve(table.size());
    for (const Setting& setting : table)
        records.push_back(setting.record);
    return records;
}

std::vector<FormEntry> formEntriesOf(std::span<const Setting> table)
{
    std::vector<FormEntry> entries;
    for (const Setting& setting : table)
        if (setting.page != nullptr)
            entries.push_back({setting.record.name, setting.page, setting.caption, setting.items});
    return entries;
}

std::vector<Setting> withDelta(std::span<const Setting> base, std::span<const char* const> dropped,
                               std::span<const Caption> captions, std::span<const Setting> added)
{
    const auto named = [](const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; };
    std::vector<Setting> table;
    for (Setting setting : base) {
        if (std::any_of(dropped.begin(), dropped.end(), [&](const char* name) { return named(name, setting.record.name); }))
            continue;
        for (const Caption& caption : captions)
            if (named(caption.field, setting.record.name))
                setting.caption = caption.caption;
        table.push_back(setting);
    }
    table.insert(table.end(), added.begin(), added.end());
    return table;
}

} // namespace settings

namespace {

constexpr SrvCodes::SpeedCode kSpeedCodes[] = {
    {1, 0, 0}, {2, 0, 1}, {4, 0, 2}, {0, 0, 3}, {9, 1, 0}, {16, 1, 1}, {18, 1, 2}, {8, 1, 3},
};

constexpr int kStampLogoItem = 4;
constexpr int kStampLogoHeld = 5;

// "GLU PBLU System" and "GLU PBLU Code Entry Compu" share one code: 2 + 2 x system + compulsory.
int gluCode(qint64 system, bool compulsory)
{
    return (system == 0 ? 2 : 4) + (compulsory ? 1 : 0);
}

} // namespace

std::span<const SrvCodes::SpeedCode> SrvCodes::SpeedCodes()
{
    return kSpeedCodes;
}

bool SrvCodes::Encode(const QString& field, QByteArray& Buf, int at, db::Table& Table)
{
    if (field == QLatin1String("Stamp Logo Msg Control")) {
        const qint64 item = std::max<qint64>(Table.value(field).toLongLong(), 0);
        sharp::BitsToBuf(Buf, at, 0, 3, int(item == kStampLogoItem ? kStampLogoHeld : item));
        return true;
    }
    if (field.startsWith(QLatin1String("GLU PBLU"))) {
        sharp::BitsToBuf(Buf, at, 4, 3,
                         gluCode(Table.value(QStringLiteral("GLU PBLU System")).toLongLong(),
                                 Table.value(QStringLiteral("GLU PBLU Code Entry Compu")).toBool()));
        return true;
    }
    if (field.startsWith(QLatin1String("SRN"))) {
        const QVariant speed = Table.value(QStringLiteral("SRN Trans Speed"));
        const QVariant wait = Table.value(QStringLiteral("SRN Carrier Off Wait"));
        // A speed or wait the register does not know (a blank one is a code the register sent
        // that the list has no name for) leaves the byte as it is.
        if (speed.isNull() || wait.isNull())
            return true;
        for (const SpeedCode& code : kSpeedCodes)
            if (code.speed == speed.toLongLong() && code.wait == wait.toLongLong())
                sharp::BinNumToBuf(Buf, at, 2, code.code);
        return true;
    }
    return false;
}

bool SrvCodes::Decode(const QString& field, const QByteArray& Buf, int at, db::Table& Table)
{
    if (field == QLatin1String("Stamp Logo Msg Control")) {
        const int held = sharp::BitsFromBuf(Buf, at, 0, 3);
        Table.setValue(field, held == kStampLogoHeld ? kStampLogoItem : held);
        return true;
    }
    if (field.startsWith(QLatin1String("GLU PBLU"))) {
        const int code = sharp::BitsFromBuf(Buf, at, 4, 3);
        // Codes other than 2 to 5 read as GLU, compulsory.
        const bool known = code >= 2 && code <= 5;
        if (field == QLatin1String("GLU PBLU System"))
            Table.setValue(field, known ? (code - 2) / 2 : 1);
        else
            Table.setValue(field, known ? (code % 2) == 1 : true);
        return true;
    }
    if (field.startsWith(QLatin1String("SRN"))) {
        const qint64 held = sharp::BinNumFromBuf(Buf, at, 2);
        // A code not in the list leaves both fields as they were.
        for (const SpeedCode& code : kSpeedCodes)
            if (code.code == held)
                Table.setValue(field, field == QLatin1String("SRN Trans Speed") ? code.speed : code.wait);
        return true;
    }
    return false;
}

} // namespace sharp
