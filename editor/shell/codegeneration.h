// The code panel: a window read from "edtcode.tav" where the user names the
// application to generate from a 3D scene (class, file, directories,
// source extension, platform) and chooses what to write (callbacks, main,
// accessors of named actors, makefile).  Its "apply" writes the scene's
// data file, a header, a source file and a makefile.  Every name and path
// is checked and every file written in full beside its place before any
// old file is touched, so that a refused name or a failed write leaves
// them all as they were; the files are then renamed into place one by
// one.  EdtBrondelCodeGeneration is the editor's panel, bound to its
// current 3D buffer.
#ifndef EDITOR_SHELL_CODEGENERATION_H
#define EDITOR_SHELL_CODEGENERATION_H

#include <editor/shell/codemodel.h>

#include <tav/stage.h>

#include <memory>
#include <string>

class EdtBuffer;
class EdtCallback;
class TavScene;
class TavTheater;

class EdtCodeGeneration : public TavStage
{
public:
    // Reads the panel; without "edtcode.tav" the window stays empty, is
    // not shown and the two messages of a missing file are printed.
    EdtCodeGeneration(TavDirector* director, const char* title, unsigned long show);
    ~EdtCodeGeneration() override;

    // The fields' texts, null when empty; the toggles' states.
    const char* className() const;
    const char* fileName() const;
    const char* rootDir() const;
    const char* cppDir() const;
    const char* headerDir() const;
    const char* dataDir() const;
    const char* extension() const;
    const char* platform() const;
    int genCallbacks() const;
    int genMain() const;
    int genNames() const;
    int genMakefile() const;

    // The generated files' paths, "/" between the parts, null without a
    // file name.  All four share one buffer: each call overwrites the
    // text the previous one returned.
    const char* dataFile() const;
    const char* cppFile() const;
    const char* headerFile() const;
    const char* makeFile() const;

    // Prints a summary of the settings; writes nothing.
    virtual void apply();
    // Hides the panel, which keeps its fields for the next use.
    virtual void dismiss();
    // Writes the data file of the theater (with the scene's camera and
    // lights when a scene is given), the header, the source and, when
    // asked, the makefile.  1 when everything asked for is written; 0 after
    // a warning, with every file left as it was.
    virtual int saveCode3d(TavTheater* theater, TavScene* scene);

    // A modal warning above the panel: the message, and the detail on a
    // second line when there is one.
    void printWarning(const char* message, const char* detail) const;

    // What the generated files are written from: the panel's settings,
    // the toolkit's version and today's date, and the theater's actors.
    EdtCodeModel codeModel(TavTheater* theater) const;

private:
    const char* text(const char* field) const;
    int isOn(const char* toggle) const;
    // Composes one of the paths into the shared buffer.
    const char* path(const char* directory, const char* ending) const;
    // Checks the names and paths of the model; 0 after a warning.
    int checkModel(const EdtCodeModel& model) const;
    int writeFiles(const EdtCodeModel& model, TavTheater* theater, TavScene* scene) const;

    mutable std::string path_;
    std::unique_ptr<EdtCallback> applyCallback_;
    std::unique_ptr<EdtCallback> dismissCallback_;
};

class EdtBrondelCodeGeneration : public EdtCodeGeneration
{
public:
    using EdtCodeGeneration::EdtCodeGeneration;

    // Writes the code of the buffer's theater and scene: hides the panel
    // when all is written, rings the bell otherwise.  Nothing without a
    // buffer.
    void apply() override;

    // The 3D buffer whose scene is generated; not owned.
    EdtBuffer* buffer = nullptr;
};

#endif
