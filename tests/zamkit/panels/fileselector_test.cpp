// The file selector on fixture folders: the lists sorted by bytes with "."
// and "..", the root without "..", hundreds of entries, a name of 255
// bytes, filters, file types adding and removing their row, a double click
// answering the full path under real input, and a folder that cannot be
// read leaving everything as it was.
#include "dialogtest.h"

#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/panels/fileselector.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/textfield.h>

#include <string>
#include <vector>

namespace fileselector_test {

namespace {

// Builds file selectors on a small folder tree and compares what their lists, text fields and
// results hold. Items and text look the parts up by object name, so those names tie the tests to
// the dialog. SetUp fills the tree before a test builds its selector, because the lists are
// compared with what is on disk. Some tests only call methods; the later ones send clicks and
// keys, aiming at the box of a list item. Items gives an empty vector when the name is not that of
// a string list.
std::vector<std::string> Items(ZamDialog* dialog, const char* name)
{
    auto* list = dynamic_cast<ZamStringList*>(dialog->getObject(name));
    std::vector<std::string> items;
    for (unsigned short i = 0; list && i < list->getCount(); i++)
        items.push_back(list->getLabel(i));
    return items;
}

class FileSelectorTest : public dialogtest::DialogInput
{
protected:
    void SetUp() override
    {
        DialogInput::SetUp();
        // Written out of order, so the expected order has to come from sorting. By bytes 'B'
        // (0x42) and 'Z' (0x5A) come before 'a' (0x61) and 'b' (0x62), giving B.txt, Zeta, a.c,
        // b.txt.
        for (const char* file : {"b.txt", "B.txt", "a.c", "Zeta"})
            tree_.write(std::string("folder/") + file);
        tree_.mkdir("folder/sub");
        folder_ = tree_.path("folder") + "/";
    }
    const char* text(ZamDialog* dialog, const char* name) const
    {
        return dynamic_cast<ZamTextField*>(dialog->getObject(name))->getLabel();
    }

    datafiles::TempTree tree_;
    std::string folder_;
};

TEST_F(FileSelectorTest, ListsAreSortedByBytesWithDotAndDotDot)
{
    ZamIFileSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(Items(&selector, "filelist"),
              (std::vector<std::string>{"B.txt", "Zeta", "a.c", "b.txt"}));
    EXPECT_EQ(Items(&selector, "dirlist"), (std::vector<std::string>{".", "..", "sub"}));
    EXPECT_EQ(std::string(text(&selector, "dirtext")), folder_ + "*");
    EXPECT_EQ(std::string(text(&selector, "filetext")), folder_);

    // No reset() follows, yet the next line already expects only the two matching names.
    selector.setFilter("*.txt", 1);
    EXPECT_EQ(Items(&selector, "filelist"), (std::vector<std::string>{"B.txt", "b.txt"}));
    selector.setFilter("", 1);
    EXPECT_EQ(Items(&selector, "filelist").size(), 4u);

    ZamIFileSelector root(display_.get(), "/", nullptr, nullptr, nullptr);
    const std::vector<std::string> top = Items(&root, "dirlist");
    // What the root holds depends on the machine, so only the presence of "." and the absence of
    // ".." are checked.
    EXPECT_NE(std::find(top.begin(), top.end(), "."), top.end());
    EXPECT_EQ(std::find(top.begin(), top.end(), ".."), top.end());
}

TEST_F(FileSelectorTest, ManyEntriesAndLongNamesComeBackWhole)
{
    const std::string many = tree_.mkdir("many") + "/";
    // Counting from 1000 keeps the numbers at four digits, so byte order and numeric order agree.
    // The loop makes files f1000 to f1299 and directories d1000 to d1279.
    for (int i = 0; i < 300; i++) {
        tree_.write("many/f" + std::to_string(1000 + i));
        if (i < 280)
            tree_.mkdir("many/d" + std::to_string(1000 + i));
    }
    const std::string longName(255, 'n');
    tree_.write("many/" + longName);
    ZamIFileSelector selector(display_.get(), many.c_str(), "*", nullptr, nullptr);
    const std::vector<std::string> files = Items(&selector, "filelist");
    // 300 numbered files and the long one; 'n' sorts after 'f', which puts the long name last.
    ASSERT_EQ(files.size(), 301u);
    EXPECT_EQ(files.front(), "f1000");
    EXPECT_EQ(files.back(), longName);
    // The 280 made above plus "." and "..".
    EXPECT_EQ(Items(&selector, "dirlist").size(), 282u);
    // A bare name goes in and comes back with the current folder in front.
    selector.setResult(longName.c_str());
    EXPECT_EQ(std::string(selector.getResult()), many + longName);
}

TEST_F(FileSelectorTest, AFolderThatCannotBeReadChangesNothing)
{
    ZamIFileSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
    const std::string missing = tree_.path("gone") + "/";
    // Has to exist before setDirectory, so that the fatal error raised there is collected in it.
    zamtest::Messages messages;
    selector.setDirectory(ZamPathName(missing.c_str()), 1);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0], "ZamIFileSelector::reset: Bad Directory (" + missing + ")");
    EXPECT_EQ(Items(&selector, "filelist").size(), 4u);
    EXPECT_EQ(std::string(text(&selector, "dirtext")), folder_ + "*");
    // The old folder is still the one put in front of a name, not just the one shown.
    selector.setResult("a.c");
    EXPECT_EQ(std::string(selector.getResult()), folder_ + "a.c");
}

