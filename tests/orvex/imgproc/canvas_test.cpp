// The canvas: making, dirty tracking, copying and resampling, files,
// printing through the outside program, and undo.
#include <gtest/gtest.h>
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/long_image.h>
#include <orvex/imgproc/memory.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"

namespace canvas_test {

namespace {

using testing_files::TempDir;
using Words = std::vector<std::uint32_t>;

// Rows follow each other without padding. The cast widens the product before it is formed, and
// nothing checks that x and y lie inside the canvas.
std::uint32_t& at(orvex::canvas* cv, int x, int y) {
  return cv->pixels[std::size_t(y) * cv->xsize + x];
}

// A canvas whose pixel (x, y) is x + 100 y in red and green, alpha 0x80.
orvex::canvas* numbered(int w, int h) {
  // The value is (x + 10 y) & 0xFF, and the factor 0x0101 puts it into both low bytes while blue
  // stays 0. Pixel (3, 4) gives 43 = 0x2B and so 0x80002B2B. Pixels are all distinct only up to
  // ten columns and while the value stays below 256.
  orvex::canvas* cv = orvex::newcanvas(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      at(cv, x, y) = 0x80000000u | std::uint32_t((x + 10 * y) & 0xFF) * 0x0101u;
  return cv;
}

// Rectangles are given as x1, x2, y1, y2 with both ends included: a 640 by 480 canvas has {0, 639,
// 0, 479}.
bool same_rect(const orvex::rect& a, const orvex::rect& b) {
  return a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.y2 == b.y2;
}

// Exact halves go down, so 2.5 gives 2 and -0.5 gives -1. The case 99.51 bounds the added amount
// from the other side: it must be about 0.49 or more for the result to reach 100.
TEST(Canvas, RoundIsFloorOfValuePlusAlmostHalf) {
  struct {
    double value;
    int rounded;
  } cases[] = {{2.5, 2}, {2.6, 3}, {0.5, 0}, {0.6, 1}, {-0.5, -1}, {0.0, 0}, {99.51, 100}};
  for (const auto& c : cases) EXPECT_EQ(orvex::round(c.value), c.rounded) << c.value;
}

// Follows one canvas from creation through flushing, marking and cloning, so each check depends on
// the state left by the steps before it.
TEST(Canvas, NewCanvasIsTaggedWholeAndDirty) {
  orvex::canvas* cv = orvex::newcanvas(640, 480);
  EXPECT_TRUE(same_rect(cv->rect, {0, 639, 0, 479}));
  EXPECT_TRUE(same_rect(cv->dirtyrect, cv->rect));
  EXPECT_EQ(cv->dirty, 1);
  EXPECT_EQ(cv->changes, 0);
  // Five extra words follow the last pixel, the final two being the width and height. Code that
  // allocates or copies pixels has to allow for them.
  const std::uint32_t* tag = cv->pixels + 640 * 480;
  EXPECT_EQ(Words(tag, tag + 5), (Words{0x12345678, 0x59493333, 0x69434222, 640, 480}));

  int flushes = 0;
  // The flush callback is a plain function pointer, so its lambda cannot capture. A static pointer
  // can be used without capture and leads it to the local counter.
  static int* counter;
  counter = &flushes;
  orvex::canvasflushfunc(cv, [](orvex::canvas*) { ++*counter; });
  // The new canvas is dirty, so the first call runs the callback and clears the flag. The second
  // finds nothing to do.
  orvex::flushcanvas(cv);
  orvex::flushcanvas(cv);
  EXPECT_EQ(flushes, 1) << "a clean canvas is not flushed";
  EXPECT_EQ(cv->dirty, 0);

  orvex::markdirty(cv, nullptr, 1);
  EXPECT_EQ(cv->dirty, 0) << "a null rectangle only counts";
  EXPECT_EQ(cv->changes, 1);
  orvex::rect a{10, 20, 5, 6}, b{0, 12, 30, 40};
  orvex::markdirty(cv, &a, 1);
  // After a flush the first mark replaces the old rectangle, which covered the whole canvas, and
  // does not extend it.
  EXPECT_TRUE(same_rect(cv->dirtyrect, a));
  orvex::markdirty(cv, &b, 1);
  // While dirty, marks grow to the box around both: x from 0 to 20 and y from 5 to 40, including
  // area that neither rectangle covered.
  EXPECT_TRUE(same_rect(cv->dirtyrect, {0, 20, 5, 40}));
  EXPECT_EQ(cv->changes, 3);

  orvex::canvas* copy = orvex::clonecanvas(cv);
  EXPECT_TRUE(same_rect(copy->dirtyrect, cv->dirtyrect));
  EXPECT_EQ(copy->changes, 3);
  // The copy takes over the dirty state and the change count but not the callback, so flushing the
  // copy cannot call the original's function.
  EXPECT_EQ(copy->flushfunc, nullptr);
  orvex::freecanvas(copy);
  orvex::freecanvas(cv);
  // A null canvas must be accepted and ignored.
  orvex::freecanvas(nullptr);
}

// Source and destination rectangles of equal size give a pixel-for-pixel copy, which may hang over
// the destination's edge. Tiling and cutting out a part are checked here too.
TEST(Canvas, StraightCopyClipsAgainstTheDestination) {
  orvex::canvas* source = numbered(10, 10);
  orvex::canvas* destination = orvex::newcanvas(6, 6);
  std::fill(destination->pixels, destination->pixels + 36, 0u);
  // Clears the flag left by newcanvas. Otherwise the mark made by the copy would be merged with
  // the whole canvas and the check on the rectangle would fail.
  destination->dirty = 0;
  // Four columns starting two left of the canvas, rows -1 .. 2.
  orvex::copycanvas(source, {3, 6, 4, 7}, destination, {-2, 1, -1, 2}, 1);
  EXPECT_TRUE(same_rect(destination->dirtyrect, {-2, 1, -1, 2})) << "the unclipped rectangle";
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      std::uint32_t expected = 0;
      // The first two columns and the first row fall outside, so destination (0, 0) receives
      // source (5, 5). Clipping must move the source start along with the destination start.
      if (x <= 1 && y <= 2) expected = at(source, 3 + 2 + x, 4 + 1 + y);
      EXPECT_EQ(at(destination, x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(at(destination, 0, 0) >> 24, 0x80u) << "alpha is copied";

  orvex::canvas* tiled = orvex::newcanvas(7, 5);
  orvex::canvas* tile = numbered(3, 2);
  orvex::canvastile(tile, tiled);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(at(tiled, x, y), at(tile, x % 3, y % 2));

  // The limits are x1, x2, y1, y2, both ends included, so 2 to 4 and 7 to 9 give 3 by 3 pixels,
  // and part (1, 2) is source (3, 9).
  orvex::canvas* part = orvex::subcanvas(source, 2, 4, 7, 9);
  ASSERT_EQ(part->xsize, 3);
  ASSERT_EQ(part->ysize, 3);
  EXPECT_EQ(at(part, 1, 2), at(source, 3, 9));
  // Reversed limits end the process. EXPECT_EXIT runs the call in a child process, so the canvases
  // of this test are still there afterwards.
  EXPECT_EXIT(orvex::subcanvas(source, 4, 2, 0, 1), testing::ExitedWithCode(1),
              "subcanvas: bad args");

  for (orvex::canvas* cv : {source, destination, tiled, tile, part}) orvex::freecanvas(cv);
}

// Rectangles of different size are resampled. Unlike a straight copy, this reports progress
// through the flush callback, sets alpha to 0 and refuses rectangles that leave their canvas.
TEST(Canvas, ResamplingFlushesEveryTenRowsAndClearsAlpha) {
  orvex::canvas* source = numbered(8, 5);
  orvex::canvas* destination = orvex::newcanvas(16, 40);
  std::fill(destination->pixels, destination->pixels + 16 * 40, 0xFFFFFFFFu);
  // Static so that the callback, a lambda without captures, can reach it. It is cleared first
  // because it would keep its contents if the test ran again in the same process.
  static std::vector<orvex::rect> flushed;
  flushed.clear();
  orvex::canvasflushfunc(destination, [](orvex::canvas* cv) { flushed.push_back(cv->dirtyrect); });
  // Flushes the dirty state of the new canvas now, since otherwise the first recorded rectangle
  // would cover the whole canvas. That one record is then thrown away.
  orvex::flushcanvas(destination);
  flushed.clear();

  orvex::copycanvas(source, source->rect, destination, {0, 15, 5, 29}, 1);
  // Rows 5 to 29 are reported in three steps. Neighbouring rectangles share a row, 15 and then 25,
  // and the last one is shorter because the rows run out.
  ASSERT_EQ(flushed.size(), 3u);
  EXPECT_TRUE(same_rect(flushed[0], {0, 15, 5, 15}));
  EXPECT_TRUE(same_rect(flushed[1], {0, 15, 15, 25}));
  EXPECT_TRUE(same_rect(flushed[2], {0, 15, 25, 29}));
  // Point sampling by two across and five down.
  for (int y = 5; y <= 29; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(at(destination, x, y), at(source, x / 2, (y - 5) / 5) & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(at(destination, 0, 4), 0xFFFFFFFFu) << "rows outside the rectangle are untouched";

  // The stamp fits inside 100 by 100 with its proportions kept. A 16 by 40 canvas is enlarged 2.5
  // times to 40 by 100, and the 400 by 200 one below shrinks to 100 by 50.
  orvex::canvas* stamp = orvex::makestamp(destination, 100, 100, 1);
  EXPECT_EQ(stamp->xsize, 40);
  EXPECT_EQ(stamp->ysize, 100);
  orvex::freecanvas(stamp);
  orvex::canvas* wide = orvex::newcanvas(400, 200);
  stamp = orvex::makestamp(wide, 100, 100, 1);
  EXPECT_EQ(stamp->xsize, 100);
  EXPECT_EQ(stamp->ysize, 50);
  orvex::freecanvas(stamp);

  // Rectangles outside their canvases are refused and change nothing.
  Words before(destination->pixels, destination->pixels + 16 * 40);
  // The source is 8 wide, so column 8 is one too far; in the next call column 16 is one too far
  // for the destination.
  orvex::copycanvas(source, {0, 8, 0, 4}, destination, {0, 15, 0, 9}, 1);
  orvex::copycanvas(source, source->rect, destination, {0, 16, 0, 9}, 1);
  EXPECT_EQ(Words(destination->pixels, destination->pixels + 16 * 40), before);

  for (orvex::canvas* cv : {source, destination, wide}) orvex::freecanvas(cv);
}

// Saving keeps a copy of the tiles a rectangle touches, and undopaint exchanges those copies with
// the canvas. The order is addundo, then saverect before painting, then undopaint.
TEST(Canvas, UndoSwapsSavedTilesBackAndForth) {
  orvex::canvas* cv = numbered(20, 13);
  Words original(cv->pixels, cv->pixels + 20 * 13);
  orvex::addundo(cv);
  ASSERT_NE(cv->undo, nullptr);
  // The 20 by 13 canvas is divided into a 3 by 2 grid, so the tile list has six entries, all null
  // until something is saved.
  EXPECT_EQ(cv->undo->nx, 3);
  EXPECT_EQ(cv->undo->ny, 2);

  orvex::saverect(cv, {3, 3, 0, 10});
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(cv->undo->tiles[i], nullptr) << "one pixel wide saves nothing";

  orvex::saverect(cv, cv->rect);
  for (int i = 0; i < 20 * 13; ++i) cv->pixels[i] = 7;
  // If this call saved again, it would store the painted 7s over the originals, and the undo below
  // would change nothing.
  orvex::saverect(cv, cv->rect);  // the first save of a tile wins
  orvex::undopaint(cv);
  EXPECT_EQ(Words(cv->pixels, cv->pixels + 20 * 13), original);
  orvex::undopaint(cv);
  EXPECT_EQ(Words(cv->pixels, cv->pixels + 20 * 13), Words(20 * 13, 7)) << "a second call redoes";

  // Starts a new step with no saved tiles. The canvas holds 7s at this point, and the undo that
  // follows has to leave them there.
  orvex::clearundo(cv);
  orvex::undopaint(cv);
  EXPECT_EQ(cv->pixels[0], 7u) << "nothing saved since the new step";
  orvex::freeundo(cv);
  EXPECT_EQ(cv->undo, nullptr);
  orvex::freecanvas(cv);
}

// Writes canvases to image files and loads them both in full and as previews, with one file name
// used again for each image.
TEST(Canvas, FilesRoundTripAndPreviewsAreCoarse) {
  TempDir dir;
  orvex::canvas* cv = numbered(30, 20);
  std::string name = dir.file("canvas.rgb");
  ASSERT_EQ(orvex::canvastoimage(cv, name.c_str()), 1);
  orvex::canvas* back = orvex::imagetocanvas(name.c_str());
  ASSERT_EQ(back->xsize, 30);
  ASSERT_EQ(back->ysize, 20);
  EXPECT_EQ(back->dirty, 1);
  for (int i = 0; i < 30 * 20; ++i)
    ASSERT_EQ(back->pixels[i], (cv->pixels[i] & 0xFFFFFF) | 0xFF000000u);

  // The printed size is that of the coarse sampling, while the canvas returned keeps the full size
  // of the image. The two shapes are a very long one and one smaller than the grid.
  struct {
    int w, h;
    const char* printed;
  } previews[] = {{1000, 10, "csize 100 1\n"}, {5, 5, "csize 10 10\n"}};
  for (const auto& p : previews) {
    orvex::canvas* image = orvex::newcanvas(p.w, p.h);
    // One flat colour makes the expected preview independent of which pixels were sampled.
    for (int i = 0; i < p.w * p.h; ++i) image->pixels[i] = 0x204060;
    ASSERT_EQ(orvex::canvastoimage(image, name.c_str()), 1);
    testing::internal::CaptureStdout();
    orvex::canvas* preview = orvex::crudeimagetocanvas(name.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), p.printed);
    EXPECT_EQ(preview->xsize, p.w);
    EXPECT_EQ(preview->ysize, p.h);
    for (int i = 0; i < p.w * p.h; ++i) ASSERT_EQ(preview->pixels[i], 0xFF204060u);
    orvex::freecanvas(preview);
    orvex::freecanvas(image);
  }
  EXPECT_EXIT(orvex::crudeimagetocanvas(dir.file("missing").c_str()), testing::ExitedWithCode(1),
              "can't open input file");
  orvex::freecanvas(cv);
  orvex::freecanvas(back);
}

// Puts a small shell script named printimage first on the PATH and checks what printcanvas passes
// to it: a file in TMPDIR that holds the canvas and is gone afterwards.
TEST(Canvas, PrintingHandsAPrivateTemporaryFileToPrintimage) {
  TempDir dir;
  mkdir(dir.file("bin").c_str(), 0755);
  mkdir(dir.file("tmp").c_str(), 0755);
  // The stand-in printer keeps a copy of what it was given and its name.
  std::string script = "#!/bin/sh\ncp \"$1\" " + dir.file("printed.rgb") + "\necho \"$1\" > " +
                       dir.file("argument") + "\n";
  testing_files::write_file(dir.file("bin/printimage"),
                            std::vector<std::uint8_t>(script.begin(), script.end()));
  // The script needs execute permission to be found and run through the PATH.
  chmod(dir.file("bin/printimage").c_str(), 0755);
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  std::string old_path = std::getenv("PATH");
  // The old path stays behind the new directory, since the script itself needs cp from there.
  setenv("PATH", (dir.file("bin") + ":" + old_path).c_str(), 1);
  setenv("TMPDIR", dir.file("tmp").c_str(), 1);

  orvex::canvas* cv = numbered(12, 7);
  orvex::printcanvas(cv);
  // Both variables belong to the whole process, so they are put back right after the call and
  // before any check can end the test.
  setenv("PATH", old_path.c_str(), 1);
  unsetenv("TMPDIR");

  std::vector<std::uint8_t> argument = testing_files::read_file(dir.file("argument"));
  std::string given(argument.begin(), argument.end());
  // Searching backwards from position 0 can match only at the start, so this asks whether the name
  // begins with the prefix.
  EXPECT_EQ(given.rfind(dir.file("tmp/pr."), 0), 0u) << given;
  struct stat info;
  // echo ended the recorded name with a newline, which has to come off before stat can look for
  // the file. A result other than 0 means the file is gone.
  EXPECT_NE(stat(given.substr(0, given.size() - 1).c_str(), &info), 0) << "removed after printing";
  orvex::canvas* printed = orvex::imagetocanvas(dir.file("printed.rgb").c_str());
  EXPECT_EQ(printed->xsize, 12);
  // Pixel 13 of a canvas 12 wide is (1, 1), with the value 11 in red and green, which shows that
  // rows as well as columns arrived in place.
  EXPECT_EQ(printed->pixels[13], (cv->pixels[13] & 0xFFFFFF) | 0xFF000000u);
  orvex::freecanvas(printed);
  orvex::freecanvas(cv);
}

}  // namespace

}  // namespace canvas_test
