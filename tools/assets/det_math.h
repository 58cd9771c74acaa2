// Sine and exponential from additions, multiplications and divisions only. The C library's sin
// and exp may differ in their last bit from one system to another (glibc against mingw's), and a
// piece of music sums millions of them: these give the same bits everywhere, so the rendered
// music is the same file on every build.
#pragma once

#include <cmath>

namespace det {

constexpr double Pi = 3.14159265358979323846;

// sin(2 pi cycles), for any number of cycles.
inline double sinCycles(double cycles) {
  double r = cycles - std::floor(cycles + 0.5);  // -0.5 .. 0.5 cycles
  if (r > 0.25) r = 0.5 - r;
  if (r < -0.25) r = -0.5 - r;
  const double x = r * (2.0 * Pi);  // -pi/2 .. pi/2
  const double x2 = x * x;
  // Taylor series to x^15: the error stays below 1e-9 over the quarter turn.
  double q = -1.0 / 1307674368000.0;
  q = 1.0 / 6227020800.0 + x2 * q;
  q = -1.0 / 39916800.0 + x2 * q;
  q = 1.0 / 362880.0 + x2 * q;
  q = -1.0 / 5040.0 + x2 * q;
  q = 1.0 / 120.0 + x2 * q;
  q = -1.0 / 6.0 + x2 * q;
  return x + x * x2 * q;
}

inline double sin(double radians) {
  return sinCycles(radians / (2.0 * Pi));
}

// e to the x, for |x| up to a few hundred.
inline double exp(double x) {
  constexpr double Ln2 = 0.69314718055994530942;
  const double n = std::floor(x / Ln2 + 0.5);
  const double r = x - n * Ln2;  // |r| <= ln 2 / 2
  double p = 1.0;
  for (int k = 16; k >= 1; --k) p = 1.0 + p * r / k;
  return std::ldexp(p, (int)n);
}

// 10 to the power of dB / 20: the amplitude of a level in decibels.
inline double fromDecibels(double dB) {
  return exp(dB * (2.30258509299404568402 / 20.0));
}

// A soft limit: the identity near zero, bending smoothly toward +-1 (tanh's shape, rational).
inline double softLimit(double x) {
  if (x > 3.0) return 1.0;
  if (x < -3.0) return -1.0;
  const double x2 = x * x;
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

}  // namespace det
