// TavPattern: the fill pattern of areas drawn on stages, by the name the
// GUI toolkit gives its stock patterns ("solid", "gray", "diaglr",
// "cross" ...).  The director answers one object per name for the
// process's life, so make-ups hold it by pointer and files keep its name.
#ifndef TAV_PATTERN_H
#define TAV_PATTERN_H

#include <string>

class TavPattern
{
public:
    explicit TavPattern(const char* name) : name_(name ? name : "") {}
    const char* getName() const { return name_.c_str(); }

private:
    std::string name_;
};

#endif
