// The code generator's name checks: which class, callback, actor, file and
// directory names a generated application can carry, the members that
// callbacks clashing with the class's own names get, and the quoting of
// its string literals.
#include <editor/shell/codechecks.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace codechecks_test {

// Every name in this model is accepted as it stands, so a test that changes one thing knows that a
// refusal comes from that change. It is returned by value, and each caller gets a model of its own
// to alter.
EdtCodeModel model()
{
    EdtCodeModel m;
    m.className = "Demo";
    m.baseName = "TavTheater";
    m.fileName = "demo";
    m.extension = ".cpp";
    // The switches start on because they decide which names are checked: with main off, for
    // instance, the class may be called "main". Rows that need a switch off turn it off
    // themselves.
    m.callbacks = m.names = m.main = true;
    // The order matters to the tests that index the actors: actor 0 has the callback "quit", actor
    // 1 has none. An empty callback name is no ground for refusal.
    m.actors = {{"Tav3dShape", "box", "quit"}, {"Tav3dLabel", "title", ""}};
    return m;
}

// One row of the refusal table: a single change to the accepted model and the name that the check
// must then hand back. An empty string in the last field differs from null: it means that the
// model is refused and that the refused name is itself empty.
struct NameCase
{
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*change)(EdtCodeModel&);
    // Null when the model is accepted.
    const char* refused;
};

} // namespace codechecks_test

using codechecks_test::model;
using codechecks_test::NameCase;

