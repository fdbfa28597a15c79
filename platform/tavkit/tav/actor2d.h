// The 2D actors of stages.  Each stands on one gadget of the GUI toolkit
// (a label, a button, a toggle ...) or on a gadget of the layer's own that
// draws the actor, and adds what every actor of the 3D toolkit has: a name,
// a callback and its key, a role, a layer, flags, a balloon, copy, write
// and a reading constructor.  The stage holds the gadgets in its window.
//
// Texts may carry a 0x17 byte before a letter: the letter is the mnemonic,
// drawn underlined, and the byte itself is not drawn.
#ifndef TAV_ACTOR2D_H
#define TAV_ACTOR2D_H

#include <tav/actor.h>
#include <tav/stage.h>

#include <cstdint>
#include <string>
#include <vector>

class TavBitmap;
class TavCanvas;
class TavMakeUp;
class TavRasterFont;
class ZamGadget;
class ZamGraphic;
class ZamPalette;
class ZamPort;
struct ZamRect;
class ZamRegion;
class ZamTransformer;
struct ZamEvent;

namespace tavkit {
class ActorGadget;
}

class Tav2dActor : public TavActor
{
public:
    Tav2dActor(TavDirector* director, const Tav2dRect& rect);
    Tav2dActor(const Tav2dActor& other);
    explicit Tav2dActor(TavIStream& in);
    ~Tav2dActor() override;

