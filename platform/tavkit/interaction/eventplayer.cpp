// The event player over the GUI toolkit's: a subclass of that player that
// knows its TavEventPlayer, so that the toolkit's current recorder and
// working player map back to ours.  The file's format, the delivery of
// each event and the replay's steps are the toolkit's, so that a dialog
// waiting in its own loop goes on with the replay (TavDialog); scenes
// record their input under their parent view's name and take it back from
// there (TavTopScene).  What is added here is the pace of the replay, kept
// by serving both toolkits (windows, timers, work) through each recorded
// pause, so that what runs on timers sees the replay as it saw the
// recording; and the care for the files: saving goes through a temporary
// file renamed over the old one, and loading checks the file's head on a
// scratch player before the recording is replaced.
#include <tav/eventplayer.h>

#include <tav/director.h>
#include <tav/savefile.h>

#include <zamkit/base/list.h>
#include <zamkit/render/eventplayer.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

class TavEventPlayer::Recorder : public ZamEventPlayer
{
public:
    explicit Recorder(TavEventPlayer* owner) : owner(owner) {}
    TavEventPlayer* const owner;

    // The scenes' windows are this toolkit's, whose exposures the GUI
    // toolkit's display would drop: a menu closed over a scene would stay.
    void serve(ZamDisplay*) override { TavDispatchFor(0); }
    // What runs on timers sees the replay as it saw the recording.
    void pause(ZamDisplay*, unsigned long microseconds) override
    {
        TavDispatchFor(long(microseconds / 1000));
    }
};

namespace {

// The head of an event file (its mark, date and count) read by a scratch
// player, which answers whether the whole file is worth reading.  The
// lines are read with a bound, so that any file is safe to look at.
bool hasEventHead(std::istream& in)
{
    std::string head;
    char line[512];
    for (int n = 0; n < 3 && in.getline(line, sizeof line); n++)
        head.append(line).push_back('\n');
    std::istringstream text(head);
    ZamEventPlayer scratch;
    return scratch.read(text) != 0;
}

} // namespace

TavEventPlayer::TavEventPlayer() : recorder_(std::make_unique<Recorder>(this))
{
}

TavEventPlayer::~TavEventPlayer() = default;

void TavEventPlayer::start()
{
    recorder_->start();
    ZamCurrentEventPlayer(recorder_.get());
}

void TavEventPlayer::stop()
{
    recorder_->stop();
    if (ZamCurrentEventPlayer() == recorder_.get())
        ZamCurrentEventPlayer(nullptr);
}

void TavEventPlayer::play(TavDirector* director, int delay)
{
    if (director && director->display())
        recorder_->play(director->display(), delay > 0 ? static_cast<unsigned long>(delay) : 0, 0);
}

int TavEventPlayer::isPlaying() const
{
    return ZamGetWorkingEventPlayer() == recorder_.get();
}

unsigned long TavEventPlayer::count() const
{
    unsigned long n = 0;
    for (ZamLink* cell = recorder_->getEvents()->first(); cell; cell = cell->next)
        n += ZamEventPlayer::isRecorded(static_cast<ZamEventStruct*>(cell->value)->event.type);
    return n;
}

int TavEventPlayer::save(const char* fileName) const
{
    if (!fileName || !*fileName) {
        TavError("TavEventPlayer::save: no file name\n");
        return 0;
    }
    if (!count()) {
        TavError("TavEventPlayer::save: nothing recorded to save in '%s'\n", fileName);
        return 0;
    }
    TavPendingFile file(fileName);
    if (file.descriptor() < 0) {
        TavError("TavEventPlayer::save: cannot write beside '%s': %s\n", fileName,
                 std::strerror(errno));
        return 0;
    }
    if (!recorder_->ZamEventPlayer::save(file.temporary().c_str()) || !file.close()) {
        TavError("TavEventPlayer::save: cannot write '%s'\n", fileName);
        return 0;
    }
    if (!file.putInPlace()) {
        TavError("TavEventPlayer::save: cannot replace '%s': %s\n", fileName,
                 std::strerror(errno));
        return 0;
    }
    return 1;
}

int TavEventPlayer::load(TavDirector* director, const char* fileName)
{
    if (!fileName || !*fileName) {
        TavError("TavEventPlayer::load: no file name\n");
        return 0;
    }
    const char* found = director ? director->findInPath(fileName) : nullptr;
    std::string path = found ? found : fileName;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        TavError("TavEventPlayer::load: cannot find the event file '%s'\n", fileName);
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TavError("TavEventPlayer::load: cannot open '%s': %s\n", path.c_str(),
                 std::strerror(errno));
        return 0;
    }
    if (!hasEventHead(in)) {
        TavError("TavEventPlayer::load: '%s' is not an event file\n", path.c_str());
        return 0;
    }
    in.clear();
    in.seekg(0);
    return recorder_->read(in) != 0;
}

TavEventPlayer* TavCurrentEventPlayer()
{
    auto* playing = dynamic_cast<TavEventPlayer::Recorder*>(ZamGetWorkingEventPlayer());
    auto* recording = dynamic_cast<TavEventPlayer::Recorder*>(ZamCurrentEventPlayer());
    if (playing)
        return playing->owner;
    return recording ? recording->owner : nullptr;
}

TavEventPlayer* TavCurrentEventPlayer(TavEventPlayer* player)
{
    ZamCurrentEventPlayer(player ? player->recorder_.get() : nullptr);
    return player;
}
