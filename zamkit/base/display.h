// ZamDisplay: the toolkit's connection to one X server and the owner of
// everything shared on it: graphic resources and their tables, views, the
// search path, looks and the message database.  Every drawing call, every
// resource lookup and every event passes through a display.  Each started
// display is registered in a process-wide table from X connection to
// display and waited on by the application context.
//
// The implementation is split by concern: display.cpp (the connection, X
// resources and the registry), displaystartup.cpp (start-up and teardown),
// displaypath.cpp (home directory and search path), displaymessages.cpp
// (message database and language), and one file per kind of shared
// resource or service, named beside each group of operations below.  The
// drawing operations live with the drawing code in zamkit/render.
#ifndef ZAMKIT_BASE_DISPLAY_H
#define ZAMKIT_BASE_DISPLAY_H

#include <zamkit/base/alist.h>
#include <zamkit/base/list.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZamAbstractView;
class ZamBitmap;
class ZamClassInfo;
class ZamColor;
class ZamColorPattern;
class ZamCursor;
class ZamDevice;
class ZamFont;
class ZamHashTable;
class ZamList;
class ZamMessageDatabase;
class ZamPathName;
class ZamSymbol;
class ZamTransformer;
class ZamHashTablePalette;
class ZamLineStyle;
class ZamLookFeelHandler;
class ZamObjectLFHandler;
class ZamPalette;
class ZamPattern;
class ZamPort;
class ZamRegion;
class ZamStringHashTable;
struct ZamDeltaPoint;
struct ZamEvent;
struct ZamPoint;
struct ZamPointArray;
struct ZamRect;

enum ZamArcMode : int;
enum ZamDrawMode : int;
enum ZamFillRule : int;
enum ZamFillStyle : int;
enum ZamFontStyle : unsigned int;
enum ZamLookStyle : int;
enum ZamPosition : int;

class ZamDisplay
{
public:
    // Construction and teardown.

    // Opens its own connection: to the display name when it is non-empty,
    // else to the word after "-display" in argv, else to $DISPLAY.  On
    // failure "Can't Open Display \n" is printed and the display stays
    // without connection (getXDisplay() is null).
    ZamDisplay(const char* applicationName, const char* displayName, int argc, char** argv);
    // Uses a connection opened elsewhere and never closes it; with a null
    // connection it opens $DISPLAY itself (and then closes it).
    ZamDisplay(Display* connection, const char* applicationName);
    ~ZamDisplay();
    ZamDisplay(const ZamDisplay&) = delete;
    ZamDisplay& operator=(const ZamDisplay&) = delete;

    // Start-up: 1 when the display works, 0 when no connection could be had.
    int init();
    // Opens the connection if needed and reads the default screen.
    void displayInit();
    void displayClose();

    // The connection and its default screen.

    Display* getXDisplay() const { return xdisplay_; }
    int isInitialised() const { return initialised_; }
    int ownsConnection() const { return ownsConnection_; }
    // Null when none was given to the constructor.
    const char* getDisplayName() const { return displayName_ ? displayName_->c_str() : nullptr; }
    // "Zamkit" when none was given.
    const char* getApplicationName() const { return applicationName_.c_str(); }
    // -1 when start-up failed.
    int getConnectionNumber() const { return connectionNumber_; }
    int getScreenNumber() const { return screenNumber_; }
    int getScreenWidth() const { return screenWidth_; }
    int getScreenHeight() const { return screenHeight_; }
    unsigned short getScreenDepth() const { return screenDepth_; }
    Window getRootWindow() const { return rootWindow_; }
    Colormap getColormap() const { return colormap_; }
    // A GC for drawing on depth-1 bitmaps.
    GC getBitmapGC() const { return bitmapGC_; }
    // The plain display has no top shell.
    ZamAbstractView* topShell() const { return nullptr; }

    // X resources, looked up with the application name as instance and
    // "Zamkit" as class.  Trailing blanks are cut from a value.

    // The value, or the default when it is not set or blank.
    const char* getResource(const char* name, const char* defaultValue) const;
    // Three levels: application, container, object (null stands for the
    // empty name).  The value even when empty; null when not set.
    const char* getResource(const char* name, const char* objectName, const char* objectClass,
                            const char* containerName, const char* containerClass) const;
    // The environment variable when it is set (even empty), else the
    // resource (the variable's name when name is null) or the default.
    const char* getEnvOrResource(const char* variable, const char* name,
                                 const char* defaultValue) const;

    // Views: X window id to ZamAbstractView.
    ZamHashTable* getViews() const { return views_; }

    // Home directory and search path.  Every data file is found through
    // the path: first the user path (the resource "ZamPath", then
    // $ZAMPATH, then what the program adds), then the built-in path, the
    // home's "data/zam/", "data/icon/" and "data/images/".  Entries are
    // directories; a text names several, separated by ":".

