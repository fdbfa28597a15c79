// ZamList: untyped pointers in a chain of ZamLink cells, linked one way.
// The list owns its cells, never the values; values are compared by address,
// duplicates are allowed and every search takes the first match from the
// head.  Cells and lists are small blocks of the memory manager.
#ifndef ZAMKIT_BASE_LIST_H
#define ZAMKIT_BASE_LIST_H

#include <zamkit/base/alloc.h>

// One cell.  A chain of cells starting at any cell is a list fragment, and
// the queries below act on the chain that starts at this cell.
class ZamLink
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamLink)

public:
    ZamLink(void* value, ZamLink* next = nullptr) : value(value), next(next) {}
    // Destroys every cell chained after this one, iteratively.
    ~ZamLink();
    ZamLink(const ZamLink&) = delete;
    ZamLink& operator=(const ZamLink&) = delete;

    ZamLink* getLast();
    // A fresh chain with this chain's values, order kept.
    ZamLink* copy() const;
    // Sets the value of the n-th cell (0 = this one); nothing past the end.
    void setValue(unsigned long n, void* value);
    // The value of the n-th cell, or null past the end.
    void* operator[](unsigned long n) const;
    unsigned long length() const;
    // Unlinks and destroys the first cell holding the value; answers the
    // head of what remains (the next cell when this one held it).
    ZamLink* remove(const void* value);
    ZamLink* find(const void* value);
    // Calls function(value, arg) head first; the successor is fetched before
    // each call, so the function may remove its own value from its list.
    void apply(void (*function)(void* value, void* arg), void* arg);

    void* value;
    ZamLink* next;
};

class ZamList
{
    ZAM_SMALL_BLOCK_ALLOCATION(ZamList)

public:
    ZamList() = default;
    ~ZamList();
    ZamList(const ZamList&) = delete;
    ZamList& operator=(const ZamList&) = delete;

    // Ends of the chain; both null when the list is empty.
    ZamLink* first() const { return first_; }
    ZamLink* last() const { return last_; }
    bool isEmpty() const { return first_ == nullptr; }

    // A negative position, or one at or past the end, appends.
    void insert(ZamLink* cell, long pos);
    void append(ZamLink* cell);
    void insert(void* value, long pos);
    void append(void* value);

    // Answers 1 when the value was found and its cell destroyed, else 0.
    int remove(const void* value);
    // Unlinks the first cell holding the value and hands it to the caller.
    ZamLink* removeLink(const void* value);
    // The first cells holding a and b exchange their values.
    void swap(const void* a, const void* b);
    // Moves the value one place toward the head, or toward the tail.
    void push(const void* value);
    void pop(const void* value);
    ZamList* copy() const;

    // The chain's queries, safe on an empty list.
    unsigned long length() const { return first_ ? first_->length() : 0; }
    void* operator[](unsigned long n) const { return first_ ? (*first_)[n] : nullptr; }
    ZamLink* find(const void* value) const { return first_ ? first_->find(value) : nullptr; }
    void apply(void (*function)(void* value, void* arg), void* arg)
    {
        if (first_)
            first_->apply(function, arg);
    }

private:
    // Unlinks the first cell holding the value and answers it, keeping the
    // two ends right; null when absent.
    ZamLink* unlink(const void* value);

    ZamLink* first_ = nullptr;
    ZamLink* last_ = nullptr;
};

#endif
