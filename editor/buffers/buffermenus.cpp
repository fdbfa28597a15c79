// The buffer's menu in the main menu bar: Stage for a 2D buffer, Scene
// (with its Projection, Transparency and Fly sub-menus) for a 3D one.  It
// is built anew at every show and taken out at hide; its check marks show
// the buffer's settings of the moment, so a buffer shown again after a
// switch reads as it works.  The toolkit turns a check mark over when its
// item is chosen; each function then sets it from the setting it switched,
// so that mark and setting cannot part.  Each item calls one of the functions below
// through an item callback, which the buffer keeps for as long as the
// menu is in the bar.  The labels carry the mnemonic mark (0x17) before
// their marked letter.
#include "editor/buffers/buffer.h"

#include "editor/buffers/itemcallback.h"
#include "editor/buffers/sceneviews.h"
#include "editor/buffers/wallshook.h"
#include "editor/shell/editor.h"

#include <tav/decor.h>
#include <tav/director.h>
#include <tav/environment.h>
#include <tav/frame.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/stagegrid.h>
#include <tav/theater.h>

#include <string>
#include <vector>

namespace {

// Both create functions insert at this place and removeMenu looks at the same one, so the three
// must agree on it.
const int barIndex = 2;

// The label with the mark before the first occurrence of the letter.
std::string marked(const char* text, char letter)
{
    std::string label = text;
    // The search is case-sensitive and stops at the first hit: 't' in "Attachments" is found at
    // index 1, so the mark goes between "A" and "tt". A row whose letter is 0 finds nothing, since
    // the string ends before its terminator, and its label stays as it was.
    std::string::size_type at = label.find(letter);
    if (at != std::string::npos)
        label.insert(at, 1, '\x17');
    return label;
}

void setChecked(TavMenuItem* item, int on)
{
    // The item is made a check item before its mark is set. The mark is set outright rather than
    // turned, so the result doesn't depend on what it showed before.
    item->setFlag(TavMenuCheck, 1);
    item->setFlag(TavMenuChecked, on);
}


} // namespace

// The item functions, which reach into the buffer.
class EdtBufferItems
{
public:
    struct Row
    {
        const char* text;
        char mark;
        // Null for a row that only opens a sub-menu; menu() then gives its item no callback.
        EdtItemFunction function;
    };

    static TavPopupMenu* menu(EdtBuffer* buffer, const std::vector<Row>& rows)
    {
        std::vector<std::string> labels;
        for (const Row& row : rows)
            labels.push_back(marked(row.text, row.mark));
        // The pointers are taken in a second pass, once labels has stopped growing. Growth may
        // move the strings, and a short one keeps its characters inside itself, so a pointer taken
        // earlier could be left dangling.
        std::vector<const char*> texts;
        for (const std::string& label : labels)
            texts.push_back(label.c_str());
        TavDirector* d = buffer->director();
        auto* menu = new TavPopupMenu(d, unsigned(texts.size()), texts.data(), 2, nullptr);
        menu->setFont(d->rasterFont("%helvetica-14-IB"));
        menu->setBackground(d->color("lightgrey", 0));
        // Item i belongs to row i. The buffer holds each callback through its own pointer, so the
        // address given to an item stays good while the list grows. Sub-menus built through this
        // function add to the same list, and removeMenu frees them all together.
        for (unsigned i = 0; i < rows.size(); i++)
            if (rows[i].function) {
                buffer->menuCallbacks_.push_back(
                    std::make_unique<EdtItemCallback>(buffer, rows[i].function));
                menu->getItem(i)->setCallback(buffer->menuCallbacks_.back().get());
            }
        return menu;
    }

    // The data is the buffer pointer that menu() handed to the callback, so the cast returns to
    // the very type it came from.
    static EdtBuffer* of(void* data) { return static_cast<EdtBuffer*>(data); }
    static void redraw(EdtBuffer* b)
    {
        if (b->scene)
            b->theater->drawAll(b->scene, nullptr, 1);
    }

