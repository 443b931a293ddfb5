#pragma once

#include "core/model/sharp/tecr_prg_sharp.h"
#include "core/model/sharp/tecr_sharp.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// A small Sharp family for the program exchanges of the link. Its item program lays a block out
// the way a register does:
//   header   code (2 hex), block number (2 hex), "0" characters, and the last-block mark "1" at
//            position 9 of the block on the line (position 7 of the header); a RAM-file program
//            (code 192 and above) has a longer header with the mark at RamFlByteSz + 7.
//   records  20 characters each, at most three a block: "Code" 4 hex characters, "Price" 6
//            signed decimal characters, "Name" 10 characters of hex text (five characters).
// The first block of a table is its header alone; the register sends it first and the program
// sends it first.
namespace linktest {

inline constexpr int kItemRecordSize = 20;
inline constexpr int kRamFileByteSize = 20;

struct ItemRow
{
    qint64 code = 0;
    qint64 price = 0;
    QString name;
    bool operator==(const ItemRow&) const = default;
};

// The register's blocks of a table of `rows` for a program with `code`, as block texts (what lies
// between the sequence character and the check), written out here character by character.
std::vector<QByteArray> itemBlockTexts(int code, const std::vector<ItemRow>& rows);

} // namespace linktest

class tEcrPrgSharpLinkItem : public tEcrPrgSharp
{
    KV_OBJECT(tEcrPrgSharpLinkItem, tEcrPrgSharp)
public:
    tEcrPrgSharpLinkItem() = default;
    explicit tEcrPrgSharpLinkItem(QString name, qint32 code = 0x0A) : m_name(std::move(name)), m_code(code) {}

    QString GetPrgName() const override { return m_name; }
    qint32 GetPrgCode() const override { return m_code; }
    qint32 GetPrgRecSize() const override { return linktest::kItemRecordSize; }
    QByteArray GetPrgRjeCode() const override { return m_rjeCode; }
    const TClass* NextPrgClass() override { return m_next; }
    const db::TableDef& tableDef() const override;

    void BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table) override;
    void BufToTbl(db::Table& Table, const QByteArray& Buf) override;
    void BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int RecIndex) override;
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override;

    void setRjeCode(QByteArray code) { m_rjeCode = std::move(code); }
    void setNext(const TClass* next) { m_next = next; }

    // The rows of the table, in key order; and a table holding exactly `rows`.
    std::vector<linktest::ItemRow> rows();
    void setRows(const std::vector<linktest::ItemRow>& rows);

    static int headerLength(qint32 code);

private:
    QString m_name = QStringLiteral("Link Items");
    qint32 m_code = 0x0A;
    QByteArray m_rjeCode;
    const TClass* m_next = nullptr;
    bool m_rowsLeft = false;
};

// The item program under a class name of the real families (the link finds some programs by
// class name alone); its table is named after that class.
class tEcrPrgSharpLinkAlias : public tEcrPrgSharpLinkItem
{
public:
    tEcrPrgSharpLinkAlias(const TClass& alias, QString name, qint32 code = 0x0A)
        : tEcrPrgSharpLinkItem(std::move(name), code), m_alias(alias)
    {
    }
    const TClass& ClassType() const override { return m_alias; }
    // As the class it stands for states it (the 3300's direct keys add to the register's keys,
    // the 600's customer presets refer to its customer sales).
    bool SendAddsRows() const override { return m_addsRows; }
    void setAddsRows(bool adds) { m_addsRows = adds; }
    bool RefersToCustomerSales() const override { return m_refersToCustomerSales; }
    void setRefersToCustomerSales(bool refers) { m_refersToCustomerSales = refers; }

private:
    const TClass& m_alias;
    bool m_addsRows = false;
    bool m_refersToCustomerSales = false;
};

// A system-settings program with the in-line fields of the 3300, 750 and 600 families.
class tEcrPrgSharpLinkSettings : public tEcrPrgSharp
{
public:
    explicit tEcrPrgSharpLinkSettings(const TClass& alias) : m_alias(alias) {}
    const TClass& ClassType() const override { return m_alias; }
    QString GetPrgName() const override { return QStringLiteral("System Settings"); }
    const db::TableDef& tableDef() const override;
    void setInLine(bool inLine, int broadcastComm);

private:
    const TClass& m_alias;
};

// A stand-in model of the family `name`: it names its programs the way the real families do,
// "tEcrPrgSharp" + its name + "Srv", "ZCounts", "GTCurnt", "GTCnsldt", "InlinePreset" (a family
// may share another's program instead: `setProgram`), and spells its in-line fields as given.
class tEcrSharpLinkTest : public tEcrSharp
{
    KV_OBJECT(tEcrSharpLinkTest, tEcrSharp)
public:
    tEcrSharpLinkTest() = default;
    explicit tEcrSharpLinkTest(QString name) : m_name(std::move(name)) {}
    QString GetModelName() const override { return m_name; }
    qint16 GetBlkMaxBytes() const override { return 3 * linktest::kItemRecordSize; }
    qint16 GetPtrnStrLen() const override { return 8; }
    qint16 GetRamFlByteSz() const override { return linktest::kRamFileByteSize; }
    QByteArray GetProgramClass(SharpProgram role) const override;
    SharpInLineFields GetInLineFields() const override;
    SharpLinkRules LinkRules() const override;

    void setProgram(SharpProgram role, QByteArray className) { m_programs[role] = std::move(className); }
    void setInLineFields(SharpInLineFields fields) { m_inLineFields = std::move(fields); }

private:
    QString m_name = QStringLiteral("750");
    std::map<SharpProgram, QByteArray> m_programs;
    std::optional<SharpInLineFields> m_inLineFields;
};

namespace linktest {
// Stand-ins for class names of the real families.
const TClass& aliasClass(const char* name);
} // namespace linktest
