#pragma once

namespace zenthar::ui {

/// The hourglass over every window of the program for as long as the object lives: around a write, which
/// may wait some seconds for a folder's lock that another program holds.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace zenthar::ui
