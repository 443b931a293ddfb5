#pragma once

#include <QtGlobal>

// The one rounding routine. Values exactly halfway between two integers go to the even one, as
// the figures on the registers and in the stored tables were always rounded.
namespace base {

// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 2.6 -> 3. NaN gives 0; values beyond the range of qint64
// saturate at its ends.
qint64 roundHalfEven(double value);

// numerator / denominator, rounded half-even. `denominator` must be positive (0 gives 0).
qint64 divideRoundHalfEven(qint64 numerator, qint64 denominator);

} // namespace base
