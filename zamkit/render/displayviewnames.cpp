// Finding views by the names they carry.  Only a ZamView has a name.
#include <zamkit/base/display.h>

#include <zamkit/base/hashtable.h>
#include <zamkit/render/view.h>

#include <cstring>

ZamAbstractView* ZamDisplay::getView(const char* name) const
{
    if (!views_ || !name)
        return nullptr;
    for (unsigned long bucket = 0; bucket < views_->bucketCount(); bucket++) {
        for (ZamEntry* entry = views_->chain(bucket); entry; entry = entry->next) {
            auto* view = dynamic_cast<ZamView*>(static_cast<ZamAbstractView*>(entry->value));
            if (view && std::strcmp(view->getName(), name) == 0)
                return view;
        }
    }
    return nullptr;
}
