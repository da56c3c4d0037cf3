#pragma once
// FlxContainer is the container whose members are any engine objects.

#include "flixel/group/FlxTypedContainer.h"
