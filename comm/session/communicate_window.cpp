#include "comm/session/communicate_window.h"

#include "comm/queue/history.h"
#include "core/machines/machine.h"
#include "platform/ui/window_placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>
#include <vector>

namespace {

const std::array<const char*, 6> kLightNames = {"TXD", "RXD", "CTS", "DSR", "DCD", "ERROR"};
enum Light { Txd, Rxd, Cts, Dsr, Dcd, Err };

// What the line adds to the memo is shown at most this often. A register's every block adds a
// mark, and with many ports at once repainting their windows on each would keep the one event
// loop from answering the registers; a few times a second is as fast as the eye follows.
constexpr int kShowEveryMs = 250;

Light lightOf(SessionLine::Light light)
{
    switch (light) {
    case SessionLine::Light::Txd:
        return Txd;
    case SessionLine::Light::Rxd:
        return Rxd;
    case SessionLine::Light::Error:
        break;
    }
    return Err;
}

} // namespace

struct TfrmCommunicate::Impl
{
    const tMachine* machine = nullptr;
    // The session's; cleared if it goes before the window.
    QPointer<SessionLine> line;

    QPlainTextEdit* mmoProgress = nullptr;
    // What the lines gained that the memo does not show yet, in order: a new line, or text for
    // the end of the last one. The memo shows it on the event loop's next turn, in one edit:
    // the link appends a code for every step of an exchange, and answers the register first.
    struct Unshown
    {
        bool newLine;
        QString text;
    };
    std::vector<Unshown> unshown;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnCancelAll = nullptr;
    QPushButton* btPrint = nullptr;
    std::array<QLabel*, 6> lights{};

    std::function<void()> closeHandler;
};

TfrmCommunicate::TfrmCommunicate(SessionLine& line, const tMachine& machine, QWidget* parent)
    : QWidget(parent, Qt::Window), m(std::make_unique<Impl>())
{
    m->machine = &machine;
    m->line = &line;
    setWindowTitle(QStringLiteral("Communicating with: ") + machine.MachineId());
    setObjectName(QStringLiteral("frmCommunicate"));

    auto* layout = new QVBoxLayout(this);
    auto* lightRow = new QHBoxLayout;
    for (std::size_t i = 0; i < kLightNames.size(); ++i) {
        auto* light = new QLabel(QString::fromLatin1(kLightNames[i]), this);
        light->setObjectName(QStringLiteral("light") + QString::fromLatin1(kLightNames[i]));
        light->setAlignment(Qt::AlignCenter);
        light->setAutoFillBackground(true);
        lightRow->addWidget(light);
        m->lights[i] = light;
    }
    layout->addLayout(lightRow);
    m->mmoProgress = new QPlainTextEdit(this);
    m->mmoProgress->setObjectName(QStringLiteral("mmoProgress"));
    m->mmoProgress->setReadOnly(true);
    m->mmoProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m->mmoProgress, 1);
    auto* buttons = new QHBoxLayout;
    m->btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m->btnCancelAll = new QPushButton(QStringLiteral("Cancel All"), this);
    m->btnCancelAll->setObjectName(QStringLiteral("btnCancelAll"));
    m->btPrint = new QPushButton(QStringLiteral("Print"), this);
    m->btPrint->setObjectName(QStringLiteral("btPrint"));
    buttons->addWidget(m->btnCancel);
    buttons->addWidget(m->btnCancelAll);
    buttons->addWidget(m->btPrint);
    layout->addLayout(buttons);
    connect(m->btnCancel, &QPushButton::clicked, this, &TfrmCommunicate::btnCancelClick);
    connect(m->btnCancelAll, &QPushButton::clicked, this, &TfrmCommunicate::btnCancelAllClick);
    connect(m->btPrint, &QPushButton::clicked, this, &TfrmCommunicate::btPrintClick);

    resize(324, 600);
    FormCreate();

    // The window is the context of every connection: none outlives it, and the line's going
    // ends them all.
    connect(&line, &SessionLine::lineAdded, this, [this](const QString& text) { showLater(true, text); });
    connect(&line, &SessionLine::textAppended, this, [this](const QString& text) {
        if (!m->unshown.empty() && !m->unshown.back().newLine)
            m->unshown.back().text += text;
        else
            showLater(false, text);
    });
    connect(&line, &SessionLine::lineStatesRead, this, [this](const serial::LineSignalState& state) {
        showLight(Cts, state.clearToSend, true);
        showLight(Dsr, state.dataSetReady, true);
        showLight(Dcd, state.carrierDetect, true);
    });
    connect(&line, &SessionLine::lightOn, this,
            [this](SessionLine::Light light) { showLight(lightOf(light), true, false); });
    connect(&line, &SessionLine::cancelAllowed, this, &TfrmCommunicate::setCancelEnabled);
    connect(&line, &SessionLine::focusRequested, this, &TfrmCommunicate::focusWindow);
    connect(&line, &SessionLine::closeRequested, this, &QWidget::close);
}

