#pragma once

#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <vector>

class tEcrRptSharp;
namespace db {
class Table;
}

namespace sharp {

// The fields a kind's record carries, each always at the same place.
enum TLogField : unsigned {
    fDeptCode = 1u << 0,      // D(2) at 4
    fPluCode = 1u << 1,       // D(6) at 6
    fComboNum = 1u << 2,      // D(2) at 12
    fPriceShift = 1u << 3,    // D(2) at 18
    fQuantity = 1u << 4,      // S(8) thousandths at 20
    fPrice = 1u << 5,         // S(10) hundredths at 28
    fRate = 1u << 6,          // S(10) hundredths at 28
    fAmount = 1u << 7,        // S(10) hundredths at 38
    fF2 = 1u << 8,            // D(2) at 48
    fF3 = 1u << 9,            // D(2) at 50
    fNonAddCode = 1u << 10,   // D(16) at 4
    fEmployeeCode = 1u << 11, // D(10) at 6
    fNonAddCents = 1u << 12,  // D(16) hundredths at 6
    fUpcCode = 1u << 13,      // D(13) at 53, stored as "PLU Code"
    fNonAddUnits = 1u << 14   // S(10) at 36, the amount unscaled
};

enum class TLogNameFrom { Nothing, Department, Plu, Customer };

constexpr unsigned kTLogPluLine =
    fDeptCode | fPluCode | fComboNum | fPriceShift | fQuantity | fPrice | fAmount | fF2 | fF3;
constexpr unsigned kTLogPercentLine = fDeptCode | fPluCode | fRate | fAmount | fF2 | fF3;

// One kind or a numbered run of kinds. A descriptor with "%1" is numbered by kind − base.
struct TLogKind
{
    qint64 first;
    qint64 last;
    const char* descriptor;
    qint64 base;
    unsigned fields;
    TLogNameFrom name;
};

// What one family's T-LOG differs in: the later families send the 750's records with a few
// kinds of their own, and may raise a failing step in the register's own words.
struct TLogSpec
{
    // The kinds the family sends otherwise than the 750, found before the 750's.
    std::span<const TLogKind> ownKinds = {};
    // A step that fails is raised as the register says it ("Could not set POLL ID", ...).
    bool stepsInRegisterWords = false;
};

// The 750's records as they are.
inline constexpr TLogSpec kTLog750Spec{};

// Turns T-LOG records into rows: the kind ("Rec Type"), its descriptor, the fields its layout
// carries, the raw record ("Label") and the name of its department or PLU ("PLU Desc"), looked up
// in the tables given by class name. Every family's T-LOG report decodes through one.
class TLogDecoder
{
public:
    static constexpr int kRecordChars = 52;
    // The width of "Descriptor" and "PLU Desc".
    static constexpr int kDescriptorChars = 30;

    // `pluClass`, `deptClass`, `customerClass`: the programs names come from; an empty class
    // names nothing.
    TLogDecoder(const TLogSpec& spec, const QByteArray& pluClass, const QByteArray& deptClass,
                const QByteArray& customerClass = {});
    ~TLogDecoder();
    TLogDecoder(const TLogDecoder&) = delete;
    TLogDecoder& operator=(const TLogDecoder&) = delete;

    // Starts an import into `Table`: its fields are looked up, and names are read afresh (the
    // tables may have changed since the last poll).
    void BeginImport(db::Table& Table);
    bool Begun() const { return !m_columns.empty(); }
    // Decodes the record at Pos of Buf into the pending row of Table. A name that cannot be
    // looked up (no such PLU, no such program, a table that cannot be read) is "Undefined"; a
    // table that fails is noted.
    void Decode(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos);

    // The kind of a record as stored: its four characters read as decimal digits, a letter
    // counting its hexadecimal value (A001 is 10001).
    static qint64 KindOf(const QByteArray& fourCharacters);
    // The descriptor of a kind; for the change records the change type at character 48 decides.
    static QString Descriptor(const TLogSpec& spec, qint64 kind, qint64 changeType = 0);

private:
    // A table names are taken from, and the names it gave during the import in progress (a log
    // names the same PLUs over and over).
    struct NameSource
    {
        explicit NameSource(const QByteArray& className) : program(className) {}
        sharp::HeldProgram program;
        db::Table* table = nullptr;
        QHash<qint64, QString> names;
    };

    void put(db::Table& Table, int column, const QVariant& value);
    // The same from a value of its own type, which goes to the row without QVariant's round
    // trip: a T-LOG writes a few dozen fields a record.
    void put(db::Table& Table, int column, qint64 value);
    void put(db::Table& Table, int column, double value);
    void put(db::Table& Table, int column, bool value);
    void put(db::Table& Table, int column, const QString& value);
    void decodeHeader(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos);
    void lookUpName(const tEcrRptSharp& report, db::Table& Table, std::optional<NameSource>& source,
                    int keyColumn, const QString& nameField);
    void decodeFields(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos, qint64 kind);
    void nameCustomer(const tEcrRptSharp& report, db::Table& Table, const QByteArray& Buf, int Pos);

    TLogSpec m_spec;
    std::optional<NameSource> m_plu;
    std::optional<NameSource> m_dept;
    std::optional<NameSource> m_customer;
    // The report table's fields a record sets, looked up once an import: a log has many
    // records, each setting many fields.
    std::vector<int> m_columns;
    // Descriptors by kind and change type, made once.
    QHash<qint64, QString> m_descriptors;
};

} // namespace sharp
