#pragma once

#include "tests/sim/responder.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A Sharp register at the far end of the line: it takes a select block for its machine number and
// acknowledges the command that follows.
//  - "99": the PC's EOT is answered with the status block, closed with EOT once acknowledged.
//  - "20" (a programming table by its code) and "90" (the file allocation): the PC's EOT is
//    answered with the table's blocks, one per acknowledgement, and EOT after the last; a table
//    the register does not keep refuses the command with EOT.
//  - "10": the blocks that follow are stored, checked for block check and sequence digit, each
//    acknowledged; the PC's EOT closes the table received.
//  - "20" for a report it holds: answered as a table, with the report's blocks.
//  - "32" (consolidation, report job): acknowledged and recorded; a job whose sub-command ends
//    in "1" resets the totals.
//  - "31" (a register job by number): acknowledged and recorded; job "5999" clears the
//    transaction log.
//  - any other command (the broadcast job) is acknowledged and recorded.
// A NAK gets the block just sent again.
//
// It checks what the PC sends (framing, block check, sequence digits) with its own arithmetic,
// not the link's, and keeps what it saw for the test. A fault switch makes it misbehave a given
// number of times. A pseudo-terminal carries 8-bit bytes whatever the line's settings say, so
// parity is not checked here.
namespace sim {

class SharpRegisterResponder final : public Responder
{
public:
    enum class Fault {
        None,
        DroppedByte,   // the status block loses a byte of its text on the way
        BadChecksum,   // the status block carries a wrong block check
        RepeatedBlock, // the status block comes again after the PC's ACK (as if the ACK was lost)
        LateAck,       // the ACK of a select comes after the PC has given up waiting
        EarlyEot,      // a select is answered with EOT
        Silence,       // nothing is answered
        NakSelect,     // a select is answered with NAK
        NakCommand,    // a command is answered with NAK
        EotForCommand, // a command is answered with EOT
        NoStatusBlock, // the PC's EOT is answered with EOT, no status block
        // Program tables.
        EotBeforeLastBlock, // an acknowledged table block is followed by EOT, not by the next
                            // block; a NAK then brings the next block
        SilentTransfer,     // a table block is not sent, or a received one not answered
        NakBlock,           // a block from the PC is answered with NAK
        EotForBlock,        // a block from the PC is answered with EOT
    };
    // Forever: the fault applies to every occasion.
    static constexpr int kAlways = -1;

    // `times`: how many occasions misbehave before the register behaves again; the first
    // `after` occasions pass unharmed.
    void setFault(Fault fault, int times = 1, int after = 0);
    // Only selects of this number are answered (default 1).
    void setMachineNumber(int number) { m_machineNumber = number; }
    // The two status numbers and the in-line registers' error codes (register 1 first).
    void setStatus(int statusA, int statusB, std::vector<int> inlineCodes = {});
    // How late a late ACK is, before the timer scale.
    void setLateDelayMs(qint64 ms) { m_lateDelayMs = ms; }
    // The length of the start key a "20" may carry (its fourth parameter), the model's pattern
    // length (12 on a 750, 20 on a 3300); a key of another length is refused with EOT and noted
    // as a bad block. 0 (the default): not checked.
    void setPatternLength(int chars) { m_patternLength = chars; }

    // A programming table the register keeps, as the texts of its blocks (what lies between
    // the sequence character and the block check); sent on "20" with the code as two hex
    // digits. An empty list removes the table.
    void setTable(int programCode, std::vector<QByteArray> blockTexts);
    // Whether the register keeps a programming table of `programCode` (as blocks or as a pattern
    // answer).
    bool holdsTable(int programCode) const
    {
        return m_tables.count(programCode) != 0 || m_patternAnswers.count(programCode) != 0;
    }
    // A table asked for with "20" is sent only when the request's pattern (its fourth
    // parameter) is exactly `pattern`; any other request of it is refused with EOT.
    void setRequestPattern(int programCode, QByteArray pattern) { m_requestPatterns[programCode] = std::move(pattern); }
    // A table whose answer to "20" depends on the request's pattern (its fourth parameter, empty
    // when none): `answer` gives the block texts, none to refuse the request with EOT.
    using PatternAnswer = std::function<std::vector<QByteArray>(const QByteArray& pattern)>;
    void setPatternAnswer(int programCode, PatternAnswer answer) { m_patternAnswers[programCode] = std::move(answer); }
    // The file allocation table, sent on "90".
    void setFileAllocTable(std::vector<QByteArray> blockTexts);
    // The tables the PC sent ("10"), in order, each as its block texts (sequence digit and
    // check removed); one whose EOT has not come yet is not here.
    const std::vector<std::vector<QByteArray>>& receivedTables() const { return m_receivedTables; }
    // Table blocks sent (resends counted), and blocks from the PC whose sequence digit was not
    // the one due.
    int tableBlocksSent() const { return m_tableBlocksSent; }
    const QList<QByteArray>& sequenceFaults() const { return m_sequenceFaults; }
    // Blocks of a send the PC sent again after their acknowledgement and that were not stored
    // twice.
    int repeatedBlocksDropped() const { return m_repeatedDropped; }

