/*
 * Implements the counting and naming of resources; since the last unLock deletes the object, a
 * counted resource must be made with new.
 */
#include <zamkit/base/resource.h>

ZamResource::~ZamResource() = default;

void ZamResource::unLock()
{
    if (--count_ == 0)
        delete this;
}

void ZamResource::setName(const char* name)
{
    storeName(name);
}

void ZamResource::storeName(const char* name)
{
    if (name)
        name_ = name;
    else
        name_.reset();
}
