// Quoted strings of the toolkit's data files: every name and text in them
// is written between double quotes with four escapes (backslash, double
// quote, newline, carriage return), so that it may hold blanks, quotes and
// line ends.  A backslash before any other character reads as itself.
// An empty and a null text are both written as "".
#ifndef ZAMKIT_BASE_QUOTEDSTRING_H
#define ZAMKIT_BASE_QUOTEDSTRING_H

#include <cstddef>
#include <istream>
#include <ostream>

// Writes the quoted form of the text and nothing else.
void ZamWriteString(std::ostream& out, const char* text);

// The text of the next quoted string.  Blank space before it is skipped,
// and so is a number standing before its opening quote.  The string ends at
// its closing quote, or where the stream ends or fails.  The text lives in
// the shared character scratch buffer (ZamAllocString) until its next user;
// it has no length limit.
const char* ZamReadString(std::istream& in);
// The same text copied into the caller's buffer of `size` bytes.  A text
// that does not fit with its terminating zero is refused: the string is
// still consumed, the buffer holds "" and the answer is null.
char* ZamReadString(std::istream& in, char* buffer, std::size_t size);

// Reads one word delimited by blanks or tabs (newlines belong to the word)
// into a buffer of length + 1 bytes: at most `length` characters, the rest
// of a longer word stays in the stream.  On return `length` is the number
// stored.  Answers the buffer.
char* ZamReadUnquotedString(std::istream& in, char* buffer, unsigned long& length);

#endif
