#pragma once
// The browser's search: asks for a text of 2-30 characters and shows each place where it occurs,
// ignoring case, chunk by chunk from the start of the file, until the caller stops it or the end
// is reached. The browser's position is left as it was.

#include <string>
#include <string_view>

namespace kv {

class DirectoryView;

// "Find: " on the status line and its field of up to 30 characters: the text typed, or empty
// when it has fewer than 2 characters.
std::string askFindText();

// "Find: " on the status line, then the search; row 24 is cleared at the end.
void runSearch(DirectoryView& view);

// The search for a text once it has been typed (at least 2 characters), up to the clearing.
void searchFor(DirectoryView& view, std::string_view text);

}  // namespace kv
