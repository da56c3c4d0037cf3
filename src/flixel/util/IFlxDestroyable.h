#pragma once
// Everything that releases what it holds (textures, sounds, children,
// listeners, pooled helpers) on request.

namespace flixel::util {

class IFlxDestroyable {
 public:
  virtual ~IFlxDestroyable() = default;
  virtual void destroy() = 0;
};

}  // namespace flixel::util
