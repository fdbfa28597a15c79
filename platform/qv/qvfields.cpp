// Each field type reads its own value through the reader.  Multiple values
// are either one value alone or a bracketed list whose values may be
// separated by commas, a comma after the last one included.  Enumerations
// and bit masks take names; an unknown node's fields learn their names as
// they meet them.
#include <platform/qv/qvfields.h>

#include <type_traits>

#include <platform/qv/qvreader.h>

#include <algorithm>
#include <map>

// The field stops counting as default before its value is read, so the mark is gone even when
// readValue fails.
bool QvField::read(QvReader& in)
{
    isDefault_ = false;
    return readValue(in);
}

bool QvSFBool::readValue(QvReader& in)
{
    // The mark lets a wrong word be put back, so that the message names that word and not the one
    // after it.
    const QvReader::Mark start = in.mark();
    const std::string_view word = in.readWord();
    if (word == "TRUE" || word == "FALSE" || word == "1" || word == "0") {
        value = word == "TRUE" || word == "1";
        return true;
    }
    in.reset(start);
    return in.fail("expected TRUE or FALSE, found " + in.nextToken());
}

bool QvSFLong::readValue(QvReader& in)
{
    return in.readInt(value);
}

bool QvSFFloat::readValue(QvReader& in)
{
    return in.readFloat(value);
}

bool QvSFVec2f::readValue(QvReader& in)
{
    return in.readFloats(value, 2);
}

bool QvSFVec3f::readValue(QvReader& in)
{
    return in.readFloats(value, 3);
}

bool QvSFRotation::readValue(QvReader& in)
{
    return in.readFloats(axis, 3) && in.readFloat(angle);
}

QvSFMatrix::QvSFMatrix()
{
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            value[row][column] = row == column ? 1.0f : 0.0f;
}

bool QvSFMatrix::readValue(QvReader& in)
{
    return in.readFloats(&value[0][0], 16);
}

bool QvSFString::readValue(QvReader& in)
{
    return in.readString(value);
}

// Learned names are searched only in a field without a fixed table. Null means that no single name
// stands for the value, as for a learned mask of 1 | 2.
const char* QvSFEnum::nameOf(int v) const
{
    for (int i = 0; i < count_; i++)
        if (names_[i].value == v)
            return names_[i].name;
    if (!names_)
        for (size_t i = 0; i < learned_.size(); i++)
            if (v == learnedValue(i))
                return learned_[i].c_str();
    return nullptr;
}

// With a table, any other name is an error. Without one, a new name is learned and takes the value
// of its place in the list, while one met before keeps its value. In a bit mask the first two
// unknown names thus become 1 and 2.
bool QvSFEnum::readName(QvReader& in, int& result)
{
    const std::string_view word = in.readName();
    if (word.empty())
        return in.fail("expected a name for " + std::string(typeName()) + ", found " + in.nextToken());
    for (int i = 0; i < count_; i++)
        if (word == names_[i].name) {
            result = names_[i].value;
            return true;
        }
    if (names_)
        return in.fail("'" + std::string(word) + "' is not one of the names of this field");
    size_t index = 0;
    while (index < learned_.size() && learned_[index] != word)
        index++;
    result = learnedValue(index);
    // Tested before the name is added, so a name without a free bit is not learned.
    if (result < 0)
        return in.fail("more than 31 names in a bit mask");
    if (index == learned_.size())
        learned_.emplace_back(word);
    return true;
}

bool QvSFEnum::readValue(QvReader& in)
{
    return readName(in, value);
}

// Stops at 31 names because bit 31 is the sign of an int: index 30 gives 0x40000000, index 31
// gives -1, which readName takes as a failure.
int QvSFBitMask::learnedValue(size_t index) const
{
    return index < 31 ? 1 << index : -1;
}

// Takes one bare name or a parenthesised list joined by |. In a field that learns its names, (A |
// B | A) gives 1 | 2 | 1 = 3. Listed names gather in a local mask, so a bad one among them leaves
// the old value.
bool QvSFBitMask::readValue(QvReader& in)
{
    if (!in.accept('('))
        return readName(in, value);
    int mask = 0;
    do {
        int bit;
        if (!readName(in, bit))
            return false;
        mask |= bit;
    } while (in.accept('|'));
    value = mask;
    return in.expect(')', "to close the bit mask");
}

