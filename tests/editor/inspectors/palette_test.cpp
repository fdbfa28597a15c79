// The make-up palettes in an editor built in the test's process: the 3D
// palette's spheres, material sets and font browser, the changes both
// palettes give the selected actor, what they refuse, and the 2D palette's
// labels shown whole.
#include "editor/editortest.h"

#include <editor/buffers/buffer.h>
#include <editor/inspectors/palettetool.h>
#include <editor/shell/toolwindows.h>

#include <tav/all3d.h>
#include <tav/combobox.h>
#include <tav/menu.h>
#include <tav/rasterfont.h>

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>

#include <cstring>
#include <map>

namespace palette_test {

using editortest::InProcess;
using stagetest::Trace;

namespace {

// A 3D buffer with a selected cube, and the 3D palette shown for it.
struct Palette3d
{
    Palette3d()
    {
        e.editor->create3dBuffer("palette", 0);
        auto* geometry = new TavCube(Tav3dPoint(), Tav3dVector(1, 1, 1));
        geometry->make();
        cube = new Tav3dShape(e.director, nullptr, geometry);
        cube->setForeground(e.director->color("white", 0));
        e.editor->current->theater->append(cube);
        // Selected in the buffer too, so the editor's poll of the
        // selection keeps it while a dialog runs the loop.
        cube->setSelected(1);
        e.editor->currentSelection(cube);
        e.editor->showMakeUpEditor(1);
        palette = e.editor->palette3d;
    }
    template <class T>
    T* gadget(const char* name)
    {
        return dynamic_cast<T*>(palette->window->object(name));
    }
    InProcess e;
    Tav3dShape* cube;
    Edt3dPaletteTool* palette = nullptr;
};

// A label selected in a new 2D buffer, and the 2D palette shown for it.
TavReliefLabel* ShowPaletteOfALabel(InProcess& e)
{
    e.editor->create2dBuffer("panel");
    auto* label = new TavReliefLabel(e.director, Tav2dRect(10, 10, 80, 24), "label", 0);
    e.editor->current->stage()->append(label, 0);
    label->setSelected(1);
    e.editor->currentSelection(label);
    e.editor->showMakeUpEditor(1);
    return label;
}

std::string message(InProcess& e)
{
    auto* field = dynamic_cast<TavTextField*>(e.editor->stage->object("message"));
    return field ? field->getText() : "";
}

std::string setOf(int count, float diffuse)
{
    std::string text = std::to_string(count) + "\n";
    for (int i = 0; i < count; i++)
        text += "TavMaterial 0 0 0 " + std::to_string(diffuse) + " 0 0 0 0 0 0 0 0 0.5 1\n";
    return text;
}

// The lines of text a button of the window shows, top to bottom: for each
// band of rows holding pixels much darker than its face, the width those
// pixels span.
std::vector<int> textLines(InProcess& e, TavStage* window, Tav2dActor* button)
{
    // Inside the relief.
    Tav2dRect r = button->bbox2d();
    const int x = r.x + 3, y = r.y + 3, width = r.width - 6, height = r.height - 6;
    std::vector<tavtest::RGB> pixels = e.screen().pixels(window->xWindow(), x, y, width, height);
    std::vector<int> lines;
    if (pixels.empty())
        return lines;
    const int face = pixels[0].sum();
    int left = width, right = -1;
    for (int j = 0; j <= height; j++) {
        int rowLeft = width, rowRight = -1;
        for (int i = 0; j < height && i < width; i++)
            if (pixels[std::size_t(j * width + i)].sum() < face / 2) {
                rowLeft = std::min(rowLeft, i);
                rowRight = i;
            }
        if (rowRight >= 0) {
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
        } else if (right >= 0) {
            lines.push_back(right - left + 1);
            left = width, right = -1;
        }
    }
    return lines;
}

} // namespace

TEST(Palette3d, SpheresShowTheFirstSetOnTheGridCrossings)
{
    Palette3d p;
    ASSERT_NE(p.palette, nullptr);
    EXPECT_STREQ(p.palette->window->getTitle(), "3d MakeUp Palette");
    ASSERT_EQ(p.palette->spheres().size(), 36u);
    ASSERT_EQ(p.palette->materials().size(), 37u);
    EXPECT_EQ(p.palette->materials().back(), p.e.director->defaultMaterial());
    for (unsigned k = 0; k < 36; k++) {
        Tav3dShape* sphere = p.palette->spheres()[k];
        EXPECT_EQ(sphere->makeUp()->material, p.palette->materials()[k]) << k;
        const Tav3dMatrix* m = sphere->to3dWorld();
        // Across the view from -1 to 1: column and row (from the top) + 1
        // sevenths.
        EXPECT_NEAR((m->m[0][3] + 1) / 2, (k % 6 + 1) / 7.0, 1e-5) << k;
        EXPECT_NEAR((1 - m->m[1][3]) / 2, (k / 6 + 1) / 7.0, 1e-5) << k;
    }
    // A click on a sphere gives its material to the actor's front, and a
    // click on the "material" button drops the sets' menu.
    ASSERT_TRUE(p.e.waitFor([&] { return p.palette->window->isShown(); }));
    auto* view = dynamic_cast<Tav2dActor*>(p.palette->window->object("materials"));
    ASSERT_NE(view, nullptr);
    Tav2dRect r = view->bbox2d();
    p.e.screen().click(p.palette->window->xWindow(), r.x + 2 * r.width / 7, r.y + 2 * r.height / 7);
    EXPECT_TRUE(p.e.waitFor([&] { return p.cube->makeUp()->material == p.palette->materials()[7]; }));
    p.e.click(p.palette->window, "material");
    EXPECT_TRUE(p.e.waitFor([&] { return p.palette->materialMenu()->isShown() != 0; }));
}

TEST(Palette3d, MaterialSetsAreReadWholeOrNotAtAll)
{
    Palette3d p;
    std::vector<TavMaterial*> first = p.palette->materials();
    editortest::writeAll(p.e.paths.extra + "/artdeco.mat", setOf(3, 0.5f));
    p.palette->showMaterial(0);
    ASSERT_EQ(p.palette->materials().size(), 4u);
    EXPECT_FLOAT_EQ(p.palette->materials()[2]->diffuse.red, 0.5f);
    auto& spheres = p.palette->spheres();
    EXPECT_EQ(spheres[2]->makeUp()->material, p.palette->materials()[2]);
    EXPECT_EQ(spheres[3]->makeUp()->material, p.e.director->defaultMaterial());
    EXPECT_EQ(spheres[4]->makeUp()->material, first[4]);
    EXPECT_STREQ(p.gadget<TavReliefLabel>("material")->getText(), "artdeco");

    // The same set again is read again: a file changed meanwhile shows.
    editortest::writeAll(p.e.paths.extra + "/artdeco.mat", setOf(3, 0.25f));
    p.palette->showMaterial(0);
    EXPECT_FLOAT_EQ(p.palette->materials()[0]->diffuse.red, 0.25f);

    // A bad set: one message, the set and the spheres kept under the name
    // chosen.
    p.palette->showMaterial(1);
    EXPECT_STREQ(p.gadget<TavReliefLabel>("material")->getText(), "autumn");
    std::vector<TavMaterial*> before = p.palette->materials();
    editortest::writeAll(p.e.paths.extra + "/glass.mat",
                         "2\nTavMaterial 0 0 0 1.5 0 0 0 0 0 0 0 0 0.5 1\n");
    tavtest::CapturedStderr err;
    p.palette->showMaterial(2);
    EXPECT_EQ(p.palette->materials(), before);
    for (unsigned k = 0; k < 36; k++)
        EXPECT_EQ(spheres[k]->makeUp()->material, before[k]) << k;
    EXPECT_STREQ(p.gadget<TavReliefLabel>("material")->getText(), "glass");
    EXPECT_NE(err.text().find("glass.mat: line 2"), std::string::npos) << err.text();
    // Outside the menu: nothing.
    p.palette->showMaterial(13);
    EXPECT_EQ(p.palette->materials(), before);
}

TEST(Palette3d, FontBrowserWrapsAndShowsEveryFont)
{
    Trace trace;
    Palette3d p;
    auto* font = p.gadget<TavComboBox>("font");
    ASSERT_NE(font, nullptr);
    p.palette->showFont(0, -1);
    EXPECT_EQ(p.palette->fontIndex(), 32);
    EXPECT_STREQ(font->getText(), "TimesReg.bez");
    // Past the last font, the first: the default one, which the selected
    // cube takes, and the palette, told of the cube's change by the
    // buffer's hook, names by its file.
    p.palette->showFont(32, 1);
    EXPECT_EQ(p.palette->fontIndex(), 0);
    EXPECT_STREQ(font->getText(), "HelvRegu.bez");

    auto* showfont = p.gadget<TavReliefLabel>("showfont");
    p.palette->flipFlopFontMaterial();
    EXPECT_TRUE(p.palette->showsFonts());
    EXPECT_STREQ(showfont->getText(), "Show\nMat.");
    trace.clear();
    for (int i = 0; i < 33; i++) {
        p.palette->showFont(i, 0);
        ASSERT_NE(p.cube->makeUp()->font, nullptr) << i;
        EXPECT_STREQ(p.cube->makeUp()->font->fontName(),
                     i ? Edt3dPaletteTool::fontName(i) : "HelvRegu.bez");
    }
    EXPECT_EQ(trace.count("bell 0"), 0);
    p.palette->flipFlopFontMaterial();
    EXPECT_FALSE(p.palette->showsFonts());
    EXPECT_STREQ(showfont->getText(), "Show\nFont");
}

// The panel's label of two lines shows them one under the other, each no
// wider than its own text: the line break draws no glyph.
TEST(Palette3d, TheFontButtonShowsItsTwoLines)
{
    Palette3d p;
    ASSERT_TRUE(p.e.waitFor([&] { return p.palette->window->isShown() != 0; }));
    auto* showfont = p.gadget<TavButton>("showfont");
    ASSERT_NE(showfont, nullptr);
    ZamFont* font = showfont->gadget()->getPalette()->getFont();
    std::vector<int> lines;
    auto shows = [&](const char* first, const char* second) {
        auto fits = [&](int line, const char* text) {
            int width = font->stringWidth(text, int(std::strlen(text)));
            return line <= width && 2 * line > width;
        };
        return p.e.waitFor([&] {
            lines = textLines(p.e, p.palette->window, showfont);
            return lines.size() == 2 && fits(lines[0], first) && fits(lines[1], second);
        });
    };
    EXPECT_TRUE(shows("Show", "Font")) << ::testing::PrintToString(lines);
    // A click shows the fonts, and the label its other two lines.
    p.e.click(p.palette->window, "showfont");
    ASSERT_TRUE(p.e.waitFor([&] { return p.palette->showsFonts() != 0; }));
    EXPECT_TRUE(shows("Show", "Mat.")) << ::testing::PrintToString(lines);
}

TEST(Palette3d, ComboEntriesAndFieldsChangeTheSelection)
{
    Trace trace;
    Palette3d p;
    auto* front = p.gadget<TavComboBox>("frontstyle");
    auto* cull = p.gadget<TavComboBox>("cull");
    ASSERT_TRUE(front && cull);
    const int styles[] = {TavStyleFilled, TavStyleLines, TavStylePoints, TavStyleEmpty};
    for (int i = 0; i < 4; i++) {
        front->setSelectedItem(i, 1);
        EXPECT_EQ(p.cube->frontStyle(), styles[i]) << i;
        cull->setSelectedItem(i, 1);
        EXPECT_EQ(p.cube->isCulled(), i);
    }
    struct
    {
        const char* width;
        int applied;
    } widths[] = {{"0", 0}, {"10", 10}, {"11", -1}, {"-1", -1}};
    auto* width = p.gadget<TavTextField>("linewidth");
    for (const auto& w : widths) {
        int before = p.cube->makeUp()->lineWidth;
        trace.clear();
        width->setText(w.width);
        width->worked();
        if (w.applied >= 0) {
            EXPECT_EQ(p.cube->makeUp()->lineWidth, w.applied);
        } else {
            EXPECT_EQ(p.cube->makeUp()->lineWidth, before);
            EXPECT_EQ(trace.count("bell 0"), 1);
            EXPECT_EQ(message(p.e), "Line width outbounds [0..10]");
        }
    }
    auto* style = p.gadget<TavTextField>("linestyle");
    style->setText("nosuchstyle");
    trace.clear();
    style->worked();
    EXPECT_EQ(trace.count("bell 0"), 1);
    EXPECT_EQ(p.cube->makeUp()->lineStyle, nullptr);
}

TEST(Palette2d, FontsColoursAndWidthsOfTheSelectedActor)
{
    Trace trace;
    InProcess e;
    TavReliefLabel* label = ShowPaletteOfALabel(e);
    Edt2dPaletteTool* palette = e.editor->palette2d;
    auto gadget = [&](const char* name) { return palette->window->object(name); };
    auto field = [&](const char* name) { return dynamic_cast<TavTextField*>(gadget(name)); };

    EXPECT_STREQ(Edt2dPaletteTool::fontFamilyName("New Century"), "new*century*schoolbook");
    EXPECT_STREQ(Edt2dPaletteTool::fontFamilyName("Courier"), "courier");
    EXPECT_STREQ(Edt2dPaletteTool::fontFamilyName(""), "default");
    EXPECT_STREQ(Edt2dPaletteTool::fontDisplayName("courier"), "default");
    EXPECT_STREQ(Edt2dPaletteTool::fontDisplayName("lucida"), "lucida");
    EXPECT_STREQ(Edt2dPaletteTool::fontDisplayName(nullptr), "default");

    field("fontsize")->setText("14");
    field("font")->setText("Helvetica");
    dynamic_cast<TavToggle*>(gadget("bold"))->setInverted(1);
    field("font")->worked();
    ASSERT_NE(label->getFont(), nullptr);
    EXPECT_STREQ(label->getFont()->family(), "helvetica");
    EXPECT_EQ(label->getFont()->size(), 14);
    EXPECT_EQ(label->getFont()->style(), TavFontBold);
    // A family the server lacks: the bell, the font kept.
    TavRasterFont* kept = label->getFont();
    field("font")->setText("nosuchfamily");
    trace.clear();
    field("font")->worked();
    EXPECT_EQ(label->getFont(), kept);
    EXPECT_EQ(trace.count("bell 0"), 1);

    // A colour shows on the preview only, until apply.
    auto* list = dynamic_cast<TavStringList*>(gadget("colorlist"));
    auto* poly = dynamic_cast<Tav2dActor*>(gadget("colorpoly"));
    ASSERT_TRUE(list && poly);
    long red = -1;
    for (unsigned i = 0; i < list->count(); i++)
        if (std::string(list->getLabel(i)) == "red")
            red = long(i);
    ASSERT_GE(red, 0);
    list->setSelectedItem(red, 1);
    EXPECT_EQ(poly->makeUp()->foreground, e.director->color("red", 0));
    EXPECT_TRUE(!label->makeUp() || label->makeUp()->foreground != e.director->color("red", 0));
    dynamic_cast<Tav2dActor*>(gadget("apply"))->worked();
    EXPECT_EQ(label->makeUp()->foreground, e.director->color("red", 0));

    // Underline is refused with a dialog and turned back off.
    auto answered = e.answer("Question", nullptr);
    auto* underline = dynamic_cast<TavToggle*>(gadget("underline"));
    underline->setInverted(1);
    underline->worked();
    EXPECT_FALSE(underline->isInverted());
    EXPECT_EQ(trace.count("dialog shown \"Sorry !\nNot implemented yet.\""), 0);
    EXPECT_NE(trace.text().find("dialog shown \"Sorry !\nNot implemented yet.\""),
              std::string::npos);

    field("linewidth")->setText("11");
    trace.clear();
    field("linewidth")->worked();
    EXPECT_EQ(trace.count("bell 0"), 1);
    EXPECT_EQ(message(e), "Line width outbounds [0..10]");
    field("linewidth")->setText("10");
    field("linewidth")->worked();
    EXPECT_EQ(label->makeUp()->lineWidth, 10);
}

// Clicked in the buffer one after the other, each actor shows its own
// colour of the side in the preview, and an actor without one none, never
// the colour of the actor shown before.
TEST(Palette2d, ThePreviewShowsTheColourOfEachActorShown)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown() != 0; }));
    struct Actor
    {
        const char* name;
        const char* foreground;
        const char* background;
    };
    const Actor actors[] = {{"red", "red", "blue"}, {"plain", nullptr, nullptr},
                            {"green", "green", nullptr}};
    int x = 10;
    for (const Actor& a : actors) {
        auto* label = new TavReliefLabel(e.director, Tav2dRect(x, 10, 80, 24), a.name, 0);
        label->setName(a.name);
        if (a.foreground)
            label->setForeground(e.director->color(a.foreground, 0));
        if (a.background)
            label->setBackground(e.director->color(a.background, 0));
        stage->append(label, 0);
        x += 100;
    }
    e.click(stage, "red");
    ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == stage->object("red"); }));
    e.editor->showMakeUpEditor(1);
    Edt2dPaletteTool* palette = e.editor->palette2d;
    ASSERT_TRUE(e.waitFor([&] { return palette->window->isShown() != 0; }));
    palette->window->move(1024 - palette->window->bbox().width, 0);
    auto* poly = dynamic_cast<Tav2dActor*>(palette->window->object("colorpoly"));
    ASSERT_NE(poly, nullptr);
    const Tav2dRect p = poly->bbox2d();
    auto preview = [&] {
        return e.screen().pixel(palette->window->xWindow(), p.x + p.width / 2, p.y + p.height / 2);
    };
    const editortest::RGB red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};

    struct Step
    {
        const char* clicked;
        TavColor* colour;
        editortest::RGB shown;
    };
    auto walk = [&](std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.clicked);
            e.click(stage, s.clicked);
            ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == stage->object(s.clicked); }));
            EXPECT_TRUE(e.waitFor([&] { return poly->makeUp()->foreground == s.colour; }));
            const editortest::RGB seen = preview();
            for (const editortest::RGB& other : {red, green, blue})
                EXPECT_EQ(seen == other, s.shown == other) << seen;
        }
    };
    TavColor* none = nullptr;
    walk({{"red", e.director->color("red", 0), red},
          {"plain", none, {}},
          {"green", e.director->color("green", 0), green},
          {"red", e.director->color("red", 0), red}});
    e.click(palette->window, "background");
    ASSERT_TRUE(e.waitFor([&] { return palette->side() == 0; }));
    EXPECT_TRUE(e.waitFor([&] { return preview() == blue; }));
    walk({{"green", none, {}}, {"red", e.director->color("blue", 0), blue}, {"plain", none, {}}});
}

