// The message dialogs: a message of one or more lines beside an icon, with
// OK and, unless the dialog type says otherwise, Cancel.  The dialog grows
// with its message, keeps a lone OK centred, adapts to the display's look
// when shown (its own icon per look, the window colour in the Windows
// look), and answers 1 when applied, 0 when cancelled.  The four variants
// differ in title and icon.
#ifndef ZAMKIT_PANELS_MESSAGEDIALOG_H
#define ZAMKIT_PANELS_MESSAGEDIALOG_H

#include <zamkit/panels/dialog.h>
#include <zamkit/render/looks.h>

class ZamBitmap;
class ZamColor;

// 0 shows OK only; any other value OK and Cancel.
using ZamIDialogType = int;

class ZamIMessageDialog : public ZamDialog
{
public:
    // A null description takes the built-in panel.
    ZamIMessageDialog(ZamDisplay* display, const char* message, const char* description,
                      ZamIDialogType type, void* transientFor);
    ZamIMessageDialog(ZamDisplay* display, const char* const* lines, unsigned short count,
                      int copy, const char* description, ZamIDialogType type, void* transientFor);
    ~ZamIMessageDialog() override;

    // The message; neither form resizes the dialog: fitToString does.
    void setString(const char* message);
    void setString(const char* const* lines, unsigned short count, int copy);
    // At least the panel's size, else the message plus the panel's margins.
    void fitToString();
    // Null is ignored; a deep bitmap without a mask gets one.
    void setBitmap(ZamBitmap* bitmap);
    // The window and the message.
    void setBackground(ZamColor* color) override;

    // 1 when applied, 0 when cancelled.
    int getResult() const { return isCancelled() ? 0 : 1; }
    int get(int grab, ZamCursor* cursor);

    void show() override;
    int handleKeyDown(ZamEvent& event) override;
    int handleKeyUp(ZamEvent& event) override;
    // Adapts the dialog to a new look; called by show when the look
    // changed since the last time.
    virtual void changeLook();
    void checkLook();

    unsigned int getInitialWidth() const { return _initialWidth; }
    unsigned int getInitialHeight() const { return _initialHeight; }

private:
    void initialize(const char* description, ZamIDialogType type);
    static void resized(ZamView* view, ZamRect& rect, void* arg);

    unsigned int _initialWidth = 0;
    unsigned int _initialHeight = 0;
    unsigned int _horizontalMargin = 0;
    unsigned int _verticalMargin = 0;
    ZamLookStyle _lastLook = ZamLookMotif;
    int _lookAdapted = 0;
    // The background the dialog had before the Windows look changed it.
    ZamColor* _savedBackground = nullptr;
};

// The variants: a title and an icon of their kind.
class ZamIKindDialog : public ZamIMessageDialog
{
public:
    ZamIKindDialog(ZamDisplay* display, const char* const* lines, unsigned short count, int copy,
                   const char* description, ZamIDialogType type, void* transientFor,
                   const char* title, const char* kind);
    void changeLook() override;

private:
    const char* _kind;
};

class ZamIQuestionDialog : public ZamIKindDialog
{
public:
    ZamIQuestionDialog(ZamDisplay* display, const char* const* lines, unsigned short count,
                       int copy, const char* description, ZamIDialogType type,
                       void* transientFor);
};

class ZamIInformationDialog : public ZamIKindDialog
{
public:
    ZamIInformationDialog(ZamDisplay* display, const char* const* lines, unsigned short count,
                          int copy, const char* description, ZamIDialogType type,
                          void* transientFor);
};

class ZamIErrorDialog : public ZamIKindDialog
{
public:
    ZamIErrorDialog(ZamDisplay* display, const char* const* lines, unsigned short count,
                    int copy, const char* description, ZamIDialogType type, void* transientFor);
};

class ZamIWarner : public ZamIKindDialog
{
public:
    ZamIWarner(ZamDisplay* display, const char* const* lines, unsigned short count, int copy,
               const char* description, ZamIDialogType type, void* transientFor);
};

// The icon of a kind ("question", "info", "error", "warning") in the
// display's look, "<look>/<kind>": one the display holds, else read through
// the search path; when neither, a warning and the display's default
// bitmap.
ZamBitmap* SetMessageDialogBitmap(ZamDisplay* display, const char* kind);

#endif
