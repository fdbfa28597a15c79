// The molecule viewer's application: Chemscope makes the two panels as
// laid out; ChemscopeN, the one the program runs, makes the working main
// panel with its 3D view and the About panel, fixed in size and transient
// for the main panel.
#ifndef CHEMSCOPE_APP_CHEMSCOPE_H
#define CHEMSCOPE_APP_CHEMSCOPE_H

#include <zamkit/panels/application.h>

class Chemscope : public ZamApplication
{
public:
    using ZamApplication::ZamApplication;
    void makePanels() override;
};

class ChemscopeN : public Chemscope
{
public:
    using Chemscope::Chemscope;
    // Ends the program with status 1 when the first molecule cannot be
    // shown.
    void makePanels() override;
};

#endif
