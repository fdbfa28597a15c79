// The tool's main window for a test: built as the program builds it, in a
// temporary HOME that is also the working directory, with the frame buffers
// allocated, and driven with real clicks.
#ifndef TESTS_ORVEX_APP_MAIN_WINDOW_SESSION_H
#define TESTS_ORVEX_APP_MAIN_WINDOW_SESSION_H

// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include "outside_tools.h"
#include "working_folder.h"

#include <X11/Intrinsic.h>

#include <optional>
#include <string>

namespace orvex_test {

class main_window_session : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The widget at a name path from the window's shell.
    Widget find(const char* path) const;
    // The text of the message pane.
    std::string pane() const;
    // A real click on a widget of the window, with the server to ourselves.
    void click(const char* path);
    // Sets the form to convert the 4x2 raw RGB frames from ./img0001.raw on
    // into one-byte Y frames named from `to`.
    void fill_raw_to_y(const char* to);
    // Clicks Start; gives what the command wrote to standard error.
    std::string start();

    temp_dir dir;
    Widget shell = nullptr;

private:
    bool had_home_ = false;
    std::string old_home_;
    std::optional<WorkingFolder> in_dir_;
};

// Answers the question dialog from inside the event loop that waits for it,
// once it is on screen, and keeps the question asked.
struct answerer {
    Widget shell;
    unsigned char button;  // XmDIALOG_OK_BUTTON or XmDIALOG_CANCEL_BUTTON
    std::string question;

    void arm();
};

}  // namespace orvex_test

#endif
