// The director and the process calls.  A director on a handed connection
// makes a second display of the GUI toolkit on it; that toolkit files the
// newest display first for a connection, so the director moves its own to
// the back, leaving the GUI toolkit's dispatch with the display it made.
// The director's windows live only in its own table (sceneOfWindow), so
// neither toolkit ever handles the other's events.
//
// What the rooms above make on a director (scenes, theaters) they free,
// work on and dispatch to through their DirectorRoom, so the director
// itself knows only its display, its resources and its make-ups.
//
// Timers are a process-wide list, run by TavDispatchToTimers; each
// director keeps its work procedures, run by TavDispatchToDirector; TavPlay
// runs both.
#include "core/directorroom.h"

#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/rasterfont.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/display.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/mainloop.h>

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/select.h>
#include <sys/stat.h>
#include <time.h>

namespace {

// The list is made on first use and never freed, so static objects in other source files can use
// it while the program starts and while exit destroys them, whichever order they come in. The same
// holds for the rooms and the timers below.
std::vector<TavDirector*>& directors()
{
    static auto* list = new std::vector<TavDirector*>;
    return *list;
}

std::vector<tavkit::DirectorRoom*>& rooms()
{
    static auto* list = new std::vector<tavkit::DirectorRoom*>;
    return *list;
}

std::vector<TavTimer*>& timers()
{
    static auto* list = new std::vector<TavTimer*>;
    return *list;
}

// Seconds on the monotonic clock, which setting the wall clock does not move; timers compare these
// values only with each other, so the starting point has no meaning.
double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// stat follows symbolic links, so a link to a regular file counts, while a folder of the wanted
// name does not and the search goes on past it.
bool isFile(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Takes the pointer off the list without deleting what it points to; an item that is not on the
// list changes nothing.
template <class T> void erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// Only the pointer is stored, since the derived room is not built yet and its virtual methods must
// not be called from here. Rooms are later asked in the order in which they were constructed.
tavkit::DirectorRoom::DirectorRoom()
{
    rooms().push_back(this);
}

const std::vector<tavkit::DirectorRoom*>& tavkit::DirectorRoom::all()
{
    return rooms();
}

TavDirector::TavDirector(void* xDisplay, const char* name) : name_(name ? name : "")
{
    // A null connection makes start open a display itself, with no display name and no arguments.
    // name_ is set before the call because start passes it on.
    start(static_cast<Display*>(xDisplay), nullptr, 0, nullptr);
}

TavDirector::TavDirector(const char* name, const char* displayName, int argc, char** argv)
    : name_(name ? name : "")
{
    start(nullptr, displayName, argc, argv);
}

// Both constructors end here. When the display cannot be opened the director still exists and
// joins the list with a null xDisplay_, which is why the methods below test xDisplay_ before they
// use the connection.
void TavDirector::start(Display* connection, const char* displayName, int argc, char** argv)
{
    if (connection) {
        display_ = new ZamDisplay(connection, name_.c_str());
        // Keep the GUI toolkit's own display first for the connection.
        if (ZamAList* all = ZamGetAllDisplays()) {
            // The new display was filed first for this connection; taking it out and appending it
            // puts it behind the GUI toolkit's own.
            all->remove(connection, display_);
            all->append(connection, display_);
        }
    } else
        display_ = new ZamDisplay(name_.c_str(), displayName, argc, argv);
    xDisplay_ = display_->getXDisplay();
    if (!xDisplay_)
        TavError("TavDirector: cannot open the display\n");
    // Event dispatch, work and the main loop find a director only through this list.
    directors().push_back(this);
    // The scenes' windows are no views of the GUI toolkit, whose dialogs
    // and menus wait in loops of their own: those loops hand them on here,
    // so that a scene uncovered meanwhile is drawn again.
    ZamSetForeignDispatch(TavDispatchEvent);
}

// The order matters: what the rooms made goes first, while the GL context, the make-ups and the
// connection still exist, and the display goes last because the steps before it use it.
TavDirector::~TavDirector()
{
    for (tavkit::DirectorRoom* room : rooms())
        room->release(this);
    if (glContext_) {
        // GLX puts off destroying a context that is still current, so it is released first.
        glXMakeCurrent(xDisplay_, None, nullptr);
        glXDestroyContext(xDisplay_, static_cast<GLXContext>(glContext_));
    }
    if (visual_)
        XFree(visual_);
    for (TavMakeUp* m : makeUps_)
        delete m;
    makeUps_.clear();
    // Raster fonts let go of the display's fonts before the display goes.
    rasterFonts_.clear();
    if (screenBuffer_)
        screenBuffer_->unLock();
    erase(directors(), this);
    // The foreign dispatch is shared by the whole process, so it stays set until the last director
    // has gone.
    if (directors().empty())
        ZamSetForeignDispatch(nullptr);
    // The procedures are not the director's to delete; only its pointers to them are dropped.
    work_.clear();
    // Waits until the server has handled every request sent so far, so that errors from the
    // clean-up above arrive while the connection is still there.
    if (xDisplay_)
        XSync(xDisplay_, False);
    delete display_;
}

// Looks for a regular file in the folders of TAVPATH, then in those of TAVHOME or the built-in
// data folder, and answers the first match. With TAVPATH=/a:/b and TAVHOME=/h the order is /a, /b,
// /h/data/tav, /h. The answer points into found_, so the next search overwrites it; copy it to
// keep it.
const char* TavDirector::findInPath(const char* name)
{
    if (!name || !*name)
        return nullptr;
    // An absolute name is checked as it stands and never joined to a folder.
    if (name[0] == '/') {
        found_ = name;
        return isFile(found_) ? found_.c_str() : nullptr;
    }
    std::vector<std::string> folders;
    if (const char* path = std::getenv("TAVPATH")) {
        std::string text = path;
        std::size_t start = 0;
        for (;;) {
            std::size_t colon = text.find(':', start);
            // At the last folder colon is npos, and the huge length that results is cut by substr
            // to the rest of the text. Empty parts are dropped, so "/a::/b:" gives just /a and /b,
            // and folder.back() below never meets an empty string from here.
            std::string folder = text.substr(start, colon - start);
            if (!folder.empty())
                folders.push_back(folder);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    // $TAVHOME is where the suite's own files are: an installed suite keeps
    // them in its data/tav, and a home may be such a folder itself.  Without
    // a home, the data folder of the tree the toolkit was built from stands
    // in, so that a program finds its files with nothing set; a home that
    // lacks a file does not fall back on it.
    if (const char* home = std::getenv("TAVHOME"); home && *home) {
        folders.push_back(std::string(home) + "/data/tav");
        folders.push_back(home);
    } else
        folders.push_back(TAVKIT_DATA_FOLDER);
    for (const std::string& folder : folders) {
        found_ = folder + (folder.back() == '/' ? "" : "/") + name;
        if (isFile(found_))
            return found_.c_str();
    }
    return nullptr;
}

// Unlike findInPath, this tries the name first as it stands, relative to the current folder, and
// accepts anything that exists there, folders included. A name found nowhere comes back unchanged,
// and null comes back as an empty string, so the result alone does not tell whether the file
// exists.
std::string TavDirector::locate(const char* name)
{
    struct stat s;
    if (!name || !*name || stat(name, &s) == 0)
        return name ? name : "";
    const char* found = findInPath(name);
    return found ? found : name;
}

const char* TavDirector::resource(const char* name, const char* defaultValue) const
{
    return display_ && xDisplay_ ? display_->getResource(name, defaultValue) : defaultValue;
}

// Each name is parsed once and later calls return the same object. A name that cannot be parsed is
// not remembered, so it is parsed again at the next call. The second argument is not used.
TavColor* TavDirector::color(const char* name, int)
{
    if (!name || !xDisplay_)
        return nullptr;
    auto place = namedColors_.find(name);
    if (place != namedColors_.end())
        return place->second.get();
    XColor c;
    if (!XParseColor(xDisplay_, DefaultColormap(xDisplay_, DefaultScreen(xDisplay_)), name, &c))
        return nullptr;
    // X gives each component in 16 bits, so 65535 becomes 1.0 and 32768 about 0.5.
    auto color =
        std::make_unique<TavColor>(TavRGB(c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f), name);
    return (namedColors_[name] = std::move(color)).get();
}

// Each call adds a new colour, even for components seen before. Callers hold the address of the
// element itself, so colors_ must be a container that does not move its elements as it grows.
TavColor* TavDirector::color(float red, float green, float blue)
{
    // Values outside the range are brought to its nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    // With the arguments of max in this order a NaN becomes 0 too.
    auto clamp = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    colors_.emplace_back(TavRGB(clamp(red), clamp(green), clamp(blue)));
    return &colors_.back();
}

// Materials are shared: the same fourteen values give the same object, so changing a material
// changes it for every user of it.
TavMaterial* TavDirector::material(const TavRGB& ambient, const TavRGB& diffuse,
                                   const TavRGB& specular, const TavRGB& emissive,
                                   float shininess, float opacity)
{
    const float values[] = {ambient.red,  ambient.green,  ambient.blue,
                            diffuse.red,  diffuse.green,  diffuse.blue,
                            specular.red, specular.green, specular.blue,
                            emissive.red, emissive.green, emissive.blue,
                            shininess,    opacity};
    MaterialKey key;
    // The copy fills the key exactly; a value added to the material must be added to both the
    // array and MaterialKey, or this stops the build.
    static_assert(sizeof values == sizeof key, "one word per value");
    std::memcpy(key.data(), values, sizeof key);
    return &materials_.try_emplace(key, ambient, diffuse, specular, emissive, shininess, opacity)
                .first->second;
}

TavEnvironment* TavDirector::environment(const TavRGB& ambient, float intensity,
                                         int localViewer, int fog, float density, float start,
                                         float end, int twoSided)
{
    environments_.emplace_back(ambient, intensity, localViewer, fog, density, start, end,
                               twoSided);
    return &environments_.back();
}

// Made at the first call and then shared by every caller.
TavEnvironment* TavDirector::defaultEnvironment()
{
    if (!defaultEnvironment_)
        defaultEnvironment_ =
            environment(TavRGB(0.2f, 0.2f, 0.2f), 1, 0, TavEnvironment::NoFog, 0, 0, 0, 0);
    return defaultEnvironment_;
}

// From here on the director owns the make-up and deletes it in its destructor, so a make-up
// deleted earlier has to be taken off the list with forgetMakeUp or it would be deleted twice.
TavMakeUp* TavDirector::keep(TavMakeUp* makeUp)
{
    makeUp->director_ = this;
    makeUps_.push_back(makeUp);
    return makeUp;
}

void TavDirector::forgetMakeUp(TavMakeUp* makeUp)
{
    erase(makeUps_, makeUp);
}

// Makes a new make-up at each call, without looking for an equal one. The unnamed pointer
// arguments are accepted and ignored.
TavMakeUp* TavDirector::makeUp(TavColor* foreground, TavMaterial* material, TavColor* background,
                               TavFont* font, TavTexture* texture, const void*, const void*,
                               const void*, const void*, const void*, const void*, const void*,
                               int lineWidth, int pointSize, int horizontalMargin,
                               int verticalMargin, int fontScale, int alignment, int flags)
{
    TavMakeUp* m = keep(new TavMakeUp);
    m->foreground = foreground;
    m->material = material;
    m->background = background;
    m->font = font;
    m->texture = texture;
    // A line width or point size below 1 is raised to 1, so 0 and negative values both draw as 1.
    m->lineWidth = std::max(1, lineWidth);
    m->pointSize = std::max(1, pointSize);
    m->horizontalMargin = horizontalMargin;
    m->verticalMargin = verticalMargin;
    m->fontScale = fontScale;
    m->alignment = alignment;
    m->flags = flags;
    return m;
}

namespace {

// Copies part by part rather than by assignment, so the new make-up keeps its own director and
// references. A part added to TavMakeUp must be added here too, or every make-up derived from a
// model loses it. A null model leaves the defaults in place.
TavMakeUp* copyParts(TavMakeUp* to, const TavMakeUp* from)
{
    if (from) {
        to->foreground = from->foreground;
        to->background = from->background;
        to->material = from->material;
        to->font = from->font;
        to->texture = from->texture;
        to->lineStyle = from->lineStyle;
        to->pattern = from->pattern;
        to->rasterFont = from->rasterFont;
        to->backMaterial = from->backMaterial;
        to->lineWidth = from->lineWidth;
        to->pointSize = from->pointSize;
        to->horizontalMargin = from->horizontalMargin;
        to->verticalMargin = from->verticalMargin;
        to->fontScale = from->fontScale;
        to->alignment = from->alignment;
        to->flags = from->flags;
        to->setMode(from->mode());
        to->setOverwrite(from->overwrite());
    }
    return to;
}

// A copy of the model (or a blank make-up) with one part replaced.
template <class Part>
TavMakeUp* withPart(TavMakeUp* made, const TavMakeUp* model, Part* TavMakeUp::*part, Part* value)
{
    // The copy comes first, since it would otherwise overwrite the replaced part. A null value is
    // stored like any other and so clears the part taken from the model.
    copyParts(made, model);
    made->*part = value;
    return made;
}

} // namespace

TavMakeUp* TavDirector::copyMakeUp(const TavMakeUp* model)
{
    TavMakeUp* made = keep(new TavMakeUp);
    copyParts(made, model);
    return made;
}

// This and the overloads below leave the model untouched and return a new make-up at each call;
// they differ only in the part that is replaced.
TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavColor* foreground)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::foreground, foreground);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavFont* font)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::font, font);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavMaterial* material)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::material, material);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavTexture* texture)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::texture, texture);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavLineStyle* style)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::lineStyle, style);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavPattern* pattern)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::pattern, pattern);
}

