#pragma once

#include "models/common/program_lookup.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class tEcrRptSharp;
namespace db {
class Table;
}

namespace sharp {

// The T-LOG dialects: the later families send the 750's records with a few kinds of their own.
enum class TLogDialect {
    Sharp750,
    // The 770: department lines are not named, kinds 1409 and 1410 carry an amount, and the
    // non-add code sits at 6 in hundredths.
    Sharp770,
    // The 600 (and 700): five cash and check keys, nine charges, UPC lines named as PLUs, non-add
    // amounts unscaled at 36, customer entries named from the customer table; a step that fails
    // is raised in the register's own words ("Could not set POLL ID", ...).
    Sharp600,
};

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
    TLogDecoder(TLogDialect dialect, const QByteArray& pluClass, const QByteArray& deptClass,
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
    static QString Descriptor(TLogDialect dialect, qint64 kind, qint64 changeType = 0);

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

    TLogDialect m_dialect;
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
