// TavDirector: the 3D toolkit's link to one X server.  It owns a display
// of the GUI toolkit on the connection it is handed (shared with that
// toolkit, which stays first for the connection's events) or on one it
// opens, and keeps the scenes, theaters, GL contexts and make-ups made on
// it, freeing them when it goes.  It finds files through $TAVPATH and
// $TAVHOME and reads the server's resources.
//
// The process calls run the toolkit: a program that owns the loop hands
// each X event to TavDispatchEvent, and calls TavDispatchToTimers and
// TavDispatchToDirector; TavPlay is the toolkit's own loop.
#ifndef TAV_DIRECTOR_H
#define TAV_DIRECTOR_H

#include <tav/environment.h>
#include <tav/makeup.h>
#include <tav/types.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TavActor;
class TavBitmap;
class TavLineStyle;
class TavPattern;
class TavEnvironment;
class TavRasterFont;
class TavScene;
class TavSeries;
class TavTheater;
class TavView;
class TavTopScene;
class TavWorkProcedure;
class ZamDisplay;

// The last pick of a director: what the press of button 1 in one of its
// scenes met (kind: TavPickKind), on which actor and geometry, the face
// (or segment) and vertex indices, -1 when none, and the world point.
struct TavPick
{
    int kind = 0;
    TavActor* actor = nullptr;
    const TavSeries* geometry = nullptr;
    long face = -1;
    long point = -1;
    Tav3dPoint hit;
};

class TavDirector
{
public:
    // On the X connection another toolkit opened; no loop of its own.
    TavDirector(void* xDisplay, const char* name);
    // With its own connection (the display name, else "-display" in argv,
    // else $DISPLAY), for programs that run TavPlay.
    TavDirector(const char* name, const char* displayName, int argc, char** argv);
    // Frees its theaters, scenes, GL contexts and make-ups; a handed
    // connection stays open.
    ~TavDirector();
    TavDirector(const TavDirector&) = delete;
    TavDirector& operator=(const TavDirector&) = delete;

    int isValid() const { return xDisplay_ != nullptr; }
    const char* getName() const { return name_.c_str(); }
    Display* xDisplay() const { return xDisplay_; }
    ZamDisplay* display() const { return display_; }

    // Files and resources.
    // The full path of the file in the first folder that holds it: those
    // of $TAVPATH, then $TAVHOME/data/tav and $TAVHOME, or without a
    // $TAVHOME the data folder of the tree the toolkit was built from.  An
    // absolute name stands for itself.  Null when none holds it.  The text
    // is valid until the next call.
    const char* findInPath(const char* name);
    // The file as named when it is there, else the one findInPath finds;
    // the name itself when neither holds it.
    std::string locate(const char* name);
    // The server's resource of that name for this director's name, or the
    // default.
    const char* resource(const char* name, const char* defaultValue) const;

    // Colours, materials and make-ups; the director keeps them.
    // Null for a name the server does not know.
    TavColor* color(const char* name, int = 0);
    // Components from 0 to 1.
    TavColor* color(float red, float green, float blue);
    // Equal values give the same material: a program may ask for one at
    // every draw or read a set again and again.
    TavMaterial* material(const TavRGB& ambient, const TavRGB& diffuse, const TavRGB& specular,
                          const TavRGB& emissive, float shininess, float opacity);
    // A material by name: the first of the file "name.mat", else entry N
    // (from 0) of the set file "set.mat" for a name "setN" ("spring10").
    // A name found nowhere gives the default material, reported once.
    TavMaterial* material(const char* name);
    // Ambient 0.2, diffuse 0.8, no specular or glow, shininess 0.2, opaque.
    TavMaterial* defaultMaterial();
    // The general make-up: its parts (any null), then line width, point
    // size, margins, font scale, alignment and flags.
    TavMakeUp* makeUp(TavColor* foreground, TavMaterial* material, TavColor* background,
                      TavFont* font, TavTexture* texture, const void* reserved5,
                      const void* reserved6, const void* reserved7, const void* reserved8,
                      const void* reserved9, const void* reserved10, const void* reserved11,
                      int lineWidth, int pointSize, int horizontalMargin, int verticalMargin,
                      int fontScale, int alignment, int flags);
    // A copy of the model (none: the defaults), for the caller to change
    // before any actor holds it.
    TavMakeUp* copyMakeUp(const TavMakeUp* model);
    // A make-up like the model (none: the defaults) with one part changed.
    TavMakeUp* makeUp(const TavMakeUp* model, TavColor* foreground);
    TavMakeUp* makeUp(const TavMakeUp* model, TavFont* font);
    TavMakeUp* makeUp(const TavMakeUp* model, TavMaterial* material);
    TavMakeUp* makeUp(const TavMakeUp* model, TavTexture* texture);
    TavMakeUp* makeUp(const TavMakeUp* model, TavLineStyle* style);
    TavMakeUp* makeUp(const TavMakeUp* model, TavPattern* pattern);
    TavMakeUp* makeUp(const TavMakeUp* model, TavRasterFont* font);
    // Like the model with the material of the back of faces.
    TavMakeUp* backMakeUp(const TavMakeUp* model, TavMaterial* material);
    // A dash pattern by the GUI toolkit's name; null for an unknown name.
    TavLineStyle* lineStyle(const char* name);
    // A fill pattern by the GUI toolkit's name, or one of the half-tones
    // of 3D faces: "3d_grey1" (every other pixel), "3d_grey2" (one in
    // four), "3d_grey3" (one in eight); null for an unknown name.
    TavPattern* pattern(const char* name);
    // The surroundings of a scene's lights (see TavEnvironment); the
    // director keeps it.
    TavEnvironment* environment(const TavRGB& ambient, float intensity, int localViewer,
                                int fog, float density, float start, float end,
                                int twoSided = 0);
    // The surroundings of a scene that has none of its own: a dim grey
    // ambient light (0.2), no fog, one-sided lighting.
    TavEnvironment* defaultEnvironment();
    // What 2D drawing uses where an actor or a call gives nothing: white,
    // the display's font, and a make-up of the two that lives as long as
    // the director.
    TavColor* defaultColor();
    TavRasterFont* defaultRasterFont();
    TavMakeUp* defaultMakeUp();
    // A stroke font found through the path; null when it cannot be read.
    // "default" names the default font.
    TavFont* font(const char* name);
    // The font of labels without one; null (reported once) when
    // "HelvRegu.bez" is not in the path.
    TavFont* defaultFont();
    // An image file; null (with a message when report is set) when the
    // file cannot be read.
    TavImage* image(const char* path, int report);

