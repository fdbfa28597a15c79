// Start-up and teardown of a display.  Start-up runs in a fixed order on
// which the later steps rely: the resource tables first (so that nothing
// made later finds them missing), then the connection and the registry,
// the default colours, the stock fonts, patterns, line styles and cursors,
// the default palette (which takes all of them) and bitmap, the home
// directory and the search path built on it, the views table, the look
// and its button and menu fonts, and the message database found through
// the path.  Teardown undoes it: views, search path, looks, every resource
// still filed whatever its count, the message database and home, then the
// connection.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/font.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/hashtablepalette.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/list.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/pattern.h>
#include <zamkit/render/abstractview.h>
#include <zamkit/render/device.h>
#include <zamkit/render/lookfeelhandler.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Colour names from the resources are refused from this length on.
constexpr std::size_t longestColorName = 255;

std::string resourceText(const ZamDisplay* display, const char* name)
{
    const char* value = display->getResource(name, nullptr);
    return value ? value : "";
}

// Gadgets find the current look's button and menu fonts under the aliases
// "button" and "menu"; a copy that cannot be made leaves the alias free.
void aliasLookFont(ZamDisplay* display, ZamFont* font, const char* alias)
{
    if (ZamFont* copy = display->dupFont(font, alias))
        copy->lock();
}

} // namespace

int ZamDisplay::init()
{
    if (initialised_)
        return 1;
    // A start after a failed one finds its tables made.
    if (!colors_)
        makeResourceTables();

    displayInit();
    if (!xdisplay_)
        return 0;
    initialised_ = 1;
    enterRegistry();

    initDefaultColors();
    initFonts();
    initPatterns();
    initLineStyles();
    initCursors();

    defaultPalette_ = new ZamPalette(this, defaultBackground_, defaultForeground_, defaultFont_,
                                     getSolidPattern(), nullptr, getSolidLineStyle(), 0, 0,
                                     ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    defaultPalette_->lock();
    defaultPalette_->setName("default");
    defaultBitmap_ = new ZamBitmap(this, 8, 8, 1);
    defaultBitmap_->setName("default");
    defaultBitmap_->lock();

    initHome();
    initSearchPath();
    views_ = new ZamHashTable(17);
    ZamLookFeelHandler* look = ZamLookFeelHandler::setDefaultLookFeelHandler(this);
    aliasLookFont(this, look->getButtonFont(), "button");
    aliasLookFont(this, look->getMenuFont(), "menu");
    initDatabase();
    return 1;
}

// Text must show: one name for both colours gives black on gray, and two
// names of one pixel give black on white.
void ZamDisplay::initDefaultColors()
{
    std::string background = resourceText(this, "background");
    std::string foreground = resourceText(this, "foreground");
    if (background.empty())
        background = "gray";
    if (foreground.empty())
        foreground = "black";
    if (background == foreground) {
        background = "gray";
        foreground = "black";
    }
    auto colorOr = [this](const std::string& name, const char* fallback) {
        ZamColor* color = name.size() <= longestColorName ? getColor(name.c_str(), 0) : nullptr;
        if (!color)
            color = getColor(fallback, 0);
        if (color)
            color->lock();
        return color;
    };
    defaultBackground_ = colorOr(background, "white");
    defaultForeground_ = colorOr(foreground, "black");
    if (defaultBackground_ && defaultForeground_ &&
        defaultBackground_->getIndex() == defaultForeground_->getIndex()) {
        defaultBackground_->unLock();
        defaultForeground_->unLock();
        defaultBackground_ = colorOr("white", "white");
        defaultForeground_ = colorOr("black", "black");
    }
}

ZamDisplay::~ZamDisplay()
{
    destroyViews();
    destroyEventState();
    destroySearchPath();
    destroyLooks();
    if (xdisplay_) {
        leaveRegistry();
        delete dumpDevice_;
        dumpDevice_ = nullptr;
        dumping_ = 0;
        delete std::exchange(defaultPalette_, nullptr);
        delete std::exchange(monochromeBuffer_, nullptr);
        delete std::exchange(screenBuffer_, nullptr);
    }
    destroyResourceTables();
    destroyMessageDatabase();
    destroyHome();
    if (xdisplay_)
        displayClose();
}

// Top windows go first, each taking its children along; then every view
// still registered.  A view counts as gone once its window no longer leads
// to it in the table.
void ZamDisplay::destroyViews()
{
    if (!views_)
        return;
    std::vector<std::pair<const void*, ZamAbstractView*>> pairs;
    views_->mapHash(
        [](const void* window, void* view, void* arg) {
            static_cast<std::vector<std::pair<const void*, ZamAbstractView*>>*>(arg)->emplace_back(
                window, static_cast<ZamAbstractView*>(view));
        },
        &pairs);
    for (bool topOnly : {true, false}) {
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
            if (views_->find(pair->first) != pair->second)
                continue;
            if (!topOnly || pair->second->isTopWindow())
                delete pair->second;
        }
    }
    delete std::exchange(views_, nullptr);
}

void ZamDisplay::makeResourceTables()
{
    colors_ = new ZamStringHashTable(19);
    mutableColors_ = new ZamList;
    fontsByName_ = new ZamStringHashTable(19);
    fontsByAlias_ = new ZamStringHashTable(19);
    paletteCache_ = new ZamHashTablePalette(29);
    bitmaps_ = new ZamList;
    patterns_ = new ZamList;
    colorPatterns_ = new ZamList;
    cursors_ = new ZamList;
    lineStyles_ = new ZamList;
}

namespace {

std::vector<void*> valuesOf(const ZamHashTable* table)
{
    std::vector<void*> values;
    table->mapHash([](const void*, void* value, void* arg) {
        static_cast<std::vector<void*>*>(arg)->push_back(value);
    }, &values);
    return values;
}

std::vector<void*> valuesOf(const ZamList* list)
{
    std::vector<void*> values;
    for (ZamLink* link = list->first(); link; link = link->next)
        values.push_back(link->value);
    return values;
}

// The display's field is cleared before its table goes, so that a
// resource removing itself while it is destroyed finds no table; every
// resource held is destroyed whatever its reference count.
template <typename Resource, typename Table>
void dropTable(Table*& field)
{
    Table* table = std::exchange(field, nullptr);
    if (!table)
        return;
    for (void* value : valuesOf(table))
        delete static_cast<Resource*>(value);
    delete table;
}

} // namespace

void ZamDisplay::destroyResourceTables()
{
    dropTable<ZamPalette>(paletteCache_);
    dropTable<ZamLineStyle>(lineStyles_);
    dropTable<ZamFont>(fontsByName_);
    dropTable<ZamFont>(fontsByAlias_);
    dropTable<ZamPattern>(patterns_);
    dropTable<ZamColorPattern>(colorPatterns_);
    dropTable<ZamBitmap>(bitmaps_);
    dropTable<ZamCursor>(cursors_);
    dropTable<ZamColor>(mutableColors_);
    dropTable<ZamColor>(colors_);
}
