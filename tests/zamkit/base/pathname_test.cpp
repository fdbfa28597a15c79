// Path names: parsing Unix and DOS text, formatting, normalising.
#include <gtest/gtest.h>

#include <zamkit/base/pathname.h>

#include <string>

namespace pathname_test {

namespace {

// Expected pieces of a path. The directory is in Unix form with its closing slash, and "./" stands
// for no directory. The extension has no leading dot and runs from the first dot of the base name,
// so "libx.so.1" gives "libx" and "so.1".
struct Parts
{
    std::string device;
    std::string directory;
    std::string fileName;
    std::string extension;
};

// The checks aren't fatal, so one call reports each part that differs. A failure points into this
// helper, and the context tells which case it came from.
void ExpectParts(const ZamPathName& p, const Parts& expected, const std::string& context)
{
    EXPECT_EQ(p.getDevice(), expected.device) << context;
    EXPECT_EQ(p.getUnixDirectory(), expected.directory) << context;
    EXPECT_EQ(p.getFileName(), expected.fileName) << context;
    EXPECT_EQ(p.getExtension(), expected.extension) << context;
}

TEST(PathNameParsing, UnixAndDosValuesSplitIntoPartsAndFormatBack)
{
    struct Case
    {
        // Chooses the parser: setDosValue, which knows drives and backslashes, or setValue for
        // Unix text.
        bool dos;
        const char* text;
        Parts parts;
        // The Unix form drops the drive: "C:\tmp\a.txt" comes back as "/tmp/a.txt".
        const char* unixValue;
        // "./" is left out when a base name follows, so "d:name" comes back unchanged. With no
        // base name it stays, with a forward slash even in DOS form, as in "C:./".
        const char* dosValue;
    };
    const Case cases[] = {
        {false, "/usr/lib/libx.so.1", {"", "/usr/lib/", "libx", "so.1"}, "/usr/lib/libx.so.1",
         "\\usr\\lib\\libx.so.1"},
        {false, "file", {"", "./", "file", ""}, "file", "file"},
        {false, "dir/", {"", "dir/", "", ""}, "dir/", "dir\\"},
        {false, ".profile", {"", "./", "", "profile"}, ".profile", ".profile"},
        {false, "a/./b/../c.d", {"", "a/", "c", "d"}, "a/c.d", "a\\c.d"},
        {false, "", {"", "./", "", ""}, "./", "./"},
        {true, "C:\\tmp\\a.txt", {"C", "/tmp/", "a", "txt"}, "/tmp/a.txt", "C:\\tmp\\a.txt"},
        {true, "relative\\x.y", {"", "relative/", "x", "y"}, "relative/x.y", "relative\\x.y"},
        {true, "d:name", {"d", "./", "name", ""}, "name", "d:name"},
        // A drive alone names the drive.
        {true, "C:", {"C", "./", "", ""}, "./", "C:./"},
        // Only a letter makes a drive.
        {true, "1:\\x", {"", "1:/", "x", ""}, "1:/x", "1:\\x"},
    };
    for (const Case& c : cases) {
        ZamPathName p;
        if (c.dos)
            p.setDosValue(c.text);
        else
            p.setValue(c.text);
        ExpectParts(p, c.parts, c.text);
        EXPECT_STREQ(p.getUnixValue(), c.unixValue) << c.text;
        EXPECT_STREQ(p.getDosValue(), c.dosValue) << c.text;
        EXPECT_STREQ(p.getValue(ZamDosPath), c.dosValue) << c.text;
        // Without an argument getValue gives the Unix form, also for a path parsed from DOS text.
        EXPECT_STREQ(p.getValue(), c.unixValue) << c.text;
    }
}

TEST(PathNameParsing, LengthsTakeThatManyCharacters)
{
    ZamPathName p;
    // The cut decides how the last component is taken. Four characters are "/a/b", where b is a
    // file name; five are "/a/b/", where b belongs to the directory.
    p.setValue("/a/b/c.txt", 4);
    ExpectParts(p, {"", "/a/", "b", ""}, "4 characters");
    p.setValue("/a/b/c.txt", 5);
    ExpectParts(p, {"", "/a/b/", "", ""}, "5 characters");
    p.setValue("/a/b/c.txt", 0);
    EXPECT_TRUE(p.isEmpty());
    // A length past the end of the text stops at its end.
    p.setValue("x.y", 100);
    ExpectParts(p, {"", "./", "x", "y"}, "past the end");
    // Five characters of "abc.def" are "abc.d", so the extension is "d". The directory isn't
    // touched.
    p.setBaseName("abc.def", 5);
    ExpectParts(p, {"", "./", "abc", "d"}, "base name");
}

TEST(PathNameParsing, SetValueClearsTheDeviceAndSetDirNameKeepsIt)
{
    ZamPathName p;
    p.setDosValue("C:\\tmp\\a.txt");
    // The path held drive C, so an empty device afterwards shows that setValue clears it.
    p.setValue("/b/c");
    ExpectParts(p, {"", "/b/", "c", ""}, "setValue");

    p.setDirName("x:\\data");
    ExpectParts(p, {"x", "/data/", "c", ""}, "setDirName with drive");
    EXPECT_STREQ(p.getDirName(ZamDosPath), "x:\\data\\");
    EXPECT_STREQ(p.getDirName(), "/data/");
    p.setDirName("other");
    ExpectParts(p, {"x", "other/", "c", ""}, "setDirName without drive");
    // Empty text resets the device as well as the directory, unlike "other" above, which left
    // drive x in place. The base name "c" survives in both cases.
    p.setDirName("");
    ExpectParts(p, {"", "./", "c", ""}, "empty setDirName");
}

TEST(PathNameParsing, BaseNames)
{
    struct Case
    {
        const char* text;
        const char* fileName;
        const char* extension;
        const char* baseName;
    };
    // The name splits at its first dot, so "a.b.c" gives "a" and "b.c". "." and ".." are kept
    // whole as file names. A trailing dot is lost, since an empty extension is formatted without
    // one. Null counts as empty text.
    const Case cases[] = {
        {".", ".", "", "."},          {"..", "..", "", ".."},
        {".profile", "", "profile", ".profile"},
        {"a.b.c", "a", "b.c", "a.b.c"}, {"trail.", "trail", "", "trail"},
        {"plain", "plain", "", "plain"}, {"", "", "", ""},
        {nullptr, "", "", ""},
    };
    for (const Case& c : cases) {
        // Starts from a path with both name parts set, so that a part left over from before would
        // show.
        ZamPathName p("/d/old.ext");
        p.setBaseName(c.text);
        std::string context = c.text ? c.text : "null";
        EXPECT_STREQ(p.getFileName(), c.fileName) << context;
        EXPECT_STREQ(p.getExtension(), c.extension) << context;
        EXPECT_STREQ(p.getBaseName(), c.baseName) << context;
        EXPECT_STREQ(p.getUnixDirectory(), "/d/") << context;
    }
}

TEST(PathNameParsing, AddingAndForcingDirectories)
{
    ZamPathName p;
    p.addDirectory("sub");
    EXPECT_STREQ(p.getUnixDirectory(), "sub/");
    p.addDirectory("more/");
    EXPECT_STREQ(p.getUnixDirectory(), "sub/more/");
    // An absolute directory replaces what is there, where a relative one is appended.
    p.addDirectory("/abs");
    EXPECT_STREQ(p.getUnixDirectory(), "/abs/");
    // Appended to "/abs/" this makes "/abs/../x/y/", and normalising cancels "abs" against the
    // "..".
    p.addDosDirectory("..\\x\\y");
    EXPECT_STREQ(p.getUnixDirectory(), "/x/y/");
    p.addDirectory("");
    p.addDirectory(nullptr);
    EXPECT_STREQ(p.getUnixDirectory(), "/x/y/");
    p.setDosDirectory("\\dos\\dir");
    EXPECT_STREQ(p.getUnixDirectory(), "/dos/dir/");

    ZamPathName relative;
    relative.setDirectory("a/b/");
    relative.forceAbsolute();
    EXPECT_STREQ(relative.getUnixDirectory(), "/a/b/");
    relative.forceRelative();
    EXPECT_STREQ(relative.getUnixDirectory(), "a/b/");

    ZamPathName root;
    // An empty directory turns into the root, and making the root relative gives the empty path
    // again.
    root.forceAbsolute();
    EXPECT_STREQ(root.getUnixDirectory(), "/");
    root.forceRelative();
    EXPECT_TRUE(root.isEmpty());
}

TEST(PathNameNormalising, DirectoriesLoseDotAndDotDotComponents)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    // A ".." removes the nearest ordinary component before it: in "a/../../x/" the first one
    // cancels "a" and the second stays. One with nothing to cancel is kept, even after the root.
    // Empty components stay, and "..x" is an ordinary name. A missing closing slash is added.
    const Case cases[] = {
        {"./a/", "a/"},           {"a/./b/", "a/b/"},    {"a/b/../c/", "a/c/"},
        {"a/../", "./"},          {"/a/../", "/"},       {"../../x/", "../../x/"},
        {"a/../../x/", "../x/"},  {"/../", "/../"},      {"a//b/", "a//b/"},
        {"a/b/c/../../", "a/"},   {"../a/../b/", "../b/"}, {"a/.", "a/"},
        {".hidden/..x/", ".hidden/..x/"}, {"a", "a/"},
    };
    for (const Case& c : cases) {
        ZamPathName p;
        p.setDirectory(c.before);
        EXPECT_STREQ(p.getUnixDirectory(), c.after) << c.before;
    }
    ZamPathName gone;
    gone.setDirectory("a/../");
    // A directory that cancels out completely counts as no directory at all.
    EXPECT_TRUE(gone.isEmpty());
}

// Counts the normalisations that the setters ask for through the virtual
// slot.
class CountingPath : public ZamPathName
{
public:
    // Must pass on to the base class, which does the real work; counting alone would leave the
    // directory as it was given.
    void normalize() override
    {
        normalizations++;
        ZamPathName::normalize();
    }
    int normalizations = 0;
};

TEST(PathNameNormalising, TheSameDirectoryIsNotNormalisedAgain)
{
    CountingPath p;
    p.setDirectory("a/b/");
    EXPECT_EQ(p.normalizations, 1);
    // The text equals the stored directory, so the setter skips normalising and the count stays at
    // 1.
    p.setDirectory(p.getUnixDirectory());
    EXPECT_EQ(p.normalizations, 1);
    // Names the same directory but lacks the closing slash, so it differs from the stored "a/b/"
    // and is normalised again.
    p.setDirectory("a/b");
    EXPECT_EQ(p.normalizations, 2);
    p.setValue("/x/y.z");
    EXPECT_EQ(p.normalizations, 3);
}

TEST(PathNameFormatting, EmptyPathsAndSharedBuffers)
{
    ZamPathName empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_STREQ(empty.getUnixValue(), "./");
    EXPECT_STREQ(empty.getDosValue(), "./");
    EXPECT_STREQ(empty.getBaseName(), "");
    EXPECT_STREQ(empty.getDosDirectory(), "./");

    // A formatted value handed back to a setter is read before the buffer
    // is reused.
    ZamPathName p("/usr/share/file.txt");
    p.setValue(p.getUnixValue());
    EXPECT_STREQ(p.getUnixValue(), "/usr/share/file.txt");
    p.setDosValue(p.getDosValue());
    EXPECT_STREQ(p.getUnixValue(), "/usr/share/file.txt");
    p.setBaseName(p.getBaseName());
    EXPECT_STREQ(p.getBaseName(), "file.txt");
    // The DOS form of the directory is accepted back by setDirName, and the base name stays in
    // place.
    p.setDirName(p.getDirName(ZamDosPath));
    EXPECT_STREQ(p.getUnixValue(), "/usr/share/file.txt");

    ZamPathName copy(p);
    EXPECT_STREQ(copy.getUnixValue(), "/usr/share/file.txt");
    ZamPathName assigned;
    assigned = p;
    EXPECT_STREQ(assigned.getUnixValue(), "/usr/share/file.txt");
}

TEST(PathNameFormatting, DosNamesCutToEightThree)
{
    struct Case
    {
        const char* dosValue;
        const char* cut;
    };
    // Directory components are cut to eight characters too. The extension is cut to three
    // characters counting its dots: "a.b.c.d" has the extension "b.c.d", which becomes "b.c".
    const Case cases[] = {
        {"c:\\verylongdirectory\\filename.text", "c:\\verylong\\filename.tex"},
        {"short\\a.b", "short\\a.b"},
        {"a.b.c.d", "a.b.c"},
        {"\\exactly8\\12345678.123", "\\exactly8\\12345678.123"},
        {"ninechars.x", "ninechar.x"},
    };
    for (const Case& c : cases) {
        ZamPathName p;
        p.setDosValue(c.dosValue);
        EXPECT_STREQ(p.get83DosValue(), c.cut) << c.dosValue;
    }
}

TEST(PathNameFormatting, LongPathsHaveNoLimit)
{
    std::string directory = "/";
    // 300 components of ten characters after the root slash make a directory of 3001 characters,
    // which must come back whole.
    for (int i = 0; i < 300; i++)
        directory += "component/";
    ZamPathName p((directory + "f.txt").c_str());
    EXPECT_EQ(std::string(p.getUnixValue()), directory + "f.txt");
    EXPECT_EQ(std::string(p.getUnixDirectory()), directory);
}

TEST(PathNameFormatting, StrlwrLowersInPlace)
{
    // An array, not a pointer to a literal, because the function writes into its argument. It
    // returns that same argument, and null for null.
    char text[] = "MiXeD.TXT";
    EXPECT_EQ(strlwr(text), text);
    EXPECT_STREQ(text, "mixed.txt");
    EXPECT_EQ(strlwr(nullptr), nullptr);
}

} // namespace

}  // namespace pathname_test
