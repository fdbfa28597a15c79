// Path names and the file system: working directory, file queries and
// directory reading.
#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include "datafiles.h"
#include "private_server.h"
#include "waiting.h"
#include "working_folder.h"

#include <zamkit/base/display.h>
#include <zamkit/base/pathname.h>

#include <X11/XKBlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace pathnamefiles_test {

namespace {

using datafiles::TempTree;

// Runs ZamPathName against real files and directories and compares its answers with what the test
// itself put there. The tests build what they need in a TempTree and derive the expected texts
// from its path. Refusals are followed to where they surface: in the return value, in the messages
// collected by zamtest::Messages, and in the bell, which CountBells hears on a second X
// connection. The last test takes one directory through opening, reading, rewinding and closing,
// in that order.
TEST(PathNameFiles, CurrentDirectoryIntoABufferEndsWithASlash)
{
    TempTree tree;
    WorkingFolder inside(tree.path());
    ASSERT_TRUE(inside.entered());
    // Asked of the system after the change of directory, and not taken from tree.path(), because
    // the two may spell the same place differently, for example through a symbolic link.
    std::string expected = std::filesystem::current_path().string() + "/";

    char buffer[1024];
    ZamPathName::getCurrentDirectory(buffer, sizeof buffer);
    EXPECT_EQ(buffer, expected);

    // Too small for the directory: an empty text, never a cut one.
    char small[8] = "garbage";
    // The old content fills all 8 bytes, terminator included, so a call that left the buffer alone
    // would fail here.
    ZamPathName::getCurrentDirectory(small, sizeof small);
    EXPECT_STREQ(small, "");

    ZamPathName p("/elsewhere/f.txt");
    // Replaces the directory part and keeps the base name: /elsewhere/ goes, f.txt stays.
    p.getCurrentDirectory();
    EXPECT_EQ(p.getUnixValue(), expected + "f.txt");
}

TEST(PathNameFiles, ExistenceDirectoriesAndPermissions)
{
    TempTree tree;
    std::string file = tree.write("file.txt", "x");
    std::string script = tree.write("run.sh", "#!/bin/sh\n");
    // Set outright, since the modes of new files depend on the umask; 0700 and 0600 differ in the
    // owner's execute bit, which isExecutable must tell apart.
    chmod(script.c_str(), 0700);
    chmod(file.c_str(), 0600);

    EXPECT_EQ(ZamPathName::doesExist(file.c_str()), 1);
    EXPECT_EQ(ZamPathName::doesExist(tree.path("missing").c_str()), 0);
    EXPECT_EQ(ZamPathName::doesExist(nullptr), 0);

    EXPECT_EQ(ZamPathName((tree.path() + "/").c_str()).isSystemDirectory(), 1);
    EXPECT_EQ(ZamPathName(file.c_str()).isSystemDirectory(), 0);
    EXPECT_EQ(ZamPathName(script.c_str()).isExecutable(), 1);
    EXPECT_EQ(ZamPathName(file.c_str()).isExecutable(), 0);

    zamtest::Messages messages;
    EXPECT_EQ(ZamPathName(file.c_str()).isWritable(1), 1);
    EXPECT_EQ(ZamPathName(tree.path("new.txt").c_str()).isWritable(1), 1);
    EXPECT_TRUE(messages.fatals.empty());

    // The owner-write bit decides, for files and for the directory of a
    // new file.
    chmod(file.c_str(), 0400);
    EXPECT_EQ(ZamPathName(file.c_str()).isWritable(0), 0);
    std::string locked = tree.mkdir("locked");
    chmod(locked.c_str(), 0500);
    EXPECT_EQ(ZamPathName((locked + "/new.txt").c_str()).isWritable(0), 0);
    EXPECT_TRUE(messages.fatals.empty());

    std::string nowhere = tree.path("missing/new.txt");
    // With 1 as argument the refusal is reported, once; the two refusals above passed 0 and added
    // no message.
    EXPECT_EQ(ZamPathName(nowhere.c_str()).isWritable(1), 0);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0], "## Cannot open " + nowhere + " for writing");
}

