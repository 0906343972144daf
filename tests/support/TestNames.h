#pragma once
// A parameter text turned into a test name: letters and digits kept,
// everything else an underscore.

#include <cctype>
#include <string>

namespace brindler::test {

inline std::string testNameOf(std::string text)
{
    for (char &c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

} // namespace brindler::test
