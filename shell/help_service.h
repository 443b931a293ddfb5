#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace shell {

// Opens the program's help: each topic is an HTML page, topic + ".htm", in the help folder.
//
// Any part of the program asks for help by opening a "help:" URL with QDesktopServices
// ("help:Setup__Machines"; a numbered context as "help:?context=48"). Once install() has run,
// Qt hands those URLs to this object, so lower layers need not know where help lives or how it
// is shown. The opener that finally shows a page is injectable, so a test sees the request
// instead of a browser starting.
class HelpService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kScheme = "help";
    // The topic an empty request and the main window's Help open.
    static constexpr const char* kContentsTopic = "Contents";

    // Shows a page; false when it could not be shown.
    using Opener = std::function<bool(const QUrl& page)>;

    // `opener` empty: the desktop's handler for local files (the user's browser).
    explicit HelpService(const QString& helpFolder, Opener opener = {}, QObject* parent = nullptr);
    ~HelpService() override;

    QString helpFolder() const { return m_folder; }

    // Makes this object the handler of "help:" URLs for its lifetime.
    void install();

    // The page of `topic`; empty when the topic is not a plain name (a URL from outside must not
    // lead out of the help folder).
    QString pageForTopic(const QString& topic) const;
    // The page of a numbered help context: "context_" + number.
    QString pageForContext(int context) const;

    // Shows the page; false when it could not be shown. A topic without a page (or a name that
    // is no plain topic) is answered by a message naming the topic and the help folder.
    bool showTopic(const QString& topic);
    bool showContext(int context);

    static QUrl topicUrl(const QString& topic);
    static QUrl contextUrl(int context);

public slots:
    // What QDesktopServices calls for a "help:" URL.
    void handleHelpUrl(const QUrl& url);

private:
    bool showPage(const QString& topic, const QString& page);

    QString m_folder;
    Opener m_opener;
    bool m_installed = false;
};

} // namespace shell
