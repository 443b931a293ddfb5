#include "models/common/program_lookup.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"

#include <QVarLengthArray>

namespace sharp {

HeldProgram::HeldProgram(QByteArray className, QString index)
    : m_classNames{std::move(className)}, m_index(std::move(index))
{
}

HeldProgram::HeldProgram(std::vector<QByteArray> classNames, QString index)
    : m_classNames(std::move(classNames)), m_index(std::move(index))
{
}

HeldProgram::~HeldProgram() = default;

db::Table* HeldProgram::table(const tEcrRpt& report)
{
    for (std::size_t n = 0; m_prg == nullptr && n < m_classNames.size(); ++n)
        m_prg = tEcr::FindPrgByClass(report.Owner(), m_classNames[n]);
    if (m_prg == nullptr)
        return nullptr;
    // Asked of the program each time: the program may have closed or replaced its table since
    // (a receive closes it, a new program set replaces it); an open one is only reused.
    db::Table& table = m_prg->OpenTable();
    if (table.indexName() != m_index)
        table.setIndexName(m_index);
    return &table;
}

ProgramRows::ProgramRows(QByteArray className, QStringList keyFields, QStringList fields)
    : m_program(std::move(className)), m_keyFields(std::move(keyFields)), m_fields(std::move(fields))
{
}

ProgramRows::~ProgramRows() = default;

namespace {

// A key as the text the rows are held by: numbers by value, whatever type the table or the caller
// holds them in; texts by their characters. Built on the stack: a look-up allocates nothing.
using ProgramKeyText = QVarLengthArray<char, 128>;

void appendProgramKey(ProgramKeyText& text, const void* data, std::size_t size)
{
    text.append(static_cast<const char*>(data), qsizetype(size));
}

ProgramKeyText programKeyText(std::span<const QVariant> key)
{
    ProgramKeyText text;
    for (const QVariant& value : key) {
        if (value.typeId() == QMetaType::QString) {
            const QString& string = *static_cast<const QString*>(value.constData());
            const qsizetype length = string.size();
            text.append('S');
            appendProgramKey(text, &length, sizeof length);
            appendProgramKey(text, string.constData(), std::size_t(length) * sizeof(QChar));
        } else {
            const double number = value.toDouble() + 0.0; // -0 is 0
            text.append('N');
            appendProgramKey(text, &number, sizeof number);
        }
    }
    return text;
}

} // namespace

void ProgramRows::Load(const tEcrRpt& report)
{
    db::Table* table = m_program.table(report);
    if (table == nullptr) {
        m_rows.clear();
        m_readFrom = nullptr;
        return;
    }
    const db::DataStamp stamp = table->dataStamp();
    if (table == m_readFrom && stamp == m_readAt)
        return;
    m_rows.clear();
    m_next = nullptr;
    m_readFrom = nullptr;
    const std::size_t keys = std::size_t(m_keyFields.size());
    Row* last = nullptr;
    table->forEachRow(m_keyFields + m_fields, [&](const std::vector<QVariant>& row) {
        const ProgramKeyText text = programKeyText(std::span<const QVariant>(row.data(), keys));
        // A key shorter than the table's names the first of its rows, as a look-up finds it.
        const auto [held, added] =
            m_rows.try_emplace(std::string(text.constData(), std::size_t(text.size())),
                               Row{std::vector<QVariant>(row.begin() + qsizetype(keys), row.end())});
        if (!added)
            return;
        if (last != nullptr)
            last->next = &*held;
        last = &held->second;
    });
    m_readFrom = table;
    m_readAt = stamp;
}

const std::vector<QVariant>* ProgramRows::Find(const QVariantList& key) const
{
    return Find(std::span<const QVariant>(key.constData(), std::size_t(key.size())));
}

const std::vector<QVariant>* ProgramRows::Find(std::span<const QVariant> key) const
{
    const ProgramKeyText text = programKeyText(key);
    const std::string_view wanted(text.constData(), std::size_t(text.size()));
    const Rows::value_type* row = m_next;
    if (row == nullptr || row->first != wanted) {
        const auto found = m_rows.find(wanted);
        if (found == m_rows.end())
            return nullptr;
        row = &*found;
    }
    m_next = row->second.next;
    return &row->second.values;
}

std::optional<QString> LookUpText(db::Table* table, qint64 key, const QString& field)
{
    if (table == nullptr)
        return std::nullopt;
    const int column = table->fieldIndex(field);
    if (column < 0) // the table's own error names the field
        table->field(field);
    const std::optional<QVariant> text = table->lookUp({key}, column);
    if (!text)
        return std::nullopt;
    return text->toString();
}

std::optional<qint64> IntegerOfKey(db::Table* table, qint64 key, const QString& field)
{
    if (table == nullptr || !table->findKey({key}) || table->field(field).isNull())
        return std::nullopt;
    return table->field(field).asInteger();
}

std::optional<qint64> IntegerOfRow(db::Table* table, qint32 number, const QString& field)
{
    if (table == nullptr || number < 1)
        return std::nullopt;
    bool more = table->first();
    for (qint32 row = 1; more && row < number; ++row)
        more = table->next();
    if (!more)
        return std::nullopt;
    return table->field(field).asInteger();
}

} // namespace sharp
