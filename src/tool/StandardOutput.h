#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace zenthar::tool {

/// Standard output as a stream buffer of its own: large blocks go straight to the file descriptor in one
/// call each, shared with nothing (neither C stdio nor std::cout), and the first failed write is kept with
/// its error number, so that a full disk can be reported and a closed pipe recognised.
class StandardOutput : public std::streambuf
{
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    /// The error number of the first failed write, 0 while none failed.
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool writeAll(const char* data, std::size_t count);
    bool drain();

    std::vector<char> m_buffer;
    int m_error = 0;
};

/// Prepares the process for writing a listing as Unix tools do: a closed pipe ends it quietly (SIGPIPE keeps
/// its default action even when the parent ignored it), and C++ streams are not synchronised with stdio.
void prepareStandardStreams();

} // namespace zenthar::tool
