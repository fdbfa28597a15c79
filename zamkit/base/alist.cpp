/*
 * Keeps pointer pairs in a singly linked chain whose head the list holds. Lookups and changes walk
 * from that head, so their cost grows with the length, and both forms of remove share unlink.
 * Allocation of a cell can answer null, in which case the chain is left as it was.
 */
#include <zamkit/base/alist.h>

ZamAListItem::~ZamAListItem()
{
    // Each cell is cut from its successor before it is deleted, so the nested destructor finds no
    // chain and a long list does not recurse deeply.
    ZamAListItem* cell = next;
    next = nullptr;
    while (cell) {
        ZamAListItem* following = cell->next;
        cell->next = nullptr;
        delete cell;
        cell = following;
    }
}

ZamAListItem* ZamAListItem::find(const void* target)
{
    for (ZamAListItem* cell = this; cell; cell = cell->next)
        if (cell->key == target)
            return cell;
    return nullptr;
}

ZamAList::~ZamAList()
{
    delete first_;
}

void ZamAList::insert(const void* key, void* value, long pos)
{
    if (pos < 0 || !first_) {
        append(key, value);
        return;
    }
    if (pos == 0) {
        ZamAListItem* cell = new ZamAListItem(key, value, first_);
        if (cell)
            first_ = cell;
        return;
    }
    ZamAListItem* previous = first_;
    // Stops at the cell before the position. In A, B, C, position 2 stops at B and the new cell
    // lands before C; position 9 stops at C and appends.
    for (long i = 1; i < pos && previous->next; i++)
        previous = previous->next;
    ZamAListItem* cell = new ZamAListItem(key, value, previous->next);
    if (cell)
        previous->next = cell;
}

void ZamAList::append(const void* key, void* value)
{
    ZamAListItem* cell = new ZamAListItem(key, value);
    if (!cell)
        return;
    if (!first_) {
        first_ = cell;
        return;
    }
    ZamAListItem* last = first_;
    while (last->next)
        last = last->next;
    last->next = cell;
}

int ZamAList::replace(const void* key, void* value)
{
    ZamAListItem* cell = first_ ? first_->find(key) : nullptr;
    if (!cell)
        return 0;
    cell->value = value;
    return 1;
}

int ZamAList::unlink(const void* key, bool matchValue, const void* value)
{
    ZamAListItem* previous = nullptr;
    for (ZamAListItem* cell = first_; cell; previous = cell, cell = cell->next) {
        if (cell->key != key || (matchValue && cell->value != value))
            continue;
        if (previous)
            previous->next = cell->next;
        else
            first_ = cell->next;
        // Without this the cell's destructor would delete the rest of the list too.
        cell->next = nullptr;
        delete cell;
        return 1;
    }
    return 0;
}

int ZamAList::remove(const void* key)
{
    return unlink(key, false, nullptr);
}

int ZamAList::remove(const void* key, const void* value)
{
    return unlink(key, true, value);
}

void* ZamAList::get(const void* key) const
{
    ZamAListItem* cell = first_ ? first_->find(key) : nullptr;
    return cell ? cell->value : nullptr;
}

int ZamAList::find(const void* key) const
{
    return first_ && first_->find(key) ? 1 : 0;
}

unsigned long ZamAList::length() const
{
    unsigned long count = 0;
    for (ZamAListItem* cell = first_; cell; cell = cell->next)
        count++;
    return count;
}

void ZamAList::apply(void (*function)(const void*, void*, void*), void* arg)
{
    // The link is read after the function returns, so the current cell must still exist then;
    // pairs appended meanwhile are visited too.
    for (ZamAListItem* cell = first_; cell; cell = cell->next)
        function(cell->key, cell->value, arg);
}
