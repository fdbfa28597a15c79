// The modal dialogs: a question answered with "apply" or "cancel", a
// prompt for a text, and a file selector.  Each is a stage of its own;
// get shows it and runs the toolkit's loop (timers, work procedures and
// every window's events, input to the other windows held back) until the
// user answers, then hides it; during a replay the loop goes on with the
// recording, which answers as the user did.  Return answers as "apply"
// does, Escape and closing the dialog's window as "cancel" does.
#ifndef TAV_DIALOGS_H
#define TAV_DIALOGS_H

#include <tav/stage.h>

#include <memory>
#include <string>
#include <vector>

class TavAccelerator;
class TavBitmap;
class TavButton;
class TavReliefLabel;
class TavStringList;
class TavTextField;

// The base of the dialogs: the window, its two buttons and the loop.
class TavDialog
{
public:
    virtual ~TavDialog();
    TavDialog(const TavDialog&) = delete;
    TavDialog& operator=(const TavDialog&) = delete;

    void setTitle(const char* title);
    TavStage* stage() const { return stage_; }
    // The list of the dialog's choices or files, null for none.
    TavStringList* list() const { return list_; }
    // Ends the loop with the answer: 1 apply, 0 cancel.
    void answer(int applied);

protected:
    TavDialog(TavDirector* director, const char* text, int width, int height);
    // Shows the dialog and waits; 1 when applied.
    int wait();
    // Called on "apply"; 0 keeps the dialog open.
    virtual int accept() { return 1; }
    // Keeps the callback for the dialog's life.
    TavCallback* own(TavCallback* callback);
    // A callback that answers the dialog.
    TavCallback* answering(int applied);
    // Widens and heightens the dialog as far as it takes to show the box
    // (a picture's) left of the text and above the buttons.
    void makeRoomFor(const Tav2dRect& box);
    // Shows the list's scroll bars where its items do not all fit, hides
    // them where they do.
    void fitList();

    TavDirector* director_;
    TavStage* stage_;
    std::string text_;
    TavButton* apply_;
    TavButton* cancel_;
    TavReliefLabel* picture_ = nullptr;
    // The labels of the text, one a line, top to bottom, and the width of
    // the longest.
    std::vector<TavReliefLabel*> textLines_;
    int textWidth_ = 0;
    // The list of choices or files, which Up, Down, Page Up and Page Down
    // move through wherever the keys are.
    TavStringList* list_ = nullptr;

private:
    std::vector<std::unique_ptr<TavCallback>> callbacks_;
    // Return and Escape answer, and the keys that move the list.
    std::unique_ptr<TavAccelerator> keys_;
    int done_ = 0;
    int applied_ = 0;
};

class TavQuestionDialog : public TavDialog
{
public:
    TavQuestionDialog(TavDirector* director, const char* text);
    // The picture left of the text, above the buttons: the dialog grows
    // to make room for it.
    void setBitmap(TavBitmap* bitmap);
    // 1 for "apply", 0 for "cancel" or a close; the arguments are kept for
    // callers that pass 0 and 1.
    int get(int, int);
};

class TavPromptString : public TavDialog
{
public:
    // The choices, when not null, are a null-terminated list "strlist"
    // offered under the field, each with its picture when pictures is not
    // null: a pick puts its text in the field, selected, so that what is
    // typed replaces it.
    TavPromptString(TavDirector* director, const char* text, const char* const* choices,
                    TavBitmap** pictures);
    // The text typed, valid until the next get, or null when cancelled.
    const char* get(int, int);
    TavTextField* field() const { return field_; }

private:
    TavTextField* field_;
    std::string answer_;
};

class TavFileSelector : public TavDialog
{
public:
    // The working directory when dir is null; every file when filter is.
    TavFileSelector(TavDirector* director, const char* dir, const char* filter);

    // The folder shown; 0 when it cannot be read (the old one stays).
    int setDirectory(const char* path, int);
    const char* getDirectory() const { return directory_.c_str(); }
    // A shell pattern ("*.wrl") that the files shown match; folders are
    // always shown.  rescan 1 reads the folder again.
    void setFilter(const char* filter, int rescan);
    // The chosen path, valid until the next get, or null when cancelled.
    // With saving 1 the name may be of a file not yet there; otherwise
    // "apply" on a name that is not there rings and says so under the
    // field, and the dialog waits on.
    // After a choice the folder shown is the one that holds the file.
    // The name in the field when it opens, and one that a click in the
    // list puts there, is selected: what is typed replaces it.
    const char* get(int saving, int);
    // What the name field starts with at the next get: a path shows the
    // folder that holds it and puts its name in the field, selected, so
    // that what is typed replaces it; null empties the field.
    void setResult(const char* path);

    TavTextField* field() const { return field_; }
    // Goes into the folder of the list's item, or puts a file's name in
    // the field.
    void picked(long item);

protected:
    int accept() override;

private:
    void rescan();
    // Rings and shows why the name is refused; empty clears it, silently.
    void refuse(const std::string& why);
    std::string directory_;
    std::string filter_;
    TavTextField* field_;
    TavReliefLabel* where_;
    TavReliefLabel* refusal_;
    std::string answer_;
    int saving_ = 0;
};

#endif
