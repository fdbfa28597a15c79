// The sub view's window is the panel "edt3dv.tav": the view port "scene"
// and the objects "close", "select" and "test".  The scene gets the same
// camera and lights as a new buffer's, on a dark grey background, and a
// spinning select producer of its own, installed on the buffer's theater
// for this scene only, so that the buffer's main view keeps its producer.
//
// The theater already holds the buffer's shortcuts and hands them the
// scene each key came from, so a sub view adds none: a second set would
// run every shortcut twice.
//
// A sub view is closed from inside its own callbacks or its window's quit
// handler; the buffer takes it off the screen and out of the theater at
// once and deletes it only after the dispatch has returned.
#include "editor/buffers/subview.h"

#include "editor/buffers/sceneviews.h"
#include "editor/inspectors/callback.h"
#include "editor/shell/editor.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>
#include <tav/stage.h>
#include <tav/theater.h>

#include <string>

namespace {

const char* const panelFile = "edt3dv.tav";

void closeChosen(TavActor*, void* view)
{
    auto* subView = static_cast<EdtBuffer::EdtSubView*>(view);
    subView->buffer->remove(subView);
}

void selectChosen(TavActor*, void* view)
{
    auto* subView = static_cast<EdtBuffer::EdtSubView*>(view);
    if (!subView->hasSelectProducer())
        subView->test(0);
}

void testChosen(TavActor*, void* view)
{
    auto* subView = static_cast<EdtBuffer::EdtSubView*>(view);
    if (subView->hasSelectProducer())
        subView->test(1);
}

void windowClosed(TavView*, void* view)
{
    closeChosen(nullptr, view);
}

// A picture of the data folder with its mask, locked while the sub view
// holds it; null when the picture is missing.
TavBitmap* lockedBitmap(TavDirector* director, TavStage* window, const char* name)
{
    std::string base(name);
    TavBitmap* bitmap = director->bitmap((base + ".xpm").c_str(), window);
    if (!bitmap)
        return nullptr;
    if (TavBitmap* mask = director->bitmap((base + ".xbm").c_str(), window))
        bitmap->setMask(mask);
    bitmap->lock();
    return bitmap;
}

// A missing picture leaves the object's image as it is.
void showBitmap(TavActor* object, TavBitmap* bitmap)
{
    if (auto* label = dynamic_cast<TavReliefLabel*>(object))
        if (bitmap)
            label->setBitmap(bitmap);
}

} // namespace

EdtBuffer::EdtSubView::EdtSubView(EdtBuffer* buffer) : buffer(buffer)
{
    if (!buffer->theater)
        return;
    TavDirector* director = buffer->director();
    stage = new TavStage(director, Tav2dRect(100, 100, 100, 100), "3d sub view", 0, 0);
    EdtGiveIcon(stage);
    stage->setTopMost(buffer->editor->stage);
    Tav2dRect rect;
    if (stage->read(panelFile, rect, -1) && rect.width && rect.height)
        stage->moveResize(rect);
    auto* view = dynamic_cast<TavSceneActor*>(stage->object("scene"));
    scene_ = view ? view->scene() : nullptr;
    if (!scene_) {
        director->bell(0);
        buffer->editor->setMessage("??? Can't find file edt3dv.tav");
        return;
    }
    setUpScene();
    selectProducer = new TavSelectProducer(scene_, nullptr);
    EdtOpaqueChain(selectProducer, 1);
    // Its buffer's own view marks the same selection alike.
    EdtMark3dSelections(selectProducer);
    selectProducer->trackBall()->spin(1, director);
    buffer->theater->connect(scene_);
    buffer->theater->setProducer(selectProducer);
    setCallbacks();
    _Edt_Show(stage);
    makeBitmaps();
    stage->onQuit(&windowClosed, this);
}

EdtBuffer::EdtSubView::~EdtSubView()
{
    leaveTheater();
    delete selectProducer;
    // The window deletes the panel's objects, the scene among them.
    delete stage;
    for (TavBitmap* bitmap : {pselBitmap, psel2Bitmap, test2Bitmap, test1Bitmap})
        if (bitmap)
            bitmap->unLock();
}

void EdtBuffer::EdtSubView::leaveTheater()
{
    TavTheater* theater = buffer->theater;
    if (!theater || !scene_)
        return;
    theater->remove(selectProducer);
    theater->disconnect(scene_);
}

void EdtBuffer::EdtSubView::setUpScene()
{
    TavDirector* director = buffer->director();
    scene_->setBackground(director->color(0.1f, 0.1f, 0.1f));
    EdtDefaultCameraAndLights(scene_, -4);
}

void EdtBuffer::EdtSubView::setCallbacks()
{
    close_ = std::make_unique<EdtCallback>(this, &closeChosen);
    select_ = std::make_unique<EdtCallback>(this, &selectChosen);
    test_ = std::make_unique<EdtCallback>(this, &testChosen);
    if (TavActor* close = stage->object("close"))
        close->setCallback(close_.get());
    if (TavActor* s = select())
        s->setCallback(select_.get());
    if (TavActor* t = test())
        t->setCallback(test_.get());
}

void EdtBuffer::EdtSubView::makeBitmaps()
{
    TavDirector* director = buffer->director();
    pselBitmap = lockedBitmap(director, stage, "psel");
    psel2Bitmap = lockedBitmap(director, stage, "psel2");
    test2Bitmap = lockedBitmap(director, stage, "test2");
    test1Bitmap = lockedBitmap(director, stage, "test1");
}

TavActor* EdtBuffer::EdtSubView::select() const
{
    return stage ? stage->object("select") : nullptr;
}

TavActor* EdtBuffer::EdtSubView::test() const
{
    return stage ? stage->object("test") : nullptr;
}

TavProducer* EdtBuffer::EdtSubView::hasSelectProducer() const
{
    return scene_ ? buffer->theater->getProducer(scene_) : nullptr;
}

void EdtBuffer::EdtSubView::test(unsigned long on)
{
    if (!selectProducer)
        return;
    TavProducer* installed = hasSelectProducer();
    if ((on && !installed) || (!on && installed))
        return;
    if (on) {
        buffer->theater->remove(selectProducer);
        showBitmap(select(), psel2Bitmap);
        showBitmap(test(), test2Bitmap);
    } else {
        buffer->theater->setProducer(selectProducer);
        showBitmap(select(), pselBitmap);
        showBitmap(test(), test1Bitmap);
    }
}

void EdtBuffer::create3dSubView()
{
    subViews.push_back(std::make_unique<EdtSubView>(this));
}

void EdtBuffer::remove(EdtSubView* subView)
{
    for (auto at = subViews.begin(); at != subViews.end(); ++at) {
        if (at->get() != subView)
            continue;
        if (subView->stage)
            subView->stage->hide();
        subView->leaveTheater();
        closedSubViews_.push_back(std::move(*at));
        subViews.erase(at);
        if (!subViewDisposal_)
            subViewDisposal_ = std::make_unique<SubViewDisposal>(this);
        subViewDisposal_->run(0, 0);
        return;
    }
}