    // A font of the server by the GUI toolkit's name, or by family, size
    // and TavFont style bits; null when the server has none.  One object
    // per name, kept by the director.
    TavRasterFont* rasterFont(const char* name);
    TavRasterFont* rasterFont(const char* family, int size, int style);

    // A bitmap file found through the path, for the view's screen (any
    // view of the director: they share one); null when it is missing or
    // unreadable.  The caller locks and unlocks it.
    TavBitmap* bitmap(const char* name, TavView* view);
    // A bitmap of the screen's depth, at least width by height, for
    // composing a picture off the screen: one, kept by the director and
    // grown when a caller asks for more; null for an empty size.
    TavBitmap* screenBuffer(int width, int height);

    // Textures: each factory answers a new texture like its model.
    TavTexture* defaultTexture();
    TavTexture* texture(const TavTexture* model, TavImage* image);
    TavTexture* texture(const TavTexture* model, int generation);
    TavTexture* texture(const TavTexture* model, const Tav3dVector& s, const Tav3dVector& t);
    // Scales as doubles, so that calls with double and float values both
    // choose them over the repeat flags.
    TavTexture* texture(const TavTexture* model, double sScale, double tScale);
    TavTexture* texture(const TavTexture* model, int sRepeat, int tRepeat);

    // Rings the bell at the volume, -100 to 100.
    void bell(int volume);
    // The size of the director's screen in pixels; 0 without a display.
    int screenWidth() const;
    int screenHeight() const;
    // The pointer's place on its screen and the buttons held (1 for
    // button 1, 2 for button 2, 4 for button 3); 0 when the pointer is on
    // another screen or there is no display.
    int queryPointer(int& x, int& y, unsigned& buttons) const;

    // The last pick, made by each press of button 1 in a scene before the
    // theater's accelerators see it; actors that are not selectable are
    // passed over.
    const TavPick& lastPick() const { return lastPick_; }
    void setLastPick(const TavPick& pick) { lastPick_ = pick; }
    // Forgets a pick that names the actor or geometry about to go.
    void forgetPicked(const TavActor* actor, const TavSeries* geometry);

    // Work procedures: each active one added gets doWork again and again
    // while the program is idle.  The director holds no reference.
    void add(TavWorkProcedure* procedure);
    void remove(TavWorkProcedure* procedure);
    unsigned workProceduresCardinal() const { return unsigned(work_.size()); }
    // Runs the active procedures once; 1 when one of them has more to do.
    int doWork();

    // Bookkeeping of the objects made on the director.
    void addScene(TavScene* scene);
    void removeScene(TavScene* scene);
    void addTheater(TavTheater* theater);
    void removeTheater(TavTheater* theater);
    const std::vector<TavScene*>& scenes() const { return scenes_; }
    const std::vector<TavTheater*>& theaters() const { return theaters_; }
    void forgetMakeUp(TavMakeUp* makeUp);
    // The scene whose window it is, or null.
    TavTopScene* sceneOfWindow(Window window) const;
    // The rendering context every scene window of the director shares, and
    // (when asked) its XVisualInfo.  Null when the server offers none, which
    // is said once on standard error.
    void* glContext(void** visual);
    // Deferred work of the theaters' producers; 1 while some remains.
    int idle();

private:
    void start(Display* connection, const char* displayName, int argc, char** argv);
    TavMakeUp* keep(TavMakeUp* makeUp);
    TavTexture* keep(std::unique_ptr<TavTexture> texture);

