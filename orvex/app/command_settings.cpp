/*
 * Turns the window's widgets into a command_settings and turns such a set of values into one shell
 * command line. Collecting takes the source side, the destination side and then the mode toggles,
 * and gives up at the first side with a refused number. Writing walks the side_keys and mode_keys
 * tables, so the order of those tables is the order of the words on the line.
 */
#include <orvex/app/command_settings.h>

#include <orvex/app/message_log.h>
#include <orvex/app/setting_keys.h>
#include <orvex/app/setting_number.h>
#include <orvex/app/settings_panes.h>
#include <orvex/app/widget_values.h>

#include <cstdio>
#include <string>

namespace orvex {

using namespace setting_keys;

namespace {

// One side's values; false after a message naming a numeric field whose
// text is no int.
bool collect_side(const std::string& side, sequence_settings* s)
{
    s->format = current_type(("*" + side + "_format").c_str());
    refused_field refused;
    bool read = true;
    Widget files = XtNameToWidget(search_start, ("*" + side + "_file").c_str());
    // Without the file widget this side keeps its default texts and numbers and collecting goes
    // on; only a refused number makes the side fail.
    if (files != nullptr)
        read = get_current_settings(files, &s->base, &s->pad, &s->start, &s->end, &s->increment, &s->ext, &refused);
    else
        std::fprintf(stderr, "Could not find widget named '*%s_file'\n", side.c_str());
    const std::string size = "*" + side + "_size*";
    // The chain stops at the first refused number, so refused still describes that field when the
    // message below is built.
    read = read && get_number(search_start, (size + "width").c_str(), &s->width, &refused) &&
           get_number(search_start, (size + "height").c_str(), &s->height, &refused) &&
           get_number(search_start, (size + "depth").c_str(), &s->depth, &refused);
    if (!read)
        wprint("%s\n", refused_number(side + "_" + refused.name, refused.text).c_str());
    return read;
}

// The line is meant to be pasted into a shell: a name holding a space or a
// character the shell would act on is single-quoted, so that it stays one
// word and is never run.
void append_text(std::string& line, const std::string& text)
{
    line += ' ';
    // An empty text still needs a word of its own, or the values after it would move up one place.
    if (text.empty()) {
        line += empty_text;
        return;
    }
    const char* plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%=";
    if (text.find_first_not_of(plain) == std::string::npos) {
        line += text;
        return;
    }
    line += '\'';
    for (char c : text) {
        // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
        // quote added and the quoting opened again: it's becomes 'it'\''s'.
        if (c == '\'')
            line += "'\\''";
        else
            line += c;
    }
    line += '\'';
}

void append_number(std::string& line, int value)
{
    line += ' ';
    line += std::to_string(value);
}

void append_side(std::string& line, const sequence_settings& s)
{
    for (const side_key& k : side_keys) {
        // The kind of a key tells which of its two member pointers, text or number, is the one to
        // follow.
        if (k.kind == text_value)
            append_text(line, s.*k.text);
        else
            append_number(line, s.*k.number);
    }
}

}  // namespace

std::optional<command_settings> collect_command_settings()
{
    command_settings settings;
    if (!collect_side("from", &settings.from) || !collect_side("to", &settings.to))
        return std::nullopt;
    for (const mode_key& k : mode_keys) {
        if (k.toggle != nullptr)
            settings.*k.value = get_toggle_state(search_start, ("*modes*" + std::string(k.toggle)).c_str());
    }
    // The shift binds tighter than the or, so with states of 0 and 1 the destination toggle alone
    // gives 2 and both toggles give 3.
    settings.field = get_toggle_state(search_start, from_fields_toggle) | get_toggle_state(search_start, to_fields_toggle) << 1;
    return settings;
}

std::string script_line(const command_settings& settings)
{
    std::string line = "orvex_command";
    append_side(line, settings.from);
    append_side(line, settings.to);
    for (const mode_key& k : mode_keys)
        append_number(line, settings.*k.value);
    line += '\n';
    return line;
}

void print_args_for_script(const command_settings& settings)
{
    std::fputs(script_line(settings).c_str(), stderr);
}

}  // namespace orvex
