// The code panel.  The window's gadgets are found by name at every use, so
// a panel file without one of them only leaves that setting empty.  A
// generation runs in two passes: the checks (names, then each path's
// folder, then the makefile's directories) stop at the first problem with
// its warning; the writing then stages every file beside its final path
// and renames them all at the end, so a failure at any point leaves the
// old files as they were.
#include <editor/shell/codegeneration.h>

#include <editor/buffers/buffer.h>
#include <editor/inspectors/callback.h>
#include <editor/shell/codechecks.h>
#include <editor/shell/makefilewriter.h>
#include <editor/shell/sourcewriter.h>
#include <editor/shell/stagedfiles.h>

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/theater.h>

#include <sstream>

namespace {

const char* const panelFile = "edtcode.tav";

// The button callbacks and the quit hook receive the panel as their untyped user word, so the cast
// back is right only for the "this" that the constructor hands over.
void applyPanel(TavActor*, void* panel)
{
    static_cast<EdtCodeGeneration*>(panel)->apply();
}

void dismissPanel(TavActor*, void* panel)
{
    static_cast<EdtCodeGeneration*>(panel)->dismiss();
}

// Closing the window is treated like the dismiss button: the panel is hidden and nothing here
// destroys it.
void closePanel(TavView*, void* panel)
{
    static_cast<EdtCodeGeneration*>(panel)->dismiss();
}

// The panel's getters answer null for an unset field, and a null must not reach a "%s" of the
// printing in apply.
const char* orUnspecified(const char* text)
{
    return text ? text : "Not specified";
}

const char* yesNo(int on)
{
    return on ? "Yes" : "No";
}

// Called by the theater's apply in codeModel, with the model being filled as the user word. An
// actor without class information is recorded as a plain "TavActor", so the entry still has a type
// name.
void collectActor(TavActor* actor, void* model)
{
    static_cast<EdtCodeModel*>(model)->actors.push_back(
        {actor->classInfo() ? actor->classInfo()->getName() : "TavActor", actor->getName(),
         actor->getCallbackName()});
}

} // namespace

// The window starts at a nominal 100 by 100 and takes its real place and size from the panel file.
// When that file is not found or cannot be read, the constructor returns early: the buttons and
// the quit hook stay unconnected and the window is not shown, even with show set.
EdtCodeGeneration::EdtCodeGeneration(TavDirector* director, const char* title,
                                     unsigned long show)
    : TavStage(director, Tav2dRect(0, 0, 100, 100), title, 0, 0)
{
    // The path getters hand out pointers into this string. Reserving up front keeps its storage in
    // place while paths stay within 1024 characters; a longer one may move it, and pointers from
    // earlier calls would then be invalid.
    path_.reserve(1024);
    Tav2dRect stored;
    if (!director->findInPath(panelFile) || !read(panelFile, stored, -1)) {
        TavError("## Can't find file '%s' !.\n", panelFile);
        TavError("## Check your TAVHOME (or TavPATH) variable.\n");
        return;
    }
    // A stored rectangle with a zero width or height is ignored, which leaves the nominal size.
    if (stored.width && stored.height)
        moveResize(stored);
    // The buttons are given bare pointers, so the panel keeps ownership and both callbacks must
    // live as long as the buttons can fire.
    applyCallback_ = std::make_unique<EdtCallback>(this, applyPanel);
    dismissCallback_ = std::make_unique<EdtCallback>(this, dismissPanel);
    if (TavActor* button = object("apply"))
        button->setCallback(applyCallback_.get());
    if (TavActor* button = object("dismiss"))
        button->setCallback(dismissCallback_.get());
    onQuit(closePanel, this);
    if (show)
        this->show();
}

EdtCodeGeneration::~EdtCodeGeneration() = default;

// A missing gadget, a gadget of another type and an empty field all give null, so callers need a
// single test to know that a setting is absent.
const char* EdtCodeGeneration::text(const char* field) const
{
    auto* textField = dynamic_cast<TavTextField*>(object(field));
    const char* value = textField ? textField->getText() : nullptr;
    return value && *value ? value : nullptr;
}

// A toggle counts as on while it is drawn inverted; a missing one counts as off.
int EdtCodeGeneration::isOn(const char* toggle) const
{
    auto* actor = dynamic_cast<TavToggle*>(object(toggle));
    return actor && actor->isInverted();
}

