#include <orvex/app/setting_number.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace orvex {

bool setting_number(const std::string& text, int* value)
{
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // All of the text: a word of a setup file may hold a zero byte.
    const bool whole = end != text.c_str() && end == text.c_str() + text.size();
    if (!whole || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    *value = static_cast<int>(number);
    return true;
}

std::string refused_number(const std::string& name, const std::string& text)
{
    return name + " is not a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) +
           ": \"" + text + "\"";
}

}  // namespace orvex
