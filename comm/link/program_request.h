#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

class tEcr;

// What a program send or receive puts into its command blocks and reads from the register's
// blocks, as plain functions so that each rule can be checked without a line.
namespace sharp {

// The start key of a receive request from the program's option 9: empty for 0 (or a negative
// value, which names no key); 1 to 255 as two upper-case hex digits, larger values as the low
// seven of eight upper-case hex digits, either padded with PadPattern to `patternLength`. A
// non-empty `pattern` (the program's own pattern string) replaces the key.
QByteArray receiveStartKey(qint64 option9, QByteArrayView pattern, int patternLength);

// The program code as the request carries it: two upper-case hex digits (more for a code above
// 255, none of which the registers use).
QByteArray programCodeText(qint32 code);

// The sub-command of the send command "10": "00" for a program that adds to or changes the
// register's table (its class says so: tEcrPrgSharp::SendAddsRows), "01" for a program that
// replaces the table.
QByteArray sendSubCode(bool addsRows);

// Whether a received block (STX at position 0) announces itself as the last of its table: "1"
// at position 9, or, for a RAM-file program (program code 192 or above), at ramFileByteSize + 7.
// A block too short to reach the position is not the last.
bool isLastBlock(QByteArrayView block, qint32 programCode, int ramFileByteSize);
inline constexpr qint32 kFirstRamFileProgramCode = 192;

// The job that makes a register of an in-line system pass a program it was sent on to the other
// registers: "0/31-00/" + job code + "/", or with the model's system code (SharpLinkRules::jobTail)
// "////" + code + "/".
QByteArray broadcastJobText(QByteArrayView rjeCode, QByteArrayView jobTail);

// Where a model keeps the two system settings a send and a report read need: whether the
// register is part of an in-line system, and whether it broadcasts programs itself. The model
// names them (its `Srv` program and its in-line fields); none for a model without a `Srv` program
// (one that keeps them in programs of their own states SharpLinkRules::inLineTables).
struct InLineSource
{
    QByteArray className;
    QString inLineField;
    QString broadcastField;
};
std::optional<InLineSource> inLineSourceFor(const tEcr& model);

// The status pairs with which a register refuses a receive request because it has nothing to
// give: the receive counts them as a skipped file, not as a failure.
bool isSkippedFileStatus(int statusA, int statusB);

} // namespace sharp
