// Helper of the shape and layout tests: reads a panel description given as
// text (header and one palette added) and writes objects back, collecting
// the messages of both.
#ifndef TESTS_ZAMKIT_GRAPHICS_PANELTEXT_H
#define TESTS_ZAMKIT_GRAPHICS_PANELTEXT_H

#include "zamkit/zamtest.h"

#include <zamkit/graphics/graphic.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zamtest {

inline const std::string panelHeader = "// Zam Version: 2.21\n"
                                       "// File generated: Mon Dec 14 10:00:00 2026\n"
                                       "// Creator class: ZamOutput\n"
                                       "Palettes 1\n"
                                       "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n";

struct PanelRead
{
    std::vector<std::unique_ptr<ZamGraphic>> objects;
    int failed = 0;
    std::vector<std::string> fatals;
    std::vector<std::string> warnings;
};

// The objects block "ZamObjects n" and its lines follow the header.
inline PanelRead ReadPanel(ZamDisplay* display, const std::string& objects)
{
    PanelRead result;
    Messages messages;
    std::istringstream in(panelHeader + objects);
    ZamInputFile reader(in);
    unsigned long count = 0;
    ZamGraphic* const* read = reader.readObjects(display, count);
    for (unsigned long i = 0; i < count; i++)
        result.objects.emplace_back(read[i]);
    result.failed = reader.failed();
    result.fatals = messages.fatals;
    result.warnings = messages.warnings;
    return result;
}

// The class fields that the object writes, as in its object line.
inline std::string Fields(const ZamGraphic& graphic)
{
    std::ostringstream out;
    ZamOutputFile writer(out);
    graphic.write(writer);
    return out.str();
}

} // namespace zamtest

#endif
