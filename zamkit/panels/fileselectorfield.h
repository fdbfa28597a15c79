// ZamFileSelectorField: a file name's text field ending on the right in a
// small button.  A click on the button opens a file selector
// centred on the pointer; the name chosen replaces the text and validates
// the field.  The selector is made at the first use and kept, so that it
// opens again on the folder chosen last.  Panels name the class
// "ZamFileSelectorField"; its panel line is the text field's.
#ifndef ZAMKIT_PANELS_FILESELECTORFIELD_H
#define ZAMKIT_PANELS_FILESELECTORFIELD_H

#include <zamkit/panels/textfield.h>

class ZamIFileSelector;

class ZamFileSelectorField : public ZamTextField
{
public:
    // The width of the button square.
    static constexpr unsigned int buttonWidth = 17;

    ZamFileSelectorField(ZamDisplay* display, const char* text, const ZamRect& rect,
                         unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamFileSelectorField(ZamInputFile& file, ZamPalette* palette);
    // The copy has no selector and is not pressed.
    ZamFileSelectorField(const ZamFileSelectorField& source);
    ~ZamFileSelectorField() override;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override;
    int handleEvent(ZamEvent& event) override;
    // The text field's, 18 pixels narrower once it is 19 pixels wide.
    void getTextBBox(ZamRect& rect) const override;

    // The button square through the holder's transformer.
    ZamRect buttonBox() const;
    int isButtonPressed() const { return _pressed; }
    // The selector of the last use, or null before the first.
    ZamIFileSelector* getFileSelector() const { return _selector; }

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

private:
    void openSelector();

    ZamIFileSelector* _selector = nullptr;
    int _pressed = 0;
};

int z221filesel();

#endif
