#pragma once

#include <QString>

namespace shell {

// Tells other programs of the same user that Kervale is open, after start-up and on each later
// activation of the main window. The notice is the file "OrvaneOpen" in a folder of the user's
// runtime folder that only the user can enter; each notice replaces the file in one step
// (write beside, then rename), so a program that watches the folder (inotify,
// QFileSystemWatcher) sees one change per notice and never reads half a file.
//
// The file holds four lines: "OrvaneOpen", the process ID, the number of this notice in the run
// (1 for the first), and the local time in ISO 8601.
class OpenNotice
{
public:
    static constexpr const char* kMessageName = "OrvaneOpen";

    // `folder` empty: defaultFolder().
    explicit OpenNotice(const QString& folder = {});

    // "kervale" under the user's runtime folder ($XDG_RUNTIME_DIR).
    static QString defaultFolder();

    QString folder() const { return m_folder; }
    QString filePath() const;
    int sent() const { return m_sent; }

    // Writes the notice. False when it could not be written: the notice is a courtesy to other
    // programs and never stops Kervale.
    bool send();

private:
    QString m_folder;
    int m_sent = 0;
};

} // namespace shell
