/*
 * Repeats write from the first unsent byte until none are left; empty text succeeds without a
 * call.
 */
#include "conpause/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace conpause {

bool WriteAll(int fd, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying might never end.
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace conpause