    // Stage menu.
    static void grid(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        if (!b->grid_ || !b->stage())
            return;
        // The new state is read back from the grid for the mark, and the stage is drawn again to
        // bring the change into view.
        b->grid_->show(!b->grid_->isVisible());
        setChecked(item, b->grid_->isVisible());
        b->stage()->drawAll(nullptr, 1);
    }
    static void scrollBars(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        // Scroll bar 0 answers for both, as the two are shown and hidden together. Either change
        // alters the decor's interior, so the frame is fitted to it afterwards.
        if (!b->decor->hasScrollBar(0))
            b->decor->showScrollBars(1, 1, 8, 1, 16);
        else
            b->decor->hideScrollBars(1, 1);
        b->frame->moveResize2d(b->decor->interior());
        setChecked(item, b->decor->hasScrollBar(0));
    }
    static void stageDoubleBuffer(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        TavStage* stage = of(data)->stage();
        stage->useDoubleBuffer(!stage->hasDoubleBuffer());
        setChecked(item, stage->hasDoubleBuffer());
    }
    static void opaque(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        // opaqueProducer may return without switching, as when there is no select producer. The
        // mark is therefore taken from the field after the call and not from the value asked for.
        b->opaqueProducer(!b->opaque);
        setChecked(item, int(b->opaque));
    }
    // While on, the select producer ties the sides it is pressed on.
    static void attachments(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        TavAttachmentProducer* tying = of(data)->selectProducer->getAttachmentProducer();
        tying->on(!tying->isOn());
        setChecked(item, tying->isOn());
    }

    // Scene menu.
    static void sceneDoubleBuffer(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        b->scene->useDoubleBuffer(!b->scene->hasDoubleBuffer());
        setChecked(item, b->scene->hasDoubleBuffer());
        redraw(b);
    }
    static void zBuffer(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        b->scene->useZBuffer(!b->scene->hasZBuffer());
        setChecked(item, b->scene->hasZBuffer());
        redraw(b);
    }
    static void spinning(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        TavTrackBallProducer* ball = b->selectProducer->trackBall();
        ball->spin(!ball->isSpinning(), b->director());
        setChecked(item, ball->isSpinning());
    }
    static void walls(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        b->showWalls(!b->wallsShown);
        setChecked(item, int(b->wallsShown));
    }
    // The shadows fall on the walls, which come with their hook.
    static void shadows(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        // Without the hook there is nothing to switch. The mark, already turned by the choice, is
        // put back to off and the bell tells the user that the choice had no effect.
        if (!b->wallsHook) {
            setChecked(item, 0);
            b->director()->bell(0);
            return;
        }
        b->wallsHook->showShadow(!b->wallsHook->isShadowShown());
        setChecked(item, int(b->wallsHook->isShadowShown()));
        redraw(b);
    }
    static void lightTwoSide(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        TavDirector* d = b->director();
        // A scene without an environment of its own starts from the director's default. A new
        // environment is then made with seven values carried over and only the two-sided one
        // reversed: from one-sided, twoSided becomes 1. It is kept in a local, so nothing is read
        // through now after the scene has been given the new environment.
        const TavEnvironment* now = b->scene->environment();
        if (!now)
            now = d->defaultEnvironment();
        int twoSided = !now->isTwoSided();
        b->scene->setEnvironment(d->environment(now->ambientColor(), now->intensity(),
                                                now->hasLocalViewer(), now->fog(),
                                                now->fogDensity(), now->fogStart(),
                                                now->fogEnd(), twoSided));
        setChecked(item, twoSided);
        redraw(b);
    }
    // Serves both menus, as item 5 of Stage and item 7 of Scene, so it touches nothing that only
    // one kind of buffer has.
    static void accelerators(TavPopupMenu*, TavMenuItem* item, void* data)
    {
        EdtBuffer* b = of(data);
        b->switchAccelerators(!b->viewAccelerators);
        setChecked(item, int(b->viewAccelerators));
    }
    static void perspective(TavPopupMenu*, TavMenuItem*, void* data) { of(data)->showPerspective(1); }
    static void orthographic(TavPopupMenu*, TavMenuItem*, void* data)
    {
        of(data)->showOrthographic(1);
    }
    static void flyOff(TavPopupMenu*, TavMenuItem*, void* data) { of(data)->setFlyOff(); }
    static void flyMobile(TavPopupMenu*, TavMenuItem*, void* data) { of(data)->setFlyMobile(); }
    static void flyObserver(TavPopupMenu*, TavMenuItem*, void* data)
    {
        of(data)->setFlyObserver();
    }
    static void subScene(TavPopupMenu*, TavMenuItem*, void* data)
    {
        of(data)->create3dSubView();
    }
    // The type is a template argument because an item function receives only the buffer as its
    // data. Each type thus gets a function of its own with the plain signature that a row needs.
    template <int type>
    static void transparency(TavPopupMenu*, TavMenuItem*, void* data)
    {
        of(data)->setTransparency(type);
    }
};

