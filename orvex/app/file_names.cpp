/*
 * Builds file names by joining a base, a number, an optional field letter and an extension, and
 * reads two environment variables that choose the temporary directory and the remote copy program.
 * Frame and icon names get their digits from padnum, so the pad limits checked there hold for
 * both.
 */
#include <orvex/app/file_names.h>

#include <orvex/app/message_log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace orvex {

const char* const pad_digit_strings[max_pad + 1] = {
    "", "%d", "%.2d", "%.3d", "%.4d", "%.5d", "%.6d", "%.7d", "%.8d", "%.9d", "%.10d",
};

int padnum(std::string* text, int number, int pad)
{
    // Checked before pad is used as an index into the format table; a refused pad leaves the text
    // unchanged.
    if (pad < 0 || pad > max_pad) {
        wprint("Padding not supported for %d digits\n", pad);
        return -1;
    }
    char digits[32];
    // The pad is a minimum: 7 with pad 3 gives "007", while 12345 with pad 3 keeps its five
    // digits. Pad 0 has an empty format and appends nothing.
    int length = std::snprintf(digits, sizeof digits, pad_digit_strings[pad], number);
    text->append(digits, static_cast<std::size_t>(length));
    return length;
}

std::string make_filename(const std::string& base, int number, int pad, const std::string& extension)
{
    return new_make_filename(base, number, pad, extension, 0, 0);
}

std::string new_make_filename(const std::string& base, int number, int pad, const std::string& extension,
                              int field_suffix, int even)
{
    std::string name = base;
    padnum(&name, number, pad);
    if (field_suffix)
        name += even ? "e" : "o";
    return name + extension;
}

std::string make_icon_filename(const std::string& base, int number, int pad, const std::string& extension)
{
    std::string name;
    if (base.empty())
        name = "i";
    else if (base.back() == '.')
        name = base.substr(0, base.size() - 1) + "i.";
    else
        name = base + "i";
    padnum(&name, number, pad);
    return name + extension;
}

int make_tempfilename(std::string* name, int number)
{
    const char* directory = std::getenv("TMPDIR");
    if (directory == nullptr || *directory == '\0')
        directory = "/tmp";
    std::string suffix = "." + std::to_string(number);
    // mkstemps replaces the six X characters just before the suffix; the seventh, in front of
    // them, is the last letter of ORVEX. It has to be told the suffix length, which is 3 for
    // ".12".
    std::string pattern = std::string(directory) + "/ORVEXXXXXXX" + suffix;
    int fd = mkstemps(&pattern[0], static_cast<int>(suffix.size()));
    if (fd < 0)
        return -1;
    // Only the name is wanted; the empty file stays behind and keeps that name taken.
    close(fd);
    *name = pattern;
    return 0;
}

std::vector<std::string> get_rcp_command()
{
    std::vector<std::string> words;
    if (const char* command = std::getenv("ORVEX_RCP_COMMAND")) {
        std::istringstream in(command);
        // Splits at white space only and gives quotes no meaning, so an argument cannot contain a
        // blank. A blank variable yields no words and falls through to the default.
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    if (words.empty())
        words.push_back("rcp");
    return words;
}

std::string command_text(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

}  // namespace orvex
