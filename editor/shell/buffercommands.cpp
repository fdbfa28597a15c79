// The commands on buffers, files and programs.  A buffer that gets no
// name is deleted with the bell; a file the toolkit cannot read or write
// is reported with the bell and a message, and a buffer whose file did
// not read gets no file name, so that a save asks where to write instead
// of replacing the file with what the buffer holds.  Save as offers the
// buffer's own file, or no name at all, and replaces another file only
// when the user says so.  Programs are started by the launcher, without a
// shell.
#include "editor/shell/editor.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/links.h"
#include "editor/inspectors/actorinspector.h"
#include "editor/inspectors/palettetool.h"
#include "editor/shell/cartoon.h"
#include "editor/shell/codegeneration.h"
#include "editor/shell/codenames.h"
#include "editor/shell/editorwindows.h"
#include "editor/shell/launcher.h"

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/theater.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// The programs of launchDemo, from number 1.
const char* const demoPrograms[] = {"tavspots",  "tavcube", "tavgraph", "tavblock",
                                    "tavrevo",   "tavbrowse", "tavroller", "tavray",
                                    "chemscope", "varnokdemo"};

// The longest path that was ever started: the command it went into held
// 512 bytes with " &" and the terminator.
const std::size_t longestProgramPath = 509;

} // namespace

// Buffers.

void EdtEditor::addBuffer(EdtBuffer* buffer)
{
    if (!buffer->valid) {
        delete buffer;
        director()->bell(0);
        return;
    }
    buffers.push_back(buffer);
    char label[16];
    std::snprintf(label, sizeof label, "b%u", unsigned(_bufferCount++));
    stage->beginDrawing();
    if (auto* folder = dynamic_cast<TavFolder*>(stage->object("folder"))) {
        folder->addLabel(label);
        currentBuffer((unsigned short)(folder->count() - 1));
    } else
        currentBuffer((unsigned short)buffers.size());
    stage->flushDrawing(1);
}

void EdtEditor::create2dBuffer(const char* name)
{
    addBuffer(new EdtBuffer(this, 2, name));
}

void EdtEditor::create3dBuffer(const char* name, unsigned long kind)
{
    addBuffer(new EdtBuffer(this, kind ? 1 : 0, name));
}

const char* EdtEditor::chooseFile(const char* filter, int saving)
{
    fileSelector->setFilter(filter, 1);
    return fileSelector->get(saving, 1);
}

std::string EdtEditor::choosePanelToOpen()
{
    const char* chosen = chooseFile("*.tav", 0);
    if (!chosen)
        director()->bell(0);
    return chosen ? chosen : "";
}

void EdtEditor::complain(const char* message)
{
    director()->bell(0);
    setMessage(message);
}

void EdtEditor::read2dFile()
{
    std::string file = choosePanelToOpen();
    if (file.empty())
        return;
    EdtBuffer* before = current;
    create2dBuffer(file.c_str());
    TavStage* inner = current != before ? current->stage() : nullptr;
    if (!inner)
        return;
    inner->beginDrawing();
    Tav2dRect rect;
    if (!inner->read(file.c_str(), rect, -1)) {
        current->hasFileName = 0;
        complain("Open ... : Something wrong has occurred.");
    } else if (rect.width && rect.height)
        current->fitWindow(rect.width, rect.height);
    EdtDropLinksWithoutEnds(inner, 0);
    createTheaterForScene(inner, "Open");
    inner->flushDrawing(1);
}

void EdtEditor::read3dFile()
{
    std::string file = choosePanelToOpen();
    if (file.empty())
        return;
    EdtBuffer* before = current;
    create3dBuffer(file.c_str(), 0);
    if (current != before && !current->getFileName())
        complain("Open ... : Something wrong has occurred.");
}

void EdtEditor::selectFolderIndex()
{
    if (auto* folder = dynamic_cast<TavFolder*>(stage->object("folder")))
        currentBuffer((unsigned short)folder->getCurrent());
}

// Programs.

namespace {

void launch(TavStage* stage, const char* name)
{
    const char* path = stage->director()->findInPath(name);
    if (!path || std::strlen(path) > longestProgramPath) {
        ShowEditorQuestion(stage, "Executable not found.");
        return;
    }
    if (EdtLaunchProgram(path) != EdtLaunchStarted)
        ShowEditorQuestion(stage, "Something wrong with your system.");
}

} // namespace

void EdtEditor::readVrmlFile()
{
    launch(stage, "tavvrml");
}

void EdtEditor::launchDemo(unsigned short number)
{
    if (number < 1 || number > sizeof demoPrograms / sizeof *demoPrograms) {
        ShowEditorQuestion(stage, "Demo. not found.");
        return;
    }
    launch(stage, demoPrograms[number - 1]);
}

// The cartoon is there only when the editor was entered by "toons".
void EdtEditor::playCartoon()
{
    if (toonTimer)
        toonTimer->play();
    else
        director()->bell(0);
}

// Modes and producer.

void EdtEditor::selectMode()
{
    stage->beginDrawing();
    if (!testing)
        setProducer("Select");
    else
        director()->bell(0);
    stage->flushDrawing(1);
}