void EdtBuffer::create2dStageMenu(TavMenuBar* bar)
{
    TavStage* own = stage();
    if (!own)
        return;
    // A grid made at an earlier show is used again, so whether it is visible outlasts the menu,
    // which is rebuilt each time.
    if (!grid_) {
        grid_ = new TavStageGrid(director()->defaultMakeUp(), Tav2dPoint(0, 0), 5, 5, 0, 0, 1, 0);
        own->install(grid_);
        own->setUserData(editor);
    }
    using I = EdtBufferItems;
    TavPopupMenu* menu = I::menu(this, {{"Grid", 'G', &I::grid},
                                        {"Scrollbars", 'S', &I::scrollBars},
                                        {"Double buffer", 'D', &I::stageDoubleBuffer},
                                        {"Opaque mode", 'O', &I::opaque},
                                        {"Attachments", 't', &I::attachments},
                                        {"Accelerators", 'c', &I::accelerators}});
    // The numbers are the positions of the rows above: a row added or moved there must be followed
    // here, or a mark lands on another item.
    setChecked(menu->getItem(0), grid_->isVisible());
    setChecked(menu->getItem(1), decor->hasScrollBar(0));
    setChecked(menu->getItem(2), own->hasDoubleBuffer());
    setChecked(menu->getItem(3), int(opaque));
    setChecked(menu->getItem(4), selectProducer->getAttachmentProducer()->isOn());
    setChecked(menu->getItem(5), int(viewAccelerators));
    bar->insertItem(barIndex, marked("Stage", 'S').c_str(), menu);
    barMenu_ = menu;
}

void EdtBuffer::create3dSceneMenu(TavMenuBar* bar)
{
    if (!scene)
        return;
    using I = EdtBufferItems;
    // Rows 8, 9 and 11 have no function because they open the sub-menus attached below by those
    // same numbers. Moving a row means changing the marks and the sub-menus with it.
    TavPopupMenu* menu = I::menu(this, {{"Walls", 'W', &I::walls},
                                        {"Double buffer", 'D', &I::sceneDoubleBuffer},
                                        {"ZBuffer", 'Z', &I::zBuffer},
                                        {"Opaque mode", 'O', &I::opaque},
                                        {"Spinning", 'p', &I::spinning},
                                        {"Shadows", 'h', &I::shadows},
                                        {"Light two side", 'L', &I::lightTwoSide},
                                        {"Accelerators", 'c', &I::accelerators},
                                        {"Projection", 0, nullptr},
                                        {"Transparency", 0, nullptr},
                                        {"Create sub-scene", 'C', &I::subScene},
                                        {"Fly on spline", 'F', nullptr}});
    setChecked(menu->getItem(0), int(wallsShown));
    setChecked(menu->getItem(1), scene->hasDoubleBuffer());
    setChecked(menu->getItem(2), scene->hasZBuffer());
    setChecked(menu->getItem(3), int(opaque));
    setChecked(menu->getItem(4), selectProducer->trackBall()->isSpinning());
    // The hook may not exist yet, and then no shadow is shown and the item starts unmarked.
    setChecked(menu->getItem(5), wallsHook && wallsHook->isShadowShown());
    const TavEnvironment* environment = scene->environment();
    setChecked(menu->getItem(6), environment && environment->isTwoSided());
    setChecked(menu->getItem(7), int(viewAccelerators));

    TavPopupMenu* projection = I::menu(this, {{"Perspective", 'P', &I::perspective},
                                              {"Orthographic", 'O', &I::orthographic}});
    menu->getItem(8)->setSubMenu(projection, 1);
    // Rows stand in the order of their types, 0 to 3, because markTransparency compares the row's
    // index with the scene's type. The menu is kept in its field before that call, which does
    // nothing without it.
    transparencyMenu = I::menu(this, {{"Off", 'f', &I::transparency<0>},
                                      {"Blended", 'B', &I::transparency<1>},
                                      {"Delayed Blended", 'e', &I::transparency<2>},
                                      {"Sorted Blended", 'o', &I::transparency<3>}});
    menu->getItem(9)->setSubMenu(transparencyMenu, 1);
    markTransparency();
    // The order of these rows must match the values of flyMode(), which markFly compares with the
    // row's index.
    flyMenu = I::menu(this, {{"Off", 'f', &I::flyOff},
                             {"Mobile", 'M', &I::flyMobile},
                             {"Observer", 'b', &I::flyObserver}});
    menu->getItem(11)->setSubMenu(flyMenu, 1);
    markFly();
    bar->insertItem(barIndex, marked("Scene", 'S').c_str(), menu);
    barMenu_ = menu;
}

