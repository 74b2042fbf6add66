// Where each value of a JSON text starts, so that a problem found after parsing can be shown at
// its place in the file.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::scene {

struct TextPosition {
  int line = 1, column = 1;  // both from 1; columns count bytes
};

class JsonPositions {
 public:
  // Records the text's values by JSON pointer ("/objects/0/id"). A text that is no JSON, or has
  // an object with a key given twice, records nothing and leaves `error` set (with its offset).
  static JsonPositions Record(std::string_view text, std::string& error, std::size_t& errorOffset);

  // The place of the value at `pointer`, or of its nearest recorded ancestor.
  std::optional<TextPosition> Find(const std::string& pointer) const;
  static TextPosition At(std::string_view text, std::size_t offset);

 private:
  std::string_view text_;
  std::map<std::string, std::size_t> starts_;
};

}  // namespace ostrel::scene
