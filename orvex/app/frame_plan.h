// The order in which a command takes its frames, chosen so that no frame is
// lost.  A command that renumbers a sequence in place writes frames under
// names that other frames are read from: shifted down, each name is written
// after it was read; shifted up, only taking the frames from the last reads
// each before it is written.  A command under which two frames or icons
// would be written to one name, an icon over a source, or a frame before it
// is read in either order, is refused before anything is written.  A frame
// may replace its own source, as a conversion in place does; its icon never
// may, being no copy of it.
//
// Names are compared as files: two names of one existing file are one name
// (a hard link, "./a" and "a"); names of files not there yet are compared by
// the absolute, normal paths of the files a write to them would make (a
// symbolic link to a file not there yet is that file).  A device frame takes
// part under a label that names the device and the frame, which no file
// carries.
#ifndef ORVEX_APP_FRAME_PLAN_H
#define ORVEX_APP_FRAME_PLAN_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex {

// What one frame reads and what it writes: the frame itself, and its icon.
struct frame_files {
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::vector<std::string> icons;
};

class frame_plan {
public:
    // Adds the next frame of the sequence; false when no frame may follow.
    // That is the case after a frame that writes a name an earlier frame (or
    // the frame itself) writes too, or that puts an icon and a source on one
    // file, refused with a message, and, when check_reads is set, after a
    // frame that reads a file that is neither there nor written by an earlier
    // frame: taken in order, the command ends at that frame.
    bool add(const frame_files& frame, bool check_reads);

    // Takes the frames as numbered when that writes no name before a frame
    // reads it, else from the last when may_reverse allows it and that order
    // does (saying so when verbose).  False after a message when no order
    // keeps every frame, or when a name was written twice.
    bool choose_order(bool may_reverse, bool verbose);

    std::size_t size() const { return reads_.size(); }
    bool backward() const { return backward_; }
    // The frame taken k-th, as an index in the order the frames were added.
    std::size_t frame_at(std::size_t k) const { return backward_ ? size() - 1 - k : k; }

private:
    struct writer {
        std::size_t frame;
        std::string name;
    };

    // The frame that writes the file a name leads to, or null.
    const writer* writer_of(const std::string& key) const;
    // A file that a frame reads after another frame wrote it, the frames
    // taken forward or backward; null when there is none.
    const writer* written_before_read(bool backward) const;

    // Takes the names a frame writes, its frame or its icon; false after a
    // message when one is written already or, for an icon, read.
    bool add_writes(const std::vector<std::string>& names, std::size_t frame, bool icons);
    // Refuses the command: an icon would be written over another file;
    // what says what that file is ("the source ", or nothing).
    bool refuse_icon(const writer& icon, const char* what, const std::string& over);

    std::vector<std::string> labels_;              // the first name each frame reads
    std::vector<std::string> destinations_;       // the first name each frame writes
    std::vector<std::vector<std::string>> reads_;  // keys, by frame
    std::unordered_map<std::string, std::string> sources_;  // key to the name first read under it
    std::unordered_map<std::string, writer> writers_;       // frames and icons
    std::unordered_map<std::string, writer> icons_;
    bool refused_ = false;
    bool backward_ = false;
};

}  // namespace orvex

#endif
