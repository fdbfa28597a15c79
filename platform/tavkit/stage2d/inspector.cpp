// Tav3dInspector: a stage holding one view port, whose scene shows the
// inspector's own theater.
#include <tav/actor2d.h>
#include <tav/inspector.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <algorithm>

Tav3dInspector::Tav3dInspector(TavDirector* director, const Tav2dRect& rect, const char* title,
                               int, int)
    : TavStage(director, rect, title, 0, 0)
{
}

Tav3dInspector::~Tav3dInspector()
{
    delete theater_;
}

void Tav3dInspector::init(int lighting, int margin)
{
    if (port_)
        return;
    margin = std::clamp(margin, 0, std::min(rect_.width, rect_.height) / 2 - 1);
    port_ = new TavSceneActor(director(), Tav2dRect(margin, margin, rect_.width - 2 * margin,
                                                    rect_.height - 2 * margin));
    port_->setName("scene");
    // The view port keeps its margins as the window is resized.
    for (int side : {1, 2, 4, 8})
        port_->setAttachment(side, 1, margin);
    port_->setAttachment(32, 2, 0);
    port_->setAttachment(64, 2, 0);
    append(port_, 0);
    theater_ = new TavTheater(director());
    theater_->connect(port_->scene());
    port_->scene()->allowLighting(lighting);
}

TavScene* Tav3dInspector::scene() const
{
    return port_ ? port_->scene() : nullptr;
}
