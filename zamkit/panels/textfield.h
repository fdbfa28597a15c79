// ZamTextField: the one-line text entry gadget.  It holds a text, a
// cursor, a selection and the index of the first character shown (it
// scrolls by whole characters), an alignment and an optional maximum
// length.  A read-only field shows the translation of its text through the
// message database.  Drawing is shared by the looks, which supply the
// frame, the palettes and the cursor (ZamTextFieldLFHandler); keys, mouse,
// clipboard and the blinking cursor are handled in textfieldinput.cpp.
//
// Positions are 16-bit, so a field never holds more than maxLength
// characters: longer texts are refused, never cut.
#ifndef ZAMKIT_PANELS_TEXTFIELD_H
#define ZAMKIT_PANELS_TEXTFIELD_H

#include <zamkit/graphics/gadget.h>
#include <zamkit/render/timer.h>

class ZamTextFieldLFHandler;

class ZamTextField : public ZamGadget
{
public:
    // Bits of the flag word.
    static constexpr unsigned int readOnlyFlag = 0x1;
    static constexpr unsigned int alignmentFlag = 0x2;
    static constexpr unsigned int maxLengthFlag = 0x4;
    static constexpr unsigned int keepFocusFlag = 0x8;
    // The longest text a field holds.
    static constexpr int maxLength = 32767;

