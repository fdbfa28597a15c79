// EdtActorInspector: the window "Object Inspector", which shows the
// selected actor's properties as a folder of pages, one page for each
// class of the actor's class chain, TavActor's first and the actor's own
// last.  Every page is a panel file read once, at start-up, into a layer
// of its own of the window; showing a page shows its layer.  The gadgets
// of a page change the actor shown (inspectorpages.cpp); showing an actor
// fills them from it (inspectorupdate.cpp).
//
// The editor makes the inspector once and keeps it for the whole run; it
// calls show with every new selection and switches the window with its
// inspector command, which writes the active flag.
#ifndef EDITOR_INSPECTORS_ACTORINSPECTOR_H
#define EDITOR_INSPECTORS_ACTORINSPECTOR_H

#include <memory>
#include <string>
#include <vector>

class EdtCallback;
class EdtEditor;
class EdtListHandler;
class EdtMenuHandler;
class Tav2dPolyline;
class Tav3dActor;
class Tav3dActorFaceSet;
class Tav3dCone;
class Tav3dCylinder;
class Tav3dLabel;
class Tav3dLinkImage;
class Tav3dShape;
class Tav3dTextField;
class Tav3dTriangleStripSet;
class TavActor;
class TavCluster;
class TavComboBox;
class TavDecor;
class TavFolder;
class TavFrame;
class TavLinkImage;
class TavMenuBar;
class TavPopupMenu;
class TavReliefLabel;
class TavReliefRectangle;
class TavRole;
class TavSceneActor;
class TavScrollBar;
class TavSlider;
class TavStage;
class TavStageLayer;
class TavStringList;
class TavTextField;
class TavThumbWheel;
class TavToggle;

typedef void (*EdtCallbackFunction)(TavActor* actor, void* data);

class EdtActorInspector
{
public:
    // The window is built by init.
    explicit EdtActorInspector(EdtEditor* editor);
    // The item editors go before the window whose gadgets they hold.
    ~EdtActorInspector();
    EdtActorInspector(const EdtActorInspector&) = delete;
    EdtActorInspector& operator=(const EdtActorInspector&) = delete;

    // The window, its folder and its pages; called once.
    void init();
    // Shows the pages of the actor's class chain (none for null), the
    // actor's own selected, and titles the window with its class.  Does
    // nothing while the window is off or for the actor already shown.
    void show(TavActor* actor);
    // The folder's tab was chosen: its page shows.
    void selectFolderIndex();
    // The nine geometry fields of the 3D actor page make the shown actor's
    // matrix.
    void update3dMatrix();
    // Shows the 3D actor's matrix as rotation, scale and translation;
    // batch non-zero draws the window once for all the fields.  The
    // change that update3dMatrix makes is not shown back: the fields,
    // as the wheels, sliders and user wrote them, are where it came from.
    void updateGeometry(Tav3dActor* actor, unsigned long batch);

    // The class chain of the actor shown, base class first, and the page
    // of each.
    void addClassName(const char* name);
    const std::vector<std::string>& classNames() const { return classNames_; }
    const std::vector<TavStageLayer*>& shownPages() const { return shownPages_; }
    TavStageLayer* currentPage() const { return currentPage_; }
    // Fills the class names, the pages to show and their gadgets.
    void callUpdate(TavActor* actor);

    // The item editors of the list pages.
    EdtListHandler* stringListHandler() const { return stringListHandler_.get(); }
    EdtListHandler* comboBoxHandler() const { return comboBoxHandler_.get(); }
    EdtListHandler* folderHandler() const { return folderHandler_.get(); }
    EdtListHandler* menuBarHandler() const { return menuBarHandler_.get(); }
    // The item editor of the popup menu page.
    EdtMenuHandler* menuHandler() const { return menuHandler_.get(); }

