#pragma once

#include <QList>
#include <QString>

// The export of polls to text files: what the browser's Export button, the consolidation, the
// six-part follow-up and the automatic export after a poll all write. It works on the poll
// index of the data module (dmAllPolls), not on a window, so a poll read by an unattended
// session is exported without one.
namespace shell {

// Who asks for an export; it decides the file, the framing and the closing message.
enum class ExportSender {
    FollowUp,      // a further part of a six-part financial report: the file of the export before
    User,          // the Export button: a save dialog, then "Data exported to "
    Consolidation, // a consolidated poll: a save dialog, the poll framed, layout 0 unless 5
    Report,        // the automatic export after a poll: AutoExportFileName, no dialog, no message
};

class PollExporter
{
public:
    static constexpr const char* kDialogFilter = "Zelkor Export File (*.txt);;Excel CSV File (*.csv);;All Files (*)";

    PollExporter() = default;

    // Exports the poll `currentPollId`, or, with two or more `selected` polls and any sender but
    // Consolidation, each selected poll in that order. The first part of a six-part financial
    // report takes its five further parts with it. The data module's index order is kept.
    // False when the user cancelled the save dialog (nothing written). Errors of the database
    // or of the file go on to the caller; a poll of an unknown report class is reported and
    // left out.
    bool Export(ExportSender sender, qint32 currentPollId, const QList<qint32>& selected = {});

    // The file the last export wrote to.
    QString FileName() const { return m_fileName; }

    // A file name as given, or in the Exports folder when it names no folder.
    static QString ResolveFileName(const QString& name);

private:
    bool chooseFile(ExportSender sender);
    void exportCurrentRow(ExportSender sender, int layout);

    QString m_fileName;
};

// Puts the data module's index back as the user had it when the keeper goes, whatever the
// browser's commands did to it on the way (they find polls on the primary index).
class PollIndexOrderKeeper
{
public:
    PollIndexOrderKeeper();
    ~PollIndexOrderKeeper();
    PollIndexOrderKeeper(const PollIndexOrderKeeper&) = delete;
    PollIndexOrderKeeper& operator=(const PollIndexOrderKeeper&) = delete;

private:
    QString m_index;
};

// Makes the import's automatic export (a report read with "auto export") write through the
// PollExporter.
void installPollExporter();

} // namespace shell
