// The callback entries of a graphic: a function, or a name that the
// container holding the graphic resolves in its table of registered
// callbacks each time the entry is called, with optional client data of
// the entry's own.  Entries are plain records owned by the graphic's
// callback lists.
#ifndef ZAMKIT_GRAPHICS_GRAPHICCALLBACK_H
#define ZAMKIT_GRAPHICS_GRAPHICCALLBACK_H

#include <zamkit/graphics/graphic.h>

class ZamGraphicCallbackStruct
{
public:
    ZamGraphicCallbackStruct(int hasData, void* data) : _hasData(hasData), _data(data) {}
    virtual ~ZamGraphicCallbackStruct() = default;
    ZamGraphicCallbackStruct(const ZamGraphicCallbackStruct&) = delete;
    ZamGraphicCallbackStruct& operator=(const ZamGraphicCallbackStruct&) = delete;

    // Calls the function with the entry's data, or else the graphic's.
    virtual void call(ZamGraphic* graphic, const ZamAList* table) const = 0;
    virtual const ZamSymbol* getCallbackName() const { return nullptr; }
    virtual ZamGraphicCallbackProc getCallback() const { return nullptr; }

    void* clientData(const ZamGraphic* graphic) const
    {
        return _hasData ? _data : graphic->getClientData();
    }

    int _hasData;
    void* _data;
};

class ZamNamedGraphicCallbackStruct : public ZamGraphicCallbackStruct
{
public:
    ZamNamedGraphicCallbackStruct(const ZamSymbol* name, int hasData, void* data)
        : ZamGraphicCallbackStruct(hasData, data), _name(name) {}

    // An unregistered name, or no table, does nothing.
    void call(ZamGraphic* graphic, const ZamAList* table) const override;
    const ZamSymbol* getCallbackName() const override { return _name; }

    const ZamSymbol* _name;
};

class ZamUnnamedGraphicCallbackStruct : public ZamGraphicCallbackStruct
{
public:
    ZamUnnamedGraphicCallbackStruct(ZamGraphicCallbackProc callback, int hasData, void* data)
        : ZamGraphicCallbackStruct(hasData, data), _callback(callback) {}

    void call(ZamGraphic* graphic, const ZamAList* table) const override;
    ZamGraphicCallbackProc getCallback() const override { return _callback; }

    ZamGraphicCallbackProc _callback;
};

#endif
