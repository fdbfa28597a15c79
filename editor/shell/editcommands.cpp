// The commands on the current buffer's contents (clipboard, selection,
// layers), leaving the buffers, the "about" boxes, the accelerator help and
// the event player.  A command on contents works on the 2D buffer's stage
// or on the 3D buffer's theater, and without a buffer asks for one.
#include "editor/shell/editor.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/links.h"
#include "editor/buffers/wallshook.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/theater.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

const char* const versionText = "Brondel, the scene editor of the Tavkit suite\n"
                                "Copyright the suite's authors\n"
                                "Version 1.0, 10/21/96\n"
                                "\n"
                                "Authors :\n"
                                "The Brondel team";

// The accelerator help; the headings carry the red ball.
const char* const acceleratorLines[] = {
    "Default 2d & 3d :",
    "     ^A       Select all visible objects",
    "     ^B       Deselect all",
    "     ^D       Duplicate selected objects(s)",
    "     <DEL>    Remove selected objects(s)",
    "     ^C       Copy",
    "     ^X       Cut",
    "     ^V       Paste",
    "     ^N       Push (one layer back)",
    "     ^M       Pop  (one layer top)",
    "Specific 3d (selectable via buffer menu) :",
    "     ^Z       Zoom",
    "     ^U       Unzoom",
    "     <left>   Translate left",
    "     <right>  Translate right",
    "     <top>    Translate top",
    "     <bottom> Translate bottom",
    "     ^O       Default transformation",
    "     1        Look at front",
    "     2        Look at back",
    "     3        Look at top",
    "     4        Look at bottom",
    "     5        Look at left",
    "     6        Look at right",
    "Specific 2d (selectable via buffer menu) :",
    "     ^Z       Zoom",
    "     ^U       Unzoom",
    "     <left>   Translate left",
    "     <right>  Translate right",
    "     <top>    Translate top",
    "     <bottom> Translate bottom",
    "     ^O       Identity",
    "     ^F       Fit transformer to contents",
    "     ^R       Rotate 90 degrees",
};
const unsigned acceleratorCount = sizeof acceleratorLines / sizeof *acceleratorLines;
// Positions of the three heading lines in acceleratorLines, counted from 0: ten lines come before
// "Specific 3d", hence 10, and "Specific 2d" is at 24. A line added or removed above a heading
// moves it, and accelerators() then puts the ball beside the wrong line unless this table follows.
const unsigned headings[] = {0, 10, 24};

// Handed to apply() by selectAll(), which has nothing to pass in the second argument. Actors that
// refuse selection or already have it are left untouched.
void selectActor(TavActor* actor, void*)
{
    if (actor->isSelectable() && !actor->isSelected())
        actor->setSelected(1);
}

// A prompt over the main window: its answer, or null when cancelled.
class Prompt
{
public:
    Prompt(TavStage* over, const char* text, const char* title)
        : prompt_(over->director(), text, nullptr, nullptr)
    {
        // Keeps the prompt above the window that asked, so that it can't be lost behind it.
        prompt_.stage()->setTopMost(over);
        prompt_.setTitle(title);
    }
    // The answer, empty when none was given.
    std::string get()
    {
        // The answer is copied into a string, so it stays valid after a temporary Prompt is
        // destroyed, which is how the callers use it. A null and an empty answer both come out
        // empty, and the callers treat that as an abort.
        const char* answer = prompt_.get(0, 1);
        return answer ? answer : "";
    }

private:
    TavPromptString prompt_;
};

// A decimal number as a whole text; false when it is out of the range.
// Letters alone read as 0, as the prompt's answers always have.
bool readNumber(const std::string& text, long lowest, long highest, long& n)
{
    // strtol sets errno on overflow but doesn't clear it on success, so an ERANGE left by an
    // earlier call would make a good number fail.
    errno = 0;
    n = std::strtol(text.c_str(), nullptr, 10);
    // On overflow n holds LONG_MAX or LONG_MIN. Where long is as wide as int, the range test alone
    // would let that through for INT_MAX, so errno is tested as well. n is set even when the
    // answer is false, and playerDelay() relies on its sign.
    return errno != ERANGE && n >= lowest && n <= highest;
}

} // namespace

// Clipboard and selection.

void EdtEditor::cut()
{
    if (!needBuffer())
        return;
    // The selection and the hook's shadow are let go while the actor is still in the buffer, so
    // that neither the info panel nor the hook is left holding an actor that has been cut.
    if (selection) {
        currentSelection(nullptr);
        if (current->wallsHook)
            current->wallsHook->shadow(nullptr);
    }
    if (TavStage* inner = current->stage()) {
        // Comes before the two calls below, since both work on the stage's selection and must see
        // any links this adds to it.
        EdtSelectLinksOfSelection(inner);
        // The 1 marks a cut: the port records go too. It has to precede inner->cut(), while the
        // selected ports are still on the stage.
        clipDDScenes(inner, 1);
        inner->cut();
    } else {
        EdtSelectLinksOfSelection(current->theater);
        current->theater->cut();
    }
}

