// ZamArray: a growable array of untyped pointers in one contiguous block.
// The pointers are not owned; searches match them by address.  Growth
// is arithmetic: each growth adds the step fixed at construction (half the
// first capacity plus one).
#ifndef ZAMKIT_BASE_ARRAY_H
#define ZAMKIT_BASE_ARRAY_H

class ZamArray
{
public:
    explicit ZamArray(unsigned long capacity);
    ZamArray(const ZamArray& other);
    ZamArray& operator=(const ZamArray& other);
    virtual ~ZamArray();

    unsigned long length() const { return length_; }
    unsigned long capacity() const { return capacity_; }
    unsigned long growthStep() const { return step_; }
    // The pointer at an index below the length.
    void* operator[](unsigned long index) const { return storage_[index]; }

    // Resizes the storage to n pointers, cutting the length if needed.
    void setMaxLength(unsigned long n);
    void grow();
    // Shrinks the storage to exactly the length.
    void compact();

    void add(void* p);
    // Where p first occurs, or (unsigned long) -1 when it does not.
    unsigned long getIndex(const void* p) const;
    // An index at or past the length appends.
    void insert(unsigned long index, void* p);
    void remove(unsigned long index);
    void remove(const void* p);
    void append(const ZamArray& other);

private:
    bool makeRoom();

    unsigned long capacity_;
    unsigned long length_;
    unsigned long step_;
    void** storage_;
};

#endif
