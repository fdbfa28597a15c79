// Reading and saving a stage's .tav panel file:
//   TAV 1
//   stage x y width height            (the window; 0 0 0 0 for none)
//   makeups 0
//   actors N
//   actor "Class"
//   <the actor's record, base class first>
//   end                               (N times)
// Reading is all or nothing, as for theaters: the actors are made aside and
// appended only once the whole file has been read.  Saving writes beside
// the target and renames over it once complete.
#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/stage.h>
#include <tav/stream.h>

#include "stagewindow.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr unsigned long largestStage = 100000;

} // namespace

int TavStage::read(const char* file, Tav2dRect& rect, int layer)
{
    return readFile(file, &rect, layer);
}

int TavStage::read(const char* file, int layer)
{
    return readFile(file, nullptr, layer);
}

int TavStage::readFile(const char* file, Tav2dRect* rect, int layer)
{
    const char* path = file ? director()->findInPath(file) : nullptr;
    if (!path) {
        TavError("## Can't find file %s\n## Check your TAVHOME (or TAVPATH) variable.\n",
                 file ? file : "");
        return 0;
    }
    std::string name = path;
    std::ifstream stream(name);
    if (!stream) {
        TavError("## Can't read file %s\n", name.c_str());
        return 0;
    }
    TavIStream in(stream);
    in.director = director();
    int version = 0;
    Tav2dRect stored;
    unsigned long count = 0;
    if (in.expect("TAV") && in.get(version) && version != 1)
        in.fail("version %d is not known", version);
    in.expect("stage");
    in.get(stored.x);
    in.get(stored.y);
    in.get(stored.width);
    in.get(stored.height);
    if (in.ok() && (stored.width < 0 || stored.height < 0))
        in.fail("window of %d by %d", stored.width, stored.height);
    if (in.expect("makeups") && in.getCount(count, 0) && count != 0)
        in.fail("a panel has no make-ups");
    std::vector<TavActor*> read;
    if (in.expect("actors") && in.getCount(count, largestStage))
        for (unsigned long i = 0; i < count && in.ok(); i++) {
            std::string className;
            if (!in.expect("actor") || !in.getString(className))
                break;
            TavClassInfo* info = TavFindType(className.c_str());
            if (!info || !info->getReader() || !info->isA("Tav2dActor")) {
                in.fail("unknown class \"%s\"", className.c_str());
                break;
            }
            TavActor* actor = info->getReader()(in);
            in.expect("end");
            if (!in.ok()) {
                delete actor;
                break;
            }
            read.push_back(actor);
        }
    if (in.ok()) {
        std::string rest;
        if (stream >> rest)
            in.fail("unexpected \"%s\" after the last actor", rest.c_str());
    }
    if (!in.ok()) {
        for (TavActor* a : read)
            delete a;
        TavError("## Bad file %s: %s.\n", name.c_str(), in.error().c_str());
        return 0;
    }
    if (rect)
        *rect = stored;
    if (stored.width > 0 && stored.height > 0) {
        rect_ = stored;
        // The actors are placed for the stored window: the window's
        // resizing to it, or to any other size, moves them from there.
        if (rect)
            window_->layOutFor(stored.width, stored.height);
    }
    beginDrawing();
    for (TavActor* a : read)
        append(a, layer);
    flushDrawing(1);
    return 1;
}

int TavStage::save(const char* file) const
{
    if (!file || !*file)
        return 0;
    std::ostringstream text;
    TavOStream out(text);
    out.word("TAV").put(1).newline();
    out.word("stage").put(rect_.x).put(rect_.y).put(rect_.width);
    out.put(rect_.height).newline();
    out.word("makeups").put(0).newline();
    // Actors of classes that files cannot hold (a program's own without a
    // reader) are left out.
    std::vector<const TavActor*> kept;
    for (const TavActor* a : actors_)
        if (a->classInfo() && a->classInfo()->getReader())
            kept.push_back(a);
    out.word("actors").put(unsigned(kept.size())).newline();
    for (const TavActor* a : kept) {
        out.word("actor").putString(a->classInfo() ? a->classInfo()->getName() : "TavActor");
        out.newline();
        a->write(out);
        out.word("end").newline();
    }
    std::string temporary = std::string(file) + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        TavError("## Can't write %s.\n", file);
        return 0;
    }
    const std::string& data = text.str();
    bool ok = write(fd, data.data(), data.size()) == ssize_t(data.size());
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), file) != 0) {
        unlink(temporary.c_str());
        TavError("## Can't write %s.\n", file);
        return 0;
    }
    return 1;
}
