/*
 * Builds a fixed-size dialog that tells the user which program and version is running, on what
 * system and with how much memory. The constructor does all the work once: it fills the labels
 * from static helpers that need no dialog, so they can be called on their own. The pre-release
 * label depends on data extracted from a program file into memory, and ShowAboutBox runs the
 * finished box modally.
 */
#include "shell/about_box.h"

#include "comm/queue/modal_runner.h"
#include "platform/report/format.h"
#include "shell/exe_attachment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr const char* kPreReleaseSession = "PreReleaseData";
constexpr const char* kPreReleaseMark = "PRERELEASE";

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TAboutBox::TAboutBox(const QString& programFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Polling"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_label7 = label(QStringLiteral(KERVALE_PRODUCT_NAME), "Label7", this);
    QFont bold = m_label7->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    m_label7->setFont(bold);
    m_label9 = label(QStringLiteral(KERVALE_VERSION), "Label9", this);
    m_os = label(SystemText(), "OS", this);
    // Both factors are widened to 64 bits before multiplying, since pages times page size can
    // exceed a 32-bit long.
    m_physMem = label(MemoryText(qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGESIZE))), "PhysMem", this);
    m_preRelease = label(QStringLiteral("Pre-Release Version"), "lblPreRelease", this);
    m_preRelease->setStyleSheet(QStringLiteral("background-color: yellow; padding: 2px;"));
    // Decided before the size is fixed below: a hidden label takes no room in the grid, so a later
    // change would not fit the box.
    m_preRelease->setVisible(IsPreRelease(programFile.isEmpty() ? QCoreApplication::applicationFilePath() : programFile));

    auto* details = new QGridLayout;
    details->addWidget(m_label7, 0, 0, 1, 2);
    details->addWidget(label(QStringLiteral("VERSION:"), "Label8", this), 1, 0);
    details->addWidget(m_label9, 1, 1);
    details->addWidget(m_os, 2, 0, 1, 2);
    details->addWidget(label(QStringLiteral("Memory Available to Windows:"), "Label3", this), 3, 0);
    details->addWidget(m_physMem, 3, 1);
    details->addWidget(label(QStringLiteral("Back office for Sharp cash registers"), "Label1", this), 4, 0, 1, 2);
    details->addWidget(m_preRelease, 5, 0, 1, 2);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    // Installing the grid makes the frame the parent of its labels, which were created as children
    // of the dialog.
    bevel->setLayout(details);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

QString TAboutBox::SystemText()
{
    utsname name{};
    if (::uname(&name) != 0)
        return QStringLiteral("Unknown 0.0");
    // Takes the leading two numbers of the release, so "6.1.0-18" gives 6 and 1. Without a match
    // the captures are empty, toInt gives 0 and the text ends in "0.0".
    const QRegularExpressionMatch version =
        QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(QString::fromLocal8Bit(name.release));
    return QString::asprintf("%s %d.%d", name.sysname, version.captured(1).toInt(), version.captured(2).toInt());
}

QString TAboutBox::MemoryText(qint64 bytes)
{
    // The integer division drops a partial kilobyte: 67,109,000 bytes give 65,536.
    return report::formatMask(double(bytes / 1024), u"#,##0") + QStringLiteral(" KB");
}

bool TAboutBox::IsPreRelease(const QString& programFile)
{
    shell::TExeAttachment attacher;
    attacher.SetExeFile(programFile);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    attacher.SetDestination(&stream);
    try {
        attacher.ExtractSession(QString::fromLatin1(kPreReleaseSession));
    } catch (const std::exception&) {
        // A failed extraction counts as no mark, so the box still opens.
        return false;
    }
    QByteArray first = stream.data();
    if (const qsizetype end = first.indexOf('\n'); end >= 0)
        first.truncate(end);
    // Cutting at the line feed leaves the carriage return of a CRLF line, which would defeat the
    // exact comparison below.
    if (first.endsWith('\r'))
        first.chop(1);
    return first == kPreReleaseMark;
}

void ShowAboutBox(QWidget* parent)
{
    TAboutBox box({}, parent);
    queue::runModal(box);
}