TavMakeUp* TavDirector::makeUp(const TavMakeUp* model, TavRasterFont* font)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::rasterFont, font);
}

TavMakeUp* TavDirector::backMakeUp(const TavMakeUp* model, TavMaterial* material)
{
    return withPart(keep(new TavMakeUp), model, &TavMakeUp::backMaterial, material);
}

// Fonts are kept by the path at which they were found, so two names that lead to the same path
// share one font. A missing file gives null without a message, a bad one gives null with a
// message, and neither is remembered, so the next call tries again.
TavFont* TavDirector::font(const char* name)
{
    // This does not loop: defaultFont calls back with a file name, not with "default".
    if (name && std::strcmp(name, "default") == 0)
        return defaultFont();
    const char* path = findInPath(name);
    if (!path)
        return nullptr;
    // Copied because path points into found_, which any later search changes.
    std::string key = path;
    auto place = fonts_.find(key);
    if (place == fonts_.end()) {
        auto font = std::make_unique<TavFont>(key.c_str());
        if (!font->isValid()) {
            TavError("## Bad font file: %s\n", font->error().c_str());
            return nullptr;
        }
        place = fonts_.emplace(key, std::move(font)).first;
    }
    return place->second.get();
}

TavFont* TavDirector::defaultFont()
{
    // Labels ask for it at every drawing: look it up until it is found.
    if (!defaultFont_) {
        defaultFont_ = font("HelvRegu.bez");
        if (!defaultFont_ && !defaultFontReported_) {
            TavError("## Can't find file HelvRegu.bez.\n## Check your TAVHOME (or TAVPATH) variable.\n");
            defaultFontReported_ = true;
        }
    }
    return defaultFont_;
}

