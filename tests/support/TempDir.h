#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zenthar::testing {

/// A fresh directory under the system's temporary folder, removed with everything in it on destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// Everything a file holds (empty when it cannot be read).
std::string contentsOf(const std::filesystem::path& path);
/// The same as bytes.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path);

/// Makes a directory the process's current directory for the lifetime of the object.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const std::filesystem::path& path);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace zenthar::testing
