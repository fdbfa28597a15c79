// The generated header and source, written line by line as the format
// fixes them.  Callback sections all list the model's distinct callbacks,
// each with the class of the first actor carrying it; the C++ code names a
// callback by its member, the registration and the default message by the
// name the actors carry.  The data file's path is the only text that goes
// into string literals unchecked, so it is escaped there (and made a safe
// printf format in the error message).
#include <editor/shell/sourcewriter.h>

#include <editor/shell/codechecks.h>

#include <ostream>

namespace {

// The "-*- C++ -*-" mark makes Emacs open the file in C++ mode; by its ".h" ending alone a header
// would open as C.
const char* const firstLine =
    "// -------------------------------------------------------------- -*- C++ -*-\n";
const char* const rule =
    "// --------------------------------------------------------------------------\n";
// Like the rule above, it ends its own line, so callers write the next line's indentation after
// it; here they also write the four blanks before it.
const char* const underline = "// ____________________________________________________________\n";

} // namespace

// Both generated files start with this block. Version and date are taken from the model and no
// clock is read here, so writing the same model twice gives the same head.
void EdtSourceWriter::writeHead(std::ostream& out, const std::string& path,
                                const char* kind) const
{
    out << firstLine << "// File: " << path << "\n"
        << "// Tavkit " << model_.version << " generated " << kind << " file\n"
        << "// File generated: " << model_.date << "\n"
        << rule << "\n";
}

// Works down the file in one pass: guard, includes, the theater class with its members, then the
// callback classes. The model's flags "callbacks" and "names" switch their sections independently.
void EdtSourceWriter::writeHeader(std::ostream& out) const
{
    const std::string& name = model_.className;
    writeHead(out, model_.headerPath(), "header");
    // The guard is built from the class name, so two generated headers for the same class name
    // shut each other out in one compilation. The defaults "s=0" and "layer=-1" stand only in this
    // declaration, since C++ does not let the definition in the source repeat them.
    out << "#ifndef __" << name << "__header__\n"
        << "#define __" << name << "__header__\n"
        << "\n"
        << "#include <tav/theater.h>\n"
        << "#include <tav/select.h>\n"
        << "#include <tav/all3d.h>\n"
        << "\n"
        << rule << "class " << name << " : public " << model_.baseName << "\n"
        << "{\n"
        << "   public:\n"
        << "    " << name << "(TavDirector* d, TavScene* s=0, TavInt layer=-1);\n"
        << "    " << underline << "    // Callbacks ...\n";
    // Fetched once for both uses below, so members and callback classes come in the same order.
    // With "callbacks" off the list goes unused, though the "Callbacks ..." heading is already
    // written.
    std::vector<EdtCodeCallback> callbacks = model_.distinctCallbacks();
    if (model_.callbacks)
        for (const EdtCodeCallback& callback : callbacks)
            out << "    virtual void " << callback.member << "(" << callback.type << "*);\n";
    if (model_.names && model_.callbacks)
        out << "    " << underline << "    // actors ...\n";
    // The method's name is built from the capitalized name, but the lookup string keeps the
    // actor's name unchanged, as object() is asked for it at run time. The generated cast is
    // unchecked, so actor.type has to fit the actor really found.
    if (model_.names)
        for (const EdtCodeActor& actor : model_.accessorActors())
            out << "    " << actor.type << "* get" << EdtCapitalized(actor.name) << "() const {\n"
                << "\treturn (" << actor.type << "*)object(\"" << actor.name << "\"); }\n";
    out << "};\n"
        << "\n";
    // These classes must follow the closed theater class: their inline activate() calls a member
    // through a pointer to it, which needs the complete type.
    if (model_.callbacks) {
        out << rule << "// Callbacks implementation ...\n";
        for (const EdtCodeCallback& callback : callbacks)
            writeCallbackClass(out, callback);
    }
    out << "#endif /* !__" << name << "__header__*/\n";
}

// Writes the adapter between the toolkit's callback object and the virtual member. The generated
// constructor registers it with "this" as its argument, and activate() casts _userData back to
// that same class, so the two texts must keep naming one class.
void EdtSourceWriter::writeCallbackClass(std::ostream& out, const EdtCodeCallback& callback) const
{
    // Class "Demo" with suffix "Open" gives "DemoCallbackOpen". writeSource spells the same name
    // again when it registers the callback, so a change here must be made there too.
    std::string callbackClass = model_.className + "Callback" + callback.classSuffix;
    out << rule << "class " << callbackClass << " : public TavCallback\n"
        << "{\n"
        << "   public:\n"
        << "    " << callbackClass << "(TavPointer a) : TavCallback(a) {}\n"
        << "    virtual void activate(TavActor* g) { \n"
        << "      ((" << model_.className << "*)_userData)->" << callback.member << "(("
        << callback.type << "*)g);\n"
        << "    }\n"
        << "};\n"
        << "\n";
}