// Images are kept under the path exactly as given, with no search through the folders; callers
// that want one use locate or findInPath first. A failed read is not kept, so the file is tried
// again at the next call, and report set to 0 keeps the failure silent.
TavImage* TavDirector::image(const char* path, int report)
{
    if (!path)
        return nullptr;
    auto place = images_.find(path);
    if (place != images_.end())
        return place->second.get();
    auto image = std::make_unique<TavImage>(path);
    if (!image->isValid()) {
        if (report)
            TavError("## Can't read the image %s.\n", path);
        return nullptr;
    }
    return (images_[path] = std::move(image)).get();
}

TavTexture* TavDirector::keep(std::unique_ptr<TavTexture> texture)
{
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

TavTexture* TavDirector::defaultTexture()
{
    if (textures_.empty())
        keep(std::make_unique<TavTexture>());
    return textures_.front().get();
}

namespace {

std::unique_ptr<TavTexture> like(const TavTexture* model)
{
    auto t = std::make_unique<TavTexture>();
    if (model)
        *t = *model;
    // The GL texture name belongs to the model; the copy is about to differ from it and must not
    // draw with the model's texture.
    t->glName = 0;
    return t;
}

} // namespace

TavTexture* TavDirector::texture(const TavTexture* model, TavImage* image)
{
    auto t = like(model);
    t->image = image;
    return keep(std::move(t));
}

TavTexture* TavDirector::texture(const TavTexture* model, int generation)
{
    auto t = like(model);
    t->generation = generation;
    return keep(std::move(t));
}

TavTexture* TavDirector::texture(const TavTexture* model, const Tav3dVector& s, const Tav3dVector& t)
{
    auto n = like(model);
    n->sVector = s;
    n->tVector = t;
    return keep(std::move(n));
}

// The argument types choose between this and the overload below: 2.0, 2.0 sets the scales, while
// 2, 2 sets the repeats.
TavTexture* TavDirector::texture(const TavTexture* model, double sScale, double tScale)
{
    auto t = like(model);
    t->sScale = float(sScale);
    t->tScale = float(tScale);
    return keep(std::move(t));
}

TavTexture* TavDirector::texture(const TavTexture* model, int sRepeat, int tRepeat)
{
    auto t = like(model);
    t->sRepeat = sRepeat;
    t->tRepeat = tRepeat;
    return keep(std::move(t));
}

void TavDirector::bell(int volume)
{
    if (display_ && xDisplay_)
        display_->bell(volume);
    TavTrace("bell %d", volume);
}

int TavDirector::screenWidth() const
{
    return xDisplay_ ? DisplayWidth(xDisplay_, DefaultScreen(xDisplay_)) : 0;
}

int TavDirector::screenHeight() const
{
    return xDisplay_ ? DisplayHeight(xDisplay_, DefaultScreen(xDisplay_)) : 0;
}

// Gives the pointer's place on the default screen's root window. It answers 0 without a display or
// when the pointer is on another screen, and then x and y are not to be used.
int TavDirector::queryPointer(int& x, int& y, unsigned& buttons) const
{
    x = y = 0;
    buttons = 0;
    if (!xDisplay_)
        return 0;
    Window root, child;
    int windowX, windowY;
    unsigned int mask = 0;
    if (!XQueryPointer(xDisplay_, DefaultRootWindow(xDisplay_), &root, &child, &x, &y, &windowX,
                       &windowY, &mask))
        return 0;
    // One bit for each of the first three buttons: 1, 2 and 4, so the first and third held
    // together give 5.
    buttons = (mask & Button1Mask ? 1u : 0u) | (mask & Button2Mask ? 2u : 0u) |
              (mask & Button3Mask ? 4u : 0u);
    return 1;
}

// Drops the whole last pick when either part of it is about to go, so that lastPick_ keeps no
// pointer to a deleted object. Null arguments match nothing.
void TavDirector::forgetPicked(const TavActor* actor, const TavSeries* geometry)
{
    if ((actor && lastPick_.actor == actor) || (geometry && lastPick_.geometry == geometry))
        lastPick_ = TavPick();
}

// The list holds bare pointers and takes no reference; a procedure takes itself off in its
// destructor. Adding one twice has no effect, so it runs once a round.
void TavDirector::add(TavWorkProcedure* procedure)
{
    if (!procedure || std::find(work_.begin(), work_.end(), procedure) != work_.end())
        return;
    work_.push_back(procedure);
    TavTrace("work procedure added %u", workProceduresCardinal());
}

void TavDirector::remove(TavWorkProcedure* procedure)
{
    // The destructor of a procedure calls this on every director, including those that never had
    // it, so an unknown procedure is passed over without a trace line.
    if (std::find(work_.begin(), work_.end(), procedure) == work_.end())
        return;
    erase(work_, procedure);
    TavTrace("work procedure removed %u", workProceduresCardinal());
}

int TavDirector::doWork()
{
    int busy = 0;
    // A procedure may add, remove or delete procedures, itself included.
    std::vector<TavWorkProcedure*> all = work_;
    // The loop runs over a copy, and each pointer is looked up in the live list before it is used,
    // since a procedure earlier in the copy may have deleted it. Procedures added meanwhile wait
    // for the next round.
    for (TavWorkProcedure* w : all)
        if (std::find(work_.begin(), work_.end(), w) != work_.end() && w->isActive() &&
            w->doWork(this))
            busy = 1;
    return busy;
}

void TavDirector::addScene(TavScene* scene)
{
    scenes_.push_back(scene);
}

void TavDirector::removeScene(TavScene* scene)
{
    erase(scenes_, scene);
}

void TavDirector::addTheater(TavTheater* theater)
{
    theaters_.push_back(theater);
}

void TavDirector::removeTheater(TavTheater* theater)
{
    erase(theaters_, theater);
}

// The visual and the context are made at the first call that has a display and belong to the
// director. The visual is handed out even when making the context failed, so callers must test the
// returned context.
void* TavDirector::glContext(void** visual)
{
    // Every redraw asks: a server that offers no GL is found out, and the
    // user told, once.
    if (!glTried_ && xDisplay_) {
        glTried_ = true;
        // GLX_RGBA and GLX_DOUBLEBUFFER count by being present and take no value; the sizes are
        // minimums, and None ends the list.
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1,
                            GLX_BLUE_SIZE, 1, GLX_DEPTH_SIZE, 16, None};
        XVisualInfo* chosen = glXChooseVisual(xDisplay_, DefaultScreen(xDisplay_), attributes);
        visual_ = chosen;
        if (!chosen)
            TavError("The display %s offers no OpenGL visual (RGB, double-buffered, with depth), "
                     "so the 3D views stay empty.\n",
                     DisplayString(xDisplay_));
        else if (!(glContext_ = glXCreateContext(xDisplay_, chosen, nullptr, True)))
            TavError("OpenGL cannot draw on the display %s, so the 3D views stay empty.\n",
                     DisplayString(xDisplay_));
    }
    if (visual)
        *visual = visual_;
    return glContext_;
}