    // The home directory as text, ending with "/".
    const char* getHome() const { return home_.c_str(); }
    const ZamPathName* getHomePath() const { return homePath_; }
    // The user path becomes the single directory (none when it is empty).
    void setPath(const ZamPathName& directory);
    void setPath(const char* text);
    void appendToPath(const ZamPathName& directory);
    void appendToPath(const char* text);
    // Directories of a text keep their order in front of the old ones.
    void prependToPath(const ZamPathName& directory);
    void prependToPath(const char* text);
    // The user path as text, or null when it is empty; valid until the
    // next call.
    const char* getPath() const;
    // Entries of the user and built-in paths; null when empty.
    const ZamList* getUserPath() const { return userPath_; }
    const ZamList* getBuiltinPath() const { return builtinPath_; }
    // The first existing file the name designates: the name itself, then
    // the name in each user directory, then in each built-in one (a
    // relative name is appended to the directory, an absolute one stands
    // alone).  Null when there is none.  The text lives in the shared
    // buffer of ZamPathName values; copy it at once.  The flag is unused.
    const char* findInPath(const ZamPathName& name, int flag = 0) const;
    const char* findInPath(const char* name, int flag = 0) const;

    // Message database and language.  Texts shown to the user are keys
    // that the display translates for the current language.

    // The language from $ZAMLANG, the resource "lang" or "english"; the
    // database file from $ZAMDB, the resource "messageDB" or "zamkit.dbm",
    // found through the search path.  A missing file leaves the database
    // empty.  Start-up calls it.
    void initDatabase();
    ZamMessageDatabase* getMessageDatabase() const { return messageDatabase_; }
    // The key's text in the current language, or the key itself.
    const char* getMessage(const char* key) const;
    // The key's text for use as a printf format: the translation only when
    // its conversions are those of the model (the key itself when null),
    // otherwise the key.  Callers whose key names the arguments it takes
    // without holding their conversions give the model, such as "%s".
    const char* getMessageFormat(const char* key, const char* model = nullptr) const;
    ZamSymbol* getCurrentLanguage() const { return language_; }
    // Sets the language, then calls each change-language callback once, in
    // the order they were added.
    void setCurrentLanguage(ZamSymbol* language);
    void addChangeLanguageCallback(void (*function)(void*), void* arg);

    // Colours (displaycolors.cpp).  Shared colours are found by name,
    // exactly, after "#RGB" and "#RRGGBB" are widened to "#RRRRGGGGBBBB";
    // mutable ones are always new.  Null when the server cannot give the
    // colour.  The get... operations never change a reference count.

    ZamColor* getColor(const char* name, int isMutable = 0);
    ZamColor* getColor(unsigned short red, unsigned short green, unsigned short blue,
                       int isMutable = 0);
    ZamColor* getColor(float hue, float saturation, float value, int isMutable = 0);
    // The shared colour closest to the components; the distance goes to
    // the pointer when it is not null.
    ZamColor* getNearestColor(unsigned short red, unsigned short green, unsigned short blue,
                              unsigned long* distance);
    ZamColor* getNearestColor(float hue, float saturation, float value, unsigned long* distance);
    void pixelToRGB(unsigned long pixel, unsigned short& red, unsigned short& green,
                    unsigned short& blue) const;
    // The colours of pixels 0 to count - 1 (at most 256).
    void colorTable(unsigned short count, unsigned short* red, unsigned short* green,
                    unsigned short* blue) const;
    ZamColor* getDefaultBackground() const { return defaultBackground_; }
    ZamColor* getDefaultForeground() const { return defaultForeground_; }
    ZamStringHashTable* getColorTable() const { return colors_; }
    ZamList* getMutableColors() const { return mutableColors_; }
    // Called by ZamColor: allocating, freeing and filing a colour.
    int makeNamedColor(ZamColor* color);
    int makeColor(ZamColor* color);
    int makeMutableColor(ZamColor* color);
    void freeColor(ZamColor* color);
    void removeColor(ZamColor* color);
    void removeMutableColor(ZamColor* color);

    // Bitmaps and ports (displaybitmaps.cpp).

    // The bitmap made last under exactly this name, or null.
    ZamBitmap* getBitmap(const char* name) const;
    ZamList* getBitmaps() const { return bitmaps_; }
    // 8 by 8, depth 1, named "default".
    ZamBitmap* getDefaultBitmap() const { return defaultBitmap_; }
    // Stands for the root window, so that drawing on the screen takes a port.
    ZamBitmap* getScreenBitmap() const { return screenBitmap_; }
    // Called by ZamBitmap: making, freeing and filing its pixmap.
    int makeBitmap(ZamBitmap* bitmap);
    int makeBitmapFromData(ZamBitmap* bitmap, int xbitmapOrder, unsigned short pad);
    int makePixmapFromData(ZamBitmap* bitmap, ZamColor* foreground, ZamColor* background,
                           unsigned short pad);
    void freeBitmap(ZamBitmap* bitmap);
    void removeBitmap(ZamBitmap* bitmap);
    // Clears each rectangle of the region in turn.
    void clearArea(ZamPort* port, const ZamRegion& region, int exposures) const;
    // Volume in percent, clamped to -100..100.
    void bell(int volume) const;
    // The text clipboard, held as the PRIMARY selection by a window of the
    // display.  getClipboard answers the selection's text, valid until the
    // next clipboard operation.
    void putClipboard(const char* text, int length) const;
    const char* getClipboard(int& length) const;
    const char* getSystemName() const;

    // Patterns, line styles and cursors (displaypatterns.cpp).  Patterns
    // and line styles are found by name ignoring case, cursors exactly.