const char* EdtCodeGeneration::className() const { return text("class"); }
const char* EdtCodeGeneration::fileName() const { return text("file"); }
const char* EdtCodeGeneration::rootDir() const { return text("root"); }
const char* EdtCodeGeneration::cppDir() const { return text("source"); }
const char* EdtCodeGeneration::headerDir() const { return text("include"); }
const char* EdtCodeGeneration::dataDir() const { return text("data"); }
const char* EdtCodeGeneration::extension() const { return text("extension"); }
const char* EdtCodeGeneration::platform() const { return text("platform"); }
int EdtCodeGeneration::genCallbacks() const { return isOn("callbacks"); }
int EdtCodeGeneration::genMain() const { return isOn("main"); }
int EdtCodeGeneration::genNames() const { return isOn("names"); }
int EdtCodeGeneration::genMakefile() const { return isOn("makefile"); }

// Joins the root, the given directory, the file name and the ending, with null parts taken as
// empty. All four path getters share one buffer, so each call overwrites the text returned by the
// one before: use or copy a result before asking for the next.
const char* EdtCodeGeneration::path(const char* directory, const char* ending) const
{
    auto textOf = [](const char* value) { return std::string(value ? value : ""); };
    // Copied, not moved, into the buffer already held, so the text of the
    // last call is where the previous ones were, as callers of the four
    // expect.
    const std::string composed =
        EdtComposePath(textOf(rootDir()), textOf(directory), textOf(fileName()), ending);
    path_.assign(composed);
    // An empty path becomes null, as for the text fields, so apply prints it as "Not specified".
    return path_.empty() ? nullptr : path_.c_str();
}

const char* EdtCodeGeneration::dataFile() const
{
    return path(dataDir(), ".tav");
}

// The extension is used exactly as typed, and a missing one adds nothing.
const char* EdtCodeGeneration::cppFile() const
{
    return path(cppDir(), extension() ? extension() : "");
}

const char* EdtCodeGeneration::headerFile() const
{
    return path(headerDir(), ".h");
}

// The makefile has no directory field of its own, so its path is made from the root and the file
// name alone.
const char* EdtCodeGeneration::makeFile() const
{
    return path(nullptr, ".mak");
}

// Copies the settings into strings once, so that the checks and the writers work from the same
// values whatever happens to the gadgets later. Without a theater the base name and the actor list
// are left as the model's defaults.
EdtCodeModel EdtCodeGeneration::codeModel(TavTheater* theater) const
{
    auto textOf = [this](const char* field) {
        const char* value = text(field);
        return std::string(value ? value : "");
    };
    EdtCodeModel model;
    model.className = textOf("class");
    model.fileName = textOf("file");
    model.extension = textOf("extension");
    model.rootDir = textOf("root");
    model.sourceDir = textOf("source");
    model.includeDir = textOf("include");
    model.dataDir = textOf("data");
    model.platform = textOf("platform");
    model.callbacks = genCallbacks();
    model.main = genMain();
    model.names = genNames();
    model.makefile = genMakefile();
    model.version = TavVersion();
    model.date = TavDate();
    if (theater) {
        model.baseName = theater->className();
        theater->apply(collectActor, &model);
    }
    return model;
}

// Prints the settings and writes no file. Each path is printed in its own statement because the
// getters share a buffer: two of them in one call would show the same text twice.
void EdtCodeGeneration::apply()
{
    TavPrint("\nClass  name : %s \n", orUnspecified(className()));
    TavPrint("File   name : %s \n", orUnspecified(fileName()));
    TavPrint("Data   file : %s \n", orUnspecified(dataFile()));
    TavPrint("C++    file : %s \n", orUnspecified(cppFile()));
    TavPrint("Header file : %s \n", orUnspecified(headerFile()));
    TavPrint("Paltform    : %s \n", orUnspecified(platform()));
    TavPrint("->Callbacks : %s \n", yesNo(genCallbacks()));
    TavPrint("->Main      : %s \n", yesNo(genMain()));
    TavPrint("->Names     : %s \n", yesNo(genNames()));
    TavPrint("->Makefile  : %s \n", yesNo(genMakefile()));
}

void EdtCodeGeneration::dismiss()
{
    hide();
}

// The detail goes on a second line, and a null or empty one is left out. The cast is needed
// because this method is const while setTopMost is given a pointer to a non-const panel.
void EdtCodeGeneration::printWarning(const char* message, const char* detail) const
{
    std::string text = message;
    if (detail && *detail)
        text += std::string("\n") + detail;
    TavQuestionDialog dialog(director(), text.c_str());
    dialog.stage()->setTopMost(const_cast<EdtCodeGeneration*>(this));
    dialog.get(0, 1);
}

