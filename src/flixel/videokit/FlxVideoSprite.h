#pragma once
// A sprite that shows a video: its video object (`bitmap`) decodes into a
// texture that the sprite draws as its graphic, sized when the video's
// picture format is known. The video's sound follows the game's volume and
// mute.

#include "flixel/FlxSprite.h"
#include "platform/video/Video.h"

namespace flixel::videokit {

class FlxVideoSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxVideoSprite)
 public:
  void construct(double x = 0, double y = 0);
  void update(double elapsed) override;
  // Disposes of the video along with the sprite.
  void destroy() override;
  // Plays what the video object has loaded.
  bool play();

  runtime::Ref<platform::video::Video> bitmap;

 private:
  void sizeToVideo();
  void followGameVolume();
};

}  // namespace flixel::videokit
