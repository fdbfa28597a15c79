// File selectors.  The path holds the directory listed and, as its file
// name, the filter.  Listing reads the directory into two arrays of names
// that the lists adopt, sorted by bytes; "." is always listed and ".."
// everywhere but at "/".  Choosing a directory only shows it in the
// directory field; activating it (the list's main callback, Return in the
// field or Filter) lists it.  A directory that cannot be read leaves the
// path on the one listed, so that a file chosen afterwards gets the
// directory it was listed in.
//
// The file-type row is shown only when there are file types: show adds or
// removes it, 40 pixels, before the dialog is shown.
#include <zamkit/panels/fileselector.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/gadgets/abstractmenulfhandler.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/optionmenuinteractor.h>
#include <zamkit/gadgets/optionmenulfhandler.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/dialogpanels.h>
#include <zamkit/panels/promptstring.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/textfield.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Lets the user walk through directories and pick a file or type its name. The state lies in
// _path, the directory and filter to list, in _listed, the last directory opened successfully, and
// in the "filetext" field, whose text is the result itself. The panel's callbacks find the
// selector from their graphic, change _path or a field, then call reset to list again or setResult
// to fill the field. Setters told not to reread leave the lists as they are, so several changes
// can end in a single reset. get runs the whole exchange.
ZAM_USE_MODULE(z221filechooser);