void EdtEditor::copy()
{
    if (!needBuffer())
        return;
    if (TavStage* inner = current->stage()) {
        // With 0 the ports' records stay, because the ports themselves remain on the stage.
        clipDDScenes(inner, 0);
        inner->copy();
    } else
        current->theater->copy();
}

void EdtEditor::paste()
{
    if (!needBuffer())
        return;
    if (TavStage* inner = current->stage()) {
        inner->deSelect();
        // Taken before the paste, so that the link clean-up can tell the pasted actors from those
        // that were there already.
        const unsigned before = inner->cardinal();
        inner->paste(Tav2dPoint(0, 0), 1);
        EdtDropCopiedLinksWithoutEnds(inner, before);
        pasteDDScenes(inner);
    } else {
        const unsigned before = current->theater->cardinal();
        current->theater->paste(Tav3dPoint(0, 0, 0), 1);
        EdtDropCopiedLinksWithoutEnds(current->theater, before);
    }
}

void EdtEditor::empty()
{
    if (!needBuffer())
        return;
    if (!ShowEditorQuestion(stage, "Delete all ...\n           Are you sure ?"))
        return;
    // Comes after the question, so that a "no" leaves the selection as it was, and before the
    // actors are deleted, since selection is a plain pointer to one of them.
    currentSelection(nullptr);
    if (TavStage* inner = current->stage()) {
        // With 0 the records of all the stage's ports go, not just those of the selected ones.
        // They are keyed by actor pointer, so they must go before empty() deletes the actors.
        removeDDScenes(inner, 0);
        inner->empty(1);
    }
    else
        current->theater->empty(1);
}

void EdtEditor::selectAll()
{
    if (!needBuffer())
        return;
    if (TavStage* inner = current->stage()) {
        // The drawing is held until the flush, so that many newly selected actors appear in one
        // update instead of one by one.
        inner->beginDrawing();
        inner->apply(&selectActor, nullptr);
        inner->flushDrawing(1);
    } else {
        current->theater->beginDrawing();
        current->theater->apply(&selectActor, nullptr);
        current->theater->flushDrawing(1);
    }
}

// Layers.

void EdtEditor::showLayer()
{
    switchLayer(1);
}

void EdtEditor::hideLayer()
{
    switchLayer(0);
}

// Shared by showLayer() and hideLayer(), with visible 1 or 0. An empty answer aborts; a number out
// of range and a layer that isn't found end in the same "Bad number" message.
void EdtEditor::switchLayer(int visible)
{
    if (!needBuffer())
        return;
    const std::string verb = visible ? "Show Layer" : "Hide Layer";
    std::string answer = Prompt(stage, "Layer number :", "Layer").get();
    if (answer.empty()) {
        complain((verb + " ... : aborted.").c_str());
        return;
    }
    long n = 0;
    // The upper limit keeps the later cast to unsigned exact, and the lower one stops -1 from
    // turning into a huge layer number.
    bool known = readNumber(answer, 0, INT_MAX, n);
    if (TavStage* inner = current->stage()) {
        TavStageLayer* layer = known ? inner->layer(unsigned(n), 0) : nullptr;
        // A layer already in the wanted state is neither set nor redrawn, yet still counts as
        // known, so no complaint follows.
        if (layer && layer->isVisible() != visible) {
            layer->setVisible(visible);
            inner->drawAll(nullptr, 1);
        }
        known = layer != nullptr;
    } else {
        TavTheaterLayer* layer = known ? current->theater->layer(unsigned(n), 0) : nullptr;
        // In a theater a layer's visibility belongs to a scene, so the buffer's own scene is
        // asked, changed and redrawn.
        if (layer && layer->isVisible(current->scene) != visible) {
            layer->setVisible(current->scene, visible);
            current->theater->drawAll(current->scene, nullptr, 1);
        }
        known = layer != nullptr;
    }
    if (!known)
        complain((verb + " ... : Bad number.").c_str());
}

void EdtEditor::mainBuffer()
{
    // Tab 0 stands for no buffer: the current one is hidden together with the frame, and the
    // producer field reads "None".
    currentBuffer(0);
}

// About boxes and help.

void EdtEditor::version()
{
    TavQuestionDialog info(director(), versionText);
    info.setTitle("Info");
    info.stage()->setTopMost(stage);
    info.get(0, 1);
}

void EdtEditor::authors()
{
    // The local hides the member function of the same name, hence the explicit this.
    TavDirector* director = this->director();
    TavQuestionDialog hello(director, "");
    TavStage* window = hello.stage();
    hello.setTitle("Hello world !");
    window->setTopMost(stage);
    hello.setBitmap(director->bitmap("author.bmp", window));
    auto* cancel = dynamic_cast<TavButton*>(window->object("cancel"));
    auto* apply = dynamic_cast<TavButton*>(window->object("apply"));
    // The one button left takes the place of the hidden "apply".
    cancel->setText("\x17" "A plus !");
    cancel->move2d(apply->bbox2d().x, apply->bbox2d().y);
    apply->setVisible(0);
    Tav2dRect box = window->bbox();
    window->moveResize(Tav2dRect(director->screenWidth() / 2 - box.width / 2,
                                 director->screenHeight() / 2 - box.height / 2, box.width - 40,
                                 box.height));
    window->setBackground(director->color("lightgrey", 0));
    hello.get(0, 0);
}

