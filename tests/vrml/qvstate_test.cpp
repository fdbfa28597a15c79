// The walk's stacks: levels drop what they added, newest first, and the
// state frees what is left; the dump names every stack.
#include "vrmltest.h"

#include <vector>

namespace qvstate_test {

namespace {

// An element that records its deletion.
class Watched : public QvElement
{
public:
    // Keeps a reference to the log, so the vector must outlive the element. The tests declare the
    // log before the state for this reason, as the state's destructor still writes to it.
    Watched(std::vector<int>& log, int id) : log_(log), id_(id) {}
    ~Watched() override { log_.push_back(id_); }

private:
    std::vector<int>& log_;
    int id_;
};

} // namespace

TEST(QvState, PopDropsWhatWasAddedAboveTheDepthItReturnsTo)
{
    std::vector<int> deleted;
    QvState state;
    state.push(); // depth 1
    state.addElement(QvState::MaterialIndex, new Watched(deleted, 1));
    state.push(); // depth 2
    // Now 3 lies on 2 and 2 on 1, so two steps from the top lead back to the element of depth 1.
    state.addElement(QvState::MaterialIndex, new Watched(deleted, 2));
    state.addElement(QvState::MaterialIndex, new Watched(deleted, 3));
    state.addElement(QvState::NormalIndex, new Watched(deleted, 4));
    EXPECT_EQ(state.top(QvState::MaterialIndex)->depth, 2);
    EXPECT_EQ(state.top(QvState::MaterialIndex)->next->next->depth, 1);

    state.pop();
    EXPECT_EQ(state.depth, 1);
    // Both of depth 2 on one stack go, the newer first.
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 4}));
    ASSERT_NE(state.top(QvState::MaterialIndex), nullptr);
    EXPECT_EQ(state.top(QvState::MaterialIndex)->depth, 1);
    EXPECT_EQ(state.top(QvState::NormalIndex), nullptr);

    state.pop();
    EXPECT_EQ(deleted, (std::vector<int>{3, 2, 4, 1}));

    // Below 0 the depth goes on falling and every stack is empty.
    state.addElement(QvState::ShapeHintsIndex, new Watched(deleted, 5));
    state.pop();
    EXPECT_EQ(state.depth, -1);
    for (int i = 0; i < QvState::NumStacks; i++)
        EXPECT_EQ(state.top(QvState::StackIndex(i)), nullptr) << "stack " << i;
}

TEST(QvState, PopElementOnAnEmptyStackDoesNothingAndTheStateFreesWhatIsLeft)
{
    std::vector<int> deleted;
    {
        // The inner block ends the state's life, so that the log can be checked after its
        // destructor has run.
        QvState state;
        state.popElement(QvState::CameraIndex);
        EXPECT_EQ(state.top(QvState::CameraIndex), nullptr);
        state.addElement(QvState::Coordinate3Index, new Watched(deleted, 1));
        // These two levels are never popped; the destructor has to free elements at depth 2 and
        // depth 0 alike.
        state.push();
        state.push();
        state.addElement(QvState::TransformationIndex, new Watched(deleted, 2));
        // Never added to a stack, so it shows the values an element has before addElement gives it
        // a depth.
        QvElement fresh;
        EXPECT_EQ(fresh.depth, -1);
        EXPECT_EQ(fresh.type, QvElement::Unknown);
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
}

TEST(QvState, PrintNamesEveryStack)
{
    QvState state;
    // Has a type but no node, and the state's own dump prints only the type. The state deletes it.
    auto* element = new QvElement;
    element->type = QvElement::Scale;
    state.addElement(QvState::TransformationIndex, element);
    vrmltest::CapturedStdout out;
    state.print();
    std::string expected = "Traversal state:\n";
    for (int i = 0; i < QvState::NumStacks; i++) {
        char line[80];
        std::snprintf(line, sizeof line, "\tStack [%2d] (%s):\n", i, QvState::stackNames[i]);
        expected += line;
        expected += i == QvState::TransformationIndex ? "\t\tElement of type Scale\n" : "\t\tNULL\n";
    }
    EXPECT_EQ(out.text(), expected);
    // The expected text above takes its names from stackNames itself; this literal also pins one
    // name and the padding of the number.
    EXPECT_NE(out.text().find("\tStack [ 0] (Camera):\n"), std::string::npos);
}

}  // namespace qvstate_test
