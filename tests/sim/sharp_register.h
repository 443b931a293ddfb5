#pragma once

#include "tests/sim/responder.h"

#include <QByteArray>
#include <QList>

#include <vector>

// A Sharp register at the far end of the line, as far as the status exchange goes: it takes a
// select block for its machine number, acknowledges the command, answers the PC's EOT with its
// status block, and closes with EOT once that block is acknowledged; a NAK gets the block again.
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
    };
    // Forever: the fault applies to every occasion.
    static constexpr int kAlways = -1;

    // `times`: how many occasions misbehave before the register behaves again.
    void setFault(Fault fault, int times = 1);
    // Only selects of this number are answered (default 1).
    void setMachineNumber(int number) { m_machineNumber = number; }
    // The two status numbers and the in-line registers' error codes (register 1 first).
    void setStatus(int statusA, int statusB, std::vector<int> inlineCodes = {});
    // How late a late ACK is, before the timer scale.
    void setLateDelayMs(qint64 ms) { m_lateDelayMs = ms; }

    struct Command
    {
        char sequence = 0;
        QByteArray cmd;
        QByteArray sub;
        QList<QByteArray> params;
    };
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
    enum class Phase { Idle, Selected, Commanded, Answering };

    bool takeFault(Fault fault);
    void handleBlock(const QByteArray& block, Replies& replies);
    void handleControl(char c, Replies& replies);
    void sendStatus(Replies& replies);

    Fault m_fault = Fault::None;
    int m_faultTimes = 0;
    int m_machineNumber = 1;
    int m_statusA = 0;
    int m_statusB = 0;
    std::vector<int> m_inlineCodes;
    qint64 m_lateDelayMs = 5000;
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
};

} // namespace sim
