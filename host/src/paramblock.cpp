/*
 * Stores the values of one parameter block, laid out by its description, and reads, writes,
 * animates and clones them. Entries stand in the description's order, and each is a list: one
 * element for a plain parameter, a varying number for a table, none for a reference the owner
 * holds. Public calls look up the id, check the stored type and table index, and report failure
 * through their result. Successful edits end in NotifyChanged, which refreshes the open rollout
 * and tells the dependents. Held references are also numbered in one sequence across the entries,
 * the numbering that ReplaceReference works with.
 */
#include "host/paramblock.h"

#include <algorithm>
#include <cmath>

#include "host/core.h"
#include "host/texmap.h"

namespace {

// Class of the host's parameter blocks (not a plug-in class; scene files identify blocks by id).
constexpr Class_ID kParamBlockClassID(0x3e1f5a27, 0x6bd40c19);

// Infinities count as numbers here; for a bounded float parameter the clamp in Keep then brings
// them to a limit.
bool IsNumber(float f) { return !std::isnan(f); }
bool IsNumber(const Color& c) { return IsNumber(c.r) && IsNumber(c.g) && IsNumber(c.b); }
bool IsNumber(const AColor& c) { return IsNumber(c.r) && IsNumber(c.g) && IsNumber(c.b) && IsNumber(c.a); }

// Brings a value inside what its parameter accepts; false for a value it cannot hold.
bool Keep(const ParamDef& d, float& v) {
    // NaN has to be refused before the clamp, whose comparisons would let it through unchanged.
    if (!IsNumber(v)) return false;
    if (d.range.bounded) v = std::clamp(v, static_cast<float>(d.range.low), static_cast<float>(d.range.high));
    return true;
}
bool Keep(const ParamDef& d, int& v) {
    // Any nonzero value is stored as 1, so readers of a BOOL parameter get 0 or 1.
    if (d.type == TYPE_BOOL) v = v != 0;
    if (d.range.bounded) v = std::clamp(v, static_cast<int>(d.range.low), static_cast<int>(d.range.high));
    return true;
}
// Colours are checked for NaN but not clamped, whatever range the parameter has.
template <class C> bool Keep(const ParamDef&, C& c) { return IsNumber(c); }

// In double, where the difference of two floats or ints cannot overflow: the value then lies
// between the two keys' values, so within the parameter's range (rounding to float keeps it so).
float Lerp(float a, float b, double u) { return static_cast<float>(a + (static_cast<double>(b) - a) * u); }
// Rounds to the nearest integer, halves away from zero: halfway from 0 to 5 is 2.5 and gives 3.
int Lerp(int a, int b, double u) { return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * u)); }
Color Lerp(const Color& a, const Color& b, double u) { return Color(Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u)); }
AColor Lerp(const AColor& a, const AColor& b, double u) {
    return AColor(Lerp(a.r, b.r, u), Lerp(a.g, b.g, u), Lerp(a.b, b.b, u), Lerp(a.a, b.a, u));
}

}  // namespace

// Adds exactly one entry per parameter, because the methods below use the parameter index as the
// index into entries. The description is kept by pointer and consulted by later calls, so it must
// outlive the block.
IParamBlock2::IParamBlock2(ParamBlockDesc2* desc_) : desc(desc_) {
    entries.reserve(desc->Count());
    for (int i = 0; i < desc->Count(); ++i) {
        const ParamDef& d = *desc->GetParamDefByIndex(i);
        // Tables start empty, and a reference the owner holds gets no slot here, since GetRef and
        // SetRef go to the owner for it.
        const size_t n = IsTabType(d.type) || (d.flags & P_OWNERS_REF) ? 0 : 1;
        switch (BaseType(d.type)) {
        case TYPE_FLOAT:
            entries.emplace_back(std::vector<Animated<float>>(n, {static_cast<float>(d.numberDefault), {}}));
            break;
        case TYPE_INT:
        case TYPE_BOOL:
            entries.emplace_back(std::vector<Animated<int>>(n, {static_cast<int>(d.numberDefault), {}}));
            break;
        case TYPE_RGBA: {
            // This type has no alpha, so the default's alpha is dropped.
            const Color c(d.colorDefault.r, d.colorDefault.g, d.colorDefault.b);
            entries.emplace_back(std::vector<Animated<Color>>(n, {c, {}}));
            break;
        }
        case TYPE_FRGBA:
            entries.emplace_back(std::vector<Animated<AColor>>(n, {d.colorDefault, {}}));
            break;
        case TYPE_STRING:
            entries.emplace_back(std::vector<String>(n, String(d.stringDefault ? d.stringDefault : L"")));
            break;
        default:
            // The remaining types are references and begin as null.
            entries.emplace_back(std::vector<RefTargetHandle>(n, nullptr));
            break;
        }
    }
}

