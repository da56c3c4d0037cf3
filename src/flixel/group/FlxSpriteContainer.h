#pragma once
// FlxSpriteContainer is the sprite container whose members are plain sprites.

#include "flixel/group/FlxTypedSpriteContainer.h"
