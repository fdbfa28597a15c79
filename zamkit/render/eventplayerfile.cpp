// The event file: writing the recorded events and reading them back.
//
// The reader takes any text without harm: a line it cannot read stops it
// with a warning and keeps the events read before; a name longer than the
// file format allows is refused, never cut.
#include <zamkit/render/eventplayer.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/list.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/textstream.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace {

const char header[] = "//ZamEvents";
const char unreadable[] = "Cannot read this event file.";

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads the numbers that follow the type and the time; false for a type
// that has no numbers of its own.
bool readNumbers(std::istream& in, unsigned long type, ZamEvent& event)
{
    switch (type) {
    case ZamEvKeyUp:
    case ZamEvKeyDown:
    case ZamEvButtonDown:
    case ZamEvButtonUp:
    case ZamEvButtonDragged:
        in >> event.data.code >> event.modifiers;
        break;
    case ZamEvPointerMoved:
        break;
    case ZamEvDoubleClick:
    case 22:
    case ZamEvMultiClick:
        in >> event.data.code;
        break;
    default:
        return false;
    }
    in >> event.gx >> event.gy >> event.x >> event.y;
    event.type = static_cast<int>(type);
    if (type == ZamEvMultiClick) {
        in >> event.count;
    } else if (type == 22) {
        // An older form of the triple click.
        event.type = ZamEvMultiClick;
        event.count = 2;
    }
    return true;
}

// The view's name after the closing ">": quoted, or one word.  False when
// it is longer than the format allows.
bool readName(std::istream& in, std::string& name)
{
    in >> ZamSkipSpaces();
    if (in.peek() == '"') {
        char buffer[ZamMaxEventViewName + 1];
        if (!ZamReadString(in, buffer, sizeof buffer))
            return false;
        name = buffer;
        return true;
    }
    name.clear();
    while (in.peek() != std::char_traits<char>::eof() && !isBlank(in.peek())) {
        if (name.size() == ZamMaxEventViewName)
            return false;
        name += static_cast<char>(in.get());
    }
    return true;
}

// Reading stops: the warning, and the answer that says so.
int stopReading()
{
    ZamWarning("%s", unreadable);
    return 1;
}

} // namespace

// Saving.

int ZamEventPlayer::save(const char* fileName) const
{
    fileName = fileName ? fileName : "";
    if (!recordedCount())
        return 0;
    for (ZamLink* cell = events_->first(); cell; cell = cell->next) {
        const char* name = static_cast<ZamEventStruct*>(cell->value)->name;
        if (name && std::strlen(name) > ZamMaxEventViewName) {
            ZamFatalError("ZamEventPlayer::save. View name too long for '%s'", fileName);
            return 0;
        }
    }
    std::ofstream out(fileName);
    if (!out) {
        ZamFatalError("ZamEventPlayer::save. Couldn't open '%s'", fileName);
        return 0;
    }
    write(out);
    out.close();
    if (out.fail()) {
        ZamFatalError("ZamEventPlayer::save. Couldn't write '%s'", fileName);
        return 0;
    }
    return 1;
}

// The text is made apart in the "C" locale and handed over whole: the
// locale of a file stream cannot be changed back once its output has
// failed.
void ZamEventPlayer::write(std::ostream& out) const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << header << '\n' << "//" << ZamDate() << '\n' << recordedCount() << '\n';
    ZamLink* first = events_->first();
    timeBase_ = first ? static_cast<ZamEventStruct*>(first->value)->event.time : 0;
    for (ZamLink* cell = first; cell; cell = cell->next) {
        auto* recorded = static_cast<ZamEventStruct*>(cell->value);
        if (isRecorded(recorded->event.type))
            saveEvent(recorded, text);
    }
    out << text.str();
}

// Times are server times, which wrap around at 32 bits: the difference is
// taken in 32 bits too.
void ZamEventPlayer::saveEvent(ZamEventStruct* recorded, std::ostream& out) const
{
    const ZamEvent& e = recorded->event;
    const char* spc = ZamSpc();
    out << "< " << e.type << spc << static_cast<uint32_t>(e.time - static_cast<uint32_t>(timeBase_));
    switch (e.type) {
    case ZamEvPointerMoved:
        break;
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        out << spc << e.data.code;
        break;
    default:
        out << spc << e.data.code << spc << e.modifiers;
        break;
    }
    out << spc << e.gx << spc << e.gy << spc << e.x << spc << e.y;
    if (e.type == ZamEvMultiClick)
        out << spc << e.count;
    out << " > ";
    ZamWriteString(out, recorded->name);
    out << '\n';
}

unsigned long ZamEventPlayer::recordedCount() const
{
    unsigned long count = 0;
    for (ZamLink* cell = events_->first(); cell; cell = cell->next)
        count += isRecorded(static_cast<ZamEventStruct*>(cell->value)->event.type);
    return count;
}

// Loading.

int ZamEventPlayer::load(ZamDisplay* display, const char* fileName)
{
    start();
    fileName = fileName ? fileName : "";
    const char* found = display->findInPath(fileName);
    if (!found) {
        ZamFatalError("ZamEventPlayer::load. Couldn't find '%s'", fileName);
        return 0;
    }
    std::string path = found;
    std::ifstream in(path);
    if (!in) {
        ZamFatalError("ZamEventPlayer::load. Couldn't open '%s'", path.c_str());
        return 0;
    }
    return read(in);
}

int ZamEventPlayer::read(std::istream& in)
{
    start();
    std::locale previous = in.imbue(std::locale::classic());
    char first[512];
    int answer = 0;
    if (in.getline(first, sizeof first) && std::strcmp(first, header) == 0) {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        unsigned long count = 0;
        if (in >> count) {
            for (unsigned long n = 0; n < count && !loadEvent(in); n++) {
            }
            answer = 1;
        } else {
            stopReading();
        }
    }
    in.imbue(previous);
    return answer;
}

int ZamEventPlayer::loadEvent(std::istream& in)
{
    in >> std::ws;
    int opening = in.get();
    if (opening == std::char_traits<char>::eof())
        return 1;
    if (opening == '[')
        return stopReading();

    ZamEvent event;
    unsigned long type = 0;
    unsigned long time = 0;
    if (!(in >> type >> time))
        return stopReading();
    event.time = static_cast<uint32_t>(time);
    bool known = readNumbers(in, type, event);
    if (!known) {
        // Its numbers are unknown too: the line is skipped up to its name.
        ZamFatalError("Unknown event type: %lu", type);
        in.ignore(std::numeric_limits<std::streamsize>::max(), '>');
    } else {
        char closing;
        if (!(in >> closing))
            return stopReading();
    }
    std::string name;
    if (!readName(in, name))
        return stopReading();
    if (known)
        events_->append(new ZamEventStruct(getCopyName(name.c_str(), copyNames_), event));
    return 0;
}
