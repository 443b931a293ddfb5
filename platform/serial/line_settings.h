#pragma once

#include <QtGlobal>

// How a line is set up: a plain value that the settings file and the port dialog fill and the
// link adjusts (a Sharp register talks 7 data bits, odd parity).
namespace serial {

enum class Parity { None, Even, Odd, Space, Mark };
enum class StopBits { One, OneAndHalf, Two };
enum class Handshake {
    None,    // RTS left as the driver sets it
    RtsCts,  // hardware flow control
    RtsHeld, // no flow control; RTS held on for the whole session
};

struct LineSettings
{
    qint32 baudRate = 9600;
    int dataBits = 8; // 5 to 8
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    Handshake handshake = Handshake::RtsCts;
    // Time allowed for written bytes to leave the port before the line reports a write time-out.
    qint64 writeTimeoutMs = 5000;

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

} // namespace serial
