/*
 * Keeps untyped pointers in one-way chains of cells, and wraps a chain in a list that also
 * remembers its tail. The tail lets append work without a walk, so code that links or unlinks
 * cells of a list must keep first_ and last_ in step. The list's unlink does this for both remove
 * and removeLink. Reordering by swap, push and pop exchanges values between cells, so the links
 * and both ends stay as they are.
 */
#include <zamkit/base/list.h>

ZamLink::~ZamLink()
{
    // Detach each follower before destroying it so that destruction never
    // recurses, however long the chain.
    ZamLink* cell = next;
    next = nullptr;
    while (cell) {
        ZamLink* following = cell->next;
        cell->next = nullptr;
        delete cell;
        cell = following;
    }
}

ZamLink* ZamLink::getLast()
{
    ZamLink* cell = this;
    while (cell->next)
        cell = cell->next;
    return cell;
}

ZamLink* ZamLink::copy() const
{
    ZamLink* head = new ZamLink(value);
    ZamLink* tail = head;
    for (const ZamLink* cell = next; cell && tail; cell = cell->next) {
        tail->next = new ZamLink(cell->value);
        tail = tail->next;
    }
    return head;
}

void ZamLink::setValue(unsigned long n, void* newValue)
{
    ZamLink* cell = this;
    for (; cell && n > 0; n--)
        cell = cell->next;
    if (cell)
        cell->value = newValue;
}

void* ZamLink::operator[](unsigned long n) const
{
    const ZamLink* cell = this;
    for (; cell && n > 0; n--)
        cell = cell->next;
    return cell ? cell->value : nullptr;
}

unsigned long ZamLink::length() const
{
    unsigned long count = 0;
    for (const ZamLink* cell = this; cell; cell = cell->next)
        count++;
    return count;
}

// Knows only the bare chain: used directly on a list's cells it would leave first_ or last_
// pointing at a destroyed cell. The caller must go on with the answer, since this cell may be
// gone.
ZamLink* ZamLink::remove(const void* target)
{
    if (value == target) {
        ZamLink* rest = next;
        // Cut first, or the destructor would destroy the rest that is answered below.
        next = nullptr;
        delete this;
        return rest;
    }
    for (ZamLink* previous = this; previous->next; previous = previous->next) {
        ZamLink* cell = previous->next;
        if (cell->value == target) {
            previous->next = cell->next;
            cell->next = nullptr;
            delete cell;
            break;
        }
    }
    return this;
}

ZamLink* ZamLink::find(const void* target)
{
    for (ZamLink* cell = this; cell; cell = cell->next)
        if (cell->value == target)
            return cell;
    return nullptr;
}

void ZamLink::apply(void (*function)(void*, void*), void* arg)
{
    ZamLink* cell = this;
    while (cell) {
        ZamLink* following = cell->next;
        function(cell->value, arg);
        cell = following;
    }
}

ZamList::~ZamList()
{
    delete first_;
}

void ZamList::insert(ZamLink* cell, long pos)
{
    // An empty list takes this path even for position 0, so that append sets last_ too.
    if (pos < 0 || !first_) {
        append(cell);
        return;
    }
    if (pos == 0) {
        cell->next = first_;
        first_ = cell;
        return;
    }
    ZamLink* previous = first_;
    // With three cells, position 2 steps once and the new cell becomes the third; position 9 stops
    // at the last cell, and the new one becomes the tail.
    for (long i = 1; i < pos && previous->next; i++)
        previous = previous->next;
    cell->next = previous->next;
    previous->next = cell;
    if (!cell->next)
        last_ = cell;
}

void ZamList::append(ZamLink* cell)
{
    // Only this one cell joins; the chain must end at last_.
    cell->next = nullptr;
    if (last_)
        last_->next = cell;
    else
        first_ = cell;
    last_ = cell;
}

void ZamList::insert(void* value, long pos)
{
    ZamLink* cell = new ZamLink(value);
    if (cell)
        insert(cell, pos);
}

void ZamList::append(void* value)
{
    ZamLink* cell = new ZamLink(value);
    if (cell)
        append(cell);
}

ZamLink* ZamList::unlink(const void* value)
{
    ZamLink* previous = nullptr;
    for (ZamLink* cell = first_; cell; previous = cell, cell = cell->next) {
        if (cell->value != value)
            continue;
        if (previous)
            previous->next = cell->next;
        else
            first_ = cell->next;
        // Removing the only cell sets last_ to null here, matching first_.
        if (cell == last_)
            last_ = previous;
        // A cell still linked would take its followers with it when remove deletes it.
        cell->next = nullptr;
        return cell;
    }
    return nullptr;
}

int ZamList::remove(const void* value)
{
    ZamLink* cell = unlink(value);
    delete cell;
    return cell ? 1 : 0;
}

ZamLink* ZamList::removeLink(const void* value)
{
    return unlink(value);
}

void ZamList::swap(const void* a, const void* b)
{
    ZamLink* first = find(a);
    ZamLink* second = find(b);
    if (!first || !second)
        return;
    void* value = first->value;
    first->value = second->value;
    second->value = value;
}

void ZamList::push(const void* value)
{
    if (!first_ || first_ == last_ || first_->value == value)
        return;
    // From A B C, pushing C gives A C B. An absent value changes nothing.
    for (ZamLink* previous = first_; previous->next; previous = previous->next) {
        ZamLink* cell = previous->next;
        if (cell->value == value) {
            cell->value = previous->value;
            previous->value = const_cast<void*>(value);
            return;
        }
    }
}

void ZamList::pop(const void* value)
{
    if (!first_ || first_ == last_)
        return;
    ZamLink* cell = first_->find(value);
    // The tail has nowhere to go. Otherwise A B C with A popped becomes B A C.
    if (!cell || !cell->next)
        return;
    cell->value = cell->next->value;
    cell->next->value = const_cast<void*>(value);
}

ZamList* ZamList::copy() const
{
    ZamList* list = new ZamList;
    if (!list)
        return nullptr;
    for (ZamLink* cell = first_; cell; cell = cell->next)
        list->append(cell->value);
    return list;
}
