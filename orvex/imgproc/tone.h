// Hyperbolic tone curves for contrast and duotone effects, and a uniform
// random number.
//
// k shapes the curve (1 is the identity), g is an exponent applied after it;
// x runs over [0, 1].
#pragma once

#include <cstdint>

namespace orvex {

float hypfunc(double k, double g, double x);
float hypinvfunc(double k, double g, double x);  // the inverse of hypfunc

// table[i] = trunc(255 x curve(k, g, i / 255) + 0.5) for 256 entries.
void hypcurve(double k, double g, std::int16_t* table);
void hypinvcurve(double k, double g, std::int16_t* table);

// Prints a 256-entry table on the error stream, sixteen values a line.
void printtab(const std::int16_t* table);

// A float in [0, 0.9999] from `random`.
float frand();

}  // namespace orvex
