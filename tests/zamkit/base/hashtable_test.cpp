/*
 * Drives the hash tables and the symbol table through their public calls and checks bucket counts,
 * entry counts and answers. The pointer tests use small numbers as keys, so the load and the
 * bucket of a key can be worked out by hand. The string tests add comparison by text, removal by
 * key and value together, and sorted output. A table lives inside the test that builds it, but
 * symbols are interned for the whole process, so the symbol tests delete what they intern and one
 * of them runs in a process of its own.
 */
#include <zamkit/base/alloc.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/symbol.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hashtable_test {

namespace {

// Small integers as keys: the pointer hash of key k is k modulo the number
// of buckets, which lets a test choose the bucket.
const void* key(unsigned long k)
{
    return reinterpret_cast<const void*>(k);
}

// Stands in for stored data; the tests compare its address and do not read its content.
int value;

TEST(HashTable, NextSizeSkipsSmallFactors)
{
    struct Case
    {
        unsigned long requested;
        unsigned long size;
    };
    // Requests below 17 are raised to 17. From 25 the search passes 25 (5 * 5), 26, 27 (3 * 9) and
    // 28 before it stops at 29. Anything above 9239 is brought down to 9239, the largest size.
    for (Case c : {Case{0, 17}, Case{16, 17}, Case{17, 17}, Case{18, 19}, Case{25, 29},
                   Case{9237, 9239}, Case{9239, 9239}, Case{9240, 9239}, Case{100000, 9239}})
        EXPECT_EQ(ZamHashTable::nextSize(c.requested), c.size) << c.requested;
}

TEST(HashTable, GrowsWhenTheLoadReachesSeven)
{
    // The constructor takes 11 as given, although nextSize would not go below 17. With 11 buckets
    // a load of seven is 77 entries, so 76 leave the size alone and the 77th makes it grow.
    ZamHashTable table(11);
    for (unsigned long k = 0; k < 76; k++)
        table.insert(key(k), &value);
    EXPECT_EQ(table.bucketCount(), 11u);
    table.insert(key(76), &value);
    EXPECT_EQ(table.bucketCount(), 17u);
    for (unsigned long k = 0; k < 77; k++)
        ASSERT_EQ(table.find(key(k)), &value) << k;
}

TEST(HashTable, LongChainGrowsOnlyOnceTheLoadIsThree)
{
    // One long chain is not enough to grow: 32 entries in 11 buckets are a load of 2.9, and the
    // 33rd brings it to exactly 3.
    ZamHashTable table(11);
    // Every key lands in bucket 0.
    for (unsigned long k = 0; k < 32; k++)
        table.insert(key(11 * k), &value);
    EXPECT_EQ(table.bucketCount(), 11u);
    table.insert(key(11 * 32), &value);
    EXPECT_EQ(table.bucketCount(), 17u);
}

TEST(HashTable, LargestSizeNeverRebuilds)
{
    // Eight entries a bucket is past the load of seven that makes smaller tables grow, but there
    // is no larger size to move to.
    ZamHashTable table(9239);
    for (unsigned long k = 0; k < 9239ul * 8; k++)
        table.insert(key(k), &value);
    EXPECT_EQ(table.bucketCount(), 9239u);
    EXPECT_EQ(table.entryCount(), 9239ul * 8);
}

TEST(HashTable, ShrinksWhenTheLoadFallsBelowTwo)
{
    ZamHashTable table(37);
    for (unsigned long k = 0; k < 80; k++)
        table.insert(key(k), &value);
    unsigned long k = 0;
    // Removes keys 0 to 5, which leaves 74 entries, exactly two for each of the 37 buckets. Taking
    // out key 6 leaves 73 and triggers the rebuild, so the loop below starts at key 7.
    while (table.entryCount() > 74)
        table.remove(key(k++));
    EXPECT_EQ(table.bucketCount(), 37u);
    table.remove(key(k++));
    EXPECT_EQ(table.bucketCount(), 19u);
    for (; k < 80; k++)
        ASSERT_EQ(table.find(key(k)), &value) << k;

    // Small tables stay as they are.
    ZamHashTable small(11);
    small.insert(key(1), &value);
    small.remove(key(1));
    EXPECT_EQ(small.bucketCount(), 11u);
}

TEST(HashTable, DuplicateKeysShowTheNewestValue)
{
    // Left uninitialised because only the addresses are stored and compared.
    int older, newer;
    ZamHashTable table(17);
    table.insert(key(5), &older);
    table.insert(key(5), &newer);
    EXPECT_EQ(table.entryCount(), 2u);
    EXPECT_EQ(table.find(key(5)), &newer);
    EXPECT_EQ(table.remove(key(5)), 1);
    EXPECT_EQ(table.find(key(5)), &older);

    // Replacing a key that is absent answers 0 and adds nothing, so the count stays at the one
    // entry left under key 5.
    EXPECT_EQ(table.replace(key(6), &newer), 0);
    EXPECT_EQ(table.entryCount(), 1u);
    EXPECT_EQ(table.replace(key(5), &newer), 1);
    EXPECT_EQ(table.find(key(5)), &newer);

    // A stored null looks like a miss to find, so contains is the call that tells the two apart.
    table.insert(key(7), nullptr);
    EXPECT_EQ(table.find(key(7)), nullptr);
    EXPECT_EQ(table.contains(key(7)), 1);
    EXPECT_EQ(table.contains(key(8)), 0);
    EXPECT_EQ(table.remove(key(8)), 0);
}

TEST(HashTable, ConvertsToArraysInBucketOrder)
{
    ZamHashTable table(17);
    // Starts at a wrong value to prove that an empty table still writes the count.
    unsigned long count = 99;
    EXPECT_EQ(table.convertToArray(count, 1), nullptr);
    EXPECT_EQ(count, 0u);

    int values[3];
    // Inserted out of order; with 17 buckets, keys 0, 1 and 2 fall in buckets 0, 1 and 2, and that
    // order is expected back.
    table.insert(key(2), &values[2]);
    table.insert(key(0), &values[0]);
    table.insert(key(1), &values[1]);
    void** owned = table.convertToArray(count, 1);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(owned[0], &values[0]);
    EXPECT_EQ(owned[1], &values[1]);
    EXPECT_EQ(owned[2], &values[2]);
    ZamFree(owned);

    std::vector<const void*> walked;
    // The callback captures nothing, so the vector reaches it through the last argument.
    table.mapHash([](const void* k, void*, void* arg) {
        static_cast<std::vector<const void*>*>(arg)->push_back(k);
    }, &walked);
    EXPECT_EQ(walked, (std::vector<const void*>{key(0), key(1), key(2)}));

    table.empty();
    EXPECT_EQ(table.entryCount(), 0u);
    EXPECT_EQ(table.bucketCount(), 17u);
    EXPECT_EQ(table.find(key(1)), nullptr);
}

TEST(StringHashTable, KeysAreComparedByText)
{
    ZamStringHashTable table(19);
    std::string stored = "foreground";
    table.insert(stored.c_str(), &value);
    // Same text in a second buffer, so a hit cannot come from comparing addresses.
    std::string other = "foreground";
    EXPECT_EQ(table.find(other.c_str()), &value);
    EXPECT_EQ(table.find("background"), nullptr);
    EXPECT_EQ(table.remove(other.c_str()), 1);
    EXPECT_EQ(table.entryCount(), 0u);
}

// Of two entries under one key, each can leave without taking the other's.
TEST(StringHashTable, EntriesLeaveByKeyAndValue)
{
    ZamStringHashTable table(19);
    int first = 1, second = 2;
    table.insert("red", &first);
    table.insert("red", &second);
    EXPECT_EQ(table.removeEntry("red", &first), 1);
    EXPECT_EQ(table.find("red"), &second);
    // The key is still present here, but with the other value, so nothing may be removed.
    EXPECT_EQ(table.removeEntry("red", &first), 0);
    EXPECT_EQ(table.removeEntry("blue", &second), 0);
    EXPECT_EQ(table.removeEntry("red", &second), 1);
    EXPECT_EQ(table.entryCount(), 0u);
}

TEST(StringHashTable, ConvertsToSortedStrings)
{
    ZamStringHashTable table(19);
    for (const char* name : {"b", "abd", "abc"})
        table.insert(name, &value);
    unsigned long count = 0;
    const char** names = table.convertToStrings(count, 1, 0);
    ASSERT_EQ(count, 3u);
    EXPECT_STREQ(names[0], "abc");
    EXPECT_STREQ(names[1], "abd");
    EXPECT_STREQ(names[2], "b");
}

TEST(StringHashTable, HashIsTheElfHash)
{
    // Large enough that the modulo leaves the hash of "ab" alone: 97 * 16 + 98 = 1650.
    ZamStringHashTable table(65521);
    // h("ab") = ('a' << 4) + 'b'; a long name folds its high nibble back.
    EXPECT_EQ(table.hash("ab"), (unsigned long)(('a' << 4) + 'b'));
    EXPECT_EQ(table.hash(""), 0u);
    ZamStringHashTable small(19);
    EXPECT_LT(small.hash("a rather long name for a colour table"), 19u);
}

TEST(Symbol, InterningGivesOneAddressPerText)
{
    // With 0 as the second argument the call only looks the text up; with 1 it creates the symbol
    // when it is missing.
    EXPECT_EQ(ZamGetSymbol("symbol-test-lang", 0), nullptr);
    ZamSymbol* symbol = ZamGetSymbol("symbol-test-lang", 1);
    ASSERT_NE(symbol, nullptr);
    EXPECT_STREQ(symbol->getName(), "symbol-test-lang");
    std::string text = "symbol-test-lang";
    EXPECT_EQ(ZamGetSymbol(text.c_str(), 0), symbol);
    EXPECT_EQ(ZamGetSymbol(text.c_str(), 1), symbol);
    delete symbol;
    EXPECT_EQ(ZamGetSymbol("symbol-test-lang", 0), nullptr);
}

TEST(Symbol, DestroyingTheLastSymbolStartsANewTable)
{
    // The case needs "only" to be the last symbol left, which cannot be relied on where other code
    // has interned symbols. An empty string reports success, any other text the failure.
    zamtest::InFreshProcess([]() -> std::string {
        ZamSymbol* only = ZamGetSymbol("only", 1);
        delete only;
        if (ZamGetSymbol("only", 0))
            return "the destroyed symbol is still found";
        ZamSymbol* again = ZamGetSymbol("only", 1);
        if (!again || ZamGetSymbol("only", 0) != again)
            return "no symbol after the table was rebuilt";
        return "";
    });
}

} // namespace

}  // namespace hashtable_test