    ZamPattern* getPattern(const char* name) const;
    ZamColorPattern* getColorPattern(const char* name) const;
    // The 16 stock pattern slots; slot 0 is "solid", the default pattern.
    ZamPattern* getStockPattern(int slot) const;
    ZamPattern* getSolidPattern() const { return stockPatterns_[0]; }
    ZamList* getPatterns() const { return patterns_; }
    ZamList* getColorPatterns() const { return colorPatterns_; }
    void removePattern(ZamPattern* pattern);
    void removeColorPattern(ZamColorPattern* pattern);
    // The first style with this count, offset and dashes, made when none.
    ZamLineStyle* getLineStyle(unsigned short count, const unsigned char* dashes,
                               unsigned short offset);
    ZamLineStyle* getLineStyle(const char* name) const;
    // The 8 stock line-style slots; slot 0 is "solid", the default style.
    ZamLineStyle* getStockLineStyle(int slot) const;
    ZamLineStyle* getSolidLineStyle() const { return stockLineStyles_[0]; }
    ZamList* getLineStyles() const { return lineStyles_; }
    int makeLineStyle(ZamLineStyle* style);
    void removeLineStyle(ZamLineStyle* style);
    // A cursor of the X cursor font is made on its first request.
    ZamCursor* getCursor(const char* name);
    // The 7 stock cursor slots: default, wait, cross, xterm, sizing,
    // hsizing, vsizing.
    ZamCursor* getStockCursor(int slot) const;
    ZamList* getCursors() const { return cursors_; }
    // A null cursor shows the parent's.
    void setCursor(ZamPort* port, ZamCursor* cursor);
    void recolorCursor(ZamCursor* cursor, const ZamColor* foreground, const ZamColor* background);
    // Called by ZamCursor.
    int makeCursor(ZamCursor* cursor);
    int makeCursor(ZamCursor* cursor, long x, long y, ZamBitmap* shape, ZamBitmap* mask);
    void freeCursor(ZamCursor* cursor);
    void removeCursor(ZamCursor* cursor);
    // The stock resources, made at start-up.
    void initPatterns();
    void initLineStyles();
    void initCursors();

    // Fonts (displayfonts.cpp).  A font is named by a toolkit font name
    // ("%helvetica-12-B"), an alias ("default") or an X font name, and made
    // on first use.

    ZamFont* getFont(const char* name);
    ZamFont* getFont(const char* family, unsigned short size, ZamFontStyle style,
                     const char* foundry);
    ZamFont* getFont(const char* family, unsigned short size, const char* resolution,
                     ZamFontStyle style, const char* foundry);
    // A registered font of that name or alias; nothing is made.
    ZamFont* findFont(const char* name);
    ZamFont* getSystemFont(const char* xname);
    // These always make a new font; null on failure.
    ZamFont* createSystemFont(const char* xname);
    ZamFont* createFont(const char* family, unsigned short size, ZamFontStyle style,
                        const char* foundry);
    ZamFont* createFont(const char* family, unsigned short size, const char* resolution,
                        ZamFontStyle style, const char* foundry);
    // A font like the given one known under the alias; null when the alias
    // is taken.
    ZamFont* dupFont(ZamFont* font, const char* alias);
    ZamStringHashTable* getFontsByName() const { return fontsByName_; }
    ZamStringHashTable* getFontsByAlias() const { return fontsByAlias_; }
    // Called by ZamFont: opening, freeing and filing its X font.
    int makeFont(ZamFont* font, const char* xname);
    void freeFont(ZamFont* font);
    void removeFont(ZamFont* font);

    // Stock fonts (displaystockfonts.cpp): "default", "normal", "bold",
    // "italic", "large" and "monospace", each referenced once.
    void initFonts();
    ZamFont* getDefaultFont() const { return defaultFont_; }
    ZamFont* getNormalFont() const { return normalFont_; }
    ZamFont* getBoldFont() const { return boldFont_; }
    ZamFont* getItalicFont() const { return italicFont_; }
    ZamFont* getLargeFont() const { return largeFont_; }

    // Font lists (displayfontlists.cpp): what the X server offers.

    // The pixel sizes of a family in the style (bold and italic count), of
    // the foundry or any, in ascending order, 0 standing for scalable
    // fonts.  The array is shared by every call and valid until the next;
    // count 0 when the server lists no such font.
    int* getFontSizes(const char* family, ZamFontStyle style, int& count,
                      const char* foundry) const;
    // The family names of the server's fonts, sorted; asked of the server
    // once and kept for the life of the display.  Null, leaving the count,
    // when the server lists no font.
    const char* const* getFamilyNames(unsigned short& count) const;

    // Palettes (displaypalettes.cpp).  Shared palettes are found by their
    // ten key attributes; null arguments take the display's defaults.

