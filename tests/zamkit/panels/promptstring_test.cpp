// Prompts under real input: a click on a choice copies it into the field,
// a double click applies, Escape cancels, Return answers the typed text;
// preselected answers, and the refusal of an answer outside the choices of
// a prompt that only chooses.
#include "dialogtest.h"

#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/panels/promptstring.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/textfield.h>

namespace promptstring_test {

namespace {

// Opens prompts with and without choices, plays clicks and keys to them, and compares the field
// "strtext", the list "strlist" and the answer. Mouse tests find an item through itemPoint and
// read getResult after the prompt has closed; keyboard tests run get modally. The last tests need
// no input and set results directly.
const char* const choices[] = {"alpha", "beta", "gamma"};

class PromptTest : public dialogtest::DialogInput
{
protected:
    // Null when the panel has no such object or one of another class, so the result is only
    // dereferenced for panels known to hold it.
    ZamTextField* field(ZamDialog* dialog) const
    {
        return dynamic_cast<ZamTextField*>(dialog->getObject("strtext"));
    }
    ZamStringList* list(ZamDialog* dialog) const
    {
        return dynamic_cast<ZamStringList*>(dialog->getObject("strlist"));
    }
    // A point 10 pixels into the item and halfway down, which keeps clicks off its edges.
    ZamPoint itemPoint(ZamDialog* dialog, unsigned short position) const
    {
        ZamRect rect;
        list(dialog)->itemBBox(position, rect, nullptr);
        return ZamPoint(rect.x + 10, rect.y + static_cast<long>(rect.height / 2));
    }
};

TEST_F(PromptTest, AClickCopiesAChoiceAndADoubleClickApplies)
{
    // Long enough for two clicks in a row to count as a double click.
    ZamSetDoubleClickPeriod(400);
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamIPromptString prompt(display_.get(), "Pick one", choices, 3, 1, 1, nullptr, nullptr);
        EXPECT_EQ(prompt.getWidth(), 218u);
        EXPECT_EQ(prompt.getHeight(), 295u);
        ASSERT_TRUE(open(&prompt));
        const ZamPoint beta = itemPoint(&prompt, 1);
        click(beta.x, beta.y);
        EXPECT_STREQ(field(&prompt)->getLabel(), "beta");
        EXPECT_TRUE(prompt.isMapped());
        // Half a second exceeds the 400 ms period, so the click on beta cannot pair with the first
        // one on gamma.
        usleep(500000);
        const ZamPoint gamma = itemPoint(&prompt, 2);
        moveTo(gamma.x, gamma.y);
        // Both clicks are sent before any event is dispatched, which keeps them close together in
        // time.
        input_.click(1);
        input_.click(1);
        settle();
        EXPECT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return !prompt.isMapped(); }));
        EXPECT_FALSE(prompt.isCancelled());
        EXPECT_STREQ(prompt.getResult(), "gamma");
        lock_.reset();
    }
}

TEST_F(PromptTest, GetAnswersTheTypedTextOnReturnAndNullOnEscape)
{
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        for (KeySym end : {XK_Return, XK_Escape}) {
            ZamIPromptString prompt(display_.get(), "Name", nullptr, 0, 0, 1, nullptr, nullptr);
            EXPECT_EQ(prompt.getWidth(), 244u);
            // Differs from both expected answers, "ab" and null, so a get that never answered is
            // noticed.
            const char* answer = "unset";
            ASSERT_TRUE(runModal(
                &prompt,
                [&] {
                    // The casts give the list one element type, without which the loop's
                    // initializer list could not be deduced.
                    for (KeySym k : {KeySym(XK_a), KeySym(XK_b), end})
                        key(k, true), key(k, false);
                },
                [&] { answer = prompt.get(0, nullptr); }));
            if (end == XK_Return)
                EXPECT_STREQ(answer, "ab");
            else
                EXPECT_EQ(answer, nullptr);
            lock_.reset();
        }
    }
}

TEST_F(PromptTest, ResultsArePreselectedAndAListOnlyPromptRefusesOthers)
{
    ZamIPromptString editable(display_.get(), "Pick", choices, 3, 1, 1, nullptr, nullptr);
    editable.setResult("free text");
    EXPECT_STREQ(field(&editable)->getLabel(), "free text");
    // The whole preset text is selected: "free text" has 9 characters.
    EXPECT_EQ(field(&editable)->getSelectionEnd(), 9);
    editable.setResult("gamma");
    EXPECT_TRUE(list(&editable)->isSelected(2));

    ZamIPromptString only(display_.get(), "Pick", choices, 3, 1, 0, nullptr, nullptr);
    // The panel differs with the use: 189 wide for a list alone, 218 for list and field, 244 for a
    // field alone.
    EXPECT_EQ(only.getWidth(), 189u);
    EXPECT_FALSE(only.isVisible(only.getObject("strtext")));
    {
        zamtest::Messages messages;
        // A refused answer leaves the field empty and costs one warning; "beta" is accepted
        // afterwards.
        only.setResult("delta");
        ASSERT_EQ(messages.warnings.size(), 1u);
        EXPECT_EQ(messages.warnings[0], "The answer is not one of the choices");
    }
    EXPECT_STREQ(field(&only)->getLabel(), "");
    only.setResult("beta");
    EXPECT_TRUE(list(&only)->isSelected(1));
    EXPECT_STREQ(only.getResult(), "beta");
    // The message survives a change of choices.
    only.setString("Choose");
    only.setLabels(choices, 2, 1, 1);
    auto* title = dynamic_cast<ZamMessageLabel*>(only.getObject("title"));
    EXPECT_STREQ(title->getLabel().getName(), "Choose");
    EXPECT_EQ(list(&only)->getCount(), 2u);
}

TEST_F(PromptTest, ACustomPanelWithoutFieldOrTitleIsSkipped)
{
    const std::string panel = paneltest::Description(
        {"ZamButton 10 10 70 23 F1 2 16 Y \"ok\" } 32 \"apply\" 4 \"apply\""}, "Size 100 50\n");
    ZamIPromptString prompt(display_.get(), "Message", nullptr, 0, 0, 1, panel.c_str(), nullptr);
    prompt.setResult("x");
    // With no field to hold the text, setResult has no effect and the answer is null.
    EXPECT_EQ(prompt.getResult(), nullptr);
}

} // namespace

}  // namespace promptstring_test
