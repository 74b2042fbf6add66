// Build-time generator: reads the STRINGTABLE of OstrelNoise.rc (ids resolved through
// resource.h) and writes a C++ source holding the same texts, so that the Linux build answers
// GetString exactly as the Windows build answers it from the compiled resources.
//
// Usage: string_table_gen resource.h OstrelNoise.rc output.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every "#define NAME number" of the header.
std::map<std::string, int> ReadDefines(const std::string& header) {
  std::map<std::string, int> defines;
  const std::regex define(R"(^\s*#define\s+(\w+)\s+(\d+)\s*$)");
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, define)) defines[m[1]] = std::stoi(m[2]);
  }
  return defines;
}

// Decodes the body of an .rc string literal ("" stands for one quote) into code points written
// as universal character names, so the output does not depend on the compiler's input charset.
std::string ToWideLiteral(const std::string& body, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < body.size();) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (c == '\\') throw Failure(where + ": escape sequences are not supported in the string table");
    if (c == '"') {  // the pattern only lets a quote through as a doubled pair
      out += "\\\"";
      i += 2;
      continue;
    }
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > body.size()) throw Failure(where + ": text is not valid UTF-8");
    std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(body[i + k]);
      if ((next >> 6) != 0x2) throw Failure(where + ": text is not valid UTF-8");
      code = (code << 6) | (next & 0x3F);
    }
    i += length;
    if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else {
      char name[16];
      std::snprintf(name, sizeof name, "\\U%08X", static_cast<unsigned>(code));
      out += name;
    }
  }
  return out;
}

std::map<int, std::string> ReadStringTable(const std::string& rc, const std::string& rcPath,
                                           const std::map<std::string, int>& defines) {
  std::map<int, std::string> table;
  const std::regex entry(R"re(^\s*(\w+)\s*,?\s*"((?:[^"]|"")*)"\s*$)re");
  const std::regex skip(R"(^\s*(//.*)?$)");
  enum class State { Outside, Header, Inside } state = State::Outside;
  std::istringstream lines(rc);
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = rcPath + ":" + std::to_string(lineNumber);
    std::smatch m;
    switch (state) {
      case State::Outside:
        if (std::regex_match(line, std::regex(R"(^\s*STRINGTABLE\b.*)"))) state = State::Header;
        break;
      case State::Header:
        if (std::regex_match(line, std::regex(R"(^\s*(BEGIN|\{)\s*$)"))) state = State::Inside;
        break;
      case State::Inside:
        if (std::regex_match(line, std::regex(R"(^\s*(END|\})\s*$)"))) {
          state = State::Outside;
        } else if (std::regex_match(line, m, entry)) {
          const std::string name = m[1];
          int id = 0;
          if (std::regex_match(name, std::regex(R"(\d+)"))) {
            id = std::stoi(name);
          } else if (auto found = defines.find(name); found != defines.end()) {
            id = found->second;
          } else {
            throw Failure(where + ": " + name + " is not defined in the resource header");
          }
          if (!table.emplace(id, ToWideLiteral(m[2], where)).second)
            throw Failure(where + ": string id " + std::to_string(id) + " appears twice");
        } else if (!std::regex_match(line, skip)) {
          throw Failure(where + ": expected ID \"text\" on one line");
        }
        break;
    }
  }
  if (state != State::Outside) throw Failure(rcPath + ": string table is not closed");
  if (table.empty()) throw Failure(rcPath + ": no string table entries");
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " resource.h resources.rc output.cpp\n";
    return 2;
  }
  try {
    const auto table = ReadStringTable(ReadFile(argv[2]), argv[2], ReadDefines(ReadFile(argv[1])));
    std::ostringstream out;
    out << "// Generated from OstrelNoise.rc at build time; do not edit.\n"
           "#include \"framework/string_table.h\"\n\n"
           "namespace ostrel {\n\n"
           "const StringTableEntry kStringTable[] = {\n";
    for (const auto& [id, text] : table) out << "    {" << id << ", L\"" << text << "\"},\n";
    out << "};\n\n"
           "const std::size_t kStringTableSize = std::size(kStringTable);\n\n"
           "}  // namespace ostrel\n";
    // Rewrite only on change, so an edit elsewhere in the .rc recompiles nothing.
    const std::string generated = out.str();
    std::ifstream old(argv[3], std::ios::binary);
    if (old && std::string(std::istreambuf_iterator<char>(old), {}) == generated) return 0;
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    if (!(file << generated)) throw Failure(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "string_table_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