// Returns 1 when all checks pass, and otherwise 0 after one warning for the first problem. Names
// come first because the file name and extension are parts of the paths tested afterwards.
int EdtCodeGeneration::checkModel(const EdtCodeModel& model) const
{
    if (std::optional<std::string> refused = EdtRefusedCodeName(model)) {
        printWarning("Bad name.", refused->c_str());
        return 0;
    }
    std::string data = model.dataPath();
    if (data.empty() || !TavIsFileWritable(data.c_str(), 0)) {
        printWarning("Bad data file.", data.c_str());
        return 0;
    }
    // A source path equal to another generated file's would replace it.
    std::string source = model.sourcePath();
    // The extension is free text, so two paths can coincide: ".h" with the same source and include
    // directory would name the header. The makefile's path matters just when a makefile is asked
    // for.
    if (!TavIsFileWritable(source.c_str(), 0) || source == data ||
        source == model.headerPath() || (model.makefile && source == model.makefilePath())) {
        printWarning("Cannot generate source file.", source.c_str());
        return 0;
    }
    if (!TavIsFileWritable(model.headerPath().c_str(), 0)) {
        printWarning("Cannot generate include file.", model.headerPath().c_str());
        return 0;
    }
    if (model.makefile) {
        const std::string* directory = MakefileRefusedDirectory(model);
        if (directory || !TavIsFileWritable(model.makefilePath().c_str(), 0)) {
            // The warning names the refused directory if there is one, else the makefile's path.
            // That path is a temporary string, which lasts until the end of this statement and so
            // outlives the call.
            printWarning("Cannot generate make file.",
                         directory ? directory->c_str() : model.makefilePath().c_str());
            return 0;
        }
    }
    return 1;
}

// Expects a model that checkModel has accepted. Each failure returns before the commit, or from
// it, with a warning naming the final path and not the staged one.
int EdtCodeGeneration::writeFiles(const EdtCodeModel& model, TavTheater* theater,
                                  TavScene* scene) const
{
    EdtStagedFiles files;
    std::string data = files.stage(model.dataPath());
    // An empty staged path means staging failed; the save is then skipped and counted as failed. A
    // null scene selects the form of save that takes no scene.
    int saved = data.empty() ? 0 : scene ? theater->save(data.c_str(), scene)
                                         : theater->save(data.c_str());
    if (!saved) {
        printWarning("Bad data file.", model.dataPath().c_str());
        return 0;
    }
    EdtSourceWriter writer(model);
    std::ostringstream header, source;
    writer.writeHeader(header);
    writer.writeSource(source);
    if (!files.stageText(model.headerPath(), header.str())) {
        printWarning("Cannot generate include file.", model.headerPath().c_str());
        return 0;
    }
    if (!files.stageText(model.sourcePath(), source.str())) {
        printWarning("Cannot generate source file.", model.sourcePath().c_str());
        return 0;
    }
    if (model.makefile) {
        std::ostringstream makefile;
        WriteMakefile(makefile, model);
        if (!files.stageText(model.makefilePath(), makefile.str())) {
            printWarning("Cannot generate make file.", model.makefilePath().c_str());
            return 0;
        }
    }
    // Commit answers null on success, or the final path that failed. The message is found by
    // comparing that path with the model's, which works for the source because checkModel refused
    // a source path equal to another file's. What matches none of the three is the makefile.
    if (const std::string* failed = files.commit()) {
        const char* message = *failed == model.dataPath()     ? "Bad data file."
                              : *failed == model.headerPath() ? "Cannot generate include file."
                              : *failed == model.sourcePath() ? "Cannot generate source file."
                                                              : "Cannot generate make file.";
        printWarning(message, failed->c_str());
        return 0;
    }
    return 1;
}

// Returns nonzero once all files are in place. A missing theater fails silently. A missing class
// name is caught here for a clearer warning, since the name check would refuse it too, but as a
// "Bad name.".
int EdtCodeGeneration::saveCode3d(TavTheater* theater, TavScene* scene)
{
    if (!theater)
        return 0;
    if (!className()) {
        printWarning("Need a class name.", nullptr);
        return 0;
    }
    EdtCodeModel model = codeModel(theater);
    // The order matters: writeFiles is not reached unless the checks succeed.
    return checkModel(model) && writeFiles(model, theater, scene);
}

// Generates from the buffer's theater and scene instead of printing the settings. After a failure
// the panel stays open with its fields intact, so they can be corrected and applied again, and the
// bell rings.
void EdtBrondelCodeGeneration::apply()
{
    if (!buffer)
        return;
    if (saveCode3d(buffer->theater, buffer->scene))
        hide();
    else
        buffer->director()->bell(0);
}
