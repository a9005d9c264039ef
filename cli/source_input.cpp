#include "cli/source_input.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cli {
namespace {

// What a pipe or terminal is read in first; the buffer doubles from there.
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw CommandFailure(DisplayName(path) + ": " + std::strerror(error));
}

// Reads into bytes from offset used on, until size bytes are there or the
// input ends; returns the new number of bytes used.
std::size_t ReadInto(int fd, const std::string& path, char* bytes, std::size_t size, std::size_t used)
{
    while (used < size) {
        const ssize_t got = ::read(fd, bytes + used, size - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            FailOn(path, errno);
        }
        used += static_cast<std::size_t>(got);
    }
    return used;
}

// Reads the whole input into bytes; returns how many bytes it holds. The
// buffer starts at kFirstChunk bytes and doubles while the input goes on.
std::size_t ReadAll(int fd, const std::string& path, std::unique_ptr<char[]>& bytes)
{
    std::size_t size = kFirstChunk;
    bytes = std::make_unique_for_overwrite<char[]>(size);
    std::size_t used = ReadInto(fd, path, bytes.get(), size, 0);
    while (used == size) {
        auto larger = std::make_unique_for_overwrite<char[]>(size * 2);
        std::memcpy(larger.get(), bytes.get(), used);
        bytes = std::move(larger);
        size *= 2;
        used = ReadInto(fd, path, bytes.get(), size, used);
    }
    return used;
}

// Reading a mapped file past an end that another program has moved, or
// where the disk fails, raises SIGBUS; the message says so instead of a
// crash. Only async-signal-safe calls here.
extern "C" void OnInputShortened(int)
{
    static constexpr char kMessage[] =
        "kestrix-tools: an input file could not be read to its end (it was shortened while it was read, or the "
        "disk failed)\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ::_exit(2);
}

// The file's size bytes mapped read-only, or null when the system will not
// map it (a file system without mappings), for reading it instead.
void* MapFile(int fd, std::size_t size)
{
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    static const bool handlerSet = [] {
        struct sigaction action {};
        action.sa_handler = OnInputShortened;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)handlerSet;
    return mapping;
}

class Descriptor {
public:
    Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (owned_ && fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

}  // namespace

SourceText::SourceText(SourceText&& other) noexcept
    : view_(std::exchange(other.view_, {})), mapping_(std::exchange(other.mapping_, nullptr)),
      read_(std::move(other.read_))
{
}

SourceText& SourceText::operator=(SourceText&& other) noexcept
{
    SourceText old(std::move(*this));
    view_ = std::exchange(other.view_, {});
    mapping_ = std::exchange(other.mapping_, nullptr);
    read_ = std::move(other.read_);
    return *this;
}

SourceText::~SourceText()
{
    if (mapping_)
        ::munmap(mapping_, view_.size());
}

std::string DisplayName(const std::string& path) { return path == "-" ? "(standard input)" : path; }

SourceText ReadSource(const std::string& path)
{
    const bool standardInput = path == "-";
    const Descriptor fd(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC), !standardInput);
    if (fd.Get() < 0)
        FailOn(path, errno);
    struct stat info {};
    const bool known = ::fstat(fd.Get(), &info) == 0;
    if (known && S_ISDIR(info.st_mode))
        FailOn(path, EISDIR);
    SourceText text;
    if (known && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        text.mapping_ = MapFile(fd.Get(), size);
        if (text.mapping_) {
            text.view_ = std::string_view(static_cast<const char*>(text.mapping_), size);
            return text;
        }
    }
    const std::size_t used = ReadAll(fd.Get(), path, text.read_);
    text.view_ = std::string_view(text.read_.get(), used);
    return text;
}

}  // namespace cli
