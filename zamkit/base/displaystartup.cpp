// Start-up and teardown of a display.  Start-up runs in a fixed order on
// which the later steps rely: the resource tables first (so that nothing
// made later finds them missing), then the connection and the registry,
// the home directory and the search path built on it, the views table, and
// the message database found through the path.  Teardown undoes it: views,
// search path, resources, message database and home, then the connection.
#include <zamkit/base/display.h>

#include <zamkit/base/hashtable.h>
#include <zamkit/base/list.h>

int ZamDisplay::init()
{
    if (initialised_)
        return 1;
    makeResourceTables();
    views_ = nullptr;

    displayInit();
    if (!xdisplay_)
        return 0;
    initialised_ = 1;
    enterRegistry();

    initHome();
    initSearchPath();
    views_ = new ZamHashTable(17);
    initDatabase();
    return 1;
}

ZamDisplay::~ZamDisplay()
{
    delete views_;
    views_ = nullptr;
    destroySearchPath();
    if (xdisplay_)
        leaveRegistry();
    destroyResourceTables();
    destroyMessageDatabase();
    destroyHome();
    if (xdisplay_)
        displayClose();
}

void ZamDisplay::makeResourceTables()
{
    colors_ = new ZamStringHashTable(19);
    mutableColors_ = new ZamList;
    fontsByName_ = new ZamStringHashTable(19);
    fontsByAlias_ = new ZamStringHashTable(19);
    bitmaps_ = new ZamList;
    patterns_ = new ZamList;
    colorPatterns_ = new ZamList;
    cursors_ = new ZamList;
    lineStyles_ = new ZamList;
}

// Each field is cleared before its table goes, so that a resource removing
// itself from the display while it is destroyed finds no table.
void ZamDisplay::destroyResourceTables()
{
    auto drop = [](auto*& table) {
        auto* doomed = table;
        table = nullptr;
        delete doomed;
    };
    drop(lineStyles_);
    drop(fontsByName_);
    drop(fontsByAlias_);
    drop(patterns_);
    drop(colorPatterns_);
    drop(bitmaps_);
    drop(cursors_);
    drop(mutableColors_);
    drop(colors_);
}
