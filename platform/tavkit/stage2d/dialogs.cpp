// The modal dialogs, built of the stage's own actors: labels for the text (one
// a line), the picture, a text field and a list where the dialog has them, and
// the "apply" and "cancel" buttons.  A dialog is as wide as its longest line
// needs, as far as the screen allows, and placed on it; its text starts at its
// margin, and a picture gets room left of the text and above the buttons.  Its
// list shows a scroll bar along each way its items do not all show.  Return,
// Escape and the keys that move through a list are the dialog's own, as the
// field takes none of them; a name the dialog puts in its field is selected,
// so that what is typed replaces it.  The file dialog says under its field why
// it refuses a name to open, as a bell alone tells nothing of it.  The wait is
// the toolkit's loop run until an answer: events of the dialog's window and
// every window's drawing and structure go through as usual, while the
// pointer's input and the focus changes aimed at the other windows are
// dropped, so nothing else is worked meanwhile.  Keys are the dialog's
// wherever they are typed: it holds the keyboard focus while it waits (the
// window that had it gets it back after; when none had it, none has it
// after), and keys sent to another window are sent on to it, so that a name
// typed while the dialog maps, or a Return, never works the window that
// opened it.  While recorded events are replayed, the wait replays them in
// turn, so that the recording answers the dialog as the user did.
#include "core/textlines.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/dialogs.h>
#include <tav/director.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/container.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/render/eventplayer.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/savedfocus.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int lineHeight = 20;
// The text's margins in the dialog, the buttons' on the left; a picture
// moves the text right.
constexpr int textLeft = 12, textRight = 10;
// The picture's place, the least box it takes, and the room it leaves to
// the text on its right and to the buttons below it.
constexpr int pictureLeft = 10, pictureTop = 12, pictureSide = 48;
constexpr int pictureToText = 6, pictureToButtons = 12;
// Where a dialog shows unless it would leave the screen.
constexpr int dialogX = 200, dialogY = 200;

// Runs a member of the dialog when its button or field is worked.
class DialogCallback : public TavCallback
{
public:
    DialogCallback(TavDialog* dialog, void (*action)(TavDialog*, TavActor*))
        : dialog_(dialog), action_(action) {}
    void activate(TavActor* actor) override { action_(dialog_, actor); }

private:
    TavDialog* dialog_;
    void (*action_)(TavDialog*, TavActor*);
};

// The dialog's keys, wherever they are typed in it: Return answers "apply"
// and Escape "cancel", as on the GUI toolkit's dialogs, while Control-Return
// does nothing, and, once the dialog has a list, Up and Down move it by a
// row, Page Up and Page Down by what it shows at once.  A field takes none
// of these keys.
class DialogKeys : public TavAccelerator
{
public:
    explicit DialogKeys(TavDialog* dialog) : TavAccelerator(TavEvKeyDown, 0, 0), dialog_(dialog)
    {
    }
    int match(const TavEvent& event) const override
    {
        return event.type == TavEvKeyDown && (answer(event) != none || rows(event) != 0);
    }
    void input2d(TavStage*, const TavEvent& event) override
    {
        const int given = answer(event);
        if (given == none)
            dialog_->list()->setTop(dialog_->list()->getTop() + rows(event));
        else if (given != nothing)
            dialog_->answer(given);
    }

private:
    enum { none = -1, nothing = 2 };
    // 1 for Return, 0 for Escape, nothing for Control-Return, none for
    // another key.
    static int answer(const TavEvent& event)
    {
        switch (event.key) {
        case XK_Return:
        case XK_KP_Enter:
            return event.modifiers & TavModControl ? nothing : 1;
        case XK_Escape:
            return 0;
        default:
            return none;
        }
    }

    long rows(const TavEvent& event) const
    {
        const TavStringList* list = dialog_->list();
        if (!list)
            return 0;
        switch (event.key) {
        case XK_Up:
        case XK_KP_Up:
            return -1;
        case XK_Down:
        case XK_KP_Down:
            return 1;
        case XK_Prior:
        case XK_KP_Prior:
            return -list->rows();
        case XK_Next:
        case XK_KP_Next:
            return list->rows();
        default:
            return 0;
        }
    }
    TavDialog* dialog_;
};

void quitDialog(TavView*, void* data)
{
    static_cast<TavDialog*>(data)->answer(0);
}

bool isKey(int type)
{
    return type == KeyPress || type == KeyRelease;
}

