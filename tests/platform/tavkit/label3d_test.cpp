// The layout of 3D labels: height, width, spacing, directions, visible
// characters, alignments and path each move or reshape the text's box and
// its pixels; the layout and a 3D text field's read-only flag come back
// from the theater's file, which keeps a label laid out by default as it
// always was; a bad layout record fails the read.
#include "tavtest.h"

#include <tav/actors3d.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace label3d_test {

using tavtest::Stage;
using tavtest::readAll;
using tavtest::TempDir;

namespace {

struct Box
{
    float left, bottom, right, top;
};

Box boxOf(const Tav3dLabel& label)
{
    Tav3dBox b = label.bbox3d(0);
    return {b.x, b.y, b.x + b.width, b.y + b.height};
}

} // namespace

TEST(Label3d, EachLayoutSettingMovesOrReshapesTheText)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Tav3dLabel plain(stage.director, Tav3dPoint(), "MMMM", nullptr);
    const Box p = boxOf(plain);
    const float w = p.right - p.left, h = p.top - p.bottom;
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(p.left, 0) << "by default the text starts at the point";

    struct Case
    {
        const char* what;
        std::function<void(Tav3dLabel&)> set;
        std::function<bool(const Box&)> holds;
    };
    const float e = 1e-4f;
    const Case cases[] = {
        {"twice as high", [](Tav3dLabel& l) { l.setHeight(0.2f); },
         [&](const Box& b) { return std::abs((b.top - b.bottom) - 2 * h) < e; }},
        {"twice as wide", [](Tav3dLabel& l) { l.setExpansionFactor(2); },
         [&](const Box& b) { return std::abs((b.right - b.left) - 2 * w) < e; }},
        {"spaced", [](Tav3dLabel& l) { l.setSpacingFactor(1); },
         [&](const Box& b) { return std::abs((b.right - b.left) - (w + 3 * 0.1f)) < e; }},
        {"running up", [](Tav3dLabel& l) { l.setBaseVector(Tav3dVector(0, 2, 0));
                                           l.setUpVector(Tav3dVector(-1, 0, 0)); },
         [&](const Box& b) { return std::abs((b.top - b.bottom) - w) < e &&
                                    std::abs((b.right - b.left) - h) < e; }},
        {"one character", [](Tav3dLabel& l) { l.visibleChar(1); },
         [&](const Box& b) { return std::abs((b.right - b.left) - w / 4) < e; }},
        {"centred", [](Tav3dLabel& l) { l.setHorizontalAlignment(2); },
         [&](const Box& b) { return std::abs(b.left + b.right) < e; }},
        {"right", [](Tav3dLabel& l) { l.setHorizontalAlignment(3); },
         [&](const Box& b) { return std::abs(b.right) < e; }},
        {"cap line on the point", [](Tav3dLabel& l) { l.setVerticalAlignment(2); },
         [&](const Box& b) { return std::abs(b.top) < e; }},
        {"bottom on the point", [](Tav3dLabel& l) { l.setVerticalAlignment(5); },
         [&](const Box& b) { return std::abs(b.bottom) < e; }},
        {"right to left", [](Tav3dLabel& l) { l.setLabelPath(1); },
         [&](const Box& b) { return std::abs(b.left) < e && std::abs(b.right - b.left - w) < e; }},
        {"top to bottom", [](Tav3dLabel& l) { l.setLabelPath(3); },
         [&](const Box& b) { return b.bottom < -3 * 0.1f && b.right - b.left < w / 2; }},
    };
    for (const Case& c : cases) {
        Tav3dLabel label(stage.director, Tav3dPoint(), "MMMM", nullptr);
        c.set(label);
        Box b = boxOf(label);
        EXPECT_TRUE(c.holds(b)) << c.what << ": " << b.left << " " << b.bottom << " " << b.right
                                << " " << b.top;
    }

    // Values out of range change nothing.
    Tav3dLabel label(stage.director, Tav3dPoint(), "MMMM", nullptr);
    label.setHeight(0);
    label.setExpansionFactor(-1);
    label.setBaseVector(Tav3dVector(0, 0, 0));
    label.setUpVector(Tav3dVector(0, 0, 0));
    label.setVerticalAlignment(6);
    label.setHorizontalAlignment(4);
    label.setLabelPath(-1);
    EXPECT_FLOAT_EQ(label.getHeight(), 0.1f);
    EXPECT_FLOAT_EQ(label.getExpansionFactor(), 1);
    EXPECT_FLOAT_EQ(label.getBaseVector().x, 1);
    EXPECT_FLOAT_EQ(label.getUpVector().y, 1);
    EXPECT_EQ(label.getVerticalAlignment(), 0);
    EXPECT_EQ(label.getHorizontalAlignment(), 0);
    EXPECT_EQ(label.getLabelPath(), 0);
}

