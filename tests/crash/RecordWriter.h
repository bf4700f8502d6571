#pragma once

// What record_writer (RecordWriter.cpp) ends with: its exit code, beside the last line it prints.
namespace zenthar::testing {

enum class WriterExit
{
    Saved = 10, // "saved <position>", or "saved" for a roster
    Deleted = 11, // "deleted <position>"
    Changed = 20, // "refused: The file was changed by another program"
    Busy = 21, // "refused: Another program is writing to the files of this folder, ..."
    OtherFileError = 22, // "refused: <message>" of any other file error
    OtherError = 23, // "refused: <message>" of an error that is no file's ("No ship selected")
    Usage = 2, // a command line it does not understand
};

} // namespace zenthar::testing
