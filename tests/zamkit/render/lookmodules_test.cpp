// The look modules of the toolkit's gadget classes: each class registers
// one factory per look, once, and a display hands out the handler of the
// class in its current look.
#include "../base/resourcetest.h"

#include <zamkit/base/alist.h>
#include <zamkit/base/classinfo.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/gadgets/abstractmenulfhandler.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/gadgets/framelfhandler.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/messagelabellfhandler.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/optionmenulfhandler.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/panels/fileselectorfield.h>
#include <zamkit/panels/fileselectorfieldlfhandler.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/scrolledstringlistlfhandler.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/panels/textfieldlfhandler.h>

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace lookmodules_test {

namespace {

// What one gadget class is expected to register. Both arrays are indexed by ZamLookStyle, so their
// order must stay Motif, Windows, Windows 95.
struct Family
{
    // Both names are compared with the class record at run time, so they must match the registered
    // spelling, prefix included.
    const char* name;
    const char* superclass;
    // The class record, once its module has made it.
    ZamPropClassInfo* (*record)();
    // The module functions return a running count of their calls; the first call does the
    // registering.
    int (*modules[3])();
    // The exact handler classes. type_index is used because type_info can't be copied, and as it
    // has no default constructor all three entries must be given.
    std::type_index handlers[3];
};

// The base of a family's handlers, and Windows 95 as a Windows look.
template <typename Base, typename Motif, typename Windows, typename Windows95>
Family family(const char* name, const char* superclass, ZamPropClassInfo* (*record)(),
              int (*motif)(), int (*windows)(), int (*windows95)())
{
    // Wrong inheritance stops the build here, before a test runs. Windows 95 handlers must derive
    // from the Windows ones and not merely from the common base.
    static_assert(std::is_base_of_v<ZamObjectLFHandler, Base>);
    static_assert(std::is_base_of_v<Base, Motif> && std::is_base_of_v<Base, Windows>);
    static_assert(std::is_base_of_v<Windows, Windows95>);
    return {name,
            superclass,
            record,
            {motif, windows, windows95},
            {typeid(Motif), typeid(Windows), typeid(Windows95)}};
}

// Pastes the names together: Gadget with the suffix gadget gives ZamGadgetLFHandler,
// ZamGadgetMLFHandler and so on, and the modules z221mlfgadget, z221wlfgadget and z221w95lfgadget.
// The lambda captures nothing, so it converts to a plain function pointer, and it reads _classinfo
// when called, because the record isn't there until a module has run.
#define ZAM_FAMILY(Class, superclass, suffix)                                               \
    family<Zam##Class##LFHandler, Zam##Class##MLFHandler, Zam##Class##WLFHandler,           \
           Zam##Class##W95LFHandler>("Zam" #Class, superclass,                              \
                                     [] { return static_cast<ZamPropClassInfo*>(           \
                                              Zam##Class::_classinfo); },                   \
                                     z221mlf##suffix, z221wlf##suffix, z221w95lf##suffix)

// A new gadget class with look modules needs a row here to be covered by both tests. The middle
// argument is the direct superclass, so Button names ZamMessageLabel and not ZamGadget.
std::vector<Family> families()
{
    return {
        ZAM_FAMILY(Gadget, "ZamSimpleGraphic", gadget),
        ZAM_FAMILY(MessageLabel, "ZamGadget", msglabel),
        ZAM_FAMILY(Button, "ZamMessageLabel", button),
        ZAM_FAMILY(Frame, "ZamMessageLabel", frame),
        ZAM_FAMILY(Toggle, "ZamGadget", toggle),
        ZAM_FAMILY(AbstractMenu, "ZamGadget", amenu),
        ZAM_FAMILY(PopupMenu, "ZamAbstractMenu", menu),
        ZAM_FAMILY(OptionMenu, "ZamGadget", optmenu),
        ZAM_FAMILY(StringList, "ZamGadget", slist),
        ZAM_FAMILY(ScrollBar, "ZamGadget", scrollb),
        ZAM_FAMILY(ScrolledStringList, "ZamStringList", sclist),
        ZAM_FAMILY(TextField, "ZamGadget", textfd),
        ZAM_FAMILY(FileSelectorField, "ZamTextField", filesel),
    };
}

TEST(LookModules, EachGadgetClassRegistersOneFactoryPerLookOnce)
{
    // The property key under which a class record keeps its list of factories.
    const ZamSymbol* factoriesKey = ZamGetSymbol("__Zam_CLFHL", 1);
    for (const Family& f : families()) {
        for (int (*module)() : f.modules) {
            // At least 1 and not exactly 1, since the counts last for the whole process and the
            // other test here calls the same modules.
            EXPECT_GE(module(), 1) << f.name;
            EXPECT_GE(module(), 2) << f.name << ": a second call only counts";
        }
        // Fetched after the modules have run; before that the record may still be null.
        ZamPropClassInfo* record = f.record();
        ASSERT_NE(record, nullptr) << f.name;
        EXPECT_STREQ(record->getName(), f.name);
        EXPECT_EQ(ZamClassInfo::Get(f.name), record);
        ZamClassInfo* superclass = record->getSuperclass();
        EXPECT_STREQ(superclass ? superclass->getName() : nullptr, f.superclass) << f.name;
        // Reads the factory list straight from the record's properties, so registration is checked
        // without opening a display.
        auto* factories = static_cast<ZamAList*>(record->getProperty(factoriesKey, 0));
        ASSERT_NE(factories, nullptr) << f.name;
        // The modules were called six times in all, so a length of 3 shows that the repeated calls
        // registered nothing more.
        EXPECT_EQ(factories->length(), 3u) << f.name;
    }
}

// Requests 13 classes in 3 looks from one display, and checks that each handler has the exact
// class meant for that look.
TEST(LookModules, TheDisplayHandsOutTheHandlerOfItsLook)
{
    ZAM_REQUIRE_DISPLAY();
    const std::vector<Family> all = families();
    // The modules must run before any f.record() call below, as they create the records and
    // register the factories. Calling them again after the other test does no harm.
    for (const Family& f : all)
        for (int (*module)() : f.modules)
            module();
    // Starts collecting after the modules have run, so the check at the end concerns the warnings
    // of the lookups.
    zamtest::Messages messages;
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        display->setCurrentLook(style);
        ZamLookFeelHandler* look = display->getLookFeelHandler();
        for (const Family& f : all) {
            ZamObjectLFHandler* handler = display->getObjectLFHandler(f.record());
            ASSERT_NE(handler, nullptr) << f.name << " in " << look->getLookName();
            // The handler is reached through its base class, so typeid gives its real class. That
            // matters for Windows 95, whose handlers would pass a test that merely asked for a
            // Windows handler.
            EXPECT_EQ(std::type_index(typeid(*handler)), f.handlers[style])
                << f.name << " in " << look->getLookName();
            // A handler supplied by the Motif fallback would belong to the Motif look, so this
            // fails if a factory is missing.
            EXPECT_EQ(handler->getLookFeelHandler(), look);
            EXPECT_EQ(handler->getDisplay(), display.get());
            EXPECT_EQ(display->getObjectLFHandler(f.record()), handler);
        }
    }
    // The fallback reports itself with a "not found" warning, and with all factories registered
    // there must be none.
    for (const std::string& warning : messages.warnings)
        EXPECT_EQ(warning.find("not found"), std::string::npos) << warning;
}

} // namespace

}  // namespace lookmodules_test