    ZamTextField(ZamDisplay* display, const char* text, const ZamRect& rect,
                 unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // Sized to the text.
    ZamTextField(ZamDisplay* display, const ZamPoint& point, const char* text,
                 unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // "<gadget> [alignment] [maximum length] display-start "text"", the two
    // numbers present when the flag word has their bits.  With noRead the
    // reading stops after the gadget part.
    ZamTextField(ZamInputFile& file, ZamPalette* palette, unsigned short noRead);
    ZamTextField(const ZamTextField& source);
    ~ZamTextField() override;

    // Gadget operations.
    void setFont(ZamFont* font) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setPalette(ZamPalette* palette) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "TextField".
    const char* getDefaultInteractor() const override;
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    int handleEvent(ZamEvent& event) override;
    int classFocusable() const override { return 1; }

    // The text shown: the text itself, or its translation when read-only.
    virtual const char* getMessage() const;
    // Runs the secondary callbacks; every change of the text comes here.
    virtual void labelChanged();
    // Inserts the key's character; 0 refuses it.
    virtual int check(unsigned short key);
    // Return: the value attribute, the focus move and the main callbacks.
    virtual int validate();
    // The control and movement keys; 0 when the key did nothing.
    virtual int handleControl(unsigned short key);
    // The area the text is drawn in, before the margins.
    virtual void getTextBBox(ZamRect& rect) const;
    virtual int handleKeyDown(ZamEvent& event);
    virtual int handleButtonDown(ZamEvent& event);
    virtual int handleButtonDragged(ZamEvent& event);
    virtual int handleButtonUp(ZamEvent& event);
    virtual int handleDoubleClick(ZamEvent& event);
    virtual int handleTripleClick(ZamEvent& event);

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // Text and values.  A text longer than maxLength is refused with a
    // warning.
    const char* getLabel() const { return _text; }
    void setLabel(const char* text, int redraw);
    void internalSetLabel(const char* text, int redraw);
    void setValue(long value, int redraw);
    // "%.f" without a format.
    void setValue(float value, const char* format, int redraw);
    int getIntValue() const;
    float getFloatValue() const;
    void fitToLabel();

    // Positions, clamped to the text; none of them redraws.
    short getCursorPosition() const { return _cursorPosition; }
    void setCursorPosition(short position);
    short getTextPosition() const { return _displayStart; }
    void setTextPosition(short position);
    int isCursorShown() const { return _cursorShown; }
    void showCursor(int shown, int redraw);
    // The character under the point (by column); a null transformer
    // means the holder's.
    short pointToPosition(const ZamPoint& point, const ZamTransformer* t) const;
    // Scrolls so that the position shows, the area as full as can be.
    void ensureVisible(short position, const ZamTransformer* t);
    // The word, run of blanks or single separator around the position.
    void locateWord(short position, short& start, short& end) const;

    // Selection: stored as given; a non-empty one takes the selection.
    short getSelectionStart() const { return _selectionStart; }
    short getSelectionEnd() const { return _selectionEnd; }
    void setSelection(short start, short end);
    void removeSelection();

    // Editing state and look.
    int isEditable() const { return (_flags & readOnlyFlag) == 0; }
    void setEditable(int editable);
    int getChangeFocusOnValidation() const { return (_flags & keepFocusFlag) == 0; }
    void setChangeFocusOnValidation(int change);
    ZamPosition getAlignment() const { return _alignment; }
    void setAlignment(ZamPosition alignment) { _alignment = alignment; }
    short getMaxLength() const { return _maxLength; }
    // Negative: no limit.
    void setMaxLength(short length) { _maxLength = length; }
    void makePalette();
    ZamPalette* getWHighlight();
    ZamPalette* getWDefault();

    // Text, selection and cursor over the frame.
    void drawText(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const;

    // Input (textfieldinput.cpp).
    int handleSelectionKey(ZamEvent& event);
    int iCallCheck(unsigned short key);
    int iCallValidate();
    int iCallHandleControl(unsigned short key);
    void killLeft();
    void killRight();
    void copyToClipboard();
    void pasteFromClipboard(int redraw);

    // Set by a double click, cleared by a press: drags select whole words.
    static int IsSelectingWord;
    // The field whose cursor blinks, the one with the focus.
    static ZamTextField* _blinkingField;
    // The word of the last double click.
    static short WordStart;
    static short WordEnd;
    // Destroys the blink timer (textfieldinput.cpp).
    static void StopBlinking();

protected:
    const ZamTextFieldLFHandler* handler() const;
    // The text area of a text box: inside the thickness and the margins.
    ZamRect textArea(const ZamRect& box) const;
    // The x where the shown text starts, by the alignment.
    int textOrigin(const ZamRect& area) const;
    int textWidth(const char* text, int length) const;
    int messageLength() const;
    // The text box through t, or the holder's transformer when t is null.
    ZamRect mappedTextBox(const ZamTransformer* t) const;
    // Takes a text built by an edit; refuses it when too long.
    bool replaceText(const char* text);

    char* _text = nullptr;
    short _cursorPosition = 0;
    short _displayStart = 0;
    int _cursorShown = 0;
    short _selectionStart = -1;
    short _selectionEnd = -1;
    ZamPosition _alignment = ZamPosLeft;
    ZamPalette* _highlightPalette = nullptr;
    ZamPalette* _defaultPalette = nullptr;
    short _maxLength = -1;
    short _anchor = -1;
};

// The blinking cursor's timer, shared by all fields: one-shot, armed
// again while a field blinks.
class ZamBlinkTimer : public ZamTimer
{
public:
    explicit ZamBlinkTimer(ZamDisplay* display);

    void doIt() override;
};

// Hooks for input-method support.  The field calls the first two; a
// program may replace them through the hook table.
struct ZamTextFieldHooks
{
    // 0: not handled; 2: handled, no further; other: the field goes on.
    int (*filterEvent)(ZamTextField* field, ZamEvent& event);
    void (*configure)(ZamTextField* field, int arg);
};
ZamTextFieldHooks& ZamGetTextFieldHooks();
int _ZamTextFieldFilterEvent(ZamTextField* field, ZamEvent& event);
void _ZamTextFieldConfigure(ZamTextField* field, int arg);
int _ZamTextFilterEvent(void* text, ZamEvent& event);
void _ZamTextConfigure(void* text, int arg);
void _ZamTextFieldResetLabel(ZamTextField* field);
int _ZamInputContextSetFocus(void* context, void* window);
void _ZamInputContextSetSameFocus(void* context, void* window);
void _ZamSetIgnoreInputContext(void* context, int ignore);

int z221textfd();

#endif
