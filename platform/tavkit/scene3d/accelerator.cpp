// Accelerators match events by code.  The codes name keys and buttons
// the way shortcut tables write them, so that one table serves every
// program: Control with a letter is the letter's control character, and
// buttons are bits.  Both forms of a modifier mask are accepted: the
// toolkit's bits, and 0x100 for Shift.
#include <tav/actor.h>

#include <X11/keysym.h>

namespace {

enum : unsigned long { CodeDelete = 127, CodeUp = 550, CodeLeft = 551, CodeDown = 552,
                       CodeRight = 553 };
constexpr unsigned short shiftMask = 0x100;

unsigned long keyCode(const TavEvent& event)
{
    unsigned long key = event.key;
    if (event.modifiers & TavModControl) {
        if (key >= XK_a && key <= XK_z)
            return key - XK_a + 1;
        if (key >= XK_A && key <= XK_Z)
            return key - XK_A + 1;
    }
    switch (key) {
    case XK_Delete: return CodeDelete;
    case XK_Up: return CodeUp;
    case XK_Left: return CodeLeft;
    case XK_Down: return CodeDown;
    case XK_Right: return CodeRight;
    default: return key;
    }
}

unsigned short modifierBits(unsigned short mask)
{
    return (unsigned short)((mask & ~shiftMask) | (mask & shiftMask ? TavModShift : 0));
}

} // namespace

unsigned long TavEventCode(const TavEvent& event)
{
    switch (event.type) {
    case TavEvKeyDown:
    case TavEvKeyUp:
        return keyCode(event);
    case TavEvButtonDown:
    case TavEvButtonUp:
    case TavEvButtonDragged:
        return event.button >= 1 && event.button <= 16 ? 1ul << (event.button - 1) : 0;
    default:
        return 0;
    }
}

int TavAccelerator::match(const TavEvent& event) const
{
    if (event.type != type_)
        return 0;
    if (key_ && key_ != TavEventCode(event))
        return 0;
    return !modifiers_ || modifierBits(modifiers_) == event.modifiers;
}
