#include "models/common/program_lookup.h"

#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "platform/db/table.h"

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

void ProgramRows::Load(const tEcrRpt& report)
{
    m_rows.clear();
    db::Table* table = m_program.table(report);
    if (table == nullptr)
        return;
    const qsizetype keys = m_keyFields.size();
    QVariantList key;
    table->forEachRow(m_keyFields + m_fields, [&](const std::vector<QVariant>& row) {
        key.clear();
        for (qsizetype n = 0; n < keys; ++n)
            key.append(row[std::size_t(n)]);
        // A key shorter than the table's names the first of its rows, as a look-up finds it.
        const QByteArray text = KeyText(key);
        if (!m_rows.contains(text))
            m_rows.insert(text, std::vector<QVariant>(row.begin() + keys, row.end()));
    });
}

const std::vector<QVariant>* ProgramRows::Find(const QVariantList& key) const
{
    const auto row = m_rows.constFind(KeyText(key));
    return row == m_rows.cend() ? nullptr : &row.value();
}

QByteArray ProgramRows::KeyText(const QVariantList& key)
{
    // Numbers by value, whatever type the table or the caller holds them in; texts by their
    // characters.
    QByteArray text;
    for (const QVariant& value : key) {
        if (value.typeId() == QMetaType::QString) {
            const QString string = value.toString();
            const qsizetype length = string.size();
            text += 'S';
            text.append(reinterpret_cast<const char*>(&length), sizeof length);
            text.append(reinterpret_cast<const char*>(string.constData()), length * qsizetype(sizeof(QChar)));
        } else {
            const double number = value.toDouble() + 0.0; // -0 is 0
            text += 'N';
            text.append(reinterpret_cast<const char*>(&number), sizeof number);
        }
    }
    return text;
}

std::optional<QString> LookUpText(db::Table* table, qint64 key, const QString& field)
{
    if (table == nullptr || !table->findKey({key}))
        return std::nullopt;
    return table->value(field).toString();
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
