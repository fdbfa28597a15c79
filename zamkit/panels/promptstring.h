// ZamIPromptString: the dialog that asks for a string, typed in a text
// field, chosen from a list of proposals, or (not editable) only chosen
// from the list.  get answers the string, or null when cancelled.
#ifndef ZAMKIT_PANELS_PROMPTSTRING_H
#define ZAMKIT_PANELS_PROMPTSTRING_H

#include <zamkit/panels/dialog.h>

class ZamIPromptString : public ZamDialog
{
public:
    // The message over the field; with count > 0 the labels are the
    // choices (copied when copy is non-zero, else adopted).  A null
    // description takes the built-in panel of the mode.
    ZamIPromptString(ZamDisplay* display, const char* message, const char* const* labels,
                     unsigned short count, int copy, int editable, const char* description,
                     void* transientFor);
    ~ZamIPromptString() override;

    // The text over the field; does not resize the dialog.
    void setString(const char* message);
    // Rebuilds the dialog from the built-in panel of the mode, keeping the
    // message.
    void setLabels(const char* const* labels, unsigned short count, int copy, int editable);
    // Preselects an answer: the list's item of that text and the whole text
    // in the field.  An answer outside the choices of a prompt that only
    // chooses is refused with a warning.
    void setResult(const char* text);
    const char* getResult() const;
    const char* get(int grab, ZamCursor* cursor);

    int handleKeyDown(ZamEvent& event) override;
    int handleKeyUp(ZamEvent& event) override;

private:
    // The callbacks of the list and the field.
    void bind();
};

int z221prompt();

#endif
