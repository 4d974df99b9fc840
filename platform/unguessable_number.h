#pragma once
// Numbers that another process cannot guess, for the names of hidden files: a file planted in
// advance under the next name cannot stop or redirect the program that creates it.

#include <string>

namespace pc {

// 64 bits from the host's random source, as 20 decimal digits.
std::string unguessableNumber();

}  // namespace pc
