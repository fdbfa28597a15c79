// Every shortcut of the buffers pressed once, as a user presses it over the
// buffer's window, with what it does: the editing set and the view set of
// a 2D buffer's stage, and those of a 3D buffer's theater with its right
// button track ball.  One table of cases, worked in order on one stage and
// one theater, each case setting up what its key needs first.
#include "tests/editor/editortest.h"

#include "editor/buffers/buffer.h"

#include <tav/actor2d.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/keysym.h>

#include <cmath>
#include <functional>

using editortest::InProcess;

namespace keytable_test {

// The two buffers, and what a case notes before its key to compare with
// after.
struct Views
{
    // The buffers, the stage and the scene stay null until the test has made them. One Views
    // serves the whole table, so what one case notes is still there for the next: Ctrl+V compares
    // with the box that Ctrl+X noted.
    explicit Views(InProcess& in) : e(in) {}
    InProcess& e;
    EdtBuffer* flat = nullptr;
    EdtBuffer* deep = nullptr;
    TavStage* stage = nullptr;
    TavTheater* theater = nullptr;
    TavScene* scene = nullptr;
    // The number of actors in the view before the key: a key that adds one must leave count + 1, a
    // key that takes one away count - 1.
    unsigned count = 0;
    // What the stage showed just before a zoom or a pan, while home is what it showed before the
    // first case; the fit, the reset and the quarter turn are measured against home.
    Tav2dRect visible;
    Tav2dRect home;
    TavActor* actor = nullptr;
    Tav2dRect box;
    Tav3dBox box3d;
    Tav3dPoint eye;
    double angle = 0;
    int flag = 0;

