/*
 * Evaluates a hyperbolic contrast curve and its inverse in single precision, and tabulates either
 * one for 8-bit input. The forward curve bends x first and then applies the exponent; the inverse
 * undoes those two steps in the opposite order. Both table builders share one sampling loop.
 */
#include <orvex/imgproc/tone.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvex {
namespace {

// At k = 1 the divisor c in hyperbola is 0, so shapes this close to 1 must skip it.
bool is_identity(float k) { return k >= 0.99999f && k <= 1.00001f; }

// The hyperbola through (0, 0) and (1, 1) of shape k.
float hyperbola(float k, float x) {
  float c = 1.0f / k - k;
  return 1.0f - (1.0f / (x * c + k) - k) / c;
}

void fill_curve(float (*curve)(double, double, double), double k, double g, std::int16_t* table) {
  for (int i = 0; i < 256; ++i)
    table[i] = static_cast<std::int16_t>(255.0f * curve(k, g, i / 255.0) + 0.5f);
}

}  // namespace

float hypfunc(double k, double g, double x) {
  float v = static_cast<float>(x);
  if (v < 0.00001f) return 0.0f;
  float shape = static_cast<float>(k);
  if (!is_identity(shape)) v = hyperbola(shape, v);
  return std::pow(v, static_cast<float>(g));
}

float hypinvfunc(double k, double g, double x) {
  float v = static_cast<float>(x);
  if (v < 0.00001f) return 0.0f;
  v = std::pow(v, 1.0f / static_cast<float>(g));
  float shape = static_cast<float>(k);
  // The reciprocal shape undoes the bend: shape 0.5 takes 0.5 to 0.8, and shape 2 takes 0.8 back
  // to 0.5.
  if (!is_identity(shape)) v = hyperbola(1.0f / shape, v);
  return v;
}

void hypcurve(double k, double g, std::int16_t* table) { fill_curve(hypfunc, k, g, table); }

void hypinvcurve(double k, double g, std::int16_t* table) { fill_curve(hypinvfunc, k, g, table); }

void printtab(const std::int16_t* table) {
  std::fprintf(stderr, "cortab: \n");
  for (int i = 0; i < 256; ++i) {
    if (i % 16 == 0) std::fprintf(stderr, "\n");
    std::fprintf(stderr, "%03d ", table[i]);
  }
  std::fprintf(stderr, "\n");
}

float frand() { return static_cast<float>(random() % 10000) / 10000.0f; }

}  // namespace orvex
