// ZamDevice: an abstract drawing target.  While a display dumps to a device
// (ZamDisplay::initDump), its drawing calls go to the device's operation of
// the same name instead of the X server; the device draws on a target of
// its own, so it is given no port.
#ifndef ZAMKIT_RENDER_DEVICE_H
#define ZAMKIT_RENDER_DEVICE_H

class ZamPalette;
class ZamPort;
class ZamRegion;
struct ZamPoint;
struct ZamRect;

class ZamDevice
{
public:
    virtual ~ZamDevice();

    // Asked once when the device is installed: non-zero refuses it.
    virtual int isBad() = 0;
    // Ends the dump.
    virtual void end() = 0;

    // The clip of the palettes drawn with from now on.
    virtual void setClip(const ZamRect* rect) const = 0;
    virtual void setClip(const ZamRegion* region) const = 0;

    // Copies from a bitmap to the device's target.
    virtual void copyArea(const ZamPalette* palette, const ZamPort* source, const ZamRect& from,
                          const ZamPoint& to) const = 0;
};

#endif