    TavCamera* camera() const { return scene->currentCamera(); }
};

unsigned selectedIn(TavStage* stage)
{
    // selections() gives the length through its argument and returns an array that the caller
    // frees. Freeing it drops the list of pointers, not the actors.
    unsigned count = 0;
    delete[] stage->selections(count);
    return count;
}

unsigned selectedIn(TavTheater* theater)
{
    unsigned count = 0;
    delete[] theater->selections(count);
    return count;
}

// Selects the actor alone, and notes it, its box and the view's count.
void selectOnly(Views& v, TavActor* actor)
{
    // The actor's own stage tells the two views apart: one that is not on v.stage is taken for an
    // actor of the theater. An actor of the stage must be a Tav2dActor, as its box is read through
    // the cast.
    if (v.stage && actor->stage() == v.stage) {
        v.stage->deSelect();
        v.count = v.stage->cardinal();
        v.box = dynamic_cast<Tav2dActor*>(actor)->bbox2d();
    } else {
        v.theater->deSelect();
        v.count = v.theater->cardinal();
        v.box3d = actor->bbox3d(1);
    }
    // Selected after the view was cleared, so the selection is this one actor. The duplicate cases
    // rely on it: when selection(0) is another actor afterwards, it must be the copy.
    actor->setSelected(1);
    v.actor = actor;
}

TavActor* nth(TavStage* stage, unsigned n)
{
    // The array is the caller's to free, the actors in it are not. An n past the end gives null
    // instead of a read outside the array.
    unsigned count = 0;
    TavActor** all = stage->objects(count);
    TavActor* actor = n < count ? all[n] : nullptr;
    delete[] all;
    return actor;
}

TavActor* nth(TavTheater* theater, unsigned n)
{
    unsigned count = 0;
    TavActor** all = theater->objects(count);
    TavActor* actor = n < count ? all[n] : nullptr;
    delete[] all;
    return actor;
}

// The actor of the view that was not there before the key: the last one.
TavActor* newest(TavStage* stage)
{
    // On an empty stage the unsigned cardinal() - 1 wraps to the largest value, which nth() finds
    // past the end and answers with null.
    return nth(stage, stage->cardinal() - 1);
}

TavActor* newest(TavTheater* theater)
{
    return nth(theater, theater->cardinal() - 1);
}

bool sameBox(const Tav3dBox& a, const Tav3dBox& b)
{
    // The boxes compared have been moved or computed in single precision, so a difference below
    // 1e-5 counts as equal.
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
           std::fabs(a.z - b.z) < 1e-5f && std::fabs(a.width - b.width) < 1e-5f &&
           std::fabs(a.height - b.height) < 1e-5f;
}

// Where the camera looks from, seen from what it looks at, as a unit
// vector.
Tav3dVector sight(const TavCamera* camera)
{
    // The eye must not lie on the point looked at, or the length is 0 and the division has no
    // meaning. An eye at (0, 0, 3) looking at the origin gives (0, 0, 1), which the table calls
    // the front.
    float x = camera->eye().x - camera->at().x, y = camera->eye().y - camera->at().y,
          z = camera->eye().z - camera->at().z;
    float length = std::sqrt(x * x + y * y + z * z);
    return Tav3dVector(x / length, y / length, z / length);
}

bool looksFrom(const TavCamera* camera, float x, float y, float z)
{
    // The direction alone is compared, so a view key may put the eye at any distance.
    Tav3dVector s = sight(camera);
    return std::fabs(s.x - x) < 1e-4f && std::fabs(s.y - y) < 1e-4f && std::fabs(s.z - z) < 1e-4f;
}

bool eyeMoved(const Views& v, float dx, float dy)
{
    // The move is measured from the eye that resetCamera() noted, and z must stay as it was. With
    // 0 and 0 this asks whether the eye is back at, or never left, that place. The arrow keys
    // expect 0.25, an eighth of a box 2 wide.
    const Tav3dPoint& eye = v.camera()->eye();
    return std::fabs(eye.x - (v.eye.x + dx)) < 1e-4f && std::fabs(eye.y - (v.eye.y + dy)) < 1e-4f &&
           std::fabs(eye.z - v.eye.z) < 1e-4f;
}

// Notes the camera as it is after its reset.
void resetCamera(Views& v)
{
    // Reset first, then noted, so a camera case does not depend on the turn, zoom or move that the
    // case before it left. The table passes this function directly as the setup of such cases.
    v.camera()->reset();
    v.eye = v.camera()->eye();
    v.angle = v.camera()->perspectiveAngle();
}

// The window the keys of a case go to: the stage's or the scene's.
::Window windowOf(const Views& v, bool in3d)
{
    return in3d ? dynamic_cast<TavTopScene*>(v.scene)->window() : v.stage->xWindow();
}

// The pointer lies here over either window when a key is pressed: the
// stage pastes there.
const int pointerX = 150, pointerY = 120;

// A drag with the right button across the scene.
void rightDrag(InProcess& e, ::Window w)
{
    // XTest presses the button wherever the pointer is, so the caller must have put it over the
    // scene already. The pump lets the press be handled before the first motion arrives.
    XTestFakeButtonEvent(e.x(), 3, True, CurrentTime);
    e.pump();
    for (int step = 1; step <= 4; step++) {
        // Four steps of 12 pixels, to x = 162, 174, 186 and 198 at the same height, so the scene
        // gets a series of motions and not one jump.
        e.screen().pointerTo(w, pointerX + 12 * step, pointerY);
        e.pump();
    }
    // Nothing here waits for an answer from the server, so the release has to be flushed or it
    // could stay in the output buffer.
    XTestFakeButtonEvent(e.x(), 3, False, CurrentTime);
    XFlush(e.x());
}

struct Case
{
    const char* name;
    bool in3d;
    // NoSymbol stands for no key at all: the loop then makes the right button drag instead.
    KeySym key;
    bool control;
    std::function<void(Views&)> before;
    // Handed to waitFor(), so it may run several times before it holds; one that changes the view
    // has to put it back before it returns.
    std::function<bool(Views&)> after;
};

} // namespace keytable_test