// The text's lines, less the empty ones after the last line of text.
std::vector<std::string> messageLines(const std::string& text)
{
    std::vector<std::string> lines = tavkit::linesOf(text);
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The dialog's place: the one asked for, moved left and up as far as it
// takes to keep it on the screen, and no larger than the screen, with the
// one-pixel border of a top-level window around it.
Tav2dRect onScreen(TavDirector* director, const Tav2dRect& wanted)
{
    constexpr int border = 1;
    int screenWidth = director->screenWidth() - 2 * border;
    int screenHeight = director->screenHeight() - 2 * border;
    if (screenWidth <= 0 || screenHeight <= 0)
        return wanted;
    int width = std::min(wanted.width, screenWidth);
    int height = std::min(wanted.height, screenHeight);
    return Tav2dRect(std::min(wanted.x, screenWidth - width),
                     std::min(wanted.y, screenHeight - height), width, height);
}

// Puts the name in the field, all of it selected so that what is typed
// replaces it, the caret at its end.
void offer(TavTextField* field, const std::string& name)
{
    field->setText(name.c_str());
    if (auto* text = dynamic_cast<ZamTextField*>(field->gadget())) {
        auto length = short(std::min<std::size_t>(name.size(), SHRT_MAX));
        text->setSelection(0, length);
        text->setCursorPosition(length);
        text->ensureVisible(length, nullptr);
        text->reDraw();
    }
}

// The folder that holds the file of the path.
std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

// TavDialog.

TavDialog::TavDialog(TavDirector* director, const char* text, int width, int height)
    : director_(director), text_(text ? text : "")
{
    std::vector<std::string> lines = messageLines(text_);
    height += int(lines.size()) * lineHeight;
    // The lines are fitted to their text first: the dialog is as wide as
    // the longest of them needs, as far as the screen allows.
    std::vector<TavReliefLabel*> labels;
    for (const std::string& line : lines) {
        labels.push_back(
            new TavReliefLabel(director, Tav2dRect(textLeft, 0, 0, 0), line.c_str(), 0));
        textWidth_ = std::max(textWidth_, labels.back()->bbox2d().width);
    }
    width = std::max(width, textLeft + textWidth_ + textRight);
    Tav2dRect place = onScreen(director, Tav2dRect(dialogX, dialogY, width, height));
    width = place.width;
    height = place.height;
    stage_ = new TavStage(director, place, "", 0, 0);
    textLines_ = labels;
    for (std::size_t i = 0; i < labels.size(); i++) {
        labels[i]->moveResize2d(Tav2dRect(textLeft, 12 + int(i) * lineHeight,
                                          width - textLeft - textRight, lineHeight));
        labels[i]->setName("text");
        stage_->append(labels[i], 0);
    }
    apply_ = new TavButton(director, Tav2dRect(12, height - 38, 90, 28), "apply");
    apply_->setName("apply");
    apply_->setCallback(answering(1));
    cancel_ = new TavButton(director, Tav2dRect(width - 102, height - 38, 90, 28), "cancel");
    cancel_->setName("cancel");
    cancel_->setCallback(answering(0));
    stage_->append(apply_, 0);
    stage_->append(cancel_, 0);
    stage_->onQuit(&quitDialog, this);
    keys_ = std::make_unique<DialogKeys>(this);
    stage_->add(keys_.get());
}

TavDialog::~TavDialog()
{
    delete stage_;
}

TavCallback* TavDialog::answering(int applied)
{
    if (applied)
        return own(new DialogCallback(this, [](TavDialog* d, TavActor*) { d->answer(1); }));
    return own(new DialogCallback(this, [](TavDialog* d, TavActor*) { d->answer(0); }));
}

TavCallback* TavDialog::own(TavCallback* callback)
{
    callbacks_.emplace_back(callback);
    return callback;
}

void TavDialog::setTitle(const char* title)
{
    stage_->setTitle(title);
}

void TavDialog::fitList()
{
    if (list_)
        list_->fitScrollBars();
}

void TavDialog::makeRoomFor(const Tav2dRect& box)
{
    const Tav2dRect place = stage_->bbox();
    // The text moves right of the box; the dialog widens only as far as
    // the text then needs.
    const int left = box.x + box.width + pictureToText;
    const int dx = std::max(0, left + textWidth_ + textRight - place.width);
    const int dy = std::max(0, box.y + box.height + pictureToButtons - apply_->bbox2d().y);
    for (TavReliefLabel* line : textLines_) {
        Tav2dRect r = line->bbox2d();
        r.x = std::max(r.x, left);
        r.width = place.width + dx - r.x - textRight;
        line->moveResize2d(r);
    }
    if (!dx && !dy)
        return;
    auto shift = [](Tav2dActor* actor, int x, int y) {
        Tav2dRect r = actor->bbox2d();
        actor->move2d(r.x + x, r.y + y);
    };
    shift(apply_, 0, dy);
    shift(cancel_, dx, dy);
    stage_->moveResize(
        onScreen(director_, Tav2dRect(place.x, place.y, place.width + dx, place.height + dy)));
}

void TavDialog::answer(int applied)
{
    if (applied && !accept())
        return;
    applied_ = applied;
    done_ = 1;
}

int TavDialog::wait()
{
    done_ = 0;
    applied_ = 0;
    // The caller may have changed the list's items or font since it was
    // made.
    fitList();
    // A window that another client destroyed is made again here.
    stage_->show();
    if (!stage_->xWindow())
        return 0;
    TavTrace("dialog shown \"%s\"", text_.c_str());
    Display* x = director_->xDisplay();
    // Mapped again, a dialog kept for later use stays under the windows
    // made since, where the user could not answer it.
    if (x)
        XRaiseWindow(x, stage_->xWindow());
    ZamDisplay* display = director_->display();
    ZamSavedFocus before;
    before.save(display);
    ZamAbstractView* own = stage_->window();
    own->setFocus(nullptr);
    // Each wait starts with the keys at the dialog's focus, whatever was
    // pressed in it the last time.
    stage_->setFocus(stage_->getFocus());
    while (!done_ && x) {
        // A replay running when the dialog opened goes on in its loop:
        // the recording holds the answer.
        ZamEventPlayer* player = ZamGetWorkingEventPlayer();
        if (player && player->isPlaying()) {
            player->playOnce(display, 0);
            continue;
        }
        bool handled = false;
        while (!done_ && XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            handled = true;
            if (ZamIsInputEvent(event.type) && event.xany.window != stage_->xWindow()) {
                if (!isKey(event.type))
                    continue;
                event.xkey.window = stage_->xWindow();
                event.xkey.subwindow = None;
            }
            // The window manager may give the keyboard to another window
            // meanwhile: the keys typed there come here all the same, to
            // the focus the dialog keeps.
            if (event.type == FocusOut)
                continue;
            if (!TavDispatchEvent(&event))
                ZamDispatchEvent(&event);
        }
        TavDispatchToTimers();
        int busy = TavDispatchToDirector();
        // Timers and work may have read events into Xlib's queue, where
        // waiting on the connection would not see them.
        if (done_ || handled || XEventsQueued(x, QueuedAfterFlush))
            continue;
        long delay = busy ? 10 : TavNextTimerDelay();
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(x), &fds);
        timeval timeout{delay / 1000, (delay % 1000) * 1000};
        select(ConnectionNumber(x) + 1, &fds, nullptr, nullptr, delay < 0 ? nullptr : &timeout);
    }
    stage_->hide();
    before.giveBack(display, own);
    return applied_;
}

