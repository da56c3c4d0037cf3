// Property paths: how a Lua script names a value of the game ("boyfriend.x",
// "members[2].alpha", "variables.foo", a class's static), the resolvers that
// walk them, and the Lua functions that read and write through them.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/ListView.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;

namespace {

// A list grows this far through a path and no further: past it a write is
// an error rather than a gigantic allocation.
constexpr int64_t kMaxListLength = int64_t(1) << 24;

// A value scripts may not look into: an instance, class or enumeration
// hidden from the script view.
bool hidden(const Dynamic& value) {
  const runtime::Object* object = value.asObject();
  if (!object) return false;
  if (const runtime::ClassInfo* cls = value.asClass()) return !runtime::ScriptView::visible(cls);
  if (const auto* enm = dynamic_cast<const runtime::EnumInfo*>(object))
    return !runtime::ScriptView::visible(enm);
  if (const runtime::ClassInfo* own = object->getClass()) return !runtime::ScriptView::visible(own);
  return false;
}

Dynamic shown(Dynamic value) { return hidden(value) ? Dynamic() : value; }

// Reads look a name up without interning it: a script naming fields at
// random must not grow the table of names. Nor do writes: a name that is no
// name yet is no registered field, and an anonymous object keeps it as text.
Dynamic readField(const Dynamic& holder, std::string_view name) {
  if (holder.isNull() || hidden(holder)) return {};
  const Symbol symbol = Symbol::find(name);
  if (symbol.isNull()) return {};
  return shown(runtime::Reflect::getProperty(holder, symbol));
}

// The host whose API call is writing, told of a write that found no field.
TempraLua* writingHost = nullptr;

class Writing {
 public:
  explicit Writing(TempraLua& host) : previous_(std::exchange(writingHost, &host)) {}
  ~Writing() { writingHost = previous_; }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;

 private:
  TempraLua* previous_;
};

void dropped(const Dynamic& holder, std::string_view name) {
  const runtime::ClassInfo* cls = runtime::Reflect::classOfWrite(holder);
  if (!writingHost || !cls || !runtime::Reflect::firstDroppedWrite(cls, name)) return;
  writingHost->luaTrace(
      "Field \"" + std::string(name) + "\" of " + cls->name() + " is not registered: the value was not set",
      true);
}

void writeField(const Dynamic& holder, std::string_view name, const Dynamic& value) {
  if (holder.isNull() || hidden(holder)) return;
  if (runtime::Anon* anon = holder.asAnon()) return anon->setText(name, value);
  const Symbol symbol = Symbol::find(name);
  if (symbol.isNull() || !runtime::Reflect::setProperty(holder, symbol, value)) dropped(holder, name);
}

runtime::MapObject* mapOf(const Dynamic& holder) {
  return hidden(holder) ? nullptr : holder.as<runtime::MapObject>();
}

// The number of an index piece ("2]", "-1]", "3x]"): the leading decimal
// digits, with a sign, of the text before its last character; 0 without
// digits. Far too large numbers stay far too large.
int64_t indexOf(std::string_view piece) {
  if (!piece.empty()) piece.remove_suffix(1);
  size_t at = 0;
  const bool negative = at < piece.size() && piece[at] == '-';
  if (at < piece.size() && (piece[at] == '-' || piece[at] == '+')) ++at;
  int64_t number = 0;
  for (; at < piece.size() && std::isdigit(static_cast<unsigned char>(piece[at])); ++at)
    number = std::min<int64_t>(number * 10 + (piece[at] - '0'), int64_t(1) << 40);
  return negative ? -number : number;
}

Dynamic element(const Dynamic& list, int64_t index) {
  if (index < 0 || index > INT32_MAX) return {};
  if (runtime::Array* array = list.asArray()) return shown(array->get(int32_t(index)));
  if (auto* view = list.as<runtime::ListView>(); view && index < view->get_length())
    return shown(view->get(int32_t(index)));
  return {};
}

// False when `list` is no list.
bool putElement(const Dynamic& list, int64_t index, const Dynamic& value) {
  runtime::Array* array = list.asArray();
  auto* view = array ? nullptr : list.as<runtime::ListView>();
  if (!array && !view) return false;
  if (index < 0) return true;
  if (index >= kMaxListLength && index >= (array ? array->get_length() : view->get_length()))
    throw runtime::Error("A list cannot grow past " + std::to_string(kMaxListLength) +
                         " items through a path (index " + std::to_string(index) + ")");
  if (array)
    array->set(int32_t(index), value);
  else
    view->set(int32_t(index), value);
  return true;
}

Dynamic targetScreen() { return Globals::getInstance(); }

// The pieces of a step "name[i][j]" after its name, one index at a time.
class Indices {
 public:
  explicit Indices(std::string_view step) : step_(step), at_(step.find('[')) {}
  std::string_view name() const { return step_.substr(0, at_); }
  bool any() const { return at_ != std::string_view::npos; }
  // The next index; false after the last.
  bool next(int64_t& index, bool& last) {
    if (at_ == std::string_view::npos) return false;
    const size_t end = step_.find('[', at_ + 1);
    index = indexOf(step_.substr(at_ + 1, end == std::string_view::npos ? end : end - at_ - 1));
    last = end == std::string_view::npos;
    at_ = end;
    return true;
  }

