/*
 * Holds a class together with two arrays of names and further classes, prints the arrays for
 * debugging and registers the type for scripts.
 */
#include "flixel/system/debug/watch/TrackerProfile.h"

#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::watch {

using runtime::Dynamic;

// The arrays are shared with the caller, so later changes to them show up in the profile. Either
// may be null.
void TrackerProfile::construct(const Dynamic& objectClass, runtime::Ref<runtime::Array> variables,
                               runtime::Ref<runtime::Array> extensions) {
  this->objectClass = objectClass;
  this->variables = std::move(variables);
  this->extensions = std::move(extensions);
}

// Builds the text from label and value pairs, in the order given here.
std::string TrackerProfile::toString() const {
  return util::FlxStringUtil::getDebugString({util::LabelValuePair::weak(Dynamic("variables"), Dynamic(variables)),
                                              util::LabelValuePair::weak(Dynamic("extensions"), Dynamic(extensions))});
}

RUNTIME_REGISTER() {
  using P = TrackerProfile;
  // The two defaults belong to the last two parameters, so a script may pass just the class.
  runtime::ClassBuilder<P>("flixel.system.debug.watch.TrackerProfile")
      .constructor<Dynamic, runtime::Ref<runtime::Array>, runtime::Ref<runtime::Array>>({Dynamic(), Dynamic()})
      .field("objectClass", &P::objectClass)
      .field("variables", &P::variables)
      .field("extensions", &P::extensions)
      .method("toString", &P::toString);
}

}  // namespace flixel::system::debug::watch
