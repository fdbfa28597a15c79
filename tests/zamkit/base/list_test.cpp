/*
 * Checks the linked list and its cells by filling lists with a few known addresses, changing them
 * and comparing what remains. Contents are read by following the chain from the first cell, and
 * the last cell that the list reports is checked against that same chain, so an operation that
 * repairs one end but forgets the other is noticed. Calls on single cells, callbacks that change
 * the list, copying and the destruction of a very long list follow the position and removal cases.
 */
#include <zamkit/base/list.h>

#include <gtest/gtest.h>

#include <vector>

namespace list_test {

namespace {

// Only the addresses matter. In the case tables s is the outsider: the value being inserted, or
// one that the list does not hold.
int p, q, r, s;

std::vector<void*> values(const ZamList& list)
{
    std::vector<void*> out;
    for (ZamLink* cell = list.first(); cell; cell = cell->next)
        out.push_back(cell->value);
    return out;
}

void fill(ZamList& list, std::vector<void*> content)
{
    for (void* v : content)
        list.append(v);
}

// The last cell must always be the end of the chain.
void expectEnds(const ZamList& list)
{
    // An empty list must report no last cell either; a stale pointer here would make the next
    // append write to a cell that is gone.
    if (!list.first()) {
        EXPECT_EQ(list.last(), nullptr);
        return;
    }
    EXPECT_EQ(list.last(), list.first()->getLast());
}

TEST(List, InsertAtPositions)
{
    struct Case
    {
        std::vector<void*> before;
        long pos;
        std::vector<void*> after;
    };
    // A position past the end and a negative one both append, so 5 and -1 give the same result as
    // 2 in a list of two.
    std::vector<Case> cases = {
        {{}, 0, {&s}},
        {{}, 3, {&s}},
        {{&p, &q}, 0, {&s, &p, &q}},
        {{&p, &q}, 1, {&p, &s, &q}},
        {{&p, &q}, 2, {&p, &q, &s}},
        {{&p, &q}, 5, {&p, &q, &s}},
        {{&p, &q}, -1, {&p, &q, &s}},
    };
    for (const Case& c : cases) {
        ZamList list;
        fill(list, c.before);
        list.insert(&s, c.pos);
        EXPECT_EQ(values(list), c.after) << "position " << c.pos;
        expectEnds(list);
    }
}

TEST(List, RemoveKeepsBothEnds)
{
    struct Case
    {
        std::vector<void*> before;
        void* removed;
        int found;
        std::vector<void*> after;
    };
    // Only the first match goes: p, q, p becomes q, p. Removing r from p, q, r is the case where
    // the last cell has to move back to q.
    std::vector<Case> cases = {
        {{&p, &q, &r}, &r, 1, {&p, &q}},
        {{&p, &q, &r}, &p, 1, {&q, &r}},
        {{&p}, &p, 1, {}},
        {{&p, &q}, &s, 0, {&p, &q}},
        {{&p, &q, &p}, &p, 1, {&q, &p}},
        {{}, &p, 0, {}},
    };
    for (const Case& c : cases) {
        ZamList list;
        fill(list, c.before);
        EXPECT_EQ(list.remove(c.removed), c.found);
        EXPECT_EQ(values(list), c.after);
        expectEnds(list);
    }
}

TEST(List, RemoveLinkHandsTheCellOver)
{
    ZamList list;
    fill(list, {&p, &q, &r});
    // The cell comes out unlinked from its neighbours and now belongs to the caller, who deletes
    // it below.
    ZamLink* cell = list.removeLink(&r);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->value, &r);
    EXPECT_EQ(cell->next, nullptr);
    EXPECT_EQ(list.last()->value, &q);
    delete cell;
    EXPECT_EQ(list.removeLink(&s), nullptr);
}

TEST(List, PushPopAndSwapMoveValues)
{
    struct Case
    {
        void (ZamList::*move)(const void*);
        void* value;
        std::vector<void*> after;
    };
    // A push moves the value one place towards the front and a pop one place towards the end. At
    // the matching end, or for a value not in the list, the order stays as it was.
    std::vector<Case> cases = {
        {&ZamList::push, &r, {&p, &r, &q}},
        {&ZamList::pop, &p, {&q, &p, &r}},
        {&ZamList::push, &p, {&p, &q, &r}},
        {&ZamList::pop, &r, {&p, &q, &r}},
        {&ZamList::push, &s, {&p, &q, &r}},
        {&ZamList::pop, &s, {&p, &q, &r}},
    };
    for (const Case& c : cases) {
        ZamList list;
        fill(list, {&p, &q, &r});
        (list.*c.move)(c.value);
        EXPECT_EQ(values(list), c.after);
    }

    ZamList single;
    single.append(&p);
    single.push(&p);
    single.pop(&p);
    EXPECT_EQ(values(single), std::vector<void*>{&p});

    ZamList list;
    fill(list, {&p, &q, &r});
    // Swapping needs both values in the list; with s missing, p must not be overwritten.
    list.swap(&p, &s);
    EXPECT_EQ(values(list), (std::vector<void*>{&p, &q, &r}));
    list.swap(&p, &r);
    EXPECT_EQ(values(list), (std::vector<void*>{&r, &q, &p}));
}

TEST(List, CellOperationsActOnTheChain)
{
    ZamList list;
    fill(list, {&p, &q, &r});
    ZamLink* head = list.first();
    // Indexing a cell counts from that cell, so 2 is the third value, and running off the chain
    // answers null.
    EXPECT_EQ((*head)[2], &r);
    EXPECT_EQ((*head)[3], nullptr);
    EXPECT_EQ(head->length(), 3u);
    // Position 7 lies past the end, so the call changes nothing and does not lengthen the chain.
    head->setValue(7, &s);
    EXPECT_EQ(values(list), (std::vector<void*>{&p, &q, &r}));
    head->setValue(1, &s);
    EXPECT_EQ(list[1], &s);
    EXPECT_EQ(list.find(&r), list.last());

    // Removing the head's own value answers the rest of the chain.
    ZamLink* chain = new ZamLink(&p, new ZamLink(&q));
    EXPECT_EQ(chain->remove(&q), chain);
    EXPECT_EQ(chain->length(), 1u);
    EXPECT_EQ(chain->remove(&p), nullptr);

    ZamList empty;
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty[0], nullptr);
    EXPECT_EQ(empty.find(&p), nullptr);
}

TEST(List, ApplyMayRemoveTheValueItIsGiven)
{
    ZamList list;
    fill(list, {&p, &q, &r});
    // The callback removes the very cell being visited, so apply must not need that cell once the
    // callback has run.
    list.apply([](void* value, void* arg) { static_cast<ZamList*>(arg)->remove(value); }, &list);
    EXPECT_TRUE(list.isEmpty());
    expectEnds(list);
}

TEST(List, CopyHoldsTheSameValues)
{
    ZamList list;
    fill(list, {&p, &q, &p});
    ZamList* copy = list.copy();
    EXPECT_EQ(values(*copy), values(list));
    // The copy has cells of its own but holds the same addresses, duplicates included.
    EXPECT_NE(copy->first(), list.first());
    expectEnds(*copy);
    delete copy;
}

TEST(List, LongListsAreDestroyedWithoutRecursion)
{
    ZamList* list = new ZamList;
    // Inserting at the front keeps the building cheap. A destructor that called itself once per
    // cell could run out of stack at this length.
    for (int i = 0; i < 1000000; i++)
        list->insert(&p, 0);
    EXPECT_EQ(list->length(), 1000000u);
    delete list;
}

} // namespace

}  // namespace list_test
