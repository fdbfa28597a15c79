// The main panel's behaviour.  Every callback that changes the 3D side
// does its work in one drawing batch of the theater, so the view is drawn
// once per callback.  A new relief is built before the old one goes, so a
// data set that cannot be read leaves the relief shown as it was.  Label
// texts, the status line and each relief shown also go to the 3D
// toolkit's trace ($TAV_TRACE), where scripts and tests follow them.
#include "mainpaneln.h"

#include "scenebuilders.h"

#include <terrain/axishook.h>
#include <terrain/colormap.h>
#include <terrain/legend.h>
#include <terrain/movelightrole.h>
#include <terrain/varnokterrain.h>

#include <tav/all3d.h>
#include <tav/light.h>
#include <tav/select.h>
#include <tav/topscene.h>

#include <zamkit/base/display.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/gadgets/selector.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/panels/application.h>
#include <zamkit/panels/messagedialog.h>
#include <zamkit/panels/viewrectangle.h>
#include <zamkit/render/event.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/mainloop.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Ties the panel's gadgets to a 3D scene holding a relief, its legend, its scales and a lamp that
// can be moved. init() looks gadgets up by name, so the panel's description has to be read first;
// it then creates the objects the callbacks share, such as the theater, the scene, the terrain and
// the trackball producer. Choosing a data set or a resolution goes through datafile(), which
// replaces the terrain and returns the mode, map, image and light controls to their starting
// values. The other callbacks act on the terrain, scene or display as they stand. Face counts
// decide whether the altitude read-out is offered.
ZAM_USE_MODULE(z221rectview);

namespace {

const char* const firstDataSet = "nice.20";
const char* const defaultStatus =
    "Drag right mouse button to rotate the relief in the 3D display area";

// The first two letters differ in all thirteen entries, which is what makes the short match
// enough: "li", "la" and "lo" tell light, lamp and look apart. A new gadget whose name starts with
// a pair already used would show that entry's help.
struct Help
{
    const char* name;
    const char* text;
};

// Matched on the first two characters of the object's name, in order.
const Help helpTable[] = {
    {"nobaddata", "Removes non significant values in the data set"},
    {"lamp", "Allows to interactively change the light position"},
    {"wireframe", "Toggles between opaque and bounding box interaction"},
    {"backrect", defaultStatus},
    {"mode", "Toggles between altitude, slope and texture mode for appearance of the relief"},
    {"light", "Toggles lighting On/Off"},
    {"resolution",
     "Changes samples number taken from original data (lower value means better precision)"},
    {"data", "Changes the relief shown"},
    {"colormap", "Changes the colormap used in slope and altitude color mapping"},
    {"image", "Changes the image used in texture mapping"},
    {"about", "Displays information on this demo"},
    {"look", "Toggles between Motif, Windows NT and Windows 95 looks"},
    {"quit", "Why would you want to quit ?"},
};

// The status line's help for the graphic under the pointer.
void StatusHelpAccelerator(ZamContainer* panel, ZamEvent& event, void*)
{
    auto* status = dynamic_cast<ZamMessageLabel*>(panel->getObject("status"));
    if (!status)
        return;
    const char* text = defaultStatus;
    ZamGraphic* graphic = panel->contains(ZamPoint(event.x, event.y));
    const char* name = graphic ? graphic->getName() : nullptr;
    if (name && *name)
        for (const Help& help : helpTable)
            if (std::strncmp(help.name, name, 2) == 0) {
                text = help.text;
                break;
            }
    // Motions arrive in great numbers, so the label is redrawn and the trace written just when the
    // text changes.
    if (std::strcmp(status->getLabel().getName(), text) == 0)
        return;
    status->getLabel().setName(text, 1);
    panel->bufferedDraw(status);
    TavTrace("status \"%s\"", text);
}

// Carries two values through the single pointer applyToObjects passes on. It lives on the stack of
// ApplyLook, so its address must not be kept after the walk.
struct LookColors
{
    ZamContainer* panel;
    const char* color;
};

// The cast turns a null graphic or a gadget of another type into null, so callers may pass the
// result of a name lookup unchecked.
void SetCheckColor(ZamGraphic* graphic, void* color)
{
    if (auto* toggle = dynamic_cast<ZamColoredToggle*>(graphic))
        toggle->setCheckColor(static_cast<ZamColor*>(color));
}

// Runs for each object of the panel. White backgrounds get a black check mark and other colours a
// red one. The three named toggles do not depend on the object visited, so repeated visits set the
// same colour again; the toggles inside the selector are reached through its own apply().
void ApplyLookColors(ZamGraphic* graphic, void* arg)
{
    const auto* look = static_cast<const LookColors*>(arg);
    ZamDisplay* display = look->panel->getDisplay();
    ZamColor* background = display->getColor(look->color);
    ZamColor* check = display->getColor(std::strcmp(look->color, "white") == 0 ? "black" : "red");
    if (dynamic_cast<ZamToggle*>(graphic) || dynamic_cast<ZamOptionMenu*>(graphic) ||
        dynamic_cast<ZamSelector*>(graphic))
        graphic->setBackground(background);
    for (const char* name : {"light", "wireframe", "lamp"})
        SetCheckColor(look->panel->getObject(name), check);
    if (auto* selector = dynamic_cast<ZamSelector*>(graphic))
        selector->apply(SetCheckColor, check);
}

void ApplyLook(ZamContainer* panel, const char* color)
{
    LookColors look{panel, color};
    panel->applyToObjects(ApplyLookColors, &look, 0);
}

// Closing the window takes the same way out as the "Quit" button; quit() ignores its graphic, so
// null will do.
void MainpanelDestroyCB(ZamView* view, void*)
{
    if (auto* panel = dynamic_cast<MainpanelN*>(view))
        panel->quit(nullptr);
}

// The resource is text: something that is no number reads as 0, and then no face count is below
// the limit and the read-out stays off.
unsigned FeedbackLimit(TavDirector* director)
{
    return unsigned(std::atoi(director->resource("maxfeedback", "16000")));
}

} // namespace

