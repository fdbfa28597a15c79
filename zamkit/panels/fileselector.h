// ZamIFileSelector: the toolkit's modal file chooser.  A directory field
// and list, a list of the directory's files that match a wildcard filter,
// the chosen name's field, optional file types in an option menu, and OK,
// Filter and Cancel.  get answers the full path of the chosen file, or null
// when cancelled.
//
// ZamIBitmapSelector is the same dialog with a preview of the chosen file
// as a bitmap, scrolled when larger than its area.
#ifndef ZAMKIT_PANELS_FILESELECTOR_H
#define ZAMKIT_PANELS_FILESELECTOR_H

#include <zamkit/base/pathname.h>
#include <zamkit/panels/dialog.h>
#include <zamkit/panels/textfieldinteractor.h>

#include <string>

class ZamIFileSelector : public ZamDialog
{
public:
    // A null or empty directory is the working directory, a null or empty
    // filter "*"; a null description takes the built-in panel.  The
    // directory is listed at once.
    ZamIFileSelector(ZamDisplay* display, const char* directory, const char* filter,
                     const char* description, void* transientFor);
    ~ZamIFileSelector() override;

    // The caption over the chosen name, and the one over the directory.
    void setLabel(const char* label);
    void setString(const char* label);

    // The directory listed and the filter; with reread non-zero the lists
    // are read again.
    void setDirectory(const ZamPathName& directory, int reread);
    void setFilter(const char* pattern, int reread);
    const ZamPathName& getPath() const { return _path; }

    // File types: one filter each, shown by their labels (or by the
    // filters themselves when labels is null).
    void setOptions(unsigned short count, const char* const* filters, const char* const* labels);
    void setOption(unsigned short index);
    short getOption() const;

    // Lists the directory again.  A directory that cannot be read is
    // reported and the previous one kept.
    void reset();

    // The text of the chosen name's field.
    const char* getResult() const;
    // The chosen name completed with the directory, or the directory alone
    // for null.
    virtual void setResult(const char* name);
    // Called when the chosen name is typed: the file list's choice goes.
    virtual void writtenChoice();
    const char* get(int grab, ZamCursor* cursor);

    // Adds or removes the file-type row as the options come and go.
    void show() override;
    int handleKeyDown(ZamEvent& event) override;
    int handleKeyUp(ZamEvent& event) override;

private:
    void freeFilters();

    char** _filters = nullptr;
    unsigned short _filterCount = 0;
    ZamPathName _path;
    // The directory last listed, kept when another cannot be read.
    std::string _listed;
    ZamViewTextFieldInteractor* _interactor = nullptr;
};

// The chosen name's field of a file selector: typing in it drops the file
// list's choice before the field's own check.
class ZamViewTextFieldFileSelectorInteractor : public ZamViewTextFieldInteractor
{
public:
    int check(ZamContainer* container, ZamTextField* field, unsigned short key) override;
};

int z221filechooser();

#endif
