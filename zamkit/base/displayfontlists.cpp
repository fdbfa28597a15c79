// The fonts the X server offers: the pixel sizes of a family, and the
// family names of all its fonts.  Both read X font names field by field:
//   -foundry-family-weight-slant-setwidth-style-pixels-points-...
#include <zamkit/base/display.h>

#include <zamkit/base/font.h>
#include <zamkit/base/xfontname.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pixel size of an X font name, whatever its style field holds; false
// when the field holds no number.
bool pixelSize(const char* name, int& size)
{
    const char* pixels = ZamXFontNameField(name, 7);
    if (!pixels || !std::isdigit(static_cast<unsigned char>(*pixels)))
        return false;
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*pixels)) && value < 100000; pixels++)
        value = value * 10 + (*pixels - '0');
    size = static_cast<int>(value);
    return true;
}

// Names sort by what follows the foundry; names that are no X font names
// (no leading hyphen) come after all others.
bool familyOrder(const char* a, const char* b)
{
    const bool fontA = a[0] == '-';
    const bool fontB = b[0] == '-';
    if (!fontA || !fontB)
        return fontA && !fontB;
    const char* restA = ZamXFontNameField(a, 2);
    const char* restB = ZamXFontNameField(b, 2);
    return std::strcmp(restA ? restA : "", restB ? restB : "") < 0;
}

} // namespace

int* ZamDisplay::getFontSizes(const char* family, ZamFontStyle style, int& count,
                              const char* foundry) const
{
    static std::vector<int> sizes;
    count = 0;
    auto pattern = [&](char slant) {
        return std::string("-") + (foundry && *foundry ? foundry : "*") + "-" +
               (family ? family : "") + "-" + ((style & ZamBoldFontStyle) ? "bold-" : "medium-") +
               slant + "-*-*-*-*-*-*-*-*-*-*";
    };
    const bool italic = style & ZamItalicFontStyle;
    int listed = 0;
    char** names = ZamListSlantedFonts(xdisplay_, italic, pattern, listed);
    if (!names)
        return sizes.capacity() ? sizes.data() : nullptr;
    sizes.clear();
    sizes.reserve(static_cast<std::size_t>(listed));
    for (int i = 0; i < listed; i++) {
        int size;
        if (pixelSize(names[i], size) && std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    }
    XFreeFontNames(names);
    std::sort(sizes.begin(), sizes.end());
    count = static_cast<int>(sizes.size());
    return sizes.data();
}

const char* const* ZamDisplay::getFamilyNames(unsigned short& count) const
{
    if (familyPointers_.empty()) {
        int listed = 0;
        char** names = XListFonts(xdisplay_, "*", 2000, &listed);
        if (!names)
            return nullptr;
        std::vector<const char*> sorted(names, names + listed);
        std::stable_sort(sorted.begin(), sorted.end(), familyOrder);
        // Sorted, the names of one family stand together: a family is
        // taken when it differs from the one taken last.
        for (const char* name : sorted) {
            const char* start = name[0] == '-' ? ZamXFontNameField(name, 2) : nullptr;
            const char* end = start ? std::strchr(start, '-') : nullptr;
            if (!end)
                continue;
            std::string family(start, end);
            if (!family.empty() && (familyNames_.empty() || familyNames_.back() != family))
                familyNames_.push_back(family);
            if (familyNames_.size() == 0xFFFF)
                break;
        }
        XFreeFontNames(names);
        for (const std::string& family : familyNames_)
            familyPointers_.push_back(family.c_str());
        if (familyPointers_.empty())
            return nullptr;
    }
    count = static_cast<unsigned short>(familyPointers_.size());
    return familyPointers_.data();
}