 private:
  std::string_view step_;
  size_t at_;
};

Dynamic stepRead(const Dynamic& instance, std::string_view variable) {
  Indices indices(variable);
  if (!indices.any()) {
    if (runtime::MapObject* map = mapOf(instance)) return shown(map->get(Dynamic(variable)));
    return readField(instance, variable);
  }
  Dynamic current = readField(instance, indices.name());
  int64_t index = 0;
  bool last = false;
  while (!current.isNull() && indices.next(index, last)) current = element(current, index);
  return current;
}

Dynamic stepWrite(const Dynamic& instance, std::string_view variable, const Dynamic& value) {
  Indices indices(variable);
  if (!indices.any()) {
    if (runtime::MapObject* map = mapOf(instance))
      map->set(Dynamic(variable), value);
    else
      writeField(instance, variable, value);
    return Dynamic(true);
  }
  Dynamic current = readField(instance, indices.name());
  int64_t index = 0;
  bool last = false;
  while (!current.isNull() && indices.next(index, last)) {
    if (last) return putElement(current, index, value) ? current : Dynamic();
    current = element(current, index);
  }
  return {};
}

// `read` applied from `holder` along each name of a dotted text.
template <class Read>
Dynamic along(Dynamic holder, std::string_view dotted, Read read) {
  size_t from = 0;
  for (;;) {
    const size_t dot = dotted.find('.', from);
    holder = read(holder, dotted.substr(from, dot == std::string_view::npos ? dot : dot - from));
    if (dot == std::string_view::npos) return holder;
    from = dot + 1;
  }
}

// The holder of a dotted text's last name, reached from `holder` by `read`
// along the names before it, and that name.
template <class Read>
std::pair<Dynamic, std::string_view> lastHolder(const Dynamic& holder, std::string_view path, Read read) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {holder, path};
  return {along(holder, path.substr(0, dot), read), path.substr(dot + 1)};
}

Dynamic objectDirectly(states::PlayState* game, const Dynamic& screen, std::string_view tag, bool texts) {
  if (game) {
    const std::string key(tag);
    if (flixel::FlxSprite* tagged = game->getLuaObject(key, texts))
      return shown(Dynamic(static_cast<runtime::Object*>(tagged)));
  }
  return stepRead(screen, tag);
}

// The value of a dotted path, its first name a script object's tag or the
// screen's field.
Dynamic walkText(states::PlayState* game, const Dynamic& screen, std::string_view path, bool texts) {
  if (screen.isNull()) return {};
  size_t dot = path.find('.');
  Dynamic current = objectDirectly(game, screen, path.substr(0, dot), texts);
  while (dot != std::string_view::npos && !current.isNull()) {
    const size_t from = dot + 1;
    dot = path.find('.', from);
    current = stepRead(current, path.substr(from, dot == std::string_view::npos ? dot : dot - from));
  }
  return current;
}