// The owner is found rather than stored: it is the dependent whose reference number refNo is this
// block. Other dependents may exist, and before an owner holds the block the result is null.
ReferenceMaker* IParamBlock2::GetOwner() const {
    for (ReferenceMaker* m : Dependents())
        if (m->GetReference(desc->refNo) == this) return m;
    return nullptr;
}

IParamMap2* IParamBlock2::GetMap(int mapIndex) const {
    IParamMap2* map = desc->GetMap();
    // The description has a single map, which may be showing another object's block, so it is
    // returned only if it shows this one.
    return mapIndex == 0 && map && map->GetParamBlock() == this ? map : nullptr;
}

// Null for an unknown id and also for a parameter stored as another type. The typed getters and
// setters rest on this: asking an int parameter for a float fails instead of converting.
template <class T> std::vector<T>* IParamBlock2::EntriesOf(ParamID pid) {
    const int index = desc->IDtoIndex(pid);
    return index < 0 ? nullptr : std::get_if<std::vector<T>>(&entries[index]);
}

template <class T> const std::vector<T>* IParamBlock2::EntriesOf(ParamID pid) const {
    return const_cast<IParamBlock2*>(this)->EntriesOf<T>(pid);
}

template <class T> IParamBlock2::Animated<T>* IParamBlock2::AnimatedEntry(ParamID pid, int tabIndex) {
    std::vector<Animated<T>>* e = EntriesOf<Animated<T>>(pid);
    return e && tabIndex >= 0 && tabIndex < static_cast<int>(e->size()) ? &(*e)[tabIndex] : nullptr;
}

template <class T> const IParamBlock2::Animated<T>* IParamBlock2::AnimatedEntry(ParamID pid, int tabIndex) const {
    return const_cast<IParamBlock2*>(this)->AnimatedEntry<T>(pid, tabIndex);
}

// Reads the value at t and narrows valid to the time over which it holds; on failure v and valid
// are left alone. With keys of 10 at time 0 and 20 at time 100, time 25 gives u = 0.25 and the
// value 12.5.
template <class T> BOOL IParamBlock2::GetAnimated(ParamID pid, TimeValue t, T& v, Interval& valid, int tabIndex) {
    const Animated<T>* a = AnimatedEntry<T>(pid, tabIndex);
    if (!a) return FALSE;
    const auto& keys = a->keys;
    // A constant, like a single key, holds for all time, so valid is not narrowed.
    if (keys.empty()) {
        v = a->value;
    } else if (keys.size() == 1) {
        v = keys.front().value;
    } else if (t <= keys.front().time) {
        v = keys.front().value;
        valid &= Interval(TIME_NegInfinity, keys.front().time);
    } else if (t >= keys.back().time) {
        v = keys.back().value;
        valid &= Interval(keys.back().time, TIME_PosInfinity);
    } else {
        // The first key later than t. The branches above took care of times at or outside the end
        // keys, so both next and the key before it exist.
        const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](TimeValue x, const Key<T>& k) { return x < k.time; });
        const auto prev = next - 1;
        // Keys far apart are further apart than an int holds.
        const double u = (static_cast<double>(t) - prev->time) / (static_cast<double>(next->time) - prev->time);
        v = Lerp(prev->value, next->value, u);
        // Between keys the value is taken to differ from one time to the next, so it is valid at
        // this time alone.
        valid &= Interval(t, t);
    }
    return TRUE;
}

