// ZamSymbol: a unique interned string.  Two symbols are equal exactly when
// their addresses are, so property keys, names and tags compare by address.
#ifndef ZAMKIT_BASE_SYMBOL_H
#define ZAMKIT_BASE_SYMBOL_H

class ZamSymbol
{
public:
    // Takes the symbol out of the symbol table; the last one destroys it.
    ~ZamSymbol();
    ZamSymbol(const ZamSymbol&) = delete;
    ZamSymbol& operator=(const ZamSymbol&) = delete;

    const char* getName() const { return name_; }

private:
    explicit ZamSymbol(const char* name);
    friend ZamSymbol* ZamGetSymbol(const char* name, int create);

    char* name_;
};

// The symbol of that text; with create non-zero it is made when absent,
// otherwise null is answered.
ZamSymbol* ZamGetSymbol(const char* name, int create);

#endif
