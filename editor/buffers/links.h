// Links go with the actors they join.  A link left without one of its
// ends follows nothing any more: on a stage it shows nothing, yet a file
// keeps it and brings it back unseen.  So the commands that delete or cut
// a buffer's actors take their links along, and those that paste or read
// actors into a buffer keep no link that came without an end.
#ifndef EDITOR_BUFFERS_LINKS_H
#define EDITOR_BUFFERS_LINKS_H

class TavStage;
class TavTheater;

// Selects the links of the selected actors, and the links of those links,
// so that what deletes or cuts the selection takes them with it.
void EdtSelectLinksOfSelection(TavStage* stage);
void EdtSelectLinksOfSelection(TavTheater* theater);

// Deletes the links that lost an end among the actors from the first-th
// on, which are those a read just appended.
void EdtDropLinksWithoutEnds(TavStage* stage, unsigned first);
void EdtDropLinksWithoutEnds(TavTheater* theater, unsigned first);

// The same for the copies a paste or a duplicate just appended, where a
// link copied without its ends is dropped too while another link joins
// the same actors: it would lie unseen along the one it was copied from.
// One whose link was cut meanwhile is kept, so that a cut link pastes back.
void EdtDropCopiedLinksWithoutEnds(TavStage* stage, unsigned first);
void EdtDropCopiedLinksWithoutEnds(TavTheater* theater, unsigned first);

#endif
