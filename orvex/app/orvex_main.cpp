// orvex: the image-sequence tool with its Motif window.
#include <orvex/app/frame_buffers.h>
#include <orvex/app/main_window.h>
#include <orvex/app/message_log.h>
#include <orvex/app/widget_kit.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace orvex;
    // A file grown past the user's limit is a write that fails, and the
    // command says so; the signal would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    if (allocate_buffers() != 0) {
        std::fputs("Unable to allocate enough buffer space! \n", stdout);
        ExitApplication(1);
    }
    if (pin_buffers() != 0) {
        std::fputs("Unable to pin down the required number of pages!\n", stdout);
        std::perror("Can't pin down");
        ExitApplication(1);
    }
    XtAppContext context;
    Widget top_level = w_init(&context, &argc, argv, main_window_fallback_resources);
    create_main_window(top_level);
    XtRealizeWidget(top_level);
    wprint("ORVEX image sequence tool, version 1.0\n");
    XtAppMainLoop(context);
    return 0;
}