void EdtBuffer::showMenu()
{
    // The cast gives null both when the stage has no such object and when it is of another class;
    // no menu is then shown.
    auto* bar = dynamic_cast<TavMenuBar*>(editor->stage->object("menubar"));
    if (!bar)
        return;
    // A second show without a hide replaces the menu rather than adding
    // another beside it.
    removeMenu();
    if (is3d)
        create3dSceneMenu(bar);
    else
        create2dStageMenu(bar);
}

void EdtBuffer::removeMenu()
{
    auto* bar = dynamic_cast<TavMenuBar*>(editor->stage->object("menubar"));
    // The place is emptied only if it still holds this buffer's menu, so a buffer that is hidden
    // late can't take out the menu another one has put there.
    if (bar && barMenu_ && bar->getMenu(barIndex) == barMenu_)
        bar->removeItem(barIndex);
    barMenu_ = nullptr;
    transparencyMenu = nullptr;
    flyMenu = nullptr;
    // The callbacks go last, after the menu has left the bar, since its items point at them. The
    // pointers above are cleared even if no bar was found, so the marking functions stop at their
    // null checks.
    menuCallbacks_.clear();
}

void EdtBuffer::opaqueProducer(unsigned long on)
{
    // Any non-zero value becomes 1, so that the comparison below holds: with opaque at 1, a call
    // with 4 returns at once instead of handling the chain a second time.
    on = on ? 1 : 0;
    if (on == opaque || !selectProducer)
        return;
    EdtOpaqueChain(selectProducer, int(on));
    opaque = on;
}

// The menu turned the chosen item's mark over: the marks follow the
// scene's type also when the type in force was chosen again.
void EdtBuffer::setTransparency(unsigned long type)
{
    // The type is unsigned, so a negative number passed in becomes a huge one and is turned away
    // here too.
    if (!scene || type > TavTransparencySorted)
        return;
    if (type != scene->getTransparencyType()) {
        scene->setTransparencyType(TavTransparencyType(type));
        EdtBufferItems::redraw(this);
    }
    markTransparency();
}

void EdtBuffer::markTransparency()
{
    // The sub-menu exists only while the buffer's menu is shown, but the type can be set at other
    // times; the next show marks it afresh.
    if (!transparencyMenu || !scene)
        return;
    // Every row is set, not just the chosen one, which clears the former mark: with type 2, rows
    // 0, 1 and 3 go off and row 2 goes on.
    for (unsigned i = 0; i < transparencyMenu->count(); i++)
        setChecked(transparencyMenu->getItem(i), i == unsigned(scene->getTransparencyType()));
}

void EdtBuffer::markFly()
{
    if (!flyMenu)
        return;
    // As with the transparency rows, the whole sub-menu is gone through, so the mode left behind
    // loses its mark in the same pass.
    for (unsigned i = 0; i < flyMenu->count(); i++)
        setChecked(flyMenu->getItem(i), i == flyMode());
}
