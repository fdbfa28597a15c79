// The entry of the VRML 1.0 reader.  read takes a whole file, checks the
// "#VRML V1.0 ascii" header and reads every node up to the end.  On success
// the root is the file's one top-level node, or a Group holding them when
// there are several, or null when there is none; it has no reference yet,
// so the caller refs it and unrefs it to free the tree.  On a failure
// nothing read is kept and one message naming the line goes to the error
// handler (standard error unless replaced).
#ifndef PLATFORM_QV_QVDB_H
#define PLATFORM_QV_QVDB_H

#include <platform/qv/qvinput.h>
#include <platform/qv/qvnodes.h>

class QvDB
{
public:
    // Readies the type tables; read calls it too, so calling it is optional
    // and calling it again harmless.
    static void init();
    static bool read(QvInput* in, QvNode*& rootNode);

    using ErrorHandler = void (*)(const char* message);
    // Installs a handler for the messages of failed reads and answers the
    // previous one; null restores the default.
    static ErrorHandler setErrorHandler(ErrorHandler handler);
};

#endif
