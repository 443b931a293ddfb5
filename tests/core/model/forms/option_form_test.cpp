/*
 * Tests the report option forms, which edit the integer options of a tEcrFnct owner. A form is
 * made with TfmEcrRptOpt::create, comes up showing the owner's values through LoadOpts, and writes
 * them back through SaveOpts on accept but not on cancel. The tests drive it by mouse or keyboard,
 * then read the owner. The last two cover the ways of opening a form: a runner that blocks and
 * returns the answer, and an opener that returns at once and answers through a callback.
 */
#include "core/model/forms/option_form.h"

#include "core/model/tecr_fnct.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_printers.h"

#include <QCheckBox>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An option form as the report classes derive them: one check box for option 5 (reset).
class ResetOptionForm final : public TfmEcrRptOpt
{
public:
    // The base class is complete by the time m_reset is initialised, so pnlMain() can be its
    // parent; the panel then owns the box and deletes it.
    explicit ResetOptionForm(tEcrFnct& owner) : TfmEcrRptOpt(owner), m_reset(new QCheckBox(QStringLiteral("Reset"), pnlMain()))
    {
        pnlMain()->layout()->addWidget(m_reset);
    }

    QCheckBox* reset() const { return m_reset; }

protected:
    // Exactly 1 shows as checked. A stored 2 would show unchecked and be saved as 0 on accept.
    void LoadOpts() override { m_reset->setChecked(owner().GetIntOpt(5) == 1); }
    void SaveOpts() override { owner().SetIntOpt(5, m_reset->isChecked() ? 1 : 0); }

private:
    QCheckBox* m_reset;
};

class OptionFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ensureApplication();
        // Option 5 starts at 1, so clearing the box gives a visible change to 0; option 2 is one
        // that ResetOptionForm never touches.
        m_owner.SetIntOpt(5, 1);
        m_owner.SetIntOpt(2, 3);
    }

    tEcrFnct m_owner;
};

TEST_F(OptionFormTest, BaseHasItsCaptionAndButtons)
{
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptNone>(m_owner);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Report Options"));
    EXPECT_EQ(form->btnAccept()->text(), QStringLiteral("Accept"));
    EXPECT_EQ(form->btnCancel()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(form->btnHelp()->text(), QStringLiteral("Help"));
    EXPECT_EQ(form->pnlFunctions()->parentWidget(), form->pnlMain());
    EXPECT_EQ(&form->owner(), &m_owner);
}

TEST_F(OptionFormTest, ControlsStartFromTheOwnersOptions)
{
    auto form = TfmEcrRptOpt::create<ResetOptionForm>(m_owner);
    // A new QCheckBox is unchecked, so the tick shows that LoadOpts has already run by the time
    // create returns.
    EXPECT_TRUE(form->reset()->isChecked());
}

TEST_F(OptionFormTest, AcceptClosesWithOkAndSaves)
{
    auto form = TfmEcrRptOpt::create<ResetOptionForm>(m_owner);
    form->show();
    form->reset()->setChecked(false);
    QTest::mouseClick(form->btnAccept(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(m_owner.GetIntOpt(5), 0);
}

// A keyboard user ends the form with Return from the control they last set, as with the mouse.
TEST_F(OptionFormTest, ReturnFromAControlAcceptsAndSaves)
{
    auto form = TfmEcrRptOpt::create<ResetOptionForm>(m_owner);
    form->show();
    form->reset()->setFocus();
    // Space toggles the focused box from checked to unchecked; Return must then reach the form's
    // accept.
    QTest::keyClick(form->reset(), Qt::Key_Space);
    QTest::keyClick(form->reset(), Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(m_owner.GetIntOpt(5), 0);
}

TEST_F(OptionFormTest, CancelLeavesEveryOptionAsItWas)
{
    // Comparing the whole set also catches a change to an option other than 5.
    const auto before = m_owner.IntOpts();
    auto form = TfmEcrRptOpt::create<ResetOptionForm>(m_owner);
    form->show();
    form->reset()->setChecked(false);
    QTest::mouseClick(form->btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(m_owner.IntOpts(), before);
}

TEST_F(OptionFormTest, AFormThatOverridesNothingChangesNothingOnAccept)
{
    const auto before = m_owner.IntOpts();
    const auto compBefore = m_owner.CompOpts();
    auto form = TfmEcrRptOpt::create<TfmEcrRptOptNone>(m_owner);
    form->show();
    QTest::mouseClick(form->btnAccept(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(m_owner.IntOpts(), before);
    EXPECT_EQ(m_owner.CompOpts(), compBefore);
}

TEST_F(OptionFormTest, RunnerCaptionsTheFormAndAnswersWhetherItWasAccepted)
{
    const FormRunner runner = optionFormRunner<ResetOptionForm>();
    QString caption;
    // Queued before the runner blocks: the zero timer fires inside the dialog's own event loop,
    // where the form is the active modal widget.
    QTimer::singleShot(0, qApp, [&] {
        auto* form = qobject_cast<TfmEcrRptOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        caption = form->windowTitle();
        form->findChild<QCheckBox*>()->setChecked(false);
        QTest::mouseClick(form->btnAccept(), Qt::LeftButton);
    });
    EXPECT_TRUE(runner(FormRequest{m_owner, nullptr, QStringLiteral("Financial")}));
    EXPECT_EQ(caption, QStringLiteral("Financial"));
    EXPECT_EQ(m_owner.GetIntOpt(5), 0);
}

// The form a running session opens (the options of its next report) answers once the user has
// accepted: by then the owner holds what the form showed, since the answer makes the job from it.
TEST_F(OptionFormTest, OpenerAnswersWithTheAcceptedOptionsAlreadySaved)
{
    const FormOpener opener = optionFormOpener<ResetOptionForm>();
    std::optional<bool> accepted;
    // -1 is neither of the values SaveOpts writes, so the 0 expected below must have been read in
    // the callback.
    qint32 resetWhenAnswered = -1;
    opener(FormRequest{m_owner, nullptr, QStringLiteral("Department")}, [&](bool ok) {
        accepted = ok;
        resetWhenAnswered = m_owner.GetIntOpt(5);
    });
    ResetOptionForm* form = nullptr;
    // The opener returns no handle to its form, so the test looks for it among the visible
    // top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<ResetOptionForm*>(widget); open != nullptr && open->isVisible())
            form = open;
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(accepted.has_value());
    form->reset()->setChecked(false);
    QTest::mouseClick(form->btnAccept(), Qt::LeftButton);
    ASSERT_EQ(accepted, std::optional<bool>(true));
    EXPECT_EQ(resetWhenAnswered, 0);
}

} // namespace
