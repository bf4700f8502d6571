#include "support/Unprivileged.h"

#include <stdexcept>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zenthar::testing {

#ifndef _WIN32
namespace {

// The conventional "nobody": owns no file of the test, belongs to no group that does.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

} // namespace

Unprivileged::Unprivileged()
{
    if (::geteuid() != 0)
        return;
    // The group first: once the user id is no longer 0, the group can no longer be changed.
    if (::setegid(kNoGroup) != 0 || ::seteuid(kNobody) != 0)
        throw std::runtime_error("cannot take the identity of an ordinary user");
    m_dropped = true;
}

Unprivileged::~Unprivileged()
{
    if (m_dropped) {
        // Back to the superuser: the saved user id is still 0, so these cannot fail.
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
}
#else
Unprivileged::Unprivileged() = default;
Unprivileged::~Unprivileged() = default;
#endif

} // namespace zenthar::testing