TfrmCommunicate::~TfrmCommunicate() = default;

void TfrmCommunicate::FormCreate()
{
    // Side by side by the port's place in the queue, so windows of parallel ports do not cover
    // one another.
    int position = -1;
    if (tHistory* history = GlobalHistory())
        position = history->PortIndex(m->machine->CommPort());
    const QRect area = ui::availableArea();
    if (!area.isEmpty()) {
        const int centre = (area.width() - 324) / 2;
        const int left = position >= 0 && position % 3 == 0   ? centre - 234
                         : position >= 0 && position % 3 == 1 ? centre + 234
                                                              : centre;
        move(area.left() + left, area.top() + (area.height() - 600) / 2);
        ui::keepInside(*this, area);
    }
}

// --- Showing the line -----------------------------------------------------------------------------

void TfrmCommunicate::showLight(int light, bool on, bool coloured)
{
    QLabel* label = m->lights[std::size_t(light)];
    // The line's inputs show in colour; what passed only marks its light.
    if (coloured) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, on ? (light == Err ? Qt::red : Qt::green) : Qt::darkGray);
        label->setPalette(palette);
    }
    label->setProperty("on", on);
}

void TfrmCommunicate::showLater(bool newLine, const QString& text)
{
    m->unshown.push_back({newLine, text});
    if (m->unshown.size() == 1)
        QTimer::singleShot(kShowEveryMs, this, &TfrmCommunicate::showProgress);
}

void TfrmCommunicate::showProgress()
{
    for (const Impl::Unshown& change : std::exchange(m->unshown, {})) {
        if (change.newLine) {
            m->mmoProgress->appendPlainText(change.text);
        } else {
            QTextCursor cursor = m->mmoProgress->textCursor();
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(change.text);
        }
    }
}

// --- User commands -----------------------------------------------------------------------------------

void TfrmCommunicate::setCancelEnabled(bool enabled)
{
    m->btnCancel->setEnabled(enabled);
    m->btnCancelAll->setEnabled(enabled);
}

bool TfrmCommunicate::isCancelEnabled() const
{
    return m->btnCancel->isEnabled();
}

bool TfrmCommunicate::isCancelAllEnabled() const
{
    return m->btnCancelAll->isEnabled();
}

void TfrmCommunicate::focusWindow()
{
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TfrmCommunicate::btnCancelClick()
{
    if (m->line.isNull())
        return;
    setCancelEnabled(false);
    m->line->Cancel();
}

void TfrmCommunicate::btnCancelAllClick()
{
    if (m->line && m->line->CancelAll())
        setCancelEnabled(false);
}

void TfrmCommunicate::btPrintClick()
{
    QPrinter printer;
    QTextDocument document;
    document.setDefaultFont(m->mmoProgress->font());
    // What the line said, as the memo shows it once it has caught up; the line may be gone.
    showProgress();
    document.setPlainText(m->mmoProgress->toPlainText());
    document.print(&printer);
}

void TfrmCommunicate::setCloseHandler(std::function<void()> handler)
{
    m->closeHandler = std::move(handler);
}

void TfrmCommunicate::detachSession()
{
    m->closeHandler = nullptr;
}

void TfrmCommunicate::closeEvent(QCloseEvent* event)
{
    if (m->closeHandler) {
        // The session owns the window: it ends, and frees the window in its end steps.
        event->ignore();
        const auto handler = m->closeHandler;
        handler();
        return;
    }
    if (tHistory* history = GlobalHistory(); history && m->line && !m->line->PortName().isEmpty())
        history->SetPortBusy(m->line->PortName(), false);
    event->accept();
}