int TavDirector::idle()
{
    int busy = 0;
    // Every room gets its turn: |= still calls the next room when an earlier one was busy, which
    // || would not.
    for (tavkit::DirectorRoom* room : rooms())
        busy |= room->idle(this);
    return busy;
}

TavTimer::~TavTimer()
{
    stop();
}

// Running an armed timer moves its due time without listing it twice. run(1, 250) sets a delay of
// 1250 ms and a due time 1.25 s from now. The timer fires once; to repeat, it has to be run again.
void TavTimer::run(int seconds, int milliseconds)
{
    delay_ = seconds * 1000L + milliseconds;
    due_ = now() + seconds + milliseconds / 1000.0;
    if (!armed_)
        timers().push_back(this);
    armed_ = 1;
    TavTrace("timer armed %d", seconds * 1000 + milliseconds);
}

// The destructor relies on this too: an armed timer that was deleted without it would leave a
// dangling pointer on the list.
void TavTimer::stop()
{
    if (armed_)
        erase(timers(), this);
    armed_ = 0;
}

// Milliseconds until the next timer is due; -1 when none is armed.
long TavNextTimerDelay()
{
    if (timers().empty())
        return -1;
    double first = timers().front()->due_;
    for (TavTimer* t : timers())
        first = std::min(first, t->due_);
    // Rounded up to the next millisecond, so 12.3 ms gives 13: rounded down, the wait would end
    // just before the timer is due and the loop would spin. An overdue timer gives 0.
    return std::max(0L, long((first - now()) * 1000 + 0.999));
}

