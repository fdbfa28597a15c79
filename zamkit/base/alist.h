// ZamAList: an association list of key and value pointers, built of
// ZamAListItem cells.  Keys are compared by address; duplicates are allowed
// and every search takes the first match from the head.  The list owns its
// cells, never the keys or values.
#ifndef ZAMKIT_BASE_ALIST_H
#define ZAMKIT_BASE_ALIST_H

#include <zamkit/base/alloc.h>

class ZamAListItem
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamAListItem)

public:
    ZamAListItem(const void* key, void* value, ZamAListItem* next = nullptr)
        : key(key), value(value), next(next) {}
    // Destroys every cell chained after this one, iteratively.
    ~ZamAListItem();
    ZamAListItem(const ZamAListItem&) = delete;
    ZamAListItem& operator=(const ZamAListItem&) = delete;

    // Searching from this cell on, the first one keyed by that very pointer.
    ZamAListItem* find(const void* key);

    const void* key;
    void* value;
    ZamAListItem* next;
};

class ZamAList
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamAList)

public:
    ZamAList() = default;
    ~ZamAList();
    ZamAList(const ZamAList&) = delete;
    ZamAList& operator=(const ZamAList&) = delete;

    ZamAListItem* first() const { return first_; }

    // A negative position, or one at or past the end, appends.
    void insert(const void* key, void* value, long pos);
    void append(const void* key, void* value);
    // The first pair of the key takes the value; 0 when the key is absent.
    int replace(const void* key, void* value);
    // Remove the first pair of the key (and value); 1 when found.
    int remove(const void* key);
    int remove(const void* key, const void* value);
    // The value of the first pair of the key; null when absent (find tells
    // an absent key from a stored null).
    void* get(const void* key) const;
    int find(const void* key) const;
    unsigned long length() const;
    // Calls function(key, value, arg) head first; the function must not
    // remove the pair it is given.
    void apply(void (*function)(const void* key, void* value, void* arg), void* arg);

private:
    int unlink(const void* key, bool matchValue, const void* value);

    ZamAListItem* first_ = nullptr;
};

#endif
