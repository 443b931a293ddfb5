// A 750's PLU table of 2,000 records received from the simulated register and sent back to it,
// through the real Sharp link over a pseudo-terminal, with the timer policy at its normal scale.
// Each direction is timed from the request to the link's result (the receive includes saving the
// rows, the send encoding them). Prints the characters moved per second each way and their ratio
// to what a 9600-baud line of 7 data bits, odd parity and 1 stop bit can carry: 10 bits a
// character, 960 characters a second. A pty has no baud limit, so a ratio far above 1 says the
// link and the tables are not what limits a transfer on a real line.

#include "tests/models/sharp750/link_750.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPlus = 2000;
constexpr int kRounds = 3;
constexpr double kLineCharsPerSecond = 9600.0 / 10.0;
constexpr int kLimitMs = 600000;

// Counts what the register writes on the line, on its way out.
class CountingResponder final : public sim::Responder
{
public:
    explicit CountingResponder(sim::Responder& inner) : m_inner(inner) {}
    sim::Replies respond(QByteArrayView received) override
    {
        sim::Replies replies = m_inner.respond(received);
        for (const sim::Reply& reply : replies)
            written += reply.bytes.size();
        return replies;
    }
    qint64 written = 0;

private:
    sim::Responder& m_inner;
};

struct Leg
{
    double seconds = 0;
    qint64 fromRegister = 0;
    qint64 toRegister = 0;
    qint64 chars() const { return fromRegister + toRegister; }
};

std::vector<sim::Sharp750Tables::Plu> registerPlus()
{
    std::vector<sim::Sharp750Tables::Plu> plus;
    for (int i = 1; i <= kPlus; ++i)
        plus.push_back(
            {i, 1 + i % 20, qint64(i) * 37 % 100000, QByteArray("PLU ITEM ") + QByteArray::number(i)});
    return plus;
}

void print(const char* what, const Leg& leg, qint64 dataChars)
{
    const double rate = double(dataChars) / leg.seconds;
    std::printf("%-8s %8.3f s  %9lld chars (%lld from the register, %lld to it)\n", what, leg.seconds,
                static_cast<long long>(leg.chars()), static_cast<long long>(leg.fromRegister),
                static_cast<long long>(leg.toRegister));
    std::printf("         %10.0f chars/s in the data direction, ratio to the 960 chars/s line: %8.1f"
                " (the line would take %.0f s)\n",
                rate, rate / kLineCharsPerSecond, double(dataChars) / kLineCharsPerSecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Link750Rig r(linktest::LinkRig::Timing::Real);
    CountingResponder counter(r.rig.reg);
    r.rig.sim.setResponder(&counter);
    r.tables.setPlus(registerPlus());
    r.install();
    if (!r.rig.lineOpened || !r.receive(*r.program("tEcrPrgSharp750FileAlloc"))) {
        std::fprintf(stderr, "file allocation not received:\n%s\n", r.memo().c_str());
        return 1;
    }
    tEcrPrg& plu = *r.program("tEcrPrgSharp750PLU002");

    Leg bestReceive;
    Leg bestSend;
    for (int round = 0; round < kRounds; ++round) {
        Leg receive;
        const qint64 outBefore = counter.written;
        r.rig.sim.clearReceived();
        QElapsedTimer timer;
        timer.start();
        if (!r.receive(plu, kLimitMs)) {
            std::fprintf(stderr, "round %d: receive failed:\n%s\n", round, r.memo().c_str());
            return 1;
        }
        receive.seconds = double(timer.nsecsElapsed()) / 1e9;
        receive.fromRegister = counter.written - outBefore;
        receive.toRegister = r.rig.sim.received().size();

        Leg send;
        const qint64 outBeforeSend = counter.written;
        r.rig.sim.clearReceived();
        timer.restart();
        if (!r.send(plu, kLimitMs)) {
            std::fprintf(stderr, "round %d: send failed:\n%s\n", round, r.memo().c_str());
            return 1;
        }
        send.seconds = double(timer.nsecsElapsed()) / 1e9;
        send.fromRegister = counter.written - outBeforeSend;
        send.toRegister = r.rig.sim.received().size();

        if (round == 0 || receive.seconds < bestReceive.seconds)
            bestReceive = receive;
        if (round == 0 || send.seconds < bestSend.seconds)
            bestSend = send;
    }

    std::printf("PLU table of %d records, %d characters each, best of %d rounds\n", kPlus,
                sim::Sharp750Tables::kPluRecordChars, kRounds);
    print("receive", bestReceive, bestReceive.fromRegister);
    print("send", bestSend, bestSend.toRegister);
    return 0;
}
