// A child view moved between parents: out of its parent into the root
// window, where it outlives the parent it left, then into another parent,
// whose tree and window it joins.  Top-level views stay where they are.
#include "viewtest.h"

#include <zamkit/base/list.h>

namespace reparent_test {

// The window's parent on the server.
Window serverParent(Display* x, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

bool holds(const ZamAbstractView* parent, const ZamAbstractView* child)
{
    for (ZamLink* link = parent->getChildren()->first(); link; link = link->next)
        if (link->value == child)
            return true;
    return false;
}

} // namespace reparent_test

TEST(ViewReparent, AChildOutOfItsParentOutlivesItAndJoinsAnother)
{
    ZAM_REQUIRE_DISPLAY();
    std::unique_ptr<ZamDisplay> display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    Display* x = display->getXDisplay();
    auto* first = new ZamView(display.get(), "first", nullptr, ZamRect(0, 0, 200, 150), 0);
    auto* second = new ZamView(display.get(), "second", nullptr, ZamRect(0, 0, 200, 150), 0);
    auto* child = new ZamView(first, ZamRect(5, 5, 40, 30), 1);
    bool deleted = false;
    child->setDeleteCallback([](ZamView*, void* flag) { *static_cast<bool*>(flag) = true; },
                             &deleted);
    const Window window = child->getDrawable();

    child->hide();
    child->reparent(nullptr, ZamPoint(0, 0));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_FALSE(reparent_test::holds(first, child));
    XSync(x, False);
    EXPECT_EQ(reparent_test::serverParent(x, window), display->getRootWindow());
    delete first;
    EXPECT_FALSE(deleted);
    EXPECT_EQ(display->getView(window), child);

    child->reparent(second, ZamPoint(10, 20));
    EXPECT_EQ(child->getParent(), second);
    EXPECT_TRUE(reparent_test::holds(second, child));
    XSync(x, False);
    EXPECT_EQ(reparent_test::serverParent(x, window), second->getDrawable());
    ZamRect box;
    child->boundingBox(box);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 20);

    // A top-level view is no child to move.
    auto* top = new ZamView(display.get(), "top", nullptr, ZamRect(0, 0, 50, 50), 0);
    top->reparent(second, ZamPoint(0, 0));
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_FALSE(reparent_test::holds(second, top));
    delete top;

    // The new parent takes the child with it.
    delete second;
    EXPECT_TRUE(deleted);
}
