// A text cut at its newlines, as labels, balloons and dialogs draw it one
// line under the other.
#ifndef TAVKIT_TEXTLINES_H
#define TAVKIT_TEXTLINES_H

#include <string>
#include <vector>

namespace tavkit {

// The lines of the text, without their newlines; an empty text, or one
// ending in a newline, ends with an empty line.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace tavkit

#endif
