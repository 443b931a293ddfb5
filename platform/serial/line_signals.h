#pragma once

// The modem-control inputs of a line: what the link checks before an exchange (CTS) and what a
// modem watches (carrier). A pseudo-terminal has none of them, so tests use a fake.
namespace serial {

struct LineSignalState
{
    bool known = false;         // false when the device cannot report its modem lines (a pty)
    bool clearToSend = false;   // CTS
    bool dataSetReady = false;  // DSR
    bool carrierDetect = false; // DCD (RLSD)
    bool ringIndicator = false; // RI

    friend bool operator==(const LineSignalState&, const LineSignalState&) = default;
};

class LineSignals
{
public:
    virtual ~LineSignals() = default;
    virtual LineSignalState read() const = 0;
};

// A source the test sets by hand.
class FakeLineSignals final : public LineSignals
{
public:
    explicit FakeLineSignals(const LineSignalState& state = present()) : m_state(state) {}
    LineSignalState read() const override { return m_state; }
    void set(const LineSignalState& state) { m_state = state; }
    LineSignalState& state() { return m_state; }

    // CTS, DSR and carrier on: a register or a connected modem on a healthy cable.
    static LineSignalState present() { return LineSignalState{true, true, true, true, false}; }

private:
    LineSignalState m_state;
};

} // namespace serial
