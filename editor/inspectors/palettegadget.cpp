// Each missing gadget is told once per panel and name, not at each use:
// the palettes look their gadgets up at every change.
#include <editor/inspectors/palettegadget.h>

#include <tav/director.h>

#include <set>
#include <string>

void EdtReportMissingGadget(const char* panel, const char* name)
{
    static std::set<std::string> reported;
    if (reported.insert(std::string(panel) + '\n' + name).second)
        TavError("## %s: the gadget \"%s\" is missing.\n", panel, name);
}
