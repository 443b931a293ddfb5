#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

// What the simulated device does with the bytes the code under test sends: bytes in, replies
// out. A responder keeps its own framing state (bytes arrive in whatever pieces the pty gives);
// the register, a modem, and faults on the wire are all responders, and one can stand behind
// another (the register behind the modem once it connects).
namespace sim {

struct Reply
{
    QByteArray bytes;
    // Wait before these bytes go out, counted from the previous reply (or from now); scaled by
    // the timer policy. Replies keep their order.
    qint64 delayMs = 0;
};

using Replies = std::vector<Reply>;

class Responder
{
public:
    virtual ~Responder() = default;
    virtual Replies respond(QByteArrayView received) = 0;
};

// A responder made from a function, for a test's own script.
class FunctionResponder final : public Responder
{
public:
    using Function = std::function<Replies(QByteArrayView)>;
    explicit FunctionResponder(Function function) : m_function(std::move(function)) {}
    Replies respond(QByteArrayView received) override { return m_function(received); }

private:
    Function m_function;
};

} // namespace sim
