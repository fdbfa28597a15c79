// ZamSelector and its view interactor.  The selected position is kept in
// step with the list (members inserted in front of it or removed before
// it move it) and is checked against the member count before every use.
// The interactor's actions redraw what changed and call the callback
// last, after the states and the value attribute have changed.
#include <zamkit/gadgets/selector.h>

#include <zamkit/graphics/container.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/event.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <istream>

// Keeps one choice among a set's members in two places that must agree: the index in _selected and
// the on state of the member at that index. setSelected changes both together, while insertObject
// and removeObject only shift or clear the index. Saving writes the members off with the index
// beside them, and loading turns the chosen one on again through setSelected. Input comes to the
// interactor's handleEvent, which finds a member by accelerator, pointer or arrow key, hands it to
// selectAndRedraw and then calls doIt.
ZAM_DEFINE_CLASS_INFO(ZamSelector, ZamGraphicClassInfo);

ZamSelector::ZamSelector() : ZamGraphicSet(0) {}

// The index is taken over as it stands, so it relies on the base class copying the members in the
// same order.
ZamSelector::ZamSelector(const ZamSelector& source)
    : ZamGraphicSet(source), _selected(source._selected)
{
}

ZamSelector::ZamSelector(ZamInputFile& file, ZamPalette*) : ZamGraphicSet(0)
{
    // Selectors within selectors are read recursively: bound the depth.
    static int depth = 0;
    // The static depth counts the constructors now active inside one another: a member that is
    // itself a selector comes back here through readMembers. At 256 the stream is failed, so the
    // enclosing reads stop too instead of using up the stack.
    constexpr int deepest = 256;
    std::istream& in = file.stream();
    long index = -1;
    unsigned long count = 0;
    if (!(in >> index >> count))
        return;
    if (depth == deepest) {
        file.fail("ZamSelector", "Selectors nested deeper than %d", deepest);
        in.setstate(std::ios::failbit);
        return;
    }
    depth++;
    readMembers(file, count);
    depth--;
    // The index can only be resolved once the members exist. One past the end gives null from
    // memberAt, and setSelected then leaves nothing selected.
    if (in && index >= 0)
        setSelected(memberAt(index));
}

ZamGraphic* ZamSelector::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamSelector(file, palette);
}

ZamGraphic* ZamSelector::copy() const
{
    return new ZamSelector(*this);
}

void ZamSelector::write(ZamOutputFile& file) const
{
    file.stream() << _selected << ' ' << getCount() << '\n';
    // The selected member is switched off while the members are written and switched back
    // afterwards. If it were written on, the setSelected call on loading would flip it off.
    ZamGraphic* selected = whichGraphicSelected();
    if (selected)
        selected->invert(0);
    for (ZamLink* link = getObjects().first(); link; link = link->next) {
        file << static_cast<ZamGraphic*>(link->value);
        file.stream() << '\n';
    }
    if (selected)
        selected->invert(0);
}

ZamGraphic* ZamSelector::memberAt(long index) const
{
    // Both -1 and an index past the last member give null, so callers can pass _selected without
    // checking it first.
    if (index < 0 || static_cast<unsigned long>(index) >= getCount())
        return nullptr;
    ZamLink* link = getObjects().first();
    for (long i = 0; i < index; i++)
        link = link->next;
    return static_cast<ZamGraphic*>(link->value);
}

void ZamSelector::setSelected(ZamGraphic* graphic)
{
    ZamGraphic* old = whichGraphicSelected();
    if (!graphic) {
        if (old)
            old->invert(0);
        _selected = -1;
        return;
    }
    // A graphic that is not a member must leave the old selection alone, so its index is looked up
    // before any state changes.
    const long index = getIndex(graphic);
    if (index < 0 || graphic == old)
        return;
    // invert flips a state, so this expects the new member to be off. Going from member 1 to
    // member 3 flips 3 on, flips 1 off and then stores 3.
    graphic->invert(0);
    if (old)
        old->invert(0);
    _selected = static_cast<short>(index);
}

ZamGraphic* ZamSelector::whichGraphicSelected() const
{
    return memberAt(_selected);
}

int ZamSelector::isSelected(const ZamGraphic* graphic) const
{
    // The test for a selection comes first because a negative index from getIndex for a non-member
    // could otherwise equal the -1 that means none.
    return _selected >= 0 && getIndex(graphic) == _selected;
}

ZamGraphic* ZamSelector::graphicForAccelerator(ZamEvent& event) const
{
    // List order decides when two members share a mnemonic: the earlier one wins.
    for (ZamLink* link = getObjects().first(); link; link = link->next) {
        auto* member = static_cast<ZamGraphic*>(link->value);
        if (member->handleAccelerator(event))
            return member;
    }
    return nullptr;
}

int ZamSelector::handleAccelerator(ZamEvent& event) const
{
    return graphicForAccelerator(event) != nullptr;
}

void ZamSelector::drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                            const ZamRegion* clip) const
{
    if (ZamGraphic* selected = whichGraphicSelected())
        selected->drawFocus(port, palette, t, clip);
    else
        ZamGraphic::drawFocus(port, palette, t, clip);
}

void ZamSelector::computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const
{
    if (ZamGraphic* selected = whichGraphicSelected())
        selected->computeFocusRegion(region, t);
    else
        ZamGraphic::computeFocusRegion(region, t);
}

