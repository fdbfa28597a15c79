#include <orvex/app/setup_file.h>

#include <orvex/app/message_log.h>
#include <orvex/app/setting_keys.h>
#include <orvex/app/setting_number.h>
#include <orvex/app/widget_values.h>
#include <orvex/formats/byte_stream.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orvex {

using namespace setting_keys;

const char setup_filename[] = ".orvex_setup";

namespace {

// "$HOME/.orvex_setup", or false when HOME is unset or the path would not
// fit in limit bytes.
bool setup_path(int limit, std::string* path)
{
    const char* home = std::getenv("HOME");
    if (home == nullptr) {
        wprint("HOME is not set: there is no place for the setup file\n");
        return false;
    }
    *path = std::string(home) + "/" + setup_filename;
    if (path->size() >= static_cast<std::size_t>(limit)) {
        wprint("The setup file path is longer than %d characters\n", limit - 1);
        return false;
    }
    return true;
}

// Setup files written for the working codes of the Accom recorder name the
// format the window offers.
int saved_format(format_code code)
{
    return code == 27 || code == 28 ? 17 : code;
}

void write_side(std::FILE* file, const char* side, const sequence_settings& s)
{
    for (const side_key& k : side_keys) {
        std::fprintf(file, "%s_%s ", side, k.key);
        if (k.kind == text_value)
            std::fputs((s.*k.text).empty() ? empty_text : (s.*k.text).c_str(), file);
        else
            std::fprintf(file, "%d", k.kind == format_value ? saved_format(s.*k.number) : s.*k.number);
        std::fputc('\n', file);
    }
}

enum word_result { word_read, word_too_long, no_more_words };

// The next blank-separated word; one longer than the limit is read to its end
// and refused.
word_result read_word(std::FILE* file, std::string* word)
{
    int c;
    do
        c = std::getc(file);
    while (c != EOF && std::isspace(c));
    if (c == EOF)
        return no_more_words;
    word->clear();
    bool too_long = false;
    for (; c != EOF && !std::isspace(c); c = std::getc(file)) {
        if (word->size() < static_cast<std::size_t>(setup_word_limit))
            word->push_back(static_cast<char>(c));
        else
            too_long = true;
    }
    return too_long ? word_too_long : word_read;
}

// Puts one value of a side into the window; false after a message for a
// value it has no place for.  A number that no int holds is refused and the
// field keeps what it had, so that a later Save Setup writes what the user
// saw rather than what atoi would have made of it.
bool restore_side_value(const std::string& side, const side_key& k, const std::string& value)
{
    const std::string prefix = "*" + side + k.pane;
    int number = 0;
    if (k.kind != text_value && !setting_number(value, &number)) {
        wprint("Error reading setup file: %s\n", refused_number(side + "_" + k.key, value).c_str());
        return false;
    }
    switch (k.kind) {
    case format_value: {
        const format_entry* entry = format_entry_of(number);
        if (entry == nullptr) {
            wprint("Error reading setup file: unknown format %s\n", value.c_str());
            return false;
        }
        set_toggle_value(search_start, (prefix + "*" + entry->name).c_str(), true);
        return true;
    }
    case number_value:
        set_value(search_start, (prefix + "*" + k.widget).c_str(), value.c_str());
        return true;
    case text_value:
        set_value(search_start, (prefix + "*" + k.widget).c_str(), value == empty_text ? "" : value.c_str());
        return true;
    case pad_value:
        if (number < 6) {
            set_toggle_value(search_start, (prefix + "*padding*" + (number == 0 ? "none" : value)).c_str(), true);
        } else {
            set_toggle_value(search_start, (prefix + "*other").c_str(), true);
            set_value(search_start, (prefix + "*otherchoice").c_str(), value.c_str());
        }
        return true;
    }
    return false;
}

void restore_field(const std::string& value)
{
    if (value.size() != 1 || value[0] < '0' || value[0] > '3')
        return;
    int bits = value[0] - '0';
    set_toggle_value(search_start, from_fields_toggle, bits & 1);
    set_toggle_value(search_start, to_fields_toggle, bits & 2);
}

// Applies one pair; false for a key or value the window has no place for.
bool restore_value(const std::string& key, const std::string& value)
{
    for (const char* side : {"from", "to"}) {
        const std::string prefix = std::string(side) + "_";
        if (key.compare(0, prefix.size(), prefix) != 0)
            continue;
        for (const side_key& k : side_keys)
            if (key.compare(prefix.size(), std::string::npos, k.key) == 0)
                return restore_side_value(side, k, value);
    }
    for (const mode_key& k : mode_keys) {
        if (key != k.key)
            continue;
        if (k.toggle == nullptr)
            restore_field(value);
        else
            set_toggle_value(search_start, ("*modes*" + std::string(k.toggle)).c_str(), value == "1");
        return true;
    }
    wprint("Error reading setup file: unknown parameter %s\n", key.c_str());
    return false;
}

}  // namespace

int write_setup_file(const command_settings& settings)
{
    // The setup saved before is replaced only by a whole new one: a full disk
    // or a size limit met halfway keeps it as it was.
    std::string path;
    byte_writer out;
    if (!setup_path(setup_path_limit_saving, &path) || !out.open(path.c_str())) {
        wprint("Error writing setup file\n");
        return -1;
    }
    std::FILE* file = out.stream();
    write_side(file, "from", settings.from);
    write_side(file, "to", settings.to);
    for (const mode_key& k : mode_keys)
        std::fprintf(file, "%s %d\n", k.key, settings.*k.value);
    if (!out.close()) {
        wprint("Error writing setup file\n");
        return -1;
    }
    wprint("Setup file written to %s\n", path.c_str());
    return 0;
}

int read_setup_file()
{
    std::string path;
    if (!setup_path(setup_path_limit_restoring, &path))
        return -1;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        wprint("No setup file found with filename %s\n", path.c_str());
        return -1;
    }

    bool error = false;
    std::string key, value;
    for (;;) {
        word_result key_result = read_word(file, &key);
        if (key_result == no_more_words)
            break;
        word_result value_result = read_word(file, &value);
        if (value_result == no_more_words) {
            wprint("Error reading setup file: no value for parameter %s\n", key.c_str());
            error = true;
            break;
        }
        if (key_result == word_too_long || value_result == word_too_long) {
            wprint("Error reading setup file: a word is longer than %d characters\n", setup_word_limit);
            error = true;
            continue;
        }
        if (!restore_value(key, value))
            error = true;
    }
    if (std::ferror(file))
        error = true;

    if (error)
        wprint("Restoring setup file %s resulted in an error\n", path.c_str());
    else
        wprint("Setup from file %s restored successfully.\n", path.c_str());
    return std::fclose(file);
}

}  // namespace orvex
