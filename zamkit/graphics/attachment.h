// Attachments bind a graphic's sides to its view's edges, so that a resized
// panel can move and stretch its objects.  Each of the left, top, right and
// bottom sides may carry a kind and a distance, and the width and height a
// kind; all live in the graphic's property list.  ZamApplyAttachments computes
// the new rectangle; the caller moves the graphic.
//
//   kind 0  nothing
//   kind 1  the side keeps its distance from the view's same edge
//   kind 2  the side's position scales with the view
//   kind 3  the distance stays fixed and the rest of the position scales
//
// A width (height) attachment of any kind lets a right (bottom) attachment
// stretch the graphic instead of moving it.
#ifndef ZAMKIT_GRAPHICS_ATTACHMENT_H
#define ZAMKIT_GRAPHICS_ATTACHMENT_H

#include <zamkit/render/rect.h>

#include <iosfwd>

class ZamGraphic;

using ZamGraphicAttachment = int;

// Sides are ZamPosLeft, ZamPosRight, ZamPosTop, ZamPosBottom, and
// ZamHorizontal for the width, ZamVertical for the height; other values
// address nothing.  Kind 0 removes the side; a distance is kept for kinds
// 1 and 3 only, and one stored before stays when kind 2 is set.
void ZamSetAttachment(ZamGraphic* graphic, ZamPosition side, ZamGraphicAttachment kind,
                      unsigned int distance);
void ZamRemoveAttachment(ZamGraphic* graphic, ZamPosition side);
ZamGraphicAttachment ZamGetAttachment(const ZamGraphic* graphic, ZamPosition side);
unsigned int ZamGetAttachmentDistance(const ZamGraphic* graphic, ZamPosition side);
void ZamRemoveAttachments(ZamGraphic* graphic);
// Sets the same six attachments as the other graphic has.
void ZamCopyAttachments(ZamGraphic* to, const ZamGraphic* from);

// Files.  The gadget data flags announce the attachments with the bits 16
// (left), 32 (top), 64 (right), 128 (bottom), 256 (width) and 512
// (height); a stand-alone attachment word with 2, 4, 8, 16, 32 and 64.
// Each attachment is its kind and, for kinds 1 and 3, its distance.
void ZamComputeAttachs(const ZamGraphic* graphic, unsigned long& flags);
void ZamSaveAttachments(const ZamGraphic* graphic, std::ostream& out);
// Reads those the flags announce; a kind or distance that cannot be read
// fails the stream.
void ZamReadAttachments(ZamGraphic* graphic, std::istream& in, unsigned long flags);
void ZamReadAttachments(ZamGraphic* graphic, std::istream& in);

// Recomputes rect, the graphic's box on entry, for a view now of the
// rectangle view, scaled by sx and sy; 1 when rect changed.  A scale that
// is not positive changes nothing in its direction, and results are
// clamped to 32 bits.
int ZamApplyAttachments(const ZamGraphic* graphic, ZamRect& rect, float sx, float sy,
                        const ZamRect& view);
// The same from the old and the new view rectangles; nothing when either
// has no width or no height.
int ZamApplyAttachments(const ZamGraphic* graphic, ZamRect& rect, const ZamRect& oldView,
                        const ZamRect& newView);

#endif
