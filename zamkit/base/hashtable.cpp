// Growth and shrinking follow fixed load rules so that a table of a given
// history always has the same shape: grow by 1.6 when a chain or the load
// gets long, shrink by half when the load falls below 2.
#include <zamkit/base/hashtable.h>

#include <zamkit/base/scratch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Has none of the factors nextSize rejects, so its search for a number up to this size stops here
// at the latest.
constexpr unsigned long largestTable = 9239;

} // namespace

// Zero buckets become one because hash divides by the bucket count.
ZamHashTable::ZamHashTable(unsigned long buckets)
    : buckets_(nullptr), bucketCount_(buckets ? buckets : 1), entryCount_(0)
{
    buckets_ = new ZamBucket[bucketCount_];
}

ZamHashTable::~ZamHashTable()
{
    // Walks the chains without calling hash or match, whose overrides are already gone when the
    // base destructor runs.
    empty();
    delete[] buckets_;
}

// Evens are first made odd, then steps of two keep them odd until no small factor is left. Growing
// from 17 buckets asks for 27, which is divisible by 3, and gives 29.
unsigned long ZamHashTable::nextSize(unsigned long n)
{
    if (n <= 16)
        return 17;
    if (n >= largestTable + 1)
        return largestTable;
    if (n % 2 == 0)
        n++;
    while (n % 3 == 0 || n % 5 == 0 || n % 7 == 0 || n % 11 == 0 || n % 13 == 0)
        n += 2;
    return n;
}

void ZamHashTable::insert(const void* key, void* value)
{
    insert(hash(key), key, value);
}

// The index must be what hash gives for the key at the current bucket count, since a rebuild
// places entries by hash alone. The new entry goes to the head of its chain, ahead of older
// entries under an equal key.
void ZamHashTable::insert(unsigned long index, const void* key, void* value)
{
    ZamBucket& bucket = buckets_[index];
    ZamEntry* entry = new ZamEntry(key, value, bucket.head);
    if (!entry)
        return;
    bucket.head = entry;
    bucket.count++;
    entryCount_++;
    // Whole-number division: 17 buckets reach load 7 at 119 entries, or load 3 at 51, where a
    // chain of 13 is also needed. The rebuild comes last because it frees the array that bucket
    // refers to.
    unsigned long load = entryCount_ / bucketCount_;
    if (((bucket.count >= 13 && load >= 3) || load >= 7) && bucketCount_ != largestTable)
        rebuild(nextSize(static_cast<unsigned long>(bucketCount_ * 1.6)));
}

int ZamHashTable::replace(const void* key, void* value)
{
    for (ZamEntry* entry = buckets_[hash(key)].head; entry; entry = entry->next) {
        if (match(key, entry->key)) {
            // The old value is only overwritten; releasing it is up to the caller.
            entry->value = value;
            return 1;
        }
    }
    return 0;
}

int ZamHashTable::contains(const void* key)
{
    for (ZamEntry* entry = buckets_[hash(key)].head; entry; entry = entry->next)
        if (match(key, entry->key))
            return 1;
    return 0;
}

// A stored null value gives the same result as a missing key; contains tells the two apart.
void* ZamHashTable::find(const void* key)
{
    for (ZamEntry* entry = buckets_[hash(key)].head; entry; entry = entry->next)
        if (match(key, entry->key))
            return entry->value;
    return nullptr;
}

int ZamHashTable::remove(const void* key)
{
    return remove(hash(key), key);
}

int ZamHashTable::removeEntry(const void* key, const void* value)
{
    // The separate flag lets a null value be asked for like any other.
    return remove(hash(key), key, true, value);
}

int ZamHashTable::remove(unsigned long index, const void* key, bool matchValue, const void* value)
{
    ZamBucket& bucket = buckets_[index];
    // Walking the links rather than the entries lets the head be unlinked in the same way as a
    // later entry.
    for (ZamEntry** link = &bucket.head; *link; link = &(*link)->next) {
        ZamEntry* entry = *link;
        if (!match(key, entry->key) || (matchValue && entry->value != value))
            continue;
        *link = entry->next;
        delete entry;
        bucket.count--;
        entryCount_--;
        // A rebuild to the size the table already has would only reorder
        // the chains, so it is skipped.
        if (entryCount_ / bucketCount_ < 2 && bucketCount_ > 16) {
            // With 29 buckets this is reached at 57 entries, as 57 / 29 is 1; half of 29 is 14,
            // which nextSize raises to 17.
            unsigned long size = nextSize(bucketCount_ / 2);
            if (size != bucketCount_)
                rebuild(size);
        }
        return 1;
    }
    return 0;
}