namespace {

ZamIFileSelector* selectorOf(const ZamGraphic* graphic)
{
    return dynamic_cast<ZamIFileSelector*>(ZamDialog::of(graphic));
}

ZamTextField* fieldNamed(const ZamDialog* dialog, const char* name)
{
    // Null when the panel has no such object or it is of another class; callers test for that, so
    // a custom description may leave parts out.
    return dynamic_cast<ZamTextField*>(dialog->getObject(name));
}

ZamStringList* listNamed(const ZamDialog* dialog, const char* name)
{
    return dynamic_cast<ZamStringList*>(dialog->getObject(name));
}

ZamOptionMenu* fileTypes(const ZamDialog* dialog)
{
    return dynamic_cast<ZamOptionMenu*>(dialog->getObject("fileTypeOption"));
}

// Shows the text in the field with the cursor at its end, in sight.
void showText(ZamTextField* field, const char* text)
{
    // The cursor position below is measured on the label the field holds after setLabel, not on
    // the argument.
    if (!field)
        return;
    field->setLabel(text, 0);
    const auto end = static_cast<short>(std::strlen(field->getLabel()));
    field->setCursorPosition(end);
    field->ensureVisible(end, nullptr);
    field->reDraw();
}

char* copyOf(const char* text)
{
    // The terminator is copied along. The caller owns the copy and must release it with delete[],
    // as giveNames and freeFilters do.
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

int FileSelectorCompareNames(const char* a, const char* b)
{
    // Byte order puts capitals first: "Zoo" comes before "abc", since Z is 90 and a is 97.
    return std::strcmp(a, b);
}

// Gives the list the names; the list adopts the array and the strings.
void giveNames(ZamStringList* list, std::vector<char*>& names)
{
    // Without a list nobody adopts the names, so they are freed here; either way the caller's
    // vector no longer owns them.
    if (!list) {
        for (char* name : names)
            delete[] name;
        return;
    }
    std::sort(names.begin(), names.end(),
              [](const char* a, const char* b) { return FileSelectorCompareNames(a, b) < 0; });
    // The cut comes after the sorting, so an overlong directory keeps its first names in order,
    // and the surplus strings are freed below.
    const auto count = static_cast<unsigned short>(
        std::min<std::size_t>(names.size(), ZamStringList::maxCount));
    for (std::size_t i = count; i < names.size(); i++)
        delete[] names[i];
    // An empty listing hands over a null array with count 0, which clears the list.
    const char** labels = nullptr;
    if (count) {
        labels = new const char*[count];
        std::copy(names.begin(), names.begin() + count, labels);
    }
    list->setLabels(labels, count, 0);
    list->setFirstItem(0, 0);
    list->reDraw();
}

void FileSelectorChangeDirCB(ZamGraphic* graphic, void*)
{
    ZamIFileSelector* selector = selectorOf(graphic);
    ZamTextField* field = selector ? fieldNamed(selector, "dirtext") : nullptr;
    if (!field || !field->getLabel() || !*field->getLabel())
        return;
    ZamPathName path(field->getLabel());
    selector->setDirectory(path, 0);
    selector->setFilter(path.getBaseName(), 0);
    selector->reset();
    // Comes after reset, which may have put _path back on the previous directory; the file field
    // then shows the directory really listed.
    selector->setResult(nullptr);
}

void FileSelectorSelectFileCB(ZamGraphic* graphic, void*)
{
    ZamIFileSelector* selector = selectorOf(graphic);
    if (!selector)
        return;
    ZamStringList* list = listNamed(selector, "filelist");
    // -1 stands for a missing list as well as for no selection, and both lead to
    // setResult(nullptr), which leaves just the directory in the field.
    const short selected = list ? list->getFirstSelectedItem() : -1;
    selector->setResult(selected >= 0 ? list->getLabel(static_cast<unsigned short>(selected))
                                      : nullptr);
}

void FileSelectorInputFileCB(ZamGraphic* graphic, void* data)
{
    // The result has to be in the field before apply hides the dialog, since get reads it
    // afterwards.
    FileSelectorSelectFileCB(graphic, data);
    if (ZamIFileSelector* selector = selectorOf(graphic))
        selector->apply();
}

void FileSelectorChoiceCB(ZamGraphic* graphic, void*)
{
    if (ZamIFileSelector* selector = selectorOf(graphic))
        selector->apply();
}

void FileSelectorFileTypeCB(ZamGraphic* graphic, void*)
{
    ZamIFileSelector* selector = selectorOf(graphic);
    if (!selector)
        return;
    // A menu without a selection reports -1, which becomes entry 0 before the conversion to
    // unsigned.
    selector->setOption(static_cast<unsigned short>(std::max<short>(selector->getOption(), 0)));
    selector->reset();
}

void FileSelectorDirSelectCB(ZamGraphic* graphic, void*)
{
    ZamIFileSelector* selector = selectorOf(graphic);
    ZamStringList* list = selector ? listNamed(selector, "dirlist") : nullptr;
    const short selected = list ? list->getFirstSelectedItem() : -1;
    if (selected < 0)
        return;
    ZamPathName directory;
    directory.setDirectory(list->getLabel(static_cast<unsigned short>(selected)));
    ZamPathName path(selector->getPath());
    const std::string filter = path.getBaseName();
    path.merge(directory);
    path.normalize();
    path.setBaseName(filter.c_str());
    showText(fieldNamed(selector, "dirtext"), path.getValue());
}

void FileSelectorOkFocusCB(ZamGraphic* graphic, void*)
{
    // Return follows the focus: from the file list or field it confirms, from the directory list
    // or field it lists. These two callbacks also supply the first default button, which the
    // dialog's own focus callback needs before it does anything. A panel without the named button
    // ends up with no default.
    if (ZamIFileSelector* selector = selectorOf(graphic))
        selector->setDefaultButton(dynamic_cast<ZamButton*>(selector->getObject("ok")), 1);
}

void FileSelectorResetFocusCB(ZamGraphic* graphic, void*)
{
    if (ZamIFileSelector* selector = selectorOf(graphic))
        selector->setDefaultButton(dynamic_cast<ZamButton*>(selector->getObject("reset")), 1);
}

} // namespace

// ZamViewTextFieldFileSelectorInteractor.

int ZamViewTextFieldFileSelectorInteractor::check(ZamContainer* container, ZamTextField* field,
                                                  unsigned short key)
{
    // Runs before the field handles the key, so the old selection is dropped first; the key's own
    // result is still the base class's.
    if (auto* selector = dynamic_cast<ZamIFileSelector*>(container))
        selector->writtenChoice();
    return ZamViewTextFieldInteractor::check(container, field, key);
}

// ZamIFileSelector.

ZamIFileSelector::ZamIFileSelector(ZamDisplay* display, const char* directory,
                                   const char* filter, const char* description,
                                   void* transientFor)
    : ZamDialog(display, "File Chooser", "File Chooser", ZamRect(0, 0, 400, 400), 0, transientFor)
{
    fill(description ? description : ZamDialogPanels::fileSelector);
    // The argument names a directory, with or without its final "/".
    std::string folder = directory ? directory : "";
    // The final "/" keeps the last component from being read as a file name: "/usr/include"
    // becomes "/usr/include/". An empty or null argument passes null on, and setDirectory then
    // takes the current directory.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    setDirectory(ZamPathName(folder.empty() ? nullptr : folder.c_str()), 0);
    setFilter(filter, 0);
    _interactor = new ZamViewTextFieldFileSelectorInteractor();
    if (ZamGraphic* field = getObject("filetext"))
        setObjectInteractor(field, _interactor);
    // Activating a directory, Return in the directory field and the Filter button share one
    // callback, which reads "dirtext". For the list this relies on FileSelectorDirSelectCB having
    // put the selected directory there.
    registerCallback("SelectDir", FileSelectorChangeDirCB);
    registerCallback("ChangeDir", FileSelectorChangeDirCB);
    registerCallback("reset", FileSelectorChangeDirCB);
    registerCallback("SelectFile", FileSelectorSelectFileCB);
    registerCallback("InputFile", FileSelectorInputFileCB);
    registerCallback("InputFileFromChoice", FileSelectorChoiceCB);
    registerCallback("ChangeFileType", FileSelectorFileTypeCB);
    for (const char* name : {"filelist", "filetext"})
        if (ZamGraphic* graphic = getObject(name))
            graphic->addCallback(ZamGadget::_focusInSymbol, FileSelectorOkFocusCB, nullptr);
    for (const char* name : {"dirlist", "dirtext"})
        if (ZamGraphic* graphic = getObject(name))
            graphic->addCallback(ZamGadget::_focusInSymbol, FileSelectorResetFocusCB, nullptr);
    if (ZamStringList* files = listNamed(this, "filelist")) {
        files->setCallback(ZamGraphic::_sCallbackSymbol, FileSelectorSelectFileCB);
        // With one item selected at a time, getFirstSelectedItem is the whole selection.
        files->setExclusive(1);
    }
    if (ZamStringList* directories = listNamed(this, "dirlist")) {
        directories->setCallback(ZamGraphic::_sCallbackSymbol, FileSelectorDirSelectCB);
        directories->setExclusive(1);
    }
    reset();
    setResult(nullptr);
}

ZamIFileSelector::~ZamIFileSelector()
{
    freeFilters();
    // The field must let go of the interactor before it is deleted, but one that somebody else has
    // installed since then is left in place.
    if (ZamGraphic* field = getObject("filetext"))
        if (getObjectInteractor(field) == _interactor)
            setObjectInteractor(field, nullptr);
    delete _interactor;
}

void ZamIFileSelector::freeFilters()
{
    // Also fit for a selector that has no filters: the loop does nothing and deleting a null array
    // is harmless. The reset members let setOptions and the destructor both call it.
    for (unsigned short i = 0; i < _filterCount; i++)
        delete[] _filters[i];
    delete[] _filters;
    _filters = nullptr;
    _filterCount = 0;
}

void ZamIFileSelector::setLabel(const char* label)
{
    // This is the caption over the file field; setString changes the one over the directory field.
    if (auto* title = dynamic_cast<ZamMessageLabel*>(getObject("title")))
        title->getLabel().setName(label, 1);
}

void ZamIFileSelector::setString(const char* label)
{
    if (auto* title = dynamic_cast<ZamMessageLabel*>(getObject("dirtitle")))
        title->getLabel().setName(label, 1);
}

void ZamIFileSelector::setDirectory(const ZamPathName& directory, int reread)
{
    // The name is copied first, so the argument may share its storage with _path.
    const std::string given = directory.isEmpty() ? "" : directory.getDirName();
    _path.setDirName(given.empty() ? nullptr : given.c_str());
    if (given.empty())
        _path.getCurrentDirectory();
    if (reread)
        reset();
}

void ZamIFileSelector::setFilter(const char* pattern, int reread)
{
    // A null or empty pattern means every file.
    _path.setBaseName(pattern && *pattern ? pattern : "*");
    if (reread)
        reset();
}

void ZamIFileSelector::setOptions(unsigned short count, const char* const* filters,
                                  const char* const* labels)
{
    freeFilters();
    ZamOptionMenu* menu = fileTypes(this);
    // Without labels the patterns themselves appear in the menu; null filters empty it whatever
    // the count.
    if (menu && menu->getPopup())
        menu->getPopup()->setLabels(labels ? labels : filters, filters ? count : 0, 1);
    if (!filters || !count)
        return;
    _filters = new char*[count];
    // A null pattern is stored as an empty string, which setFilter later turns into "*". Selecting
    // entry 0 below changes only the menu; the path keeps its filter until setOption is called.
    for (unsigned short i = 0; i < count; i++)
        _filters[i] = copyOf(filters[i] ? filters[i] : "");
    _filterCount = count;
    if (menu)
        menu->setSelected(0, 0);
}

void ZamIFileSelector::setOption(unsigned short index)
{
    ZamOptionMenu* menu = fileTypes(this);
    if (!_filters || index >= _filterCount)
        return;
    if (menu)
        menu->setSelected(static_cast<short>(index), 0);
    // The choice is read back from the menu, so the filter follows what the menu shows; without a
    // menu the index itself counts.
    const short selected = menu ? menu->getSelected() : static_cast<short>(index);
    if (selected >= 0 && selected < _filterCount)
        setFilter(_filters[selected], 0);
}

short ZamIFileSelector::getOption() const
{
    ZamOptionMenu* menu = fileTypes(this);
    return menu ? menu->getSelected() : -1;
}

// Listing.

void ZamIFileSelector::reset()
{
    ZamPathName directory(_path);
    // The copy drops the filter, so a plain directory is opened while _path keeps the pattern for
    // matching.
    directory.setBaseName(nullptr);
    if (!directory.openDir()) {
        ZamFatalError("ZamIFileSelector::reset: Bad Directory (%s)", directory.getDirName());
        if (!_listed.empty())
            _path.setDirName(_listed.c_str());
        showText(fieldNamed(this, "dirtext"), _path.getValue());
        return;
    }
    // Recorded only once the directory has opened, so that _listed can serve as the fallback
    // above.
    _listed = directory.getDirName();
    showText(fieldNamed(this, "dirtext"), _path.getValue());
    const bool root = _listed == "/";
    std::vector<char*> directories;
    std::vector<char*> files;
    directories.reserve(256);
    files.reserve(256);
    ZamPathName entry;
    while (directory.readDir(entry)) {
        // readDir reports a directory as a bare directory part, so both name parts are empty:
        // "src/" is listed as "src". Directories skip the filter, which applies to files alone.
        if (!*entry.getFileName() && !*entry.getExtension()) {
            std::string name = entry.getDirName();
            if (!name.empty() && name.back() == '/')
                name.pop_back();
            if (!(root && name == ".."))
                directories.push_back(copyOf(name.c_str()));
            continue;
        }
        // The entry comes without its directory, whereas _path holds directory and pattern, so the
        // two are joined before matching.
        ZamPathName file(directory);
        file.setBaseName(entry.getBaseName());
        if (file.match(_path))
            files.push_back(copyOf(entry.getBaseName()));
    }
    directory.closeDir();
    giveNames(listNamed(this, "dirlist"), directories);
    giveNames(listNamed(this, "filelist"), files);
}

// The choice.

const char* ZamIFileSelector::getResult() const
{
    ZamTextField* field = fieldNamed(this, "filetext");
    return field ? field->getLabel() : nullptr;
}

void ZamIFileSelector::setResult(const char* name)
{
    if (name) {
        ZamPathName chosen(_path);
        ZamPathName file;
        file.setBaseName(name);
        chosen.merge(file);
        showText(fieldNamed(this, "filetext"), chosen.getValue());
    } else {
        showText(fieldNamed(this, "filetext"), _path.getDirName());
    }
}

void ZamIFileSelector::writtenChoice()
{
    ZamStringList* list = listNamed(this, "filelist");
    // Typed text no longer stands for the selected item. The test spares a redraw at each further
    // key.
    if (list && list->getFirstSelectedItem() >= 0) {
        list->deSelectAll();
        list->reDraw();
    }
}

const char* ZamIFileSelector::get(int grab, ZamCursor* cursor)
{
    ZamTextField* field = fieldNamed(this, "filetext");
    if (field && isVisible(field))
        setFocus(field, 1);
    // A selection left from an earlier use would not match the new question.
    for (const char* name : {"dirlist", "filelist"})
        if (ZamStringList* list = listNamed(this, name)) {
            list->deSelectAll();
            list->reDraw();
        }
    wait(grab, cursor);
    return isCancelled() ? nullptr : getResult();
}

void ZamIFileSelector::show()
{
    ZamOptionMenu* menu = fileTypes(this);
    const bool present = menu && menu->getPopup() && menu->getPopup()->getCount() > 0;
    // Acts only when the menu's visibility has to change, so repeated shows do not add up further
    // 40-pixel steps.
    if (menu && present != (isVisible(menu) != 0)) {
        setVisible(menu, present, 0);
        if (ZamGraphic* label = getObject("fileTypeLabel"))
            setVisible(label, present, 0);
        // Removing the row from the built-in panel takes the lists from 159 to 199 high, "title"
        // from 251 to 291 and "filetext" from 272 to 312, while the view goes from 400 to 360. The
        // attachments are reset before the view is resized, so that the resize starts from the new
        // positions.
        const long d = present ? -40 : 40;
        for (const char* name : {"dirlist", "filelist"})
            if (ZamGraphic* list = getObject(name)) {
                ZamRect box;
                list->boundingBox(box, nullptr);
                list->resize(box.width, static_cast<unsigned int>(std::max<long>(
                                            1, static_cast<long>(box.height) + d)));
                getHolder()->resetAttachments(list, ZamVertical);
            }
        for (const char* name : {"title", "filetext"})
            if (ZamGraphic* graphic = getObject(name)) {
                ZamRect box;
                graphic->boundingBox(box, nullptr);
                graphic->move(box.x, box.y + d);
                getHolder()->resetAttachments(graphic, ZamVertical);
            }
        ZamView::resize(getWidth(), static_cast<unsigned int>(static_cast<long>(getHeight()) - d));
    }
    // Called last, so the dialog is fitted to the screen at its final size.
    ZamDialog::show();
}

int ZamIFileSelector::handleKeyDown(ZamEvent& event)
{
    // Escape is tried first, and a key that either handler takes does not reach the gadgets.
    return handleEscapeKeyDown(event) || handleEnterKeyDown(event);
}

int ZamIFileSelector::handleKeyUp(ZamEvent& event)
{
    return handleEscapeKeyUp(event) || handleEnterKeyUp(event);
}

ZAM_MODULE_INITIALIZER(z221filechooser)
{
    // Runs the initializers of the prompt module and of the option menu with its looks, which the
    // built-in panel uses.
    z221prompt();
    z221optmenu();
    z221mlfoptmenu();
    z221wlfoptmenu();
    z221w95lfoptmenu();
    z221voptmint();
    z221mlfmenu();
    z221wlfmenu();
    z221w95lfmenu();
    z221mlfamenu();
    z221wlfamenu();
    z221w95lfamenu();
}
