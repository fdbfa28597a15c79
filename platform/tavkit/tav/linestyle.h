// TavLineStyle: the dash pattern of lines drawn on stages, by the name the
// GUI toolkit gives its stock styles ("solid", "dot", "dash", "dashdot",
// "dashdoubledot", "alternate", "doubledot", "longdash").  The director
// answers one object per name for the process's life, so make-ups hold it
// by pointer and files keep its name.
#ifndef TAV_LINESTYLE_H
#define TAV_LINESTYLE_H

#include <string>

class TavLineStyle
{
public:
    explicit TavLineStyle(const char* name) : name_(name ? name : "") {}
    const char* getName() const { return name_.c_str(); }

private:
    std::string name_;
};

#endif
