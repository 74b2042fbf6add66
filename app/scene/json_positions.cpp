#include "app/scene/json_positions.h"

#include <iterator>
#include <set>
#include <vector>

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

// Notes where each value starts. The parser reports a value once it has read it (a number
// with one character beyond), so a value starts at the first character after the previous
// report that is neither white space nor a separator.
class Recorder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Recorder(std::string_view text, const char** cursor, std::map<std::string, std::size_t>& starts)
      : text_(text), cursor_(cursor), starts_(starts) {}

  std::string duplicate;       // a key given twice, if any
  std::size_t duplicateAt = 0;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    Value();
    frames_.push_back({false, -1, {}, {}});
    return true;
  }
  bool key(string_t& k) override {
    const std::size_t at = TokenStart();
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second && duplicate.empty()) {
      duplicate = k;
      duplicateAt = at;
    }
    f.key = k;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    Value();
    frames_.push_back({true, -1, {}, {}});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool array;
    int index;
    std::string key;
    std::set<std::string> keys;
  };

  std::size_t TokenStart() {
    std::size_t at = lastEnd_;
    while (at < text_.size() && (std::string_view(" \t\r\n,:").find(text_[at]) != std::string_view::npos)) ++at;
    lastEnd_ = static_cast<std::size_t>(*cursor_ - text_.data());
    return at;
  }
  bool Value() {
    const std::size_t at = TokenStart();
    std::string pointer;
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    for (const Frame& f : frames_) pointer += "/" + (f.array ? std::to_string(f.index) : Escaped(f.key));
    starts_[pointer] = at;
    return true;
  }
  bool End() {
    frames_.pop_back();
    lastEnd_ = static_cast<std::size_t>(*cursor_ - text_.data());
    return true;
  }
  static std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
  }

  std::string_view text_;
  const char** cursor_;
  std::map<std::string, std::size_t>& starts_;
  std::vector<Frame> frames_;
  std::size_t lastEnd_ = 0;
};

}  // namespace

JsonPositions JsonPositions::Record(std::string_view text, std::string& error, std::size_t& errorOffset) {
  JsonPositions positions;
  positions.text_ = text;
  const char* cursor = text.data();
  Recorder recorder(text, &cursor, positions.starts_);
  const bool parsed = nlohmann::json::sax_parse(ReadingIterator(text.data(), &cursor),
                                                ReadingIterator(text.data() + text.size(), &cursor), &recorder);
  if (parsed && recorder.duplicate.empty()) return positions;
  if (!recorder.duplicate.empty()) {
    error = "the key \"" + recorder.duplicate + "\" is given twice in one object";
    errorOffset = recorder.duplicateAt;
  } else {
    error = "no JSON";
    errorOffset = static_cast<std::size_t>(cursor - text.data());
  }
  positions.starts_.clear();
  return positions;
}

std::optional<TextPosition> JsonPositions::Find(const std::string& pointer) const {
  for (std::string p = pointer;; p.erase(p.rfind('/'))) {
    if (const auto it = starts_.find(p); it != starts_.end()) return At(text_, it->second);
    if (p.empty()) return std::nullopt;
  }
}

TextPosition JsonPositions::At(std::string_view text, std::size_t offset) {
  TextPosition pos;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++pos.line;
      pos.column = 1;
    } else {
      ++pos.column;
    }
  }
  return pos;
}

}  // namespace ostrel::scene
