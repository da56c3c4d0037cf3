#pragma once
// FlxGroup is the group whose members are any engine objects.

#include "flixel/group/FlxTypedGroup.h"
