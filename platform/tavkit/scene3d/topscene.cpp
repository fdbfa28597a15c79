// TavTopScene: the GL child window and its drawing.  Every scene window of
// a director shares the director's visual and rendering context.  A frame
// clears to the background, sets the lights (fixed ones in eye
// coordinates, the others in the world), draws the invariant backdrop in
// the frame fixed to the view, the theater's actors with the camera's
// projection, then the other invariant actors in the fixed frame again,
// and swaps.  Each of the three starts with a cleared depth, so that it
// lies wholly over the one before.  The hooks run before the world's
// actors, once the camera and the lights are set.
#include "core/viewwindow.h"

#include <tav/director.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/theater.h>
#include <tav/topscene.h>
#include <tav/view.h>

#include <zamkit/base/display.h>
#include <zamkit/render/eventplayer.h>
#include <zamkit/render/view.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace {

const long sceneEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                         KeyPressMask | KeyReleaseMask | StructureNotifyMask | EnterWindowMask |
                         LeaveWindowMask;

unsigned short modifiersOf(unsigned int state)
{
    unsigned short m = 0;
    if (state & ShiftMask)
        m |= TavModShift;
    if (state & ControlMask)
        m |= TavModControl;
    if (state & Mod1Mask)
        m |= TavModAlt;
    return m;
}

} // namespace

TavTopScene::TavTopScene(TavDirector* director, Window parent)
    : TavScene(director), parent_(parent)
{
    create();
    follow();
}

TavTopScene::TavTopScene(TavDirector* director, const Tav2dRect& rect, const char* title,
                         int flags)
    : TavScene(director),
      view_(director && director->display() ? new TavView(director, rect, title) : nullptr),
      flags_(flags), parent_(view_ ? view_->xWindow() : 0)
{
    create();
    follow();
}

TavTopScene::TavTopScene(const TavTopScene& other)
    : TavTopScene(other.director_,
                  Tav2dRect(0, 0, other.width(), other.height()),
                  other.view_ ? other.view_->getTitle() : "", other.flags_)
{
    copySettings(other);
}

void TavTopScene::onExit(TavExitCallback* callback)
{
    exit_.reset(callback);
    if (view_)
        view_->setExitCallback(callback);
}

void TavTopScene::create()
{
    TavDirector* director = director_;
    Window parent = parent_;
    Display* dpy = director ? director->xDisplay() : nullptr;
    XWindowAttributes attributes;
    if (!dpy || !parent || !XGetWindowAttributes(dpy, parent, &attributes))
        return;
    setSize(attributes.width, attributes.height);
    void* chosen = nullptr;
    if (!director->glContext(&chosen))
        return;
    auto* visual = static_cast<XVisualInfo*>(chosen);
    if (colormap_)
        XFreeColormap(dpy, colormap_);
    colormap_ = XCreateColormap(dpy, parent, visual->visual, AllocNone);
    XSetWindowAttributes set;
    set.colormap = colormap_;
    set.border_pixel = 0;
    set.background_pixmap = None;
    set.event_mask = sceneEvents;
    window_ = XCreateWindow(dpy, parent, 0, 0, unsigned(width_), unsigned(height_), 0,
                            visual->depth, InputOutput, visual->visual,
                            CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &set);
    if (!hidden_)
        XMapWindow(dpy, window_);
}

// Replayed input comes back through the parent's view; so does all of it
// where the server offers no GL and the scene gets no window: a pick still
// answers what lies under the pointer, as it is computed without drawing.
void TavTopScene::follow()
{
    ZamDisplay* display = director_ ? director_->display() : nullptr;
    parentView_ = display ? dynamic_cast<ZamView*>(display->getView(parent_)) : nullptr;
    if (!parentView_)
        return;
    parentView_->setInputCallback(&TavTopScene::parentInput, this);
    parentView_->setExposeCallback(&TavTopScene::parentExposed, this);
    parentView_->setDeleteCallback(&TavTopScene::parentDeleted, this);
}

// The parent's window, made again after another client destroyed it (and
// this one with it), shows: the scene's window is made again inside it.
void TavTopScene::parentExposed(ZamView* view, ZamEvent&, void* data)
{
    auto* scene = static_cast<TavTopScene*>(data);
    const Window parent = view->getSystemView();
    if (!parent || parent == scene->parent_)
        return;
    scene->forgetWindow();
    scene->parent_ = parent;
    scene->create();
}

void TavTopScene::parentDeleted(ZamView*, void* data)
{
    static_cast<TavTopScene*>(data)->parentView_ = nullptr;
}

void TavTopScene::record(XEvent* x)
{
    if (!ZamRecordingEvents())
        return;
    if (ZamView* view = parentView_) {
        ZamEvent event;
        ZamDisplayDecodeEvent(director_->display(), x, event);
        ZamAddEventRecord(view, event);
    }
}

void TavTopScene::parentInput(ZamView*, ZamEvent& event, void* data)
{
    auto* scene = static_cast<TavTopScene*>(data);
    if (ZamEventPlayer::isRecorded(event.type))
        scene->input(tavkit::toTavEvent(event));
}