// TavQuestionDialog.

TavQuestionDialog::TavQuestionDialog(TavDirector* director, const char* text)
    : TavDialog(director, text, 360, 70)
{
    setTitle("Question");
}

void TavQuestionDialog::setBitmap(TavBitmap* bitmap)
{
    if (picture_)
        stage_->remove(picture_, 1);
    picture_ = nullptr;
    if (!bitmap)
        return;
    const Tav2dRect box(pictureLeft, pictureTop, std::max(pictureSide, bitmap->width()),
                        std::max(pictureSide, bitmap->height()));
    picture_ = new TavReliefLabel(director_, box, "", 1);
    picture_->setName("picture");
    picture_->setBitmap(bitmap);
    stage_->append(picture_, 0);
    makeRoomFor(box);
}

int TavQuestionDialog::get(int, int)
{
    int answer = wait();
    TavTrace("dialog answered %d", answer);
    return answer;
}

// TavPromptString.

TavPromptString::TavPromptString(TavDirector* director, const char* text,
                                 const char* const* choices, TavBitmap** pictures)
    : TavDialog(director, text, 360, choices ? 190 : 90)
{
    setTitle("Prompt");
    int y = 16 + int(textLines_.size()) * lineHeight;
    // As wide as the dialog, which its text may have widened.
    int width = stage_->bbox().width - 24;
    field_ = new TavTextField(director, Tav2dRect(12, y, width, 26), "");
    field_->setName("field");
    field_->setCallback(answering(1));
    stage_->append(field_, 0);
    if (choices) {
        unsigned count = 0;
        while (choices[count])
            count++;
        list_ = new TavStringList(director, Tav2dRect(12, y + 32, width, 96), 0, nullptr);
        list_->setItems(count, choices, pictures);
        list_->setName("strlist");
        list_->setSecondaryCallback(own(new DialogCallback(this, [](TavDialog* d, TavActor* a) {
            auto* list = static_cast<TavStringList*>(a);
            const char* label = list->getLabel(unsigned(list->getFirstSelectedItem()));
            offer(static_cast<TavPromptString*>(d)->field(), label ? label : "");
        })));
        stage_->append(list_, 0);
    }
    stage_->setFocus(field_);
}

const char* TavPromptString::get(int, int)
{
    if (!wait()) {
        TavTrace("dialog answered null");
        return nullptr;
    }
    answer_ = field_->getText();
    TavTrace("dialog answered \"%s\"", answer_.c_str());
    return answer_.c_str();
}

