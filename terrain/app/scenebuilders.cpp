// Each scale is one axis line and a tick with a label per step; ticks
// accumulate their start in single precision step by step, so the label
// texts are fixed and the positions match the ones the viewer always drew.
#include "scenebuilders.h"

#include <tav/all3d.h>

#include <cmath>
#include <cstdio>

namespace {

// One graduation as plain data. The builders fill it by position, so a field added or moved here
// must be matched in each brace list below.
struct Scale
{
    const char* color;
    // Only the axis line uses the far end; ticks start at the near end and advance by the step, so
    // count and step must be chosen to reach it.
    Tav3dPoint from, to;
    int layer;
    int ticks;
    Tav3dVector step, tick;
    Tav3dVector offset;
    double ax, ay, az;
    float size;
    int invariant;
};

TavMakeUp* LineMakeUp(TavDirector* director, const char* color)
{
    TavMakeUp* base = director->makeUp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                                       1, 4, 4, 1, 2, 0);
    return director->makeUp(base, director->color(color, 0));
}

// Lighting is off so that the colour does not vary with the scene's light. Invariant actors stay
// fixed in the view's frame; the others turn with the scene. The theater owns the actor once it is
// appended.
void Place(TavTheater* theater, TavActor* actor, int layer, int invariant)
{
    actor->lightOn(0);
    if (invariant)
        actor->setInvariant(1);
    theater->append(actor, layer);
}

// Draws the axis, then for each tick a stroke and a label at the stroke's outer end. The text
// callback gets the tick's index, from 0, and must keep to the buffer size passed.
template <typename Text>
void Build(TavTheater* theater, const Scale& s, Text text)
{
    TavDirector* director = theater->director();
    TavMakeUp* makeUp = LineMakeUp(director, s.color);
    Place(theater, new Tav3dLine(director, s.from, s.to, makeUp), s.layer, s.invariant);
    Tav3dPoint start = s.from;
    for (int i = 0; i < s.ticks; i++) {
        Tav3dPoint end(start.x + s.tick.x, start.y + s.tick.y, start.z + s.tick.z);
        Place(theater, new Tav3dLine(director, start, end, makeUp), s.layer, s.invariant);
        char label[32];
        text(label, sizeof label, i);
        auto* l = new Tav3dLabel(director, end, label, makeUp);
        l->build3dMatrix(end, s.offset, s.ax, s.ay, s.az, Tav3dVector(s.size, s.size, s.size));
        Place(theater, l, s.layer, s.invariant);
        start = Tav3dPoint(start.x + s.step.x, start.y + s.step.y, start.z + s.step.z);
    }
}

void Distance(char* out, std::size_t size, int i)
{
    // The number is the distance from the axis start, not a coordinate. Tick 5 gives a float just
    // under 2.05, so it reads "2.0".
    std::snprintf(out, size, "%.1f", double(float(i) * 0.41f));
}

// Both vertical scales occupy the same place at the left and differ only in layer and text. Eleven
// ticks 0.1 apart run from -0.5 to 0.5.
void VerticalScale(TavTheater* theater, int layer, void (*text)(char*, std::size_t, int))
{
    Build(theater,
          {"white", Tav3dPoint(-0.83f, -0.5f, 1.0f), Tav3dPoint(-0.83f, 0.5f, 1.0f), layer, 11,
           Tav3dVector(0, 0.1f, 0), Tav3dVector(0.05f, 0, 0), Tav3dVector(0, 0, 0), 0, 0, 0,
           0.15f, 1},
          text);
}

} // namespace

void BuildXScale(TavTheater* theater)
{
    // Five steps of 0.41 from -1.05 bring the sixth tick to the axis end at 1.0.
    Build(theater,
          {"white", Tav3dPoint(-1.05f, 0, -1.05f), Tav3dPoint(1.0f, 0, -1.05f), 0, 6,
           Tav3dVector(0.41f, 0, 0), Tav3dVector(0, 0, -0.05f), Tav3dVector(-0.023f, 0, -0.2f),
           0, -90, -90, 0.5f, 0},
          Distance);
}

void BuildZScale(TavTheater* theater)
{
    Build(theater,
          {"white", Tav3dPoint(-1.05f, 0, -1.05f), Tav3dPoint(-1.05f, 0, 1.0f), 0, 6,
           Tav3dVector(0, 0, 0.41f), Tav3dVector(-0.05f, 0, 0), Tav3dVector(-0.05f, 0, -0.024f),
           -90, 180, 0, 0.5f, 0},
          Distance);
}

void BuildAltitudeScale(TavTheater* theater)
{
    VerticalScale(theater, 1, [](char* out, std::size_t size, int i) {
        // The floor is exact here because no product falls below its whole number: tick 3 gives
        // 300 or a hair more, hence "300 M".
        std::snprintf(out, size, "%d M", int(std::floor(i * 0.1 * 1000)));
    });
}

void BuildSlopeScale(TavTheater* theater)
{
    VerticalScale(theater, 2, [](char* out, std::size_t size, int i) {
        std::snprintf(out, size, "%d %%", 10 * i);
    });
}

void ShowFaceCount(TavTheater* theater, unsigned count)
{
    TavDirector* director = theater->director();
    TavMakeUp* makeUp = director->makeUp(LineMakeUp(director, "red"), director->font("HelvRegu.bez"));
    char text[32];
    // A 32-bit count has at most ten digits, so the text always fits.
    std::snprintf(text, sizeof text, "%u faces", count);
    const Tav3dPoint at(-0.9f, -0.63f, 1.0f);
    auto* label = new Tav3dLabel(director, at, text, makeUp);
    label->build3dMatrix(at, Tav3dVector(0, 0, 0), 0, 0, 0, Tav3dVector(0.6f, 0.6f, 0.6f));
    label->lightOn(0);
    label->setInvariant(1);
    label->setName("faces");
    theater->append(label, 0);
    TavTrace("faces %u", count);
}
