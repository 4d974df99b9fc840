#pragma once
// The checks a field of the form makes before it stores a value, without the screen: the form
// shows a refusal and edits the field again, a batch run ends with it.

#include <string>
#include <string_view>

namespace kv {

enum class FieldProblem { none, notFound, invalidExtension };

struct FieldCheck {
  std::string value;  // the text to store: upper-cased, a missing header as "NONE"
  FieldProblem problem = FieldProblem::none;
};

std::string upperCased(std::string_view text);

// The master must be present; the extension is a full stop and three characters; a header
// name of fewer than two characters or "NONE" means no header, any other must be present.
FieldCheck checkMasterName(std::string_view typed);
FieldCheck checkExtension(std::string_view typed);
FieldCheck checkHeaderName(std::string_view typed);

}  // namespace kv
