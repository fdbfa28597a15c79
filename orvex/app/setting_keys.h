// Private to the command settings: the names of the 32 values in their fixed
// order, what kind each is and which widget holds it.  The setup file, the
// script line and restoring a setup all walk these tables.
#ifndef ORVEX_APP_SETTING_KEYS_H
#define ORVEX_APP_SETTING_KEYS_H

#include <orvex/app/command_settings.h>

namespace orvex {
namespace setting_keys {

enum side_kind { format_value, number_value, text_value, pad_value };

// One value of a side; its key and widget paths take the side's prefix
// ("from" or "to"): "*from" + pane + "*" + widget.
struct side_key {
    const char* key;  // after "from_" or "to_"
    side_kind kind;
    const char* pane;
    const char* widget;
    int sequence_settings::*number;
    std::string sequence_settings::*text;
};

constexpr side_key side_keys[] = {
    {"format", format_value, "_format", nullptr, &sequence_settings::format, nullptr},
    {"start", number_value, "_file", "start", &sequence_settings::start, nullptr},
    {"end", number_value, "_file", "end", &sequence_settings::end, nullptr},
    {"increment", number_value, "_file", "increment", &sequence_settings::increment, nullptr},
    {"base", text_value, "_file", "base", nullptr, &sequence_settings::base},
    {"ext", text_value, "_file", "extension", nullptr, &sequence_settings::ext},
    {"pad", pad_value, "_file", nullptr, &sequence_settings::pad, nullptr},
    {"width", number_value, "_size", "width", &sequence_settings::width, nullptr},
    {"height", number_value, "_size", "height", &sequence_settings::height, nullptr},
    {"depth", number_value, "_size", "depth", &sequence_settings::depth, nullptr},
};

// One mode; toggle names the toggle "*modes*" + toggle, null for field, which
// is held by two toggles.
struct mode_key {
    const char* key;
    int command_settings::*value;
    const char* toggle;
};

constexpr mode_key mode_keys[] = {
    {"verbose", &command_settings::verbose, "2"},
    {"delete", &command_settings::delete_source, "1"},
    {"wait", &command_settings::wait, "0"},
    {"make_icon", &command_settings::make_icon, "3"},
    {"rotate180", &command_settings::rotate180, "4"},
    {"use_rcp", &command_settings::use_rcp, "5"},
    {"ddr_mode_625", &command_settings::ddr_mode_625, "6"},
    {"short_hd", &command_settings::short_hd, "7"},
    {"tall_hd", &command_settings::tall_hd, "8"},
    {"field", &command_settings::field, nullptr},
    {"scale", &command_settings::scale, "11"},
    {"resize", &command_settings::resize, "12"},
};

constexpr const char* from_fields_toggle = "*modes*9";  // bit 0 of field
constexpr const char* to_fields_toggle = "*modes*10";   // bit 1 of field

// Empty texts are written as two quote characters.
constexpr const char* empty_text = "\"\"";

}  // namespace setting_keys
}  // namespace orvex

#endif