bool QvSFImage::readValue(QvReader& in)
{
    int32_t width, height, components;
    if (!in.readInt(width) || !in.readInt(height) || !in.readInt(components))
        return false;
    if (width < 0 || height < 0 || components < 0 || components > 4)
        return in.fail("image size " + std::to_string(width) + " x " + std::to_string(height) + " x " +
                       std::to_string(components) + " out of range");
    // The product is taken in 64 bits because two 32-bit sides can overflow 32. The multiplication
    // by components is reached only with pixels already within the limit, so it cannot overflow
    // either.
    const int64_t pixels = int64_t(width) * height;
    if (pixels > QvReader::maxValues || pixels * components > QvReader::maxValues)
        return in.fail("image of " + std::to_string(pixels) + " pixels too large");
    std::vector<unsigned char> data;
    // The pixels come one number each, so the text bounds the memory: grow
    // as they arrive instead of trusting the written size up front.
    data.reserve(size_t(std::min<int64_t>(pixels * components, 1 << 20)));
    for (int64_t i = 0; i < pixels; i++) {
        uint32_t pixel;
        if (!in.readUint(pixel))
            return false;
        // The first component is in the highest byte used: with three components, 0xFF8000 gives
        // FF, 80, 00. Four is the most a 32-bit pixel can hold.
        for (int c = components - 1; c >= 0; c--)
            data.push_back(static_cast<unsigned char>(pixel >> (8 * c)));
    }
    // The image is replaced only here, after the last pixel, so a failed read leaves the old one
    // whole.
    size[0] = width;
    size[1] = height;
    numComponents = components;
    bytes = std::move(data);
    return true;
}

namespace {

bool readScalar(QvReader& in, float& value)
{
    return in.readFloat(value);
}

bool readScalar(QvReader& in, int32_t& value)
{
    return in.readInt(value);
}

bool readScalar(QvReader& in, std::string& value)
{
    return in.readString(value);
}

} // namespace

template <typename T, int N>
void QvMField<T, N>::setValues(std::vector<T> data)
{
    // values points into storage_, so it must be set again whenever storage_ is replaced. num
    // counts whole values, not scalars: six floats with N = 3 make 2.
    storage_ = std::move(data);
    num = int(storage_.size() / N);
    values = storage_.data();
}

template <typename T, int N>
bool QvMField<T, N>::readValue(QvReader& in)
{
    // Scalars gather in a local vector, so a failed read leaves the field's old values in place.
    std::vector<T> data;
    T scalar{};
    if (!in.accept('[')) {
        for (int k = 0; k < N; k++) {
            if (!readScalar(in, scalar))
                return false;
            data.push_back(std::move(scalar));
        }
        setValues(std::move(data));
        return true;
    }
    // Room for the whole list at once: a list of millions of values grown
    // step by step would copy itself over and again and, while it moves,
    // hold twice its size.
    if constexpr (std::is_arithmetic_v<T>)
        data.reserve(std::min<size_t>(in.countWordsBefore(']'), size_t(QvReader::maxValues) * N));
    while (!in.accept(']')) {
        if (int64_t(data.size()) >= QvReader::maxValues * N)
            return in.fail("more than " + std::to_string(QvReader::maxValues) + " values in one field");
        for (int k = 0; k < N; k++) {
            if (!readScalar(in, scalar))
                return false;
            data.push_back(std::move(scalar));
        }
        // The comma is optional: [1 2 3, 4 5 6] and [1 2 3 4 5 6] both give two values with N = 3.
        in.accept(',');
    }
    setValues(std::move(data));
    return true;
}

// The template bodies are in this source file, so a field with another T or N needs its own line
// here, or its users will not link.
template class QvMField<int32_t, 1>;
template class QvMField<float, 1>;
template class QvMField<float, 2>;
template class QvMField<float, 3>;
template class QvMField<std::string, 1>;

// The caller owns the new field. A name not in the table gives null, which the caller must test
// for.
std::unique_ptr<QvField> QvField::create(const std::string& typeName)
{
    // Built on the first call and kept. Each lambda states QvField* as its return type; otherwise
    // it would return a pointer to its own class and not convert to the table's function type.
    static const std::map<std::string, QvField* (*)()> makers = {
        {"SFBitMask", []() -> QvField* { return new QvSFBitMask; }},
        {"SFBool", []() -> QvField* { return new QvSFBool; }},
        {"SFColor", []() -> QvField* { return new QvSFColor; }},
        {"SFEnum", []() -> QvField* { return new QvSFEnum; }},
        {"SFFloat", []() -> QvField* { return new QvSFFloat; }},
        {"SFImage", []() -> QvField* { return new QvSFImage; }},
        {"SFLong", []() -> QvField* { return new QvSFLong; }},
        {"SFMatrix", []() -> QvField* { return new QvSFMatrix; }},
        {"SFRotation", []() -> QvField* { return new QvSFRotation; }},
        {"SFString", []() -> QvField* { return new QvSFString; }},
        {"SFVec2f", []() -> QvField* { return new QvSFVec2f; }},
        {"SFVec3f", []() -> QvField* { return new QvSFVec3f; }},
        {"MFColor", []() -> QvField* { return new QvMFColor; }},
        {"MFFloat", []() -> QvField* { return new QvMFFloat; }},
        {"MFLong", []() -> QvField* { return new QvMFLong; }},
        {"MFString", []() -> QvField* { return new QvMFString; }},
        {"MFVec2f", []() -> QvField* { return new QvMFVec2f; }},
        {"MFVec3f", []() -> QvField* { return new QvMFVec3f; }},
    };
    const auto found = makers.find(typeName);
    return std::unique_ptr<QvField>(found == makers.end() ? nullptr : found->second());
}

// Gives the first entry of that name, or null when there is none.
QvField* QvFieldData::find(const std::string& name) const
{
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return entry.field;
    return nullptr;
}
