#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// "About Polling": the program's name and version, the system it runs on, the memory, and a
// "Pre-Release Version" label when the program file carries a "PreReleaseData" session whose
// item's first line is exactly "PRERELEASE". Whatever goes wrong while reading that session
// only leaves the label hidden.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // `programFile` empty: the running program's file.
    explicit TAboutBox(const QString& programFile = {}, QWidget* parent = nullptr);

    QLabel* Label7() const { return m_label7; }
    QLabel* Label9() const { return m_label9; }
    QLabel* OS() const { return m_os; }
    QLabel* PhysMem() const { return m_physMem; }
    QLabel* lblPreRelease() const { return m_preRelease; }

    // "%s %d.%d": the kernel's name and its major and minor version ("Linux 6.1").
    static QString SystemText();
    // The physical memory in kilobytes with thousands separators: "65,536 KB".
    static QString MemoryText(qint64 bytes);
    // Whether the program file carries the pre-release mark.
    static bool IsPreRelease(const QString& programFile);

private:
    QLabel* m_label7 = nullptr;
    QLabel* m_label9 = nullptr;
    QLabel* m_os = nullptr;
    QLabel* m_physMem = nullptr;
    QLabel* m_preRelease = nullptr;
};

// Opens the box over `parent`, modally, and frees it.
void ShowAboutBox(QWidget* parent);
