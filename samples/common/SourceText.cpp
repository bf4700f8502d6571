/*
 * Text helpers for line-based sample sources, and the shell that turns a build callback into a
 * program with an exit status. Parsers throw through failAt, and generateSampleFile catches that
 * error, so a bad line ends the build.
 */
#include "SourceText.h"

#include "records/Error.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace zenthar::samples {

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitOn(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto found = text.find(separator, start);
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty part,
        // so callers may read part 0 unchecked.
        parts.push_back(trimmed(text.substr(start, found == std::string_view::npos ? found : found - start)));
        if (found == std::string_view::npos)
            return parts;
        start = found + 1;
    }
}

void failAt(int line, const std::string& what)
{
    throw Error("line " + std::to_string(line) + ": " + what);
}

int generateSampleFile(int argc, char* argv[], const std::function<void(std::istream&, std::ostream&)>& build)
{
    if (argc != 3) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "generator") << " SOURCE OUTPUT\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw Error("cannot read the source");
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        build(in, out);
        // Closing flushes buffered bytes, so a late write failure shows in the test below.
        out.close();
        if (!out)
            throw Error("cannot write " + std::string(argv[2]));
    } catch (const Error& error) {
        std::cerr << argv[1] << ": " << error.message() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}

} // namespace zenthar::samples
