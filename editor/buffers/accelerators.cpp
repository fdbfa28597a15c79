// The buffers' shortcuts.  Each one works on the view the toolkit hands
// it, a stage or a theater, and reaches its buffer only for what the view
// does not know: the director's bell, the editor's selection, the camera
// inspectors it closes before moving the camera.  The install operations
// that create them live in bufferaccelerators.cpp.
#include "editor/buffers/accelerators.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/links.h"
#include "editor/buffers/wallshook.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/stage.h>
#include <tav/theater.h>
#include <tav/walls.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// The key codes of the shortcuts (control characters and the arrows).
enum : unsigned short { ArrowUp = 550, ArrowLeft = 551, ArrowDown = 552, ArrowRight = 553 };

// The selected actors of a view, freed with the holder.
struct Selection
{
    explicit Selection(TavStage* stage) : actors(stage->selections(count)) {}
    explicit Selection(TavTheater* theater) : actors(theater->selections(count)) {}
    ~Selection() { delete[] actors; }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    unsigned count = 0;
    TavActor** actors;
};

// The centre of the stage's visible box, halves rounded down.
Tav2dPoint visibleCentre(const TavStage* stage)
{
    Tav2dRect box = stage->bboxVisible();
    return Tav2dPoint(box.x + box.width / 2, box.y + box.height / 2);
}

// Moves the view's first selected actor one layer up or down; at either
// end of the layers the bell rings and nothing changes.
template <class View> void pushPop(View* view, EdtBuffer* buffer, unsigned long up)
{
    TavActor* actor = view->selection(0);
    if (!actor)
        return;
    auto layer = (unsigned short)actor->layer();
    if ((layer == 0 && !up) || (layer == 0xFFFF && up)) {
        buffer->director()->bell(0);
        return;
    }
    actor->setLayer(up ? layer + 1 : layer - 1);
    view->contentsChanged();
}

// Copies of the view's selected actors, placed by place and selected in
// their stead.  A link copied with its ends joins their copies; one copied
// without them is not kept, and what it was copied from stays selected.
template <class View, class Place> void duplicateSelection(View* view, Place place)
{
    Selection selected(view);
    if (!selected.count)
        return;
    std::vector<std::pair<TavActor*, TavActor*>> copies;
    std::map<unsigned long, unsigned long> serials;
    for (unsigned i = 0; i < selected.count; i++) {
        TavActor* source = selected.actors[i];
        if (TavActor* copy = source->copy()) {
            copies.emplace_back(source, copy);
            serials.emplace(source->serial(), copy->serial());
        }
    }
    const unsigned first = view->cardinal();
    view->beginDrawing();
    for (const auto& copy : copies) {
        copy.second->joinCopies(serials);
        place(copy.second);
        view->append(copy.second, copy.first->layer());
    }
    EdtDropCopiedLinksWithoutEnds(view, first);
    for (const auto& copy : copies)
        if (TavActor* kept = view->actorOfSerial(serials.at(copy.first->serial()))) {
            kept->setSelected(1);
            copy.first->setSelected(0);
        }
    view->flushDrawing(1);
}

} // namespace

unsigned short DirectionToArrowKey(unsigned long direction)
{
    switch (direction) {
    case EdtLeft: return ArrowLeft;
    case EdtTop: return ArrowUp;
    case EdtRight: return ArrowRight;
    case EdtBottom: return ArrowDown;
    default: return 0;
    }
}

unsigned short DirectionToDigitKey(unsigned long direction)
{
    switch (direction) {
    case EdtBack: return '2';
    case EdtTop: return '3';
    case EdtBottom: return '4';
    case EdtLeft: return '5';
    case EdtRight: return '6';
    default: return '1';
    }
}

// Select-all passes over what the user cannot pick, so that a delete
// that follows cannot take it.
void SelectIfUnselected(TavActor* actor, void*)
{
    if (!actor->isSelected() && actor->isSelectable())
        actor->setSelected(1);
}

// ---- layers ---------------------------------------------------------------------

EdtPushPopAccelerator::EdtPushPopAccelerator(unsigned short key, EdtBuffer* buffer,
                                             unsigned long up)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer), up_(up)
{
}

void EdtPushPopAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    pushPop(stage, buffer_, up_);
}

void EdtPushPopAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    pushPop(theater, buffer_, up_);
}

// ---- the view: zoom, pan, identity, fit, turns ----------------------------------

EdtZoomAccelerator::EdtZoomAccelerator(unsigned short key, float factor, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), factor_(factor), buffer_(buffer)
{
}

void EdtZoomAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    stage->zoom(visibleCentre(stage), factor_, factor_);
}

void EdtZoomAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    buffer_->showPyramidInspector(0);
    scene->currentCamera()->zoom(factor_);
}

EdtTranslateAccelerator::EdtTranslateAccelerator(unsigned long direction, float divisor,
                                                 EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, DirectionToArrowKey(direction), 0), direction_(direction),
      divisor_(divisor), buffer_(buffer)
{
}

void EdtTranslateAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    Tav2dRect box = stage->bboxVisible();
    auto steps = unsigned(divisor_);
    if (!steps)
        steps = 8;
    int across = int(unsigned(box.width) / steps), down = int(unsigned(box.height) / steps);
    switch (direction_) {
    case EdtLeft: stage->translate(-across, 0); break;
    case EdtTop: stage->translate(0, -down); break;
    case EdtRight: stage->translate(across, 0); break;
    case EdtBottom: stage->translate(0, down); break;
    default: stage->translate(0, 0); break;
    }
}

void EdtTranslateAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    buffer_->showPyramidInspector(0);
    // A share of the box from -1 to 1, in the camera's own units.
    float step = 2 / divisor_, dx = 0, dy = 0, dz = 0;
    switch (direction_) {
    case EdtLeft: dx = -step; break;
    case EdtTop: dy = -step; break;
    case EdtRight: dx = step; break;
    case EdtBottom: dy = step; break;
    default: break;
    }
    scene->currentCamera()->translate(dx, dy, dz);
}

EdtIdentityAccelerator::EdtIdentityAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtIdentityAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    stage->setTransformer(nullptr);
    stage->drawAll(nullptr, 1);
}

void EdtIdentityAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    buffer_->showPyramidInspector(0);
    scene->currentCamera()->reset();
}

EdtFitTransformerAccelerator::EdtFitTransformerAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtFitTransformerAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    stage->fitTransformerToContents();
}

// The walls stand beyond the actors the fit frames; the room stays whole
// behind them rather than being cut off at the actors' depth.
void EdtFitTransformerAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    buffer_->showPyramidInspector(0);
    TavCamera* camera = scene->currentCamera();
    if (camera->fit(1.0f) && buffer_->wallsShown && buffer_->wallsHook)
        camera->keepInDepth(buffer_->wallsHook->walls()->bbox3d(1));
}

EdtRotateAccelerator::EdtRotateAccelerator(unsigned short key)
    : TavAccelerator(TavEvKeyDown, key, 0)
{
}

// (x, y) goes to (y + cx - cy, -x + cx + cy): a quarter turn that keeps the
// centre where it is, so four turns give the drawing back.
void EdtRotateAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    Tav2dPoint c = visibleCentre(stage);
    stage->addTransformer(Tav2dMatrix(0, -1, 1, 0, c.x - c.y, c.x + c.y));
    stage->drawAll(nullptr, 1);
}

EdtLooakAtAccelerator::EdtLooakAtAccelerator(EdtBuffer* buffer, unsigned long direction)
    : TavAccelerator(TavEvKeyDown, DirectionToDigitKey(direction), 0), buffer_(buffer),
      direction_(direction)
{
}

void EdtLooakAtAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    buffer_->showPyramidInspector(0);
    scene->currentCamera()->lookAt(direction_, 1.0f);
}

EdtUseDoubleBufferingAccelerator::EdtUseDoubleBufferingAccelerator(unsigned short key)
    : TavAccelerator(TavEvKeyDown, key, 0)
{
}

void EdtUseDoubleBufferingAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    scene->useDoubleBuffer(!scene->hasDoubleBuffer());
}

// ---- the selection: duplicate, select, delete, clipboard --------------------------

EdtDuplicateAccelerator::EdtDuplicateAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtDuplicateAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    duplicateSelection(stage, [](TavActor* copy) {
        if (auto* flat = dynamic_cast<Tav2dActor*>(copy))
            flat->apply2d(Tav2dMatrix(1, 0, 0, 1, 10, 10));
    });
    buffer_->editor->createTheaterForScene(stage, "Duplicate");
}

void EdtDuplicateAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    duplicateSelection(theater, [](TavActor* copy) { copy->translate(0, 0, 0, 1); });
}

EdtSelectAccelerator::EdtSelectAccelerator(unsigned short key, unsigned long select)
    : TavAccelerator(TavEvKeyDown, key, 0), select_(select)
{
}

void EdtSelectAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    if (!select_) {
        stage->deSelect();
        return;
    }
    stage->beginDrawing();
    stage->apply(&SelectIfUnselected, nullptr);
    stage->flushDrawing(1);
}

void EdtSelectAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    if (!select_) {
        theater->deSelect();
        return;
    }
    theater->beginDrawing();
    theater->apply(&SelectIfUnselected, nullptr);
    theater->flushDrawing(1);
}

EdtDeleteAccelerator::EdtDeleteAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtDeleteAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    EdtSelectLinksOfSelection(stage);
    Selection selected(stage);
    if (!selected.count)
        return;
    buffer_->editor->currentSelection(nullptr);
    for (unsigned i = 0; i < selected.count; i++)
        buffer_->editor->removeDDScene(selected.actors[i]);
    stage->remove(selected.actors, selected.count, 1);
}

void EdtDeleteAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    buffer_->setFlyOff();
    EdtSelectLinksOfSelection(theater);
    Selection selected(theater);
    if (!selected.count)
        return;
    buffer_->editor->currentSelection(nullptr);
    theater->remove(selected.actors, selected.count, 1);
}

EdtCutAccelerator::EdtCutAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtCutAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    buffer_->editor->currentSelection(nullptr);
    EdtSelectLinksOfSelection(stage);
    buffer_->editor->clipDDScenes(stage, 1);
    stage->cut();
}

void EdtCutAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    buffer_->editor->currentSelection(nullptr);
    EdtSelectLinksOfSelection(theater);
    theater->cut();
}

EdtCopyAccelerator::EdtCopyAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtCopyAccelerator::input2d(TavStage* stage, const TavEvent&)
{
    buffer_->editor->clipDDScenes(stage, 0);
    stage->copy();
}

void EdtCopyAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    theater->copy();
}

EdtPasteAccelerator::EdtPasteAccelerator(unsigned short key, EdtBuffer* buffer)
    : TavAccelerator(TavEvKeyDown, key, 0), buffer_(buffer)
{
}

void EdtPasteAccelerator::input2d(TavStage* stage, const TavEvent& event)
{
    const unsigned before = stage->cardinal();
    stage->paste(event.point(), 0);
    EdtDropCopiedLinksWithoutEnds(stage, before);
    buffer_->editor->pasteDDScenes(stage);
}

void EdtPasteAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    const unsigned before = theater->cardinal();
    theater->paste(Tav3dPoint(0, 0, 0), 0);
    EdtDropCopiedLinksWithoutEnds(theater, before);
}

// ---- the track ball --------------------------------------------------------------

EdtTrackBallAccelerator::EdtTrackBallAccelerator(unsigned short key)
    : TavAccelerator(TavEvKeyDown, key, 0)
{
}

void EdtTrackBallAccelerator::input3d(TavTheater* theater, TavScene*, const TavEvent&)
{
    Selection selected(theater);
    theater->beginDrawing();
    for (unsigned i = 0; i < selected.count; i++)
        selected.actors[i]->trackBallSelection(!selected.actors[i]->trackBallSelection());
    theater->flushDrawing(1);
}

EdtTrackBallProducerAccelerator::EdtTrackBallProducerAccelerator(TavTrackBallProducer* producer,
                                                                 unsigned short button)
    : TavAccelerator(TavEvButtonDown, button, 0), producer_(producer), button_(button)
{
}

EdtTrackBallProducerAccelerator::~EdtTrackBallProducerAccelerator()
{
    delete producer_;
}

int EdtTrackBallProducerAccelerator::match(const TavEvent& event) const
{
    return TavEventCode(event) == button_ &&
           (event.type == TavEvButtonDown || event.type == TavEvButtonDragged ||
            event.type == TavEvButtonUp);
}

// The producer is bound to the scene only for the one event, so that one
// accelerator serves every scene of the theater.
void EdtTrackBallProducerAccelerator::input3d(TavTheater* theater, TavScene* scene,
                                              const TavEvent& event)
{
    producer_->setScene(scene);
    producer_->setTheater(theater);
    producer_->input3d(theater, scene, event);
    producer_->setTheater(nullptr);
    producer_->setScene(nullptr);
}

// ---- the performance meter -------------------------------------------------------

MyAccelerator::MyAccelerator() : TavAccelerator(TavEvKeyDown, 'k', 0) {}

void MyAccelerator::input3d(TavTheater*, TavScene* scene, const TavEvent&)
{
    scene->stopPerformanceMeter();
    scene->startPerformanceMeter();
}
