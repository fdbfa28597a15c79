/*
 * Does vector, plane, matrix and interpolation arithmetic on plain structs passed by reference.
 * Results are worked out from the inputs before the output is overwritten, so an output may be one
 * of the inputs. Larger operations are chains of the small ones, with most three-component results
 * stored through vset, which leaves w alone. The random helpers draw from frand, so their results
 * depend on the shared state of random.
 */
#include <orvex/imgproc/vect.h>

#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/tone.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace orvex {
namespace {

// Newell's normal over the closed loop c -> a -> b -> c.
template <class V>
void newell(const V& a, const V& b, const V& c, double n[3]) {
  // Starting at c lets three passes cover the three edges p to q. For (0,0,0), (1,0,0), (0,1,0)
  // the sum is (0,0,1): it faces the side from which the triangle runs counter-clockwise, and its
  // length is twice the triangle's area.
  const V* loop[4] = {&c, &a, &b, &c};
  n[0] = n[1] = n[2] = 0;
  for (int i = 1; i < 4; ++i) {
    const V& p = *loop[i - 1];
    const V& q = *loop[i];
    n[0] += (double(p.y) - q.y) * (double(p.z) + q.z);
    n[1] += (double(p.z) - q.z) * (double(p.x) + q.x);
    n[2] += (double(p.x) - q.x) * (double(p.y) + q.y);
  }
}

}  // namespace

vect* vnew() { return static_cast<vect*>(mymalloc(sizeof(vect))); }

vect* vclone(const vect& v) {
  vect* copy = vnew();
  *copy = v;
  return copy;
}

void vcopy(const vect& source, vect& destination) { destination = source; }

void vset(vect& v, double x, double y, double z) {
  v.x = static_cast<float>(x);
  v.y = static_cast<float>(y);
  v.z = static_cast<float>(z);
}

void vset4(vect& v, double x, double y, double z, double w) {
  vset(v, x, y, z);
  v.w = static_cast<float>(w);
}

void vzero(vect& v) { v = vect{0, 0, 0, 0}; }

void vone(vect& v) { v = vect{1, 1, 1, 1}; }

void vprint(const vect& v) { std::printf("x: %f y: %f z: %f\n", v.x, v.y, v.z); }

void dvprint(const dvect& v) { std::printf("x: %f y: %f z: %f\n", v.x, v.y, v.z); }

void vprint4(const vect& v) { std::printf("x: %f y: %f z: %f w: %f\n", v.x, v.y, v.z, v.w); }