TEST(CodeChecks, RefusesOnlyWhatGeneratedCodeCannotCarry)
{
    // Many rows come in pairs that mark where a rule ends. "TavTheater" is refused but
    // "TavRevoApp" is not, so the prefix alone is no reason; "read" is refused as a class name but
    // "save" is not, as only the members that the code calls count there.
    const NameCase cases[] = {
        {"a plain model", [](EdtCodeModel&) {}, nullptr},
        {"no class name", [](EdtCodeModel& m) { m.className = ""; }, ""},
        {"digit-first class", [](EdtCodeModel& m) { m.className = "3d"; }, "3d"},
        {"class with a blank", [](EdtCodeModel& m) { m.className = "My App"; }, "My App"},
        {"keyword class", [](EdtCodeModel& m) { m.className = "class"; }, "class"},
        {"alternative token", [](EdtCodeModel& m) { m.className = "and"; }, "and"},
        {"3D toolkit class", [](EdtCodeModel& m) { m.className = "TavTheater"; }, "TavTheater"},
        {"3D toolkit function", [](EdtCodeModel& m) { m.className = "TavPlay"; }, "TavPlay"},
        {"3D toolkit macro", [](EdtCodeModel& m) { m.className = "TAV_THEATER_H"; },
         "TAV_THEATER_H"},
        {"GUI toolkit class", [](EdtCodeModel& m) { m.className = "ZamDisplay"; }, "ZamDisplay"},
        {"class named std", [](EdtCodeModel& m) { m.className = "std"; }, "std"},
        {"class named main", [](EdtCodeModel& m) { m.className = "main"; }, "main"},
        {"class named as main's local", [](EdtCodeModel& m) { m.className = "director"; },
         "director"},
        {"class named main without main",
         [](EdtCodeModel& m) {
             // The same name is refused in an earlier row, where main is on; only the switch makes
             // the difference.
             m.main = false;
             m.className = "main";
         },
         nullptr},
        {"class named as a callback class's argument", [](EdtCodeModel& m) { m.className = "g"; },
         "g"},
        {"class named g without callbacks",
         [](EdtCodeModel& m) {
             m.callbacks = false;
             m.className = "g";
         },
         nullptr},
        {"class named as a member the code calls",
         [](EdtCodeModel& m) { m.className = "read"; }, "read"},
        {"class named as another theater member", [](EdtCodeModel& m) { m.className = "save"; },
         nullptr},
        {"the default class of tavrevo.tav", [](EdtCodeModel& m) { m.className = "tavrevoClass"; },
         nullptr},
        {"a class of the toolkits' prefixes", [](EdtCodeModel& m) { m.className = "TavRevoApp"; },
         nullptr},
        {"a class of the GUI toolkit's prefix", [](EdtCodeModel& m) { m.className = "ZamApp"; },
         nullptr},
        {"reserved class", [](EdtCodeModel& m) { m.className = "_Demo"; }, nullptr},
        {"double underscore", [](EdtCodeModel& m) { m.className = "a__b"; }, nullptr},
        {"digit-first callback", [](EdtCodeModel& m) { m.actors[0].callback = "1cb"; }, nullptr},
        {"theater member callback", [](EdtCodeModel& m) { m.actors[0].callback = "save"; },
         nullptr},
        {"keyword callback", [](EdtCodeModel& m) { m.actors[0].callback = "new"; }, nullptr},
        {"callback named as the class", [](EdtCodeModel& m) { m.actors[0].callback = "Demo"; },
         nullptr},
        {"callbacks alike but for the first letter",
         [](EdtCodeModel& m) { m.actors[1].callback = "Quit"; }, nullptr},
        {"callback with a dash", [](EdtCodeModel& m) { m.actors[1].callback = "a-b"; }, "a-b"},
        {"callback with a quote", [](EdtCodeModel& m) { m.actors[1].callback = "a\"b"; },
         "a\"b"},
        {"bad callback without callbacks",
         [](EdtCodeModel& m) {
             // A blank in a callback name matters only while callbacks are generated, so this
             // model passes.
             m.callbacks = false;
             m.actors[0].callback = "a b";
         },
         nullptr},
        {"actor name with a dot", [](EdtCodeModel& m) { m.actors[0].name = "a.b"; }, "a.b"},
        {"actor name with a quote", [](EdtCodeModel& m) { m.actors[0].name = "a\"b"; },
         "a\"b"},
        {"digit-first actor name", [](EdtCodeModel& m) { m.actors[0].name = "2box"; }, nullptr},
        {"bad actor name without names",
         [](EdtCodeModel& m) {
             // Without the names switch no accessor is made from the actor's name, so its blank
             // does no harm.
             m.names = false;
             m.actors[0].name = "a b";
         },
         nullptr},
        {"accessor named as the class",
         [](EdtCodeModel& m) {
             // The actor "box" gets the accessor getBox, which here is also the class's name. The
             // refusal reports the actor's name, "box", and not the class's.
             m.className = "getBox";
             m.actors[0].name = "box";
         },
         "box"},
        {"file with a slash", [](EdtCodeModel& m) { m.fileName = "a/b"; }, "a/b"},
        {"file with a blank", [](EdtCodeModel& m) { m.fileName = "a b"; }, "a b"},
        {"file taken for an option", [](EdtCodeModel& m) { m.fileName = "-rf"; }, "-rf"},
        {"file of dots, dashes and digits", [](EdtCodeModel& m) { m.fileName = "a-1.b_2"; },
         nullptr},
        {"extension with a semicolon", [](EdtCodeModel& m) { m.extension = ".c;x"; }, ".c;x"},
        {"directory with a newline", [](EdtCodeModel& m) { m.rootDir = "/u\n/app"; },
         "/u\n/app"},
        {"directory with a delete", [](EdtCodeModel& m) { m.dataDir = "d\x7f"; }, "d\x7f"},
        {"directory with blanks and quotes",
         [](EdtCodeModel& m) { m.dataDir = "my \"data\" \\ dir"; }, nullptr},
    };
    for (const NameCase& c : cases) {
        // A fresh model for each row keeps one row's change out of the next.
        EdtCodeModel m = model();
        c.change(m);
        std::optional<std::string> refused = EdtRefusedCodeName(m);
        // Asks whether there is a refusal at all, not whether its text is empty: the row without a
        // class name expects a refusal that carries "".
        EXPECT_EQ(refused.has_value(), c.refused != nullptr) << c.what;
        // Both sides must be present before they are compared; a mismatch in presence has already
        // been reported.
        if (refused && c.refused) {
            EXPECT_EQ(*refused, c.refused) << c.what;
        }
    }
}

