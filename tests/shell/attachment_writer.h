#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The appending side of program-file attachments, for tests only: the program never writes
// sessions. Each fault a test needs can be built in.
namespace attachtest {

struct Item
{
    QByteArray name;
    QByteArray data;
    QByteArray directory = "C:\\Build";
    quint32 level = 2;
    std::optional<quint32> claimedSize = std::nullopt; // the size the header states, when not the data's
};

struct Faults
{
    bool badTrailerCheck = false;
    bool badItemCheck = false;
    // Added to the trailer's first-item offset (its check value made to match).
    qint64 firstItemShift = 0;
};

// Appends one session to `file`; false when the file cannot be written.
bool appendSession(const QString& file, const QByteArray& sessionName, const std::vector<Item>& items,
                   const Faults& faults = {});

} // namespace attachtest
