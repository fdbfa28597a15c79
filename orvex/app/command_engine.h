// The command engine: carries out one command of orvex, moving the numbered
// frames of the source (image files, pairs of field files, a recorder or a
// tape) to the destination and converting them on the way as the command's
// modes ask.  It prints the command's script line first, logs through
// wprint and, given a widget, keeps that window drawn once per frame.
#ifndef ORVEX_APP_COMMAND_ENGINE_H
#define ORVEX_APP_COMMAND_ENGINE_H

#include <orvex/app/command_settings.h>

#include <X11/Intrinsic.h>

#include <cstddef>

namespace orvex {

// File names are built in this many bytes, command texts in the second; a
// command that would need more is refused.
constexpr std::size_t file_name_limit = 1000;
constexpr std::size_t command_text_limit = 1024;

// Runs the command; root is the window to keep drawn, or null without one.
// 0 when the command ran to its end, 1 when a depth could not be reconciled,
// any other non-zero value on a failure that stopped it.
int tovel_command(const command_settings& command, Widget root);

}  // namespace orvex

#endif
