// Writing a whole buffer to a descriptor despite partial writes and signals.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace kaldorex::terminal {

// The write(2) to use; tests pass a fake.
using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);

// Called before each write(2) of a WriteAll; it may end the program (a
// terminating signal came while the output was blocked).
using WriteGuard = void (*)(int fd);

// Writes all of `data`, resuming after partial writes, EINTR and EAGAIN.
// False when the descriptor fails for good (the terminal is gone).
[[nodiscard]] bool WriteAll(int fd, std::string_view data, WriteFunction write,
                            WriteGuard guard = nullptr);

}  // namespace kaldorex::terminal