TEST(BufferKeys, EachShortcutOfEachViewDoesWhatItSays)
{
    using namespace keytable_test;
    InProcess e;
    Views v(e);
    e.editor->create2dBuffer("panel");
    v.flat = e.editor->current;
    v.stage = v.flat->stage();
    ASSERT_TRUE(e.waitFor([&] { return v.stage->isShown(); }));
    for (int i = 0; i < 3; i++) {
        // The boxes start at x = 30, 80 and 130, each 40 wide with a gap of 10, and the cases pick
        // them by their place 0 to 2 in this order.
        auto* box = new TavReliefRectangle(e.director, Tav2dRect(30 + 50 * i, 30, 40, 20), 2);
        box->setFlag(TavMoveable, 1);
        v.stage->append(box, 0);
    }
    // A 2D buffer's view set comes from its menu; this one has it on.
    v.flat->switchAccelerators(1);
    // Taken before any key has zoomed, panned or turned the view.
    v.home = v.stage->bboxVisible();

    e.editor->create3dBuffer("scene", 0);
    v.deep = e.editor->current;
    v.theater = v.deep->theater;
    v.scene = v.deep->scene;
    ASSERT_TRUE(e.waitFor([&] { return v.scene && v.scene->drawCount() > 0; }));
    // Three upright lines, 0.4 high, at places 0 to 2 of the theater.
    for (float x : {-0.4f, 0.0f, 0.4f})
        v.theater->append(
            new Tav3dLine(e.director, Tav3dPoint(x, -0.2f, 0), Tav3dPoint(x, 0.2f, 0), nullptr), 0);

    // The order matters. On the stage Ctrl+D makes four boxes of three, Delete takes the copy
    // away, Ctrl+X leaves two and Ctrl+V makes three again. Cases with an empty setup work on what
    // the one before left, such as Ctrl+B on the selection of Ctrl+A and Ctrl+N on the actor
    // raised by Ctrl+M.
    const Case cases[] = {
        // The stage's editing set.
        {"stage Ctrl+D duplicates", false, XK_d, true,
         [](Views& v) { selectOnly(v, nth(v.stage, 0)); },
         [](Views& v) {
             auto* copy = dynamic_cast<Tav2dActor*>(v.stage->selection(0));
             // The copy lies 10 to the right and 10 down, so the box at (30, 30) gives one at (40,
             // 40), and the selection passes from the original to the copy.
             return v.stage->cardinal() == v.count + 1 && copy && copy != v.actor &&
                    copy->bbox2d().x == v.box.x + 10 && copy->bbox2d().y == v.box.y + 10 &&
                    !v.actor->isSelected() && selectedIn(v.stage) == 1;
         }},
        {"stage Ctrl+A selects all", false, XK_a, true, [](Views& v) { v.stage->deSelect(); },
         [](Views& v) { return selectedIn(v.stage) == v.stage->cardinal(); }},
        {"stage Ctrl+B deselects all", false, XK_b, true, [](Views&) {},
         [](Views& v) { return selectedIn(v.stage) == 0; }},
        {"stage Delete deletes the selection", false, XK_Delete, false,
         [](Views& v) { selectOnly(v, newest(v.stage)); },
         [](Views& v) { return v.stage->cardinal() == v.count - 1 && selectedIn(v.stage) == 0; }},
        {"stage Ctrl+X cuts the selection", false, XK_x, true,
         [](Views& v) { selectOnly(v, nth(v.stage, 2)); },
         [](Views& v) { return v.stage->cardinal() == v.count - 1; }},
        {"stage Ctrl+V pastes what was cut with its corner at the pointer", false, XK_v, true,
         [](Views& v) { v.count = v.stage->cardinal(); },
         [](Views& v) {
             auto* pasted = dynamic_cast<Tav2dActor*>(newest(v.stage));
             // The width is compared with v.box, still the box noted by the cut, since this case's
             // setup renews the count alone. The paste comes before the zoom and pan cases, while
             // a place in the window is still the same place on the stage.
             return v.stage->cardinal() == v.count + 1 && pasted &&
                    pasted->bbox2d().x == pointerX && pasted->bbox2d().y == pointerY &&
                    pasted->bbox2d().width == v.box.width;
         }},
        {"stage Ctrl+C copies the selection", false, XK_c, true,
         [](Views& v) { selectOnly(v, nth(v.stage, 1)); },
         [](Views& v) {
             // What the clipboard now holds is the copied box.
             v.stage->paste(Tav2dPoint(v.box.x, v.box.y), 0);
             auto* pasted = dynamic_cast<Tav2dActor*>(newest(v.stage));
             bool copied = v.stage->cardinal() == v.count + 1 && pasted && pasted != v.actor &&
                           pasted->bbox2d().x == v.box.x && pasted->bbox2d().y == v.box.y;
             // Taken out again, so that the check can be repeated and the later cases find the
             // stage as it was.
             v.stage->remove(pasted, 1);
             return copied;
         }},
        {"stage Ctrl+M puts the first selected a layer up", false, XK_m, true,
         [](Views& v) { selectOnly(v, nth(v.stage, 0)); },
         [](Views& v) { return v.actor->layer() == 1; }},
        {"stage Ctrl+N puts it a layer down again", false, XK_n, true, [](Views&) {},
         [](Views& v) { return v.actor->layer() == 0; }},
        // The stage's view set.
        {"stage Ctrl+Z zooms in by 2", false, XK_z, true,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().width == v.visible.width / 2; }},
        {"stage Ctrl+U zooms out by 2", false, XK_u, true,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().width == v.visible.width * 2; }},
        {"stage Left pans by an eighth", false, XK_Left, false,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().x == v.visible.x + v.visible.width / 8; }},
        {"stage Up pans by an eighth", false, XK_Up, false,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().y == v.visible.y + v.visible.height / 8; }},
        {"stage Right pans by an eighth", false, XK_Right, false,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().x == v.visible.x - v.visible.width / 8; }},
        {"stage Down pans by an eighth", false, XK_Down, false,
         [](Views& v) { v.visible = v.stage->bboxVisible(); },
         [](Views& v) { return v.stage->bboxVisible().y == v.visible.y - v.visible.height / 8; }},
        {"stage Ctrl+O takes the view's transformation away", false, XK_o, true, [](Views&) {},
         [](Views& v) {
             Tav2dRect seen = v.stage->bboxVisible();
             return seen.x == v.home.x && seen.y == v.home.y && seen.width == v.home.width;
         }},
        {"stage Ctrl+F fits the view to the actors", false, XK_f, true, [](Views&) {},
         [](Views& v) {
             Tav2dRect seen = v.stage->bboxVisible();
             // The actors now reach from (30, 30) to the far corner of the pasted box, (190, 140),
             // so a fitted view is narrower than home. Until the key has worked this answers false
             // and the wait goes on.
             if (seen.width >= v.home.width)
                 return false;
             for (unsigned i = 0; i < v.stage->cardinal(); i++) {
                 Tav2dRect r = dynamic_cast<Tav2dActor*>(nth(v.stage, i))->bbox2d();
                 if (r.x < seen.x || r.x + r.width > seen.x + seen.width || r.y < seen.y ||
                     r.y + r.height > seen.y + seen.height)
                     return false;
             }
             return true;
         }},
        {"stage Ctrl+R turns the view a quarter", false, XK_r, true,
         [](Views& v) { v.stage->setTransformer(nullptr); },
         [](Views& v) {
             Tav2dRect seen = v.stage->bboxVisible();
             // The setup took the fit of the case before away, so a quarter turn has to swap
             // exactly the width and height of home.
             return seen.width == v.home.height && seen.height == v.home.width;
         }},
        // The theater's editing set.
        {"scene Ctrl+A selects all", true, XK_a, true, [](Views& v) { v.theater->deSelect(); },
         [](Views& v) { return selectedIn(v.theater) == v.theater->cardinal(); }},
        {"scene Ctrl+B deselects all", true, XK_b, true, [](Views&) {},
         [](Views& v) { return selectedIn(v.theater) == 0; }},
        {"scene Delete deletes the selection", true, XK_Delete, false,
         [](Views& v) { selectOnly(v, nth(v.theater, 2)); },
         [](Views& v) { return v.theater->cardinal() == v.count - 1; }},
        {"scene Ctrl+D duplicates in place", true, XK_d, true,
         [](Views& v) { selectOnly(v, nth(v.theater, 0)); },
         [](Views& v) {
             TavActor* copy = v.theater->selection(0);
             // Unlike on the stage, the copy has the very box of the original, so it is told apart
             // by its pointer and by the selection having passed to it.
             return v.theater->cardinal() == v.count + 1 && copy && copy != v.actor &&
                    sameBox(copy->bbox3d(1), v.box3d) && !v.actor->isSelected();
         }},
        {"scene Ctrl+X cuts the selection", true, XK_x, true,
         [](Views& v) { selectOnly(v, newest(v.theater)); },
         [](Views& v) { return v.theater->cardinal() == v.count - 1; }},
        {"scene Ctrl+V pastes what was cut at the origin", true, XK_v, true,
         [](Views& v) {
             v.count = v.theater->cardinal();
             // v.box3d is still the box of the line that was cut. Its corner is put at minus half
             // its size, which centres it on the origin: a height of 0.4 gives y = -0.2.
             v.box3d.x = -v.box3d.width / 2;
             v.box3d.y = -v.box3d.height / 2;
             v.box3d.z = -v.box3d.depth / 2;
         },
         [](Views& v) {
             TavActor* pasted = newest(v.theater);
             return v.theater->cardinal() == v.count + 1 && sameBox(pasted->bbox3d(1), v.box3d);
         }},
        {"scene Ctrl+C copies the selection", true, XK_c, true,
         [](Views& v) { selectOnly(v, nth(v.theater, 1)); },
         [](Views& v) {
             const Tav3dBox& b = v.box3d;
             // The theater pastes by the middle of the box, the stage by its corner, so the middle
             // is passed here to get the same box back.
             v.theater->paste(Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2),
                              0);
             TavActor* pasted = newest(v.theater);
             bool copied = v.theater->cardinal() == v.count + 1 && pasted != v.actor &&
                           sameBox(pasted->bbox3d(1), v.box3d);
             // As on the stage, the trial paste is removed so that the check leaves no extra
             // actor.
             v.theater->remove(pasted, 1);
             return copied;
         }},
        {"scene Ctrl+M puts the first selected a layer up", true, XK_m, true,
         [](Views& v) { selectOnly(v, nth(v.theater, 0)); },
         [](Views& v) { return v.actor->layer() == 1; }},
        {"scene Ctrl+N puts it a layer down again", true, XK_n, true, [](Views&) {},
         [](Views& v) { return v.actor->layer() == 0; }},
        {"scene right button turns the camera round the scene", true, NoSymbol, false,
         [](Views& v) {
             v.theater->deSelect();
             resetCamera(v);
         },
         [](Views& v) { return std::fabs(v.camera()->eye().x - v.eye.x) > 0.1f; }},
        // The theater's view set.
        {"scene Ctrl+L switches double buffering", true, XK_l, true,
         [](Views& v) { v.flag = v.scene->hasDoubleBuffer(); },
         [](Views& v) { return v.scene->hasDoubleBuffer() == !v.flag; }},
        {"scene Ctrl+Z narrows the camera", true, XK_z, true, resetCamera,
         [](Views& v) { return v.camera()->perspectiveAngle() < v.angle; }},
        {"scene Ctrl+U widens the camera", true, XK_u, true, resetCamera,
         [](Views& v) { return v.camera()->perspectiveAngle() > v.angle; }},
        {"scene Left moves the camera left", true, XK_Left, false, resetCamera,
         [](Views& v) { return eyeMoved(v, -0.25f, 0); }},
        {"scene Up moves the camera by an eighth of the box", true, XK_Up, false, resetCamera,
         [](Views& v) { return eyeMoved(v, 0, -0.25f); }},
        {"scene Right moves the camera right", true, XK_Right, false, resetCamera,
         [](Views& v) { return eyeMoved(v, 0.25f, 0); }},
        {"scene Down moves the camera by an eighth of the box", true, XK_Down, false, resetCamera,
         [](Views& v) { return eyeMoved(v, 0, 0.25f); }},
        {"scene Ctrl+O resets the camera", true, XK_o, true,
         [](Views& v) {
             resetCamera(v);
             // Shifted after the eye was noted, so the key has something to undo: the check fails
             // until the eye is back from the shift of 0.5 in x and y.
             v.camera()->translate(0.5f, 0.5f, 0);
         },
         [](Views& v) { return eyeMoved(v, 0, 0); }},
        {"scene Ctrl+F fits the camera to the actors", true, XK_f, true, resetCamera,
         [](Views& v) {
             // A window round the lines, narrower than the one from -1 to 1
             // that the camera has without its angle.
             const TavCamera* c = v.camera();
             // The fit sets a window with no angle and leaves the eye alone. The lines left by now
             // stand at x = -0.4 and 0, far less than 1.5 across.
             return c->perspectiveAngle() == 0 && c->width() > 0 && c->width() < 1.5f &&
                    eyeMoved(v, 0, 0);
         }},
        {"scene 1 looks from the front", true, XK_1, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), 0, 0, 1); }},
        {"scene 2 looks from the back", true, XK_2, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), 0, 0, -1); }},
        {"scene 3 looks from the top", true, XK_3, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), 0, 1, 0); }},
        {"scene 4 looks from the bottom", true, XK_4, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), 0, -1, 0); }},
        {"scene 5 looks from the left", true, XK_5, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), -1, 0, 0); }},
        {"scene 6 looks from the right", true, XK_6, false, resetCamera,
         [](Views& v) { return looksFrom(v.camera(), 1, 0, 0); }},
        {"scene Ctrl+T gives the selection to the track ball", true, XK_t, true,
         [](Views& v) { selectOnly(v, nth(v.theater, 0)); },
         [](Views& v) { return v.actor->trackBallSelection() == 1; }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffers go by the order they were made in: the flat one is 1, the deep one 2.
        e.editor->currentBuffer(c.in3d ? 2 : 1);
        ::Window w = windowOf(v, c.in3d);
        ASSERT_TRUE(e.waitFor([&] { return c.in3d || v.stage->isShown(); }));
        c.before(v);
        // Lets what the setup caused be handled before the key is sent.
        e.pump();
        // Placed anew for each case, since the drag leaves the pointer 48 pixels further right and
        // Ctrl+V on the stage pastes where it lies.
        e.screen().pointerTo(w, pointerX, pointerY);
        if (c.key == NoSymbol)
            rightDrag(e, w);
        else
            e.screen().key(c.key, c.control);
        // A failed case is reported under its name and the loop goes on, so a later failure may
        // come from the state that an earlier one left.
        EXPECT_TRUE(e.waitFor([&] { return c.after(v); }));
    }
}
