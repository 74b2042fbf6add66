/*
 * Runs the JSON parser over a text once, notes for each value its start, its key and the extent of
 * its nested values, and later turns a JSON pointer or an offset into line and column. The parser
 * reports values without their places, so its iterators share a cursor with the recorder that
 * shows how far it has read. Values lie flat in text order, and their end indexes let a search
 * step over whole subtrees. Just a view of the text is kept, so the caller's text must outlive the
 * positions.
 */
#include "app/scene/json_positions.h"

#include <charconv>
#include <iterator>
#include <new>
#include <set>

#include <nlohmann/json.hpp>

namespace ostrel::scene {

namespace {

// Walks a text for the parser and tells how far it has read.
class ReadingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies share the one cursor, so it follows whichever copy the parser advances.
  ReadingIterator(const char* p, const char** cursor) : p_(p), cursor_(cursor) {}
  reference operator*() const { return *p_; }
  ReadingIterator& operator++() {
    *cursor_ = ++p_;
    return *this;
  }
  ReadingIterator operator++(int) {
    ReadingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ReadingIterator& o) const { return p_ == o.p_; }

 private:
  const char* p_;
  const char** cursor_;
};

}  // namespace

// Notes where each value starts. The parser reports a value once it has read it (a number
// with one character beyond), so a value starts at the first character after the previous
// report that is neither white space nor a separator.
class JsonPositions::Recorder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Recorder(std::string_view text, const char** cursor, std::vector<Value>& values)
      : text_(text), cursor_(cursor), values_(values) {}

  std::string error;  // the first problem, if any
  std::size_t errorAt = 0;

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t& k) override {
    // Taking the key's start also moves lastEnd_ past the key, so the search for the value's start
    // begins at the colon.
    key_ = TokenStart();
    // k is the decoded key, so the same name written once plainly and once with escapes counts as
    // given twice.
    if (!frames_.back().keys.insert(k).second)
      return Refuse("the key \"" + k + "\" is given twice in one object", key_);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
      std::string what = e.what();
      const std::size_t detail = what.find(": ", what.find("column"));
      what = detail == std::string::npos ? what : what.substr(detail + 2);
      if (what.find("unexpected end of input") != std::string::npos) what += " (the file ends too early: is it cut short?)";
      // The parser counts bytes from 1 and errorAt from 0, so byte 5 becomes offset 4.
      return Refuse("no valid JSON: " + what, syntax->byte ? syntax->byte - 1 : 0);
    }
    // The one other error the parser reports: a number beyond the range of doubles.
    return Refuse("the number " + token + " is too large", Peek());
  }

 private:
  struct Frame {
    std::uint32_t value;         // index of the object or array
    std::set<std::string> keys;  // an object's keys so far
  };

  // Where the next token starts, without reading past it.
  std::size_t Peek() const {
    // In [1,2] the parser must read the comma to see that the 1 is over, so lastEnd_ is already 3,
    // where the 2 starts. After a string it stands before the comma, which is then skipped here.
    std::size_t at = lastEnd_;
    while (at < text_.size() && std::string_view(" \t\r\n,:").find(text_[at]) != std::string_view::npos) ++at;
    return at;
  }
  std::uint32_t TokenStart() {
    // The start must be taken before the next line moves lastEnd_ up to the cursor.
    const std::size_t at = Peek();
    lastEnd_ = static_cast<std::size_t>(*cursor_ - text_.data());
    return static_cast<std::uint32_t>(at);
  }
  bool Scalar() {
    const std::uint32_t index = static_cast<std::uint32_t>(values_.size());
    // A scalar has nothing nested, so its end is the next index. Open records its value the same
    // way, and Close sets the real end.
    values_.push_back({TokenStart(), key_, index + 1});
    // Without this reset, the elements of an array would be recorded under the key of the array
    // itself.
    key_ = kNoKey;
    return true;
  }
  bool Open() {
    if (frames_.size() == static_cast<std::size_t>(kMaxDepth))
      return Refuse("the values nest deeper than " + std::to_string(kMaxDepth) + " levels, which no scene does", Peek());
    Scalar();
    frames_.push_back({static_cast<std::uint32_t>(values_.size() - 1), {}});
    return true;
  }
  bool Close() {
    // What was recorded since Open is nested in this value, so the present count is the first
    // index after it. In {"a":[1,2],"b":3} the array is value 1 and closes with end 4, the index
    // of the 3.
    values_[frames_.back().value].end = static_cast<std::uint32_t>(values_.size());
    frames_.pop_back();
    // A closing bracket is no separator, so Peek would stop at it if lastEnd_ were not moved past
    // it.
    lastEnd_ = static_cast<std::size_t>(*cursor_ - text_.data());
    return true;
  }
  // The false result travels back through the callback and makes the parser stop, so the first
  // problem is the one kept.
  bool Refuse(std::string message, std::size_t at) {
    error = std::move(message);
    errorAt = at;
    return false;
  }

  std::string_view text_;
  const char** cursor_;
  std::vector<Value>& values_;
  std::vector<Frame> frames_;
  std::uint32_t key_ = kNoKey;  // the key of the value that comes next
  std::size_t lastEnd_ = 0;
};

