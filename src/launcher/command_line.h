// Splitting a Windows command line into the program and its arguments.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The program name (quotes group blanks, backslashes are plain characters) followed by the
// arguments (blanks separate outside quotes; 2n backslashes before a quote give n and the quote
// opens or closes a quoted part, 2n + 1 give n and a literal quote; "" inside quotes is a literal
// quote). Empty for a blank line.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace launcher
