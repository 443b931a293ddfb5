// Every one-record program form of every family the program registers, opened on its table
// without rows (a register's table never received, or one whose row was deleted). A field
// changed and OK store one row holding the change: the form opened again shows it, and a send
// encodes a record that differs from the record of a row nobody changed. Cancel leaves the table
// without rows.
//
// A one-record form is the record form of a program offered for editing and sending whose editors
// are laid out from field descriptors. Which form a program opens is known only once the form is
// made, and forms are made only with an application object, which the test list read at build
// time has not: so the cases are the registered models, each trying the programs it is the first
// model to list.
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/work_file.h"
#include "core/settings/databases.h"
#include "core/storage/stream_registry.h"
#include "editing/grid_form.h"
#include "editing/record_forms.h"
#include "models/families.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/table_model.h"
#include "tests/support/fake_clock.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_data_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A complete model and the programs to try on it.
struct ModelPrograms
{
    QByteArray model;
    std::vector<QByteArray> programs;
};

void PrintTo(const ModelPrograms& c, std::ostream* os)
{
    *os << c.model.constData();
}

// Values a new row must be given before its form accepts it: the register refuses the neutral 0
// of these fields, and the form says so.
const std::map<QString, QString>& requiredValues()
{
    static const std::map<QString, QString> values{
        {QStringLiteral("Power Saving Time"), QStringLiteral("999")}};
    return values;
}

// The complete models below `ecr` in the model chooser's order: ROM versions, or a model that
// has none.
void addCompleteModels(const tEcr& ecr, std::vector<const TClass*>& models)
{
    for (const TClass* cls : ecr.GetSubModels()) {
        const std::unique_ptr<tEcr> model = tEcr::CreateModel(*cls);
        if (model->SubModelLevel().has_value())
            addCompleteModels(*model, models);
        else
            models.push_back(cls);
    }
}

std::unique_ptr<TFrmEcrPrgMnt> openForm(tEcrPrg& prg)
{
    const MaintenanceFormFactory* factory = findMaintenanceForm(prg.GetFormClass());
    return std::unique_ptr<TFrmEcrPrgMnt>(
        factory == nullptr ? nullptr : (*factory)(nullptr, &prg, prg.OpenTable(), nullptr));
}

// The complete models of the families the program registers, each with the programs offered for
// editing and sending that no model before it lists. Only the families are registered here: the
// list is read in every process of this executable, and the program's windows would change how
// the other tests' sessions run.
std::vector<ModelPrograms> registeredModels()
{
    registerSharpFamilies();
    std::vector<const TClass*> models;
    addCompleteModels(*tEcr::CreateModel(*FindStreamableClass("tEcrSharp")), models);
    std::vector<ModelPrograms> found;
    std::set<QByteArray> seen;
    for (const TClass* model : models) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        ModelPrograms row{model->Name(), {}};
        for (qint32 n = 1; n <= ecr->PrgCount(); ++n) {
            const tEcrPrg& prg = *ecr->Prg(n);
            const tEcrPrgCapSet caps = prg.PrgCapSet();
            if (caps.contains(tEcrPrgCaps::EcrPrgMaint) && caps.contains(tEcrPrgCaps::EcrPrgSend) &&
                seen.insert(prg.ClassName()).second)
                row.programs.push_back(prg.ClassName());
        }
        if (!row.programs.empty())
            found.push_back(std::move(row));
    }
    return found;
}

// What an editor shows, comparable across forms: a check box's state, a list's item, a number's
// value, a text.
QVariant shown(const QWidget* editor, ui::EditorKind kind)
{
    switch (kind) {
    case ui::EditorKind::CheckBox:
        return static_cast<const QCheckBox*>(editor)->isChecked();
    case ui::EditorKind::Combo:
        return static_cast<const QComboBox*>(editor)->currentIndex();
    case ui::EditorKind::Number:
        return QLocale::c().toDouble(static_cast<const QLineEdit*>(editor)->text());
    default:
        return static_cast<const QLineEdit*>(editor)->text();
    }
}

