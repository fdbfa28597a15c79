// Helpers of the VRML viewer's tests: a theater that reads VRML text from
// memory, the actors it made, and where a matrix takes a point.
#ifndef TESTS_VRML_VRMLTEST_H
#define TESTS_VRML_VRMLTEST_H

#include <platform/tavkit/tavtest.h>
#include <temporary_folder.h>

#include <platform/qv/qvdb.h>
#include <vrml/qvstate.h>
#include <vrml/vrmlcone.h>
#include <vrml/vrmlcylinder.h>
#include <vrml/vrmltheater.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vrmltest {

// A director for the tests that draw nothing: it works without a display.
inline TavDirector* director()
{
    static TavDirector* d = new TavDirector(nullptr, "vrmltest");
    return d;
}

// Reads the text, the header added, into the theater; the result of input.
inline int read(TavVrmlTheater& theater, const std::string& body)
{
    std::string text = "#VRML V1.0 ascii\n" + body;
    QvInput in;
    in.setBuffer(text.data(), text.size());
    return theater.input(&in);
}

inline TavActor* actor(const TavTheater& theater, unsigned i)
{
    unsigned n = 0;
    TavActor** all = theater.objects(n);
    TavActor* a = i < n ? all[i] : nullptr;
    delete[] all;
    return a;
}

inline Tav3dPoint place(const TavActor* a, const Tav3dPoint& p)
{
    const Tav3dMatrix* m = a->to3dWorld();
    return m ? m->apply(p) : p;
}

inline ::testing::AssertionResult near(const Tav3dPoint& got, const Tav3dPoint& want,
                                       float tolerance = 1e-4f)
{
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
        std::fabs(got.z - want.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z
                                         << ") is not (" << want.x << ", " << want.y << ", "
                                         << want.z << ")";
}

inline const TavMaterial* materialOf(const TavActor* a)
{
    return a && a->makeUp() ? a->makeUp()->material : nullptr;
}

// Collects what is written on the standard output while it lives.
class CapturedStdout
{
public:
    CapturedStdout()
    {
        std::fflush(stdout);
        std::string name = TemporaryName("vrmlstdout-");
        fd_ = mkstemp(name.data());
        unlink(name.c_str());
        saved_ = dup(1);
        dup2(fd_, 1);
    }
    ~CapturedStdout()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        close(fd_);
    }
    std::string text() const
    {
        std::fflush(stdout);
        std::string all;
        char buffer[512];
        ssize_t n;
        lseek(fd_, 0, SEEK_SET);
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0)
            all.append(buffer, std::size_t(n));
        return all;
    }

private:
    int fd_, saved_;
};

} // namespace vrmltest

#endif