    struct Command
    {
        char sequence = 0;
        QByteArray cmd;
        QByteArray sub;
        QList<QByteArray> params;
    };
    // A report the register holds, as the texts of its blocks; sent on "20" whose first
    // parameter is the report code as two hex digits (a report is looked for before a table of
    // the same code). A job "32" whose sub-command ends in "1" resets the register's totals:
    // the reports then hold `afterReset` (the reports set with setReportAfterReset).
    void setReport(int reportCode, std::vector<QByteArray> blockTexts);
    void setReportAfterReset(int reportCode, std::vector<QByteArray> blockTexts);
    int resets() const { return m_resets; }
    // The job "32" that follows a report read, as the register takes it: the report code asked
    // for just before, whether it resets (the sub-command ends in "1") and the print choice (the
    // sub-command's first digit: 0 receipt and journal, 1 receipt, 2 journal, 3 none).
    struct ReportJob
    {
        int reportCode = 0;
        bool reset = false;
        int print = 0;
        friend bool operator==(const ReportJob&, const ReportJob&) = default;
    };
    const std::vector<ReportJob>& reportJobs() const { return m_reportJobs; }
    // Called with every report job as it is taken.
    void setReportJobHook(std::function<void(const ReportJob&)> hook) { m_reportJobHook = std::move(hook); }
    // The transaction log (report code 136) is cleared by the job "31" numbered "5999": it then
    // holds what setReportAfterReset gave for it, else nothing.
    static constexpr int kTLogCode = 136;
    int tLogClears() const { return m_tLogClears; }
    // Called with every table the PC sends, once its EOT has come: its block texts (header
    // first) and whether the command replaces the table (sub-command "01") or adds to it ("00").
    void setTableSentHook(std::function<void(const std::vector<QByteArray>&, bool replace)> hook)
    {
        m_tableSentHook = std::move(hook);
    }
    // Called with every command the register takes, before it answers; a test looks at what the
    // PC has stored at that moment.
    void setCommandHook(std::function<void(const Command&)> hook) { m_commandHook = std::move(hook); }
    int selects() const { return m_selects; }
    const std::vector<Command>& commands() const { return m_commands; }
    // Blocks from the PC with a wrong block check or a shape the register does not know.
    const QList<QByteArray>& badBlocks() const { return m_badBlocks; }
    int naksFromPc() const { return m_naksFromPc; }
    int acksFromPc() const { return m_acksFromPc; }
    int statusBlocksSent() const { return m_statusBlocksSent; }
    // The status block as it goes out when nothing is wrong.
    QByteArray statusBlock() const;

    // The register's own block check arithmetic.
    static QByteArray blockCheck(QByteArrayView text);

    Replies respond(QByteArrayView received) override;

private:
    enum class Phase { Idle, Selected, Commanded, Answering, SendingTable, ReceivingTable };

    bool takeFault(Fault fault);
    void handleBlock(const QByteArray& block, Replies& replies);
    void handleCommand(const QByteArray& text, const QByteArray& block, Replies& replies);
    void handleDataBlock(const QByteArray& text, Replies& replies);
    void handleControl(char c, Replies& replies);
    void sendStatus(Replies& replies);
    // The block of the outgoing table at m_tableIndex, with a new sequence character or again.
    void sendTableBlock(Replies& replies, bool again);
    QByteArray framed(const QByteArray& text);
    char nextSequence();

    Fault m_fault = Fault::None;
    int m_faultTimes = 0;
    int m_faultAfter = 0;
    int m_machineNumber = 1;
    int m_statusA = 0;
    int m_statusB = 0;
    std::vector<int> m_inlineCodes;
    qint64 m_lateDelayMs = 5000;
    int m_patternLength = 0;
    char m_sequence = '0';

    Phase m_phase = Phase::Idle;
    QByteArray m_partial; // a block begun but not ended
    bool m_inBlock = false;
    int m_selects = 0;
    std::vector<Command> m_commands;
    QList<QByteArray> m_badBlocks;
    int m_naksFromPc = 0;
    int m_acksFromPc = 0;
    int m_statusBlocksSent = 0;

    std::map<int, std::vector<QByteArray>> m_tables;
    std::vector<QByteArray> m_fileAllocTable;
    std::map<int, QByteArray> m_requestPatterns;
    std::map<int, PatternAnswer> m_patternAnswers;
    std::map<int, std::vector<QByteArray>> m_reports;
    std::map<int, std::vector<QByteArray>> m_reportsAfterReset;
    int m_resets = 0;
    std::optional<int> m_reportAsked; // a report read whose job has not come yet
    std::vector<ReportJob> m_reportJobs;
    std::function<void(const ReportJob&)> m_reportJobHook;
    int m_tLogClears = 0;
    std::function<void(const Command&)> m_commandHook;
    std::function<void(const std::vector<QByteArray>&, bool)> m_tableSentHook;
    QByteArray m_command;               // the command being answered
    std::vector<QByteArray> m_outgoing; // the table being sent
    std::size_t m_tableIndex = 0;
    bool m_eotBeforeNext = false;       // an EOT came before the block now due
    std::vector<QByteArray> m_incoming; // the table being received
    char m_expectedDigit = '0';
    char m_lastStoredDigit = 0;
    std::vector<std::vector<QByteArray>> m_receivedTables;
    int m_tableBlocksSent = 0;
    QList<QByteArray> m_sequenceFaults;
    int m_repeatedDropped = 0;
};

} // namespace sim
