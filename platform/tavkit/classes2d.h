// Registration of the 2D actors' class records, run first by the
// toolkit's registration.
#ifndef TAVKIT_CLASSES2D_H
#define TAVKIT_CLASSES2D_H

namespace tavkit {

void register2dClasses();

} // namespace tavkit

#endif