int ZamHashTable::match(const void* key, const void* stored) const
{
    return key == stored;
}

unsigned long ZamHashTable::hash(const void* key) const
{
    // Folds the upper half of the low 32 address bits into the lower half. Address 0x00123456
    // gives 0x3456 ^ 0x12 = 0x3444, or 13380, which is bucket 1 of 17.
    uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
    return ((address & 0xFFFF) ^ (address >> 16)) % bucketCount_;
}

// Entries move to their new buckets without being reallocated.
void ZamHashTable::rebuild(unsigned long buckets)
{
    ZamBucket* fresh = new ZamBucket[buckets];
    ZamBucket* old = buckets_;
    unsigned long oldCount = bucketCount_;
    // The new array and count must be in place before the loop, because hash reduces by the
    // current bucket count.
    buckets_ = fresh;
    bucketCount_ = buckets;
    for (unsigned long i = 0; i < oldCount; i++) {
        ZamEntry* entry = old[i].head;
        while (entry) {
            // Saved first, because relinking the entry overwrites its next pointer. Pushing at the
            // head reverses entries of one old chain that meet again, so nothing may rely on the
            // order of entries under equal keys.
            ZamEntry* following = entry->next;
            ZamBucket& bucket = buckets_[hash(entry->key)];
            entry->next = bucket.head;
            bucket.head = entry;
            bucket.count++;
            entry = following;
        }
        old[i].head = nullptr;
    }
    delete[] old;
}

void ZamHashTable::mapHash(void (*function)(const void*, void*, void*), void* arg) const
{
    for (unsigned long i = 0; i < bucketCount_; i++)
        for (ZamEntry* entry = buckets_[i].head; entry; entry = entry->next)
            function(entry->key, entry->value, arg);
}

void ZamHashTable::empty()
{
    for (unsigned long i = 0; i < bucketCount_; i++) {
        ZamEntry* entry = buckets_[i].head;
        while (entry) {
            ZamEntry* following = entry->next;
            delete entry;
            entry = following;
        }
        buckets_[i].head = nullptr;
        buckets_[i].count = 0;
    }
    entryCount_ = 0;
}

// The array is sized by entryCount_, so that count must match the chains exactly or the loop would
// write past the end. An empty table or a failed allocation returns null with count 0.
void** ZamHashTable::collect(unsigned long& count, int owned, bool keys) const
{
    count = 0;
    if (entryCount_ == 0)
        return nullptr;
    void** array = owned ? static_cast<void**>(ZamMalloc(entryCount_ * sizeof(void*)))
                         : ZamAllocPointers(entryCount_);
    if (!array)
        return nullptr;
    for (unsigned long i = 0; i < bucketCount_; i++)
        for (ZamEntry* entry = buckets_[i].head; entry; entry = entry->next)
            array[count++] = keys ? const_cast<void*>(entry->key) : entry->value;
    return array;
}

void** ZamHashTable::convertToArray(unsigned long& count, int owned) const
{
    return collect(count, owned, false);
}

ZamStringHashTable::~ZamStringHashTable() = default;

int ZamStringHashTable::match(const void* key, const void* stored) const
{
    // strcmp cannot take null, so a null key matches only another null key. An empty string also
    // hashes to 0 but stays distinct here.
    if (!key || !stored)
        return key == stored;
    return std::strcmp(static_cast<const char*>(key), static_cast<const char*>(stored)) == 0;
}

// The ELF symbol-table hash of the string's bytes.
unsigned long ZamStringHashTable::hash(const void* key) const
{
    uint32_t h = 0;
    if (key) {
        for (const unsigned char* p = static_cast<const unsigned char*>(key); *p; p++) {
            h = (h << 4) + *p;
            // Folding the top four bits back in and clearing them keeps h below 2^28, so the next
            // shift loses no bits. "ab" gives 97 * 16 + 98 = 1650, which is bucket 1 of 17.
            uint32_t g = h & 0xF0000000u;
            if (g) {
                h ^= g >> 24;
                h ^= g;
            }
        }
    }
    return h % bucketCount();
}

const char** ZamStringHashTable::convertToStrings(unsigned long& count, int sorted, int owned) const
{
    // Sorting rearranges only the collected array; the strings are still the table's keys, not
    // copies.
    const char** strings = static_cast<const char**>(static_cast<void*>(collect(count, owned, true)));
    if (strings && sorted) {
        // Null keys sort first so that the order stays a strict one.
        std::sort(strings, strings + count, [](const char* a, const char* b) {
            if (!a || !b)
                return !a && b;
            return std::strcmp(a, b) < 0;
        });
    }
    return strings;
}
