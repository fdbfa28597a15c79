/*
 * Checks an association list of pointer pairs: where insertion puts a pair, how lookups and
 * removals treat null values and repeated keys, and the order of a visit. The tests compare the
 * list's cells, flattened into a vector, with the expected pairs.
 */
#include <zamkit/base/alist.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace alist_test {

namespace {

// Only the addresses of these serve, as distinct keys (a, b, c) and values (x, y, z); their
// contents are never read.
int a, b, c, x, y, z;

using Pairs = std::vector<std::pair<const void*, void*>>;

Pairs pairs(const ZamAList& list)
{
    Pairs out;
    for (ZamAListItem* cell = list.first(); cell; cell = cell->next)
        out.emplace_back(cell->key, cell->value);
    return out;
}

TEST(AssociationList, InsertAtPositions)
{
    struct Case
    {
        long pos;
        Pairs after;
    };
    // The list starts as a, b. Position 1 puts c between them; 2 equals the length and appends, as
    // do 9, past the end, and -1.
    std::vector<Case> cases = {
        {0, {{&c, &z}, {&a, &x}, {&b, &y}}},
        {1, {{&a, &x}, {&c, &z}, {&b, &y}}},
        {2, {{&a, &x}, {&b, &y}, {&c, &z}}},
        {9, {{&a, &x}, {&b, &y}, {&c, &z}}},
        {-1, {{&a, &x}, {&b, &y}, {&c, &z}}},
    };
    for (const Case& k : cases) {
        ZamAList list;
        list.append(&a, &x);
        list.append(&b, &y);
        list.insert(&c, &z, k.pos);
        EXPECT_EQ(pairs(list), k.after) << "position " << k.pos;
    }
}

TEST(AssociationList, LookupsTellANullValueFromAnAbsentKey)
{
    ZamAList list;
    list.append(&a, nullptr);
    EXPECT_EQ(list.get(&a), nullptr);
    EXPECT_EQ(list.find(&a), 1);
    EXPECT_EQ(list.find(&b), 0);

    // Replacing an absent key reports 0 and adds nothing, so the length stays 1.
    EXPECT_EQ(list.replace(&b, &y), 0);
    EXPECT_EQ(list.length(), 1u);
    EXPECT_EQ(list.replace(&a, &y), 1);
    EXPECT_EQ(list.get(&a), &y);
}

TEST(AssociationList, DuplicateKeysActOnTheFirstPair)
{
    ZamAList list;
    list.append(&a, &x);
    list.append(&a, &y);
    list.append(&a, &z);
    EXPECT_EQ(list.get(&a), &x);

    // The pair with the right key and another value is skipped.
    EXPECT_EQ(list.remove(&a, &y), 1);
    EXPECT_EQ(pairs(list), (Pairs{{&a, &x}, {&a, &z}}));
    EXPECT_EQ(list.remove(&a, &y), 0);
    // Without a value the first pair of the key goes: x is removed, and z is what a lookup then
    // finds.
    EXPECT_EQ(list.remove(&a), 1);
    EXPECT_EQ(list.get(&a), &z);
    EXPECT_EQ(list.remove(&b), 0);
}

TEST(AssociationList, ApplyVisitsEveryPairHeadFirst)
{
    ZamAList list;
    list.append(&a, &x);
    list.append(&b, &y);
    Pairs seen;
    // The lambda captures nothing, so the vector reaches it through the last argument.
    list.apply([](const void* key, void* value, void* arg) {
        static_cast<Pairs*>(arg)->emplace_back(key, value);
    }, &seen);
    EXPECT_EQ(seen, pairs(list));
}

} // namespace

}  // namespace alist_test
