// Patterns are the GUI toolkit's, found by name on the director's display;
// the layer's object only names one, so one object serves every display.
#include <tav/director.h>
#include <tav/pattern.h>

#include <zamkit/base/display.h>

#include <map>
#include <string>

TavPattern* TavDirector::pattern(const char* name)
{
    if (!name || !display_ || !display_->getPattern(name))
        return nullptr;
    static auto* patterns = new std::map<std::string, TavPattern>;
    return &patterns->try_emplace(name, name).first->second;
}