Dynamic walk(states::PlayState* game, const Dynamic& screen, const std::vector<std::string>& path, bool texts,
             bool stopBeforeLast) {
  if (path.empty() || screen.isNull()) return {};
  Dynamic current = objectDirectly(game, screen, path[0], texts);
  const size_t end = stopBeforeLast ? path.size() - 1 : path.size();
  for (size_t i = 1; i < end && !current.isNull(); ++i) current = stepRead(current, path[i]);
  return current;
}

}  // namespace

Dynamic TempraLua::getObjectDirectly(const std::string& tag, bool checkForTextsToo) {
  return objectDirectly(runningGame(), targetScreen(), tag, checkForTextsToo);
}

Dynamic TempraLua::getPropertyLoopThingWhatever(const std::vector<std::string>& path, bool checkForTextsToo,
                                                bool getProperty) {
  return walk(runningGame(), targetScreen(), path, checkForTextsToo, getProperty);
}

Dynamic TempraLua::walkPath(states::PlayState* game, const std::vector<std::string>& path,
                            bool checkForTextsToo, bool getProperty) {
  return walk(game, Dynamic(static_cast<runtime::Object*>(game)), path, checkForTextsToo, getProperty);
}

Dynamic TempraLua::getVarInArray(const Dynamic& instance, const std::string& variable) {
  return stepRead(instance, variable);
}

Dynamic TempraLua::setVarInArray(const Dynamic& instance, const std::string& variable, const Dynamic& value) {
  return stepWrite(instance, variable, value);
}

Dynamic TempraLua::getGroupStuff(const Dynamic& holder, const std::string& path) {
  const auto [current, last] = lastHolder(holder, path, readField);
  if (runtime::MapObject* map = mapOf(current)) return shown(map->get(Dynamic(last)));
  return readField(current, last);
}

void TempraLua::setGroupStuff(const Dynamic& holder, const std::string& path, const Dynamic& value) {
  const auto [current, last] = lastHolder(holder, path, readField);
  writeField(current, last, value);
}