// Counts the bells that a second connection hears through the keyboard
// extension: waits for the first until the suite's deadline, then a
// little for others.
int CountBells(Display* watcher, int xkbEvent)
{
    int bells = 0;
    auto hear = [&] {
        // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
        while (XPending(watcher)) {
            XEvent event;
            XNextEvent(watcher, &event);
            // The keyboard extension sends its events under one event code and tells them apart by
            // xkb_type, so both must match; the comparison adds 1 or 0.
            bells += event.type == xkbEvent &&
                     reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify;
        }
        return bells > 0;
    };
    if (!waiting::Until(hear, std::chrono::milliseconds(10)))
        return 0;
    const auto end = waiting::Clock::now() + std::chrono::milliseconds(200);
    while (waiting::Clock::now() < end) {
        hear();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return bells;
}

// On a server of its own: the bells of tests running beside it would be
// heard too.
TEST(PathNameFiles, NotWritableRingsTheDisplaysBell)
{
    PrivateServer server;
    ZAM_REQUIRE_SERVER(server.x());
    TempTree tree;
    datafiles::ScopedVariable home("ZAMHOME", tree.path().c_str());
    Display* watcher = server.x();
    int opcode, xkbEvent, xkbError, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(watcher, &opcode, &xkbEvent, &xkbError, &major, &minor));
    // The first mask names the bits to change, the second their new values. The XSync after it
    // makes the server act on the selection before a bell can ring.
    XkbSelectEvents(watcher, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(watcher, False);
    {
        ZamDisplay display("zamtest", server.name().c_str(), 0, nullptr);
        ASSERT_NE(display.getXDisplay(), nullptr);
        EXPECT_EQ(ZamPathName(tree.path("new.txt").c_str()).isWritable(0, &display), 1);
        EXPECT_EQ(ZamPathName(tree.path("missing/new.txt").c_str()).isWritable(0, &display), 0);
        XSync(display.getXDisplay(), False);
        // A total of one also shows that the writable path rang no bell.
        EXPECT_EQ(CountBells(watcher, xkbEvent), 1);
    }
}

TEST(PathNameFiles, ReadingADirectoryGivesEntriesRelativeToIt)
{
    TempTree tree;
    tree.write("a.txt");
    tree.write("noext");
    tree.write(".hidden");
    tree.mkdir("sub");
    ZamPathName directory((tree.path() + "/").c_str());
    ASSERT_EQ(directory.openDir(), 1);

    auto readAll = [&directory] {
        // A set, because the order in which a directory yields its entries is not fixed.
        std::set<std::string> values;
        std::string last;
        // Starts with both a directory and a base name, so leftovers of either would show in
        // entries such as sub/ or a.txt.
        ZamPathName entry("/stale/entry.x");
        while (directory.readDir(entry)) {
            last = entry.getUnixValue();
            values.insert(last);
        }
        // The end leaves the last entry as it was.
        EXPECT_EQ(entry.getUnixValue(), last);
        return values;
    };
    std::set<std::string> expected = {"./", "../", "sub/", "a.txt", "noext", ".hidden"};
    EXPECT_EQ(readAll(), expected);

    ZamPathName entry;
    // Past the end, reading keeps returning 0 until rewindDir starts over.
    EXPECT_EQ(directory.readDir(entry), 0);
    directory.rewindDir();
    EXPECT_EQ(readAll(), expected);
    EXPECT_EQ(directory.closeDir(), 1);
    EXPECT_EQ(directory.closeDir(), 1);
    EXPECT_EQ(directory.readDir(entry), 0);

    EXPECT_EQ(ZamPathName(tree.path("missing/").c_str()).openDir(), 0);
    // A path with a base name reads its directory.
    ZamPathName file(tree.path("a.txt").c_str());
    EXPECT_EQ(file.openDir(), 1);
}

} // namespace

}  // namespace pathnamefiles_test
