// Reading and saving a stage's .tav panel file:
//   TAV 2
//   stage x y width height            (the window; 0 0 0 0 for none)
//   makeups N
//   makeup FG BG lineWidth "line style" "pattern" "raster font"  (N times)
//   actors N
//   actor "Class"
//   <the actor's record, base class first>
//   end                               (N times)
// where FG and BG are 0 or 1 r g b, and an empty name stands for none.
// Make-ups are numbered from 0 in the order they appear; an actor's record
// names its own by number, -1 for none.  Actors are numbered the same way:
// a record that joins others (a link's ends) names them by number, -1 for
// none, and may name one that comes after it.  Panels written before make-ups
// were kept hold "makeups 0" and read as they always did.  Files of the
// first version are read too: their records lack the relief and layout
// fields that the second version added, and the records of the classes
// that gained a base in it (labels under relief rectangles, text fields
// under labels ...) lack that base's record.
// Reading is all or nothing, as for theaters: the actors are made aside and
// appended only once the whole file has been read.  Saving writes beside
// the target and renames over it once complete.
#include "core/colorrecord.h"

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/linestyle.h>
#include <tav/makeup.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>
#include <tav/savefile.h>
#include <tav/stage.h>
#include <tav/stream.h>

#include "core/viewwindow.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using tavkit::readColor;
using tavkit::writeColor;

constexpr unsigned long largestStage = 100000;
constexpr unsigned long largestTable = 100000;

void writeMakeUp(TavOStream& out, const TavMakeUp* m)
{
    out.word("makeup");
    writeColor(out, m->foreground);
    writeColor(out, m->background);
    out.put(m->lineWidth);
    out.putString(m->lineStyle ? m->lineStyle->getName() : "");
    out.putString(m->pattern ? m->pattern->getName() : "");
    out.putString(m->rasterFont ? m->rasterFont->getName() : "").newline();
}

// Null, with the stream failed, when the record is bad or names a style,
// pattern or font this director cannot make.
TavMakeUp* readMakeUp(TavIStream& in)
{
    if (!in.expect("makeup"))
        return nullptr;
    TavColor* foreground = readColor(in);
    TavColor* background = readColor(in);
    int lineWidth = 1;
    std::string style, pattern, font;
    in.get(lineWidth);
    in.getString(style);
    in.getString(pattern);
    in.getString(font);
    if (in.ok() && (lineWidth < 0 || lineWidth > 1000))
        in.fail("line width %d is out of range", lineWidth);
    TavDirector* d = in.director;
    TavLineStyle* lineStyle = nullptr;
    TavPattern* fill = nullptr;
    TavRasterFont* rasterFont = nullptr;
    if (in.ok() && !style.empty() && !(lineStyle = d->lineStyle(style.c_str())))
        in.fail("line style \"%s\" is not known", style.c_str());
    if (in.ok() && !pattern.empty() && !(fill = d->pattern(pattern.c_str())))
        in.fail("pattern \"%s\" is not known", pattern.c_str());
    if (in.ok() && !font.empty() && !(rasterFont = d->rasterFont(font.c_str())))
        in.fail("font \"%s\" not found", font.c_str());
    if (!in.ok())
        return nullptr;
    TavMakeUp* m = d->makeUp(nullptr, foreground);
    m->background = background;
    m->lineWidth = lineWidth;
    m->lineStyle = lineStyle;
    m->pattern = fill;
    m->rasterFont = rasterFont;
    return m;
}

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
    if (in.expect("TAV") && in.get(version) && version != 1 && version != 2)
        in.fail("version %d is not known", version);
    in.version = version;
    in.expect("stage");
    in.get(stored.x);
    in.get(stored.y);
    in.get(stored.width);
    in.get(stored.height);
    if (in.ok() && (stored.width < 0 || stored.height < 0))
        in.fail("window of %d by %d", stored.width, stored.height);
    if (in.expect("makeups") && in.getCount(count, largestTable))
        for (unsigned long i = 0; i < count && in.ok(); i++)
            if (TavMakeUp* m = readMakeUp(in)) {
                // The file's table holds a reference until the read ends.
                m->ref();
                in.makeUps.push_back(m);
            }
    std::vector<TavActor*> read;
    if (in.expect("actors") && in.getCount(in.actors, largestStage))
        for (unsigned long i = 0; i < in.actors && in.ok(); i++) {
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
        for (TavMakeUp* m : in.makeUps)
            m->unref();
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
    for (TavActor* a : read)
        a->joinFileActors(read);
    beginDrawing();
    for (TavActor* a : read)
        append(a, layer);
    for (TavMakeUp* m : in.makeUps)
        m->unref();
    flushDrawing(1);
    return 1;
}

int TavStage::save(const char* file) const
{
    if (!file || !*file)
        return 0;
    std::ostringstream text;
    TavOStream out(text);
    out.word("TAV").put(2).newline();
    out.word("stage").put(rect_.x).put(rect_.y).put(rect_.width);
    out.put(rect_.height).newline();
    // Actors of classes that files cannot hold (a program's own without a
    // reader), and those the program keeps out, are left out.
    std::vector<const TavActor*> kept;
    std::vector<const TavMakeUp*> table;
    for (const TavActor* a : actors_)
        if (a->isPersistent() && a->classInfo() && a->classInfo()->getReader()) {
            out.actors.emplace(a, long(kept.size()));
            kept.push_back(a);
            std::vector<const TavMakeUp*> used = a->partMakeUps();
            used.insert(used.begin(), a->makeUp());
            for (const TavMakeUp* m : used)
                if (m && out.makeUps.emplace(m, long(table.size())).second)
                    table.push_back(m);
        }
    out.word("makeups").put(unsigned(table.size())).newline();
    for (const TavMakeUp* m : table)
        writeMakeUp(out, m);
    out.word("actors").put(unsigned(kept.size())).newline();
    for (const TavActor* a : kept) {
        out.word("actor").putString(a->classInfo() ? a->classInfo()->getName() : "TavActor");
        out.newline();
        a->write(out);
        out.word("end").newline();
    }
    return TavSaveFile(file, text.str());
}
