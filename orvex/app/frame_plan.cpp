// Each name becomes a key: the device and inode of an existing file, else the
// absolute path of the file a write to it would make, every symbolic link on
// the way resolved.  One map
// from key to the frame that writes it answers both questions of a plan: a
// second writer is found as it is added, and a frame reads a name before it
// is written when its writer comes later in the order taken.
#include <orvex/app/frame_plan.h>

#include <orvex/app/message_log.h>
#include <orvex/formats/pending_file.h>

#include <filesystem>
#include <sys/stat.h>

namespace orvex {

namespace {

// stat follows links, so a link and its target share one inode key. The words inode and path in
// front keep the two kinds of key from being equal. A key holds only while the disk stays as it
// is: once a missing file is created, its name changes from a path key to an inode key, so the
// plan has to be made before anything is written.
std::string file_key(const std::string& name)
{
    struct stat about{};
    if (stat(name.c_str(), &about) == 0)
        return "inode " + std::to_string(about.st_dev) + ":" + std::to_string(about.st_ino);
    std::string reached;
    if (!file_reached(name, &reached))
        reached = name;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(reached, error);
    if (error)
        return "path " + reached;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return "path " + (error ? path.lexically_normal() : resolved).string();
}

bool exists(const std::string& name)
{
    struct stat about{};
    return stat(name.c_str(), &about) == 0;
}

}  // namespace

const frame_plan::writer* frame_plan::writer_of(const std::string& key) const
{
    auto found = writers_.find(key);
    return found != writers_.end() ? &found->second : nullptr;
}

bool frame_plan::add(const frame_files& frame, bool check_reads)
{
    // size() counts reads_, which grows only further down, so this is the index of the frame being
    // added. labels_ and destinations_ are filled at once because the refusals look names up in
    // them.
    const std::size_t index = size();
    labels_.push_back(frame.reads.empty() ? std::string() : frame.reads.front());
    destinations_.push_back(frame.writes.empty() ? std::string() : frame.writes.front());
    std::vector<std::string> keys;
    bool readable = true;
    for (const std::string& name : frame.reads) {
        keys.push_back(file_key(name));
        // writers_ holds only earlier frames here, so a frame whose missing source is its own
        // output still counts as unreadable.
        if (check_reads && !exists(name) && writer_of(keys.back()) == nullptr)
            readable = false;
        sources_.emplace(keys.back(), name);
    }
    reads_.push_back(keys);
    // An icon landing on a source is caught from both sides: here when the icon came with an
    // earlier frame, in add_writes when the source was added first or belongs to the same frame.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto icon = icons_.find(keys[i]);
        if (icon != icons_.end())
            return refuse_icon(icon->second, "the source ", frame.reads[i]);
    }
    // With readable tested last, the writes are recorded even for a frame with a missing source.
    // Such a frame does not set refused_, so choose_order can still settle the frames added.
    return add_writes(frame.writes, index, false) && add_writes(frame.icons, index, true) && readable;
}

bool frame_plan::add_writes(const std::vector<std::string>& names, std::size_t frame, bool icons)
{
    for (const std::string& name : names) {
        std::string key = file_key(name);
        const writer written{frame, name};
        if (icons) {
            auto source = sources_.find(key);
            if (source != sources_.end())
                return refuse_icon(written, "the source ", source->second);
        }
        if (const writer* earlier = writer_of(key)) {
            if (icons)
                return refuse_icon(written, "", earlier->name);
            // The name already taken belongs to an icon, so the roles are swapped to keep the icon
            // the subject of the message.
            if (icons_.count(key) != 0)
                return refuse_icon(*earlier, "", name);
            if (earlier->frame == frame)
                wprint("Both fields of %s would be written to %s. Stopping.\n", labels_[frame].c_str(), name.c_str());
            else
                wprint("Both %s and %s would be written to %s. Stopping.\n", labels_[earlier->frame].c_str(),
                       labels_[frame].c_str(), name.c_str());
            refused_ = true;
            return false;
        }
        if (icons)
            icons_.emplace(key, written);
        writers_.emplace(std::move(key), written);
    }
    return true;
}

bool frame_plan::refuse_icon(const writer& icon, const char* what, const std::string& over)
{
    wprint("The icon of %s would be written over %s%s. Stopping.\n", destinations_[icon.frame].c_str(), what,
           over.c_str());
    refused_ = true;
    return false;
}

// The comparison is strict, so a frame that replaces its own source passes. If frame 0 reads 1 and
// writes 2 while frame 1 reads 2 and writes 3, forward finds 2, written by frame 0 before frame 1
// reads it; backward finds nothing, and the sequence can run from the last.
const frame_plan::writer* frame_plan::written_before_read(bool backward) const
{
    for (std::size_t frame = 0; frame < size(); ++frame)
        for (const std::string& key : reads_[frame])
            if (const writer* w = writer_of(key))
                if (backward ? w->frame > frame : w->frame < frame)
                    return w;
    return nullptr;
}

bool frame_plan::choose_order(bool may_reverse, bool verbose)
{
    backward_ = false;
    if (refused_)
        return false;
    const writer* forward = written_before_read(false);
    if (forward == nullptr)
        return true;
    if (may_reverse && written_before_read(true) == nullptr) {
        backward_ = true;
        if (verbose)
            wprint("Taking the frames from the last, so that none is written over before it is read.\n");
        return true;
    }
    wprint("%s would be written before it is read. Stopping.\n", forward->name.c_str());
    return false;
}

}  // namespace orvex