void TavTopScene::input(const TavEvent& event)
{
    if (theater_ && theater_->input(this, event))
        return;
    if (!handOn_ || !handOn_->xWindow())
        return;
    // The window fills its parent, whose place in the view's window the
    // views keep: the server, where the windows may be going already, is
    // asked only for a parent out of the view's tree.
    int x = int(event.x), y = int(event.y);
    ZamAbstractView* view = parentView_;
    for (; view && view != handOn_->window(); view = view->getParent()) {
        ZamPoint at;
        view->position(at);
        x += at.x;
        y += at.y;
    }
    Window child;
    if (!view && (!window_ || !XTranslateCoordinates(director_->xDisplay(), window_,
                                                     handOn_->xWindow(), int(event.x),
                                                     int(event.y), &x, &y, &child)))
        return;
    TavEvent moved = event;
    moved.x = float(x);
    moved.y = float(y);
    handOn_->input(moved);
}

void TavTopScene::forgetWindow()
{
    if (glXGetCurrentDrawable() == window_)
        glXMakeCurrent(director_->xDisplay(), None, nullptr);
    window_ = 0;
}

TavTopScene::~TavTopScene()
{
    if (parentView_) {
        parentView_->removeInputCallback(&TavTopScene::parentInput, this);
        parentView_->removeExposeCallback(&TavTopScene::parentExposed, this);
        parentView_->removeDeleteCallback(&TavTopScene::parentDeleted, this);
    }
    Display* dpy = director_ ? director_->xDisplay() : nullptr;
    if (dpy && window_) {
        if (glXGetCurrentDrawable() == window_)
            glXMakeCurrent(dpy, None, nullptr);
        XDestroyWindow(dpy, window_);
    }
    if (dpy && colormap_)
        XFreeColormap(dpy, colormap_);
}

// A scene with a window of its own shows it also where nothing can be
// drawn in it, so that the user can close it.
void TavTopScene::show()
{
    hidden_ = false;
    if (view_)
        view_->show();
    if (!window_)
        return;
    XMapRaised(director_->xDisplay(), window_);
    TavTrace("window shown scene");
}

void TavTopScene::hide()
{
    hidden_ = true;
    if (window_)
        XUnmapWindow(director_->xDisplay(), window_);
    if (view_)
        view_->hide();
    if (window_)
        TavTrace("window hidden scene");
}

void TavTopScene::parentResized(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    if (window_)
        XResizeWindow(director_->xDisplay(), window_, unsigned(std::max(1, width)),
                      unsigned(std::max(1, height)));
    setSize(width, height);
}

namespace {

void applyEnvironment(const TavEnvironment* e, const TavRGB& background)
{
    TavRGB light = e ? e->ambient() : TavRGB(0.2f, 0.2f, 0.2f);
    GLfloat ambient[4] = {light.red, light.green, light.blue, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, e && e->hasLocalViewer() ? GL_TRUE : GL_FALSE);
    if (!e || e->fog() == TavEnvironment::NoFog) {
        glDisable(GL_FOG);
        return;
    }
    GLfloat color[4] = {background.red, background.green, background.blue, 1};
    glFogfv(GL_FOG_COLOR, color);
    if (e->fog() == TavEnvironment::LinearFog) {
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, e->fogStart());
        glFogf(GL_FOG_END, e->fogEnd());
    } else {
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, e->fogDensity());
    }
    glEnable(GL_FOG);
}

