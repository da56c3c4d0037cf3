#pragma once
// Guards on registered statics against what scripts write into them, set
// up in a class's registration after the statics themselves:
//
//   RUNTIME_REGISTER() {
//     runtime::StaticsBuilder("flixel.FlxG").staticField("cameras", &FlxG::cameras);
//     runtime::StaticGuards::neverNull("flixel.FlxG", {"cameras"});
//   }

#include <initializer_list>
#include <string>

namespace runtime {

class StaticGuards {
 public:
  // Statics the engine reads on every frame (its front ends and managers):
  // a script may put another object of their class there, never null,
  // which would fail each frame from then on. Another class's object is
  // refused by the field itself.
  static void neverNull(const std::string& className, std::initializer_list<const char*> names);
  // Statics scripts read but cannot change: a write is an error that says
  // so, rather than a write that is silently lost.
  static void constant(const std::string& className, std::initializer_list<const char*> names);
};

}  // namespace runtime
