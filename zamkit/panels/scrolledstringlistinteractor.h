// The scrolled-list interactors: those of the string list, plus the
// report of a bar changed by the user, so that a panel can react to
// scrolling.  The default one is registered as "ScrolledStringList".
#ifndef ZAMKIT_PANELS_SCROLLEDSTRINGLISTINTERACTOR_H
#define ZAMKIT_PANELS_SCROLLEDSTRINGLISTINTERACTOR_H

#include <zamkit/panels/stringlistinteractor.h>
#include <zamkit/render/rect.h>

class ZamScrollBar;
class ZamScrolledStringList;
class ZamViewScrolledStringListInteractor;

class ZamHScrolledStringListInteractor : public ZamHStringListInteractor
{
public:
    virtual void scrollBarChanged(ZamScrolledStringList* list, ZamScrollBar* bar,
                                  ZamPosition orientation) = 0;
};

// Forwards to its view interactor with the list's container.
class ZamVHScrolledStringListInteractor : public ZamHScrolledStringListInteractor
{
public:
    explicit ZamVHScrolledStringListInteractor(ZamViewScrolledStringListInteractor* view)
        : _view(view) {}

    void select(ZamStringList* list, unsigned short position) override;
    void unSelect(ZamStringList* list, unsigned short position) override;
    void doIt(ZamStringList* list) override;
    void scrollBarChanged(ZamScrolledStringList* list, ZamScrollBar* bar,
                          ZamPosition orientation) override;

private:
    ZamViewScrolledStringListInteractor* _view;
};

class ZamViewScrolledStringListInteractor : public ZamViewStringListInteractor
{
public:
    ZamViewScrolledStringListInteractor();

    const char* className() const override { return "ScrolledStringList"; }
    const char* objectClassName() const override;
    // The scrolled list handling the current event reports the change.
    virtual void scrollBarChanged(ZamContainer* container, ZamScrollBar* bar,
                                  ZamPosition orientation);
};

ZamViewObjectInteractor* CreateViewScrolledStringListInteractor();

int z221vsclint();

#endif
