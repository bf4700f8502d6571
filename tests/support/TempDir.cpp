/*
 * Gives tests a private directory, a scoped change of current directory and whole-file reads.
 * Constructors throw when they fail, while destructors take the error_code overloads and ignore
 * errors.
 */
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zenthar::testing {

TempDir::TempDir()
{
    // Shared by all objects in the process, so two built on the same clock tick, or two attempts
    // of one constructor, still get different names.
    static std::atomic<unsigned> counter {0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = std::filesystem::temp_directory_path()
            / ("zenthar-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        // False means the directory already exists; it belongs to someone else, so the next name
        // is tried.
        if (std::filesystem::create_directory(candidate)) {
            m_path = std::filesystem::canonical(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have left the directory write-protected, which would keep remove_all from
    // emptying it.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

CurrentDirectory::CurrentDirectory(const std::filesystem::path& path)
    : m_previous(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory()
{
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
}

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    const std::string contents = contentsOf(path);
    return {contents.begin(), contents.end()};
}

} // namespace zenthar::testing