void EdtEditor::testMode(unsigned long on)
{
    unsigned long wanted = on ? 1 : 0;
    if (wanted == testing || !current || !current->hasProducer())
        return;
    testing = wanted;
    if (TavStage* inner = current->stage()) {
        if (testing) {
            inner->remove(current->stageProducer);
            inner->deSelect();
        } else
            inner->setProducer(current->stageProducer);
    } else if (current->theater) {
        if (testing) {
            current->theater->remove(current->producer);
            current->theater->deSelect();
        } else
            current->theater->setProducer(current->producer);
    }
    if (auto* field = dynamic_cast<TavTextField*>(stage->object("producer")))
        field->setText(testing ? "None" : current->producerName());
}

void EdtEditor::setProducer(const char* name)
{
    if (current && !testing) {
        current->setProducer(name);
        return;
    }
    if (auto* field = dynamic_cast<TavTextField*>(stage->object("producer")))
        field->setText("None");
    director()->bell(0);
}

void EdtEditor::selectInspector()
{
    if (!inspector)
        return;
    TavStage* window = inspector->window;
    if (!window->isShown() && !window->isIconified()) {
        if (current) {
            _Edt_Show(window);
            inspector->active = 1;
            inspector->show(liveSelection());
        } else {
            if (auto* toggle = dynamic_cast<TavToggle*>(stage->object("inspector")))
                toggle->setInverted(!toggle->isInverted());
            director()->bell(0);
        }
        return;
    }
    closeInspector();
}

void EdtEditor::closeInspector()
{
    if (!inspector)
        return;
    inspector->window->hide();
    showMakeUpEditor(0);
    inspector->active = 0;
}

// Files.

int EdtEditor::mayReplace(const char* own, const std::string& file)
{
    struct stat chosen, mine;
    if (stat(file.c_str(), &chosen) != 0)
        return 1;
    if (own && stat(own, &mine) == 0 && mine.st_dev == chosen.st_dev &&
        mine.st_ino == chosen.st_ino)
        return 1;
    return askToReplace("This file already exists :", file);
}

int EdtEditor::askToReplace(const char* what, const std::string& file)
{
    std::string question = std::string(what) + "\n" + file + "\nReplace it ?";
    return ShowEditorQuestion(stage, question.c_str());
}

int EdtEditor::needBuffer()
{
    if (current)
        return 1;
    ShowEditorQuestion(stage, "Please, create or open a buffer ...");
    return 0;
}

void EdtEditor::insert()
{
    if (!needBuffer())
        return;
    const char* file = chooseFile("*.*", 0);
    if (!file) {
        complain("Insert ... : Aborted.");
        return;
    }
    if (TavStage* inner = current->stage()) {
        const unsigned before = inner->cardinal();
        inner->read(file, -1);
        EdtDropLinksWithoutEnds(inner, before);
        createTheaterForScene(inner, "Insert");
    } else
        current->theater->read(file, -1);
}

// A port's world that could not be saved is named with the reason, so
// that the user knows which file still lacks the edits.
int EdtEditor::saveBuffer(const char* file)
{
    int saved = 0;
    std::string failures;
    if (TavStage* inner = current->stage()) {
        saved = inner->save(file);
        failures = saveScenes(inner);
    } else
        saved = current->theater->save(file, current->scene);
    if (!saved)
        failures = "Something wrong has occurred." +
                   (failures.empty() ? std::string() : " " + failures);
    if (!failures.empty())
        complain(("Save ... : " + failures).c_str());
    return saved;
}

void EdtEditor::save()
{
    if (!needBuffer())
        return;
    const char* name = current->getFileName();
    if (!name) {
        saveAs();
        return;
    }
    saveBuffer(name);
}

void EdtEditor::saveAs()
{
    if (!needBuffer())
        return;
    // The name offered is this buffer's own, never the one another
    // buffer's command chose last.
    fileSelector->setResult(current->getFileName());
    const char* chosen = chooseFile("*.tav", 1);
    if (!chosen) {
        complain("Save as ... : Aborted.");
        return;
    }
    std::string file = chosen;
    if (!mayReplace(current->getFileName(), file)) {
        complain("Save as ... : Not replaced.");
        return;
    }
    if (saveBuffer(file.c_str()))
        current->setFileName(file.c_str());
}

void EdtEditor::print()
{
    ShowEditorQuestion(stage, "Ok ok ! In the next release ...");
}

void EdtEditor::cpp()
{
    if (!current) {
        ShowEditorQuestion(stage, "Please, create or open a 3D buffer ...");
        return;
    }
    if (!current->is3d) {
        ShowEditorQuestion(stage, "Sorry, not implemented yet for a 2D stage ...");
        return;
    }
    if (!codePanel)
        codePanel = new EdtBrondelCodeGeneration(current->director(), "Code panel", 0);
    codePanel->buffer = current;
    std::string file, className;
    EdtCodeNames(current->getFileName(), file, className);
    // A panel whose file was missing has no fields to fill.
    if (auto* field = dynamic_cast<TavTextField*>(codePanel->object("file")))
        field->setText(file.c_str());
    if (auto* field = dynamic_cast<TavTextField*>(codePanel->object("class")))
        field->setText(className.c_str());
    _Edt_Show(codePanel);
}
