#pragma once
// A Lua error that a game function raises with a text of its own, the way
// Lua's library functions do ("bad argument #1 to 'f' (string expected,
// got nil)"): the dispatch hands it to the calling script as it is, where
// a failure inside the game would arrive as "CALLBACK ERROR! " and its
// message.

#include <stdexcept>

namespace llua {

class LuaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace llua
