// EdtFolder: the actor inspector's folder of tabs.  Pointing at a tab that
// is not the chosen one shows the class of that tab's page in a balloon;
// the class names are the inspector's, which the folder only reads.
// Registered as "EdtFolder", so that panel files can hold one: it reads,
// writes and copies exactly as a TavFolder, without the class names.
#ifndef EDITOR_INSPECTORS_EDTFOLDER_H
#define EDITOR_INSPECTORS_EDTFOLDER_H

#include <tav/actor2d.h>

#include <string>
#include <vector>

class EdtFolder : public TavFolder
{
public:
    explicit EdtFolder(TavIStream& in) : TavFolder(in) {}
    EdtFolder(const EdtFolder& other) : TavFolder(other) {}
    // Made from a panel's folder, in the inspector.
    explicit EdtFolder(const TavFolder& other) : TavFolder(other) {}
    TavActor* copy() const override { return new EdtFolder(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new EdtFolder(in); }

    // Sets the balloon to the pointed tab's class name, or to none.
    int beforeMappingBalloon(const Tav2dPoint& point) override;

    // The inspector's class names, tab N's at N; null for a folder read
    // from a file or copied.
    const std::vector<std::string>* classNames = nullptr;
};

// Registers "EdtFolder" once, whichever file constructs it first.
class tavinitEdtFolder
{
public:
    tavinitEdtFolder();
    static int _counter;
};

static tavinitEdtFolder tavinitEdtFolderObject;

#endif
