#include "records/FileSystem.h"
#include "tool/Usage.h"

#include <iostream>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // The same bytes as everywhere else: CSV rows end in CR LF of their own, which a text-mode stream
    // would make CR CR LF, and JSON and the table end their lines in LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    zenthar::records::letWritesFailPastTheFileSizeLimit();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = zenthar::tool::runZrtool(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}
