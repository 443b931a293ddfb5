/*
 * Plays the register's side of the serial dialogue and returns the replies to the bytes it
 * receives. Bytes between STX and CR are gathered into a block, which is a select, a command or,
 * during a table transfer to the register, a data block; single characters outside blocks move
 * transfers along. The current phase links the two paths: an accepted command only prepares an
 * answer, and the PC's EOT starts it. Sequence digits tell a repeated block from a new one. A
 * configured fault can spoil one step at a time, and counters and lists keep what happened for
 * later inspection.
 */
#include "tests/sim/sharp_register.h"

namespace sim {

namespace {

// STX and CR frame a block. The others travel as single bytes, except that a select carries EOT
// and ENQ inside its block.
constexpr char kStx = '\x02';
constexpr char kEot = '\x04';
constexpr char kEnq = '\x05';
constexpr char kAck = '\x06';
constexpr char kNak = '\x15';
constexpr char kCr = '\r';

QByteArray two(int value)
{
    return QByteArray::number(value).rightJustified(2, '0').right(2);
}

} // namespace

QByteArray SharpRegisterResponder::blockCheck(QByteArrayView text)
{
    // Written as the register's manual puts it: the sum in binary, every digit inverted, plus 1.
    unsigned sum = 0;
    // The cast matters where char is signed: bytes above 0x7F would otherwise lower the sum.
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    unsigned digits = 0;
    for (unsigned rest = sum; rest != 0; rest >>= 1)
        ++digits;
    // Only the digits the sum really has are inverted. For the text "0" the sum is 48, binary
    // 110000; inverted within six digits it is 15, plus 1 is 16, so the check is "10". A mask of
    // eight digits would give "D0". The test for 32 avoids a shift by the full width of the type.
    const unsigned mask = digits >= 32 ? ~0u : ((1u << digits) - 1);
    const unsigned value = ((~sum & mask) + 1) & 0xFF;
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray check;
    check.append(kHex[value >> 4]);
    check.append(kHex[value & 0xF]);
    return check;
}

// One fault is held at a time, and a new call replaces it. The first `after` chances pass
// unharmed, then it strikes `times` times; a negative count never runs out. With times 1 and after
// 2, the third chance is hit.
void SharpRegisterResponder::setFault(Fault fault, int times, int after)
{
    m_fault = fault;
    m_faultTimes = times;
    m_faultAfter = after;
}

// An empty list removes the table, so a later request for it finds nothing and is refused with
// EOT.
void SharpRegisterResponder::setTable(int programCode, std::vector<QByteArray> blockTexts)
{
    if (blockTexts.empty())
        m_tables.erase(programCode);
    else
        m_tables[programCode] = std::move(blockTexts);
}

void SharpRegisterResponder::setReport(int reportCode, std::vector<QByteArray> blockTexts)
{
    if (blockTexts.empty())
        m_reports.erase(reportCode);
    else
        m_reports[reportCode] = std::move(blockTexts);
}

// These blocks wait until a resetting job copies them over the current report. An empty list is
// kept here, unlike in setReport, and makes the report refuse reads after the reset.
void SharpRegisterResponder::setReportAfterReset(int reportCode, std::vector<QByteArray> blockTexts)
{
    m_reportsAfterReset[reportCode] = std::move(blockTexts);
}

void SharpRegisterResponder::setFileAllocTable(std::vector<QByteArray> blockTexts)
{
    m_fileAllocTable = std::move(blockTexts);
}

char SharpRegisterResponder::nextSequence()
{
    m_sequence = m_sequence == '9' ? '0' : char(m_sequence + 1);
    return m_sequence;
}

QByteArray SharpRegisterResponder::framed(const QByteArray& text)
{
    // The check covers the text with its sequence digit, but neither STX nor CR.
    return kStx + text + blockCheck(text) + kCr;
}

void SharpRegisterResponder::setStatus(int statusA, int statusB, std::vector<int> inlineCodes)
{
    m_statusA = statusA;
    m_statusB = statusB;
    m_inlineCodes = std::move(inlineCodes);
}

// Asking uses up a chance, so call this only where the fault could really happen. A fault other
// than the configured one leaves the counts alone.
bool SharpRegisterResponder::takeFault(Fault fault)
{
    if (m_fault != fault || m_faultTimes == 0)
        return false;
    if (m_faultAfter > 0) {
        --m_faultAfter;
        return false;
    }
    if (m_faultTimes > 0)
        --m_faultTimes;
    return true;
}

// Uses the current sequence digit without advancing it, so a block built again for a repeat
// carries the same digit.
QByteArray SharpRegisterResponder::statusBlock() const
{
    QByteArray text;
    text.append(m_sequence);
    text.append(two(m_statusA));
    text.append(two(m_statusB));
    text.append("0000");
    for (int code : m_inlineCodes)
        text.append(two(code));
    return kStx + text + blockCheck(text) + kCr;
}

// The partial block is kept between calls, so a block may arrive in pieces of any size.
Replies SharpRegisterResponder::respond(QByteArrayView received)
{
    Replies replies;
    for (char c : received) {
        // Inside a block even control characters are collected; otherwise the EOTs and ENQ of a
        // select would be taken as single signals.
        if (m_inBlock) {
            m_partial.append(c);
            if (c == kCr) {
                m_inBlock = false;
                handleBlock(m_partial, replies);
                m_partial.clear();
            }
            continue;
        }
        if (c == kStx) {
            m_inBlock = true;
            m_partial = QByteArray(1, c);
        } else {
            handleControl(c, replies);
        }
    }
    // The bytes have been handled by now: phases and counters move on, and only the replies are
    // lost. This fault ignores the counts given to setFault.
    if (m_fault == Fault::Silence)
        return {};
    return replies;
}

void SharpRegisterResponder::handleBlock(const QByteArray& block, Replies& replies)
{
    // Four characters are framing: STX, two check characters and CR. The shortest acceptable block
    // is therefore five long.
    const QByteArray text = block.mid(1, block.size() - 4);
    const QByteArray check = block.mid(block.size() - 3, 2);
    if (block.size() < 5 || text.isEmpty() || check != blockCheck(text)) {
        m_badBlocks << block;
        replies.push_back({QByteArray(1, kNak)});
        return;
    }
    // Selects are tested before the phase, so one for this register also ends an unfinished table
    // transfer, whose blocks are never handed over.
    if (text.startsWith(QByteArray(3, kEot))) {
        // Select: EOT EOT EOT, six digits, ENQ.
        if (text.size() != 10 || text[9] != kEnq) {
            m_badBlocks << block;
            return;
        }
        ++m_selects;
        if (text.mid(3, 6).toInt() != m_machineNumber)
            return; // another register's select
        m_phase = Phase::Selected;
        if (takeFault(Fault::NakSelect))
            replies.push_back({QByteArray(1, kNak)});
        else if (takeFault(Fault::EarlyEot))
            replies.push_back({QByteArray(1, kEot)});
        else if (takeFault(Fault::LateAck))
            replies.push_back({QByteArray(1, kAck), m_lateDelayMs});
        else
            replies.push_back({QByteArray(1, kAck)});
        return;
    }
    if (m_phase == Phase::ReceivingTable) {
        handleDataBlock(text, replies);
        return;
    }
    handleCommand(text, block, replies);
}

void SharpRegisterResponder::handleCommand(const QByteArray& text, const QByteArray& block, Replies& replies)
{
    // Command: digit "/" cmd "-" sub "/" params each ending in "/".
    const QList<QByteArray> parts = text.split('/');
    // The shortest command is "0/20-00/": eight characters that split into three parts, the last
    // one empty.
    if (text.size() < 8 || text[1] != '/' || !text.endsWith('/') || parts.size() < 3 ||
        parts[1].size() != 5 || parts[1][2] != '-') {
        m_badBlocks << block;
        replies.push_back({QByteArray(1, kNak)});
        return;
    }
    Command command;
    command.sequence = text[0];
    command.cmd = parts[1].left(2);
    command.sub = parts[1].mid(3);
    // Leaves out the sequence digit, the command and the empty part after the closing slash.
    command.params = parts.mid(2, parts.size() - 3);
    // Recorded before the faults, so refused commands are listed too. The hook also runs first,
    // and what it changes in the responder already applies to this command.
    m_commands.push_back(command);
    if (m_commandHook)
        m_commandHook(command);
    if (takeFault(Fault::NakCommand)) {
        replies.push_back({QByteArray(1, kNak)});
        return;
    }
    if (takeFault(Fault::EotForCommand)) {
        m_phase = Phase::Idle;
        replies.push_back({QByteArray(1, kEot)});
        return;
    }
    m_command = command.cmd;
    // A missing or empty fourth parameter passes; a pattern of another length ends the exchange
    // with EOT.
    if (command.cmd == "20" && m_patternLength > 0 && !command.params.value(3).isEmpty() &&
        command.params.value(3).size() != m_patternLength) {
        m_badBlocks << block;
        m_phase = Phase::Idle;
        replies.push_back({QByteArray(1, kEot)});
        return;
    }
    if (command.cmd == "20" || command.cmd == "90") {
        const std::vector<QByteArray>* table = nullptr;
        std::vector<QByteArray> answered;
        if (command.cmd == "90") {
            table = &m_fileAllocTable;
        } else {
            bool ok = false;
            // The code is read as hexadecimal, so "11" asks for table 17.
            const int code = command.params.value(0).toInt(&ok, 16);
            const auto report = ok ? m_reports.find(code) : m_reports.end();
            const auto found = ok ? m_tables.find(code) : m_tables.end();
            const auto pattern = ok ? m_requestPatterns.find(code) : m_requestPatterns.end();
            const auto answer = ok ? m_patternAnswers.find(code) : m_patternAnswers.end();
            if (answer != m_patternAnswers.end())
                answered = answer->second(command.params.value(3));
            // A report wins over a pattern answer, and that over a stored table. An empty pattern
            // answer is refused rather than replaced by the table. A table with a registered
            // pattern is given only for exactly that pattern.
            if (report != m_reports.end()) {
                table = &report->second;
                m_reportAsked = code;
            }
            else if (answer != m_patternAnswers.end())
                table = &answered;
            else if (found != m_tables.end() &&
                     (pattern == m_requestPatterns.end() || command.params.value(3) == pattern->second))
                table = &found->second;
        }
        if (table == nullptr || table->empty()) {
            // Nothing of that kind here: the request is refused.
            m_phase = Phase::Idle;
            replies.push_back({QByteArray(1, kEot)});
            return;
        }
        // A copy is needed: `answered` ends with this block, and a later change to the tables must
        // not disturb a transfer under way.
        m_outgoing = *table;
    }
    if (command.cmd == "32" && m_reportAsked.has_value()) {
        // The job that follows a report read: how the register was told to close it.
        const ReportJob job{*m_reportAsked, command.sub.endsWith('1'), command.sub.left(1).toInt()};
        // Forgotten once used, so a second job is not booked to the same report.
        m_reportAsked.reset();
        m_reportJobs.push_back(job);
        if (m_reportJobHook)
            m_reportJobHook(job);
    }
    if (command.cmd == "32" && command.sub.endsWith('1')) {
        // A resetting job: the totals start again.
        ++m_resets;
        for (auto& [code, blocks] : m_reportsAfterReset)
            m_reports[code] = blocks;
    }
    if (command.cmd == "31" && command.params.value(0) == "5999") {
        ++m_tLogClears;
        const auto cleared = m_reportsAfterReset.find(kTLogCode);
        if (cleared != m_reportsAfterReset.end())
            m_reports[kTLogCode] = cleared->second;
        else
            m_reports.erase(kTLogCode);
    }
    if (command.cmd == "10") {
        m_phase = Phase::ReceivingTable;
        m_incoming.clear();
        // The first data block follows the command's own digit: 3 expects 4, and 9 expects 0.
        m_expectedDigit = command.sequence == '9' ? '0' : char(command.sequence + 1);
        // The null character, not the digit '0', so the first block cannot pass for a repeat.
        m_lastStoredDigit = 0;
    } else {
        m_phase = Phase::Commanded;
    }
    replies.push_back({QByteArray(1, kAck)});
}

void SharpRegisterResponder::handleDataBlock(const QByteArray& text, Replies& replies)
{
    const char digit = text[0];
    // Tested before the expected digit, which has already moved on. After block 4 is stored,
    // another 4 is acknowledged and dropped, while a 6 is refused.
    if (digit == m_lastStoredDigit) {
        // The PC did not hear our ACK and sent the block again: acknowledged, kept once.
        ++m_repeatedDropped;
        replies.push_back({QByteArray(1, kAck)});
        return;
    }
    if (digit != m_expectedDigit) {
        m_sequenceFaults << text;
        replies.push_back({QByteArray(1, kNak)});
        return;
    }
    // This fault and the next return before the block is stored, so the same digit stays expected
    // and a resend is accepted.
    if (takeFault(Fault::SilentTransfer))
        return;
    if (takeFault(Fault::NakBlock)) {
        replies.push_back({QByteArray(1, kNak)});
        return;
    }
    if (takeFault(Fault::EotForBlock)) {
        m_phase = Phase::Idle;
        replies.push_back({QByteArray(1, kEot)});
        return;
    }
    m_incoming.push_back(text.mid(1));
    m_lastStoredDigit = digit;
    m_expectedDigit = digit == '9' ? '0' : char(digit + 1);
    replies.push_back({QByteArray(1, kAck)});
}

void SharpRegisterResponder::handleControl(char c, Replies& replies)
{
    switch (c) {
    case kEot:
        if (m_phase == Phase::ReceivingTable) {
            m_receivedTables.push_back(m_incoming);
            m_incoming.clear();
            m_phase = Phase::Idle;
            // The latest table command tells the hook which kind of transfer ended: true for a sub
            // code other than "00".
            if (m_tableSentHook) {
                QByteArray sub;
                for (auto it = m_commands.rbegin(); it != m_commands.rend() && sub.isEmpty(); ++it)
                    if (it->cmd == "10")
                        sub = it->sub;
                m_tableSentHook(m_receivedTables.back(), sub != "00");
            }
            return;
        }
        if (m_phase != Phase::Commanded)
            return;
        if (m_command == "20" || m_command == "90") {
            m_phase = Phase::SendingTable;
            m_tableIndex = 0;
            m_eotBeforeNext = false;
            sendTableBlock(replies, false);
            return;
        }
        if (m_command != "99") {
            m_phase = Phase::Idle; // a job: done with its acknowledgement
            return;
        }
        if (takeFault(Fault::NoStatusBlock)) {
            m_phase = Phase::Idle;
            replies.push_back({QByteArray(1, kEot)});
            return;
        }
        m_phase = Phase::Answering;
        // Advanced here and not in sendStatus, so a status block resent after NAK keeps its digit.
        nextSequence();
        sendStatus(replies);
        return;
    case kAck:
        ++m_acksFromPc;
        if (m_phase == Phase::SendingTable) {
            // After an early EOT the next block waits for a NAK; an ACK does not release it.
            if (m_eotBeforeNext)
                return;
            if (takeFault(Fault::RepeatedBlock)) {
                sendTableBlock(replies, true);
                return;
            }
            // The index moves only on an ACK. With three blocks, the third ACK brings it to 3 and
            // EOT closes the transfer.
            if (++m_tableIndex >= m_outgoing.size()) {
                m_phase = Phase::Idle;
                replies.push_back({QByteArray(1, kEot)});
                return;
            }
            // Strikes whenever a block is still to come, so the `after` count of setFault picks
            // which one.
            if (takeFault(Fault::EotBeforeLastBlock)) {
                m_eotBeforeNext = true;
                replies.push_back({QByteArray(1, kEot)});
                return;
            }
            sendTableBlock(replies, false);
            return;
        }
        if (m_phase != Phase::Answering)
            return;
        if (takeFault(Fault::RepeatedBlock)) {
            replies.push_back({statusBlock()});
            ++m_statusBlocksSent;
            return;
        }
        m_phase = Phase::Idle;
        replies.push_back({QByteArray(1, kEot)});
        return;
    case kNak:
        ++m_naksFromPc;
        if (m_phase == Phase::Answering)
            sendStatus(replies);
        if (m_phase == Phase::SendingTable) {
            // A block held back by an early EOT was never sent, so it takes a new digit; any other
            // NAK repeats the last block under its old one.
            const bool next = m_eotBeforeNext;
            m_eotBeforeNext = false;
            sendTableBlock(replies, !next);
        }
        return;
    default:
        return;
    }
}

void SharpRegisterResponder::sendTableBlock(Replies& replies, bool again)
{
    if (m_tableIndex >= m_outgoing.size())
        return;
    if (!again)
        nextSequence();
    // The digit has already advanced, so the resend after a NAK carries the digit the lost block
    // would have had.
    if (takeFault(Fault::SilentTransfer))
        return;
    QByteArray block = framed(m_sequence + m_outgoing[m_tableIndex]);
    // The damage comes after the check is computed and touches only this copy, so a resend can
    // arrive whole.
    if (takeFault(Fault::DroppedByte))
        block.remove(3, 1);
    else if (takeFault(Fault::BadChecksum))
        block[block.size() - 2] = block[block.size() - 2] == '0' ? '1' : '0';
    ++m_tableBlocksSent;
    replies.push_back({block});
}

void SharpRegisterResponder::sendStatus(Replies& replies)
{
    // Built anew on each call, so damage done to one copy does not carry over to the next.
    QByteArray block = statusBlock();
    if (takeFault(Fault::DroppedByte))
        block.remove(3, 1);
    else if (takeFault(Fault::BadChecksum))
        block[block.size() - 2] = block[block.size() - 2] == '0' ? '1' : '0';
    ++m_statusBlocksSent;
    replies.push_back({block});
}

} // namespace sim
