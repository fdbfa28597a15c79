// ZamViewInputFile: the panel reader of a container.  After each object
// block it reads the container's fields of the object line (flags, name,
// interactor) and adds the object to the container, without redrawing.
// Made by ZamContainer::createInputFile.
#ifndef ZAMKIT_GRAPHICS_VIEWINPUTFILE_H
#define ZAMKIT_GRAPHICS_VIEWINPUTFILE_H

#include <zamkit/graphics/inputfile.h>

class ZamContainer;

class ZamViewInputFile : public ZamInputFile
{
public:
    // Object flags of an object line.
    static constexpr long hiddenFlag = 2;
    static constexpr long nameFlag = 32;
    static constexpr long interactorFlag = 64;

    using ZamInputFile::ZamInputFile;

    ZamGraphic* readObject() override;
    // Reads the whole description into the container; 1 when it was read
    // without error and declared at least one object.
    virtual int readAll(ZamContainer* container);

protected:
    ZamContainer* _container = nullptr;
};

#endif