// Labels dropped from the 2d tool have no make-up: clicked one after the
// other, each shows its own font in the font gadgets (the look's font as
// the default family without a size), and a click on "bold" gives the
// label shown the font it has, in bold.
TEST(Palette2d, EachLabelClickedShowsItsOwnFontAndBoldKeepsIt)
{
    InProcess e;
    e.editor->create2dBuffer("panel");
    TavStage* stage = e.editor->current->stage();
    ASSERT_TRUE(e.waitFor([&] { return stage->isShown() != 0; }));
    const ::Window w = stage->xWindow();
    TavStage* tool = e.editor->tool2d->stage;
    e.openAside(tool, &EdtEditor::twoDeeDoor);
    const Tav2dRect source = dynamic_cast<Tav2dActor*>(tool->object("label"))->bbox2d();
    const Tav2dPoint grip(source.x + 5, source.y + 5);
    for (int y : {40, 140})
        e.drag(tool->xWindow(), grip, w, Tav2dPoint(20, y));
    ASSERT_TRUE(e.waitFor([&] { return stage->cardinal() == 2; }));
    unsigned count = 0;
    TavActor** drops = stage->objects(count);
    auto* a = dynamic_cast<Tav2dActor*>(drops[0]);
    auto* b = dynamic_cast<Tav2dActor*>(drops[1]);
    delete[] drops;
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(!a->makeUp() && !b->makeUp());
    tool->hide();

    auto clickOn = [&](Tav2dActor* actor) {
        const Tav2dRect r = actor->bbox2d();
        e.screen().click(w, r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_TRUE(e.waitFor([&] { return e.editor->selection == actor; }));
    };
    clickOn(a);
    e.editor->showMakeUpEditor(1);
    Edt2dPaletteTool* palette = e.editor->palette2d;
    ASSERT_TRUE(e.waitFor([&] { return palette->window->isShown() != 0; }));
    const Tav2dRect box = palette->window->bbox();
    palette->window->move(1024 - box.width, 768 - box.height - 40);
    auto field = [&](const char* name) {
        return std::string(dynamic_cast<TavTextField*>(palette->window->object(name))->getText());
    };
    auto bold = [&] {
        return dynamic_cast<TavToggle*>(palette->window->object("bold"))->isInverted() != 0;
    };
    auto type = [&](const char* name, const std::string& text) {
        e.click(palette->window, name);
        e.screen().clearField();
        e.screen().type(text + "\r");
        EXPECT_TRUE(e.waitFor([&] { return field(name) == text; })) << name;
    };
    auto hasFont = [&](Tav2dActor* actor, const char* family, int size, int style) {
        const TavRasterFont* f = actor->getFont();
        return f && f->family() && std::string(f->family()) == family && f->size() == size &&
               f->style() == style;
    };
    struct Shown
    {
        const char* font;
        const char* size;
        bool bold;
    };
    auto shows = [&](const Shown& s) {
        return e.waitFor([&] {
            return field("font") == s.font && field("fontsize") == s.size && bold() == s.bold;
        });
    };

    EXPECT_TRUE(shows({"default", "", false})) << "the look's font";
    type("font", "Courier");
    type("fontsize", "18");
    ASSERT_TRUE(e.waitFor([&] { return hasFont(a, "courier", 18, TavFontNormal); }));
    clickOn(b);
    EXPECT_TRUE(shows({"default", "", false})) << field("font") << " " << field("fontsize");
    type("font", "Times");
    type("fontsize", "12");
    ASSERT_TRUE(e.waitFor([&] { return hasFont(b, "times", 12, TavFontNormal); }));

    clickOn(a);
    // Courier shows under the table's first name for it.
    EXPECT_TRUE(shows({"default", "18", false})) << field("font") << " " << field("fontsize");
    e.click(palette->window, "bold");
    EXPECT_TRUE(e.waitFor([&] { return hasFont(a, "courier", 18, TavFontBold); }))
        << (a->getFont() ? a->getFont()->getName() : "no font");
    clickOn(b);
    EXPECT_TRUE(shows({"Times", "12", false}));
    EXPECT_TRUE(hasFont(b, "times", 12, TavFontNormal));
}

// Each label, button and toggle of the palette shows its text as whole as
// where it has room enough: neither cut at the edge of its own box nor
// covered by its neighbour.
TEST(Palette2d, ShowsEveryLabelWhole)
{
    InProcess e;
    const std::map<std::string, std::string> whole = e.wholeLabelInk("edtpal2d.tav");
    ASSERT_GE(whole.size(), 6u);
    ShowPaletteOfALabel(e);
    TavStage* window = e.editor->palette2d->window;
    std::map<std::string, std::string> shown;
    e.waitFor([&] {
        shown = editortest::labelInk(e.screen(), window);
        return shown == whole;
    });
    for (const auto& [name, ink] : whole)
        EXPECT_EQ(shown[name], ink) << name << " shows otherwise than with room enough";
}

}  // namespace palette_test