    TavActor* copy() const override { return new Tav2dActor(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav2dActor(in); }

    // Place.  Moves and resizes tell the stage's hooks; apply2d, the step
    // of a drag, does not (the drag tells them once at its end).
    Tav2dRect bbox2d() const { return rect_; }
    void move2d(int x, int y);
    void moveResize2d(const Tav2dRect& rect);
    void apply2d(int dx, int dy);
    // Transforms the actor: its rectangle becomes the box of the
    // transformed one (a line transforms its points), and the stage's
    // hooks hear of it.
    virtual void apply2d(const Tav2dMatrix& matrix);

    // The stage shows the actor on the layer when the layer shows.
    void setLayer(int layer) override;

    // Help and attachments.  The balloon's text, empty for none; the
    // balloon keeps its bitmap.
    const char* getBalloon() const;
    void setBalloon(const char* text);
    // The font of the actor's text; null for the look's.  Its name is
    // what is saved.
    void setFont(TavRasterFont* font);
    TavRasterFont* getFont() const { return font_; }
    // How a side follows the resizing of the stage's window.  Positions:
    // 1 left, 2 right, 4 top, 8 bottom, 32 width, 64 height; kinds: 0 none,
    // 1 the side keeps the value as its distance from the window's same
    // side, 2 the side's place scales with the window, 3 the value stays
    // as a margin and the rest scales.  A width or height attachment lets
    // the far side stretch the actor instead of moving it.
    void setAttachment(int position, int kind, int value);
    int getAttachment(int position) const;
    int getAttachmentDistance(int position) const;
    // Moves and resizes the actor by its attachments for a window that
    // was of the size from and is now of the size to.
    void followResize(const Tav2dRect& from, const Tav2dRect& to);

    // The gadget in the stage's window; made on first use.
    ZamGadget* gadget();
    // A second gadget that shows a part of the actor (a text field's
    // title), in the window beside the first; null for most actors.
    ZamGadget* companion() const { return companion_; }
    // Runs the callback (or the stage's one of the callback name) and
    // traces it; secondary 1 runs the secondary callback (or the stage's
    // one of the secondary name).
    void fire(int secondary);
    // The gadget was worked: fires the callback.
    virtual void worked() { fire(0); }

    // What the layer's own gadget does for the actor: draw, and handle an
    // event aimed at it (1 when used).
    virtual void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const;
    virtual int handle2d(ZamEvent& event);
    // Whether a press on the actor gives it the keys typed in the window.
    // Only what shows that it holds them does (a text field, by its
    // cursor): a button or a toggle that kept them unseen would run again
    // on a later Return or space.
    virtual int takesFocus() const { return 0; }
    // Whether the program shows the actor in a window of its own when it
    // is asked for, as a popup menu is posted: on its stage it may then
    // stay hidden, and a stage being edited shows it in place all the
    // same (see TavStage::setProducer).
    virtual int isPostedOnDemand() const { return 0; }
    // A new make-up shows at once.
    void notifyOnMakeUpChanged() override { lookChanged(); }
    // The stage's window shows or loses the actor; the actor moved; the
    // actor became visible (1) or hidden (0) on its stage, by its flag or
    // its layer.
    virtual void attached(TavStage*) {}
    virtual void detached() {}
    virtual void moved() {}
    virtual void shown(int) {}
    // An actor that follows others (TavActor::followsOthers) hears of
    // every other one of its stage that moves, comes or goes.
    virtual void otherMoved(const Tav2dActor*) {}
    // How far, in the window's pixels, the actor may draw beyond its box
    // as the window shows it (a wide line's side), whatever the zoom.
    virtual int overhang() const { return 0; }

protected:
    // Makes the gadget; the default is the layer's own, which draws
    // through draw2d.
    virtual ZamGadget* makeGadget();
    // What the actor shows changed: its gadget takes the new look
    // (passLook), then the actor's place on its stage is drawn again.
    // Every setter of a look ends here, so that no gadget is drawn with
    // the look it had before.
    void lookChanged();
    // Gives the gadget, once made, the part of the look it keeps a copy
    // of: a gadget of the GUI toolkit holds its own text, picture and
    // marks, while the layer's own gadget draws from the actor.
    virtual void passLook() {}
    // Draws the actor's place on its stage again, after a move or when
    // the actor shows or hides.
    void redraw() const;
    void place(const Tav2dRect& rect);
    // A text with its 0x17 mnemonic mark in the GUI toolkit's form.
    static std::string labelText(const std::string& text);
    // The stage shows or hides the actor, and its gadget takes input or
    // not, as its flags say.
    void flagChanged(unsigned flag) override;
    // The name of a window the actor holds inside its stage's: the
    // stage's window's name, then "/" and the actor's name (the kind for
    // an actor without one), so that recorded events find it again.
    std::string innerWindowName(const char* kind) const;
    // Gives the gadget the attachment of the position.
    void attachGadget(int position);

    Tav2dRect rect_;
    TavRasterFont* font_ = nullptr;
    std::string fontName_;
    // Kind and value by position, in the order 1, 2, 4, 8, 32, 64.
    struct Attachment
    {
        int kind = 0;
        int value = 0;
    };
    Attachment attachments_[6];
    ZamGadget* gadget_ = nullptr;
    // Made, when the actor has one, with the gadget.
    ZamGadget* companion_ = nullptr;
};

// A raised (or, with a negative thickness, sunken) rectangle; without its
// border only its face shows.  The base of the gadgets that draw a relief
// of their own: labels and their kin, lists, sliders, folders, menus.
class TavReliefRectangle : public Tav2dActor
{
public:
    TavReliefRectangle(TavDirector* director, const Tav2dRect& rect, int thickness);
    explicit TavReliefRectangle(TavIStream& in);
    TavActor* copy() const override { return new TavReliefRectangle(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavReliefRectangle(in); }

    // The relief's width, negative when sunken.
    int thickness() const { return thickness_; }
    // Keeps the relief raised or sunken; at most 1000 wide.
    void setThickness(unsigned short thickness);
    void border(int on);
    int hasBorder() const { return border_; }
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

protected:
    TavReliefRectangle(TavDirector* director, const Tav2dRect& rect, int thickness, int border);
    // For a class whose files of the first version hold no rectangle's
    // record: its record is read from files of later versions only, and
    // the relief of the first version's is the one given.
    TavReliefRectangle(TavIStream& in, int laterVersions, int thickness = 0, int border = 0);
    // Draws the relief in the box, when the border shows.
    void drawRelief(ZamPort* port, const ZamRect& box, const ZamRegion* clip) const;

private:
    void readRecord(TavIStream& in);
    int thickness_;
    int border_ = 1;
};

// Texts, a bitmap or both, in a rectangle: the text's lines at a position
// from the bitmap (TavLeft, TavRight, TavTop, TavBottom, or over it,
// TavCenter) with a space between, the whole aligned in the rectangle
// (0 left, 1 centre, 2 right) and, when its background shows, on the
// background's colour.  An attached label fits its rectangle to its
// contents whenever they change.
class TavReliefLabel : public TavReliefRectangle
{
public:
    // A rectangle without width is fitted to the text.
    TavReliefLabel(TavDirector* director, const Tav2dRect& rect, const char* text, int alignment);
    explicit TavReliefLabel(TavIStream& in);
    // A label holds its bitmap while it shows it; a copy holds it too.
    TavReliefLabel(const TavReliefLabel& other);
    ~TavReliefLabel() override;
    TavActor* copy() const override { return new TavReliefLabel(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavReliefLabel(in); }

    virtual const char* getText() const { return text_.c_str(); }
    virtual void setText(const char* text);
    int getPosition() const { return alignment_; }
    // The bitmap's name is what is saved.
    virtual void setBitmap(TavBitmap* bitmap);
    TavBitmap* getBitmap() const { return bitmap_; }
    virtual void setLabelPosition(int position);
    int getLabelPosition() const { return labelPosition_; }
    virtual void setSpacing(unsigned short spacing);
    unsigned short getSpacing() const { return spacing_; }
    virtual void showBackground(int on);
    int isBackgroundShown() const { return background_; }
    void attach(int on);
    int isAttached() const { return attached_; }
    // Sizes the rectangle to the text and bitmap.
    virtual void fitToContents();
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

protected:
    TavReliefLabel(TavDirector* director, const Tav2dRect& rect, const char* text, int alignment,
                   int thickness, int border);
    // For a class whose files of the first version hold no label's
    // record, whose relief there is the one given.
    TavReliefLabel(TavIStream& in, int laterVersions, int thickness, int border);
    // The contents changed: an attached label fits itself, then the
    // look changed.
    void contentsChanged();
    // A gadget of the GUI toolkit that shows a text takes the label's.
    void passLook() override;
    // The size the text and bitmap take, without margins.
    void contentsSize(int& width, int& height) const;
    // The text and bitmap laid out in the box, in the palette given.
    void drawContents(ZamPort* port, const ZamRect& box, const ZamPalette* palette,
                      const ZamRegion* clip) const;
    std::string text_;
    int alignment_ = 0;
    TavBitmap* bitmap_ = nullptr;
    std::string bitmapName_;
    int labelPosition_ = TavRight;
    unsigned short spacing_ = 4;
    int background_ = 0;
    int attached_ = 0;
};

// An etched outline with its title set into the top edge, around the
// actors that lie inside it; clicks go through to them.
class TavCluster : public TavReliefLabel
{
public:
    TavCluster(TavDirector* director, const Tav2dRect& rect, const char* title);
    explicit TavCluster(TavIStream& in);
    TavActor* copy() const override { return new TavCluster(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavCluster(in); }

protected:
    ZamGadget* makeGadget() override;
};

// A push button with a text, a bitmap or both, laid out as a label lays
// them out; fires its callback on a click.
class TavButton : public TavReliefLabel
{
public:
    TavButton(TavDirector* director, const Tav2dRect& rect, const char* text);
    explicit TavButton(TavIStream& in);
    TavActor* copy() const override { return new TavButton(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavButton(in); }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

protected:
    ZamGadget* makeGadget() override;
};

// A two-state button: on is isInverted().  Its mark is a diamond or a
// square box of the check size, a margin in from its left side, the label
// on the side its label position gives.
class TavToggle : public TavReliefLabel
{
public:
    TavToggle(TavDirector* director, const Tav2dRect& rect, const char* text, int on);
    explicit TavToggle(TavIStream& in);
    TavActor* copy() const override { return new TavToggle(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavToggle(in); }

    int isInverted() const;
    void setInverted(int on);
    void useDiamond(int on);
    int isDiamond() const { return diamond_; }
    // The margin and the check size are at most 1000.
    void margin(unsigned short margin);
    unsigned short getMargin() const { return margin_; }
    // 0 takes the look's size.
    void setCheckSize(unsigned long size);
    unsigned long getCheckSize() const { return checkSize_; }

    void worked() override;

protected:
    ZamGadget* makeGadget() override;
    void passLook() override;
    void moved() override;

private:
    // The mark's box: the rectangle less the margin.
    Tav2dRect markRect() const;
    int on_ = 0;
    int diamond_ = 1;
    unsigned short margin_ = 0;
    unsigned long checkSize_ = 0;
};

// One line of text input, the GUI toolkit's text field, with an optional
// title beside it, left or right; fires its callback on Return.  Its text
// is the label's text.  A read-only field shows its text and takes no
// typing.
class TavTextField : public TavReliefLabel
{
public:
    TavTextField(TavDirector* director, const Tav2dRect& rect, const char* text);
    explicit TavTextField(TavIStream& in);
    TavActor* copy() const override { return new TavTextField(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavTextField(in); }

    const char* getText() const override;
    void setText(const char* text) override;
    // The text as a number; 0 when it is none.
    long getIntValue() const;
    double getFloatValue() const;
    void setValue(int value);
    // The format is printf's for one double ("%g" when null).
    void setValue(float value, const char* format);
    // The title takes the room it needs on its side; the field the rest.
    void setTitle(const char* title);
    const char* getTitle() const { return title_.c_str(); }
    // TavLeft or TavRight.
    void setTitlePosition(int position);
    int getTitlePosition() const { return titlePosition_; }
    void setReadOnly(int on);
    int isReadOnly() const { return readOnly_; }

    // Return: traces the text and fires the callback.
    void worked() override;
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int takesFocus() const override { return 1; }

protected:
    ZamGadget* makeGadget() override;
    // The gadget takes whether it may be typed in; the text typed in it
    // is its own, which setText alone replaces.
    void passLook() override;
    void moved() override;

private:
    // Where the field lies, the rectangle less the title's room, and
    // where the title does.
    Tav2dRect fieldRect() const;
    Tav2dRect titleRect() const;
    std::string title_;
    int titlePosition_ = TavLeft;
    int readOnly_ = 0;
};

// A column of items, each a text with an optional bitmap, the text on the
// side of the bitmap its label position gives (TavLeft or TavRight) with a
// space between.  A click selects the item under the pointer (in a list
// that is not exclusive it adds the item to the selection or takes it
// away) and fires the secondary callback; a second click on the item
// fires the callback.  The quick second click of a first one that gave the
// list other items does nothing.  Selected items show in the look's selection
// colours.  The wheel and the scroll bars, when shown, scroll the column:
// a click in a bar pages, and the vertical bar's thumb follows the pointer
// that drags it.  The list holds the bitmaps of its items.
class TavStringList : public TavReliefRectangle
{
public:
    TavStringList(TavDirector* director, const Tav2dRect& rect, unsigned count,
                  const char* const* items);
    explicit TavStringList(TavIStream& in);
    TavStringList(const TavStringList& other);
    ~TavStringList() override;
    TavActor* copy() const override { return new TavStringList(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavStringList(in); }

    // Items.  Labels and bitmaps are null past the last item.
    unsigned count() const { return unsigned(items_.size()); }
    const char* getLabel(unsigned i) const;
    TavBitmap* getBitmap(unsigned i) const;
    // Replaces every item; bitmaps may be null, and so may each of them.
    virtual void setItems(unsigned count, const char* const* labels,
                          TavBitmap* const* bitmaps = nullptr);
    virtual void addItem(const char* label, TavBitmap* bitmap = nullptr);
    // Ignored past the last item.
    virtual void setItem(unsigned i, const char* label, TavBitmap* bitmap);
    virtual void removeItem(unsigned i);
    virtual void empty();

    // Selection.  The first selected index, -1 when none.
    long getFirstSelectedItem() const;
    int isItemSelected(unsigned i) const;
    // Selects the item alone; -1 clears the selection.
    void setSelectedItem(long i, int fire);
    void setExclusive(int on);
    int isExclusive() const { return exclusive_; }

    // Layout.
    void labelBitmapSpace(unsigned short space);
    unsigned short getLabelBitmapSpace() const { return space_; }
    void labelBitmapPosition(int position);
    int getLabelBitmapPosition() const { return labelPosition_; }
    // The scroll bar at TavHorizontal (along the bottom) or TavVertical
    // (along the right side).
    void showScrollBar(int position);
    void hideScrollBar(int position);
    int hasScrollBar(int position) const;
    // Shows each bar while the items do not all show along it, so that
    // none is cut by the list's edge or hidden under the other bar, and
    // hides it when they do.
    void fitScrollBars();
    // The first item shown; moving it keeps the last item in the column.
    long getTop() const { return top_; }
    void setTop(long top);
    // How many items show at once; at least one.
    int rows() const;
    // Sizes the rectangle to show every item.
    virtual void fitToContents();
    // Where the item shows in the window; empty when it does not.
    Tav2dRect itemBox(unsigned i) const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;

    // The list's own part of its record, which a combo box's record holds
    // for the list it drops.
    void writeItems(TavOStream& out) const;
    void readItems(TavIStream& in);

private:
    struct Item
    {
        std::string label;
        TavBitmap* bitmap = nullptr;
        std::string bitmapName;
        bool selected = false;
    };
    void hold(Item& item, TavBitmap* bitmap);
    int lineHeight() const;
    int bitmapWidth() const;
    // The width of the widest item with the pictures' column.
    int itemsWidth() const;
    // The part of the rectangle the items show in, inside the bars.
    Tav2dRect itemsRect() const;
    std::vector<Item> items_;
    long top_ = 0;
    int left_ = 0;
    int exclusive_ = 1;
    int labelPosition_ = TavRight;
    unsigned short space_ = 4;
    int hBar_ = 0, vBar_ = 0;
    // Where the pointer caught the vertical bar's thumb, from its top,
    // while it drags it; -1 otherwise.
    int grab_ = -1;
    // How many times the items were replaced or moved up, in all and when
    // the first of the last quick clicks on the list came; the row and the
    // time of the last click, none before the first.
    unsigned long changes_ = 0;
    unsigned long changesAtPress_ = 0;
    bool clicked_ = false;
    long clickRow_ = 0;
    uint32_t clickTime_ = 0;
};

// A line through points that a press near one of them drags: the point
// follows the pointer and the stage's hooks hear of the change once, at
// the release.  On a selected line, a press on a segment away from the
// points puts a new point there and drags it.  Moving the actor moves its
// points.
class Tav2dPolyline : public Tav2dActor
{
public:
    Tav2dPolyline(TavDirector* director, unsigned count, const Tav2dPoint* points);
    // Drawn in the make-up's foreground.  The two flags are kept for
    // callers that pass 1 and 0: the points are always copied and the
    // line is open.
    Tav2dPolyline(TavDirector* director, unsigned count, const Tav2dPoint* points, int, int,
                  TavMakeUp* makeUp);
    explicit Tav2dPolyline(TavIStream& in);
    TavActor* copy() const override { return new Tav2dPolyline(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav2dPolyline(in); }

    unsigned count() const { return unsigned(points_.size()); }
    const Tav2dPoint& point(unsigned i) const { return points_[i]; }
    // Transforms the points.
    void apply2d(const Tav2dMatrix& matrix) override;
    using Tav2dActor::apply2d;
    // Ignored past the last point.
    void setPoint(unsigned i, const Tav2dPoint& p);
    // The point within the distance of p, or -1.
    long pointNear(const Tav2dPoint& p, float distance) const;
    // The segment (from point i to i + 1) within the distance of p, or -1.
    long segmentNear(const Tav2dPoint& p, float distance) const;
    // 1 when a press at p would reshape the line.
    int grips(const Tav2dPoint& p) const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;
    void moved() override;

private:
    void fitRect();
    std::vector<Tav2dPoint> points_;
    long dragged_ = -1;
};

// A polyline closed into a polygon and filled with the make-up's
// foreground (the look's foreground without one); its points drag as the
// polyline's do.
class Tav2dPolygon : public Tav2dPolyline
{
public:
    Tav2dPolygon(TavDirector* director, unsigned count, const Tav2dPoint* points)
        : Tav2dPolyline(director, count, points) {}
    explicit Tav2dPolygon(TavIStream& in);
    TavActor* copy() const override { return new Tav2dPolygon(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new Tav2dPolygon(in); }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
};

// A value between a minimum and a maximum, shown as a slider (a knob in
// a groove), a scroll bar (a thumb as long as its slider size) or a thumb
// wheel (turned by dragging, its angle in degrees), running horizontally
// (TavHorizontal) or vertically (TavVertical).  The value goes from the
// minimum to the maximum less the slider size.  Dragging fires the
// callback at each change.
class TavSlider : public TavReliefRectangle
{
public:
    TavSlider(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum, int value);
    explicit TavSlider(TavIStream& in);
    TavActor* copy() const override { return new TavSlider(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavSlider(in); }

    int getValue() const { return value_; }
    // Kept within the range; no callback.
    virtual void setValue(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setRange(int minimum, int maximum);
    // All four at once: the range is put in order, the slider size kept
    // within it and the value within what the size leaves.
    void setValues(int minimum, int maximum, int value, int sliderSize);
    void getValues(int& minimum, int& maximum, int& value, int& sliderSize) const;
    void setPosition(int orientation);
    int getPosition() const { return orientation_; }
    int isVertical() const { return orientation_ == TavVertical; }
    // The steps of an arrow and of a page.
    void setIncrement(int increment);
    int getIncrement() const { return increment_; }
    void setPageIncrement(int increment);
    int getPageIncrement() const { return pageIncrement_; }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;

protected:
    TavSlider(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum,
              int sliderSize, int value, int thickness);
    // The value under a pixel along the length.
    virtual int valueAt(int along) const;
    // The length of the part that shows the value.
    virtual int knobLength() const;
    // Where the value runs: the rectangle less what the ends take.
    virtual int start() const { return 0; }
    int length() const;
    // Moves to the value and fires the callback when it changed.
    void changeTo(int value);
    int minimum_, maximum_, value_;
    int size_ = 0;
    int orientation_;
    int increment_ = 1;
    int pageIncrement_ = 10;
    int grab_ = -1;
};

class TavScrollBar : public TavSlider
{
public:
    // The value runs from minimum to maximum - visible.
    TavScrollBar(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum,
                 int visible, int value);
    explicit TavScrollBar(TavIStream& in);
    TavActor* copy() const override { return new TavScrollBar(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavScrollBar(in); }

    // A press beside the thumb moves the value by a page.
    int handle2d(ZamEvent& event) override;

protected:
    // For a class whose files of the first version hold no scroll bar's
    // record.
    TavScrollBar(TavIStream& in, int laterVersions);
};

// A wheel whose angle is its value in degrees; with arrows, a button at
// each end turns it by the increment.  A continuous wheel fires its
// callback at each step of a drag, another one when the drag ends.
class TavThumbWheel : public TavScrollBar
{
public:
    // A turn of the wheel is 360 units of value.
    TavThumbWheel(TavDirector* director, const Tav2dRect& rect, int value);
    explicit TavThumbWheel(TavIStream& in);
    TavActor* copy() const override { return new TavThumbWheel(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavThumbWheel(in); }

    // Degrees, 0 to 359.
    int angle() const { return ((value_ % 360) + 360) % 360; }
    void arrows(int on);
    int hasArrows() const { return arrows_; }
    void continuous(int on) { continuous_ = on != 0; }
    int isContinuous() const { return continuous_; }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;

protected:
    int start() const override { return arrows_ ? arrowLength() : 0; }
    int knobLength() const override { return 0; }

private:
    int arrowLength() const;
    int arrows_ = 0;
    int continuous_ = 1;
    int dragged_ = 0;
};

// Tabs along the top of a rectangle, one page a tab: the stage shows the
// layer of the chosen tab's page (first, first + 1 ...) and hides the
// other pages' layers.  Choosing a tab fires the callback.
class TavFolder : public TavReliefRectangle
{
public:
    TavFolder(TavDirector* director, const Tav2dRect& rect, unsigned count,
              const char* const* tabs, int firstLayer);
    explicit TavFolder(TavIStream& in);
    TavActor* copy() const override { return new TavFolder(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavFolder(in); }

    unsigned count() const { return unsigned(tabs_.size()); }
    const char* getTab(unsigned i) const;
    const std::vector<std::string>& getLabels() const { return tabs_; }
    long getCurrent() const { return current_; }
    // Shows the tab's page on the stage; no callback.
    void setCurrent(long i);
    // Where the tab lies in the window.
    Tav2dRect tabBox(unsigned i) const;
    // The tab at a point of the window, -1 when none.
    long pointToPosition(int x, int y) const;

    // Editing the tabs.  A tab added goes at the end, its page on the next
    // layer, hidden.  The current tab stays on the same page where it can;
    // a folder without tabs has none current.
    virtual void addLabel(const char* label);
    virtual void removeLabel(unsigned i);
    virtual void setLabel(unsigned i, const char* label);
    virtual void empty();
    // Tabs show at most this many characters of their label; 0 shows all.
    void maxIndexChar(unsigned short count);
    unsigned short getMaxIndexChar() const { return maxIndexChar_; }
    // Left on, choosing a tab leaves the stage's layers as they are: the
    // program shows the pages itself.
    void leaveLayers(int on) { leaveLayers_ = on != 0; }
    int leavesLayers() const { return leaveLayers_; }
    // Widens the folder to show every tab's label whole.
    virtual void fitToContents();

    // A folder draws no focus mark.
    virtual void drawFocus2d(TavCanvas*, const TavMakeUp*, const Tav2dMatrix*) const {}

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handle2d(ZamEvent& event) override;
    void attached(TavStage*) override { setCurrent(current_); }

private:
    std::string shownLabel(unsigned i) const;

    std::vector<std::string> tabs_;
    int firstLayer_ = 1;
    long current_ = 0;
    int leaveLayers_ = 0;
    unsigned short maxIndexChar_ = 0;
};

// A stage's view port on a 3D scene: the scene's window lies in the
// actor's rectangle.  Saved under the class name "TavScene".
class TavSceneActor : public Tav2dActor
{
public:
    TavSceneActor(TavDirector* director, const Tav2dRect& rect);
    explicit TavSceneActor(TavIStream& in);
    TavSceneActor(const TavSceneActor& other);
    ~TavSceneActor() override;
    TavActor* copy() const override { return new TavSceneActor(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavSceneActor(in); }

    // Null until the actor is first put on a stage; kept, out of sight,
    // while the actor is off a stage, and deleted with the actor.
    TavScene* scene() const;
    // The file the port's world is read from and saved to, kept with the
    // panel; empty for none.
    const char* getFileName() const { return fileName_.c_str(); }
    void setFileName(const char* name) { fileName_ = name ? name : ""; }
    void attached(TavStage* stage) override;
    void detached() override;
    // The scene's window follows.
    void moved() override;
    void shown(int on) override;

private:
    class Port;
    Port* port_ = nullptr;
    std::string fileName_;
};

#endif
