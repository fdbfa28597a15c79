// The text streams of .tav files.  Writing puts one token after another,
// numbers in the "C" locale with enough digits to read back the same
// float, strings quoted with backslash escapes.  Reading takes the same
// tokens back and keeps the first failure with its line number, after
// which every read answers 0: a reader checks ok() once at the end of a
// record instead of after each field.
#ifndef TAV_STREAM_H
#define TAV_STREAM_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

struct Tav3dPoint;
struct TavRGB;
class Tav3dMatrix;
class TavActor;
class TavDirector;
class TavMakeUp;
class TavMaterial;

class TavOStream
{
public:
    explicit TavOStream(std::ostream& out) : out_(out) {}

    TavOStream& put(long value);
    TavOStream& put(unsigned long value);
    TavOStream& put(int value) { return put(static_cast<long>(value)); }
    TavOStream& put(unsigned value) { return put(static_cast<unsigned long>(value)); }
    TavOStream& put(double value);
    TavOStream& put(const Tav3dPoint& p);
    TavOStream& put(const TavRGB& c);
    TavOStream& put(const Tav3dMatrix& m);
    // Quoted and escaped; null writes the empty string.
    TavOStream& putString(const char* text);
    // A keyword, written as is.
    TavOStream& word(const char* text);
    // A comment: '#' and the text, to the end of its line (on a line of
    // its own when newline is non-zero).  Readers skip it; a line break in
    // the text ends it there.
    TavOStream& writeComments(const char* text, int newline);
    // The make-up's number in the file's table; -1 for null or one the
    // table lacks.
    TavOStream& putMakeUp(const TavMakeUp* makeUp);
    TavOStream& newline();
    int ok() const;

    // The make-up table of the file being written: make-up to its number.
    std::map<const TavMakeUp*, long> makeUps;
    // The actors of the file being written, numbered from 0 in its order;
    // actorNumber gives -1 for null or one the file leaves out.
    std::map<const TavActor*, long> actors;
    long actorNumber(const TavActor* actor) const;

private:
    void separate();
    std::ostream& out_;
    bool lineStart_ = true;
};

class TavIStream
{
public:
    explicit TavIStream(std::istream& in) : in_(in) {}

    int get(long& value);
    int get(unsigned long& value);
    int get(int& value);
    int get(unsigned& value);
    int get(float& value);
    int get(Tav3dPoint& p);
    int get(TavRGB& c);
    int get(Tav3dMatrix& m);
    int getString(std::string& text);
    // Reads a keyword and fails unless it is the one expected.
    int expect(const char* word);
    // Reads the keyword when it comes next, for an optional field: 0, with
    // nothing read, when another word comes or the stream cannot go back.
    int accept(const char* word);
    // A count read from the stream that must not exceed the limit.
    int getCount(unsigned long& count, unsigned long limit);
    // A make-up by its number in the file's table; null for -1.  Fails on a
    // number the table lacks.
    int getMakeUp(TavMakeUp*& makeUp);
    // Another actor of the file by its number from 0 in the file's order,
    // for a record that joins actors (see TavActor::joinFileActors); -1
    // for none.  Fails on a number the file lacks.
    int getActor(long& number);

    int ok() const { return error_.empty(); }
    // Records the first failure: "line N: text".
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& error() const { return error_; }
    int line() const { return line_; }

    // What the objects read take from the file: the director they are made
    // on and the file's make-up table.
    TavDirector* director = nullptr;
    std::vector<TavMakeUp*> makeUps;
    // The version of the file's format, from its header: records grow
    // fields in later versions and read the older ones without them.
    int version = 1;
    // How many actors the file holds, from its header.
    unsigned long actors = 0;

private:
    bool token(std::string& out);
    std::istream& in_;
    std::string error_;
    int line_ = 1;
};

// A material's record, in .tav files and in the material files (".mat":
// a count, then that many records):
//   TavMaterial ambient diffuse specular emissive shininess opacity
// with three numbers for each colour.  Reading makes the material on the
// stream's director; null (the failure kept in the stream) when the
// record is malformed or a value lies outside 0 to 1.
TavMaterial* TavReadMaterial(TavIStream& in);
void TavWriteMaterial(TavOStream& out, const TavMaterial& material);

// A material set (a ".mat" file) read whole: its count, at most 4096, then
// that many records.  1 with the materials in file order in set; 0 for a
// count of 0; -1 for a file that cannot be opened, ends early or holds a
// bad record or value, the path given naming it in the one message
// (with its line).  The set is changed only on 1.
int TavReadMaterialSet(TavIStream& in, std::vector<TavMaterial*>& set);
int TavReadMaterialSet(TavDirector* director, const char* path, std::vector<TavMaterial*>& set);

// The free forms of string writing and reading, which round-trip exactly.
void TavWriteString(TavOStream& out, const char* text);
int TavReadString(TavIStream& in, std::string& text);

#endif
