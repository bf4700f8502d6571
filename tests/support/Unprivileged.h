#pragma once

namespace zenthar::testing {

/// For the lifetime of the object the process acts as a user whom file permissions bind. The superuser
/// (as which CI and containers run tests) reads and writes any file whatever its permissions, so a test
/// of a write-protected file or a locked folder takes the identity of an ordinary user for the checks
/// that need the protection to hold, and gets its own back afterwards. Anyone else is left as they are.
/// On Windows, where a read-only file is protected from every user, it does nothing.
class Unprivileged
{
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool m_dropped = false;
};

} // namespace zenthar::testing
