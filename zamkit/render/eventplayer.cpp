// The player's lists, recording and replay.
#include <zamkit/render/eventplayer.h>

#include <zamkit/base/display.h>
#include <zamkit/base/list.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/rect.h>
#include <zamkit/render/view.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace {

ZamEventPlayer* recorder = nullptr;
ZamEventPlayer* workingPlayer = nullptr;

// Pauses longer than this many recorded milliseconds are cut to it.
constexpr unsigned long longestPause = 1000;

} // namespace

int ZamEventPlayer::isRecorded(int type)
{
    switch (type) {
    case ZamEvKeyUp:
    case ZamEvKeyDown:
    case ZamEvButtonDown:
    case ZamEvButtonUp:
    case ZamEvPointerMoved:
    case ZamEvButtonDragged:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        return 1;
    default:
        return 0;
    }
}

ZamEventStruct::ZamEventStruct(ZamView* view, ZamEvent& e) : ZamEventStruct(view->getName(), e)
{
}

ZamEventStruct::ZamEventStruct(const char* name, ZamEvent& e) : name(name), event(e)
{
    event.xEvent = nullptr;
}

ZamEventGadgetStruct::ZamEventGadgetStruct(const char* viewName, ZamEvent& e,
                                           const char* objectName, float fx, float fy)
    : ZamEventStruct(viewName, e), objectName(objectName), fx(fx), fy(fy)
{
}

ZamEventPlayer::ZamEventPlayer() : events_(new ZamList), copyNames_(new ZamList)
{
}

ZamEventPlayer::~ZamEventPlayer()
{
    if (recorder == this)
        recorder = nullptr;
    stop();
    if (workingPlayer && workingPlayer->savedRecorder_ == this)
        workingPlayer->savedRecorder_ = nullptr;
    destroyList();
    destroyNames(copyNames_);
}

ZamEventPlayer* ZamEventPlayer::getPlayer()
{
    return workingPlayer;
}

ZamEventPlayer* ZamEventPlayer::getRecorder()
{
    return recorder;
}

// Recording.

void ZamEventPlayer::start()
{
    position_ = nullptr;
    destroyList();
    events_ = new ZamList;
}

void ZamEventPlayer::recordEvent(ZamView* view, ZamEvent& event)
{
    if (isRecorded(event.type))
        events_->append(new ZamEventStruct(getViewName(view), event));
}

ZamEventStruct* ZamEventPlayer::removeLast()
{
    ZamLink* last = events_->last();
    if (!last)
        return nullptr;
    auto* recorded = static_cast<ZamEventStruct*>(last->value);
    if (position_ == last)
        position_ = nullptr;
    events_->remove(recorded);
    return recorded;
}

void ZamEventPlayer::addCurrentViewNames(ZamList* names) const
{
    for (ZamLink* cell = events_->first(); cell; cell = cell->next) {
        const char* name = static_cast<ZamEventStruct*>(cell->value)->name;
        if (!names->find(name))
            names->insert(const_cast<char*>(name), 0);
    }
}

const char* ZamEventPlayer::getViewName(ZamView* view)
{
    return getCopyName(view->getName(), copyNames_);
}

const char* ZamEventPlayer::getCopyName(const char* name, ZamList* list)
{
    name = name ? name : "";
    for (ZamLink* cell = list->first(); cell; cell = cell->next) {
        if (std::strcmp(static_cast<const char*>(cell->value), name) == 0)
            return static_cast<const char*>(cell->value);
    }
    std::size_t size = std::strlen(name) + 1;
    char* copy = new char[size];
    std::memcpy(copy, name, size);
    list->append(copy);
    return copy;
}

void ZamEventPlayer::destroyList()
{
    for (ZamLink* cell = events_->first(); cell; cell = cell->next)
        delete static_cast<ZamEventStruct*>(cell->value);
    delete events_;
    events_ = nullptr;
}

void ZamEventPlayer::destroyNames(ZamList* names)
{
    for (ZamLink* cell = names->first(); cell; cell = cell->next)
        delete[] static_cast<char*>(cell->value);
    delete names;
}

