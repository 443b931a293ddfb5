/*
 * Supplies the behaviour a report class inherits until it overrides it: neutral code and name, no
 * printout, no stated query lists and a decoder that ignores its block. The working methods ask
 * the virtual getters at call time, so presenting, naming the table and opening the option form
 * follow what the derived class answers.
 */
#include "core/model/tecr_rpt.h"

#include "core/model/form_registry.h"
#include "platform/db/table_def.h"
#include "platform/ui/prompter.h"

KV_DEFINE_OBJECT(tEcrRpt)

tEcrRpt::tEcrRpt() = default;
tEcrRpt::~tEcrRpt() = default;

qint32 tEcrRpt::GetRptCode() const { return 0; }
QString tEcrRpt::GetRptName() const { return QStringLiteral("Undefined"); }
QString tEcrRpt::GetOptFrmClass() const { return QString::fromLatin1(kNoOptionFormClass); }
QString tEcrRpt::GetRptFormClass() const { return {}; }

std::optional<QStringList> tEcrRpt::SQLGroupList() const { return std::nullopt; }
std::optional<QStringList> tEcrRpt::SQLFieldsList() const { return std::nullopt; }
std::optional<QStringList> tEcrRpt::SQLSumFieldsList() const { return std::nullopt; }
bool tEcrRpt::Consolidates() const
{
    return true;
}
bool tEcrRpt::Previewable() const
{
    return true;
}
bool tEcrRpt::ConsolidatesByCopy() const
{
    return false;
}

QStringList tEcrRpt::RequestNotes() const
{
    return {};
}

void tEcrRpt::UseRequestNotes(const QStringList& /*lines*/) {}

void tEcrRpt::BufToTbl(db::Table& /*Table*/, const QByteArray& /*Buf*/) {}

void tEcrRpt::Present(bool Print, qint32 PollId)
{
    const QString formClass = GetRptFormClass();
    // The two refusals differ: here the class names no printout at all, while below it names one
    // for which findForm has no runner.
    if (formClass.isEmpty()) {
        ui::prompter().information(QStringLiteral("ReportFormClass is NIL."));
        return;
    }
    const FormRunner* runner = findForm(formClass);
    if (runner == nullptr) {
        ui::prompter().information(QStringLiteral("Not Implemented"));
        return;
    }
    (*runner)(FormRequest{*this, nullptr, RptName(), PollId, Print});
}

db::TableDef tEcrRpt::ReportTableDef() const
{
    // Works on a local copy, so the name from GetTableName() reaches only the definition handed
    // back.
    db::TableDef def = tableDef();
    def.name = GetTableName();
    return def;
}

bool tEcrRpt::MntRptOpts()
{
    return RunOptionForm(GetOptFrmClass(), RptName());
}

void tEcrRpt::MntRptOptsThen(std::function<void(bool)> done)
{
    OpenOptionForm(GetOptFrmClass(), RptName(), std::move(done));
}