    ZamPalette* getPalette(ZamColor* background, ZamColor* foreground, ZamPattern* pattern,
                           ZamColorPattern* colorPattern, ZamFont* font, ZamLineStyle* lineStyle,
                           unsigned short lineWidth, ZamFillStyle fillStyle, ZamArcMode arcMode,
                           ZamFillRule fillRule);
    // The shared palette of that name, ignoring case, or null.
    ZamPalette* getPalette(const char* name);
    // The names of the named shared palettes, sorted, in the shared scratch
    // pointer buffer; null when the cache is empty.
    const char** getNamedPalettes(unsigned long& count) const;
    // Named "default"; the display's colours, font, solid pattern and style.
    ZamPalette* getDefaultPalette() const { return defaultPalette_; }
    ZamHashTablePalette* getPaletteCache() const { return paletteCache_; }
    // Called by ZamPalette: its graphics context and its place in the cache.
    int makePalette(ZamPalette* palette);
    void freePalette(ZamPalette* palette);
    void removePalette(ZamPalette* palette);
    // The graphics-context setters, from the palette's recorded attributes
    // where they need more than the value given.
    void setBackground(const ZamPalette* palette, const ZamColor* color) const;
    void setForeground(const ZamPalette* palette, const ZamColor* color) const;
    void setFont(const ZamPalette* palette, const ZamFont* font) const;
    void setColorPattern(const ZamPalette* palette, const ZamColorPattern* pattern) const;
    void setPattern(const ZamPalette* palette, const ZamPattern* pattern) const;
    void setOverwrite(const ZamPalette* palette, int overwrite) const;
    void setMode(const ZamPalette* palette, ZamDrawMode mode) const;
    // Null removes the clip; an empty rectangle clips everything away.
    void setClip(const ZamPalette* palette, const ZamRect* rect) const;
    void setClip(const ZamPalette* palette, long x, long y, const ZamBitmap* mask) const;
    void setClipOrigin(const ZamPalette* palette, long x, long y) const;
    void setFillStyle(const ZamPalette* palette, ZamFillStyle fillStyle) const;
    void setLineStyle(const ZamPalette* palette, const ZamLineStyle* style,
                      const unsigned short width) const;
    void setPlaneMask(const ZamPalette* palette, unsigned int mask) const;
    void setArcMode(const ZamPalette* palette, ZamArcMode arcMode) const;
    void setFillRule(const ZamPalette* palette, ZamFillRule fillRule) const;
    void flush() const;
    void sync() const;
    void synchronize(int on) const;

    // Drawing sequences and clipping (zamkit/render/displaydrawing.cpp).

    void openDrawing(ZamPort* port, const ZamRegion* region) const;
    void closeDrawing() const;
    void checkClip(const ZamPalette* palette) const;
    // Null removes the clip; empty rectangles are left out.
    void setClip(const ZamPalette* palette, const ZamRegion* region) const;
    ZamPort* getDrawingPort() const { return drawingPort_; }

    // Drawing primitives (zamkit/render/displayprimitives.cpp).  Each draws
    // on the port with the palette's graphics context, or hands its
    // arguments to the dump device while dumping.  X carries 16-bit
    // coordinates: polylines and polygons from points clamp theirs to
    // -32768..32767, drawPoints, drawSegments, fillPaths and region clips
    // keep the low 16 bits, the others leave the narrowing to Xlib.