    std::string name_;
    Display* xDisplay_ = nullptr;
    ZamDisplay* display_ = nullptr;
    std::string found_;
    std::vector<TavScene*> scenes_;
    std::vector<TavTheater*> theaters_;
    std::map<std::string, std::unique_ptr<TavColor>> namedColors_;
    std::list<TavColor> colors_;
    // Materials by the bits of their values, which order any float.
    using MaterialKey = std::array<std::uint32_t, 14>;
    std::map<MaterialKey, TavMaterial> materials_;
    std::list<TavEnvironment> environments_;
    TavEnvironment* defaultEnvironment_ = nullptr;
    std::vector<TavMakeUp*> makeUps_;
    std::map<std::string, std::unique_ptr<TavFont>> fonts_;
    std::map<std::string, std::unique_ptr<TavImage>> images_;
    std::map<std::string, std::unique_ptr<TavRasterFont>> rasterFonts_;
    std::vector<std::unique_ptr<TavTexture>> textures_;
    TavFont* defaultFont_ = nullptr;
    bool defaultFontReported_ = false;
    bool glTried_ = false;
    void* glContext_ = nullptr;
    void* visual_ = nullptr;
    TavPick lastPick_;
    std::vector<TavWorkProcedure*> work_;
    std::map<std::string, TavMaterial*> namedMaterials_;
    TavMaterial* defaultMaterial_ = nullptr;
    TavMakeUp* defaultMakeUp_ = nullptr;
    TavBitmap* screenBuffer_ = nullptr;
};

// A one-shot timer that the toolkit runs when due; activate may arm it
// again to repeat.
class TavTimer
{
public:
    TavTimer() {}
    // A timer of the director, holding the delay given until a run gives
    // another; not yet armed.
    TavTimer(TavDirector* director, int seconds, int milliseconds)
        : director_(director), delay_(seconds * 1000L + milliseconds)
    {
    }
    virtual ~TavTimer();
    // Arms the timer to run after that many seconds and milliseconds,
    // which become its delay.
    void run(int seconds, int milliseconds);
    void stop();
    // Disarms the timer until its next run.
    void suspend() { stop(); }
    int isRunning() const { return armed_; }
    // The delay of the last run, or of the construction, in milliseconds.
    long delay() const { return delay_; }
    // Null for a timer made without one.
    TavDirector* director() const { return director_; }
    virtual void activate() {}

private:
    friend int TavDispatchToTimers();
    friend long TavNextTimerDelay();
    TavDirector* director_ = nullptr;
    long delay_ = 0;
    double due_ = 0;
    int armed_ = 0;
};

// Work run while the program is idle (by TavPlay, or by
// TavDispatchToDirector in a loop of the program's), for every director
// it is added to, as long as it is active.  Reference counted: a holder
// takes a reference and the last unref deletes it.
class TavWorkProcedure
{
public:
    explicit TavWorkProcedure(void* data = nullptr) : data_(data) {}
    // Leaves every director it was added to.
    virtual ~TavWorkProcedure();
    TavWorkProcedure(const TavWorkProcedure&) = delete;
    TavWorkProcedure& operator=(const TavWorkProcedure&) = delete;

    // 1 while it has more to do at once; 0 lets the loop wait for the next
    // event or timer.  Either way it runs again at the next idle moment.
    virtual int doWork(TavDirector*) { return 0; }

    void setActive(int on) { active_ = on != 0; }
    int isActive() const { return active_; }
    void* data() const { return data_; }
    void ref() { ++count_; }
    void unref();
    int refCount() const { return count_; }

private:
    void* data_;
    int active_ = 1;
    int count_ = 0;
};

// The directors alive, in creation order; null when there are none.
std::vector<TavDirector*>* TavGetAllDirectors();
// Handles an event of one of the toolkit's windows (and follows the
// resizing of their parents); 0 for any other event.
int TavDispatchEvent(XEvent* event);
// Runs the timers that are due; answers how many ran.
int TavDispatchToTimers();
// Milliseconds until the next timer is due; -1 when none is armed.
long TavNextTimerDelay();
// Lets the directors do their deferred work (spinning, work procedures);
// 1 when some of it wants to run again at once.
int TavDispatchToDirector();
// Serves the directors' windows, timers and work for that long, at least
// one round.
void TavDispatchFor(long milliseconds);
// The toolkit's own loop; never returns.
[[noreturn]] void TavPlay();
[[noreturn]] void TavExit(int status);
// Prints the message on the standard error and returns.
void TavError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints the message on the standard output and returns.
void TavPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends a line to the file $TAV_TRACE names, when it does.
void TavTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The toolkit's version, and the local date and time as asctime gives
// them (without the newline); the text is kept until the next call.
const char* TavVersion();
const char* TavDate();
// Whether the file can be written: an existing regular file that may be
// written, or a new name in a folder that may be written in.  The second
// argument is kept for callers that pass 0.
TavBoolean TavIsFileWritable(const char* path, int);

#endif