// An entry without keys takes v as its constant value at whatever time; once it has keys, the
// write becomes a key at t. Takes v by value because Keep may change it.
template <class T> BOOL IParamBlock2::SetAnimated(ParamID pid, TimeValue t, T v, int tabIndex) {
    Animated<T>* a = AnimatedEntry<T>(pid, tabIndex);
    if (!a || !Keep(*desc->GetParamDef(pid), v)) return FALSE;
    if (a->keys.empty()) {
        a->value = v;
        NotifyChanged(pid);
        return TRUE;
    }
    return SetKey(pid, t, v, tabIndex);
}

template <class T> BOOL IParamBlock2::SetKey(ParamID pid, TimeValue t, const T& value, int tabIndex) {
    Animated<T>* a = AnimatedEntry<T>(pid, tabIndex);
    T v = value;
    const ParamDef* d = desc->GetParamDef(pid);
    // The test of a comes first for a reason: a found entry proves the id is known, so d may then
    // be followed.
    if (!a || !(d->flags & P_ANIMATABLE) || !Keep(*d, v)) return FALSE;
    auto& keys = a->keys;
    // Finds the first key not earlier than t. Replacing an equal time and inserting otherwise
    // keeps the keys sorted with no time twice, which GetAnimated needs for its search and to
    // avoid dividing by zero.
    const auto at = std::lower_bound(keys.begin(), keys.end(), t, [](const Key<T>& k, TimeValue x) { return k.time < x; });
    if (at != keys.end() && at->time == t)
        at->value = v;
    else
        keys.insert(at, Key<T>{t, v});
    NotifyChanged(pid);
    return TRUE;
}

template <class T> BOOL IParamBlock2::GetKeyValue(ParamID pid, int key, T& v, int tabIndex) const {
    const Animated<T>* a = AnimatedEntry<T>(pid, tabIndex);
    if (!a || key < 0 || key >= static_cast<int>(a->keys.size())) return FALSE;
    v = a->keys[key].value;
    return TRUE;
}

// The template bodies are in this file, so the types that callers elsewhere may use are
// instantiated here.
template BOOL IParamBlock2::SetKey(ParamID, TimeValue, const float&, int);
template BOOL IParamBlock2::SetKey(ParamID, TimeValue, const int&, int);
template BOOL IParamBlock2::SetKey(ParamID, TimeValue, const Color&, int);
template BOOL IParamBlock2::SetKey(ParamID, TimeValue, const AColor&, int);
template BOOL IParamBlock2::GetKeyValue(ParamID, int, float&, int) const;
template BOOL IParamBlock2::GetKeyValue(ParamID, int, int&, int) const;
template BOOL IParamBlock2::GetKeyValue(ParamID, int, Color&, int) const;
template BOOL IParamBlock2::GetKeyValue(ParamID, int, AColor&, int) const;

namespace {

// Applies f to the keys of an animatable entry; returns fallback for other entries.
template <class Entries, class F, class R> R WithKeys(const Entries& entries, int tabIndex, R fallback, F f) {
    return std::visit(
        [&](const auto& list) -> R {
            using Entry = typename std::decay_t<decltype(list)>::value_type;
            // Strings and references have no keys member, so for them this branch is not compiled
            // and the fallback is returned.
            if constexpr (requires(Entry e) { e.keys; }) {
                if (tabIndex >= 0 && tabIndex < static_cast<int>(list.size())) return f(list[tabIndex].keys);
            }
            return fallback;
        },
        entries);
}

}  // namespace

int IParamBlock2::NumKeys(ParamID pid, int tabIndex) const {
    const int index = desc->IDtoIndex(pid);
    if (index < 0) return 0;
    return WithKeys(entries[index], tabIndex, 0, [](const auto& keys) { return static_cast<int>(keys.size()); });
}

