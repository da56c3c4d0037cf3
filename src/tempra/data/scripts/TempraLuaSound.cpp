// The music and the sounds Lua scripts play, the sounds kept under tags in
// the running song, and the report of a tagged sound that has finished.

#include <string>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

using flixel::FlxG;
using flixel::sound::FlxSound;

namespace {

runtime::StringMap* soundTags() {
  states::PlayState* game = TempraLua::runningGame();
  return game ? game->modchartSounds.get() : nullptr;
}

// A tagged sound's completion. Only while the tag still names the sound it
// completes: a sound whose tag was dropped (a cancelled fade) and then
// reused must not take the new one's tag away. The sound is the one whose
// completion this is, so no pointer to it is kept.
class TagFinisher : public runtime::Function {
 public:
  void construct(std::string tag) { tag_ = std::move(tag); }
  const std::string& tag() const { return tag_; }
  Dynamic call(runtime::Args) override {
    // Held while it runs: a script hearing "onSoundFinished" may reload the
    // sound, which lets go of its completion.
    const runtime::Ref<runtime::Function> self(this);
    const std::string tag = tag_;
    const runtime::Ref<states::PlayState> game(TempraLua::runningGame());
    runtime::StringMap* tags = game ? game->modchartSounds.get() : nullptr;
    const FlxSound* sound = tags ? tags->get(Dynamic(tag)).as<FlxSound>() : nullptr;
    if (!sound || sound->onComplete.get() != this) return Dynamic();
    tags->remove(Dynamic(tag));
    game->callOnLuas("onSoundFinished", runtime::makeArray({Dynamic(tag)}).get());
    return Dynamic();
  }

 private:
  std::string tag_;
};

// Looked up by the text itself: a frame hook reads a sound's time without
// making a value of its tag. A tag holds its sound only while the sound
// still plays for it, with the tag's own completion: a sound stopped, failed
// to start or destroyed with the screens' sounds goes back to the engine's
// pool, loses that completion and may already play for someone else, so its
// tag is dropped and reaches nothing.
FlxSound* tagged(const std::string& tag) {
  runtime::StringMap* tags = soundTags();
  if (!tags) return nullptr;
  const auto found = tags->entries.find(tag);
  if (found == tags->entries.end()) return nullptr;
  FlxSound* sound = found->second.as<FlxSound>();
  const auto* finisher = sound ? dynamic_cast<const TagFinisher*>(sound->onComplete.get()) : nullptr;
  if (sound && sound->exists && finisher && finisher->tag() == tag) return sound;
  tags->entries.erase(found);
  return nullptr;
}

FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

// The three ways a tag finds its sound: a tag of two characters or more;
// none (or an empty one) for the music, else a tag; a tag only.
FlxSound* strict(const LuaText& tag) { return tag && tag->size() >= 2 ? tagged(*tag) : nullptr; }
FlxSound* orMusic(const LuaText& tag) { return !tag || tag->empty() ? music() : tagged(*tag); }
FlxSound* tagOnly(const LuaText& tag) { return !tag || tag->empty() ? nullptr : tagged(*tag); }

bool playable(const std::string& name) { return ContentFiles::allowed(name); }

void removeDots(std::string& tag) { std::erase(tag, '.'); }

void fadeIn(FlxSound* sound, double duration, std::optional<double> from, std::optional<double> to) {
  if (sound) sound->fadeIn(duration, from.value_or(0), to.value_or(1));
}

void fadeOut(FlxSound* sound, double duration, std::optional<double> to) {
  if (sound) sound->fadeOut(duration, to.value_or(0));
}

}  // namespace

void playMusic(TempraLua&, LuaText sound, std::optional<double> volume, bool loop) {
  const std::string name = sound.value_or("null");
  if (!FlxG::sound || !playable(name)) return;
  FlxG::sound->playMusic(Dynamic(Paths::returnSound(std::string("music"), name)), volume.value_or(1), loop);
}

void playSound(TempraLua&, LuaText sound, std::optional<double> volume, LuaText tag) {
  const std::string name = sound.value_or("null");
  if (!FlxG::sound || !playable(name)) return;
  const Dynamic asset(Paths::sound(name));
  runtime::StringMap* tags = soundTags();
  if (!tag || tag->empty() || !tags) {
    FlxG::sound->play(asset, volume.value_or(1));
    return;
  }
  std::string key = *tag;
  removeDots(key);
  if (FlxSound* playing = tagged(key)) playing->stop();
  const runtime::Ref<FlxSound> started(FlxG::sound->play(asset, volume.value_or(1)));
  started->onComplete = runtime::make<TagFinisher>(key);
  // One that could not start is back in the pool already: no tag for it.
  if (started->exists) tags->set(Dynamic(key), Dynamic(started));
}

void stopSound(TempraLua&, LuaText tag) {
  const runtime::Ref<FlxSound> sound(strict(tag));
  if (!sound) return;
  sound->stop();
  soundTags()->remove(Dynamic(*tag));
}

void pauseSound(TempraLua&, LuaText tag) {
  if (FlxSound* sound = strict(tag)) sound->pause();
}

void resumeSound(TempraLua&, LuaText tag) {
  if (FlxSound* sound = strict(tag)) sound->play();
}

void soundFadeIn(TempraLua&, LuaText tag, double duration, std::optional<double> fromValue,
                 std::optional<double> toValue) {
  fadeIn(orMusic(tag), duration, fromValue, toValue);
}

void soundFadeOut(TempraLua&, LuaText tag, double duration, std::optional<double> toValue) {
  fadeOut(orMusic(tag), duration, toValue);
}

// The sound plays on; without its tag no script reaches it any more.
void soundFadeCancel(TempraLua&, LuaText tag) {
  FlxSound* sound = orMusic(tag);
  if (!sound || !sound->fadeTween) return;
  sound->fadeTween->cancel();
  sound->fadeTween = nullptr;
  if (tag && !tag->empty()) soundTags()->remove(Dynamic(*tag));
}

double getSoundVolume(TempraLua&, LuaText tag) {
  const FlxSound* sound = orMusic(tag);
  return sound ? sound->get_volume() : 0;
}

void setSoundVolume(TempraLua&, LuaText tag, double value) {
  if (FlxSound* sound = orMusic(tag)) sound->set_volume(value);
}

double getSoundTime(TempraLua&, LuaText tag) {
  const FlxSound* sound = tagOnly(tag);
  return sound ? sound->get_time() : 0;
}

// Moved while paused, so a playing sound starts again at the new place and
// a paused one stays paused there.
void setSoundTime(TempraLua&, LuaText tag, double value) {
  FlxSound* sound = tagOnly(tag);
  if (!sound) return;
  const bool wasPlaying = sound->get_playing();
  sound->pause();
  sound->set_time(value);
  if (wasPlaying) sound->play();
}

void musicFadeIn(TempraLua& self, double duration, std::optional<double> fromValue,
                 std::optional<double> toValue) {
  fadeIn(music(), duration, fromValue, toValue);
  self.luaTrace("musicFadeIn is deprecated! Use soundFadeIn instead.", false, true);
}

void musicFadeOut(TempraLua& self, double duration, std::optional<double> toValue) {
  fadeOut(music(), duration, toValue);
  self.luaTrace("musicFadeOut is deprecated! Use soundFadeOut instead.", false, true);
}

}  // namespace tempra::data::scripts::lua_api
