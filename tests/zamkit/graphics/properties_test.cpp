// The property list of graphics: marks, tags, named properties, callbacks
// by function and by name with their client data, what a copy keeps, and
// callbacks that change their own list or delete their graphic.
#include "graphictest.h"

#include <zamkit/base/alist.h>
#include <zamkit/base/list.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/attribute.h>
#include <zamkit/graphics/namedproperty.h>

#include <string>
#include <vector>

// Drives a bare Box graphic through its property list and checks each change through the public
// getters. The recording functions append a line to the global calls vector, which the callback
// fixture empties before each test, so the vector shows which callbacks ran and in what order.
// Client data is a plain C string for the recording functions, and the callback type itself for
// the functions that edit the list they are called from. The attribute test at the end uses a
// class that is both an attribute and its own variable, so it can record the value it was given.
ZAM_USE_MODULE(z221graphic);

namespace properties_test {

namespace {

using zamtest::Box;

// Global because callbacks are free functions. A test that fires callbacks twice has to clear it
// in between, or the second comparison would also see the first run.
std::vector<std::string> calls;

// The data must be null or a C string. Null is recorded as a dash, so a call without any data
// gives "first -".
void first(ZamGraphic*, void* data)
{
    calls.push_back(std::string("first ") + (data ? static_cast<const char*>(data) : "-"));
}

void second(ZamGraphic*, void* data)
{
    calls.push_back(std::string("second ") + (data ? static_cast<const char*>(data) : "-"));
}

// copy() goes through the copy constructor, so a copied graphic gets a Tip of its own with equal
// text at another address. The tests cast back with static_cast, which holds because they store
// only Tip objects under the names they look up.
class Tip : public ZamNamedProperty
{
public:
    Tip(ZamSymbol* name, std::string text) : ZamNamedProperty(name), text(std::move(text)) {}
    ZamNamedProperty* copy() const override { return new Tip(*this); }
    void write(ZamOutputFile&) const override {}
    std::string text;
};

class CallbackTest : public testing::Test
{
protected:
    void SetUp() override { calls.clear(); }

