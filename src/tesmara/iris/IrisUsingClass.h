#pragma once
// The marker of a class that offers some of its static functions to scripts
// as static extensions. Such a class carries a static "__irisUsing_" followed
// by its dotted name with every "." written "_": a map from function name to
// the type descriptor its receiver must have (a `ValueType` value), or null
// for any receiver. `using` builds its entry from that map.

namespace tesmara::iris {

class IrisUsingClass {
 public:
  // The registered interface "tesmara.iris.IrisUsingClass".
  static const char* const kName;
};

}  // namespace tesmara::iris
