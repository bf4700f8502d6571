#include "records/FileSystem.h"
#include "tool/StandardOutput.h"
#include "tool/Usage.h"

#include <cerrno>
#include <iostream>
#include <ostream>

int main(int argc, char* argv[])
{
    // The same bytes on every system: standard output is written through its file descriptor, never
    // through a text-mode stream (CSV rows end in CR LF of their own, JSON and the table in LF).
    zenthar::tool::prepareStandardStreams();
    // A write past the file-size limit fails with "Disk full." instead of ending the program.
    zenthar::records::letWritesFailPastTheFileSizeLimit();
    zenthar::tool::StandardOutput standardOutput;
    std::ostream out(&standardOutput);
    const std::vector<std::string> args(argv + 1, argv + argc);
    int status = zenthar::tool::runZrtool(args, out, std::cerr);
    out.flush();
    if (standardOutput.error() != 0) {
        // A reader that went away (`| head`) is no error to report.
        if (standardOutput.error() != EPIPE) {
            const zenthar::records::FileError error
                = zenthar::records::fileErrorFromErrno(standardOutput.error(), std::string());
            std::cerr << "zrtool: standard output: " << zenthar::tool::errorText(error) << ".\n";
        }
        status = 1;
    }
    return status;
}
