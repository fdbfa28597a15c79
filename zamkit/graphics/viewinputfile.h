// ZamViewInputFile: the panel reader of a container.  After each object
// block it reads the container's fields of the object line (flags, name,
// interactor) and adds the object to the container, without redrawing.
// It also reads the "SmartSets" block, whose sets the container keeps
// until it goes.  Made by ZamContainer::createInputFile.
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
    // "SmartSets"; others go to ZamInputFile.  A set that cannot be made
    // fails the read, and the sets of the block are deleted.
    int parseBlock(const char* keyword) override;
    // Reads the whole description into the container; 1 when it was read
    // without error and declared at least one object.
    virtual int readAll(ZamContainer* container);

protected:
    ZamContainer* _container = nullptr;
};

#endif
