/*
 * Copies files with plain reads and writes and builds the copy of a numbered sequence on top of
 * that. copy_images names all the frame pairs first and has a frame_plan find an order for them;
 * only then does it call copy_file for each pair and, if asked, remove the source. copy_file
 * writes into a pending_file that takes the destination's name as the last step, so a copy that
 * fails midway leaves an older destination as it was.
 */
#include <orvex/app/file_copy.h>

#include <orvex/app/file_names.h>
#include <orvex/app/frame_plan.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/pending_file.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

namespace {

// Keeps errno across the clean-up calls of a failure path.
class saved_errno {
public:
    saved_errno() : value_(errno) {}
    // Runs at the end of the enclosing scope, after the clean-up calls, so the object must be
    // declared before those calls.
    ~saved_errno() { errno = value_; }

private:
    int value_;
};

bool write_fully(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than it was offered, so the loop advances by what was taken.
        // An interrupted call is repeated, while a result of 0 counts as failure and cannot keep
        // the loop spinning.
        ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Copies what remains of in to out; false with errno set on an error.
bool copy_bytes(int in, int out)
{
    char block[1 << 16];
    for (;;) {
        ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // A short read does not mean the end of the file; only a read of 0 bytes does.
        if (got == 0)
            return true;
        if (!write_fully(out, block, static_cast<std::size_t>(got)))
            return false;
    }
}

// A copy program reads a word that begins with "-" as an option, whatever
// follows it.
std::string as_operand(const std::string& name)
{
    return !name.empty() && name[0] == '-' ? "./" + name : name;
}

}  // namespace

std::vector<std::string> remote_copy_words(const std::vector<std::string>& program, const std::string& from,
                                           const std::string& to)
{
    // The program's own words stay untouched, since a leading "-" there is an option that is meant
    // as one.
    std::vector<std::string> words = program;
    words.push_back(as_operand(from));
    words.push_back(as_operand(to));
    return words;
}

bool increment_reaches_end(int increment)
{
    // An increment of 0 would repeat the first frame for ever, and a negative one would move away
    // from the end.
    if (increment >= 1)
        return true;
    wprint("A frame increment of %d never reaches the last frame. Stopping.\n", increment);
    return false;
}

bool same_file(const char* a, const char* b)
{
    struct stat sa, sb;
    // Device and inode together identify a file, so links and different spellings of a path count
    // as one. A name that does not exist makes this false, which lets a copy to a new name go
    // ahead.
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int copy_file(const char* from, const char* to)
{
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    struct stat source;
    if (fstat(in, &source) != 0) {
        saved_errno keep;
        close(in);
        return -1;
    }
    // Deleting the source after a copy onto itself would lose it.
    if (same_file(from, to)) {
        close(in);
        errno = EINVAL;
        return -1;
    }
    // The mask keeps the nine permission bits and drops the file type and the set-id bits: 0104755
    // becomes 0755.
    pending_file out(to, source.st_mode & 0777);
    // The order matters: the file is put in place only after all bytes were written.
    const bool copied = out.descriptor() >= 0 && copy_bytes(in, out.descriptor()) && out.put_in_place();
    saved_errno keep;
    close(in);
    return copied ? 0 : -1;
}

int remove_file(const char* name)
{
    return unlink(name);
}

int copy_images(const sequence_settings& from, const sequence_settings& to, int verbose, int delete_source)
{
    // An empty range counts as done, whatever the increment is.
    if (from.end < from.start)
        return 0;
    if (!increment_reaches_end(from.increment))
        return -1;
    std::vector<frame_files> copies;
    frame_plan plan;
    // The counters are wider than int so that stepping past the end cannot overflow: an end of
    // 2147483647 with increment 1 stops the loop at 2147483648.
    long long m = to.start;
    // Both sides step together: source 1 to 5 by 2 and destination from 10 by 1 pair 1 with 10, 3
    // with 11 and 5 with 12.
    for (long long n = from.start; n <= from.end; n += from.increment, m += to.increment) {
        copies.push_back({{make_filename(from.base, static_cast<int>(n), from.pad, from.ext)},
                          {make_filename(to.base, static_cast<int>(m), to.pad, to.ext)},
                          {}});
        if (!plan.add(copies.back(), true))
            break;
    }
    if (!plan.choose_order(true, verbose))
        return -1;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const std::string& source = copies[plan.frame_at(k)].reads.front();
        const std::string& destination = copies[plan.frame_at(k)].writes.front();
        if (verbose)
            wprint("%s -> %s\n", source.c_str(), destination.c_str());
        if (copy_file(source.c_str(), destination.c_str()) != 0) {
            // Kept at once, because the stat calls in same_file may change errno.
            const int error = errno;
            const char* reason = same_file(source.c_str(), destination.c_str()) ? "both names lead to one file"
                                                                                 : std::strerror(error);
            wprint("Error in copying %s to %s\n\t%s\n", source.c_str(), destination.c_str(), reason);
            return -1;
        }
        if (delete_source) {
            // A source that cannot be removed is only reported; its copy is complete, so the
            // sequence goes on.
            if (remove_file(source.c_str()) != 0)
                wprint("Attempted to remove file %s, but failed\n", source.c_str());
            else if (verbose)
                wprint("Removed %s\n", source.c_str());
        }
    }
    return 0;
}

}  // namespace orvex
