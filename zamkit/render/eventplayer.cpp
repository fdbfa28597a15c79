#include <zamkit/render/eventplayer.h>

int ZamRecordingEvents()
{
    return 0;
}

void ZamAddEventRecord(ZamView*, ZamEvent&)
{
}
