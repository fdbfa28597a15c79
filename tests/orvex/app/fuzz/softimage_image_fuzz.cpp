// Feeds arbitrary bytes to the SOFTIMAGE reader: descriptors, run counts and
// groups must be checked against the row planes before a byte is stored.
#include <orvex/formats/softimage_image.h>

#include "image_fuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string link_name;

void remove_link()
{
    unlink(link_name.c_str());
}

// The reader adds ".pic" to a name without it, so the input is reached
// through a link whose name has it.  The link lies in the working folder,
// where libFuzzer writes the input of a crash too: a crash ends the process
// before it can remove the link, which then stays beside that input rather
// than in a folder that other programs share.
const char* linked_name(const char* file)
{
    if (link_name.empty()) {
        link_name = "orvex_softimage_fuzz_" + std::to_string(getpid()) + ".pic";
        unlink(link_name.c_str());
        if (symlink(file, link_name.c_str()) != 0)
            std::abort();
        std::atexit(remove_link);
    }
    return link_name.c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* name = linked_name(image_fuzz::as_file(data, size));
    int width, height, depth;
    orvex::read_softi_image(name, image_fuzz::frame(), &width, &height, &depth);
    return 0;
}
