// The shared tables.  Values are truncated towards zero, as the tracks'
// own turns are, so that every table entry is the same on every machine;
// the characters come from the unseeded rand(), so every run of the
// program shows the same labels.
#include "demos/atc/atctrackcommondata.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double degree = 0.017453292519943295;
constexpr double routeAngle = 0.031415926535897934;

} // namespace

AtcTrackCommonData::AtcTrackCommonData()
{
    for (int i = 0; i < circlePoints; i++) {
        double a = i * degree;
        inner_[i] = Tav2dPoint(int(8 * std::cos(a)), int(-8 * std::sin(a)));
        outer_[i] = Tav2dPoint(int(35 * std::cos(a)), int(-35 * std::sin(a)));
    }
    // 'z', 'Z' and '9' never come out: the draws are modulo 25 and 9.
    for (char& c : characters_) {
        int kind = std::rand() % 3;
        if (kind == 0)
            c = char('a' + std::rand() % 25);
        else if (kind == 1)
            c = char('0' + std::rand() % 9);
        else
            c = char('A' + std::rand() % 25);
    }
    for (int j = 0; j < routeSteps; j++) {
        double b = j * routeAngle;
        routeX_[j] = int(600 * std::cos(2 * b) + 400 * std::sin(2 * b));
        routeY_[j] = int(-600 * std::sin(2 * b) + 400 * std::cos(2 * b));
    }
}

const char* const AtcCallSigns[atcCallSignCount] = {
    "ACF2034", "BAW944 ", "CYM7167", "ACF2190", "AFR012 ", "TWA1801", "ACA870 ", "CPX200 ",
    "FGGVG  ", "TRLCP  ", "FGIBS  ", "HZADC  ", "FGDCP  ", "AAL49  ", "TAD3503", "BZ201AH",
    "FAF9387", "BAW343 ", "IT420VN", "DOBBY11", "IT519KS", "IT038WQ", "M60152 ", "FGDCA  ",
    "DAN2599", "HBTAVD  ", "FGELA  ", "FPG939 ", "EFS310 ", "VRG766 ", "MIN5322", "MSR798 ",
    "IT828RA", "AFR2410", "IT340ML", "DAH1002", "CNT217 ", "ROF391 ", "CTM010E", "FMT2683",
    "GAF206 ", "FBUAS  ",
    // The first 28 again, the first of them one character shorter.
    "ACF203 ", "BAW944 ", "CYM7167", "ACF2190", "AFR012 ", "TWA1801", "ACA870 ", "CPX200 ",
    "FGGVG  ", "TRLCP  ", "FGIBS  ", "HZADC  ", "FGDCP  ", "AAL49  ", "TAD3503", "BZ201AH",
    "FAF9387", "BAW343 ", "IT420VN", "DOBBY11", "IT519KS", "IT038WQ", "M60152 ", "FGDCA  ",
    "DAN2599", "HBTAVD  ", "FGELA  ", "FPG939 "};
