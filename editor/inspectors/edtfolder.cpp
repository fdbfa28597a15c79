// EdtFolder's balloon and class record.  The record is TavFolder's own:
// write is inherited, so a saved EdtFolder reads back as either class.
#include "editor/inspectors/edtfolder.h"

namespace {

TavClassInfo* folderClass = nullptr;

} // namespace

int tavinitEdtFolder::_counter = 0;

tavinitEdtFolder::tavinitEdtFolder()
{
    if (_counter++ > 0)
        return;
    folderClass = TavInsertNewType("EdtFolder",
                                   new TavClassInfo("EdtFolder", "TavFolder", &EdtFolder::read));
}

TavClassInfo* EdtFolder::classInfo() const
{
    return folderClass;
}

int EdtFolder::beforeMappingBalloon(const Tav2dPoint& point)
{
    long index = pointToPosition(point.x, point.y);
    if (classNames && index >= 0 && index != getCurrent() &&
        std::size_t(index) < classNames->size())
        setBalloonData((*classNames)[std::size_t(index)].c_str(), nullptr, TavCenter, 0);
    else
        setBalloonData(nullptr, nullptr, TavRight, 2);
    return TavActor::beforeMappingBalloon(point);
}
