#pragma once

#include "platform/ipc/macro_server.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

// One macro line split at its TABs: a field is the text before the next TAB; a field that no
// TAB ends reads as empty and the rest then starts at it.
struct MacroLine
{
    QString command;
    QString machineId;
    QString outputPath;
    QString rest; // after the third TAB: empty, a type, or a poll ID, TAB and a type
};
MacroLine ParseMacroLine(const QString& line);

// What the local server answers outside programs: the machine list, a machine's PLU, UPC,
// group, financial and employee lists, the polls of a report kind and the contents of one poll
// (types: 0 PLU, 1 financial, 2 group, 3 time keeping). The answer goes to the output file the
// client names, which is emptied before anything else and written when the answer is whole, and
// back to the client. Knows nothing of sockets.
class MacroAnswerer
{
public:
    // Told what the user should see ("Machine not found" for a poll list); it must not wait.
    using Notice = std::function<void(const QString& text)>;

    explicit MacroAnswerer(Notice notice = {});

    // One macro line, bytes in the code page. Errors (no machine, a type or poll ID that is no
    // whole number, an output file that cannot be written, a database error) are answered
    // "ERR"; the output file then stays empty.
    ipc::MacroReply Answer(const QByteArray& line);

private:
    QStringList answerFor(const MacroLine& macro);

    Notice m_notice;
};

} // namespace shell