// The frame of the invariant actors: origin at the centre, y up, the
// larger side from -1 to 1.
void loadInvariantFrame(int width, int height)
{
    float half = float(std::max(width, height)) / 2;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-width / (2 * half), width / (2 * half), -height / (2 * half), height / (2 * half),
            -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

int TavTopScene::render()
{
    Display* dpy = director_ ? director_->xDisplay() : nullptr;
    void* context = dpy ? director_->glContext(nullptr) : nullptr;
    // The driver asks the server for the size of the window it draws in
    // and takes no answer for a size: a window destroyed since the events
    // were last read, whose destroy has come, is forgotten before it is
    // drawn.
    XEvent destroyed;
    if (window_ && dpy && XCheckTypedWindowEvent(dpy, window_, DestroyNotify, &destroyed))
        forgetWindow();
    if (!window_ || !context || !glXMakeCurrent(dpy, window_, static_cast<GLXContext>(context)))
        return 0;
    glDrawBuffer(doubleBuffer_ ? GL_BACK : GL_FRONT);
    glViewport(0, 0, width_, height_);
    TavRGB bg = background_ ? background_->rgb() : TavRGB();
    glClearColor(bg.red, bg.green, bg.blue, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (dither_)
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);
    const TavCamera* camera = currentCamera();
    float columns[16];
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(camera->projection(width_, height_).glColumns(columns));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lights: fixed ones before the view, so they stay with the viewer.
    applyEnvironment(environment_, bg);
    for (unsigned i = 0; i < 8; i++)
        glDisable(GL_LIGHT0 + i);
    Tav3dMatrix view = camera->viewMatrix();
    for (unsigned i = 0; i < std::min(8u, lightCount()); i++) {
        const TavLight* l = lights_[i];
        Tav3dPoint w = l->where();
        if (!l->isFixed())
            w = l->isPositional() ? view.apply(w) : Tav3dPoint(view.apply(Tav3dVector(w)));
        GLfloat position[4] = {w.x, w.y, w.z, l->isPositional() ? 1.0f : 0.0f};
        float k = l->intensity();
        GLfloat color[4] = {l->color().red * k, l->color().green * k, l->color().blue * k, 1};
        GLenum light = GL_LIGHT0 + i;
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_DIFFUSE, color);
        glLightfv(light, GL_SPECULAR, color);
        const auto* spot = dynamic_cast<const TavSpotLight*>(l);
        Tav3dVector axis = spot ? spot->direction() : Tav3dVector(0, 0, -1);
        if (spot && !l->isFixed())
            axis = view.apply(axis);
        GLfloat direction[3] = {axis.x, axis.y, axis.z};
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        glLightf(light, GL_SPOT_CUTOFF, spot ? GLfloat(std::clamp(spot->cutOffAngle(), 0.0, 90.0)) : 180);
        glLightf(light, GL_SPOT_EXPONENT, spot ? 128 * std::clamp(spot->dropOffRate(), 0.0f, 1.0f) : 0);
        glEnable(light);
    }
    if (zBuffer_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    bool invariants = theater_ && theater_->hasInvariantActors();
    if (invariants) {
        loadInvariantFrame(width_, height_);
        if (theater_->drawActors(this, 2))
            glClear(GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(camera->projection(width_, height_).glColumns(columns));
        glMatrixMode(GL_MODELVIEW);
    }
    glLoadMatrixf(view.glColumns(columns));
    // Hooks draw under the actors, in the world's coordinates.
    if (theater_)
        theater_->runHooks(this, 0);
    if (theater_)
        theater_->drawActors(this, 0);

    if (invariants) {
        loadInvariantFrame(width_, height_);
        glClear(GL_DEPTH_BUFFER_BIT);
        theater_->drawActors(this, 1);
    }
    if (theater_)
        theater_->runHooks(this, 1);
    if (doubleBuffer_)
        glXSwapBuffers(dpy, window_);
    else
        glFinish();
    draws_++;
    TavTrace("scene drawn %lu", draws_);
    return 1;
}

void TavTopScene::handle(XEvent* x)
{
    TavEvent event;
    switch (x->type) {
    case Expose:
        if (x->xexpose.count == 0)
            render();
        return;
    case ConfigureNotify:
        setSize(x->xconfigure.width, x->xconfigure.height);
        return;
    case DestroyNotify:
        if (x->xdestroywindow.window == window_)
            forgetWindow();
        return;
    case ButtonPress:
    case ButtonRelease:
        event.type = x->type == ButtonPress ? TavEvButtonDown : TavEvButtonUp;
        event.button = static_cast<unsigned short>(x->xbutton.button);
        event.modifiers = modifiersOf(x->xbutton.state);
        event.x = float(x->xbutton.x), event.y = float(x->xbutton.y);
        event.globalX = float(x->xbutton.x_root), event.globalY = float(x->xbutton.y_root);
        event.time = x->xbutton.time;
        break;
    case MotionNotify: {
        unsigned int buttons = x->xmotion.state & (Button1Mask | Button2Mask | Button3Mask);
        event.type = buttons ? TavEvButtonDragged : TavEvPointerMoved;
        event.button = buttons & Button1Mask ? 1 : buttons & Button2Mask ? 2 : buttons ? 3 : 0;
        event.modifiers = modifiersOf(x->xmotion.state);
        event.x = float(x->xmotion.x), event.y = float(x->xmotion.y);
        event.globalX = float(x->xmotion.x_root), event.globalY = float(x->xmotion.y_root);
        event.time = x->xmotion.time;
        break;
    }
    case KeyPress:
    case KeyRelease: {
        event.type = x->type == KeyPress ? TavEvKeyDown : TavEvKeyUp;
        char text[8];
        KeySym sym = NoSymbol;
        XLookupString(&x->xkey, text, sizeof text, &sym, nullptr);
        event.key = sym;
        event.modifiers = modifiersOf(x->xkey.state);
        event.x = float(x->xkey.x), event.y = float(x->xkey.y);
        event.globalX = float(x->xkey.x_root), event.globalY = float(x->xkey.y_root);
        event.time = x->xkey.time;
        break;
    }
    case EnterNotify:
    case LeaveNotify:
        event.type = x->type == EnterNotify ? TavEvEnterWindow : TavEvLeaveWindow;
        event.x = float(x->xcrossing.x), event.y = float(x->xcrossing.y);
        event.globalX = float(x->xcrossing.x_root), event.globalY = float(x->xcrossing.y_root);
        break;
    default:
        return;
    }
    record(x);
    input(event);
}
