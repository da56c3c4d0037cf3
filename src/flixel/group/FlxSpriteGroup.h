#pragma once
// FlxSpriteGroup is the sprite group whose members are plain sprites.

#include "flixel/group/FlxTypedSpriteGroup.h"
