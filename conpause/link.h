// The link between the launcher kestrix started and the one that runs the
// program inside a terminal window: a Unix stream socket in a directory
// only this user can enter. Lines of text go from the inner launcher to the
// outer: "pid N" once the program runs, "exit N" at the end. Either side
// sees the other's end as the socket closing.
#pragma once

#include <string>

namespace conpause {

class LinkListener {
public:
    LinkListener() = default;
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;
    ~LinkListener() { Remove(); }

    // Makes the private directory and listens in it; false when no
    // directory could be made (under $XDG_RUNTIME_DIR, $TMPDIR or /tmp).
    bool Open();
    const std::string& Path() const { return path_; }
    int Fd() const { return fd_; }
    // The inner launcher's connection, or -1.
    int Accept() const;
    // Stops listening and removes the socket and its directory.
    void Remove();

private:
    std::string directory_;
    std::string path_;
    int fd_ = -1;
};

// Connects to the listener at path; -1 when it is gone.
int ConnectLink(const std::string& path);

// Sends one line; a closed link is not an error here (the peer has gone).
void SendLine(int fd, const std::string& line);

// Collects what arrives on a link and hands it out by whole lines.
class LineReader {
public:
    // Reads what is there; false once the link has closed.
    bool ReadFrom(int fd);
    // The next whole line without its LF, or false when none is complete.
    bool NextLine(std::string* line);

private:
    std::string pending_;
};

}  // namespace conpause