// Writes the constructor, the callback bodies and, last, the optional main. In the generated
// constructor a failed read does not stop anything: the callbacks are still registered, and the
// failure is only reported at the end.
void EdtSourceWriter::writeSource(std::ostream& out) const
{
    const std::string& name = model_.className;
    std::string data = EdtCodeLiteral(model_.dataPath());
    writeHead(out, model_.sourcePath(), "source");
    // The header is included in angle brackets, so the generated application's build needs the
    // header's directory on its include path.
    out << "#include <" << model_.fileName << ".h>\n"
        << "\n"
        << rule << name << "::" << name
        << "(TavDirector* director, TavScene* scene, TavInt layer)\n"
        << ": TavTheater(director)\n"
        << "{\n"
        << "    TavBoolean found = TavTrue;\n"
        << "    if (scene) found = read(\"" << data << "\", scene, layer);\n"
        << "    else       found = read(\"" << data << "\", layer);\n";
    // Computed anew from the model rather than passed on from writeHeader. Header and source match
    // only if the model is unchanged between the two calls.
    std::vector<EdtCodeCallback> callbacks = model_.distinctCallbacks();
    if (model_.callbacks)
        for (const EdtCodeCallback& callback : callbacks)
            out << "    registerCallback(\"" << callback.name << "\", new " << name << "Callback"
                << callback.classSuffix << "(this));\n";
    // The doubled backslash puts the two characters "\n" into the generated literal; a single one
    // would break the string across two lines and the source would not compile.
    out << "    if (!found) {\n"
        << "      TavError(\"## Can't find file '" << EdtCodeFormatLiteral(model_.dataPath())
        << "'.\\n\");\n"
        << "      TavError(\"## Check your TAVHOME (or TAVPATH) variable.\\n\");\n"
        << "    }\n"
        << "}\n"
        << "\n";
    // Runs under the same flag as the declarations in writeHeader. A virtual member declared there
    // without its body here would leave the generated program failing to link.
    if (model_.callbacks)
        for (const EdtCodeCallback& callback : callbacks)
            writeCallbackBody(out, callback);
    // Without this flag the source has no entry point and can be linked into a program that brings
    // its own main.
    if (model_.main)
        writeMain(out);
}

// The "%s" is left for the generated program, which fills it with the actor's class name.
// callback.name goes into that same format string unescaped, so it has to be free of quotes,
// backslashes and percent signs.
void EdtSourceWriter::writeCallbackBody(std::ostream& out, const EdtCodeCallback& callback) const
{
    out << rule << "void\n"
        << model_.className << "::" << callback.member << "(" << callback.type << "* actor)\n"
        << "{\n"
        << "    TavPrint(\" %s : " << callback.name
        << " method ...\\n\",actor->className());\n"
        << "}\n";
}

// Fixed text except for the class name, which serves as the director's name, the theater's type
// and the new scene's title. The extra includes are written here, in mid-file, so that a source
// without a main does not carry them.
void EdtSourceWriter::writeMain(std::ostream& out) const
{
    const std::string& name = model_.className;
    out << rule << "// C++ entry point\n"
        << rule << "#include <tav/stage.h>\n"
        << "#include <tav/topscene.h>\n"
        << "#include <tav/light.h>\n"
        << "\n"
        << "int main(int argc, char* argv[])\n"
        << "{\n"
        << "    // Open a connection with X/OGL (or Windows/OGL) ~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    TavDirector* director =  new TavDirector(\"" << name << "\", 0, argc, argv);\n"
        << "\n"
        << "    // Declares a scene pointer ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    TavTopScene* scene = 0;\n"
        << "\n"
        << "    // Create the theater object ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    // if the theater defines a default scene, the 'scene' variable ~~~~~~~~\n"
        << "    // will contain a new instance of this default scene ~~~~~~~~~~~~~~~~~~~\n"
        << "    " << name << "* theater = new " << name << "(director, scene);\n"
        << "\n"
        << "    // Creates a top scene ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    if (!scene) {\n"
        << "        // if no default scene found :  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "        // ... creates a new top scene  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "        // ... and sets some useful attributes (lights, ...) ... ~~~~~~~~~~~\n"
        << "        scene = new TavTopScene(director, Tav2dRect(0,0,200,200),\"" << name
        << "\");\n"
        << "        TavLight* light = new TavSpotLight(TavRGB(1,1,1),\n"
        << "                                           Tav3dPoint(1,1,1),\n"
        << "                                           Tav3dVector(-1,-1,-1));\n"
        << "        light->fixed(TavTrue);\n"
        << "        scene->add(light);\n"
        << "        scene->allowLighting(TavTrue);\n"
        << "        scene->setForeground(director->color(\"yellow\"));\n"
        << "    } else {\n"
        << "        // ... otherwise creates a new top scene as a copy of the default ~~\n"
        << "        // scene found ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "        TavTopScene* top = new TavTopScene(*scene);\n"
        << "        // ... deletes the default scene (not useful anymore) ~~~~~~~~~~~~~~\n"
        << "        delete scene;\n"
        << "        scene = top;\n"
        << "    }\n"
        << "\n"
        << "    // Sets the callback to quit the application ~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    scene->onExit(new TavExitCallback());\n"
        << "\n"
        << "    // Connects the scene to the theater ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    theater->connect(scene);\n"
        << "\n"
        << "    // Installs default accelerators (Zoom, copy, cut/paste, ...) ~~~~~~~~~~\n"
        << "    theater->installAccelerators();\n"
        << "\n"
        << "    // Maps the scene ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    scene->show();\n"
        << "\n"
        << "    // loop forever ... ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"
        << "    TavPlay();\n"
        << "    return 0;\n"
        << "}\n"
        << "\n"
        << "\n";
}
