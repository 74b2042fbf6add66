// Where each value of a JSON text starts, so that a problem found after parsing can be shown at
// its place in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::scene {

struct TextPosition {
  int line = 1, column = 1;  // both from 1; columns count bytes
};

class JsonPositions {
 public:
  // Deeper than any scene goes; refused before the nesting costs time or memory.
  static constexpr int kMaxDepth = 256;

  // Records the text's values. A text that is no JSON, holds a number beyond the range of
  // doubles, nests deeper than kMaxDepth or has an object with a key given twice records no
  // value and leaves `error` set, with its offset. So does a text of 4 GB or more.
  static JsonPositions Record(std::string_view text, std::string& error, std::size_t& errorOffset);

  // The place of the value at a JSON pointer ("/objects/0/id"), or of its nearest recorded
  // ancestor; nothing when no value is recorded.
  std::optional<TextPosition> Find(const std::string& pointer) const;
  // The place of any offset of the text.
  TextPosition At(std::size_t offset) const;

 private:
  class Recorder;

  // One per value, in the order of the text: a few words each, however deep the value lies.
  struct Value {
    std::uint32_t start;  // offset of the value's first character
    std::uint32_t key;    // offset of the opening quote of its key; kNoKey in an array or on top
    std::uint32_t end;    // index of the first value after its own nested values
  };
  static constexpr std::uint32_t kNoKey = UINT32_MAX;

  // Line and column at every kStep-th offset, so that placing an offset reads at most kStep
  // characters however long the text or its lines are.
  static constexpr std::size_t kStep = 4096;

  std::optional<std::uint32_t> Child(std::uint32_t parent, const std::string& token) const;
  std::string KeyAt(std::uint32_t offset) const;

  std::string_view text_;
  std::vector<Value> values_;
  std::vector<TextPosition> steps_;
};

}  // namespace ostrel::scene
