/*
 * Holds untyped pointers in one contiguous block, which it owns while the things pointed at stay
 * the caller's. Every change of capacity goes through setMaxLength, except assignment, which
 * builds a fresh block. When storage cannot be had, the array keeps its old contents and the
 * addition is silently dropped.
 */
#include <zamkit/base/array.h>

#include <zamkit/base/alloc.h>

// The added 1 lets an array made with capacity 0 grow. Capacity 10 gives step 6, so it grows to
// 16, then 22.
ZamArray::ZamArray(unsigned long capacity)
    : capacity_(0), length_(0), step_(capacity / 2 + 1), storage_(nullptr)
{
    setMaxLength(capacity);
}

ZamArray::ZamArray(const ZamArray& other)
    : capacity_(0), length_(0), step_(other.step_), storage_(nullptr)
{
    *this = other;
}

ZamArray& ZamArray::operator=(const ZamArray& other)
{
    if (this == &other)
        return *this;
    // The copy is made before the old block is freed, so a failed allocation leaves this array
    // unchanged.
    void** storage = nullptr;
    if (other.capacity_) {
        storage = static_cast<void**>(ZamMalloc(other.capacity_ * sizeof(void*)));
        if (!storage)
            return *this;
        ZamMemMove(storage, other.storage_, other.length_ * sizeof(void*));
    }
    ZamFree(storage_);
    storage_ = storage;
    capacity_ = other.capacity_;
    length_ = other.length_;
    step_ = other.step_;
    return *this;
}

ZamArray::~ZamArray()
{
    ZamFree(storage_);
}

void ZamArray::setMaxLength(unsigned long n)
{
    if (n == capacity_)
        return;
    if (n == 0) {
        ZamFree(storage_);
        storage_ = nullptr;
    } else {
        void** storage = static_cast<void**>(ZamRealloc(storage_, n * sizeof(void*)));
        // A failed realloc leaves the old block valid, so storage and capacity stay as they were
        // and makeRoom reports false.
        if (!storage)
            return;
        storage_ = storage;
    }
    capacity_ = n;
    if (length_ > n)
        length_ = n;
}

void ZamArray::grow()
{
    setMaxLength(capacity_ + step_);
}

void ZamArray::compact()
{
    if (capacity_ != length_)
        setMaxLength(length_);
}

// Grows a full array; false when the storage could not grow.
bool ZamArray::makeRoom()
{
    if (length_ == capacity_)
        grow();
    return length_ < capacity_;
}

void ZamArray::add(void* p)
{
    if (makeRoom())
        storage_[length_++] = p;
}

unsigned long ZamArray::getIndex(const void* p) const
{
    for (unsigned long i = 0; i < length_; i++)
        if (storage_[i] == p)
            return i;
    // The largest unsigned value stands for an absent pointer.
    return static_cast<unsigned long>(-1);
}

void ZamArray::insert(unsigned long index, void* p)
{
    if (index >= length_) {
        add(p);
        return;
    }
    if (!makeRoom())
        return;
    ZamMemMove(storage_ + index + 1, storage_ + index, (length_ - index) * sizeof(void*));
    storage_[index] = p;
    length_++;
}

void ZamArray::remove(unsigned long index)
{
    if (index >= length_)
        return;
    ZamMemMove(storage_ + index, storage_ + index + 1, (length_ - index - 1) * sizeof(void*));
    length_--;
}

void ZamArray::remove(const void* p)
{
    unsigned long index = getIndex(p);
    if (index != static_cast<unsigned long>(-1))
        remove(index);
}

void ZamArray::append(const ZamArray& other)
{
    // Read the other's length first: appending an array to itself doubles it.
    unsigned long count = other.length_;
    // The storage pointer is read anew on each pass, because add may move the block when other is
    // this array.
    for (unsigned long i = 0; i < count; i++)
        add(other.storage_[i]);
}
