// ZamGadgetViewInputFile: the panel reader of a gadget container.  When the
// header's creator class names a gadget writer (it contains "Gadget"),
// every object line ends with gadget data: a flag word, then what the
// flags announce (callback names, focus-chain names, attachments), applied
// to the object the container reader has just added.  It also reads the
// "Size", "Background" and "GeometryHandlers" blocks.
//
// Made only by ZamGadgetContainer::createInputFile.  Data that the flags
// announce but the text lacks fails the read with a message; the objects
// added before stay in the container.
#ifndef ZAMKIT_PANELS_GADGETVIEWINPUTFILE_H
#define ZAMKIT_PANELS_GADGETVIEWINPUTFILE_H

#include <zamkit/graphics/viewinputfile.h>

class ZamSymbol;

class ZamGadgetViewInputFile : public ZamViewInputFile
{
public:
    // Gadget data flags of an object line.
    static constexpr unsigned long insensitiveFlag = 0x0002;
    static constexpr unsigned long callbackFlag = 0x0004;
    static constexpr unsigned long secondaryCallbackFlag = 0x0400;
    static constexpr unsigned long nextFocusFlag = 0x0800;
    static constexpr unsigned long previousFocusFlag = 0x1000;
    static constexpr unsigned long firstFocusFlag = 0x2000;
    static constexpr unsigned long lastFocusFlag = 0x4000;

    using ZamViewInputFile::ZamViewInputFile;

    ZamGraphic* readObject() override;
    // "Size", "Background" and "GeometryHandlers"; others go to the
    // container reader.
    int parseBlock(const char* keyword) override;

private:
    // One quoted name the flags announce, as a symbol (null for ""); 0
    // after a message when the text has none.
    int readName(const char* what, ZamSymbol*& name);
    int readGadgetData(ZamGraphic* graphic);
};

#endif