// Replay.

// One player replays at a time.  Another one's replay is ended first, so
// that it hands back the recorder it suspended; starting again the replay
// this player runs already keeps the recorder it saved.
void ZamEventPlayer::init(ZamDisplay* display, unsigned long speed)
{
    if (workingPlayer && workingPlayer != this)
        workingPlayer->stop();
    if (workingPlayer != this) {
        savedRecorder_ = recorder;
        recorder = nullptr;
        workingPlayer = this;
    }
    speed_ = speed;
    position_ = events_->first();
    if (position_) {
        serve(display);
        // Serving the display's events may have changed the recording.
        position_ = events_->first();
        if (position_)
            lastTime_ = static_cast<ZamEventStruct*>(position_->value)->event.time;
    }
}

void ZamEventPlayer::play(ZamDisplay* display, unsigned long speed, int warp)
{
    init(display, speed);
    while (position_ && workingPlayer == this)
        playOnce(display, warp);
    stop();
}

// The pause that preceded an event is waited before the event goes out,
// so that the replay keeps the recording's rhythm.  The event and its
// view's name are copied and the position moved on before anything is
// dispatched: the display's events and the view's callbacks may load,
// restart or stop this player.
int ZamEventPlayer::playOnce(ZamDisplay* display, int warp)
{
    serve(display);
    if (!position_)
        return 0;
    auto* recorded = static_cast<ZamEventStruct*>(position_->value);
    ZamEvent event = recorded->event;
    std::string name = recorded->name ? recorded->name : "";
    position_ = position_->next;

    // Server times wrap around at 32 bits; a time that went back gives the
    // longest pause.
    unsigned long delay = static_cast<uint32_t>(event.time - lastTime_);
    lastTime_ = event.time;
    if (delay > longestPause)
        delay = longestPause;
    if (delay && speed_)
        pause(display, delay > ULONG_MAX / speed_ ? ULONG_MAX : delay * speed_);

    if (ZamAbstractView* view = display->getView(name.c_str())) {
        if (warp) {
            ZamRect box;
            view->globalBBox(box);
            display->movePointer(ZamPoint(box.x + event.x, box.y + event.y));
        }
        ZamAbstractView* grabbing = display->getFirstGrabbingView();
        playOneEvent(grabbing ? grabbing : view, event);
    }
    serve(display);
    return 0;
}

void ZamEventPlayer::stop()
{
    if (workingPlayer != this)
        return;
    position_ = nullptr;
    recorder = savedRecorder_;
    savedRecorder_ = nullptr;
    workingPlayer = nullptr;
}

void ZamEventPlayer::playOneEvent(ZamAbstractView* view, ZamEvent& event)
{
    view->callInput(event);
}

void ZamEventPlayer::serve(ZamDisplay* display)
{
    display->readAndDispatchEvents();
}

void ZamEventPlayer::pause(ZamDisplay* display, unsigned long microseconds)
{
    ZamUSleep(microseconds);
    serve(display);
}

void ZamEventPlayer::addEventObject(const char*, ZamEvent*, const ZamRect&)
{
}

ZamEventGadgetStruct* ZamEventPlayer::getCurrentGadgetEvent()
{
    return nullptr;
}

// Process-wide.

ZamEventPlayer* ZamCurrentEventPlayer()
{
    return recorder;
}

ZamEventPlayer* ZamCurrentEventPlayer(ZamEventPlayer* player)
{
    recorder = player;
    return player;
}

ZamEventPlayer* ZamGetWorkingEventPlayer()
{
    return workingPlayer;
}

int ZamRecordingEvents()
{
    return recorder != nullptr;
}

void ZamAddEventRecord(ZamView* view, ZamEvent& event)
{
    if (recorder)
        recorder->recordEvent(view, event);
}

// A signal ends nanosleep early; the rest of the time is slept again.
void ZamUSleep(unsigned long microseconds)
{
    timespec wait;
    wait.tv_sec = static_cast<time_t>(microseconds / 1000000);
    wait.tv_nsec = static_cast<long>(microseconds % 1000000) * 1000;
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}
