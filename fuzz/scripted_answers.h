#pragma once

// The far end's answers as the harnesses of the line take them from their input: each two bytes
// of length (big-endian) and that many bytes, the length's top bits saying when the answer
// comes. An answer longer than what is left takes what is left.
#include "tests/sim/responder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace fuzz {

// `delaysMs`: the wait before an answer, picked by the top bits of its length (one bit for two
// waits, two for four).
template <std::size_t N>
std::deque<sim::Reply> scriptedAnswers(const std::uint8_t* data, std::size_t size,
                                       const std::array<qint64, N>& delaysMs)
{
    static_assert(std::has_single_bit(N) && N >= 2 && N <= 256);
    constexpr int kWhenBits = std::countr_zero(N);
    std::deque<sim::Reply> answers;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t high = data[at];
        const std::size_t length = std::min<std::size_t>(
            (std::size_t(high & (0xFF >> kWhenBits)) << 8) | data[at + 1], size - at - 2);
        at += 2;
        answers.push_back({QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length)),
                           delaysMs[high >> (8 - kWhenBits)]});
        at += length;
    }
    return answers;
}

} // namespace fuzz
