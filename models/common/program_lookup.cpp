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