class OneRecordForms : public ::testing::TestWithParam<ModelPrograms>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(testsupport::ensureApplication(), nullptr);
        m_ecr = tEcr::CreateModel(*FindStreamableClass(GetParam().model));
    }
    void TearDown() override
    {
        for (qint32 n = 1; n <= m_ecr->PrgCount(); ++n)
            m_ecr->Prg(n)->CloseTable();
        settings::CloseProgDatabase();
    }

    static void emptyTable(tEcrPrg& prg)
    {
        prg.OpenTable();
        prg.CloseTable();
        tEcrPrg::ProgDatabase()->emptyTable(prg.ProgramTableName());
    }
    static qint64 rows(tEcrPrg& prg) { return prg.OpenTable().recordCount(); }

    // The program's form, shown (its activation has run) when it is a one-record form; nothing
    // for any other form.
    static std::unique_ptr<TFrmEcrPrgMntCtrl> showOneRecordForm(tEcrPrg& prg)
    {
        std::unique_ptr<TFrmEcrPrgMnt> form = openForm(prg);
        auto* record = qobject_cast<TFrmEcrPrgMntCtrl*>(form.get());
        if (record == nullptr || record->fieldForm() == nullptr)
            return nullptr;
        form.release();
        std::unique_ptr<TFrmEcrPrgMntCtrl> shownForm(record);
        shownForm->show();
        return shownForm;
    }

    // Types the values the register needs into their editors.
    static void giveRequiredValues(TFrmEcrPrgMntCtrl& form)
    {
        for (const auto& [field, value] : requiredValues()) {
            if (QWidget* editor = form.fieldForm()->editor(form.dtsToUse()->column(field)))
                static_cast<QLineEdit*>(editor)->setText(value);
        }
    }

    // Changes the first editor a user can change; its field, or nothing when the form has none.
    static std::optional<ui::FieldDescriptor> changeAField(TFrmEcrPrgMntCtrl& form)
    {
        const db::TableDef& def = form.tblToUse().def();
        for (const ui::FieldDescriptor& field : form.fieldForm()->fields()) {
            QWidget* editor = form.fieldForm()->editor(field.column);
            if (field.readOnly || !editor->isEnabled() ||
                requiredValues().contains(def.fields[std::size_t(field.column)].name))
                continue;
            switch (field.kind) {
            case ui::EditorKind::CheckBox: {
                auto* box = static_cast<QCheckBox*>(editor);
                box->setChecked(!box->isChecked());
                return field;
            }
            case ui::EditorKind::Combo: {
                auto* list = static_cast<QComboBox*>(editor);
                if (list->count() < 2)
                    continue;
                list->setCurrentIndex(list->currentIndex() == 0 ? 1 : 0);
                return field;
            }
            case ui::EditorKind::Number:
                static_cast<QLineEdit*>(editor)->setText(
                    field.high >= base::Decimal(1, 0) ? QStringLiteral("1") : field.high.toString());
                return field;
            case ui::EditorKind::Text:
                static_cast<QLineEdit*>(editor)->setText(QStringLiteral("A"));
                return field;
            default:
                continue;
            }
        }
        return std::nullopt;
    }

    // The blocks a send writes for the program's table; nothing, and the reason, when the send
    // refuses a value.
    std::optional<std::vector<QByteArray>> sent(tEcrPrg& prg, QString* refusal = nullptr)
    {
        const QString file = QDir(m_root.path()).filePath(QStringLiteral("send.wrk"));
        const TransferResult written = prg.FileFromTbl(file, true);
        if (!written.ok) {
            if (refusal != nullptr)
                *refusal = written.error;
            return std::nullopt;
        }
        return workfile::read(file);
    }

    // Cancel, then OK on a row nobody changed, then OK on a changed row, each on the table
    // emptied; the form opened again last.
    void checkForm(tEcrPrg& prg)
    {
        emptyTable(prg);
        {
            const std::unique_ptr<TFrmEcrPrgMntCtrl> form = showOneRecordForm(prg);
            if (form == nullptr)
                return;
            EXPECT_EQ(form->tblToUse().state(), db::RowState::Insert) << "a new row to type into";
            ASSERT_TRUE(changeAField(*form).has_value()) << "no editor to change";
            form->btnCancelClick();
        }
        EXPECT_EQ(rows(prg), 0) << "Cancel leaves the table without rows";

        {
            const std::unique_ptr<TFrmEcrPrgMntCtrl> form = showOneRecordForm(prg);
            giveRequiredValues(*form);
            ASSERT_TRUE(form->btnOKClick());
        }
        ASSERT_EQ(rows(prg), 1);
        // A neutral value the register refuses (a baud rate of 0) keeps a row nobody changed
        // from being sent, with the field's range message; the changed record is compared only
        // with a record that can be sent.
        const std::optional<std::vector<QByteArray>> untouched = sent(prg);
        emptyTable(prg);

        std::optional<ui::FieldDescriptor> changed;
        QVariant typed;
        {
            const std::unique_ptr<TFrmEcrPrgMntCtrl> form = showOneRecordForm(prg);
            changed = changeAField(*form);
            ASSERT_TRUE(changed.has_value());
            giveRequiredValues(*form);
            typed = shown(form->fieldForm()->editor(changed->column), changed->kind);
            ASSERT_TRUE(form->btnOKClick());
            EXPECT_EQ(form->result(), QDialog::Accepted);
        }
        EXPECT_EQ(rows(prg), 1);
        QString refusal;
        const std::optional<std::vector<QByteArray>> blocks = sent(prg, &refusal);
        ASSERT_TRUE(blocks.has_value()) << refusal.toStdString();
        EXPECT_FALSE(blocks->empty());
        if (untouched.has_value()) {
            EXPECT_NE(*blocks, *untouched)
                << "the change reaches the register's record: " << changed->label.toStdString();
        }

        const std::unique_ptr<TFrmEcrPrgMntCtrl> again = showOneRecordForm(prg);
        EXPECT_EQ(again->tblToUse().state(), db::RowState::Edit) << "the stored row, not another new one";
        EXPECT_EQ(shown(again->fieldForm()->editor(changed->column), changed->kind), typed)
            << changed->label.toStdString();
        again->btnCancelClick();
        EXPECT_EQ(rows(prg), 1);
    }

    testsupport::TempDataRoot m_root;
    testsupport::FakeClock m_clock;
    testsupport::ScriptedPrompter m_prompter; // no message is expected
    std::unique_ptr<tEcr> m_ecr;
};