    Box box{ZamRect(0, 0, 10, 10)};
    const ZamSymbol* generic = ZamGraphic::_callbackSymbol;
    ZamSymbol* hit = ZamGetSymbol("hit", 1);
    ZamSymbol* miss = ZamGetSymbol("miss", 1);
};

TEST(GraphicMarks, KeysAndTheirAbsence)
{
    Box box(ZamRect(0, 0, 1, 1));
    EXPECT_TRUE(box.isSensitive());
    EXPECT_FALSE(box.isFirstFocusGraphic());
    EXPECT_FALSE(box.isLastFocusGraphic());
    box.setSensitive(0);
    // Set twice on purpose: if a second mark were stored, the single setSensitive(1) below would
    // leave one behind and the graphic would stay insensitive.
    box.setSensitive(0);
    EXPECT_FALSE(box.isSensitive());
    box.setSensitive(1);
    EXPECT_TRUE(box.isSensitive());
    // Being sensitive is the absence of the property, not a property with a true value.
    EXPECT_FALSE(box.hasProperty(ZamGraphic::_sensitiveSymbol));

    box.setLastFocusGraphic();
    EXPECT_TRUE(box.isLastFocusGraphic());
    // Storing a symbol under the next-focus property is enough to end the "last" state; no
    // separate call resets it.
    box.setProperty(ZamGraphic::_nextFocusSymbol, ZamGetSymbol("next", 1));
    EXPECT_FALSE(box.isLastFocusGraphic());
    box.setFirstFocusGraphic();
    EXPECT_TRUE(box.isFirstFocusGraphic());

    box.setFocus(1);
    box.setHighlight(1);
    EXPECT_TRUE(box.hasFocus() && box.isHighlighted());
    box.setFocus(0);
    EXPECT_FALSE(box.hasFocus());

    const char* name = "button1";
    box.setName(name);
    EXPECT_STREQ(box.getName(), "button1");
    EXPECT_NE(box.getName(), name);
    // The argument points into the stored name itself: "button1" plus 6 is "1". The setter must
    // copy it before releasing the old string, or it would read freed memory.
    box.setName(box.getName() + 6);
    EXPECT_STREQ(box.getName(), "1");
    box.setName(nullptr);
    EXPECT_EQ(box.getName(), nullptr);

    ZamSymbol* red = ZamGetSymbol("red", 1);
    box.addTag(red);
    // Added twice but removed once: the tag being gone afterwards shows that duplicates are not
    // kept. With the last tag the whole tags property disappears.
    box.addTag(red);
    EXPECT_TRUE(box.hasTag(red));
    box.removeTag(red);
    EXPECT_FALSE(box.hasTag(red));
    EXPECT_FALSE(box.hasProperty(ZamGraphic::_tagsSymbol));
}

TEST(GraphicNamedProperties, ReplaceAndRemove)
{
    Box box(ZamRect(0, 0, 1, 1));
    ZamSymbol* tip = ZamGetSymbol("tip", 1);
    ZamSymbol* help = ZamGetSymbol("help", 1);
    EXPECT_EQ(box.setNamedProperty(new Tip(tip, "a")), nullptr);
    // The displaced property is handed back and belongs to the caller, who deletes it; null means
    // that nothing had this name.
    ZamNamedProperty* old = box.setNamedProperty(new Tip(tip, "b"));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(static_cast<Tip*>(old)->text, "a");
    delete old;
    EXPECT_EQ(box.setNamedProperty(new Tip(help, "c")), nullptr);
    EXPECT_EQ(static_cast<Tip*>(box.getNamedProperty(tip))->text, "b");
    EXPECT_EQ(static_cast<Tip*>(box.getNamedProperty(help))->text, "c");
    // Removal detaches the property and returns it for the caller to delete. After the last one
    // the list is null, and a further removal returns null.
    delete box.removeNamedProperty(tip);
    delete box.removeNamedProperty(help);
    EXPECT_EQ(box.getNamedProperties(), nullptr);
    EXPECT_EQ(box.removeNamedProperty(help), nullptr);
}

TEST_F(CallbackTest, AddingTwiceAndData)
{
    box.addCallback(generic, first);
    box.addCallback(generic, first);
    EXPECT_EQ(box.getCallbacks(generic)->length(), 1u);
    EXPECT_FALSE(box.hasCallbackData(generic, first));
    // Adding a function that is already listed, now with data, updates its entry in place: the
    // length stays 1.
    box.addCallback(generic, first, const_cast<char*>("mine"));
    EXPECT_EQ(box.getCallbacks(generic)->length(), 1u);
    EXPECT_STREQ(static_cast<const char*>(box.getCallbackData(generic, first)), "mine");

    box.addCallback(generic, hit);
    // A name differs from a function here: adding it again with data neither grows the list nor
    // stores the data. Only setCallbackData does that.
    box.addCallback(generic, hit, const_cast<char*>("late"));
    EXPECT_EQ(box.getCallbacks(generic)->length(), 2u);
    EXPECT_FALSE(box.hasCallbackData(generic, hit));
    box.setCallbackData(generic, hit, const_cast<char*>("set"));
    EXPECT_STREQ(static_cast<const char*>(box.getCallbackData(generic, hit)), "set");
    EXPECT_EQ(box.getCallback(generic), &first);
    EXPECT_EQ(box.getCallbackName(generic), hit);

    // The casts choose the overload, and null of either kind is ignored, so the length stays 2.
    box.addCallback(generic, static_cast<ZamGraphicCallbackProc>(nullptr));
    box.addCallback(generic, static_cast<const ZamSymbol*>(nullptr));
    EXPECT_EQ(box.getCallbacks(generic)->length(), 2u);
}

TEST_F(CallbackTest, SetAndRemove)
{
    box.addCallback(generic, first);
    box.addCallback(generic, second);
    // Replaces the whole list of the type: first and second become second alone.
    box.setCallback(generic, second);
    EXPECT_EQ(box.getCallbacks(generic)->length(), 1u);
    box.removeCallback(generic, second);
    // Removing the last entry leaves a list of length 0, not a null one.
    ASSERT_NE(box.getCallbacks(generic), nullptr);
    EXPECT_EQ(box.getCallbacks(generic)->length(), 0u);
    // Removing what is absent from an empty list drops the type.
    box.removeCallback(generic, first);
    EXPECT_EQ(box.getCallbacks(generic), nullptr);
    box.addCallback(generic, first);
    // A null function drops the type at once, without the empty list that removeCallback leaves
    // behind.
    box.setCallback(generic, static_cast<ZamGraphicCallbackProc>(nullptr));
    EXPECT_EQ(box.getCallbacks(generic), nullptr);
}

TEST_F(CallbackTest, NamedOnlyThroughATableAndClientDataAtCallTime)
{
    ZamAList table;
    // Only hit is in the table, so miss has nothing to resolve to and must be passed over.
    table.append(hit, reinterpret_cast<void*>(&second));
    box.addCallback(generic, first);
    box.addCallback(generic, hit);
    box.addCallback(generic, miss);
    box.setClientData(const_cast<char*>("early"));
    // Callbacks without data of their own read the client data when they are called, so "early" is
    // never seen.
    box.setClientData(const_cast<char*>("now"));

    box.callCallbacks(generic);
    EXPECT_EQ(calls, std::vector<std::string>({"first now"}));
    calls.clear();
    box.callCallbacks(generic, &table);
    EXPECT_EQ(calls, std::vector<std::string>({"first now", "second now"}));
}

TEST_F(CallbackTest, Types)
{
    const char* const* names = nullptr;
    const ZamSymbol* const* types = nullptr;
    ASSERT_EQ(box.getCallbackTypes(&names, &types), 2u);
    EXPECT_STREQ(names[0], "Generic");
    EXPECT_STREQ(names[1], "Secondary");
    EXPECT_EQ(types[0], ZamGraphic::_callbackSymbol);
    EXPECT_EQ(types[1], ZamGraphic::_sCallbackSymbol);
    EXPECT_EQ(box.getCallbackTypes(nullptr, nullptr), 2u);
}

TEST_F(CallbackTest, CopyKeepsBehaviourNotIdentity)
{
    ZamSymbol* tip = ZamGetSymbol("tip", 1);
    box.setNamedProperty(new Tip(tip, "hello"));
    box.setSensitive(0);
    box.addCallback(generic, first, const_cast<char*>("own"));
    box.addCallback(ZamGraphic::_sCallbackSymbol, hit);
    box.setClientData(const_cast<char*>("client"));
    box.setName("original");
    box.addTag(tip);
    box.setFocus(1);
    box.setLastFocusGraphic();

    // The copy takes over sensitivity, callbacks with their data, client data and named
    // properties, but not the name, tags, focus or place in the focus chain.
    Box copy(box);
    ASSERT_NE(copy.getNamedProperty(tip), nullptr);
    EXPECT_NE(copy.getNamedProperty(tip), box.getNamedProperty(tip));
    EXPECT_EQ(static_cast<Tip*>(copy.getNamedProperty(tip))->text, "hello");
    EXPECT_FALSE(copy.isSensitive());
    EXPECT_STREQ(static_cast<const char*>(copy.getCallbackData(generic, first)), "own");
    EXPECT_TRUE(copy.hasCallback(ZamGraphic::_sCallbackSymbol, hit));
    EXPECT_EQ(copy.getClientData(), box.getClientData());
    EXPECT_EQ(copy.getName(), nullptr);
    EXPECT_FALSE(copy.hasTag(tip));
    EXPECT_FALSE(copy.hasFocus());
    EXPECT_FALSE(copy.isLastFocusGraphic());
}

// Callbacks that change the list they are called from.
struct Meddler
{
    ZamGraphic* graphic;
    const ZamSymbol* type;
    int deleteGraphic;
};

// The data has to be the callback type whose list is edited, so the entry is added with that
// symbol as its data.
void removeSecond(ZamGraphic* graphic, void* data)
{
    calls.push_back("remove");
    graphic->removeCallback(static_cast<const ZamSymbol*>(data), second);
}

void clearAll(ZamGraphic* graphic, void* data)
{
    calls.push_back("clear");
    graphic->setCallback(static_cast<const ZamSymbol*>(data),
                         static_cast<ZamGraphicCallbackProc>(nullptr));
}

// Needs a graphic made with new, which the caller must not touch once callCallbacks returns.
void deleteGraphic(ZamGraphic* graphic, void*)
{
    calls.push_back("delete");
    delete graphic;
}

TEST_F(CallbackTest, ACallbackRemovingAnotherEntryOrItsType)
{
    void* type = const_cast<ZamSymbol*>(generic);
    box.addCallback(generic, removeSecond, type);
    box.addCallback(generic, second);
    box.addCallback(generic, first);
    box.callCallbacks(generic);
    // The removed entry stood directly after the running one. The walk must skip it and still
    // reach first.
    EXPECT_EQ(calls, std::vector<std::string>({"remove", "first -"}));

    calls.clear();
    box.setCallback(generic, clearAll, type);
    box.addCallback(generic, first);
    box.callCallbacks(generic);
    // The list vanishes during its own walk, so first, though still waiting, is not called.
    EXPECT_EQ(calls, std::vector<std::string>({"clear"}));
    EXPECT_EQ(box.getCallbacks(generic), nullptr);
}

TEST_F(CallbackTest, ACallbackDeletingItsGraphic)
{
    auto* doomed = new Box(ZamRect(0, 0, 1, 1));
    doomed->addCallback(generic, first);
    doomed->addCallback(generic, deleteGraphic);
    doomed->addCallback(generic, second);
    // No delete follows, as the second entry destroys the graphic. The walk must end there, so the
    // third entry records nothing.
    doomed->callCallbacks(generic);
    EXPECT_EQ(calls, std::vector<std::string>({"first -", "delete"}));
}

// The value setters are const, hence the mutable string and the const_cast that lets the object
// return itself as its variable.
class Setter : public ZamAbstractAttribute, public ZamAbstractVariable
{
public:
    explicit Setter(const char* name, int applies = 1) : name_(name), applies_(applies) {}
    int check(const ZamGraphic*, void*) const override { return applies_; }
    const char* getName() const override { return name_; }
    void setValue(long value) const override { set = "long " + std::to_string(value); }
    void setValue(float) const override { set = "float"; }
    void setValue(const char* value) const override { set = value; }
    ZamAbstractVariable* getAbstractVariable() const override
    {
        return const_cast<Setter*>(this);
    }
    void changed() override { told++; }

    mutable std::string set;
    int told = 0;

private:
    const char* name_;
    int applies_;
};

TEST(GraphicAttributes, FirstApplyingAttributeOfTheName)
{
    Box box(ZamRect(0, 0, 1, 1));
    EXPECT_EQ(box.applyAttribute("value", 3L, nullptr), 0);
    Setter refuses("value", 0), value("value"), label("label");
    // Listed first under the same name but refusing in check(), so the lookup must go on to the
    // next "value" attribute. That one gets "long 3" and a single changed() call.
    box.addAttribute(&refuses);
    box.addAttribute(&value);
    box.addAttribute(&label);
    EXPECT_EQ(box.applyAttribute("value", 3L, nullptr), 1);
    EXPECT_EQ(value.set, "long 3");
    EXPECT_EQ(value.told, 1);
    EXPECT_EQ(refuses.set, "");
    EXPECT_EQ(box.applyAttribute("label", "text", nullptr), 1);
    EXPECT_EQ(label.set, "text");
    EXPECT_EQ(box.applyAttribute("other", 1.0f, nullptr), 0);
}

} // namespace

}  // namespace properties_test
