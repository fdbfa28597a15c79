/*
 * Turns the words of a script line into command settings and describes that line for the usage
 * message. Both jobs walk the tables of setting_keys.h in the same order, the source side, the
 * destination side and then the modes, so the usage text lists the values just as the parser takes
 * them.
 */
#include <orvex/app/script_arguments.h>

#include <orvex/app/format_table.h>
#include <orvex/app/setting_keys.h>
#include <orvex/app/setting_number.h>

#include <cstdio>

namespace orvex {

using namespace setting_keys;

namespace {

// Reads the next value into a number; false with the error filled in.
bool take_number(const char* key, const char* text, int position, int* value, std::string* error)
{
    if (setting_number(text, value))
        return true;
    *error = refused_number("value " + std::to_string(position) + " (" + key + ")", text);
    return false;
}

std::string text_value_of(const char* text)
{
    // Only a word of exactly two quote characters becomes empty; quotes within a longer text are
    // kept.
    const std::string value = text;
    return value == empty_text ? std::string() : value;
}

}  // namespace

bool parse_script_arguments(int count, const char* const* values, command_settings* settings, std::string* error)
{
    // The tables ask for 2 * 10 + 12 = 32 values, and this check keeps the unchecked indexing
    // below in range. A row added to either table must be matched in script_value_count.
    if (count != script_value_count) {
        *error = "expected " + std::to_string(script_value_count) + " values, got " + std::to_string(count);
        return false;
    }
    // Values are gathered in a local copy, so a refusal halfway leaves *settings untouched.
    command_settings parsed;
    int position = 0;
    for (const char* side : {"from", "to"}) {
        sequence_settings& s = side[0] == 'f' ? parsed.from : parsed.to;
        for (const side_key& k : side_keys) {
            const char* text = values[position++];
            if (k.kind == text_value) {
                s.*k.text = text_value_of(text);
            } else {
                const std::string key = std::string(side) + "_" + k.key;
                // position has already moved on, so the error counts from 1: a bad second word is
                // reported as "value 2 (from_start)". Formats and pads are read as numbers here
                // too.
                if (!take_number(key.c_str(), text, position, &(s.*k.number), error))
                    return false;
            }
        }
    }
    for (const mode_key& k : mode_keys) {
        const char* text = values[position++];
        if (!take_number(k.key, text, position, &(parsed.*k.value), error))
            return false;
    }
    *settings = parsed;
    return true;
}

std::string script_usage(const char* program)
{
    std::string usage = std::string("usage: ") + program;
    for (const char* side : {"from", "to"})
        for (const side_key& k : side_keys)
            usage += std::string(" ") + side + "_" + k.key;
    for (const mode_key& k : mode_keys)
        usage += std::string(" ") + k.key;
    usage += "\nThe 32 values of a command, in the order of the line that every command prints;\n"
             "write an empty text as \"\".  The formats:\n";
    // Three to a line.
    for (format_code code = first_listed_format; code <= last_listed_format; ++code) {
        // Offsets 2, 5, 8 and so on close a line, and the last code closes its line however short
        // it is.
        const bool line_end = (code - first_listed_format) % 3 == 2 || code == last_listed_format;
        char entry[32];
        std::snprintf(entry, sizeof entry, line_end ? "%4d %s\n" : "%4d %-20s", code, format_entry_of(code)->name);
        usage += entry;
    }
    return usage;
}

}  // namespace orvex
