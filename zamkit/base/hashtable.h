// ZamHashTable maps untyped key pointers to untyped value pointers, with
// chained buckets that grow as the table fills and shrink as it empties.
// Keys are not unique: insert never looks for an existing entry.  The table
// never owns keys or values.  ZamStringHashTable compares and hashes its
// keys as strings, which the caller keeps alive while their entries exist.
#ifndef ZAMKIT_BASE_HASHTABLE_H
#define ZAMKIT_BASE_HASHTABLE_H

#include <zamkit/base/alloc.h>

class ZamEntry
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamEntry)

public:
    ZamEntry(const void* key, void* value, ZamEntry* next) : key(key), value(value), next(next) {}

    const void* key;
    void* value;
    ZamEntry* next;
};

struct ZamBucket
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamBucket)

public:
    unsigned int count = 0;
    ZamEntry* head = nullptr;
};

class ZamHashTable
{
public:
    // Exactly that many buckets (at least 1).
    explicit ZamHashTable(unsigned long buckets);
    virtual ~ZamHashTable();
    ZamHashTable(const ZamHashTable&) = delete;
    ZamHashTable& operator=(const ZamHashTable&) = delete;

    virtual void insert(const void* key, void* value);
    // The first matching entry takes the value; 0 when none matches.
    virtual int replace(const void* key, void* value);
    virtual int contains(const void* key);
    virtual int remove(const void* key);
    // Removes the first entry of the key that holds exactly this value, so
    // that one of several entries under one key can leave without taking
    // another's place; 0 when there is none.
    int removeEntry(const void* key, const void* value);
    // The value of the first matching entry; null when none matches.
    virtual void* find(const void* key);
    // Non-zero when the given key and the stored key are the same key.
    virtual int match(const void* key, const void* stored) const;
    // The bucket index of a key, below bucketCount().
    virtual unsigned long hash(const void* key) const;

    unsigned long bucketCount() const { return bucketCount_; }
    unsigned long entryCount() const { return entryCount_; }
    // The chain of one bucket, for walks in bucket order.
    ZamEntry* chain(unsigned long index) const { return buckets_[index].head; }

    // Calls function(key, value, arg) for every entry, buckets in index
    // order; the function must not change the table.
    void mapHash(void (*function)(const void* key, void* value, void* arg), void* arg) const;
    // Drops every entry, keeping the current number of buckets.
    void empty();
    // The values in mapHash order, or null when the table is empty.  Owned
    // non-zero: a new array the caller frees with ZamFree; owned 0: the
    // shared scratch pointer buffer.
    void** convertToArray(unsigned long& count, int owned) const;

    // The table size used for growing and shrinking: an odd number free of
    // the factors 3, 5, 7, 11 and 13, between 17 and 9239.
    static unsigned long nextSize(unsigned long n);

protected:
    // For subclasses that compute the bucket themselves.
    void insert(unsigned long index, const void* key, void* value);
    // With matchValue, only an entry holding exactly the value.
    int remove(unsigned long index, const void* key, bool matchValue = false,
               const void* value = nullptr);
    // The keys or the values in mapHash order.
    void** collect(unsigned long& count, int owned, bool keys) const;

private:
    void rebuild(unsigned long buckets);

    ZamBucket* buckets_;
    unsigned long bucketCount_;
    unsigned long entryCount_;
};

class ZamStringHashTable : public ZamHashTable
{
public:
    explicit ZamStringHashTable(unsigned long buckets) : ZamHashTable(buckets) {}
    ~ZamStringHashTable() override;

    int match(const void* key, const void* stored) const override;
    unsigned long hash(const void* key) const override;

    // The keys in mapHash order, or sorted by strcmp; ownership as for
    // convertToArray.
    const char** convertToStrings(unsigned long& count, int sorted, int owned) const;
};

#endif
