// MainpanelN: the molecule viewer's working window.  It builds the 3D view
// in the panel's drawing area (init), maps the eleven controls onto the
// molecule display, keeps the controls showing what the display does, and
// shows in the field "info" the element under the pointer.
#ifndef CHEMSCOPE_APP_MAINPANELN_H
#define CHEMSCOPE_APP_MAINPANELN_H

#include "mainpanel.h"

#include <moleculeview.h>

#include <memory>

class ZamApplication;

class MainpanelN : public Mainpanel
{
public:
    using Mainpanel::Mainpanel;

    // Builds the 3D part once, after initialize, and shows "benzene" in
    // lines.  0, after the message, when it cannot be read.
    int init(ZamDisplay* display);

    void others(ZamGraphic* graphic) override;
    void spin(ZamGraphic* graphic) override;
    void highquality(ZamGraphic* graphic) override;
    void carbon(ZamGraphic* graphic) override;
    void hydrogen(ZamGraphic* graphic) override;
    void opaque(ZamGraphic* graphic) override;
    void molecule(ZamGraphic* graphic) override;
    void quit(ZamGraphic* graphic) override;
    void mode(ZamGraphic* graphic) override;
    void about(ZamGraphic* graphic) override;
    void oxygen(ZamGraphic* graphic) override;

    // The read-out's text in the field "info", redrawn when it changes.
    void showInfo(const char* text);

private:
    // "Opaque" shows the producer's opaque switch inverted.
    void showOpaque(int redraw);

    std::unique_ptr<MoleculeView> molecules_;
};

// The end of the program: the molecule's display with its director goes
// first, then the application with its panels; the status is 0.
[[noreturn]] void QuitViewer(ZamApplication* application, std::unique_ptr<MoleculeView> view);

#endif