TEST(Label3d, ALabelRunningUpDrawsTallerThanWide)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    auto* label = new Tav3dLabel(stage.director, Tav3dPoint(), "MMMMMM", nullptr);
    label->setForeground(stage.director->color("white", 0));
    label->setHeight(0.3f);
    label->setHorizontalAlignment(2);
    label->setVerticalAlignment(3);
    stage.theater->append(label, 0);
    auto litBox = [&](int& wide, int& high) {
        stage.scene->render();
        std::vector<tavtest::RGB> pixels = stage.snapshot();
        int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
        for (int y = 0; y < stage.scene->height(); y++)
            for (int x = 0; x < stage.scene->width(); x++)
                if (pixels[size_t(y * stage.scene->width() + x)].sum() > 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        wide = maxX - minX, high = maxY - minY;
    };
    int wide = 0, high = 0;
    litBox(wide, high);
    EXPECT_GT(wide, 2 * high) << "along x";
    label->setBaseVector(Tav3dVector(0, 1, 0));
    label->setUpVector(Tav3dVector(-1, 0, 0));
    litBox(wide, high);
    EXPECT_GT(high, 2 * wide) << "along y";
}

TEST(Label3d, TheLayoutAndTheReadOnlyFlagComeBackFromTheFile)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    auto* plain = new Tav3dLabel(stage.director, Tav3dPoint(), "plain", nullptr);
    plain->setName("plain");
    auto* laid = new Tav3dTextField(stage.director, Tav3dPoint(1, 2, 3), "laid", nullptr);
    laid->setName("laid");
    laid->setHeight(0.25f);
    laid->setExpansionFactor(1.5f);
    laid->setSpacingFactor(0.5f);
    laid->setBaseVector(Tav3dVector(0, 1, 0));
    laid->setUpVector(Tav3dVector(-1, 0, 0));
    laid->visibleChar(3);
    laid->setVerticalAlignment(3);
    laid->setHorizontalAlignment(2);
    laid->setLabelPath(2);
    laid->setReadOnly(1);
    stage.theater->append(plain, 0);
    stage.theater->append(laid, 0);
    std::string first = folder.file("first.tav"), second = folder.file("second.tav");
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);
    EXPECT_EQ(readAll(first).find("Tav3dLabelLayout"), readAll(first).rfind("Tav3dLabelLayout"))
        << "a label laid out by default keeps its old record";

    TavTheater copy(stage.director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    auto* read = dynamic_cast<Tav3dTextField*>(copy.object("laid"));
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->getHeight(), 0.25f);
    EXPECT_FLOAT_EQ(read->getExpansionFactor(), 1.5f);
    EXPECT_FLOAT_EQ(read->getSpacingFactor(), 0.5f);
    EXPECT_FLOAT_EQ(read->getBaseVector().y, 1);
    EXPECT_FLOAT_EQ(read->getUpVector().x, -1);
    EXPECT_EQ(read->getVisibleChar(), 3);
    EXPECT_EQ(read->getVerticalAlignment(), 3);
    EXPECT_EQ(read->getHorizontalAlignment(), 2);
    EXPECT_EQ(read->getLabelPath(), 2);
    EXPECT_EQ(read->isReadOnly(), 1);
    EXPECT_EQ(dynamic_cast<Tav3dTextField*>(copy.object("plain")), nullptr);
    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(readAll(second), readAll(first));
}

TEST(Label3d, ABadLayoutRecordFailsTheRead)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    TempDir folder;
    std::string file = folder.file("bad.tav");
    const char* head = "TAV 2\nmakeups 0\nactors 1\nactor \"Tav3dTextField\"\n"
                       "TavActor \"a\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                       "Tav3dActor 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 4 4 1\n"
                       "Tav3dLabel 0 0 0 \"t\"\n";
    const char* tails[] = {
        "Tav3dLabelLayout 0 1 0 1 0 0 0 1 0 -1 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 0 0 0 0 1 0 -1 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 40000 0 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 6 0 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 0 4 0\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0 0 1 0 -1 0 0 4\n",
        "Tav3dLabelLayout 0.1 1 0 1 0 0\n",
        "Tav3dTextField 2\n",
    };
    for (const char* tail : tails) {
        std::ofstream(file) << head << tail << "end\n";
        tavtest::CapturedStderr errors;
        TavTheater theater(stage.director);
        EXPECT_FALSE(theater.read(file.c_str())) << tail;
        EXPECT_EQ(theater.count(), 0u) << tail;
    }
}

}  // namespace label3d_test
