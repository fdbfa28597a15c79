// Vector maths.
#include <orvex/imgproc/vect.h>

#include <gtest/gtest.h>

namespace vect_test {

namespace {

using orvex::dvect;
using orvex::vect;

void expect_vect(const vect& v, float x, float y, float z, float w) {
  EXPECT_NEAR(v.x, x, 1e-6);
  EXPECT_NEAR(v.y, y, 1e-6);
  EXPECT_NEAR(v.z, z, 1e-6);
  EXPECT_NEAR(v.w, w, 1e-6);
}

TEST(Vect, NormalKeepsWUnlessTheVectorIsZero) {
  vect v{0, 0, 0, 5};
  orvex::vnormal(v);
  expect_vect(v, 0, 0, 0, 0);
  // Length is 5, so x and z become 3/5 and 4/5 while w stays 7. The zero vector above has no
  // direction and comes back with w cleared as well.
  v = vect{3, 0, 4, 7};
  orvex::vnormal(v);
  expect_vect(v, 0.6f, 0, 0.8f, 7);
}

TEST(Vect, HalfwayOfOppositeVectorsIsTheFirst) {
  // The two directions cancel to a zero sum, which has no direction to normalise, so the first
  // vector is the expected answer. Filling out with 5s shows that every component is written, w
  // coming from a.
  vect a{1, 0, 0, 9}, out{5, 5, 5, 5};
  orvex::vhalf(a, vect{-1, 0, 0, 0}, out);
  expect_vect(out, 1, 0, 0, 9);
  orvex::vhalf(a, vect{0, 1, 0, 0}, out);
  expect_vect(out, 0.70710678f, 0.70710678f, 0, 9);
}

TEST(Vect, ProductsAreAliasSafe) {
  vect a{1, 2, 3, 0};
  // The output is also the first operand. Expected is (2x6 - 3x5, 3x4 - 1x6, 1x5 - 2x4) = (-3, 6,
  // -3); storing x before y is computed would turn y into 3x4 + 3x6 = 30.
  orvex::vcross(a, vect{4, 5, 6, 0}, a);
  EXPECT_FLOAT_EQ(a.x, -3);
  EXPECT_FLOAT_EQ(a.y, 6);
  EXPECT_FLOAT_EQ(a.z, -3);

  float m[16] = {1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  orvex::vmultmatrix(m, m, m);
  EXPECT_FLOAT_EQ(m[1], 4);   // row 0: (1, 2) x (1, 2; 0, 1) = (1, 4)
  EXPECT_FLOAT_EQ(m[12], 10);  // translation doubled
  EXPECT_FLOAT_EQ(m[13], 22);  // 5 x 2 + 6 x 1 + 1 x 6

  vect p{1, 1, 1, 1};
  const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  orvex::vtransform(p, shift, p);
  expect_vect(p, 11, 21, 31, 1);

  // The result is 2(v.n)n - v, here (0, 2) - (1, 1) = (-1, 1): the component along the normal is
  // kept and the rest is negated.
  vect r;
  orvex::vreflect(vect{1, 1, 0, 0}, vect{0, 1, 0, 0}, r);
  EXPECT_FLOAT_EQ(r.x, -1);
  EXPECT_FLOAT_EQ(r.y, 1);
}

TEST(Vect, TriangleNormalsAndPlanes) {
  vect n;
  EXPECT_EQ(orvex::trinormal(vect{0, 0, 0, 0}, vect{1, 0, 0, 0}, vect{0, 1, 0, 0}, n, 1e-6), 1);
  EXPECT_FLOAT_EQ(n.z, 1);
  EXPECT_FLOAT_EQ(n.x, 0);
  // Coincident points span no triangle, so the return is 0 and n must be overwritten, since it
  // still holds (0, 0, 1) from the call above.
  vect same{2, 3, 4, 0};
  EXPECT_EQ(orvex::trinormal(same, same, same, n, 1e-6), 0);
  EXPECT_EQ(n.x + n.y + n.z, 0);

  dvect dn;
  // The second and third points are swapped relative to the first case, which reverses the winding
  // and flips the normal to -z.
  EXPECT_EQ(orvex::dtrinormal(dvect{0, 0, 0, 0}, dvect{0, 1, 0, 0}, dvect{1, 0, 0, 0}, dn, 1e-9), 1);
  EXPECT_DOUBLE_EQ(dn.z, -1);

  vect plane;
  orvex::makeplane(vect{0, 0, 2, 0}, vect{1, 0, 2, 0}, vect{0, 1, 2, 0}, plane);
  EXPECT_FLOAT_EQ(std::abs(plane.z), 1);
  EXPECT_FLOAT_EQ(plane.z * 2 + plane.w, 0) << "the points lie on the plane";
}

TEST(Vect, Interpolation) {
  // 5.5 and 4.5 both drop their fraction, giving 5 and 4.
  EXPECT_EQ(orvex::lerp(0, 10, 0.55), 5);
  EXPECT_EQ(orvex::lerp(10, 0, 0.55), 4);
  EXPECT_FLOAT_EQ(orvex::flerp(2, 4, 0.25), 2.5f);
  EXPECT_DOUBLE_EQ(orvex::dlerp(2, 4, 0.75), 3.5);
  vect out;
  orvex::vlerp(vect{0, 0, 0, 0}, vect{2, 4, 6, 8}, out, 0.5);
  expect_vect(out, 1, 2, 3, 4);
}

TEST(Vect, PerturbWithNoAmountNormalises) {
  vect out{0, 0, 0, 3};
  orvex::vperturb(vect{3, 0, 4, 0}, out, 0);
  expect_vect(out, 0.6f, 0, 0.8f, 3);
  orvex::vperturb(vect{0, 0, 0, 0}, out, 0);  // can never grow: bounded retries
  expect_vect(out, 0, 0, 0, 3);
  // The perturbation is random, so only the unit length can be checked.
  orvex::vperturb(vect{0, 0, 0.001f, 0}, out, 0.5);
  EXPECT_NEAR(orvex::vlength(out), 1.0f, 1e-5);

  vect r;
  orvex::vrand(r);
  EXPECT_EQ(r.w, 0);
  EXPECT_LT(std::abs(r.x), 0.5f);
}

}  // namespace

}  // namespace vect_test
