// ZamViewRectangle: a filled rectangle of a container that is really a
// child window.  The window is made on demand (when the rectangle is
// first drawn into a window, added to a gadget container, or asked for)
// and then follows the rectangle's place and size; it goes with the
// rectangle.  The viewers use one as the area of their 3D view.
//
// ZamGadgetContainerRectangle puts a gadget container there, optionally
// filled from a panel description file.  Drawn into a bitmap, a rectangle
// makes no window; hidden, it draws its outline and its class name.
#ifndef ZAMKIT_PANELS_VIEWRECTANGLE_H
#define ZAMKIT_PANELS_VIEWRECTANGLE_H

#include <zamkit/graphics/rectangle.h>

#include <string>

class ZamGadgetContainer;
class ZamView;

class ZamViewRectangle : public ZamFilledRectangle
{
public:
    // The display's default palette when none is given.
    ZamViewRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette);
    // "x y width height".
    ZamViewRectangle(ZamInputFile& file, ZamPalette* palette);
    // The copy has no window yet.
    ZamViewRectangle(const ZamViewRectangle& source);
    ~ZamViewRectangle() override;

    // Makes the window as a child of the port's view, on the rectangle
    // through the transformer: only when visible, without one yet, and
    // for a port that is a window.
    virtual void makeView(ZamPort* port, const ZamTransformer* t);
    // Made on demand in the container that holds the rectangle; null
    // while none can be made.
    virtual ZamView* getView() const;

    void show();
    void hide();
    int isShown() const { return _visible; }

    void setBackground(ZamColor* color) override;
    // Outline only in xor or equivalence mode; the outline and class name
    // when hidden; otherwise the window follows and is shown.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

protected:
    ZamView* _view = nullptr;
    int _visible = 1;
};

class ZamGadgetContainerRectangle : public ZamViewRectangle
{
public:
    ZamGadgetContainerRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette);
    // The rectangle, then the file name quoted ("" for none).
    ZamGadgetContainerRectangle(ZamInputFile& file, ZamPalette* palette);
    ZamGadgetContainerRectangle(const ZamGadgetContainerRectangle& source);

    // A gadget container without default accelerators, filled from the
    // file when one is named.
    void makeView(ZamPort* port, const ZamTransformer* t) override;
    virtual ZamGadgetContainer* getGadgetContainer() const;

    // Stores a copy of the name (none for null or ""), then reads again.
    void setFilename(const char* name, int redraw);
    const char* getFilename() const { return _filename.c_str(); }
    // Empties the container and fills it from the file.
    void readFile(int redraw);

    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

protected:
    std::string _filename;
};

int z221rectview();
int z221rectgadc();

#endif