// The director was made on the GUI display's X connection, so it goes before the application.
// Since the function is declared not to return, ZamExit must end the process.
[[noreturn]] void QuitDemo(ZamApplication* application, TavDirector* director)
{
    delete director;
    delete application;
    ZamExit(0);
}

// Gives null when the name is unknown or the gadget has another type. Many callers use the result
// directly, so names and gadget types here must agree with the panel's description.
template <typename T>
static T* Object(ZamContainer* panel, const char* name)
{
    return dynamic_cast<T*>(panel->getObject(name));
}

// Returns 0 when the first data set cannot be read, and then the producer, the read-out and the
// destroy callback have not been set up; 1 means the panel is ready for its callbacks.
int MainpanelN::init(ZamDisplay* display)
{
    currentFile = firstDataSet;
    director = new TavDirector(display->getXDisplay(), "varnokdemo");

    // The rectangle and the margins below describe the same place: 5 + 670 + 5 = 680 across and 5
    // + 507 + 121 = 633 down. The view thus ends at 512, above the control frames that start at
    // 517.
    viewRectangle = new ZamViewRectangle(display, ZamRect(5, 5, 670, 507), nullptr);
    ZamSetAttachment(viewRectangle, ZamPosLeft, 1, 5);
    ZamSetAttachment(viewRectangle, ZamPosRight, 1, 5);
    ZamSetAttachment(viewRectangle, ZamPosTop, 1, 5);
    ZamSetAttachment(viewRectangle, ZamPosBottom, 1, 121);
    ZamSetAttachment(viewRectangle, ZamVertical, 2, 0);
    ZamSetAttachment(viewRectangle, ZamHorizontal, 2, 0);
    addObject(viewRectangle, 0);
    // The view has to be made first, because the scene is created in its X window.
    viewRectangle->makeView(this, nullptr);
    Window window = viewRectangle->getView()->getSystemView();

    auto* top = new TavTopScene(director, window);
    scene = top;
    theater = new TavTheater(director);
    theater->connect(scene);

    // One point serves the light and the sphere that stands for it, so the lamp is drawn where the
    // light shines from.
    const Tav3dPoint lightAt(-0.5f, 1.5f, -1.0f);
    auto* pointLight = new TavPointLight(TavLight(TavRGB(1, 1, 1), 1.0f), lightAt);
    pointLight->fixed(0);
    scene->add(pointLight);

    auto* sphere = new TavSphere(0.05f, lightAt, 10);
    sphere->make();
    auto* lampShape = new Tav3dShape(director, nullptr, sphere);
    lampShape->setForeground(director->material(
        TavRGB(0, 0, 0), TavRGB(0, 0, 0), TavRGB(0.6224490f, 0.6224490f, 0.6224490f),
        TavRGB(1.0f, 0.8717630f, 0.0f), 0.0510204f, 0.0f));
    lampShape->setSmooth(1);
    lampShape->setRole(new MoveLightRole(pointLight));
    // lamp() finds the sphere under this name in the theater. The panel also has a gadget called
    // "light", but that one switches lighting.
    lampShape->setName("light");
    scene->zBuffer(1);
    scene->transparency(0);
    theater->append(lampShape, 0);
    // lamp() flips this state without reading its toggle, so the two agree as long as both start
    // off.
    lampShape->setVisible(0);

    scene->allowLighting(1);
    scene->setBackground(director->color("black", 0));
    scene->setForeground(director->color("yellow", 0));
    scene->allowTexture(1);

    terrain = new VarnokTerrain(director, mapOrGreyRamp("default.map"), firstDataSet, nullptr);
    if (!terrain->isValid())
        return 0;
    initTerrain();

    auto* legend = new Legend(director, nullptr);
    legend->init(terrain->colorMap());
    legend->setName("legend");
    legend->lightOn(0);

    TavCamera* camera = scene->getCamera(0);
    camera->setView(Tav3dPoint(-4.0f, 4.5f, -5.0f), Tav3dPoint(0, 0.2f, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-1.28f, -1.28f, 2.56f, 2.56f, 0.0f, 10.0f);
    camera->setScale(1.3f);

    theater->install(new AxisHook(theater));

    theater->beginDrawing();
    theater->append(terrain, 0);
    terrain->setName("terrain");
    theater->append(legend, 0);
    BuildXScale(theater);
    BuildZScale(theater);
    BuildSlopeScale(theater);
    BuildAltitudeScale(theater);
    // The relief starts in altitude mode, so the slope scale's layer waits hidden until mode()
    // shows it.
    theater->layer(2, 1)->setVisible(scene, 0);
    theater->installAccelerators(0);

    producer = new TavTrackBallProducer(scene, nullptr);
    producer->keepUp = 1;
    producer->opaque = 0;
    theater->setProducer(producer);

    // The read-out follows the limit as every later load does.
    feedback = new FeedbackAccelerator(this);
    if (shownFaces() < FeedbackLimit(director)) {
        theater->add(feedback);
        feedbackInstalled = 1;
    }

    scene->refresh();
    theater->abortDrawing();

    moveToScreen(ZamPosCenter, 0, 0, 1);

    auto* lookMenu = Object<ZamOptionMenu>(this, "look");
    if (display->getCurrentLook() == ZamLookMotif)
        lookMenu->setSelected(1, 0);
    else if (display->getCurrentLook() == ZamLookWindows) {
        lookMenu->setSelected(0, 0);
        ApplyLook(this, "white");
    }
    // The third look cannot be chosen, in line with look(), which handles the first two.
    lookMenu->getPopup()->getItem(2)->_sensitive = 0;
    reDrawObj(lookMenu);

    setDestroyCallback(MainpanelDestroyCB, nullptr);
    return 1;
}

// The panel's gadgets keep the motions they are over, and accelerators only
// see the motions no gadget took, so the status line's help follows every
// motion from here.
void MainpanelN::handleInput(ZamEvent& event)
{
    if (event.type == ZamEvPointerMoved)
        StatusHelpAccelerator(this, event, nullptr);
    Mainpanel::handleInput(event);
}

// The fallback gives a relief a map even when the file is missing. colormap() calls ColorMap::find
// itself, because it has to notice the failure.
ColorMap* MainpanelN::mapOrGreyRamp(const char* name)
{
    if (ColorMap* map = ColorMap::find(director, name))
        return map;
    return ColorMap::greyRamp();
}

// Depends on facesPerCell, which initTerrain() sets. With 5000 cells the result is 10000 faces for
// a relief that is not indexed and 5000 for one that is.
unsigned MainpanelN::shownFaces() const
{
    return terrain->series()->faceCardinal() * unsigned(facesPerCell);
}

// Changes the text without redrawing it; the caller redraws. The trace line is written even when
// the panel has no such label.
void MainpanelN::setLabel(const char* name, const char* text)
{
    if (auto* label = Object<ZamMessageLabel>(this, name))
        label->getLabel().setName(text, 1);
    TavTrace("label \"%s\" \"%s\"", name, text);
}

// Sets labels and leaves the accelerator alone. With the default limit of 16000, 15999 faces show
// "meters", while 16000 show "off" and clear the last altitude.
void MainpanelN::showFeedbackState(unsigned faces)
{
    if (faces < FeedbackLimit(director))
        setLabel("meters", "meters");
    else {
        setLabel("meters", "off");
        setLabel("alt", "");
    }
}

void MainpanelN::initTerrain()
{
    terrain->setCull(0);
    terrain->setForeground(director->material(TavRGB(0.1f, 0.1f, 0.1f), TavRGB(1, 1, 1),
                                              TavRGB(0.2f, 0.2f, 0.2f),
                                              TavRGB(0.03f, 0.03f, 0.03f), 0.03f, 1.0f));
    terrain->setSmooth(1);
    terrain->setForeground(director->color("white", 0));
    terrain->immediate(0);
    terrain->takeAPicture();

    // Has to be set before shownFaces(), which multiplies by it.
    facesPerCell = terrain->series()->isIndexed() ? 1 : 2;
    const unsigned faces = shownFaces();
    ShowFaceCount(theater, faces);
    showFeedbackState(faces);

    ZamGraphic* button = getObject("nobaddata");
    if (button)
        button->setSensitive(terrain->badCount() > 0);
    reDrawObj(button);
    reDrawObj(getObject("meters"));
    reDrawObj(getObject("alt"));
}

// Joins the two menu labels, as in "nice" and "20" to "nice.20", and returns null when that is the
// current name. The result sits in a static buffer that the next call overwrites.
const char* MainpanelN::buildFile()
{
    static char name[64];
    auto* data = Object<ZamOptionMenu>(this, "data");
    auto* res = Object<ZamOptionMenu>(this, "resolution");
    std::snprintf(name, sizeof name, "%s.%s", data->getLabel(), res->getLabel());
    if (currentFile == name)
        return nullptr;
    currentFile = name;
    return name;
}

// Sets gadgets to match what datafile() has already done to the scene. The lamp and opaque toggles
// are left alone, since the lamp and the producer outlive the relief.
void MainpanelN::resetInterface()
{
    auto* selector = Object<ZamSelector>(this, "mode");
    ZamGraphic* first = nullptr;
    // The callback gets just a graphic and a pointer, so the first toggle met is handed out
    // through that pointer; the null test keeps later ones from replacing it.
    selector->apply([](ZamGraphic* g, void* out) {
        auto** found = static_cast<ZamGraphic**>(out);
        if (!*found)
            *found = g;
    }, &first);
    selector->setSelected(first);
    Object<ZamOptionMenu>(this, "colormap")->setSelected(0, 0);
    shownMap_ = 0;
    Object<ZamOptionMenu>(this, "image")->setSelected(0, 0);
    Object<ZamToggle>(this, "light")->setState(1);
    draw(nullptr);
    reDrawObj(selector);
}

void MainpanelN::datafile(ZamGraphic*)
{
    const int d = Object<ZamOptionMenu>(this, "data")->getSelected();
    const char* name = nullptr;
    // The last menu item has no file: its relief is generated from the resolution menu's position,
    // so "20" passes 4. The placeholder name differs from any file name buildFile() makes, so
    // going back to a file loads it again.
    if (d == 4)
        currentFile = "foo";
    else {
        name = buildFile();
        if (!name)
            return;
        if (!director->findInPath(name)) {
            char text[96];
            std::snprintf(text, sizeof text, "%s : this data set does not exists", name);
            warn(text);
            return;
        }
    }

    ColorMap* map = mapOrGreyRamp("default.map");
    VarnokTerrain* next =
        d == 4 ? new VarnokTerrain(director, map,
                                   unsigned(Object<ZamOptionMenu>(this, "resolution")->getSelected()),
                                   nullptr)
               : new VarnokTerrain(director, map, name, nullptr);
    if (!next->isValid()) {
        delete next;
        char text[96];
        std::snprintf(text, sizeof text, "%s : this data set cannot be read", currentFile.c_str());
        warn(text);
        return;
    }

    theater->beginDrawing();
    theater->remove(terrain, 1);
    // initTerrain() shows a new face count, so the old one is taken out first.
    if (TavActor* faces = theater->object("faces"))
        theater->remove(faces, 1);
    auto* legend = dynamic_cast<Legend*>(theater->object("legend"));
    // A new relief begins in altitude mode with lighting on, so whatever mode() and light() did
    // for the old one is undone here.
    legend->setVisible(1);
    theater->layer(1, 1)->setVisible(scene, 1);
    theater->layer(2, 1)->setVisible(scene, 0);
    scene->allowLighting(1);
    terrain = next;
    legend->changeColorMap(map);
    legend->takeAPicture();
    initTerrain();
    theater->append(terrain, 0);
    terrain->setName("terrain");
    theater->flushDrawing(1);
    TavTrace("relief \"%s\"", currentFile.c_str());

    const unsigned limit = FeedbackLimit(director);
    const unsigned faces = shownFaces();
    // The flag means the accelerator is added or removed just when a load crosses the limit: going
    // from 10000 to 12000 faces changes nothing, and from 12000 to 20000 removes it.
    if (!feedbackInstalled && faces <= limit) {
        theater->add(feedback);
        feedbackInstalled = 1;
    } else if (feedbackInstalled && faces >= limit) {
        theater->remove(feedback);
        feedbackInstalled = 0;
    }
    resetInterface();
}

void MainpanelN::resolution(ZamGraphic* graphic)
{
    // The data set's name is built from both menus, so one handler serves either choice.
    datafile(graphic);
}

void MainpanelN::mode(ZamGraphic*)
{
    const long m = Object<ZamSelector>(this, "mode")->getSelectedIndex();
    TavActor* legend = theater->object("legend");
    theater->beginDrawing();
    // Positions follow the selector: altitude, slope, texture. Texture mode hides the legend and
    // both scales, because the colours then come from an image and stand for no value.
    if (m == 0 || m == 1) {
        legend->setVisible(1);
        if (m == 0)
            terrain->altitudeMode();
        else
            terrain->slopeMode();
        theater->layer(1, 1)->setVisible(scene, m == 0);
        theater->layer(2, 1)->setVisible(scene, m == 1);
        terrain->takeAPicture();
    } else if (m == 2) {
        legend->setVisible(0);
        terrain->textureMode();
        theater->layer(1, 1)->setVisible(scene, 0);
        theater->layer(2, 1)->setVisible(scene, 0);
    }
    theater->flushDrawing(1);
}

void MainpanelN::colormap(ZamGraphic*)
{
    static char name[64];
    std::snprintf(name, sizeof name, "%s.map", Object<ZamOptionMenu>(this, "colormap")->getLabel());
    if (std::strcmp(name, terrain->colorMap()->getName()) == 0)
        return;
    auto* menu = Object<ZamOptionMenu>(this, "colormap");
    ColorMap* map = ColorMap::find(director, name);
    if (!map) {
        // The menu goes back to the map shown.
        director->bell(0);
        menu->setSelected(shownMap_, 0);
        reDrawObj(menu);
        return;
    }
    // Noted after the map was found, so a later failure can put the menu back on it.
    shownMap_ = menu->getSelected();
    auto* legend = dynamic_cast<Legend*>(theater->object("legend"));
    // Legend and relief change in one batch, so they are not seen with different maps.
    theater->beginDrawing();
    legend->changeColorMap(map);
    terrain->changeColorMap(map);
    legend->takeAPicture();
    terrain->takeAPicture();
    theater->flushDrawing(1);
}

void MainpanelN::image(ZamGraphic*)
{
    static char name[64];
    std::snprintf(name, sizeof name, "%s.tex", Object<ZamOptionMenu>(this, "image")->getLabel());
    // The terrain is also told the current mode, 2 being texture, as the image may be chosen while
    // another mode is shown.
    terrain->setTextureName(name, unsigned(Object<ZamSelector>(this, "mode")->getSelectedIndex()));
}

void MainpanelN::light(ZamGraphic*)
{
    scene->allowLighting(!scene->isLightAllowed());
}

void MainpanelN::lamp(ZamGraphic*)
{
    if (TavActor* lampShape = theater->object("light"))
        lampShape->setVisible(!lampShape->isVisible());
}

void MainpanelN::wireframe(ZamGraphic*)
{
    producer->opaque = producer->opaque > 0 ? 0 : 1;
}

void MainpanelN::about(ZamGraphic*)
{
    ZamApplication* application = getApplication();
    if (!application)
        return;
    // Moved before it is shown, so the panel appears at the pointer.
    if (ZamGadgetContainer* panel = application->getPanel("About"))
        panel->moveToMouse(ZamPosCenter, 0, 0, 1);
    application->showPanel("About");
}

void MainpanelN::look(ZamGraphic*)
{
    const int i = Object<ZamOptionMenu>(this, "look")->getSelected();
    ZamLookStyle style;
    if (i == 0) {
        ApplyLook(this, "white");
        style = ZamLookWindows;
    } else if (i == 1) {
        ApplyLook(this, "lightgrey");
        style = ZamLookMotif;
    } else
        return;
    ZamDisplay* display = getDisplay();
    // The look belongs to the display, so a change redraws the other panels too.
    if (display->getCurrentLook() != style) {
        display->setCurrentLook(style);
        display->refreshAllViews();
    }
}

void MainpanelN::quit(ZamGraphic*)
{
    QuitDemo(getApplication(), director);
}

void MainpanelN::nobaddata(ZamGraphic*)
{
    theater->beginDrawing();
    terrain->removeBadData();
    terrain->takeAPicture();
    if (TavActor* faces = theater->object("faces"))
        theater->remove(faces, 1);
    // Keeps shownFaces() equal to the series' own count from here on; the next initTerrain() works
    // the factor out again.
    facesPerCell = 1;
    const unsigned faces = terrain->series()->faceCardinal();
    ShowFaceCount(theater, faces);
    showFeedbackState(faces);
    ZamGraphic* button = getObject("nobaddata");
    button->setSensitive(0);
    theater->flushDrawing(1);
    reDrawObj(button);
}

void MainpanelN::showAltitude(const char* text)
{
    setLabel("alt", text);
    reDrawObj(getObject("alt"));
}

// The dialog is local and gone on return, so callers may pass a text held in a local buffer. The
// trace is written before the dialog comes up.
void MainpanelN::warn(const char* text)
{
    TavTrace("warner \"%s\"", text);
    ZamIWarner warner(getDisplay(), &text, 1, 1, nullptr, 0, nullptr);
    warner.moveToMouse(ZamPosCenter, 0, 0, 1);
    warner.get(1, nullptr);
}
