#include "tool/Usage.h"

#include <iostream>

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = zenthar::tool::runZrtool(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}
