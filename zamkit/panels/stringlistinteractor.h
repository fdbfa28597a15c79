// The string-list interactors, through which a panel changes what
// selecting, unselecting and activating an item does: a program derives
// from ZamViewStringListInteractor, registers the subclass by name and
// gives it to the list in its panel.  The list reaches it through its
// holder's ZamHStringListInteractor; the default one, made under
// "StringList", calls the list's own operations.
#ifndef ZAMKIT_PANELS_STRINGLISTINTERACTOR_H
#define ZAMKIT_PANELS_STRINGLISTINTERACTOR_H

#include <zamkit/graphics/gadgetholder.h>

class ZamStringList;
class ZamViewStringListInteractor;

class ZamHStringListInteractor : public ZamHGadgetInteractor
{
public:
    virtual void select(ZamStringList* list, unsigned short position) = 0;
    virtual void unSelect(ZamStringList* list, unsigned short position) = 0;
    virtual void doIt(ZamStringList* list) = 0;
};

// Forwards to its view interactor with the list's container and its
// holder's transformer.
class ZamVHStringListInteractor : public ZamHStringListInteractor
{
public:
    explicit ZamVHStringListInteractor(ZamViewStringListInteractor* view) : _view(view) {}

    void select(ZamStringList* list, unsigned short position) override;
    void unSelect(ZamStringList* list, unsigned short position) override;
    void doIt(ZamStringList* list) override;

private:
    ZamViewStringListInteractor* _view;
};

class ZamViewStringListInteractor : public ZamViewGadgetInteractor
{
public:
    ZamViewStringListInteractor();

    const char* className() const override { return "StringList"; }
    const char* objectClassName() const override;
    // The list's own operations; container and transformer are not used.
    virtual void select(ZamContainer* container, ZamTransformer* t, ZamStringList* list,
                        unsigned short position);
    virtual void unSelect(ZamContainer* container, ZamTransformer* t, ZamStringList* list,
                          unsigned short position);
    virtual void doIt(ZamContainer* container, ZamStringList* list);

protected:
    // For subclasses that bring a holder-side interactor of their own.
    explicit ZamViewStringListInteractor(ZamHGadgetInteractor* interactor)
        : ZamViewGadgetInteractor(interactor) {}
};

ZamViewObjectInteractor* CreateViewStringListInteractor();

int z221vslinter();

#endif