float vlength(const vect& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void vscale(vect& v, double s) {
  float f = static_cast<float>(s);
  v.x *= f;
  v.y *= f;
  v.z *= f;
}

void vnormal(vect& v) {
  float length = vlength(v);
  // A NaN length fails this test too, so such a vector ends up zero.
  if (length > 0)
    vscale(v, 1.0 / length);
  else
    vzero(v);
}

void vdirection(const vect& v, vect& out) {
  out = v;
  vnormal(out);
}

void vclamp(vect& v) {
  for (float* c : {&v.x, &v.y, &v.z}) *c = *c < 0 ? 0 : *c > 1 ? 1 : *c;
}

void vmult(const vect& a, const vect& b, vect& out) {
  vset(out, a.x * b.x, a.y * b.y, a.z * b.z);
}

void vadd(const vect& a, const vect& b, vect& out) { vset(out, a.x + b.x, a.y + b.y, a.z + b.z); }

void vsub(const vect& a, const vect& b, vect& out) { vset(out, a.x - b.x, a.y - b.y, a.z - b.z); }

void vhalf(const vect& a, const vect& b, vect& out) {
  // The sum is kept apart from out because out may be a, which the fallback below still needs
  // unchanged.
  vect sum = a;
  vadd(a, b, sum);
  // Opposite directions cancel and have no halfway vector: (1,0,0) and (-1,0,0) sum to length 0,
  // so the result is a, w included.
  if (vlength(sum) > 0.0001f) {
    vnormal(sum);
    vset(out, sum.x, sum.y, sum.z);
  } else {
    out = a;
  }
}

float vdot(const vect& a, const vect& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double dvdot(const dvect& a, const dvect& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void vcross(const vect& a, const vect& b, vect& out) {
  vset(out, a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void vreflect(const vect& v, const vect& n, vect& out) {
  // Mirrors v about n, with both pointing away from the surface; n must have unit length. For v =
  // (1,1,0) and n = (0,1,0) twice is 2 and the result is (-1,1,0).
  float twice = 2 * vdot(n, v);
  vset(out, twice * n.x - v.x, twice * n.y - v.y, twice * n.z - v.z);
}

void vplane(const vect& normal, const vect& point, vect& out) {
  float d = -vdot(normal, point);
  vset4(out, normal.x, normal.y, normal.z, d);
}

void dvplane(const dvect& normal, const dvect& point, dvect& out) {
  double d = -dvdot(normal, point);
  out = dvect{normal.x, normal.y, normal.z, d};
}

void makeplane(const vect& p0, const vect& p1, const vect& p2, vect& out) {
  vect u, v, n;
  vsub(p0, p1, u);
  // Both edges start at p1, so the normal is opposite to the one trinormal gives for the same
  // point order. Points on one line give a zero normal and a plane of zeros.
  vsub(p2, p1, v);
  vcross(u, v, n);
  n.w = 0;
  vnormal(n);
  vplane(n, p0, out);
}

int trinormal(const vect& a, const vect& b, const vect& c, vect& out, double eps) {
  double n[3];
  newell(a, b, c, n);
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The length tested is twice the triangle's area. A positive eps is what keeps a degenerate
  // triangle away from the division by zero below.
  if (length < eps) {
    vset(out, 0, 0, 0);
    return 0;
  }
  vset(out, n[0] / length, n[1] / length, n[2] / length);
  return 1;
}

int dtrinormal(const dvect& a, const dvect& b, const dvect& c, dvect& out, double eps) {
  double n[3];
  newell(a, b, c, n);
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length < eps) {
    out.x = out.y = out.z = 0;
    return 0;
  }
  out.x = n[0] / length;
  out.y = n[1] / length;
  out.z = n[2] / length;
  return 1;
}

void vmultmatrix(const float a[16], const float b[16], float out[16]) {
  // Collected separately so that out may be a or b. With vectors on the left, the product applies
  // a first and then b.
  float product[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[4 * i + k] * b[4 * k + j];
      product[4 * i + j] = sum;
    }
  for (int i = 0; i < 16; ++i) out[i] = product[i];
}

void vtransform(const vect& v, const float m[16], vect& out) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float result[4];
  for (int j = 0; j < 4; ++j)
    result[j] = in[0] * m[j] + in[1] * m[4 + j] + in[2] * m[8 + j] + in[3] * m[12 + j];
  out = vect{result[0], result[1], result[2], result[3]};
}

float flerp(double a, double b, double t) {
  double first = a * (1.0 - t);
  float second = static_cast<float>(b) * static_cast<float>(t);
  return static_cast<float>(first + second);
}

double dlerp(double a, double b, double t) { return (1.0 - t) * a + b * t; }

int lerp(int a, int b, double t) {
  float second = static_cast<float>(b) * static_cast<float>(t);
  // The cast drops the fraction towards zero: halfway from 0 to 3 gives 1, and from 0 to -3 gives
  // -1.
  return static_cast<int>(a * (1.0 - t) + second);
}

void vlerp(const vect& a, const vect& b, vect& out, double t) {
  vset4(out, flerp(a.x, b.x, t), flerp(a.y, b.y, t), flerp(a.z, b.z, t), flerp(a.w, b.w, t));
}

void dvlerp(const dvect& a, const dvect& b, dvect& out, double t) {
  out = dvect{dlerp(a.x, b.x, t), dlerp(a.y, b.y, t), dlerp(a.z, b.z, t), dlerp(a.w, b.w, t)};
}

void vrand(vect& v) {
  v.x = frand() - 0.5f;
  v.y = frand() - 0.5f;
  v.z = frand() - 0.5f;
  v.w = 0;
}

void vperturb(const vect& v, vect& out, double amount) {
  // A vector shorter than 0.01 moved by a small amount may never grow long
  // enough: after a bounded number of tries the last one is normalised.
  constexpr int tries = 1000;
  vect moved = v;
  float length = 0;
  // Length starts at 0, so at least one try is made. Each try starts again from v, so offsets do
  // not add up, and out is written only after the loop because it may be v.
  for (int i = 0; i < tries && length < 0.01f; ++i) {
    vset(moved, v.x + (frand() - 0.5) * amount, v.y + (frand() - 0.5) * amount,
         v.z + (frand() - 0.5) * amount);
    length = vlength(moved);
  }
  if (length > 0) {
    vset(out, moved.x / length, moved.y / length, moved.z / length);
  } else {
    vset(out, 0, 0, 0);
  }
}

}  // namespace orvex