// Zero is also a possible key time, so a caller must check the key number against NumKeys to tell
// a key at 0 from a missing one.
TimeValue IParamBlock2::GetKeyTime(ParamID pid, int key, int tabIndex) const {
    const int index = desc->IDtoIndex(pid);
    if (index < 0) return 0;
    return WithKeys(entries[index], tabIndex, TimeValue(0), [key](const auto& keys) {
        return key >= 0 && key < static_cast<int>(keys.size()) ? keys[key].time : TimeValue(0);
    });
}

BOOL IParamBlock2::GetValue(ParamID pid, TimeValue t, float& v, Interval& valid, int tabIndex) {
    return GetAnimated(pid, t, v, valid, tabIndex);
}
BOOL IParamBlock2::GetValue(ParamID pid, TimeValue t, int& v, Interval& valid, int tabIndex) {
    return GetAnimated(pid, t, v, valid, tabIndex);
}
BOOL IParamBlock2::GetValue(ParamID pid, TimeValue t, Color& v, Interval& valid, int tabIndex) {
    return GetAnimated(pid, t, v, valid, tabIndex);
}
BOOL IParamBlock2::GetValue(ParamID pid, TimeValue t, AColor& v, Interval& valid, int tabIndex) {
    return GetAnimated(pid, t, v, valid, tabIndex);
}

BOOL IParamBlock2::GetValue(ParamID pid, TimeValue, const MCHAR*& v, Interval&, int tabIndex) {
    const std::vector<String>* s = EntriesOf<String>(pid);
    if (!s || tabIndex < 0 || tabIndex >= static_cast<int>(s->size())) return FALSE;
    // Points into the stored string, so it lasts only until that string is changed or removed.
    v = (*s)[tabIndex].c_str();
    return TRUE;
}

// The declared type must match the one asked for. An empty slot still succeeds, with v set to
// null, so callers have to test the pointer as well as the result.
template <class T> BOOL IParamBlock2::GetTypedRef(ParamID pid, ParamType2 base, T*& v, int tabIndex) {
    const ParamDef* d = desc->GetParamDef(pid);
    RefTargetHandle r = nullptr;
    if (!d || BaseType(d->type) != base || !GetRef(pid, tabIndex, r)) return FALSE;
    v = dynamic_cast<T*>(r);
    return TRUE;
}

BOOL IParamBlock2::GetValue(ParamID pid, TimeValue, Texmap*& v, Interval&, int tabIndex) {
    return GetTypedRef(pid, TYPE_TEXMAP, v, tabIndex);
}
BOOL IParamBlock2::GetValue(ParamID pid, TimeValue, INode*& v, Interval&, int tabIndex) {
    return GetTypedRef(pid, TYPE_INODE, v, tabIndex);
}

BOOL IParamBlock2::GetValue(ParamID pid, TimeValue, ReferenceTarget*& v, Interval&, int tabIndex) {
    return GetRef(pid, tabIndex, v);
}

BOOL IParamBlock2::SetValue(ParamID pid, TimeValue t, float v, int tabIndex) { return SetAnimated(pid, t, v, tabIndex); }
BOOL IParamBlock2::SetValue(ParamID pid, TimeValue t, int v, int tabIndex) { return SetAnimated(pid, t, v, tabIndex); }
BOOL IParamBlock2::SetValue(ParamID pid, TimeValue t, const Color& v, int tabIndex) {
    return SetAnimated(pid, t, v, tabIndex);
}
BOOL IParamBlock2::SetValue(ParamID pid, TimeValue t, const AColor& v, int tabIndex) {
    return SetAnimated(pid, t, v, tabIndex);
}

BOOL IParamBlock2::SetValue(ParamID pid, TimeValue, const MCHAR* v, int tabIndex) {
    std::vector<String>* s = EntriesOf<String>(pid);
    if (!s || tabIndex < 0 || tabIndex >= static_cast<int>(s->size())) return FALSE;
    (*s)[tabIndex] = v ? v : L"";
    NotifyChanged(pid);
    return TRUE;
}

