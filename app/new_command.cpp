/*
 * Makes a map from a class name and saves it as a scene file. MakeNewMap looks up the class,
 * creates the object and puts it in a holder; RunNew keeps that holder until the scene is written
 * and turns a failure of either step into exit code 1.
 */
#include "app/new_command.h"

#include <ostream>

#include "app/scene/utf8.h"

namespace ostrel::app {

std::optional<NewMap> MakeNewMap(const scene::ClassDirectory& classes, const std::string& name, std::string& error) {
  const scene::SceneClass* c = classes.Lookup(name);
  // Only the Blocks kind counts as a map, so a class of another kind is found yet still ends in
  // the error below.
  if (c && c->kind == scene::ObjectKind::Blocks) {
    ReferenceTarget* object = classes.Create(*c);
    if (object) return NewMap{c, std::make_unique<scene::ObjectHolder>(object)};
    error = "the class " + name + " made no object";
    return std::nullopt;
  }
  std::string offered;
  for (const scene::SceneClass& known : classes.Classes())
    if (known.kind == scene::ObjectKind::Blocks) offered += (offered.empty() ? "" : ", ") + scene::Utf8(known.name);
  // An unknown Foo reads: unknown class "Foo"; the module offers OstrelNoise.
  error = (c ? "\"" + name + "\" is a class of the host, not a map" : "unknown class \"" + name + "\"") +
          "; the module offers " + (offered.empty() ? "no classes" : offered);
  return std::nullopt;
}

int RunNew(const scene::ClassDirectory& classes, const std::string& className, const std::filesystem::path& file,
           std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<NewMap> made = MakeNewMap(classes, className, error);
  if (!made) {
    err << "ostrel: " << error << "\n";
    return 1;
  }
  const scene::SceneClass* c = made->cls;
  // Without a file name, the class OstrelNoise is written to OstrelNoise.json.
  const std::filesystem::path target = file.empty() ? std::filesystem::path(scene::Utf8(c->name) + ".json") : file;
  if (!scene::SaveSceneFile(target, made->map(), classes, error)) {
    err << "ostrel: " << error << "\n";
    return 1;
  }
  out << "Wrote a new " << scene::Utf8(c->name) << " to " << target.string() << "\n";
  return 0;
}

}  // namespace ostrel::app