void ZamSelector::removeObject(ZamGraphic* graphic)
{
    // The position has to be taken before the base class unlinks the member. With member 3
    // selected, removing member 1 makes the index 2, and removing member 4 leaves it at 3.
    const long index = getIndex(graphic);
    if (index >= 0 && index == _selected)
        _selected = -1;
    else if (index >= 0 && index < _selected)
        _selected--;
    ZamGraphicSet::removeObject(graphic);
}

void ZamSelector::insertObject(ZamGraphic* graphic)
{
    ZamGraphicSet::insertObject(graphic);
    // The new member goes in front, so the others move up by one: a selection at 0 becomes 1. The
    // -1 for no selection must stay as it is.
    if (_selected >= 0)
        _selected++;
}

// The interactor.

namespace {

void selectAndRedraw(ZamSelector* selector, ZamGraphic* member, ZamTransformer* t,
                     ZamContainer* container)
{
    ZamGraphic* old = selector->whichGraphicSelected();
    if (member == old)
        return;
    ZamRegion region;
    // The focus is drawn around the selected member, so its region is taken here for the old
    // selection and again below for the new one. Without this first call the old focus mark would
    // stay on the screen.
    selector->computeFocusRegion(region, t);
    selector->setSelected(member);
    selector->applyAttribute("ZamSelectorValueAttribute", selector->getSelectedIndex(), nullptr);
    ZamRect box;
    // old is null when nothing was selected before.
    for (ZamGraphic* graphic : {old, member})
        if (graphic) {
            graphic->boundingBox(box, t);
            region.add(box);
        }
    selector->computeFocusRegion(region, t);
    container->reDraw(&region);
}

bool isCursorKey(unsigned int code)
{
    return code == ZamKeyLeft || code == ZamKeyUp || code == ZamKeyRight || code == ZamKeyDown;
}

} // namespace

void ZamViewSelectorInteractor::doIt(ZamSelector* selector)
{
    // A selector that is in no container has no callbacks to call.
    if (ZamContainer* container = ZamContainer::getContainer(selector))
        container->callCallbacks(ZamGraphic::_callbackSymbol, selector);
}

int ZamViewSelectorInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                           ZamContainer* container, ZamTransformer* t)
{
    auto* selector = dynamic_cast<ZamSelector*>(graphic);
    if (!selector)
        return 0;
    // Accelerators are tried before the event's type is looked at. A match takes the focus and
    // uses up the event even when the member is already selected or insensitive.
    if (ZamGraphic* member = selector->graphicForAccelerator(event)) {
        container->setFocus(selector, 1);
        if (member == selector->whichGraphicSelected() || !member->isSensitive())
            return 1;
        selectAndRedraw(selector, member, t, container);
        doIt(selector);
        return 1;
    }
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick: {
        const ZamPoint p(event.x, event.y);
        // The hit test needs the point twice: q in the selector's own coordinates and p as it came
        // with the event.
        ZamPoint q = p;
        if (t)
            t->inverse(q);
        ZamGraphic* member = selector->firstContains(q, p, t);
        if (!member || member == selector->whichGraphicSelected() || !member->isSensitive())
            return 1;
        selectAndRedraw(selector, member, t, container);
        doIt(selector);
        return 1;
    }
    case ZamEvButtonDragged:
    case ZamEvButtonUp:
        return 1;
    // The release of an arrow key is used up like its press, while other keys are left to the
    // caller.
    case ZamEvKeyUp:
        return isCursorKey(event.data.code);
    case ZamEvKeyDown: {
        if (!isCursorKey(event.data.code))
            return 0;
        const long count = static_cast<long>(selector->getCount());
        // Nothing to reach in an empty selector.
        if (count == 0)
            return 1;
        const bool forwards = event.data.code == ZamKeyRight || event.data.code == ZamKeyDown;
        const long step = forwards ? 1 : -1;
        // Without a selection the walk starts just outside the end it enters from. With four
        // members, a forward key starts at 3 and steps to 0, and a backward key starts at 0 and
        // steps to 3.
        long start = selector->whichGraphicSelected() ? selector->getSelectedIndex() : -1;
        if (start < 0)
            start = forwards ? count - 1 : 0;
        long at = start;
        ZamGraphic* member = nullptr;
        for (long visited = 0; visited < count; visited++) {
            // Adding count before the second remainder keeps the result from going negative: with
            // four members, stepping back from 0 gives -1, then 3.
            at = ((at + step) % count + count) % count;
            ZamLink* link = selector->getObjects().first();
            for (long i = 0; i < at; i++)
                link = link->next;
            member = static_cast<ZamGraphic*>(link->value);
            if (member->isSensitive() || at == start)
                break;
        }
        // The walk passes over insensitive members and goes round at most once. It can end on the
        // start member, so the sensitivity has to be tested again here.
        if (!member || !member->isSensitive())
            return 1;
        selectAndRedraw(selector, member, t, container);
        doIt(selector);
        return 1;
    }
    default:
        return 0;
    }
}

ZamViewObjectInteractor* CreateViewSelectorInteractor()
{
    // One interactor serves all selectors and is never deleted. It can be shared because it has no
    // fields and gets the selector with each call.
    static ZamViewSelectorInteractor* interactor = new ZamViewSelectorInteractor;
    return interactor;
}

ZAM_MODULE_INITIALIZER(z221selector)
{
    // The graphic set's module must run first, since its class info is passed on as the parent
    // here.
    z221graphset();
    ZamSelector::_classinfo =
        new ZamGraphicClassInfo("ZamSelector", ZamGraphicSet::_classinfo, ZamSelector::read);
}

ZAM_MODULE_INITIALIZER(z221vexclint)
{
    ZamRegisterViewInteractor("Selector", CreateViewSelectorInteractor);
}
