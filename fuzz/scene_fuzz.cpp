// Any bytes as a scene file, read with the module's own classes. A scene that loads must save,
// load again without a warning, and save to the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/scene/class_directory.h"
#include "app/scene/scene_file.h"
#include "fixtures/module_instance.h"
#include "framework/class_list.h"
#include "host/core.h"

namespace {

using ostrel::scene::LoadedScene;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

const ostrel::scene::ClassDirectory& Classes() {
    static const ostrel::test::ScopedModuleInstance module;
    static const ostrel::scene::ClassDirectory classes = [] {
        ostrel::scene::ClassDirectory c;
        for (int i = 0; i < ostrel::kNumClasses; ++i) c.Add(ostrel::ClassDescAt(i));
        ostrel::scene::AddModuleListTexts(c);
        return c;
    }();
    return classes;
}

std::string Save(ReferenceTarget& root, const char* what) {
    std::string error;
    const std::optional<std::string> text = ostrel::scene::SaveScene(root, Classes(), error);
    if (!text) Fail(what, error);
    return *text;
}

void RoundTrip(std::string_view text) {
    const LoadedScene loaded = ostrel::scene::LoadScene(text, Classes(), "fuzz.json");
    if (!loaded.scene) {
        if (loaded.error.empty()) Fail("a load that failed without saying why", "");
        return;
    }
    const std::string saved = Save(*loaded.scene->Root(), "a loaded scene does not save");
    const LoadedScene again = ostrel::scene::LoadScene(saved, Classes(), "saved.json");
    if (!again.scene) Fail("a saved scene does not load", again.error + "\n" + saved);
    if (!again.warnings.empty()) Fail("a saved scene loads with a warning", again.warnings.front() + "\n" + saved);
    if (Save(*again.scene->Root(), "a scene loaded from a saved one does not save") != saved)
        Fail("a scene saved, loaded and saved again changes", saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RoundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
    // Loaded scene nodes stay in the host's scene; the next input starts without them.
    Interface& core = *GetCOREInterface();
    while (core.NumNodes()) core.DeleteNode(core.GetNode(0));
    return 0;
}
