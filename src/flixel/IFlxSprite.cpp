// The sprite interface: sprite-like objects handled without knowing their
// class (particles and widget sprites implement it; `FlxSprite` itself does
// not). It lives in the registry only, for type tests; its members are
// those of the implementing classes.

#include "runtime/Registry.h"

RUNTIME_REGISTER() { runtime::Registry::defineClass("flixel.IFlxSprite"); }
