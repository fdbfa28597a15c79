// The menu is posted with a grab, as a menu bar posts its menus, once the
// click on the decoration is over: the grab then hands the next click to
// the menu wherever it lies on the screen, and the release of the click
// that posted it cannot take it down again.
#include <tav/decor.h>
#include <tav/decorrole.h>
#include <tav/menu.h>

#include <utility>

int TavDecorRole::input2d(TavActor* actor, const TavEvent& event, TavStage*)
{
    auto* decor = dynamic_cast<TavDecor*>(actor);
    if (!menu_ || !decor)
        return 0;
    const bool onDecoration = !decor->isIconified() && decor->isOnDecoration(event.point());
    if (event.type == TavEvButtonDown) {
        pressed_ = onDecoration;
        return 0;
    }
    if (event.type != TavEvButtonUp || !std::exchange(pressed_, false) || !onDecoration)
        return 0;
    menu_->show(event.globalPoint(), 1);
    return 1;
}