    EdtEditor* editor;
    // "Object Inspector", owned.
    TavStage* window = nullptr;
    // Set while the editor shows the window; show does nothing while 0.
    unsigned long active = 0;
    // The actor whose pages show, not owned.
    TavActor* actor = nullptr;

private:
    // Page loading (inspectorpages.cpp), in the order of the layers.
    void initActorClass();
    void init3dActorClass();
    void initReliefRectangleClass();
    void initReliefLabelClass();
    void initClusterClass();
    void initTextFieldClass();
    void initStringListClass();
    void initComboBoxClass();
    void initSliderClass();
    void initScrollBarClass();
    void initThumbWheelClass();
    void initDecorClass();
    void initFrameClass();
    void initSceneClass();
    void initFolderClass();
    void initMenuBarClass();
    void init2dPolylineClass();
    void initPopupMenuClass();
    void init3dShapeClass();
    void init3dCylinderClass();
    void init3dConeClass();
    void initLinkImageClass();
    void init3dLinkImageClass();
    void init3dFaceSetClass();
    void init3dLabelClass();
    void init3dTextFieldClass();
    void initToggleClass();
    void init3dTriangleStripSet();

    // Reads the panel file into the next layer; 1 when its anchor is
    // there, which then starts the page's bindings.
    int loadPage(const char* file, const char* anchor);
    // Binds the gadget of the page being loaded; a missing gadget is left
    // out, reported once for the page.
    void bind(const char* name, EdtCallbackFunction function, void* data = nullptr);
    // The option label's popup menu of five positions.
    void bindOptionLabel(const char* name, EdtCallbackFunction chosen);
    // A list page's item editor, from the gadgets of its page.
    std::unique_ptr<EdtListHandler> makeListHandler(const char* const names[16]);
    // A callback kept for the inspector's life.
    EdtCallback* keep(void* data, EdtCallbackFunction function);

    // Updates (inspectorupdate.cpp), one for each class of the pages; each
    // adds its class name, runs its base class's update, then appends its
    // page and fills it.
    void update(TavActor* actor);
    void update(Tav3dActor* actor);
    void update(TavReliefRectangle* actor);
    void update(TavReliefLabel* actor);
    void update(TavCluster* actor);
    void update(TavTextField* actor);
    void update(TavStringList* actor);
    void update(TavComboBox* actor);
    void update(TavSlider* actor);
    void update(TavScrollBar* actor);
    void update(TavThumbWheel* actor);
    void update(TavDecor* actor);
    void update(TavSceneActor* actor);
    void update(TavFolder* actor);
    void update(TavMenuBar* actor);
    void update(Tav2dPolyline* actor);
    void update(Tav3dShape* actor);
    void update(Tav3dCylinder* actor);
    void update(Tav3dCone* actor);
    void update(TavLinkImage* actor);
    void update(Tav3dLinkImage* actor);
    void update(Tav3dActorFaceSet* actor);
    void update(Tav3dLabel* actor);
    void update(Tav3dTextField* actor);
    void update(TavToggle* actor);
    void update(TavPopupMenu* actor);
    void update(TavFrame* actor);
    void update(Tav3dTriangleStripSet* actor);
    // Appends the page of the anchor to the pages to show; 0, with the
    // bell and a message, when the window has no such gadget.
    int showPage(const char* anchor);
    // The string-list part of the string-list and combo-box pages.
    void updateListGadgets(TavStringList* list, const char* prefix);

    static void hidePage(TavStageLayer* page);
    static void showPage(TavStageLayer* page);

    std::vector<TavStageLayer*> pages_;
    std::vector<std::string> classNames_;
    std::vector<TavStageLayer*> shownPages_;
    TavStageLayer* currentPage_ = nullptr;
    std::unique_ptr<EdtListHandler> stringListHandler_;
    std::unique_ptr<EdtListHandler> comboBoxHandler_;
    std::unique_ptr<EdtListHandler> folderHandler_;
    std::unique_ptr<EdtListHandler> menuBarHandler_;
    std::unique_ptr<EdtMenuHandler> menuHandler_;
    std::vector<std::unique_ptr<EdtCallback>> callbacks_;
    // Set while update3dMatrix gives the actor its matrix.
    bool settingMatrix_ = false;
    // The option labels' menus and the roles that pop them up.
    std::vector<std::unique_ptr<TavPopupMenu>> optionMenus_;
    std::vector<std::unique_ptr<TavRole>> optionRoles_;
    // Set until the pages are filled after the window was off.
    bool stale_ = true;
    // The layer the next panel file goes to.
    int layerBase_ = 0;
    // Whether the page being loaded lacked a gadget already.
    bool loadingReported_ = false;
};

#endif
