// Host objects that record what a map asks of them: a remap directory and an open rollout.
#pragma once

#include "host/paramblock.h"
#include "host/reference.h"

#include <map>
#include <set>

namespace ostrel::test {

// A remap directory that records what it was asked to copy.
class RecordingRemap : public RemapDir {
public:
    std::map<RefTargetHandle, RefTargetHandle> copies;
    std::set<RefTargetHandle> asked;
    RefTargetHandle FindMapping(RefTargetHandle from) override {
        asked.insert(from);
        const auto it = copies.find(from);
        return it == copies.end() ? nullptr : it->second;
    }
    void AddEntry(RefTargetHandle from, RefTargetHandle to) override { copies[from] = to; }
    void DeleteThis() override {}
};

// An open rollout, recording what is enabled.
class RecordingParamMap : public IParamMap2 {
public:
    explicit RecordingParamMap(IParamBlock2* pb) : block(pb) {}
    std::map<ParamID, BOOL> enabled;
    void Enable(ParamID pid, BOOL onOff, int) override { enabled[pid] = onOff; }
    HWND GetHWnd() override { return nullptr; }
    IParamBlock2* GetParamBlock() override { return block; }
    void SetParamBlock(IParamBlock2* pb) override { block = pb; }
    void Invalidate(ParamID, int) override {}
    IParamBlock2* block;
};

}  // namespace ostrel::test