TavWorkProcedure::~TavWorkProcedure()
{
    for (TavDirector* d : directors())
        d->remove(this);
}

void TavWorkProcedure::unref()
{
    if (--count_ <= 0)
        delete this;
}

// Answers the live list itself, not a copy, so it changes as directors come and go and is not the
// caller's to delete. With no director the answer is null rather than an empty list.
std::vector<TavDirector*>* TavGetAllDirectors()
{
    return directors().empty() ? nullptr : &directors();
}

// Several directors may share a connection, so the search goes on past one whose rooms and windows
// do not take the event. It answers 1 at the first taker and 0 when nobody wanted it.
int TavDispatchEvent(XEvent* event)
{
    for (TavDirector* d : directors()) {
        if (d->xDisplay() != event->xany.display)
            continue;
        for (tavkit::DirectorRoom* room : rooms())
            if (room->dispatch(d, event))
                return 1;
        // The director's own windows: stages and dialogs.  A window of the
        // other toolkit on the shared connection is its own to handle.
        if (d->display()->getView(event->xany.window) &&
            ZamDisplayDispatchEvent(d->display(), event))
            return 1;
    }
    return 0;
}

int TavDispatchToTimers()
{
    // One reading of the clock serves the whole call, so a timer that an activate runs again with
    // a delay waits for a later round instead of keeping this loop going.
    double t = now();
    std::vector<TavTimer*> due;
    for (TavTimer* timer : timers())
        if (timer->due_ <= t)
            due.push_back(timer);
    int ran = 0;
    for (TavTimer* timer : due) {
        // An earlier timer's activate may have stopped or deleted this one.
        auto& list = timers();
        if (std::find(list.begin(), list.end(), timer) == list.end() || timer->due_ > t)
            continue;
        // Stopped before activate, so that activate may run the timer again or delete it; nothing
        // below touches the timer afterwards.
        timer->stop();
        timer->activate();
        ran++;
    }
    return ran;
}

