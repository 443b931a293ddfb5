/*
 * Tests the chooser that answers the model's questions with real dialogs. The fixture installs it
 * for the length of a test, and the tests call it through modelChooser() as the model does. Those
 * calls block until the dialog closes, so a test first queues its answer with whenShown and then
 * makes the call. The results show how a dialog's outcome becomes a return value: an index, a
 * name, or nothing after a cancel.
 */
#include "core/model/forms/widget_model_chooser.h"

#include "core/model/forms/program_id_form.h"
#include "core/model/forms/selection_forms.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The chooser's calls are modal; each test answers the dialog once it is up.
class WidgetModelChooserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        m_previous = setModelChooser(&m_chooser);
    }
    // Runs before the fixture and its m_chooser are destroyed, so the installed pointer never
    // outlives the object.
    void TearDown() override { setModelChooser(m_previous); }

    // Call this before the blocking call. The timer fires once, inside the dialog's event loop,
    // and so serves a single dialog. answer is captured by value because whenShown has returned by
    // then.
    template <class Form>
    static void whenShown(std::function<void(Form&)> answer)
    {
        QTimer::singleShot(0, qApp, [answer] {
            // The cast gives null when no modal dialog is up or when it is of another class.
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr) << "no such dialog is up";
            answer(*form);
        });
    }

    static void clickItem(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }

    WidgetModelChooser m_chooser;
    ModelChooser* m_previous = nullptr;
};

TEST_F(WidgetModelChooserTest, ModelChoiceAnswersTheIndexOfTheItemGiven)
{
    QString caption;
    whenShown<TfmEcrGet>([&](TfmEcrGet& form) {
        caption = form.windowTitle();
        clickItem(form.lbMfgGet(), QStringLiteral("A"));
    });
    // The answer is the position in the list passed in: "A" is shown first after sorting but was
    // given at index 1.
    EXPECT_EQ(modelChooser().chooseModel(ModelChooser::Level::Model, {QStringLiteral("B"), QStringLiteral("A")}), 1);
    EXPECT_EQ(caption, QStringLiteral("Select Model"));
}

TEST_F(WidgetModelChooserTest, CancelledSelectorsAnswerNothing)
{
    whenShown<TfmEcrPrgSlct>([](TfmEcrPrgSlct& form) { QTest::mouseClick(form.btnCancel(), Qt::LeftButton); });
    EXPECT_EQ(modelChooser().choosePrograms(ModelChooser::ProgramList::ToSend, {QStringLiteral("PLU")}),
              std::nullopt);
    // Queued after the first dialog has closed; queued earlier, it could have fired while the
    // program selector was up.
    whenShown<TfmEcrRptSlct>([](TfmEcrRptSlct& form) { QTest::mouseClick(form.btnCancel(), Qt::LeftButton); });
    EXPECT_EQ(modelChooser().chooseReport({QStringLiteral("Financial")}), std::nullopt);
}

TEST_F(WidgetModelChooserTest, SingleProgramAndReportAnswerTheNameClicked)
{
    whenShown<TfmEcrPrgSlct>([](TfmEcrPrgSlct& form) { clickItem(form.lbPrgSlct(), QStringLiteral("Clerk")); });
    EXPECT_EQ(modelChooser().chooseProgram(ModelChooser::ProgramList::ToSave,
                                           {QStringLiteral("PLU"), QStringLiteral("Clerk")}),
              QStringLiteral("Clerk"));
    whenShown<TfmEcrRptSlct>([](TfmEcrRptSlct& form) { clickItem(form.lbRptSlct(), QStringLiteral("PLU")); });
    EXPECT_EQ(modelChooser().chooseReport({QStringLiteral("PLU")}), QStringLiteral("PLU"));
}

// A program whose name the test gives.
class NamedPrg final : public tEcrPrg
{
public:
    explicit NamedPrg(QString name) : m_name(std::move(name)) {}
    QString GetPrgName() const override { return m_name; }

private:
    QString m_name;
};

TEST_F(WidgetModelChooserTest, ProgramIdsAreEditedOnTheModelsPrograms)
{
    tEcr ecr;
    ecr.AddPrg(std::make_unique<NamedPrg>(QStringLiteral("PLU")));
    ecr.AddPrg(std::make_unique<NamedPrg>(QStringLiteral("Clerk")));
    // Prg counts from 1, so this is PLU. Clerk is left without an ID from the test, and the two
    // rows start out different.
    ecr.Prg(1)->SetPrgId(QStringLiteral("North"));
    int rows = 0;
    whenShown<TfmEcrPrgOpts>([&](TfmEcrPrgOpts& form) {
        rows = form.grid()->rowCount();
        QTest::mouseClick(form.btnSetPrgId(), Qt::LeftButton);
        // Exit closes the dialog, which lets editProgramIds return.
        QTest::mouseClick(form.btnExit(), Qt::LeftButton);
    });
    modelChooser().editProgramIds(ecr, QStringLiteral("Shop 2"));
    EXPECT_EQ(rows, 2);
    // Read from the model itself, which shows that the form's setters reach the programs and not a
    // copy of their IDs.
    EXPECT_EQ(ecr.Prg(1)->PrgId(), QStringLiteral("Shop 2"));
    EXPECT_EQ(ecr.Prg(2)->PrgId(), QStringLiteral("Shop 2"));
}

} // namespace
