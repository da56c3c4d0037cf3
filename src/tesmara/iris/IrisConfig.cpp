/*
 * Turns loosely typed values into a script's configuration and registers the class by name; `from`
 * only gathers the fields of an object, and `construct` alone applies the defaults to them.
 */
#include "tesmara/iris/IrisConfig.h"

#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace tesmara::iris {

using runtime::Dynamic;

void IrisConfig::construct(const Dynamic& scriptName, const Dynamic& run, const Dynamic& presetFirst,
                           const Dynamic& blocklist) {
  name = scriptName.toString();
  // Null is tested first because a field left out must count as true: an object with just a name
  // gives true here, one with `autoRun` false gives false.
  autoRun = run.isNull() || run.isTrue();
  autoPreset = presetFirst.isNull() || presetFirst.isTrue();
  packageName = Dynamic();
  runtime::Array* list = blocklist.asArray();
  // A given array is shared, not copied, so later changes to it show here; any other value gives a
  // fresh empty list.
  localBlocklist = list ? Ref<runtime::Array>(list) : runtime::makeArray();
}

Ref<IrisConfig> IrisConfig::from(const Dynamic& value) {
  if (auto* config = value.as<IrisConfig>()) return Ref<IrisConfig>(config);
  static const runtime::Symbol nameField("name"), runField("autoRun"), presetField("autoPreset"),
      blocklistField("localBlocklist");
  return runtime::make<IrisConfig>(runtime::Reflect::field(value, nameField), runtime::Reflect::field(value, runField),
                                   runtime::Reflect::field(value, presetField),
                                   runtime::Reflect::field(value, blocklistField));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<IrisConfig>("tesmara.iris.IrisConfig")
      .constructor<Dynamic, Dynamic, Dynamic, Dynamic>({Dynamic(true), Dynamic(true), Dynamic()})
      .field("name", &IrisConfig::name)
      .field("autoRun", &IrisConfig::autoRun)
      .field("autoPreset", &IrisConfig::autoPreset)
      .field("packageName", &IrisConfig::packageName)
      .field("localBlocklist", &IrisConfig::localBlocklist)
      .staticMethod("from", +[](Dynamic value) { return IrisConfig::from(value); });
}

}  // namespace tesmara::iris
