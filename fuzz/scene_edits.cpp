// Mutates scene files as edits of their JSON: a value becomes an edge number, another text of the
// file, another kind of value or a copy of another value; a member or entry goes or comes twice.
// Bytes that are no JSON get the fuzzer's own mutations, as every eighth input does.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Json = nlohmann::ordered_json;

struct Place {
    Json* value;
    Json* parent;  // null for the top
    std::string key;
    std::size_t index;
};

// Deeper than a scene may nest: nothing below is worth editing.
constexpr int kMaxDepth = 300;

void Collect(Json& v, Json* parent, std::string key, std::size_t index, int depth, std::vector<Place>& out) {
    out.push_back({&v, parent, std::move(key), index});
    if (depth == kMaxDepth) return;
    if (v.is_object())
        for (auto& [k, child] : v.items()) Collect(child, &v, k, 0, depth + 1, out);
    else if (v.is_array())
        for (std::size_t i = 0; i < v.size(); ++i) Collect(v[i], &v, "", i, depth + 1, out);
}

Json EdgeNumber(std::minstd_rand& rng, const Json& current) {
    static const Json kNumbers[] = {0, -1, 1, 2, 0.5, -0.0, 1e30, -1e30, 3.4028235e38, 3.5e38, 1e-45, 1e-300,
                                    2147483647, 2147483648LL, -2147483648LL, -2147483649LL, 4294967295LL,
                                    4294967296LL, 9223372036854775807LL, 18446744073709551615ULL, 32767, -32769};
    // Near an integer, wrapping at the ends of the 64-bit range.
    if (current.is_number_integer() && rng() % 2)
        return static_cast<long long>(static_cast<unsigned long long>(current.get<long long>()) + rng() % 5 - 2);
    return kNumbers[rng() % std::size(kNumbers)];
}

void Edit(Json& doc, std::minstd_rand& rng) {
    std::vector<Place> places;
    Collect(doc, nullptr, "", 0, 0, places);
    std::vector<const Json*> texts;
    for (const Place& p : places)
        if (p.value->is_string()) texts.push_back(p.value);
    const Place& at = places[rng() % places.size()];
    const Json& other = *places[rng() % places.size()].value;
    switch (rng() % 6) {
    case 0: *at.value = EdgeNumber(rng, *at.value); break;
    case 1: *at.value = texts.empty() ? Json("") : Json(*texts[rng() % texts.size()]); break;
    case 2: {
        static const Json kKinds[] = {nullptr, true, false, Json::array(), Json::object(), ""};
        *at.value = kKinds[rng() % std::size(kKinds)];
        break;
    }
    case 3: *at.value = Json(other); break;
    case 4:
        if (!at.parent) break;
        if (at.parent->is_object()) at.parent->erase(at.key);
        else at.parent->erase(at.index);
        break;
    default:
        if (!at.parent) break;
        if (at.parent->is_array()) at.parent->push_back(Json(*at.value));
        else if (!texts.empty()) (*at.parent)[texts[rng() % texts.size()]->get<std::string>()] = Json(*at.value);
        break;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    Json doc = Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || rng() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    Edit(doc, rng);
    const std::string text = doc.dump(rng() % 2 ? 2 : -1);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
