// The director's line styles.  A style is only a name that the canvas
// turns into the display's dash pattern when it draws, so one object per
// name serves every director; the display says which names exist.
#include <tav/director.h>
#include <tav/linestyle.h>

#include <zamkit/base/display.h>

#include <map>
#include <string>

TavLineStyle* TavDirector::lineStyle(const char* name)
{
    if (!name || !display_ || !display_->getLineStyle(name))
        return nullptr;
    static auto* styles = new std::map<std::string, TavLineStyle>;
    return &styles->try_emplace(name, name).first->second;
}
