#pragma once
// The merger's update screen: the date of update and the confirmation, then the merge of the
// highlighted entry or, in the automatic mode, of every cell of the catalog in turn. Returns to
// the main screen, which the caller draws anew.

namespace kv {

void runUpdateScreen();

}  // namespace kv