// TavFileSelector.

TavFileSelector::TavFileSelector(TavDirector* director, const char* dir, const char* filter)
    : TavDialog(director, "", 380, 270), filter_(filter ? filter : "")
{
    setTitle("File");
    where_ = new TavReliefLabel(director, Tav2dRect(12, 12, 356, 22), "", 0);
    where_->setName("directory");
    list_ = new TavStringList(director, Tav2dRect(12, 40, 356, 150), 0, nullptr);
    list_->setName("files");
    list_->setSecondaryCallback(own(new DialogCallback(this, [](TavDialog* d, TavActor* a) {
        static_cast<TavFileSelector*>(d)->picked(
            static_cast<TavStringList*>(a)->getFirstSelectedItem());
    })));
    // A double click on a file chooses the name its first click put in the
    // field.
    list_->setCallback(answering(1));
    field_ = new TavTextField(director, Tav2dRect(12, 198, 356, 26), "");
    field_->setName("file");
    field_->setCallback(answering(1));
    refusal_ = new TavReliefLabel(director, Tav2dRect(12, 226, 356, 22), "", 0);
    refusal_->setName("message");
    stage_->append(where_, 0);
    stage_->append(list_, 0);
    stage_->append(field_, 0);
    stage_->append(refusal_, 0);
    stage_->setFocus(field_);
    char cwd[4096];
    if (!dir || !setDirectory(dir, 0))
        setDirectory(getcwd(cwd, sizeof cwd) ? cwd : "/", 0);
}

int TavFileSelector::setDirectory(const char* path, int)
{
    struct stat info;
    if (!path || !*path || stat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    directory_ = path;
    while (directory_.size() > 1 && directory_.back() == '/')
        directory_.pop_back();
    rescan();
    return 1;
}

void TavFileSelector::setFilter(const char* filter, int again)
{
    filter_ = filter ? filter : "";
    if (again)
        rescan();
}

void TavFileSelector::rescan()
{
    std::vector<std::string> folders, files;
    if (DIR* d = opendir(directory_.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == ".")
                continue;
            struct stat info;
            if (stat((directory_ + "/" + name).c_str(), &info) != 0)
                continue;
            if (S_ISDIR(info.st_mode))
                folders.push_back(name + "/");
            else if (filter_.empty() || fnmatch(filter_.c_str(), name.c_str(), 0) == 0)
                files.push_back(name);
        }
        closedir(d);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    folders.insert(folders.end(), files.begin(), files.end());
    std::vector<const char*> items;
    for (const std::string& s : folders)
        items.push_back(s.c_str());
    list_->setItems(unsigned(items.size()), items.data());
    fitList();
    where_->setText(directory_.c_str());
}

void TavFileSelector::picked(long item)
{
    const char* label = item >= 0 ? list_->getLabel(unsigned(item)) : nullptr;
    if (!label)
        return;
    std::string name = label;
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
        std::string next = name == ".." ? directory_.substr(0, directory_.find_last_of('/'))
                                        : (directory_ == "/" ? "" : directory_) + "/" + name;
        setDirectory(next.empty() ? "/" : next.c_str(), 0);
        offer(field_, "");
    } else {
        offer(field_, name);
    }
    refuse("");
}

void TavFileSelector::refuse(const std::string& why)
{
    if (!why.empty())
        director_->bell(0);
    if (why != refusal_->getText())
        refusal_->setText(why.c_str());
}

int TavFileSelector::accept()
{
    std::string name = field_->getText();
    if (name.empty()) {
        director_->bell(0);
        return 0;
    }
    std::string path = name[0] == '/' ? name : (directory_ == "/" ? "" : directory_) + "/" + name;
    struct stat info;
    bool exists = stat(path.c_str(), &info) == 0;
    if (!exists && !saving_) {
        refuse("Can't find file " + name + ".");
        return 0;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        director_->bell(0);
        return 0;
    }
    answer_ = path;
    return 1;
}

const char* TavFileSelector::get(int saving, int)
{
    saving_ = saving;
    refuse("");
    rescan();
    // The name left from the last time is offered as a new one.
    offer(field_, field_->getText());
    if (!wait()) {
        TavTrace("dialog answered null");
        return nullptr;
    }
    TavTrace("dialog answered \"%s\"", answer_.c_str());
    setDirectory(folderOf(answer_).c_str(), 0);
    return answer_.c_str();
}

void TavFileSelector::setResult(const char* path)
{
    std::string name = path ? path : "";
    char cwd[4096];
    if (!name.empty() && name[0] != '/' && getcwd(cwd, sizeof cwd))
        name = std::string(cwd) + "/" + name;
    // A folder that went keeps the whole path in the field.
    if (!name.empty() && setDirectory(folderOf(name).c_str(), 0))
        name.erase(0, name.rfind('/') + 1);
    offer(field_, name);
}
