// The text-field interactors, through which a program filters the
// characters typed into a field, reacts to Return or takes control keys:
// it derives from ZamViewTextFieldInteractor, registers the subclass by
// name and gives it to the field in its panel.  The field reaches it
// through its holder's ZamHTextFieldInteractor; the default one, made
// under "TextField", calls the field's own operations.
#ifndef ZAMKIT_PANELS_TEXTFIELDINTERACTOR_H
#define ZAMKIT_PANELS_TEXTFIELDINTERACTOR_H

#include <zamkit/graphics/gadgetholder.h>

class ZamTextField;
class ZamViewTextFieldInteractor;

class ZamHTextFieldInteractor : public ZamHGadgetInteractor
{
public:
    virtual int check(ZamTextField* field, unsigned short key) = 0;
    virtual int validate(ZamTextField* field) = 0;
    virtual int handleControl(ZamTextField* field, unsigned short key) = 0;
};

// Forwards to its view interactor with the field's container.
class ZamVHTextFieldInteractor : public ZamHTextFieldInteractor
{
public:
    explicit ZamVHTextFieldInteractor(ZamViewTextFieldInteractor* view) : _view(view) {}

    int check(ZamTextField* field, unsigned short key) override;
    int validate(ZamTextField* field) override;
    int handleControl(ZamTextField* field, unsigned short key) override;

private:
    ZamViewTextFieldInteractor* _view;
};

class ZamViewTextFieldInteractor : public ZamViewGadgetInteractor
{
public:
    ZamViewTextFieldInteractor();

    const char* className() const override { return "TextField"; }
    const char* objectClassName() const override;
    // The field's own operations; the container is not used.
    virtual int check(ZamContainer* container, ZamTextField* field, unsigned short key);
    virtual int validate(ZamContainer* container, ZamTextField* field);
    virtual int handleControl(ZamContainer* container, ZamTextField* field, unsigned short key);
};

ZamViewObjectInteractor* CreateViewTextFieldInteractor();

int z221vtfinter();

#endif
