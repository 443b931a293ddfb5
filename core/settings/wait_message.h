#pragma once

#include <QWidget>

class QLabel;

namespace settings {

// The small window shown around long loads ("Loading Scripts...", "Opening New Table... Please
// Wait"). Show it, let it paint with showNow(), do the work, then delete it.
class TfrmWaitMessage : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmWaitMessage(QWidget* parent = nullptr);

    QLabel* OpenMessage() const { return m_openMessage; }
    void setMessage(const QString& text);
    // Shows the window without making it modal and paints it before the caller's work.
    void showNow();

private:
    QLabel* m_openMessage;
};

} // namespace settings