BOOL IParamBlock2::SetValue(ParamID pid, TimeValue, Texmap* v, int tabIndex) {
    const ParamDef* d = desc->GetParamDef(pid);
    // A null map passes this check and clears the slot.
    return d && BaseType(d->type) == TYPE_TEXMAP && SetRef(pid, tabIndex, v);
}

BOOL IParamBlock2::SetValue(ParamID pid, TimeValue, INode* v, int tabIndex) {
    const ParamDef* d = desc->GetParamDef(pid);
    return d && BaseType(d->type) == TYPE_INODE && SetRef(pid, tabIndex, v);
}

// The generic form accepts a target of any kind, so for map and node parameters it checks the
// object's real type first. Otherwise a later typed read would find an object it cannot cast.
BOOL IParamBlock2::SetValue(ParamID pid, TimeValue, ReferenceTarget* v, int tabIndex) {
    const ParamDef* d = desc->GetParamDef(pid);
    // Null clears the slot and must skip the type checks, since dynamic_cast of null gives null
    // and would look like a wrong type.
    if (!d || !v) return d && SetRef(pid, tabIndex, nullptr);
    switch (BaseType(d->type)) {
    case TYPE_TEXMAP: return dynamic_cast<Texmap*>(v) && SetRef(pid, tabIndex, v);
    case TYPE_INODE: return dynamic_cast<INode*>(v) && SetRef(pid, tabIndex, v);
    default: return SetRef(pid, tabIndex, v);
    }
}

BOOL IParamBlock2::GetRef(ParamID pid, int tabIndex, RefTargetHandle& v) {
    const int index = desc->IDtoIndex(pid);
    if (index < 0 || !IsRefType(desc->GetParamDefByIndex(index)->type)) return FALSE;
    const ParamDef& d = *desc->GetParamDefByIndex(index);
    if (d.flags & P_OWNERS_REF) {
        ReferenceMaker* owner = GetOwner();
        // A reference held by the owner is a single value, so 0 is its one valid table index.
        if (tabIndex != 0 || !owner) return FALSE;
        v = owner->GetReference(d.refNo);
        return TRUE;
    }
    const auto& refs = std::get<std::vector<RefTargetHandle>>(entries[index]);
    if (tabIndex < 0 || tabIndex >= static_cast<int>(refs.size())) return FALSE;
    v = refs[tabIndex];
    return TRUE;
}

// Replaces the reference where it is held, in the owner or in this block, and notifies only if the
// replacement succeeded.
BOOL IParamBlock2::SetRef(ParamID pid, int tabIndex, RefTargetHandle v) {
    const int index = desc->IDtoIndex(pid);
    if (index < 0 || !IsRefType(desc->GetParamDefByIndex(index)->type)) return FALSE;
    const ParamDef& d = *desc->GetParamDefByIndex(index);
    if (d.flags & P_OWNERS_REF) {
        ReferenceMaker* owner = GetOwner();
        if (tabIndex != 0 || !owner || owner->ReplaceReference(d.refNo, v) != REF_SUCCEED) return FALSE;
    } else {
        const int ref = RefIndex(index, tabIndex);
        if (ref < 0 || ReplaceReference(ref, v) != REF_SUCCEED) return FALSE;
    }
    NotifyChanged(pid);
    return TRUE;
}

// Turns a parameter and table index into a reference number by counting the slots of the entries
// before it. If a table of three maps is the first reference entry and a node parameter follows,
// the node has number 3. Resizing a table therefore shifts the numbers after it; do not keep them
// across such a change.
int IParamBlock2::RefIndex(int paramIndex, int tabIndex) const {
    int first = 0;
    for (int i = 0; i < paramIndex; ++i)
        if (const auto* refs = std::get_if<std::vector<RefTargetHandle>>(&entries[i])) first += static_cast<int>(refs->size());
    const auto* refs = std::get_if<std::vector<RefTargetHandle>>(&entries[paramIndex]);
    return refs && tabIndex >= 0 && tabIndex < static_cast<int>(refs->size()) ? first + tabIndex : -1;
}