namespace lua_api {

namespace {

// The value a group argument names: a field of the target screen, or the
// whole path with script objects tried first.
Dynamic groupObject(const std::string& group) {
  if (group.find('.') == std::string::npos) return readField(targetScreen(), group);
  return walkText(TempraLua::runningGame(), targetScreen(), group, true);
}

flixel::group::FlxTypedGroup* groupOf(const Dynamic& value) {
  return value.as<flixel::group::FlxTypedGroup>();
}

Dynamic memberAt(flixel::group::FlxTypedGroup& group, int32_t index) {
  if (index < 0 || size_t(index) >= group.members.size()) return {};
  return shown(Dynamic(static_cast<runtime::Object*>(group.members[size_t(index)].get())));
}

flixel::group::FlxTypedGroup* screenGroup() { return groupOf(targetScreen()); }

// The holder of a path's last name and that name; the screen for one name.
std::pair<Dynamic, std::string_view> lastStep(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {targetScreen(), path};
  return {walkText(TempraLua::runningGame(), targetScreen(), path.substr(0, dot), true),
          path.substr(dot + 1)};
}

// The object a tag names for the order functions: a script object or a
// field of the target screen, or the end of a dotted path, when it is a
// game object.
flixel::FlxBasic* orderedObject(const std::string& tag) {
  if (tag.find('.') == std::string::npos) return TempraLua::getObjectDirectly(tag).as<flixel::FlxBasic>();
  const auto [holder, last] = lastStep(tag);
  return stepRead(holder, last).as<flixel::FlxBasic>();
}

}  // namespace

Dynamic getProperty(TempraLua&, LuaText path) {
  const auto [holder, name] = lastStep(path ? std::string_view(*path) : std::string_view());
  return stepRead(holder, name);
}

bool setProperty(TempraLua& self, LuaText path, Dynamic value) {
  const Writing writing(self);
  const auto [holder, name] = lastStep(path ? std::string_view(*path) : std::string_view());
  stepWrite(holder, name, value);
  return true;
}

Dynamic getPropertyFromGroup(TempraLua& self, LuaText group, int32_t index, Dynamic field) {
  const std::string name = group.value_or("null");
  const Dynamic holder = groupObject(name);
  Dynamic result;
  bool exists = false;
  if (auto* members = groupOf(holder)) {
    const Dynamic member = memberAt(*members, index);
    exists = !member.isNull();
    result = self.getGroupStuff(member, field.toString());
  } else if (const Dynamic item = element(holder, index); !item.isNull()) {
    exists = true;
    result = field.isInt() ? element(item, field.asInt()) : self.getGroupStuff(item, field.toString());
  }
  if (!exists) self.luaTrace("Object #" + std::to_string(index) + " from group: " + name + " doesn't exist!");
  return result;
}

void setPropertyFromGroup(TempraLua& self, LuaText group, int32_t index, Dynamic field, Dynamic value) {
  const Writing writing(self);
  const Dynamic holder = groupObject(group.value_or("null"));
  if (auto* members = groupOf(holder)) {
    self.setGroupStuff(memberAt(*members, index), field.toString(), value);
    return;
  }
  const Dynamic item = element(holder, index);
  if (item.isNull()) return;
  if (field.isInt())
    putElement(item, field.asInt(), value);
  else
    self.setGroupStuff(item, field.toString(), value);
}

void removeFromGroup(TempraLua&, LuaText group, int32_t index, bool keepAlive) {
  const Dynamic holder = readField(targetScreen(), group.value_or("null"));
  if (auto* members = groupOf(holder)) {
    const runtime::Ref<flixel::FlxBasic> member(memberAt(*members, index).as<flixel::FlxBasic>());
    if (!member) return;
    if (!keepAlive) member->kill();
    members->remove(member.get(), true);
    if (!keepAlive) member->destroy();
    return;
  }
  // A list drops its first item equal to the one at the index; anything
  // else has nothing to remove.
  if (runtime::Array* array = holder.asArray())
    array->remove(array->get(index));
  else if (auto* view = holder.as<runtime::ListView>())
    view->remove(index >= 0 && index < view->get_length() ? view->get(index) : Dynamic());
}

Dynamic getPropertyFromClass(TempraLua&, LuaText className, LuaText path) {
  const runtime::ClassInfo* cls = className ? runtime::ScriptView::findClass(*className) : nullptr;
  if (!cls) return {};
  return along(Dynamic(cls), path.value_or(""), stepRead);
}

bool setPropertyFromClass(TempraLua& self, LuaText className, LuaText path, Dynamic value) {
  const Writing writing(self);
  const runtime::ClassInfo* cls = className ? runtime::ScriptView::findClass(*className) : nullptr;
  if (!cls) return true;
  const std::string text = path.value_or("");
  const auto [holder, last] = lastHolder(Dynamic(cls), text, stepRead);
  stepWrite(holder, last, value);
  return true;
}

int32_t getObjectOrder(TempraLua& self, LuaText tag) {
  const std::string name = tag.value_or("null");
  flixel::FlxBasic* object = orderedObject(name);
  if (!object) {
    self.luaTrace("Object " + name + " doesn't exist!");
    return -1;
  }
  flixel::group::FlxTypedGroup* screen = screenGroup();
  if (!screen) return -1;
  const auto& members = screen->members;
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].get() == object) return int32_t(i);
  return -1;
}

void setObjectOrder(TempraLua& self, LuaText tag, int32_t position) {
  const std::string name = tag.value_or("null");
  const runtime::Ref<flixel::FlxBasic> object(orderedObject(name));
  if (!object) {
    self.luaTrace("Object " + name + " doesn't exist!");
    return;
  }
  flixel::group::FlxTypedGroup* screen = screenGroup();
  if (!screen) return;
  screen->remove(object.get(), true);
  screen->insert(position, object.get());
}

}  // namespace lua_api

RUNTIME_REGISTER() {
  using L = TempraLua;
  runtime::ClassBuilder<L>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .staticMethod("getObjectDirectly", &L::getObjectDirectly, {Dynamic(true)})
      .staticMethod("getPropertyLoopThingWhatever", &L::getPropertyLoopThingWhatever,
                    {Dynamic(true), Dynamic(true)})
      .staticMethod("getVarInArray", &L::getVarInArray)
      .staticMethod("setVarInArray", &L::setVarInArray)
      .method("getGroupStuff", &L::getGroupStuff)
      .method("setGroupStuff", &L::setGroupStuff);
}

}  // namespace tempra::data::scripts
