#include <zamkit/render/device.h>

ZamDevice::~ZamDevice() = default;