int IParamBlock2::Count(ParamID pid) const {
    const int index = desc->IDtoIndex(pid);
    if (index < 0) return -1;
    // The entry itself is empty in this case, but callers see the one value held by the owner.
    if (desc->GetParamDefByIndex(index)->flags & P_OWNERS_REF) return 1;
    return std::visit([](const auto& list) { return static_cast<int>(list.size()); }, entries[index]);
}

BOOL IParamBlock2::SetCount(ParamID pid, int n) {
    const int index = desc->IDtoIndex(pid);
    if (index < 0 || n < 0 || !IsTabType(desc->GetParamDefByIndex(index)->type)) return FALSE;
    const int count = Count(pid);
    if (n < count) {
        // Shrinking goes through Delete, which lets go of references before their slots vanish and
        // does the notifying.
        Delete(pid, n, count - n);
        return TRUE;
    }
    std::visit(
        [n](auto& list) {
            using Entry = typename std::decay_t<decltype(list)>::value_type;
            // New colours with alpha start as opaque black; other kinds start zero, empty or null.
            if constexpr (std::is_same_v<Entry, Animated<AColor>>)
                list.resize(n, {AColor(0.0f, 0.0f, 0.0f, 1.0f), {}});
            else
                list.resize(n);
        },
        entries[index]);
    NotifyChanged(pid);
    return TRUE;
}

template <class T> int IParamBlock2::AppendNumbers(ParamID pid, int num, const T* values) {
    std::vector<Animated<T>>* list = EntriesOf<Animated<T>>(pid);
    const ParamDef* d = desc->GetParamDef(pid);
    // As in SetKey, list is tested first because it proves that d is not null.
    if (!list || !IsTabType(d->type) || num < 0 || (num > 0 && !values)) return -1;
    // The values are checked in a separate list, so if the third of five is NaN the parameter
    // keeps its old contents.
    std::vector<Animated<T>> added;
    added.reserve(static_cast<size_t>(num));
    for (int i = 0; i < num; ++i) {
        Animated<T>& a = added.emplace_back(Animated<T>{values[i], {}});
        if (!Keep(*d, a.value)) return -1;  // all or nothing
    }
    list->insert(list->end(), added.begin(), added.end());
    NotifyChanged(pid);
    return static_cast<int>(list->size());
}

int IParamBlock2::Append(ParamID pid, int num, const float* values) { return AppendNumbers(pid, num, values); }
int IParamBlock2::Append(ParamID pid, int num, const AColor* values) { return AppendNumbers(pid, num, values); }

int IParamBlock2::Append(ParamID pid, int num, Texmap* const* values) {
    const int index = desc->IDtoIndex(pid);
    if (index < 0 || desc->GetParamDefByIndex(index)->type != TYPE_TEXMAP_TAB || num < 0 || (num > 0 && !values)) return -1;
    auto& refs = std::get<std::vector<RefTargetHandle>>(entries[index]);
    const int first = static_cast<int>(refs.size());
    // The slots must exist before the loop, because RefIndex gives -1 for an index beyond the list
    // and ReplaceReference stores through the slot.
    refs.resize(first + num, nullptr);
    for (int k = 0; k < num; ++k)
        if (values[k]) ReplaceReference(RefIndex(index, first + k), values[k]);
    NotifyChanged(pid);
    return first + num;
}

int IParamBlock2::Delete(ParamID pid, int start, int num) {
    const int index = desc->IDtoIndex(pid);
    if (index < 0 || !IsTabType(desc->GetParamDefByIndex(index)->type)) return 0;
    const int count = Count(pid);
    // The range is cut to what exists: with 5 elements, start 3 and num 10 remove the last 2. A
    // num of zero or less removes nothing.
    const int first = std::clamp(start, 0, count);
    const int last = std::clamp(num > 0 ? start + num : start, first, count);
    if (first == last) return 0;
    // References are released while their slots still exist. Replacing by null keeps the list's
    // length, so the numbers stay put during the loop; the erase comes afterwards.
    if (std::holds_alternative<std::vector<RefTargetHandle>>(entries[index]))
        for (int k = first; k < last; ++k) ReplaceReference(RefIndex(index, k), nullptr);
    std::visit([first, last](auto& list) { list.erase(list.begin() + first, list.begin() + last); }, entries[index]);
    NotifyChanged(pid);
    return last - first;
}

