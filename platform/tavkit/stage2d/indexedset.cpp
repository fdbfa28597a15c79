// TavIndexedSet.  The quadtree starts on the box of the first actor and
// grows outwards (a new root four times the size) when an actor lies
// outside it; a node splits into four once it holds more than eight
// entries, and an entry that straddles the quarters stays in the node.
// Entries are indices into the set's list, so that queries can hand the
// actors back in the order they came.
#include <tav/indexedset.h>
#include <tav/stream.h>

#include <zamkit/graphics/gadget.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

namespace {

// Keeps a list of 2D actors with a quadtree over their boxes, and draws the ones whose boxes meet
// a clip region. The list, actors_, owns the actors and fixes their order, while the tree holds
// indices into it. The copying and reading constructors both fill the set through add, which
// appends to the list and has index place the new entry in the tree. Drawing runs the other way:
// draw2d turns the clip into a query, and meeting walks the tree and sorts the indices it finds.
// The indices stay good because the code here appends to the list and takes nothing out.
constexpr unsigned long largestSet = 1000000;
constexpr std::size_t nodeCapacity = 8;
constexpr int deepest = 16;

// Edges count as meeting, so boxes that merely touch pass: one at x 0 of width 10 meets one at x
// 10, since 10 <= 10.
bool meets(const Tav2dRect& a, const Tav2dRect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

bool inside(const Tav2dRect& inner, const Tav2dRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

struct TavIndexedSet::Node
{
    explicit Node(const Tav2dRect& area, int depth) : area(area), depth(depth) {}

    // An entry ends in one node: the first child whose area holds its whole box, or this node when
    // none does. The size test is reached in a leaf only; a node that has split takes straddling
    // entries without limit.
    void insert(const std::vector<Tav2dActor*>& all, unsigned i)
    {
        if (children[0]) {
            for (auto& c : children)
                if (inside(all[i]->bbox2d(), c->area)) {
                    c->insert(all, i);
                    return;
                }
            entries.push_back(i);
            return;
        }
        entries.push_back(i);
        // The limits on depth and size end the recursion when more than eight boxes lie on the
        // same spot and splitting cannot part them.
        if (entries.size() > nodeCapacity && depth < deepest && area.width > 1 &&
            area.height > 1)
            split(all);
    }

    void split(const std::vector<Tav2dActor*>& all)
    {
        // The right and lower quarters take the remainder of an odd size, so the four cover the
        // area without a gap: width 65 gives 32 and 33.
        int w = area.width / 2, h = area.height / 2;
        children[0] = std::make_unique<Node>(Tav2dRect(area.x, area.y, w, h), depth + 1);
        children[1] =
            std::make_unique<Node>(Tav2dRect(area.x + w, area.y, area.width - w, h), depth + 1);
        children[2] =
            std::make_unique<Node>(Tav2dRect(area.x, area.y + h, w, area.height - h), depth + 1);
        children[3] = std::make_unique<Node>(
            Tav2dRect(area.x + w, area.y + h, area.width - w, area.height - h), depth + 1);
        std::vector<unsigned> kept;
        // The children exist by now, so insert passes these entries down or puts them back here.
        // Swapping them out first lets it push onto entries while the loop runs.
        kept.swap(entries);
        for (unsigned i : kept)
            insert(all, i);
    }

    void collect(const std::vector<Tav2dActor*>& all, const Tav2dRect& query,
                 std::vector<unsigned>& out) const
    {
        if (!meets(area, query))
            return;
        for (unsigned i : entries)
            if (meets(all[i]->bbox2d(), query))
                out.push_back(i);
        if (children[0])
            for (auto& c : children)
                c->collect(all, query, out);
    }

    Tav2dRect area;
    int depth;
    std::vector<unsigned> entries;
    std::unique_ptr<Node> children[4];
};

TavIndexedSet::TavIndexedSet(TavDirector* director, int, TavMakeUp* makeUp)
    : Tav2dActor(director, Tav2dRect())
{
    if (makeUp)
        setMakeUp(makeUp);
}

TavIndexedSet::TavIndexedSet(const TavIndexedSet& other) : Tav2dActor(other)
{
    for (Tav2dActor* a : other.actors_)
        add(a->copy());
}

TavIndexedSet::TavIndexedSet(TavIStream& in) : Tav2dActor(in)
{
    unsigned long count = 0;
    if (!in.expect("TavIndexedSet") || !in.getCount(count, largestSet))
        return;
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        std::string className;
        if (!in.expect("actor") || !in.getString(className))
            return;
        TavClassInfo* info = TavFindType(className.c_str());
        if (!info || !info->getReader() || !info->isA("Tav2dActor")) {
            // There is no record length to skip by, so an unknown class fails the whole stream
            // instead of dropping one actor.
            in.fail("unknown class \"%s\" in a set", className.c_str());
            return;
        }
        TavActor* actor = info->getReader()(in);
        in.expect("end");
        // The set owns the actor only once add has returned 1; after a failed read or a refusal it
        // is deleted here.
        if (!in.ok() || !add(actor))
            delete actor;
    }
}

TavIndexedSet::~TavIndexedSet()
{
    for (Tav2dActor* a : actors_)
        delete a;
}

TavClassInfo* TavIndexedSet::classInfo() const
{
    static TavClassInfo* info = TavFindType("TavIndexedSet");
    return info;
}

void TavIndexedSet::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavIndexedSet").put(unsigned(actors_.size())).newline();
    for (const Tav2dActor* a : actors_) {
        out.word("actor").putString(a->classInfo() ? a->classInfo()->getName() : "Tav2dActor");
        out.newline();
        a->write(out);
        out.word("end").newline();
    }
}

// Returns 1 when the set has taken the actor over; on 0 it still belongs to the caller. Null, an
// actor that is not a Tav2dActor, one on a stage and one already in the set are refused; a
// duplicate would be deleted twice by the destructor.
int TavIndexedSet::add(TavActor* actor)
{
    auto* a2d = dynamic_cast<Tav2dActor*>(actor);
    if (!a2d || a2d->stage() ||
        std::find(actors_.begin(), actors_.end(), a2d) != actors_.end())
        return 0;
    actors_.push_back(a2d);
    index(unsigned(actors_.size() - 1));
    return 1;
}

void TavIndexedSet::index(unsigned i)
{
    Tav2dRect box = actors_[i]->bbox2d();
    if (!root_) {
        // A side of at least 64 matters for growth as well: a box of no width would give an area
        // that stays at 0 however often it is doubled.
        root_ = std::make_unique<Node>(
            Tav2dRect(box.x, box.y, std::max(box.width, 64), std::max(box.height, 64)), 0);
    }
    // Grow the tree outwards until it holds the box.
    while (!inside(box, root_->area)) {
        // The old area becomes the quarter away from the box. With a root at 0,0 of 64 by 64, a
        // box at -10,70 of 5 by 5 sets left but not up, which gives -64,0 of 128 by 128 and holds
        // the box.
        Tav2dRect a = root_->area;
        bool left = box.x < a.x, up = box.y < a.y;
        Tav2dRect grown(left ? a.x - a.width : a.x, up ? a.y - a.height : a.y, a.width * 2,
                        a.height * 2);
        auto top = std::make_unique<Node>(grown, 0);
        // Every entry goes again into the larger tree.
        std::vector<unsigned> old;
        root_->collect(actors_, root_->area, old);
        root_ = std::move(top);
        for (unsigned k : old)
            if (k != i)
                root_->insert(actors_, k);
        // Starting from 64, doubling stops at 2^29, the first size above 1 << 28, while the sides
        // still fit an int.
        if (grown.width > (1 << 28) || grown.height > (1 << 28))
            break;
    }
    root_->insert(actors_, i);
    // The first actor's box replaces rect_ instead of widening it, so whatever the base
    // constructor left there does not count.
    rect_ = actors_.size() == 1 ? box : rect_.united(box);
}

std::vector<Tav2dActor*> TavIndexedSet::meeting(const Tav2dRect& area) const
{
    std::vector<unsigned> found;
    if (root_)
        root_->collect(actors_, area, found);
    // The walk finds indices node by node; sorting brings back the order of adding, which draw2d
    // relies on for what lies on top.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Tav2dActor*> out;
    for (unsigned i : found)
        out.push_back(actors_[i]);
    return out;
}

void TavIndexedSet::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    std::vector<Tav2dActor*> shown = actors_;
    if (clip) {
        const ZamRect& b = clip->boundingBox();
        // The clip is in the port's coordinates and the actors' boxes are in the set's, so its box
        // goes back through t. When inverse reports failure the clip's box serves as it stands.
        ZamRect area(b);
        if (t && !t->inverse(area))
            area = b;
        shown = meeting(Tav2dRect(area.x, area.y, int(area.width), int(area.height)));
    }
    for (Tav2dActor* a : shown)
        if (a->hasFlag(TavVisible)) {
            // Actors drawn through their gadget's palette need the gadget.
            a->gadget();
            a->draw2d(port, t, clip);
        }
}