int TavDispatchToDirector()
{
    int busy = 0;
    std::vector<TavDirector*> all = directors();
    for (TavDirector* d : all) {
        // A procedure may delete its director.
        auto& alive = directors();
        if (std::find(alive.begin(), alive.end(), d) == alive.end())
            continue;
        busy |= d->doWork();
        // alive refers to the live list, so this second look sees whether doWork has removed the
        // director.
        if (std::find(alive.begin(), alive.end(), d) != alive.end())
            busy |= d->idle();
    }
    return busy;
}

namespace {

// One round of the loop: every director's events, the due timers of both
// toolkits and the directors' work, then a wait of at most the limit
// (none: until something comes) when nothing was handled.  Answers whether
// anything can come at all.
bool serveRound(long limit)
{
    bool handled = false;
    // Counted by index because dispatching an event may create a director, and growing the list
    // would invalidate an iterator.
    for (std::size_t i = 0; i < directors().size(); i++) {
        Display* dpy = directors()[i]->xDisplay();
        while (dpy && XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            TavDispatchEvent(&event);
            handled = true;
        }
    }
    TavDispatchToTimers();
    // The GUI toolkit's own timers: cursors, cascades, balloons.
    ZamGetApplicationContext()->serveDueTimers();
    int busy = TavDispatchToDirector();
    // Events may have left more to do, so the round ends without waiting and the next one looks
    // again.
    if (handled)
        return true;
    fd_set fds;
    FD_ZERO(&fds);
    int highest = -1;
    bool queued = false;
    for (TavDirector* d : directors())
        if (d->xDisplay()) {
            int fd = ConnectionNumber(d->xDisplay());
            FD_SET(fd, &fds);
            highest = std::max(highest, fd);
            // Timers and work may have read events into Xlib's queue,
            // where waiting on the connection would not see them.
            queued |= XEventsQueued(d->xDisplay(), QueuedAfterFlush) > 0;
        }
    if (queued)
        return true;
    // The shortest wait wins, with -1 standing for no limit. Busy work asks for another round
    // within 10 ms; with gadgets at 4 and a limit of 50, the wait is then 4.
    long wait = busy ? 10 : TavNextTimerDelay();
    long gadgets = ZamGetApplicationContext()->nextTimerDelay();
    if (gadgets >= 0 && (wait < 0 || gadgets < wait))
        wait = gadgets;
    if (limit >= 0 && (wait < 0 || limit < wait))
        wait = limit;
    // No connection to listen to and no time to wait for: nothing could ever end the select, so
    // TavPlay is told to stop.
    if (highest < 0 && wait < 0)
        return false;
    // Split into seconds and microseconds: 1250 ms gives 1 and 250000. A negative wait passes no
    // timeout at all and blocks until input arrives. The result of select is not needed, since the
    // next round checks everything itself.
    timeval timeout{wait / 1000, (wait % 1000) * 1000};
    select(highest + 1, &fds, nullptr, nullptr, wait < 0 ? nullptr : &timeout);
    return true;
}

} // namespace

// Serves at least one round, even for 0 or a negative time. The limit is recomputed for each
// round, so rounds that end early on events do not stretch the total; handlers that run long still
// can.
void TavDispatchFor(long milliseconds)
{
    double end = now() + std::max(0L, milliseconds) / 1000.0;
    do
        serveRound(std::max(0L, long((end - now()) * 1000)));
    while (now() < end);
}

void TavPlay()
{
    // No limit: each round waits until an event, a timer or pending work calls for the next one.
    while (serveRound(-1)) {
    }
    TavExit(0);
}

void TavExit(int status)
{
    std::exit(status);
}

// The format follows printf, so text that may contain a percent sign has to be passed as an
// argument to "%s".
void TavError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

void TavPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}

// Appends one line to the file named by TAV_TRACE and does nothing when that is unset, empty or
// cannot be opened. The file is opened and closed at each call, so the lines written so far
// survive a crash.
void TavTrace(const char* format, ...)
{
    const char* path = std::getenv("TAV_TRACE");
    if (!path || !*path)
        return;
    std::FILE* file = std::fopen(path, "a");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}
