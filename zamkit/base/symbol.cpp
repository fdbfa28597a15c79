/*
 * Keeps one ZamSymbol for each distinct name in a table that ZamGetSymbol makes on demand and the
 * destructor of the last symbol deletes.
 */
#include <zamkit/base/symbol.h>

#include <zamkit/base/alloc.h>
#include <zamkit/base/hashtable.h>

#include <cstring>

namespace {

// Keyed by each symbol's own copy of its name.
ZamStringHashTable* symbols = nullptr;

} // namespace

ZamSymbol::ZamSymbol(const char* name)
    : name_(static_cast<char*>(ZamMalloc(std::strlen(name) + 1)))
{
    if (name_)
        std::strcpy(name_, name);
}

ZamSymbol::~ZamSymbol()
{
    if (symbols && name_) {
        // The table's key is this very name, so the entry must go before the name is freed.
        symbols->remove(name_);
        if (symbols->entryCount() == 0) {
            delete symbols;
            symbols = nullptr;
        }
    }
    ZamFree(name_);
}

ZamSymbol* ZamGetSymbol(const char* name, int create)
{
    if (!name)
        return nullptr;
    if (!symbols)
        symbols = new ZamStringHashTable(31);
    ZamSymbol* symbol = static_cast<ZamSymbol*>(symbols->find(name));
    if (symbol || !create)
        return symbol;
    symbol = new ZamSymbol(name);
    // A symbol without a name was never entered, and its destructor leaves the table alone.
    if (!symbol->name_) {
        delete symbol;
        return nullptr;
    }
    symbols->insert(symbol->name_, symbol);
    return symbol;
}
