// The numbers of a command come as texts: typed into the window's fields,
// read back from the setup file and given on the script command line.  The
// settings keep each in an int, so a text is taken only when it is a decimal
// whole number that an int holds; atoi would quietly make some other number
// of anything else (4294967360 becomes 64).  Every path refuses with the
// same words, naming the value.
#ifndef ORVEX_APP_SETTING_NUMBER_H
#define ORVEX_APP_SETTING_NUMBER_H

#include <string>

namespace orvex {

// False, with *value untouched, for a text that is no such number.
bool setting_number(const std::string& text, int* value);

// Why text was not taken as the value called name.
std::string refused_number(const std::string& name, const std::string& text);

}  // namespace orvex

#endif
