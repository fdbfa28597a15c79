// The class records of the 2D actors, with their readers, so that the
// records of a .tav panel find the classes they name, and each 2D class's
// classInfo.
#include "core/classtable.h"

#include <tav/actor2d.h>
#include <tav/combobox.h>
#include <tav/decor.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/indexedset.h>
#include <tav/menu.h>
#include <tav/menubar.h>

// The record is looked up at the first call and the result is kept for the whole run, even a null
// one, so classInfo must not be called before the class's record is in place. The name is given
// apart from the class because the two can differ: TavSceneActor goes by "TavScene".
#define TAV_CLASS_INFO(Class, Name)                                            \
    TavClassInfo* Class::classInfo() const                                     \
    {                                                                          \
        static TavClassInfo* info = TavFindType(Name);                         \
        return info;                                                           \
    }
// Each name must be spelled as in the first column of the table below. The compiler sees only a
// string, so a misspelling shows up no earlier than the lookup at run time.
TAV_CLASS_INFO(Tav2dActor, "Tav2dActor")
TAV_CLASS_INFO(TavReliefRectangle, "TavReliefRectangle")
TAV_CLASS_INFO(TavReliefLabel, "TavReliefLabel")
TAV_CLASS_INFO(TavButton, "TavButton")
TAV_CLASS_INFO(TavCluster, "TavCluster")
TAV_CLASS_INFO(TavToggle, "TavToggle")
TAV_CLASS_INFO(TavTextField, "TavTextField")
TAV_CLASS_INFO(TavStringList, "TavStringList")
TAV_CLASS_INFO(TavSceneActor, "TavScene")
TAV_CLASS_INFO(Tav2dPolyline, "Tav2dPolyline")
TAV_CLASS_INFO(Tav2dPolygon, "Tav2dPolygon")
TAV_CLASS_INFO(TavSlider, "TavSlider")
TAV_CLASS_INFO(TavScrollBar, "TavScrollBar")
TAV_CLASS_INFO(TavThumbWheel, "TavThumbWheel")
TAV_CLASS_INFO(TavFolder, "TavFolder")
TAV_CLASS_INFO(TavPopupMenu, "TavPopupMenu")
TAV_CLASS_INFO(TavMenuBar, "TavMenuBar")
TAV_CLASS_INFO(TavComboBox, "TavComboBox")
TAV_CLASS_INFO(TavDecor, "TavDecor")
TAV_CLASS_INFO(TavLinkImage, "TavLinkImage")
TAV_CLASS_INFO(Tav3dLinkImage, "Tav3dLinkImage")
TAV_CLASS_INFO(TavFrame, "TavFrame")

namespace {

// Each row gives a class's name, the name of its base and the function that reads its record.
// Bases are linked by name, and each one but TavActor has its own row above the rows that use it;
// a new class keeps to that by going below its base. TavOffScene has a null reader, so this table
// offers no way to read one from a file. Nothing here uses the table by its name: its constructor
// does the work during static initialisation, whose order between source files C++ leaves open, so
// another file's static objects cannot count on these records.
const tavkit::ClassTable classes2d{
    {"Tav2dActor", "TavActor", &Tav2dActor::read},
    {"TavReliefRectangle", "Tav2dActor", &TavReliefRectangle::read},
    {"TavReliefLabel", "Tav2dActor", &TavReliefLabel::read},
    {"TavButton", "TavReliefLabel", &TavButton::read},
    {"TavCluster", "TavReliefLabel", &TavCluster::read},
    {"TavToggle", "TavReliefLabel", &TavToggle::read},
    {"TavTextField", "TavReliefLabel", &TavTextField::read},
    {"TavStringList", "TavReliefRectangle", &TavStringList::read},
    {"TavScene", "Tav2dActor", &TavSceneActor::read},
    {"TavOffScene", "TavScene", nullptr},
    {"Tav2dPolyline", "Tav2dActor", &Tav2dPolyline::read},
    {"Tav2dPolygon", "Tav2dPolyline", &Tav2dPolygon::read},
    {"TavSlider", "TavReliefRectangle", &TavSlider::read},
    {"TavScrollBar", "TavSlider", &TavScrollBar::read},
    {"TavThumbWheel", "TavScrollBar", &TavThumbWheel::read},
    {"TavFolder", "TavReliefRectangle", &TavFolder::read},
    {"TavPopupMenu", "Tav2dActor", &TavPopupMenu::read},
    {"TavMenuBar", "TavReliefRectangle", &TavMenuBar::read},
    {"TavComboBox", "TavTextField", &TavComboBox::read},
    {"TavDecor", "Tav2dActor", &TavDecor::read},
    {"TavLinkImage", "Tav2dActor", &TavLinkImage::read},
    {"Tav3dLinkImage", "TavLinkImage", &Tav3dLinkImage::read},
    {"TavFrame", "Tav2dActor", &TavFrame::read},
    {"TavIndexedSet", "Tav2dActor", &TavIndexedSet::read},
};

} // namespace