// A callback that would hide a name the class's code uses, or that cannot
// be a member as it is, keeps its name where the actors name it and gets a
// member with a prefix; a callback class already named for another
// callback gets a prefix too.  The others keep the names they have.
TEST(CodeChecks, CallbacksThatWouldClashGetPrefixedNames)
{
    EdtCodeModel m = model();
    m.className = "Demo";
    // Drops the model's own actors, so that callback i of the result belongs to row i of the
    // table.
    m.actors.clear();
    // The columns are the name the actor carries, the member and the suffix of the callback class.
    // The order of the rows counts: "quit" takes the suffix Quit, so the later "Quit" gets OnQuit,
    // and "onQuit", finding that taken as well, gets OnOnQuit.
    const char* cases[][3] = {
        {"quit", "quit", "Quit"},           {"save", "onSave", "Save"},
        {"copy", "onCopy", "Copy"},         {"cut", "onCut", "Cut"},
        {"add", "onAdd", "Add"},            {"3d", "on3d", "3d"},
        {"new", "onNew", "New"},            {"Demo", "onDemo", "Demo"},
        {"Quit", "Quit", "OnQuit"},         {"onQuit", "onQuit", "OnOnQuit"},
        {"TavPrint", "onTavPrint", "TavPrint"}, {"_private", "_private", "_private"},
        {"getBox", "getBox", "GetBox"},     {"errno", "onErrno", "Errno"},
        {"linux", "onLinux", "Linux"},
    };
    for (const auto& c : cases)
        m.actors.push_back({"Tav3dShape", "", c[0]});
    // Names such as "new" and "3d" are adapted for callbacks, where the same names would be
    // refused for the class.
    ASSERT_FALSE(EdtRefusedCodeName(m));
    std::vector<EdtCodeCallback> callbacks = m.distinctCallbacks();
    // Stops the test on a wrong count, since the loop below uses the callbacks' index to read the
    // table.
    ASSERT_EQ(callbacks.size(), std::size(cases));
    for (size_t i = 0; i < callbacks.size(); i++) {
        EXPECT_EQ(callbacks[i].name, cases[i][0]);
        EXPECT_EQ(callbacks[i].member, cases[i][1]) << cases[i][0];
        EXPECT_EQ(callbacks[i].classSuffix, cases[i][2]) << cases[i][0];
    }
}

TEST(CodeChecks, ActorsOfOneNameOrAlikeButForTheFirstLetterShareOneAccessor)
{
    // "box" and "Box" would both give getBox, so the three actors share one accessor and "cone"
    // has the second.
    EdtCodeModel m = model();
    m.actors = {{"Tav3dShape", "box", "quit"},
                {"Tav3dLabel", "box", "quit"},
                {"Tav3dCone", "Box", ""},
                {"Tav3dCone", "cone", ""}};
    EXPECT_FALSE(EdtRefusedCodeName(m));
    std::vector<EdtCodeActor> accessors = m.accessorActors();
    ASSERT_EQ(accessors.size(), 2u);
    // The first actor of a shared name decides the type: Tav3dShape, not the label or the cone
    // that follow. The shared callback "quit" below goes by the same rule.
    EXPECT_EQ(accessors[0].type, "Tav3dShape");
    EXPECT_EQ(accessors[1].name, "cone");
    std::vector<EdtCodeCallback> callbacks = m.distinctCallbacks();
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0].type, "Tav3dShape");
}

// No public member of the theater, as its header declares it, is free as
// a callback member: a member of that name would hide it.
TEST(CodeChecks, NoTheaterMemberIsFreeAsACallbackMember)
{
    std::ifstream header(ZAM_SOURCE_DIR "/platform/tavkit/tav/theater.h");
    ASSERT_TRUE(header);
    std::stringstream text;
    text << header.rdbuf();
    std::string all = text.str();
    // The line breaks on both sides match the line that opens the class and pass over a forward
    // declaration, which ends in a semicolon.
    size_t begin = all.find("\nclass TavTheater\n");
    ASSERT_NE(begin, std::string::npos);
    // Searching from the class's start skips the private sections of classes declared before it.
    size_t end = all.find("\nprivate:", begin);
    std::string members = all.substr(begin, end - begin);
    // Names called on other objects ("actors_.size()") are not members.
    std::regex declared(R"((?:^|[^.>A-Za-z0-9_])([a-z][A-Za-z0-9_]*)\()");
    int checked = 0;
    // The pattern takes a name that starts in lower case and is directly followed by a
    // parenthesis, which leaves out the constructors. The default-made iterator marks the end.
    for (std::sregex_iterator it(members.begin(), members.end(), declared), last; it != last;
         ++it) {
        // Group 1 is the bare name; the whole match can also hold the character before it.
        std::string name = (*it)[1];
        if (name == "operator")
            continue;
        EXPECT_FALSE(EdtIsFreeMemberName(name, "Demo"))
            << "add \"" << name << "\" to the theater members of editor/shell/codechecks.cpp";
        checked++;
    }
    // Guards against a pattern that no longer matches the header's style, with which the loop
    // would pass without checking a name.
    EXPECT_GT(checked, 0);
}

TEST(CodeChecks, LiteralsEscapeQuotesAndBackslashesAndFormatsDoubleThePercent)
{
    // Each quote gets a backslash and the backslash is doubled, while %d stays as it is. The
    // format variant below also doubles the percent sign, so that "100%" becomes "100%%" and a
    // printf-style format prints it as one.
    EXPECT_EQ(EdtCodeLiteral("/u/a \"b\"\\c%d"), "/u/a \\\"b\\\"\\\\c%d");
    EXPECT_EQ(EdtCodeFormatLiteral("/u/100%/\"x\""), "/u/100%%/\\\"x\\\"");
}
