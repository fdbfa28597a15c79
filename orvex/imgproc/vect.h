// Small vector maths: 3D vectors with a spare fourth component, planes,
// 4 x 4 matrices (row after row, vectors multiplied on the left) and scalar
// interpolation.
//
// Routines that write through an output argument may be given one of their
// inputs as the output.  Most use x, y and z only; the comments say where w
// takes part.
#pragma once

namespace orvex {

struct vect {
  float x, y, z, w;
};

struct dvect {
  double x, y, z, w;
};

// A plane is (a, b, c, d): the normal and d = -(normal . point).

// Making and copying (all four components)
vect* vnew();  // from mymalloc, contents undefined
vect* vclone(const vect& v);
void vcopy(const vect& source, vect& destination);
void vset(vect& v, double x, double y, double z);
void vset4(vect& v, double x, double y, double z, double w);
void vzero(vect& v);
void vone(vect& v);

// Printing, on the standard output
void vprint(const vect& v);
void dvprint(const dvect& v);
void vprint4(const vect& v);

// Length and direction
float vlength(const vect& v);
void vscale(vect& v, double s);
void vnormal(vect& v);  // a zero-length vector becomes all zero, w too
void vdirection(const vect& v, vect& out);
void vclamp(vect& v);  // x, y, z into [0, 1]

// Products and sums
void vmult(const vect& a, const vect& b, vect& out);
void vadd(const vect& a, const vect& b, vect& out);
void vsub(const vect& a, const vect& b, vect& out);
void vhalf(const vect& a, const vect& b, vect& out);  // unit halfway vector, or a copy of a
float vdot(const vect& a, const vect& b);
double dvdot(const dvect& a, const dvect& b);
void vcross(const vect& a, const vect& b, vect& out);  // out.w undefined
void vreflect(const vect& v, const vect& n, vect& out);

// Planes and normals
void vplane(const vect& normal, const vect& point, vect& out);
void dvplane(const dvect& normal, const dvect& point, dvect& out);
void makeplane(const vect& p0, const vect& p1, const vect& p2, vect& out);
// Unit normal of the triangle a, b, c (right-hand rule); 0 and a zero normal
// when it is shorter than eps.
int trinormal(const vect& a, const vect& b, const vect& c, vect& out, double eps);
int dtrinormal(const dvect& a, const dvect& b, const dvect& c, dvect& out, double eps);

// Matrices (all four components)
void vmultmatrix(const float a[16], const float b[16], float out[16]);
void vtransform(const vect& v, const float m[16], vect& out);

// Interpolation
float flerp(double a, double b, double t);
double dlerp(double a, double b, double t);
int lerp(int a, int b, double t);
void vlerp(const vect& a, const vect& b, vect& out, double t);    // all four
void dvlerp(const dvect& a, const dvect& b, dvect& out, double t);  // all four

// Random directions
void vrand(vect& v);  // x, y, z in [-0.5, 0.5), w = 0
// Moves v by up to amount / 2 on each axis and normalises the result.
void vperturb(const vect& v, vect& out, double amount);

}  // namespace orvex
