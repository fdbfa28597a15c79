#include <orvex/app/command_settings.h>

#include <orvex/app/setting_keys.h>
#include <orvex/app/settings_panes.h>
#include <orvex/app/widget_values.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvex {

using namespace setting_keys;

namespace {

int field_number(const std::string& side, const char* pane, const char* name)
{
    return std::atoi(get_value(search_start, ("*" + side + pane + "*" + name).c_str()).c_str());
}

sequence_settings collect_side(const std::string& side)
{
    sequence_settings s;
    s.format = current_type(("*" + side + "_format").c_str());
    Widget files = XtNameToWidget(search_start, ("*" + side + "_file").c_str());
    if (files != nullptr)
        get_current_settings(files, &s.base, &s.pad, &s.start, &s.end, &s.increment, &s.ext);
    else
        std::fprintf(stderr, "Could not find widget named '*%s_file'\n", side.c_str());
    s.width = field_number(side, "_size", "width");
    s.height = field_number(side, "_size", "height");
    s.depth = field_number(side, "_size", "depth");
    return s;
}

// The line is meant to be pasted into a shell: a name holding a space or a
// character the shell would act on is single-quoted, so that it stays one
// word and is never run.
void append_text(std::string& line, const std::string& text)
{
    line += ' ';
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
        if (k.kind == text_value)
            append_text(line, s.*k.text);
        else
            append_number(line, s.*k.number);
    }
}

}  // namespace

command_settings collect_command_settings()
{
    command_settings settings;
    settings.from = collect_side("from");
    settings.to = collect_side("to");
    for (const mode_key& k : mode_keys) {
        if (k.toggle != nullptr)
            settings.*k.value = get_toggle_state(search_start, ("*modes*" + std::string(k.toggle)).c_str());
    }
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