    void drawPoint(ZamPort* port, const ZamPalette* palette, const ZamPoint& point) const;
    void drawPoints(ZamPort* port, const ZamPalette* palette, unsigned long count,
                    const ZamPoint* points) const;
    // Segment i joins from[i] and to[i].
    void drawSegments(ZamPort* port, const ZamPalette* palette, unsigned long count,
                      const ZamPoint* from, const ZamPoint* to) const;
    // A thin solid line is first clipped to one pixel around the port, so
    // that far ends reach X unharmed; dashed and wide lines are not, so that
    // their dashes and ends keep their places.
    void drawLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& from,
                  const ZamPoint& to) const;
    // The outline covers exactly width by height pixels; below 2 pixels a
    // side X outlines 2.
    void drawRectangle(ZamPort* port, const ZamPalette* palette, const ZamRect& rect) const;
    void fillRectangle(ZamPort* port, const ZamPalette* palette, const ZamRect& rect) const;
    // Corners of the radius, made smaller for a small rectangle; a plain
    // rectangle when no straight edge is left.
    void drawRoundRectangle(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                            unsigned short radius) const;
    void fillRoundRectangle(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                            unsigned short radius) const;
    // The ellipse inscribed in the rectangle, from the start angle over the
    // range, in degrees counter-clockwise from three o'clock; nothing for a
    // box of 65536 pixels or more.  fillArc fills with the palette's arc mode.
    void drawArc(ZamPort* port, const ZamPalette* palette, const ZamRect& rect, float start,
                 float range) const;
    void fillArc(ZamPort* port, const ZamPalette* palette, const ZamRect& rect, float start,
                 float range) const;
    // Equal neighbours are drawn once; nothing when fewer than two points
    // are left.  The relative forms start at the point and add each of the
    // count - 1 steps in turn.  Polygons are filled by the palette's rule.
    void drawPolyLine(ZamPort* port, const ZamPalette* palette, unsigned long count,
                      const ZamPoint* points) const;
    void drawPolyLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& start,
                      unsigned long count, const ZamDeltaPoint* deltas) const;
    void fillPolyLine(ZamPort* port, const ZamPalette* palette, unsigned long count,
                      const ZamPoint* points) const;
    void fillPolyLine(ZamPort* port, const ZamPalette* palette, const ZamPoint& start,
                      unsigned long count, const ZamDeltaPoint* deltas) const;
    // One polygon of several paths: each path after the first is a hole or
    // an island.
    void fillPaths(ZamPort* port, const ZamPalette* palette, unsigned long count,
                   const ZamPointArray* paths) const;
    // Copies the part of the rectangle inside the source to the point.  A
    // depth-1 source is drawn in the palette's colours on a deeper port; a
    // source deeper than the destination is refused.  While dumping only a
    // copy from a bitmap to a window reaches the device.
    void copyArea(ZamPort* destination, const ZamPalette* palette, const ZamPort* source,
                  const ZamRect& from, const ZamPoint& to) const;
    // The same, only where the source's mask is set (a depth-1 source is
    // its own mask, drawn in the palette's foreground); a deeper source
    // without mask draws nothing.
    void copyTransparentArea(ZamPort* destination, const ZamPalette* palette,
                             const ZamPort* source, const ZamRect& from,
                             const ZamPoint& to) const;
    // Clears the part of the rectangle inside the port to its background;
    // never dumped.
    void clearArea(ZamPort* port, const ZamRect& rect, int exposures) const;

    // Stretched and transformed bitmaps (zamkit/render/displaystretch.cpp).
    // The bitmap is resampled on the client, each pixel of the result
    // taking the source pixel under its centre, and placed so that the
    // bitmap's origin lands on the point (the transformer's own translation
    // plays no part).  Only what lies inside the port, and inside the clip
    // rectangle when one is given, is made and drawn.

    // A depth-1 bitmap is drawn in the palette's colours on a deeper port;
    // a bitmap deeper than the port is refused with a warning.
    void copyStretchedBitmap(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                             const ZamBitmap* bitmap, const ZamTransformer& transformer,
                             const ZamRect* clip) const;
    // A depth-1 bitmap is a stencil through which the palette fills, with
    // its fill style; a deeper one is drawn through its mask, and not at all
    // without one.  The palette's clip is gone afterwards.
    void copyStretchedTransparentBitmap(ZamPort* port, const ZamPalette* palette,
                                        const ZamPoint& point, const ZamBitmap* bitmap,
                                        const ZamTransformer& transformer,
                                        const ZamRect* clip) const;
    // The whole bitmap stretched onto the rectangle.
    void copyStretchedBitmap(ZamPort* port, const ZamPalette* palette, const ZamRect& rect,
                             const ZamBitmap* bitmap, const ZamRect* clip) const;
    void copyStretchedTransparentBitmap(ZamPort* port, const ZamPalette* palette,
                                        const ZamRect& rect, const ZamBitmap* bitmap,
                                        const ZamRect* clip) const;
    // The bitmap's pixels through the transformer, at the origin of their
    // bounding box: a new bitmap, which the caller owns and which no list
    // holds, or (makeNew 0) the bitmap itself with the new pixels and size,
    // keeping its name, colours and mask.  Null, with a warning, when the
    // result would be empty or above 65535 pixels a side.
    ZamBitmap* transformBitmap(ZamBitmap* bitmap, const ZamTransformer& transformer,
                               int makeNew) const;

    // Text drawing (zamkit/render/displaytext.cpp), in the palette's font
    // and colours.  The baseline starts at the point moved left by the
    // alignment: the text's whole width for ZamPosRight, half of it
    // (rounded down) for ZamPosCenter, nothing for any other position.  A
    // negative length draws up to the terminating zero.

    // An underlined font is underlined.
    void drawString(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                    const char* text, int length, ZamPosition position) const;
    // On the palette's background, save in xor mode, where the text is
    // xor-drawn alone.
    void drawIString(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                     const char* text, int length, ZamPosition position) const;
    // 16-bit characters; never underlined, and not dumped.
    void drawWChar(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                   const unsigned short* text, int length, ZamPosition position) const;
    void drawIWChar(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                    const unsigned short* text, int length, ZamPosition position) const;
    // The text's box, its top at the origin, through the transformer: its
    // glyphs painted in the palette, clipped to the port and, when a region
    // is given, to each of its rectangles.
    void drawTransformedString(ZamPort* port, const ZamPalette* palette, const char* text,
                               int length, const ZamTransformer& transformer,
                               const ZamRegion* clip) const;

    // Relief drawing (zamkit/render/displayrelief.cpp): composite shapes
    // built from the primitives above, which give gadgets their raised and
    // sunken look.  A relief draws with palettes in fixed roles: the face
    // (the inside), the light edges (facing up and left on a raised shape),
    // the dark edges (facing down and right) and, on a display of depth 1
    // only, the outline between the bevels.  An operation given a clip
    // region clips each palette it draws with and leaves it unclipped
    // afterwards.  Those that say so open a drawing sequence on the port
    // when none is open.  Too small a shape draws flat, or nothing.

    // Each path as a polyline.
    void drawPaths(ZamPort* port, const ZamPalette* palette, unsigned long count,
                   const ZamPointArray* paths) const;
    // The filled arrow head of ZamComputeArrow, its tip at the fraction
    // position of the segment.
    void drawArrow(ZamPort* port, const ZamPalette* palette, const ZamPoint& from,
                   const ZamPoint& to, float position) const;
    // Every shape whose bit is in the type, centred on the point with the
    // half-size given, in this order: 0x20 filled square, 0x80 filled
    // diamond, 0x200 filled triangle, 0x100 triangle, 0x02 diamond,
    // 0x04 circle, 0x40 filled circle, 0x08 cross, 0x10 plus, 0x01 square.
    // Sequence.
    void drawMarker(ZamPort* port, const ZamPalette* palette, const ZamPoint& centre,
                    unsigned short type, unsigned short size) const;
    // A box with a drop shadow of the thickness (at most a third of each
    // side) on the sides given (ZamPosLeft, ZamPosRight, ZamPosTop,
    // ZamPosBottom); the box is outlined in the shadow.  Sequence.
    void drawShadowRectangle(ZamPort* port, const ZamPalette* shadow, const ZamPalette* face,
                             const ZamRect& rect, unsigned short thickness, ZamPosition side,
                             const ZamRegion* clip) const;
    // A band of the thickness along every edge of the polygon of the points
    // (the closing edge included), on the right-hand side of the direction
    // of travel: inside for points given clockwise on the screen.  Edges
    // heading right or up are light, the others dark.  With closed set, a
    // last point equal to the first is dropped.  Nothing under 3 points.
    void drawReliefPolyline(ZamPort* port, const ZamPalette* light, const ZamPalette* dark,
                            unsigned long count, ZamPoint* points, unsigned short thickness,
                            int closed, const ZamRegion* clip) const;
    // Bevels of the thickness around a face; flat when twice the thickness
    // reaches the width or the height.  On the screen the light edges are
    // drawn last and win at the corners; a dump device receives the bevels
    // as two polygons.  Sequence.
    void drawReliefRectangle(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                             const ZamPalette* light, const ZamPalette* dark, const ZamRect& rect,
                             unsigned short thickness, const ZamRegion* clip) const;
    // The filled polygon with its relief band.
    void drawReliefPolygon(ZamPort* port, const ZamPalette* face, const ZamPalette* light,
                           const ZamPalette* dark, unsigned long count, ZamPoint* points,
                           unsigned short thickness, const ZamRegion* clip) const;
    // Filled, then outlined.  Sequence.
    void drawOutlineRectangle(ZamPort* port, const ZamPalette* outline, const ZamPalette* fill,
                              const ZamRect& rect, const ZamRegion* clip) const;
    // The diamond inscribed in the rectangle, with bevels of the thickness;
    // the outline palette is not drawn with.  Sequence.
    void drawReliefDiamond(ZamPort* port, const ZamPalette* outline, const ZamPalette* face,
                           const ZamPalette* light, const ZamPalette* dark, const ZamRect& rect,
                           unsigned short thickness, const ZamRegion* clip) const;
    // A bevelled triangle pointing in the direction (ZamPosLeft, ZamPosRight,
    // ZamPosTop or ZamPosBottom) in the square of the rectangle's width at
    // its origin; its sides are at most half the width thick, at least one
    // pixel.  Nothing under 2 pixels or outside the clip.
    void drawReliefArrow(ZamPort* port, ZamRect rect, unsigned int thickness,
                         ZamPosition direction, const ZamPalette* face, const ZamPalette* light,
                         const ZamPalette* dark, const ZamRegion* clip) const;

    // Labels, mnemonics and bitmaps (zamkit/render/displaylabels.cpp): a
    // text or a bitmap placed in a rectangle, aligned left (ZamPosLeft),
    // right (ZamPosRight) or centred (ZamPosCenter) and centred vertically,
    // and clipped to the rectangle (and the caller's clip) only when it
    // does not fit.  Texts are in the palette's font, their baseline at
    // y + (height + ascent + descent) / 2 - descent.  Nothing is drawn in
    // an empty rectangle.  In a mnemonic label the character after the
    // first caret is the mnemonic, drawn underlined; carets are not drawn,
    // and a backslash before a caret draws the caret as plain text.

    // The first length characters, all of them when length is 0 or
    // negative; any other alignment starts the text at the centre.
    void drawLabel(ZamPort* port, const ZamPalette* palette, const char* text, int length,
                   const ZamRect& rect, const ZamRegion* clip, ZamPosition alignment) const;
    // As image text, on the palette's background; any other alignment is
    // left.
    void drawILabel(ZamPort* port, const ZamPalette* palette, const char* text, int length,
                    const ZamRect& rect, const ZamRegion* clip, ZamPosition alignment) const;
    // The underline, when asked for, lies where the current look's mnemonic
    // descent puts it.
    void drawMnemonicLabel(ZamPort* port, const ZamPalette* palette, const char* text,
                           const ZamRect& rect, const ZamRegion* clip, ZamPosition alignment,
                           int underline) const;
    // The width of the label as drawn; 0 for a null text.
    int mnemonicLabelSize(const char* text, ZamFont* font) const;
    // The mnemonic character, or 0.
    char getMnemonic(const char* text) const;
    // The whole bitmap; transparent only for a bitmap of depth 1 or with a
    // mask, any other is copied opaquely.
    void drawBitmap(ZamPort* port, const ZamPalette* palette, const ZamBitmap* bitmap,
                    const ZamRect& rect, const ZamRegion* clip, ZamPosition alignment,
                    int transparent) const;

    // Bitmap masks and pixel data (zamkit/render/displaypixels.cpp).

    // 0 when the mask is not of depth 1.
    int setMask(ZamBitmap* bitmap, ZamBitmap* mask);
    // Makes the mask of the bitmap's transparent pixel; 0 when none is needed.
    int computeMask(ZamBitmap* bitmap);
    // A block the caller frees with ZamFree: depth-1 rows with the leftmost
    // pixel in bit 7, one byte per pixel up to depth 8, 16-bit and 32-bit
    // pixel values in the host's byte order above.
    unsigned char* getBitmapData(const ZamPort* port, unsigned long& size,
                                 const ZamRect& rect) const;
    // Depth 1 and up to 8 take the layout getBitmapData gives; deeper ports
    // take one 32-bit 0x00RRGGBB value a pixel, rows without padding.
    void putBitmapData(ZamPort* port, const ZamRect& rect, unsigned char* data,
                       unsigned long size) const;

    // Bitmap files (displaybitmapfiles.cpp).  The name is looked up in the
    // search path; a name that is not found gives null without a report.
    // The new bitmap carries the name asked for, so that getBitmap finds
    // it, and has reference count 0.

    // Tries the readers registered for the file name's suffix, then the
    // toolkit's own bitmap file, then XBM and XPM.
    ZamBitmap* readBitmap(const char* name);
    // XBM and XPM only.
    ZamBitmap* readAsciiBitmap(const char* name);
    // Fills the arrays with the 16-bit components and the low 8 bits of
    // the pixel of every shared colour, in the colour table's order, and
    // answers how many there are.  With any array null it only counts.
    unsigned short colorTable(unsigned short* red, unsigned short* green, unsigned short* blue,
                              unsigned char* pixels) const;

    // Display services (displayservices.cpp).

    // Drawing goes to the device while one is set and dumping is on.
    int initDump(ZamDevice* device);
    void endDump();
    void stopDump();
    void restartDump();
    int isDumping() const { return dumping_ && dumpDevice_; }
    ZamDevice* getDumpDevice() const { return dumpDevice_; }
    // Scratch bitmaps of at least the size asked, depth 1 and the screen
    // depth; each is valid until the next request of the same kind.
    ZamBitmap* getMonochromeBuffer(unsigned int width, unsigned int height);
    ZamBitmap* getScreenBuffer(unsigned int width, unsigned int height);
    // The views that grab input, most recent first.
    void addGrab(ZamAbstractView* view);
    void removeGrab(ZamAbstractView* view);
    int isInGrabList(ZamAbstractView* view) const;
    ZamAbstractView* getFirstGrabbingView() const;
    // Clears every view with exposures and updates its title.
    void refreshAllViews();
    // Switches the look, then calls the look callbacks in their order.
    void setCurrentLook(ZamLookStyle style);
    void addChangeLookCallback(void (*callback)(void* arg), void* arg);
    ZamLookStyle getCurrentLook() const { return look_; }
    ZamLookFeelHandler* getLookFeelHandler() const { return lookHandler_; }
    ZamLookFeelHandler* getMotifLookFeelHandler() const { return motifLookHandler_; }
    // The handler of a look made so far, or null.
    ZamLookFeelHandler* getLookFeelHandler(ZamLookStyle style) const;
    // The current look's handler for the class, else the Motif look's,
    // with a warning.
    ZamObjectLFHandler* getObjectLFHandler(ZamClassInfo* classInfo) const;
    ZamAbstractView* getSelectionOwner() const;

    // Events, views and the keyboard focus (zamkit/render/displayevents.cpp).

    // The view registered for the window, or null.
    ZamAbstractView* getView(Window window) const;
    // The number of events queued on the connection.
    int hasEvents() const;
    // The deepest view under a point of the root window, or under the
    // pointer; null when that window is not a view.
    ZamAbstractView* findView(const ZamPoint& point) const;
    ZamAbstractView* findPointerView() const;
    // Moves the pointer by a distance, or to a point of the root window.
    void movePointer(const ZamDeltaPoint& delta) const;
    void movePointer(const ZamPoint& point) const;
    // The pointer's position on the root window and the modifier bits.
    void queryPointer(long& x, long& y, unsigned short& modifiers) const;
    // While the connection has events queued, takes the next event of any
    // display and dispatches it; timers and inputs are served meanwhile.
    void readAndDispatchEvents() const;
    // Waits for one event of any display and dispatches it.
    void waitAndDispatchEvents() const;
    // The view that holds the keyboard focus, or null.
    ZamAbstractView* getFocusView() const { return focusView_; }
    void setFocusView(ZamAbstractView* view) { focusView_ = view; }
    // Cleared before a view is given the focus; a view that manages the
    // focus itself (a panel) sets it to keep its shell's focus holder.
    int getFocusAccepted() const { return focusAccepted_; }
    void setFocusAccepted(int accepted) { focusAccepted_ = accepted; }
    // The previous button press, against which the next one is timed.
    ZamEvent& getLastEvent();
    // The X key code of the key held down, as the decoder saw it pressed
    // and not let go since; 0 when none is.
    unsigned int getHeldKey() const { return heldKey_; }
    void setHeldKey(unsigned int keycode) { heldKey_ = keycode; }
    // The views that grab input, most recent first.
    const ZamList& getGrabList() const { return grabList_; }

    // Views by name, through which the event recorder finds the views of
    // its events (zamkit/render/displayviewnames.cpp).

    // The first view of the views table, in table order, whose name is the
    // given one; null when none is.
    ZamAbstractView* getView(const char* name) const;

