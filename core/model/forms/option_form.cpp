#include "core/model/forms/option_form.h"

#include "platform/ui/window_placement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmEcrRptOpt::TfmEcrRptOpt(tEcrFnct& owner, QWidget* parent)
    : QDialog(parent)
    , m_owner(owner)
    , m_main(new QFrame(this))
    , m_functions(new QFrame(m_main))
    , m_accept(new QPushButton(QStringLiteral("Accept"), m_functions))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), m_functions))
    , m_help(new QPushButton(QStringLiteral("Help"), m_functions))
{
    setWindowTitle(QStringLiteral("Report Options"));
    m_main->setObjectName(QStringLiteral("pnlMain"));
    m_functions->setObjectName(QStringLiteral("pnlFunctions"));
    m_accept->setObjectName(QStringLiteral("btnAccept"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_help->setObjectName(QStringLiteral("btnHelp"));
    // Return accepts the options, from whichever control has the focus, as the mouse does.
    m_accept->setDefault(true);
    m_cancel->setAutoDefault(false);
    m_help->setAutoDefault(false);

    auto* buttons = new QHBoxLayout(m_functions);
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    // Derived forms add their controls to pnlMain above the button panel.
    auto* main = new QVBoxLayout(m_main);
    main->addStretch();
    main->addWidget(m_functions);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_main);

    connect(m_accept, &QPushButton::clicked, this, &TfmEcrRptOpt::handleAcceptClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The help button has no action.
}

TfmEcrRptOpt::~TfmEcrRptOpt() = default;

void TfmEcrRptOpt::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    LoadOpts();
}

void TfmEcrRptOpt::SaveOpts() {}

void TfmEcrRptOpt::LoadOpts() {}

void TfmEcrRptOpt::showEvent(QShowEvent* event)
{
    load();
    // The caption is the program's or report's name, given after the form was made; a long one
    // ("Department And Transaction Z") widens the form rather than being cut in the title bar.
    ui::keepCaptionWhole(*this);
    QDialog::showEvent(event);
}

bool TfmEcrRptOpt::AcceptAllowed()
{
    return true;
}

void TfmEcrRptOpt::handleAcceptClicked()
{
    if (!AcceptAllowed())
        return;
    // Saved before the form closes: whoever waits on the close (a running session making the
    // next job from these options) reads them the moment it is told.
    SaveOpts();
    accept();
}
