#include "core/settings/wait_message.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace settings {

TfrmWaitMessage::TfrmWaitMessage(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_openMessage(new QLabel(tr("Opening Database... Please Wait"), this))
{
    setWindowTitle(tr("Database Message"));
    m_openMessage->setAlignment(Qt::AlignCenter);
    m_openMessage->setWordWrap(true);
    QFont font = m_openMessage->font();
    font.setPointSize(font.pointSize() + 6);
    m_openMessage->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_openMessage);
    resize(360, 120);
}

void TfrmWaitMessage::setMessage(const QString& text)
{
    m_openMessage->setText(text);
}

void TfrmWaitMessage::showNow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Paint now, before the caller's load; no events are dispatched here, so no timer or
    // session handler can run inside the caller's work.
    repaint();
}

} // namespace settings
