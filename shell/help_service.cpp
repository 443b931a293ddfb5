/*
 * Turns a help request, made by direct call or by URL, into a page file and hands it to the
 * opener. Contexts are first turned into topic names, so both kinds of request share the name
 * check in pageForTopic and end in showPage. An empty path from pageForTopic means the name was
 * refused, and showPage answers it like a missing file.
 */
#include "shell/help_service.h"

#include "platform/ui/prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace shell {

HelpService::HelpService(const QString& helpFolder, Opener opener, QObject* parent)
    : QObject(parent), m_folder(helpFolder), m_opener(std::move(opener))
{
    if (!m_opener)
        m_opener = [](const QUrl& page) { return QDesktopServices::openUrl(page); };
}

HelpService::~HelpService()
{
    // An object that never ran install() must not unregister the scheme, as that would remove the
    // handler another object had set.
    if (m_installed)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(kScheme));
}

void HelpService::install()
{
    // Qt calls the slot by this name, so renaming handleHelpUrl means changing the string too.
    QDesktopServices::setUrlHandler(QString::fromLatin1(kScheme), this, "handleHelpUrl");
    m_installed = true;
}

QString HelpService::pageForTopic(const QString& topic) const
{
    const QString name = topic.isEmpty() ? QString::fromLatin1(kContentsTopic) : topic;
    // Only a bare name: no folder part, no "..", nothing hidden.
    if (QFileInfo(name).fileName() != name || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('\\')))
        return {};
    return QDir(m_folder).filePath(name + QStringLiteral(".htm"));
}

QString HelpService::pageForContext(int context) const
{
    return pageForTopic(QStringLiteral("context_%1").arg(context));
}

bool HelpService::showTopic(const QString& topic)
{
    return showPage(topic.isEmpty() ? QString::fromLatin1(kContentsTopic) : topic, pageForTopic(topic));
}

bool HelpService::showContext(int context)
{
    return showPage(QStringLiteral("context_%1").arg(context), pageForContext(context));
}

QUrl HelpService::topicUrl(const QString& topic)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(topic);
    return url;
}

QUrl HelpService::contextUrl(int context)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setQuery(QStringLiteral("context=%1").arg(context));
    return url;
}

void HelpService::handleHelpUrl(const QUrl& url)
{
    const QUrlQuery query(url);
    // A context takes precedence over the path: help:?context=48 leads to context_48.htm. A value
    // that is not a number opens nothing, not even the contents page.
    if (query.hasQueryItem(QStringLiteral("context"))) {
        bool ok = false;
        const int context = query.queryItemValue(QStringLiteral("context")).toInt(&ok);
        if (ok)
            showContext(context);
        return;
    }
    showTopic(url.path());
}

bool HelpService::showPage(const QString& topic, const QString& page)
{
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        // Pressing Help and seeing nothing looks like a dead button; the user is told what is
        // missing and where it was looked for.
        ui::prompter().information(
            QStringLiteral("There is no help page for the topic \"%1\" in the help folder %2.")
                .arg(topic, QDir::toNativeSeparators(m_folder)));
        return false;
    }
    return m_opener(QUrl::fromLocalFile(page));
}

} // namespace shell
