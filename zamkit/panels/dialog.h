// ZamDialog: the toolkit's modal dialog.  A gadget panel filled from a
// panel description (a file, or a text compiled into the program), with the
// named callbacks "apply" and "cancel", a cancelled flag, an optional default
// button for the Return key, and a modal wait that a replayed recording
// can drive too.  The standard dialogs and the file selectors derive
// from it.
#ifndef ZAMKIT_PANELS_DIALOG_H
#define ZAMKIT_PANELS_DIALOG_H

#include <zamkit/panels/gadgetcontainer.h>

class ZamButton;
class ZamCursor;

class ZamDialog : public ZamGadgetContainer
{
public:
    // Hidden, without default accelerators.
    ZamDialog(ZamDisplay* display, const char* name, const char* title, const ZamRect& r,
              unsigned long properties, void* transientFor);
    // Reads the panel file; without a rectangle the view takes the size
    // the file gave the panel.
    ZamDialog(ZamDisplay* display, const char* name, const char* title, const char* fileName,
              const ZamRect* r);
    ZamDialog(ZamDisplay* display, const char* name, const char* title, const char* fileName,
              unsigned long properties, const ZamRect* r, void* transientFor);
    ~ZamDialog() override;

    // A text starting with "//" is a panel description, anything else of
    // two characters or more a file name; the attachments are then applied
    // at the current size.
    void fill(const char* description);

    // Kept on the screen, shown, raised; cancelled until applied.
    void show() override;
    virtual void apply();
    virtual void cancel();
    int isCancelled() const { return _cancelled; }
    // Shows the dialog and returns once it is hidden.
    virtual void wait(int grab, ZamCursor* cursor);

    // The button Return activates, drawn with its look's default frame.
    ZamButton* getDefaultButton() const { return _defaultButton; }
    void setDefaultButton(ZamButton* button, int redraw);

    // Keys go to handleKeyDown and handleKeyUp first.
    void handleInput(ZamEvent& event) override;
    void handleResize(ZamRect& r) override;
    // Buttons added learn to become the default when they take the focus.
    void addObject(ZamGraphic* graphic, int redraw) override;
    void addObject(const char* name, ZamGraphic* graphic, int redraw) override;
    int removeObject(ZamGraphic* graphic, int redraw) override;
    void afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override;

    // The base answers Return only; dialogs that cancel on Escape try the
    // Escape handlers too.  1 when the key was taken.
    virtual int handleKeyDown(ZamEvent& event);
    virtual int handleKeyUp(ZamEvent& event);
    int handleEnterKeyDown(ZamEvent& event);
    int handleEnterKeyUp(ZamEvent& event);
    int handleEscapeKeyDown(ZamEvent& event);
    int handleEscapeKeyUp(ZamEvent& event);

    void drawDefaultButton(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip);
    void computeDefaultButtonRegion(ZamRegion& region, const ZamTransformer* t) const;

    // The dialog holding the graphic, or null.
    static ZamDialog* of(const ZamGraphic* graphic);

private:
    void init();
    void replayWait(int grab, ZamCursor* cursor);

    ZamButton* _defaultButton = nullptr;
    int _cancelled = 0;
    // Set while the last key press on the dialog was Return taken for the
    // default button.
    int _enterPressed = 0;
};

int z221dialog();

#endif
