// The field types of VRML 1.0.  A node holds one field object per field of
// its kind; each field starts with its default and knows how to read its own
// value from the file, so a node reads any field by name without knowing its
// type.  Single-valued fields keep their value in `value` (or the members of
// their kind); multiple-valued fields expose `num` values stored at
// `values`, several floats per value for vectors and colours.  The arrays
// belong to the field and stay valid until the field is read again or dies.
#ifndef PLATFORM_QV_QVFIELDS_H
#define PLATFORM_QV_QVFIELDS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QvReader;

class QvField
{
public:
    virtual ~QvField() = default;
    QvField(const QvField&) = delete;
    QvField& operator=(const QvField&) = delete;

    // The VRML name of the type, "SFFloat", "MFVec3f" ...
    virtual const char* typeName() const = 0;
    // True while the file has not given the field a value.
    bool isDefault() const { return isDefault_; }

    // Reads a value, replacing the present one; false after recording the
    // error in the reader.
    bool read(QvReader& in);
    // A new field of the named type with the type's neutral value; null for
    // a name that is not a VRML 1.0 field type.
    static std::unique_ptr<QvField> create(const std::string& typeName);

protected:
    QvField() = default;
    virtual bool readValue(QvReader& in) = 0;

private:
    bool isDefault_ = true;
};

// The names of an enumeration or bit-mask field with their values.
struct QvEnumValue
{
    const char* name;
    int value;
};

class QvSFBool : public QvField
{
public:
    explicit QvSFBool(bool initial = false) : value(initial) {}
    const char* typeName() const override { return "SFBool"; }
    bool value;

protected:
    bool readValue(QvReader& in) override;
};

class QvSFLong : public QvField
{
public:
    explicit QvSFLong(int32_t initial = 0) : value(initial) {}
    const char* typeName() const override { return "SFLong"; }
    int32_t value;

protected:
    bool readValue(QvReader& in) override;
};

class QvSFFloat : public QvField
{
public:
    explicit QvSFFloat(float initial = 0) : value(initial) {}
    const char* typeName() const override { return "SFFloat"; }
    float value;

protected:
    bool readValue(QvReader& in) override;
};

class QvSFVec2f : public QvField
{
public:
    QvSFVec2f(float x = 0, float y = 0) : value{x, y} {}
    const char* typeName() const override { return "SFVec2f"; }
    float value[2];

protected:
    bool readValue(QvReader& in) override;
};

class QvSFVec3f : public QvField
{
public:
    QvSFVec3f(float x = 0, float y = 0, float z = 0) : value{x, y, z} {}
    const char* typeName() const override { return "SFVec3f"; }
    float value[3];

protected:
    bool readValue(QvReader& in) override;
};

// Red, green and blue from 0 to 1.
class QvSFColor : public QvSFVec3f
{
public:
    using QvSFVec3f::QvSFVec3f;
    const char* typeName() const override { return "SFColor"; }
};

// An axis and an angle in radians about it.
class QvSFRotation : public QvField
{
public:
    QvSFRotation(float x = 0, float y = 0, float z = 1, float a = 0) : axis{x, y, z}, angle(a) {}
    const char* typeName() const override { return "SFRotation"; }
    float axis[3];
    float angle;

protected:
    bool readValue(QvReader& in) override;
};

// Sixteen values row by row as written, the translation in the fourth row.
class QvSFMatrix : public QvField
{
public:
    QvSFMatrix();
    const char* typeName() const override { return "SFMatrix"; }
    float value[4][4];

protected:
    bool readValue(QvReader& in) override;
};

class QvSFString : public QvField
{
public:
    explicit QvSFString(const char* initial = "") : value(initial) {}
    const char* typeName() const override { return "SFString"; }
    std::string value;

protected:
    bool readValue(QvReader& in) override;
};

// A name out of a fixed set.  A field without a set (one declared by an
// unknown node) numbers the names it meets from 0 in the order it meets
// them.
class QvSFEnum : public QvField
{
public:
    QvSFEnum() = default;
    template <int N>
    QvSFEnum(const QvEnumValue (&names)[N], int initial) : value(initial), names_(names), count_(N) {}
    const char* typeName() const override { return "SFEnum"; }
    int value = 0;
    // The name of a value; null when it has none.
    const char* nameOf(int v) const;

protected:
    bool readValue(QvReader& in) override;
    bool readName(QvReader& in, int& result);
    // The value of the index-th learned name; -1 when there is none.
    virtual int learnedValue(size_t index) const { return int(index); }

private:
    const QvEnumValue* names_ = nullptr;
    int count_ = 0;
    std::vector<std::string> learned_;
};

// One name or several as `( A | B )`, their values or-ed together.  Without
// a set of names, the k-th name met stands for bit k.
class QvSFBitMask : public QvSFEnum
{
public:
    using QvSFEnum::QvSFEnum;
    const char* typeName() const override { return "SFBitMask"; }

protected:
    bool readValue(QvReader& in) override;
    int learnedValue(size_t index) const override;
};

// Width, height and components per pixel (1 to 4), then one integer a
// pixel; `bytes` holds the components of each pixel in order, rows from the
// bottom up as written.
class QvSFImage : public QvField
{
public:
    const char* typeName() const override { return "SFImage"; }
    int size[2] = {0, 0};
    int numComponents = 0;
    std::vector<unsigned char> bytes;

protected:
    bool readValue(QvReader& in) override;
};

// The storage and reading shared by the multiple-valued fields: N scalars
// of type T per value.
template <typename T, int N>
class QvMField : public QvField
{
public:
    int num = 0;
    const T* values = nullptr;

    // Replaces the values; data holds N scalars a value.
    void setValues(std::vector<T> data);

protected:
    QvMField() = default;
    explicit QvMField(std::vector<T> initial) { setValues(std::move(initial)); }
    bool readValue(QvReader& in) override;

private:
    std::vector<T> storage_;
};

class QvMFLong : public QvMField<int32_t, 1>
{
public:
    explicit QvMFLong(std::vector<int32_t> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFLong"; }
};

class QvMFFloat : public QvMField<float, 1>
{
public:
    explicit QvMFFloat(std::vector<float> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFFloat"; }
};

class QvMFVec2f : public QvMField<float, 2>
{
public:
    explicit QvMFVec2f(std::vector<float> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFVec2f"; }
};

class QvMFVec3f : public QvMField<float, 3>
{
public:
    explicit QvMFVec3f(std::vector<float> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFVec3f"; }
};

class QvMFColor : public QvMField<float, 3>
{
public:
    explicit QvMFColor(std::vector<float> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFColor"; }
};

class QvMFString : public QvMField<std::string, 1>
{
public:
    explicit QvMFString(std::vector<std::string> initial = {}) : QvMField(std::move(initial)) {}
    const char* typeName() const override { return "MFString"; }
};

// The fields of one node by name, in the order the node declares them.
class QvFieldData
{
public:
    void add(std::string name, QvField* field) { entries_.push_back({std::move(name), field}); }
    QvField* find(const std::string& name) const;

    int getNumFields() const { return int(entries_.size()); }
    const std::string& getFieldName(int index) const { return entries_[index].name; }
    QvField* getField(int index) const { return entries_[index].field; }

private:
    struct Entry
    {
        std::string name;
        QvField* field;
    };
    std::vector<Entry> entries_;
};

#endif
