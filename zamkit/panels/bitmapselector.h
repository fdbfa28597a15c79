// ZamIBitmapSelector: the file selector with a preview of the chosen file
// as a bitmap.  A picture larger than the preview area shows from its
// top-left corner with scroll bars, a smaller one centred without them.
#ifndef ZAMKIT_PANELS_BITMAPSELECTOR_H
#define ZAMKIT_PANELS_BITMAPSELECTOR_H

#include <zamkit/panels/fileselector.h>

class ZamIcon;
class ZamSCGadgetContainerRectangle;

class ZamIBitmapSelector : public ZamIFileSelector
{
public:
    // A null description takes the built-in panel, whose preview area is
    // the object "viewer".
    ZamIBitmapSelector(ZamDisplay* display, const char* directory, const char* filter,
                       const char* description, void* transientFor);
    ~ZamIBitmapSelector() override;

    // Also reads the file as a bitmap and shows it.
    void setResult(const char* name) override;
    // Also hides the preview.
    void writtenChoice() override;

    // The preview's icon, or null without a preview area.
    ZamIcon* getIcon() const;
    ZamSCGadgetContainerRectangle* getViewer() const;

private:
    // Places the icon in the viewer and shows the bars it needs; a bar
    // shows at equal sizes when barAtEqualSize is set.
    void place(bool barAtEqualSize);
    void hideIcon();
    static void resized(ZamView* view, ZamRect& rect, void* arg);
};

#endif
