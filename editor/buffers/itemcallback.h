// EdtItemCallback: the editor's menu-item callback, a plain function and a
// user value.  The toolkit calls activate with the menu and the item that
// was chosen; the function gets both and the value.
#ifndef EDITOR_BUFFERS_ITEMCALLBACK_H
#define EDITOR_BUFFERS_ITEMCALLBACK_H

#include <tav/menu.h>

typedef void (*EdtItemFunction)(TavPopupMenu* menu, TavMenuItem* item, void* data);

class EdtItemCallback : public TavMenuItemCallback
{
public:
    EdtItemCallback(void* data, EdtItemFunction function) : data_(data), function_(function) {}
    void activate(TavActor*) override {}
    void activate(TavPopupMenu* menu, TavMenuItem* item) override
    {
        function_(menu, item, data_);
    }

private:
    void* data_;
    EdtItemFunction function_;
};

#endif
