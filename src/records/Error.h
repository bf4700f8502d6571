#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zenthar {

/// An error that ends the event handler in which it is raised. The window that catches it shows message()
/// followed by a full stop, and the program goes on running.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message)
        , m_message(message)
    { }
    /// The whole text, a NUL byte in it included (what() ends at the first).
    std::string message() const { return m_message; }

private:
    std::string m_message;
};

/// A number box whose text is not a decimal integer.
class ConversionError : public Error
{
public:
    explicit ConversionError(std::string_view text);
};

} // namespace zenthar