JsonPositions JsonPositions::Record(std::string_view text, std::string& error, std::size_t& errorOffset) {
  JsonPositions positions;
  positions.text_ = text;
  // Offsets and value indexes are stored in 32 bits, and the largest number is taken to mean "no
  // key".
  if (text.size() >= kNoKey) {
    error = "the text is too large to read";
    errorOffset = 0;
    return positions;
  }
  TextPosition pos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i % kStep == 0) positions.steps_.push_back(pos);
    pos = text[i] == '\n' ? TextPosition{pos.line + 1, 1} : TextPosition{pos.line, pos.column + 1};
  }
  const char* cursor = text.data();
  Recorder recorder(text, &cursor, positions.values_);
  try {
    nlohmann::json::sax_parse(ReadingIterator(text.data(), &cursor), ReadingIterator(text.data() + text.size(), &cursor),
                              &recorder);
  } catch (const std::bad_alloc&) {
    recorder.error = "not enough memory to read the text";
    recorder.errorAt = static_cast<std::size_t>(cursor - text.data());
  }
  if (!recorder.error.empty()) {
    error = recorder.error;
    errorOffset = recorder.errorAt;
    // Find now has nothing to give, but text_ and steps_ stay, so At can still place errorOffset.
    positions.values_.clear();
  }
  return positions;
}

std::optional<TextPosition> JsonPositions::Find(const std::string& pointer) const {
  if (values_.empty()) return std::nullopt;
  std::uint32_t at = 0;
  // The loop starts after the leading slash. The empty pointer skips it and means the root; with
  // <=, a pointer ending in a slash still yields a last, empty token, which names an empty key.
  for (std::size_t from = 1; from <= pointer.size();) {
    std::size_t to = pointer.find('/', from);
    if (to == std::string::npos) to = pointer.size();
    std::string token;
    for (std::size_t i = from; i < to; ++i) {
      // Both escapes are decoded in one pass, so "~01" gives "~1" and not a slash.
      if (pointer[i] == '~' && i + 1 < to && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) token += pointer[++i] == '0' ? '~' : '/';
      else token += pointer[i];
    }
    const std::optional<std::uint32_t> child = Child(at, token);
    if (!child) break;
    at = *child;
    from = to + 1;
  }
  return At(values_[at].start);
}

std::optional<std::uint32_t> JsonPositions::Child(std::uint32_t parent, const std::string& token) const {
  std::size_t index = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
  const bool isIndex = ec == std::errc() && end == token.data() + token.size();
  std::size_t n = 0;
  // Going on at end, not at i + 1, visits direct children and jumps over what is nested in them.
  // In an object the token "0" is compared as a key, in an array as a position.
  for (std::uint32_t i = parent + 1; i < values_[parent].end; i = values_[i].end, ++n) {
    const std::uint32_t key = values_[i].key;
    if (key == kNoKey ? isIndex && n == index : KeyAt(key) == token) return i;
  }
  return std::nullopt;
}

std::string JsonPositions::KeyAt(std::uint32_t offset) const {
  // A backslash takes the next character with it, so an escaped quote does not end the key.
  std::size_t close = offset + 1;
  while (close < text_.size() && text_[close] != '"') close += text_[close] == '\\' ? 2 : 1;
  // The parser has read this key once already: it reads again.
  const nlohmann::json key = nlohmann::json::parse(text_.substr(offset, close + 1 - offset), nullptr, false);
  return key.is_string() ? key.get<std::string>() : std::string();
}

TextPosition JsonPositions::At(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  if (steps_.empty()) return {};
  // A text of exactly 4096 bytes has one step, so its end offset 4096 must fall back to step 0.
  // Offset 9000 of a longer text starts from step 2 and reads 808 characters.
  const std::size_t step = std::min(offset / kStep, steps_.size() - 1);
  TextPosition pos = steps_[step];
  for (std::size_t i = step * kStep; i < offset; ++i)
    pos = text_[i] == '\n' ? TextPosition{pos.line + 1, 1} : TextPosition{pos.line, pos.column + 1};
  return pos;
}

}  // namespace ostrel::scene