void EdtEditor::accelerators()
{
    TavDirector* director = this->director();
    // The list holds the ball while it shows it; the mask is held here.
    TavBitmap* mask = director->bitmap("redball.xbm", stage);
    TavBitmap* ball = director->bitmap("redball.xpm", stage);
    // This lock is paired with the unLock() at the end, so the mask stays held for as long as the
    // help window may draw the ball.
    if (mask)
        mask->lock();
    if (ball)
        ball->setMask(mask);
    // One slot more than there are lines: the arrays start out all null, and the last entry stays
    // null to end the list, as no count is passed.
    const char* lines[acceleratorCount + 1] = {};
    TavBitmap* pictures[acceleratorCount + 1] = {};
    for (unsigned i = 0; i < acceleratorCount; i++)
        lines[i] = acceleratorLines[i];
    // Rows without a heading keep a null picture. If the ball couldn't be loaded, the headings get
    // null as well and the help shows text alone.
    for (unsigned heading : headings)
        pictures[heading] = ball;
    {
        // The inner block destroys the window before the mask is unlocked below.
        TavPromptString help(director, "Accelerators :", lines, pictures);
        TavStage* window = help.stage();
        window->setTopMost(stage);
        // The key column is lined up with spaces, so it needs a fixed-width font.
        help.list()->setFont(director->rasterFont("%courier-12-B"));
        Tav2dRect box = window->bbox();
        window->moveResize(Tav2dRect(box.x, box.y, 350, box.height));
        help.setTitle("Accelerators :");
        help.get(0, 1);
    }
    if (mask)
        mask->unLock();
}

// The event player.

// Item 1 of the player's menu (Stop) is the only one that works while
// recording, and the only one that does not otherwise.
void EdtEditor::showPlayerMenu(int recording)
{
    auto* bar = dynamic_cast<TavMenuBar*>(stage->object("menubar"));
    // The player's menu sits one place further along the bar while a buffer is current, so the
    // index depends on current at the time of the call.
    TavPopupMenu* menu = bar ? bar->getMenu(current ? 3 : 2) : nullptr;
    if (!menu)
        return;
    // While recording, item 1 gives true != true, so it is not greyed, and item 0 gives false !=
    // true, so it is. When not recording the two results swap.
    for (unsigned i = 0; i < menu->count(); i++)
        menu->getItem(i)->setFlag(TavMenuInsensitive, (i == 1) != (recording != 0));
}

void EdtEditor::playerStart()
{
    showPlayerMenu(1);
    player.start();
    // The player is registered once it has started. playerStop() takes it off again, and so does
    // the destructor, because player is a member of the editor.
    TavCurrentEventPlayer(&player);
}

void EdtEditor::playerStop()
{
    showPlayerMenu(0);
    player.stop();
    TavCurrentEventPlayer(nullptr);
}

void EdtEditor::playerPlay()
{
    player.play(director(), replayDelay);
}

void EdtEditor::playerDelay()
{
    std::string answer =
        Prompt(stage, "Delay (0: fast, 1000: normal) :", "Player speed").get();
    // A number that doesn't fit an int is clamped, not refused: 3000000000 becomes INT_MAX. When
    // strtol overflows, n still has the right sign to choose the limit.
    long n = 0;
    if (answer.empty())
        complain("Change delay ... : aborted.");
    else if (readNumber(answer, INT_MIN, INT_MAX, n))
        replayDelay = int(n);
    else
        replayDelay = n < 0 ? INT_MIN : INT_MAX;
}

void EdtEditor::playerOpen()
{
    const char* file = chooseFile("*.*", 0);
    if (!file) {
        complain("Open ... : aborted.");
    } else if (!player.load(director(), file)) {
        complain("Open ... : Something wrong has occurred.");
    }
}

void EdtEditor::playerSave()
{
    // A recording is no buffer's file: no name is offered, so that the
    // file last opened is not the one a Return replaces.
    fileSelector->setResult(nullptr);
    const char* chosen = chooseFile("*.*", 1);
    // Copied at once, so that the name doesn't depend on the selector's pointer while mayReplace()
    // may be asking its question.
    std::string file = chosen ? chosen : "";
    // Each step is tried only if the one before it passed, so an aborted choice or a refused
    // replacement never reaches player.save().
    if (!chosen) {
        complain("Save ... : aborted.");
    } else if (!mayReplace(nullptr, file)) {
        complain("Save ... : Not replaced.");
    } else if (!player.save(file.c_str())) {
        complain("Save ... : Something wrong has occurred.");
    }
}
