/*
 * Provides the duplicate-record notice and the server report's option form, and registers both
 * under the names used to open them. A one-second timer drives the notice's countdown; the button
 * and the end of the countdown both accept it, so the opener's callback receives true either way,
 * and false if the notice is dismissed otherwise. The option form locks the choices the user may
 * not make, resets them after each load and writes the register option after the base class has
 * saved. Registration has to come before the first request for either form.
 */
#include "models/sharp770/report_dialogs.h"

#include "core/model/tecr_rpt.h"
#include "models/sharp770/tecr_rpt_sharp770.h"
#include "platform/serial/timer_policy.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTickMs = 1000;
// Item 1 of "Retrieve": all items.
constexpr int kAllItems = 1;
// Option 7: 0 the in-line system, 1 the stand-alone register.
constexpr int kOptRegisters = 7;

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TdlgRptErr::TdlgRptErr(const QString& logFile, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("dlgRptErr"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("This report has encounted a duplicate record error."), this));
    // Only the file name is shown, without its path; the next label tells the user which folder to
    // look in.
    m_label2 = boldLabel(
        QStringLiteral("To view details, open the %1 in the").arg(QFileInfo(logFile).fileName()), this);
    layout->addWidget(m_label2);
    // The log lies in the data folder: the program's own folder is not the user's to write in.
    layout->addWidget(boldLabel(QStringLiteral("data folder."), this));
    auto* countdown = new QHBoxLayout;
    countdown->addWidget(boldLabel(QStringLiteral("This dialog will automatically close in "), this));
    m_secondsLeft = boldLabel(QString::number(kSeconds), this);
    m_secondsLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countdown->addWidget(m_secondsLeft);
    countdown->addWidget(boldLabel(QStringLiteral("Seconds."), this));
    countdown->addStretch();
    layout->addLayout(countdown);
    m_close = new QPushButton(QStringLiteral("Close Now"), this);
    QFont font = m_close->font();
    font.setBold(true);
    m_close->setFont(font);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TdlgRptErr::Timer1Timer);
    serial::timerPolicy().start(*m_timer, kTickMs);
}

void TdlgRptErr::Timer1Timer()
{
    // The label is set before the count drops, so the first tick shows 60 again, the 60th shows 1
    // and leaves 0, and the next one closes the notice.
    if (m_seconds >= 1) {
        m_secondsLeft->setText(QString::number(m_seconds));
        --m_seconds;
        return;
    }
    // Stopped first, so that no further tick can accept the notice again.
    m_timer->stop();
    accept();
}

TfmEcrRptOptSharp770Srvr::TfmEcrRptOptSharp770Srvr(tEcrFnct& owner, QWidget* parent)
    : TfmEcrRptOptSharp750(owner, parent)
{
    setWindowTitle(QStringLiteral("No Zero Skip Options Form"));
    RgZeroSkip()->setEnabled(false);
    cbAll()->setEnabled(false);
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
    cbStandAlone()->setText(QStringLiteral("Stand Alone/Master"));
}

void TfmEcrRptOptSharp770Srvr::LoadOpts()
{
    TfmEcrRptOptSharp750::LoadOpts();
    // Set after the base load, so it replaces whatever choice the stored options brought in.
    RgZeroSkip()->setItemIndex(kAllItems);
    cbAll()->setChecked(false);
    ClearRegNums();
    // The load enables the boxes of the registers the preset names: this form offers none.
    cbAll()->setEnabled(false);
    for (int n = 1; n <= kRegisterCount; ++n)
        cbRegister(n)->setEnabled(false);
}

void TfmEcrRptOptSharp770Srvr::SaveOpts()
{
    // The base save runs first so that the value written below is the one that remains in option
    // 7.
    TfmEcrRptOptSharp750::SaveOpts();
    owner().SetIntOpt(kOptRegisters, InlineRegisters() ? 0 : 1);
}

void registerSharp770ReportForms()
{
    registerOptionForm<TfmEcrRptOptSharp770Srvr>(QStringLiteral("TfmEcrRptOptSharp770Srvr"));
    registerFormOpener(QString::fromLatin1(tEcrRptSharp770::kErrorDialogClass),
                       [](const FormRequest& request, std::function<void(bool)> done) {
                           // The cast is unchecked: this form may be requested only with a report
                           // as owner, whose poll number then selects the log.
                           const auto& report = static_cast<const tEcrRpt&>(request.owner);
                           auto* dialog = new TdlgRptErr(tEcrRptSharp770::ErrLogFile(report.PollId()));
                           // The notice has no parent and nobody keeps the pointer, so it must
                           // delete itself when it closes.
                           dialog->setAttribute(Qt::WA_DeleteOnClose);
                           // Connected before the notice is shown. The callback is moved into the
                           // handler because it runs long after this opener has returned; the
                           // request, passed by reference, must not be captured.
                           QObject::connect(
                               dialog, &QDialog::finished, dialog,
                               [done = std::move(done)](int result) { done(result == QDialog::Accepted); });
                           // Returns at once, where exec() would hold up the poll until the notice
                           // closed.
                           dialog->show();
                       });
}
