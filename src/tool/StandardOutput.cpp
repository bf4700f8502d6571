#include "tool/StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <ios>

#ifdef _WIN32
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zenthar::tool {

namespace {
constexpr std::size_t kBufferBytes = 128 * 1024;
} // namespace

StandardOutput::StandardOutput()
    : m_buffer(kBufferBytes)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

StandardOutput::~StandardOutput()
{
    drain();
}

bool StandardOutput::writeAll(const char* data, std::size_t count)
{
    // After a failure nothing more is tried, so m_error keeps the first cause.
    if (m_error != 0)
        return false;
    while (count > 0) {
#ifdef _WIN32
        // _write takes and returns 32-bit counts, so large blocks go out in pieces.
        const int chunk = count > (1u << 30) ? (1 << 30) : static_cast<int>(count);
        const int put = ::_write(1, data, static_cast<unsigned>(chunk));
#else
        const ssize_t put = ::write(1, data, count);
#endif
        if (put < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return false;
        }
        // Treated as a full disk, since repeating a write that makes no progress could loop
        // forever.
        if (put == 0) {
            m_error = ENOSPC;
            return false;
        }
        data += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

bool StandardOutput::drain()
{
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // Emptied before writing, so pending bytes are dropped if the write fails.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return pending == 0 || writeAll(m_buffer.data(), pending);
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* data, std::streamsize count)
{
    const auto size = static_cast<std::size_t>(count);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        traits_type::copy(pptr(), data, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // A large block goes out as it is, after what the buffer holds.
    if (!drain() || !writeAll(data, size))
        return 0;
    return count;
}

int StandardOutput::sync()
{
    return drain() ? 0 : -1;
}

void prepareStandardStreams()
{
#ifdef _WIN32
    ::_setmode(1, _O_BINARY);
    // The listings are UTF-8: a console shows them as such (and so every name takes the columns it is given)
    // only when its code page is UTF-8, which it keeps for the rest of the program's run. Put back at the end.
    static const UINT consolePage = ::GetConsoleOutputCP();
    if (consolePage != 0 && consolePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { ::SetConsoleOutputCP(consolePage); });
#else
    std::signal(SIGPIPE, SIG_DFL);
#endif
    std::ios::sync_with_stdio(false);
}

} // namespace zenthar::tool