TEST_F(FileSelectorTest, FileTypesAddTheirRowAndTheirRemovalTakesItAway)
{
    ZamIFileSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
    selector.show();
    const unsigned int plain = selector.getHeight();
    EXPECT_FALSE(selector.isVisible(selector.getObject("fileTypeOption")));
    const char* const filters[] = {"*.txt", "*.c", "*"};
    selector.setOptions(3, filters, nullptr);
    auto* menu = dynamic_cast<ZamOptionMenu*>(selector.getObject("fileTypeOption"));
    ASSERT_EQ(menu->getPopup()->getCount(), 3u);
    for (unsigned short i = 0; i < 3; i++)
        EXPECT_STREQ(menu->getLabel(i), filters[i]);
    selector.show();
    EXPECT_EQ(selector.getHeight(), plain + 40);
    EXPECT_TRUE(selector.isVisible(menu));
    // Options count from 0, so 1 is "*.c"; reset() then reads the folder with that filter, leaving
    // a.c.
    selector.setOption(1);
    selector.reset();
    EXPECT_EQ(Items(&selector, "filelist"), (std::vector<std::string>{"a.c"}));
    selector.setOptions(0, nullptr, nullptr);
    selector.show();
    EXPECT_EQ(selector.getHeight(), plain);
    EXPECT_FALSE(selector.isVisible(menu));
    selector.hide();
}

TEST_F(FileSelectorTest, ADoubleClickOnAFileAnswersItsFullPath)
{
    ZamSetDoubleClickPeriod(400);
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamIFileSelector selector(display_.get(), folder_.c_str(), nullptr, nullptr, nullptr);
        auto* files = dynamic_cast<ZamStringList*>(selector.getObject("filelist"));
        ZamRect item;
        // Item 2 is a.c, after B.txt and Zeta. Its box is taken before the dialog runs, as the
        // clicks are aimed with it.
        files->itemBBox(2, item, nullptr);
        const char* answer = nullptr;
        // The call to get() lasts until the dialog is answered, so the clicks are handed over as a
        // function of their own.
        ASSERT_TRUE(runModal(
            &selector,
            [&] {
                moveTo(static_cast<int>(item.x + 5), static_cast<int>(item.y + item.height / 2));
                input_.click(1);
                input_.click(1);
            },
            [&] { answer = selector.get(0, nullptr); }));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(std::string(answer), folder_ + "a.c");
        lock_.reset();
    }
}

TEST_F(FileSelectorTest, ChoosingADirectoryShowsItAndActivatingItListsIt)
{
    ZamIFileSelector selector(display_.get(), folder_.c_str(), "*", nullptr, nullptr);
    ASSERT_TRUE(open(&selector));
    auto* directories = dynamic_cast<ZamStringList*>(selector.getObject("dirlist"));
    ZamRect item;
    directories->itemBBox(2, item, nullptr);
    click(static_cast<int>(item.x + 5), static_cast<int>(item.y + item.height / 2));
    EXPECT_EQ(std::string(text(&selector, "dirtext")), folder_ + "sub/*");
    // A single click only fills the directory field; the file list still holds the four names of
    // the old folder.
    EXPECT_EQ(Items(&selector, "filelist").size(), 4u);
    // Return in the directory field lists it.
    selector.setFocus(selector.getObject("dirtext"), 1);
    tap(XK_Return);
    // Nothing was written into "sub", so the empty list shows that the new folder was read.
    EXPECT_EQ(Items(&selector, "filelist").size(), 0u);
    EXPECT_EQ(std::string(selector.getPath().getDirName()), folder_ + "sub/");
    EXPECT_TRUE(selector.isMapped());
}

TEST_F(FileSelectorTest, TypingTheNameDropsTheFileListsChoice)
{
    ZamIFileSelector selector(display_.get(), folder_.c_str(), "*", nullptr, nullptr);
    ASSERT_TRUE(open(&selector));
    auto* files = dynamic_cast<ZamStringList*>(selector.getObject("filelist"));
    ZamRect item;
    files->itemBBox(1, item, nullptr);
    click(static_cast<int>(item.x + 5), static_cast<int>(item.y + item.height / 2));
    ASSERT_EQ(files->getFirstSelectedItem(), 1);
    EXPECT_EQ(std::string(selector.getResult()), folder_ + "Zeta");
    selector.setFocus(selector.getObject("filetext"), 1);
    // The key lands at the end of the text: Zeta becomes Zetax. The result follows the field, and
    // -1 stands for no item selected.
    tap(XK_x);
    EXPECT_EQ(files->getFirstSelectedItem(), -1);
    EXPECT_EQ(std::string(selector.getResult()), folder_ + "Zetax");
}

} // namespace

}  // namespace fileselector_test
