// The generated source's text where the model's paths enter string
// literals: quotes and backslashes escaped, and the error message a valid
// printf format whatever the path holds; and where a callback whose
// member took a prefix is named by its member, and where by its own name.
// The whole files are checked byte for byte by the golden tests.
#include <editor/shell/sourcewriter.h>

#include <gtest/gtest.h>

#include <sstream>

namespace sourcewriter_test {

std::string lineWith(const std::string& text, const std::string& part)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos)
            return line;
    return "(none)";
}

} // namespace sourcewriter_test

using sourcewriter_test::lineWith;

TEST(SourceWriter, DataPathsAreEscapedInLiteralsAndFormats)
{
    EdtCodeModel m;
    m.className = "Demo";
    m.baseName = "TavTheater";
    m.fileName = "demo";
    m.extension = ".cc";
    m.rootDir = "/u/my \"app\"";
    m.dataDir = "100%\\data";
    std::ostringstream out;
    EdtSourceWriter(m).writeSource(out);
    std::string text = out.str();
    EXPECT_EQ(lineWith(text, "if (scene)"),
              "    if (scene) found = read(\"/u/my \\\"app\\\"/100%\\\\data/demo.tav\", scene, "
              "layer);");
    EXPECT_EQ(lineWith(text, "else "),
              "    else       found = read(\"/u/my \\\"app\\\"/100%\\\\data/demo.tav\", layer);");
    EXPECT_EQ(lineWith(text, "Can't find"),
              "      TavError(\"## Can't find file '/u/my \\\"app\\\"/100%%\\\\data/demo.tav'.\\n\");");
    // The comment lines keep the paths as they are.
    EXPECT_EQ(lineWith(text, "// File:"), "// File: /u/my \"app\"/demo.cc");
}

TEST(SourceWriter, ACallbackIsCalledByItsMemberAndRegisteredByItsOwnName)
{
    EdtCodeModel m;
    m.className = "Demo";
    m.baseName = "TavTheater";
    m.fileName = "demo";
    m.callbacks = m.main = true;
    m.actors = {{"Tav3dShape", "", "save"}};
    std::ostringstream header, source;
    EdtSourceWriter(m).writeHeader(header);
    EdtSourceWriter(m).writeSource(source);
    EXPECT_EQ(lineWith(header.str(), "virtual void on"),
              "    virtual void onSave(Tav3dShape*);");
    EXPECT_EQ(lineWith(header.str(), "class DemoCallback"),
              "class DemoCallbackSave : public TavCallback");
    EXPECT_EQ(lineWith(header.str(), "_userData"),
              "      ((Demo*)_userData)->onSave((Tav3dShape*)g);");
    EXPECT_EQ(lineWith(source.str(), "registerCallback"),
              "    registerCallback(\"save\", new DemoCallbackSave(this));");
    EXPECT_EQ(lineWith(source.str(), "Demo::on"), "Demo::onSave(Tav3dShape* actor)");
    EXPECT_EQ(lineWith(source.str(), "TavPrint"),
              "    TavPrint(\" %s : save method ...\\n\",actor->className());");
}
