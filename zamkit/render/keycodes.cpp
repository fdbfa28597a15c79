// Keys: what XLookupString makes of a key event decides the code.  A
// printable character stands alone (Shift+a is 'A', without the Shift
// bit); a control character keeps the Control bit only when its key has a
// keysym of its own (Ctrl+Return stays Return with Control, Ctrl+a becomes
// 1 without it); a key that types nothing is looked up by its keysym name.
#include <zamkit/render/keycodes.h>

#include <zamkit/base/hashtable.h>
#include <zamkit/render/event.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>

namespace {

struct KeyName
{
    const char* name;
    unsigned short code;
};

const KeyName keyNames[] = {
    {"F0", 512},          {"F1", 513},           {"F2", 514},          {"F3", 515},
    {"F4", 516},          {"F5", 517},           {"F6", 518},          {"F7", 519},
    {"F8", 520},          {"F9", 521},           {"F10", 522},         {"F11", 523},
    {"F12", 524},         {"F13", 525},          {"F14", 526},         {"F15", 527},
    {"F16", 528},         {"F17", 529},          {"F18", 530},         {"F19", 531},
    {"Up", 550},          {"Left", 551},         {"Down", 552},        {"Right", 553},
    {"Home", 554},        {"F27", 554},          {"End", 555},         {"F33", 555},
    {"Prior", 556},       {"F29", 556},          {"Next", 557},        {"F35", 557},
    {"Insert", 558},      {"hpInsertLine", 558}, {"hpDeleteLine", 559}, {"Help", 560},
    {"Menu", 560},        {"F21", 561},          {"Shift_L", 562},     {"Shift_R", 563},
    {"Alt_L", 564},       {"Alt_R", 565},        {"Control_L", 566},   {"Control_R", 567},
    {"Meta_L", 568},      {"Meta_R", 569},       {"Num_Lock", 570},    {"Caps_Lock", 571},
    {"F22", 572},         {"Print", 572},        {"Select", 573},      {"Execute", 574},
    {"Break", 575},       {"Cancel", 576},       {"hpSystem", 577},    {"hpUser", 578},
    {"Delete", 127},      {"hpDeleteChar", 127}, {"BackSpace", 65288}, {"Tab", 65289},
    {"hpBackTab", 65289}, {"Linefeed", 65290},   {"Clear", 65291},     {"Return", 65293},
    {"Pause", 65299},     {"Scroll_Lock", 65300}, {"Sys_Req", 65301},  {"Escape", 65307},
};

// Made on first use and kept for the process; the keys are the literals
// above, and the values the codes as pointer-sized integers (none is 0).
ZamStringHashTable& keyNameTable()
{
    static ZamStringHashTable* table = [] {
        auto* t = new ZamStringHashTable(19);
        for (const KeyName& key : keyNames)
            t->insert(key.name, reinterpret_cast<void*>(static_cast<uintptr_t>(key.code)));
        return t;
    }();
    return *table;
}

// Control keys whose keysym, not their control character, is their code.
bool hasKeysymCode(KeySym keysym)
{
    switch (keysym) {
    case XK_BackSpace:
    case XK_Tab:
    case XK_Linefeed:
    case XK_Clear:
    case XK_Return:
    case XK_Pause:
    case XK_Scroll_Lock:
    case XK_Sys_Req:
    case XK_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

unsigned short ZamKeyCode(XKeyEvent* key, unsigned short& modifiers)
{
    char text[100];
    KeySym keysym = NoSymbol;
    int length = XLookupString(key, text, sizeof text, &keysym, nullptr);
    if (length > 0) {
        unsigned char c = static_cast<unsigned char>(text[0]);
        if (c >= 32) {
            modifiers &= static_cast<unsigned short>(~(ZamModShift | ZamModControl));
            return c;
        }
        if (hasKeysymCode(keysym))
            return static_cast<unsigned short>(keysym);
        modifiers &= static_cast<unsigned short>(~ZamModControl);
        return c;
    }
    const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
    if (void* code = name ? keyNameTable().find(name) : nullptr)
        return static_cast<unsigned short>(reinterpret_cast<uintptr_t>(code));
    return static_cast<unsigned short>(keysym & 0xFFFF);
}
