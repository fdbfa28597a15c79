// EdtListHandler: the item editor of the inspector's list pages (string
// list, combo box, folder, menu bar).  The page shows the inspected
// object's items in a list of its own; picking one shows it in the
// fields, and the buttons empty, remove, replace and add items, in the
// page's list and in the object alike.  The inspector attaches the object
// after it has loaded the page's list from it, and detaches it before it
// loads another.
#ifndef EDITOR_INSPECTORS_LISTHANDLER_H
#define EDITOR_INSPECTORS_LISTHANDLER_H

#include <memory>
#include <string>
#include <vector>

class EdtCallback;
class TavBitmap;
class TavFolder;
class TavMenuBar;
class TavReliefLabel;
class TavStringList;
class TavTextField;
class TavToggle;

class EdtListHandler
{
public:
    // The page's list; its clean, remove, replace and add buttons; its
    // label, bitmap, mask, spacing and callback fields; its left, right,
    // exclusive and two scroll bar toggles; its fit button.  The list,
    // the four buttons and the label field are needed, the others may be
    // null.  Each present gadget is bound to its operation.
    EdtListHandler(TavStringList* list, TavReliefLabel* clean, TavReliefLabel* remove,
                   TavReliefLabel* replace, TavReliefLabel* add, TavTextField* label,
                   TavTextField* bitmap, TavTextField* mask, TavTextField* space,
                   TavTextField* select, TavToggle* left, TavToggle* right,
                   TavToggle* exclusive, TavToggle* horizontal, TavToggle* vertical,
                   TavReliefLabel* fit);
    virtual ~EdtListHandler();
    EdtListHandler(const EdtListHandler&) = delete;
    EdtListHandler& operator=(const EdtListHandler&) = delete;

    // The object edited, one at a time; null detaches.
    void editList(TavStringList* list) { list_ = list; }
    void editFolder(TavFolder* folder) { folder_ = folder; }
    void editMenuBar(TavMenuBar* bar) { menuBar_ = bar; }
    void detach() { list_ = nullptr, folder_ = nullptr, menuBar_ = nullptr; }
    TavStringList* editedList() const { return list_; }
    TavFolder* editedFolder() const { return folder_; }
    TavMenuBar* editedMenuBar() const { return menuBar_; }
    TavStringList* pageList() const { return page_; }

    // Items.
    virtual void clean();
    virtual void remove();
    virtual void replace();
    virtual void add();
    // Return in the label field adds its label.
    virtual void tfdLabel() { add(); }
    virtual void tfdBitmap() {}
    virtual void tfdMask() {}
    // Settings of the edited list, the spacing and labels' side also of
    // the page's.
    virtual void space(long spacing);
    virtual void selectCallback(const char* name);
    virtual void position(int position);
    virtual void exclusive(unsigned long on);
    virtual void scrollbarHorizontal(unsigned long on);
    virtual void scrollbarVertical(unsigned long on);
    virtual void fitToContents();
    // The picked item into the fields.
    virtual void cloneSelection();
    // The left and right toggles: one of them stays on.
    void sideChosen(TavToggle* toggle);

private:
    // The picked index of the page's list, -1 for none.
    long picked() const;
    // The label typed, decoded; 0, with the bell, when it cannot be.
    int typedLabel(std::string& label) const;
    // The bitmap the fields name, locked for the caller; null for none.
    TavBitmap* typedBitmap() const;

    TavStringList* list_ = nullptr;
    TavFolder* folder_ = nullptr;
    TavMenuBar* menuBar_ = nullptr;
    TavStringList* page_;
    TavTextField* label_;
    TavTextField* bitmap_;
    TavTextField* mask_;
    TavToggle* left_;
    TavToggle* right_;
    std::vector<std::unique_ptr<EdtCallback>> callbacks_;
};

#endif