private:
    friend class ZamLookFeelHandler;

    void registerWithContext();
    void makeResourceTables();
    void destroyResourceTables();
    void destroyViews();
    void initDefaultColors();
    void makeScreenBitmap();
    void destroyScreenBitmap();
    // Installs the start-up look: the Motif handler, and the current one.
    void installLook(ZamLookStyle style, ZamLookFeelHandler* motif, ZamLookFeelHandler* current);
    void destroyLooks();
    // The process-wide registry of started displays.
    void enterRegistry();
    void leaveRegistry();

    // The connection.
    Display* xdisplay_ = nullptr;
    std::optional<std::string> displayName_;
    std::string applicationName_;
    int ownsConnection_ = 0;
    // Set when the connection had no resources at all when opened.
    int noResources_ = 0;
    int initialised_ = 0;
    int connectionNumber_ = -1;

    // The default screen.
    int screenNumber_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    unsigned short screenDepth_ = 0;
    Window rootWindow_ = 0;
    Colormap colormap_ = 0;
    GC bitmapGC_ = nullptr;

    // Views.
    ZamHashTable* views_ = nullptr;

    // Tables of shared graphic resources.
    ZamStringHashTable* colors_ = nullptr;
    ZamList* mutableColors_ = nullptr;
    ZamStringHashTable* fontsByName_ = nullptr;
    ZamStringHashTable* fontsByAlias_ = nullptr;
    ZamList* patterns_ = nullptr;
    ZamList* colorPatterns_ = nullptr;
    ZamList* bitmaps_ = nullptr;
    ZamList* cursors_ = nullptr;
    ZamList* lineStyles_ = nullptr;
    ZamHashTablePalette* paletteCache_ = nullptr;

    // Default and stock resources.
    ZamColor* defaultBackground_ = nullptr;
    ZamColor* defaultForeground_ = nullptr;
    ZamFont* defaultFont_ = nullptr;
    ZamFont* normalFont_ = nullptr;
    ZamFont* boldFont_ = nullptr;
    ZamFont* italicFont_ = nullptr;
    ZamFont* largeFont_ = nullptr;
    ZamPattern* stockPatterns_[16] = {};
    ZamCursor* stockCursors_[7] = {};
    ZamLineStyle* stockLineStyles_[8] = {};
    ZamPalette* defaultPalette_ = nullptr;
    ZamBitmap* defaultBitmap_ = nullptr;
    ZamBitmap* screenBitmap_ = nullptr;

    // Drawing: the port of the open drawing sequence and the dump device.
    mutable ZamPort* drawingPort_ = nullptr;
    ZamDevice* dumpDevice_ = nullptr;
    int dumping_ = 0;

    // Display services.
    ZamBitmap* monochromeBuffer_ = nullptr;
    ZamBitmap* screenBuffer_ = nullptr;
    ZamList grabList_;
    ZamLookStyle look_ = ZamLookStyle(0);
    ZamLookFeelHandler* lookHandler_ = nullptr;
    ZamLookFeelHandler* motifLookHandler_ = nullptr;
    ZamLookFeelHandler* handlersByLook_[3] = {};
    ZamAList lookCallbacks_;

    // Font lists (displayfontlists.cpp): the family names, and pointers to
    // them as getFamilyNames answers them.
    mutable std::vector<std::string> familyNames_;
    mutable std::vector<const char*> familyPointers_;

    // Home directory and search path (displaypath.cpp).
    void initHome();
    void initSearchPath();
    void destroySearchPath();
    void destroyHome();
    void emptyUserPath();
    // At the head of the user path or at its end; a text adds each of its
    // directories.
    void addToPath(const ZamPathName& directory, bool front);
    void addToPath(const char* text, bool front);
    std::string home_;
    ZamPathName* homePath_ = nullptr;
    // Lists of owned ZamPathName directories.
    ZamList* userPath_ = nullptr;
    ZamList* builtinPath_ = nullptr;
    mutable std::string pathText_;

    // Bitmap files (displaybitmapfiles.cpp): XBM, else XPM, under the name.
    ZamBitmap* readAsciiFile(const char* fileName, const char* name);

    // Events and the keyboard focus (zamkit/render/displayevents.cpp).
    void destroyEventState();
    ZamAbstractView* focusView_ = nullptr;
    int focusAccepted_ = 0;
    // Made on first use.
    ZamEvent* lastEvent_ = nullptr;
    unsigned int heldKey_ = 0;

    // Message database and language (displaymessages.cpp).
    void destroyMessageDatabase();
    ZamSymbol* language_ = nullptr;
    ZamMessageDatabase* messageDatabase_ = nullptr;
    std::vector<std::pair<void (*)(void*), void*>> languageCallbacks_;
};

// The display registered for an X connection, or null.
ZamDisplay* ZamGetDisplay(Display* connection);
// X connection to display, for every started display; null when none is.
ZamAList* ZamGetAllDisplays();
// The toolkit's version: 221.
int ZamGetVersion();

// The home directory of every display started later, before $ZAMHOME and
// the resources; null or empty clears it.
void ZamSetDefaultHome(const char* home);
const char* ZamGetDefaultHome();

#endif
