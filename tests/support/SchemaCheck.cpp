#include "support/SchemaCheck.h"

#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zenthar::testing {

void expectMatchesSchema(const std::string& file, const std::string& schema)
{
#if defined(ZENTHAR_SCHEMA_VALIDATOR) && !defined(_WIN32)
    const std::string schemaFile = std::string(ZENTHAR_SCHEMA_DIR) + "/" + schema + ".schema.json";
    const std::string command = std::string("'") + ZENTHAR_SCHEMA_VALIDATOR + "' '" + ZENTHAR_SCHEMA_SCRIPT + "' '"
        + schemaFile + "' '" + file + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    std::string findings;
    std::array<char, 4096> buffer {};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        findings.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << file << " against " << schemaFile << ":\n" << findings;
#else
    (void)file;
    (void)schema;
#endif
}

void expectDocumentsMatchSchemas(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (!entry.is_regular_file())
            continue;
        if (extension == ".ZRF")
            expectMatchesSchema(entry.path().string(), "fleet");
        else if (extension == ".TKF")
            expectMatchesSchema(entry.path().string(), "ground-force");
    }
}

void expectTextMatchesSchema(const std::string& text, const std::string& schema)
{
    TempDir dir;
    const std::string file = dir.file("document.json");
    std::ofstream(file, std::ios::binary) << text;
    expectMatchesSchema(file, schema);
}

} // namespace zenthar::testing
