/*
 * Exercises ZamArray, a growable list of untyped pointers, through its public calls. The addresses
 * of four file-level ints serve as elements, so their values never matter. Most checks copy the
 * array into a vector with contents() and compare order and identity, while others watch how
 * capacity moves.
 */
#include <zamkit/base/array.h>

#include <gtest/gtest.h>

#include <vector>

namespace array_test {

namespace {

int p, q, r, s;

std::vector<void*> contents(const ZamArray& array)
{
    std::vector<void*> out;
    for (unsigned long i = 0; i < array.length(); i++)
        out.push_back(array[i]);
    return out;
}

TEST(PointerArray, GrowsByTheStepFixedAtConstruction)
{
    struct Case
    {
        unsigned long capacity;
        std::vector<unsigned long> capacities;
    };
    // Capacity after each growth as the array fills.
    std::vector<Case> cases = {
        {10, {10, 16, 22, 28}},
        {0, {0, 1, 2, 3}},
        {3, {3, 5, 7, 9}},
    };
    for (const Case& c : cases) {
        ZamArray array(c.capacity);
        // Integer division: 10 gives a step of 6, so 10, 16, 22, 28; 0 gives 1, so even an empty
        // array can grow; 3 gives 2.
        EXPECT_EQ(array.growthStep(), c.capacity / 2 + 1);
        std::vector<unsigned long> seen = {array.capacity()};
        while (seen.size() < c.capacities.size()) {
            array.add(&p);
            if (array.capacity() != seen.back())
                seen.push_back(array.capacity());
        }
        EXPECT_EQ(seen, c.capacities) << "capacity " << c.capacity;
    }
}

TEST(PointerArray, InsertAndRemoveKeepTheOrder)
{
    ZamArray array(2);
    array.add(&p);
    array.add(&q);
    array.add(&r);
    // An index past the end appends: 99 on three elements puts &s at index 3.
    array.insert(99, &s);
    EXPECT_EQ(contents(array), (std::vector<void*>{&p, &q, &r, &s}));
    array.insert(0, &s);
    EXPECT_EQ(contents(array), (std::vector<void*>{&s, &p, &q, &r, &s}));
    // Removal by pointer takes out the first match only, so the &s at the end stays.
    array.remove(&s);
    EXPECT_EQ(contents(array), (std::vector<void*>{&p, &q, &r, &s}));
    EXPECT_EQ(array.getIndex(&s), 3u);
    // The ul suffix selects removal by index. The removal by pointer after it finds no &s and
    // changes nothing.
    array.remove(3ul);
    array.remove(&s);
    EXPECT_EQ(contents(array), (std::vector<void*>{&p, &q, &r}));
    EXPECT_EQ(array.getIndex(&s), static_cast<unsigned long>(-1));
}

TEST(PointerArray, ResizingCutsAndCompacts)
{
    ZamArray array(4);
    for (void* v : {&p, &q, &r, &s, &p})
        array.add(v);
    array.setMaxLength(2);
    EXPECT_EQ(array.length(), 2u);
    EXPECT_EQ(array.capacity(), 2u);
    EXPECT_EQ(contents(array), (std::vector<void*>{&p, &q}));

    ZamArray compacted(10);
    compacted.add(&p);
    compacted.compact();
    EXPECT_EQ(compacted.capacity(), 1u);
    compacted.add(&q);
    // compact() leaves the growth step alone: 10 / 2 + 1 = 6, so 1 grows to 7.
    EXPECT_EQ(compacted.capacity(), 7u);
}

TEST(PointerArray, AssignmentTakesTheSourceShape)
{
    ZamArray source(10);
    source.add(&p);
    source.add(&q);
    ZamArray target(2);
    target.add(&r);
    target = source;
    EXPECT_EQ(target.capacity(), 10u);
    EXPECT_EQ(target.growthStep(), 6u);
    EXPECT_EQ(contents(target), contents(source));

    ZamArray copy(source);
    EXPECT_EQ(copy.capacity(), 10u);
    EXPECT_EQ(contents(copy), contents(source));

    ZamArray& same = copy;
    copy = same;
    EXPECT_EQ(contents(copy), contents(source));

    // Appending an array to itself must copy just the two elements it began with.
    copy.append(copy);
    EXPECT_EQ(contents(copy), (std::vector<void*>{&p, &q, &p, &q}));
}

} // namespace

}  // namespace array_test
