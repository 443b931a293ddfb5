#include "shell/schedule/schedule_notice.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QtDebug>

void ShowScheduleNotice(const QString& text)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning().noquote() << text;
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Schedule"), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("SchedNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}