TEST_P(OneRecordForms, StoreAChangeMadeOnAnEmptyTableAndCancelLeavesItEmpty)
{
    for (const QByteArray& program : GetParam().programs) {
        SCOPED_TRACE(program.constData());
        tEcrPrg* prg = m_ecr->FindPrgByClass(program);
        ASSERT_NE(prg, nullptr);
        checkForm(*prg);
        prg->CloseTable();
    }
}

// A keyboard user's first keys go into the form's first field they can change (a read-only or
// disabled one is passed over), not to the OK button of the bar: on a new table and on a stored
// row alike.
TEST_P(OneRecordForms, OpenWithTheKeysInTheFirstFieldTheUserCanChange)
{
    for (const QByteArray& program : GetParam().programs) {
        SCOPED_TRACE(program.constData());
        tEcrPrg* prg = m_ecr->FindPrgByClass(program);
        ASSERT_NE(prg, nullptr);
        emptyTable(*prg);
        for (const char* table : {"new", "stored"}) {
            SCOPED_TRACE(table);
            const std::unique_ptr<TFrmEcrPrgMntCtrl> form = showOneRecordForm(*prg);
            if (form == nullptr)
                break;
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            const ui::Form& fields = *form->fieldForm();
            const QWidget* first = nullptr;
            for (const ui::FieldDescriptor& field : fields.fields()) {
                const QWidget* editor = fields.editor(field.column);
                const auto* line = qobject_cast<const QLineEdit*>(editor);
                if (!field.readOnly && editor->isEnabled() && editor->isVisibleTo(form.get()) &&
                    (line == nullptr || !line->isReadOnly())) {
                    first = editor;
                    break;
                }
            }
            ASSERT_NE(first, nullptr) << "no field to change";
            EXPECT_EQ(QApplication::focusWidget(), first)
                << "the keys are in "
                << (QApplication::focusWidget() != nullptr
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : std::string("nothing"));
            giveRequiredValues(*form);
            ASSERT_TRUE(form->btnOKClick());
        }
        prg->CloseTable();
    }
}

// Every form "Maintain Programs" opens, on a table that never held anything (a fresh machine's),
// closed untouched: the table is as empty as it was, so that no send carries the rows a new table
// starts with over the register's own.
TEST_P(OneRecordForms, EveryFormClosedUntouchedOnANewTableLeavesItEmpty)
{
    registerMaintenanceForms();
    for (const QByteArray& program : GetParam().programs) {
        SCOPED_TRACE(program.constData());
        tEcrPrg* prg = m_ecr->FindPrgByClass(program);
        ASSERT_NE(prg, nullptr);
        // A program set of its own: a table that was never made.
        prg->SetPrgId(QStringLiteral("Untouched"));
        ASSERT_FALSE(tEcrPrg::ProgDatabase()->tableExists(prg->ProgramTableName()));
        // The user closes each window the form opens, as it came.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* window = QApplication::activeModalWidget())
                window->close();
        });
        closer.start(0);
        prg->Maintain();
        closer.stop();
        EXPECT_EQ(rows(*prg), 0);
        prg->CloseTable();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, OneRecordForms, ::testing::ValuesIn(registeredModels()),
                         [](const ::testing::TestParamInfo<ModelPrograms>& info) {
                             return info.param.model.toStdString();
                         });

} // namespace
