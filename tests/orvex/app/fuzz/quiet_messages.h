// Keeps the tool's messages out of a fuzz run's output.  The tool writes
// them through the C stream stderr, while libFuzzer and the sanitizers write
// their reports to descriptor 2 themselves: pointing the stream elsewhere
// silences the one and keeps the other, which closing descriptor 2 would
// lose with it.
#ifndef TESTS_ORVEX_APP_FUZZ_QUIET_MESSAGES_H
#define TESTS_ORVEX_APP_FUZZ_QUIET_MESSAGES_H

#include <cstdio>

namespace quiet_messages {

inline void silence_tool_messages()
{
    if (std::FILE* null = std::fopen("/dev/null", "w"))
        stderr = null;
}

}  // namespace quiet_messages

#endif
