// The scrolled-string-list look handlers: where the bars of a scrolled
// list go in each look, and whether they take the list's colours.  In
// Motif and Windows a bar lies beside the list part; in Windows 95 it
// overlaps the list's frame by 2 pixels and is 4 shorter.
// A display makes one handler per look it uses, through the factories that
// the three look modules register for ZamScrolledStringList.
#ifndef ZAMKIT_PANELS_SCROLLEDSTRINGLISTLFHANDLER_H
#define ZAMKIT_PANELS_SCROLLEDSTRINGLISTLFHANDLER_H

#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/rect.h>

class ZamScrolledStringList;

class ZamScrolledStringListLFHandler : public ZamObjectLFHandler
{
public:
    using ZamObjectLFHandler::ZamObjectLFHandler;

    // Where the bar of the orientation goes, untransformed.
    virtual void scrollBarBBox(const ZamScrolledStringList* list, ZamPosition orientation,
                               ZamRect& rect) const;
    virtual int propagateColors() const = 0;

protected:
    // The bar's cross size: its own, else the look's default.
    unsigned int crossSize(const ZamScrolledStringList* list, ZamPosition orientation) const;
};

class ZamScrolledStringListMLFHandler : public ZamScrolledStringListLFHandler
{
public:
    using ZamScrolledStringListLFHandler::ZamScrolledStringListLFHandler;

    int propagateColors() const override { return 1; }
};

class ZamScrolledStringListWLFHandler : public ZamScrolledStringListLFHandler
{
public:
    using ZamScrolledStringListLFHandler::ZamScrolledStringListLFHandler;

    int propagateColors() const override { return 0; }
};

class ZamScrolledStringListW95LFHandler : public ZamScrolledStringListWLFHandler
{
public:
    using ZamScrolledStringListWLFHandler::ZamScrolledStringListWLFHandler;

    void scrollBarBBox(const ZamScrolledStringList* list, ZamPosition orientation,
                       ZamRect& rect) const override;
};

ZamObjectLFHandler* CreateScrolledStringListMLFHandler(ZamDisplay* display,
                                                       ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrolledStringListWLFHandler(ZamDisplay* display,
                                                       ZamLookFeelHandler* lookFeelHandler);
ZamObjectLFHandler* CreateScrolledStringListW95LFHandler(ZamDisplay* display,
                                                         ZamLookFeelHandler* lookFeelHandler);

// The look modules: each registers its factory once.
int z221mlfsclist();
int z221wlfsclist();
int z221w95lfsclist();

#endif