void IParamBlock2::NotifyChanged(ParamID pid) {
    // Set before the dependents are told, so they can ask which parameter changed while handling
    // the message.
    lastNotifyParamID = pid;
    // The open rollout shows every change, whoever made it and whether or not the owner asks;
    // showing a value is no edit of it, so a change made in the rollout does not come back.
    if (IParamMap2* map = GetMap()) map->Invalidate(pid);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// The reverse of RefIndex: steps over whole lists, subtracting their sizes, until i falls inside
// one. Both must walk the entries in the same order. Negative and too large numbers give null.
RefTargetHandle* IParamBlock2::RefSlot(int i) {
    for (Entries& e : entries) {
        if (auto* refs = std::get_if<std::vector<RefTargetHandle>>(&e)) {
            if (i < static_cast<int>(refs->size())) return i >= 0 ? &(*refs)[i] : nullptr;
            i -= static_cast<int>(refs->size());
        }
    }
    return nullptr;
}

int IParamBlock2::NumRefs() {
    int n = 0;
    for (const Entries& e : entries)
        if (const auto* refs = std::get_if<std::vector<RefTargetHandle>>(&e)) n += static_cast<int>(refs->size());
    return n;
}

RefTargetHandle IParamBlock2::GetReference(int i) {
    RefTargetHandle* slot = RefSlot(i);
    return slot ? *slot : nullptr;
}

// Stores the pointer and nothing more; edits go through ReplaceReference instead. A number without
// a slot is ignored.
void IParamBlock2::SetReference(int i, RefTargetHandle rtarg) {
    if (RefTargetHandle* slot = RefSlot(i)) *slot = rtarg;
}

RefResult IParamBlock2::NotifyRefChanged(const Interval&, RefTargetHandle hTarget, PartID&, RefMessage message, BOOL) {
    // A change inside a held map or node is a change of the parameter that holds it.
    if (message == REFMSG_CHANGE) {
        // Stays -1 if no parameter holds the target. If several do, the first in the description's
        // order is named.
        lastNotifyParamID = -1;
        for (int p = 0; p < NumParams() && lastNotifyParamID < 0; ++p)
            if (const auto* refs = std::get_if<std::vector<RefTargetHandle>>(&entries[p]))
                if (std::find(refs->begin(), refs->end(), hTarget) != refs->end()) lastNotifyParamID = IndexToID(p);
    }
    return REF_SUCCEED;
}

// Keys, constants and strings are copied as they are, while references are cloned through remap.
// Those held by the owner are not touched here.
RefTargetHandle IParamBlock2::Clone(RemapDir& remap) {
    auto* copy = new IParamBlock2(desc);
    copy->entries = entries;
    // The copied pointers are cleared first, because the copy has not yet taken these references
    // itself; ReplaceReference below sets them one by one.
    for (auto& e : copy->entries)
        if (auto* refs = std::get_if<std::vector<RefTargetHandle>>(&e)) std::fill(refs->begin(), refs->end(), nullptr);
    // Both blocks have tables of equal length at this point, so a reference number means the same
    // slot in each.
    for (int i = 0; i < NumRefs(); ++i)
        if (RefTargetHandle r = GetReference(i)) copy->ReplaceReference(i, remap.CloneRef(r));
    BaseClone(this, copy, remap);
    return copy;
}

Class_ID IParamBlock2::ClassID() { return kParamBlockClassID; }
SClass_ID IParamBlock2::SuperClassID() { return PARAMETER_BLOCK2_CLASS_ID; }
