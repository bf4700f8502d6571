/*
 * Folds only A to Z, byte by byte and whatever the locale, and rests equality, suffix and order on
 * that folding.
 */
#include "records/FileNames.h"

#include <algorithm>

namespace zenthar::records {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalLetters(char a, char b)
{
    return lowerAscii(a) == lowerAscii(b);
}

bool lessLetters(char a, char b)
{
    return lowerAscii(a) < lowerAscii(b);
}

} // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes first: this form of std::equal would read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), equalLetters);
}

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() && sameIgnoringCase(name.substr(name.size() - suffix.size()), suffix);
}

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lessLetters);
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lessLetters);
    // When neither is less after folding, raw bytes decide, so "A.ZR2" sorts before "a.ZR2"; equal
    // names give false.
    return less || (!greater && a < b);
}

} // namespace zenthar::records
