// Path names compared, matched and combined.
#include <gtest/gtest.h>

#include <zamkit/base/pathname.h>

#include <string>

namespace pathnamecompare_test {

namespace {

// Makes a path from DOS text. The tests use it where a drive is needed, because a path constructed
// from plain text is read as Unix text and gets no device.
ZamPathName Dos(const char* text)
{
    ZamPathName p;
    p.setDosValue(text);
    return p;
}

TEST(PathNameComparison, EqualityComparesEveryPartCaseSensitively)
{
    EXPECT_TRUE(ZamPathName("/a/b.c") == ZamPathName("/a/b.c"));
    EXPECT_FALSE(ZamPathName("/a/b.c") == ZamPathName("/a/B.c"));
    EXPECT_FALSE(ZamPathName("/a/b.c") == ZamPathName("/a/b"));
    // Both sides are normalised when set: "./x/../b.c" loses its "x/.." and is the same path as
    // "b.c".
    EXPECT_TRUE(ZamPathName("b.c") == ZamPathName("./x/../b.c"));
    // Directory and base name agree here; the drive alone makes the two paths differ.
    EXPECT_FALSE(Dos("C:\\a\\b") == ZamPathName("/a/b"));
    EXPECT_TRUE(ZamPathName() == ZamPathName(""));
    EXPECT_TRUE(ZamPathName("/a/b.c") != ZamPathName("/a/b.d"));
    EXPECT_EQ(ZamPathName().isSensitive(), 1);
}

TEST(PathNameComparison, WildcardsOfOneText)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        int matches;
    };
    // The pattern has to cover the whole text, so "ab" doesn't match "abc" and "*.gif" doesn't
    // match "img.gif.bak". "?" needs exactly one character and fails on empty text, while "*" may
    // stand for none, as "x*z" does with "xz".
    const Case cases[] = {
        {"abc", "a?c", 1},   {"abc", "ab?", 1},   {"abc", "*", 1},     {"abc", "a*", 1},
        {"abc", "*c", 1},    {"abc", "???", 1},   {"abc", "??", 0},    {"abc", "abcd", 0},
        {"abc", "*d", 0},    {"abc", "abc", 1},   {"abc", "ab", 0},    {"", "", 1},
        {"", "*", 1},        {"", "?", 0},        {"img.gif", "*.gif", 1},
        {"img.gif.bak", "*.gif", 0},
        // After "*" the scan restarts past the agreeing stretch.
        {"aaab", "*aab", 0}, {"aab", "*aab", 1},  {"xaab", "*aab", 1}, {"abaab", "*aab", 1},
        {"a.b.c", "*.c", 1}, {"xxxy", "*xxy", 0}, {"xyz", "x*z", 1},  {"xz", "x*z", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZamPathName::matchWildcards(c.text, c.pattern), c.matches)
            << c.text << " against " << c.pattern;
}

TEST(PathNameComparison, MatchingTakesDeviceDirectoryAndBaseName)
{
    // The path that match() is called on is the text, and the argument is the pattern.
    ZamPathName image("/data/img.gif");
    EXPECT_EQ(image.match(ZamPathName("/data/*.gif")), 1);
    // A pattern without a directory has "./" for one, which doesn't match "/data/"; it isn't taken
    // as any directory.
    EXPECT_EQ(image.match(ZamPathName("*.gif")), 0);
    EXPECT_EQ(image.match(ZamPathName("/*/img.???")), 1);
    EXPECT_EQ(ZamPathName("/data/Img.gif").match(ZamPathName("/data/img.gif")), 0);
    ZamPathName anyDrive("/d/*");
    // The device is matched with wildcards like the other parts. "?" accepts the one letter of
    // drive c, while the empty device in the last check matches no drive.
    anyDrive.setDevice("?");
    EXPECT_EQ(Dos("c:\\d\\x.txt").match(anyDrive), 1);
    EXPECT_EQ(Dos("c:\\d\\x.txt").match(ZamPathName("/d/*")), 0);
}

TEST(PathNameComparison, SubDirectories)
{
    // The path the method is called on is the outer directory and the argument is the one tested
    // for lying inside it.
    EXPECT_EQ(ZamPathName("/usr/").isSubDirectory(ZamPathName("/usr/lib/")), 1);
    EXPECT_EQ(ZamPathName("/usr/lib/").isSubDirectory(ZamPathName("/usr/")), 0);
    // An argument with a base name is refused, even though its directory lies inside.
    EXPECT_EQ(ZamPathName("/usr/").isSubDirectory(ZamPathName("/usr/lib/f")), 0);
    EXPECT_EQ(ZamPathName("/usr/lib/").isSubDirectory(ZamPathName("/usr/lib/x/")), 1);
    // Whole components are compared, so "/usr/libx/" isn't inside "/usr/lib/" although the letters
    // agree up to there.
    EXPECT_EQ(ZamPathName("/usr/lib/").isSubDirectory(ZamPathName("/usr/libx/")), 0);
    // A directory counts as inside itself.
    EXPECT_EQ(ZamPathName("/usr/").isSubDirectory(ZamPathName("/usr/")), 1);
    EXPECT_EQ(Dos("c:\\usr\\").isSubDirectory(Dos("d:\\usr\\lib\\")), 0);
    // An argument without a drive is accepted, where a different drive, as in the check before, is
    // not.
    EXPECT_EQ(Dos("c:\\usr\\").isSubDirectory(ZamPathName("/usr/lib/")), 1);
}

TEST(PathNameCombining, MergeAddsTheDirectoryAndTakesTheBaseName)
{
    struct Case
    {
        const char* path;
        const char* other;
        const char* merged;
    };
    // The base name is taken from the other path even when it is empty, so "/home/old.txt" merged
    // with "" leaves "/home/". In the last row "rel/" and "../x/" join to "rel/../x/", which
    // normalises to "x/".
    const Case cases[] = {
        {"/home/", "sub/f.txt", "/home/sub/f.txt"},
        {"/home/", "/etc/f.txt", "/etc/f.txt"},
        {"/home/old.txt", "new", "/home/new"},
        {"/home/old.txt", "", "/home/"},
        {"rel/", "../x/y.z", "x/y.z"},
    };
    for (const Case& c : cases) {
        ZamPathName p(c.path);
        // merge changes the path in place and returns it, so that calls can be chained.
        EXPECT_EQ(&p.merge(ZamPathName(c.other)), &p);
        EXPECT_STREQ(p.getUnixValue(), c.merged) << c.path << " + " << c.other;
    }

    // Another drive changes nothing; this path's drive stays.
    ZamPathName onC = Dos("c:\\home\\");
    onC.merge(Dos("d:\\x\\f"));
    EXPECT_STREQ(onC.getDosValue(), "c:\\home\\");
    onC.merge(ZamPathName("sub/f"));
    EXPECT_STREQ(onC.getDosValue(), "c:\\home\\sub\\f");
    ZamPathName self("/a/b.c");
    // Merging a path with itself must leave it unchanged, although the source is altered while it
    // is being read.
    self.merge(self);
    EXPECT_STREQ(self.getUnixValue(), "/a/b.c");
}

TEST(PathNameCombining, PrependPutsTheOtherInFront)
{
    ZamPathName p("sub/f.txt");
    p.prepend(ZamPathName("/home/"));
    EXPECT_STREQ(p.getUnixValue(), "/home/sub/f.txt");

    // An absolute path keeps its own directory; there is nothing to put in front of it.
    ZamPathName absolute("/etc/f.txt");
    absolute.prepend(ZamPathName("/home/"));
    EXPECT_STREQ(absolute.getUnixValue(), "/etc/f.txt");

    // A drive the other lacks: this path becomes a copy of the other.
    ZamPathName onC = Dos("c:\\x\\f");
    onC.prepend(ZamPathName("/home/"));
    EXPECT_STREQ(onC.getDosValue(), "\\home\\");
}

// Each operation is applied to the first path with the second as other.
struct ShareCase
{
    const char* path;
    const char* other;
    // The four results are in Unix form, with "./" for nothing left. The two leading ones split
    // the path between them: "/a/b/f.txt" against "/a/c/f.txt" shares "/a/" and leaves "b/f.txt".
    // The trailing ones do the same from the end, sharing "f.txt" and leaving "/a/b/".
    const char* sameLeading;
    const char* differLeading;
    const char* sameTrailing;
    const char* differTrailing;
};

TEST(PathNameCombining, KeepingAndRemovingWhatTwoPathsShare)
{
    // From the front, the file name counts once the directories agree: "/a/f.txt" and "/a/f.doc"
    // share "/a/f". From the end, the extension comes first: ".txt" is shared with "/a/g.txt", but
    // with "/a/f.doc" nothing is.
    const ShareCase cases[] = {
        {"/a/b/f.txt", "/a/c/f.txt", "/a/", "b/f.txt", "f.txt", "/a/b/"},
        {"x/a/b/f.txt", "y/a/b/f.txt", "./", "x/a/b/f.txt", "a/b/f.txt", "x/"},
        {"/a/f.txt", "/a/f.txt", "/a/f.txt", "./", "a/f.txt", "/"},
        {"/a/f.txt", "/a/f.doc", "/a/f", ".txt", "./", "/a/f.txt"},
        {"/a/f.txt", "/a/g.txt", "/a/", "f.txt", ".txt", "/a/f"},
        // A relative directory that ends the other's agrees wholly.
        {"a/b/f.txt", "/x/a/b/f.txt", "./", "a/b/f.txt", "a/b/f.txt", "./"},
        {"f.txt", "/d/f.txt", "./", "f.txt", "f.txt", "./"},
    };
    for (const ShareCase& c : cases) {
        ZamPathName other(c.other);
        std::string context = std::string(c.path) + " with " + c.other;
        // Each operation starts from a path newly made from c.path, so no result depends on the
        // call before it.
        EXPECT_STREQ(ZamPathName(c.path).getSameLeading(other).getUnixValue(), c.sameLeading)
            << context;
        EXPECT_STREQ(ZamPathName(c.path).getDifferLeading(other).getUnixValue(), c.differLeading)
            << context;
        EXPECT_STREQ(ZamPathName(c.path).getSameTrailing(other).getUnixValue(), c.sameTrailing)
            << context;
        EXPECT_STREQ(ZamPathName(c.path).getDifferTrailing(other).getUnixValue(),
                     c.differTrailing)
            << context;
    }
}

TEST(PathNameCombining, DevicesInTheShareOperations)
{
    ZamPathName p = Dos("c:\\a\\f.txt");
    // Different drives share nothing from the front, though directory and base name are the same.
    EXPECT_TRUE(ZamPathName(p).getSameLeading(Dos("d:\\a\\f.txt")).isEmpty());
    EXPECT_STREQ(ZamPathName(p).getDifferLeading(Dos("d:\\a\\f.txt")).getDosValue(),
                 "c:\\a\\f.txt");
    // An equal drive belongs to the shared front, so it is removed together with the directory.
    EXPECT_STREQ(ZamPathName(p).getDifferLeading(Dos("c:\\a\\g.txt")).getDosValue(), "f.txt");
    // From the end, "a\f.txt" is shared in spite of the different drives, and the result has no
    // drive.
    EXPECT_STREQ(ZamPathName(p).getSameTrailing(Dos("d:\\b\\a\\f.txt")).getDosValue(),
                 "a\\f.txt");
}

} // namespace

}  // namespace pathnamecompare_test
